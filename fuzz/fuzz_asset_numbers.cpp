// Numbers at the edges of what a float holds, in every place a course puts
// them (positions, rotations, scales, collider sizes, radii and offsets, the
// count of extra courses): the loader refuses each one outside the game's
// ranges with a problem, and what it accepts plays a few physics frames (and
// the broadphase rebuild after a burst of colliders) without a fault.
//
// The input is a list of numbers: each byte picks one from a table of
// extremes, or (for bytes from 0xf0) takes the next 8 bytes as a double.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz_check.h"
#include "fuzz_game_engine.h"
#include "game/game_systems.h"
#include "game/game_types.h"
#include "platform/core/asset_limits.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_system.h"

namespace {

using nlohmann::json;
namespace limits = swell::asset_limits;

swell::Engine* g_engine = nullptr;

constexpr double kExtremes[] = {
    0,       -0.0,  1,         -1,     0.5,        1e-3,        9.99e-4,    1e-45,        1.2e-38,
    100,     1000,  1000.0001, 4999.9, 5000,       5000.001,    -5000,      -5000.001,    1e6,
    1e6 + 1, -1e6,  1e19,      -1e19,  1e30,       1e36,        3e38,       3.4028234e38, 3.5e38,
    1e39,    -1e39, 1e300,     -1e300, 2147483647, -2147483648, 4294967296, 64,           101,
};

class Numbers {
 public:
  Numbers(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  double Next() {
    if (at_ >= size_) return 1;
    const uint8_t pick = data_[at_++];
    if (pick >= 0xf0 && at_ + 8 <= size_) {
      double raw;
      std::memcpy(&raw, data_ + at_, 8);
      at_ += 8;
      return std::isfinite(raw) ? raw : 0;
    }
    return kExtremes[pick % std::size(kExtremes)];
  }
  json Vector() { return json::array({Next(), Next(), Next()}); }
  bool More() const { return at_ < size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

bool Within(float v, double lo, double hi) {
  return std::isfinite(v) && v >= lo && v <= hi;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_engine = MakeFuzzGameEngine(/*withPhysics=*/true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swell;
  LogCapture quiet;
  Numbers n(data, size);
  json objects = json::array();
  // Enough boxes for the broadphase to rebuild its trees after they are added.
  const int boxes = 1 + static_cast<int>(std::fmod(std::fabs(n.Next()), 80.0));
  for (int i = 0; i < boxes || (n.More() && i < 200); ++i) {
    json o = {{"name", "b"}, {"position", n.Vector()}, {"rotation", n.Vector()}};
    o["scale"] = i % 2 == 0 ? json(n.Next()) : n.Vector();
    json fields;
    switch (i % 4) {
      case 0:
        o["components"] = {
            {{"type", "BoxCollider"}, {"fields", {{"size", n.Vector()}, {"center", n.Vector()}}}}};
        break;
      case 1:
        o["components"] = {{{"type", "SphereCollider"}, {"fields", {{"radius", n.Next()}}}}};
        break;
      case 2:
        o["components"] = {{{"type", "CapsuleCollider"},
                            {"fields", {{"radius", n.Next()}, {"height", n.Next()}}}}};
        break;
      default: {
        const double count = n.Next();
        json value = std::fabs(count) < 9e18 ? json(static_cast<int64_t>(count)) : json(count);
        o["components"] = {{{"type", "LevelInfo"}, {"fields", {{"addCourceNumber", value}}}}};
        break;
      }
    }
    objects.push_back(std::move(o));
  }
  const std::string text = json{{"objects", objects}}.dump();
  Scene* scene = g_engine->scenes().LoadSceneFromText("Fuzz", text);
  if (scene == nullptr) {
    FUZZ_CHECK(!g_engine->scenes().lastErrors().empty());
    return 0;
  }
  for (GameObject* root : scene->GetRootGameObjects()) {
    const Transform& t = root->transform();
    const Vec3 p = t.localPosition();
    const Vec3 s = t.localScale();
    for (int k = 0; k < 3; ++k) {
      FUZZ_CHECK(Within(p[k], -limits::kCoordinate, limits::kCoordinate));
      FUZZ_CHECK(Within(s[k], limits::kMinScale, limits::kMaxScale));
    }
  }
  for (int frame = 0; frame < 4; ++frame) g_engine->Frame();
  g_engine->scenes().UnloadAllNow();
  return 0;
}
