#pragma once
// An engine with the UI system installed (no input device: tests send pointer
// events themselves), a 1000 x 800 screen and the text layer's fallback metrics.
#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/text/text_measure.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"
#include "support/engine_fixture.h"

namespace swell::testing {

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterUiTypes();
    ui_ = &InstallUi(engine(), nullptr, std::make_unique<TextMeasure>(FontFiles{}));
    engine().SetScreenSize({1000, 800});
  }

  UiSystem& ui() { return *ui_; }

  template <class T>
  T& Get(Scene& scene, const std::string& object) {
    GameObject* go = Find(scene, object);
    EXPECT_NE(go, nullptr) << object;
    T* c = go != nullptr ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << object;
    return *c;
  }
  RectTransform& Rt(Scene& scene, const std::string& object) {
    return Get<RectTransform>(scene, object);
  }

 private:
  UiSystem* ui_ = nullptr;
};

}  // namespace swell::testing
