/*
 * Enters the toolkit's component classes and enums in the type registry. Pool and event components
 * are handed to their own registering functions, and the rest are added here one by one under a
 * text name. A new component class outside those two groups needs its own line here.
 */
#include "foundation/foundation_types.h"

#include "foundation/events/register_events.h"
#include "foundation/panels/ui_panel.h"
#include "foundation/pool/register_pool.h"
#include "foundation/presentation/billboard.h"
#include "foundation/presentation/debug_keys.h"
#include "foundation/presentation/drift_away.h"
#include "foundation/presentation/font_fitters.h"
#include "foundation/presentation/save_notice.h"
#include "foundation/presentation/show_briefly.h"
#include "foundation/save/save_id.h"
#include "foundation/scenes/scene_controller.h"
#include "platform/core/registration.h"
#include "platform/input/key.h"

namespace swell {

void RegisterFoundationTypes() {
  auto& r = TypeRegistry::Get();
  RegisterPoolTypes();
  RegisterEventTypes();
  r.AddEnum<SaveID>();
  r.Add<SceneController, Behaviour>("SceneController");
  r.Add<UiPanel, Behaviour>("UiPanel");
  r.Add<HideUnderPanel, Behaviour>("HideUnderPanel");
  r.AddEnum<SceneController::ProcessOnAwake>(
      {{"None", 0}, {"LoadScene", 1}, {"AddScene", 2}, {"UnloadScene", 3}});
  r.Add<Billboard, Behaviour>("Billboard");
  // These numbers repeat the ones given to Billboard::Axis in its header, so a change to either
  // must be made in both.
  r.AddEnum<Billboard::Axis>({{"Y", 0}, {"All", 1}});
  r.Add<SimpleRotator, Behaviour>("SimpleRotator");
  r.Add<ShowBriefly, Behaviour>("ShowBriefly");
  r.Add<DriftAway, Behaviour>("DriftAway");
  r.Add<TextFontSizeGoodFitter, Behaviour>("TextFontSizeGoodFitter");
  r.Add<RichTextFontSizeGoodFitter, Behaviour>("RichTextFontSizeGoodFitter");
  r.Add<TimeDebugger, Behaviour>("TimeDebugger");
  r.Add<ScreenShotCapturer, Behaviour>("ScreenShotCapturer");
  r.Add<SaveNoticeLabel, Behaviour>("SaveNoticeLabel");
  // The key names come from KeyName rather than a hand-written list; each index is also the stored
  // value, which relies on keys running from 0 to kKeyCount - 1 without gaps.
  std::vector<std::pair<std::string, int64_t>> keys;
  for (int k = 0; k < kKeyCount; ++k)
    keys.emplace_back(std::string(KeyName(static_cast<Key>(k))), k);
  r.AddEnum<Key>(std::move(keys));
}

}  // namespace swell
