#pragma once
// Scenes of event components whose lists call EventRecorder.Mark(label); the
// recorder notes each label with the unscaled time since the scene was loaded.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/events/register_events.h"
#include "platform/core/registration.h"
#include "platform/core/time.h"
#include "platform/tween/tween_system.h"
#include "support/engine_fixture.h"

namespace swell::testing {

inline std::vector<std::string> g_marks;
inline double g_markBase = 0;

class EventRecorder : public Behaviour {
 public:
  void Mark(std::string label) {
    std::ostringstream s;
    s << label << "@" << (Time::unscaledTime() - g_markBase);
    g_marks.push_back(s.str());
  }
  static void Describe(TypeBuilder<EventRecorder>& t) { t.Op("Mark", &EventRecorder::Mark); }
};

// A callback list calling the recorder with `label`.
inline std::string Marks(const std::string& label) {
  return R"([{"target": "rec", "component": "EventRecorder", "call": "Mark", "arg": ")" + label +
         R"("}])";
}

class EventsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterEventTypes();
    TypeRegistry::Get().Add<EventRecorder, Behaviour>("EventRecorder");
    InstallTweens(engine());
    g_marks.clear();
  }
  // A scene with the recorder and one object "E" carrying `component` (a JSON object).
  GameObject& Load(const std::string& component) {
    scene_ = &LoadScene(R"({"objects": [
      {"name": "Recorder", "id": "rec", "components": [{"type": "EventRecorder"}]},
      {"name": "E", "id": "e", "components": [)" +
                        component + "]}]}");
    g_markBase = Time::unscaledTime();
    return *Find(*scene_, "E");
  }
  // Runs frames until `offset` seconds after the load.
  void RunUntil(double offset) {
    while (Time::unscaledTime() - g_markBase < offset - 1e-9) engine().Frame();
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(g_marks);
    return out;
  }

  Scene* scene_ = nullptr;
};

using Marks_ = std::vector<std::string>;

}  // namespace swell::testing
