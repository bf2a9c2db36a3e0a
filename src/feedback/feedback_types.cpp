#include "feedback/feedback_types.h"

#include "feedback/sound/se_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/core/registration.h"

namespace swell {

void RegisterFeedbackTypes() {
  RegisterAudioTypes();
  auto& r = TypeRegistry::Get();
  r.Add<SEManager, Behaviour>("SEManager");
}

}  // namespace swell
