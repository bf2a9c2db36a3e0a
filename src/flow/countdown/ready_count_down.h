#pragma once
// The count before a race: "3", "2", "1", then the final word, each popping
// in large on a rich-text label and shrinking back over `interval` seconds of
// game time, with a tick per number and another sound for the word. When the
// count is over it clears the label, fires `Event` and switches its object off.
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/ui/rich_text_label.h"

namespace swell {

template <class T>
class TypeBuilder;

class ReadyCountDown : public Behaviour {
 public:
  bool playOnAwake = true;
  int32_t count = 3;
  float interval = 0.5f;
  float appealTextSize = 2;
  std::string zeroText = "GO";
  Ref<RichText> text;
  Ref<AudioSource> countDownSE;
  Ref<AudioSource> goSE;
  CallbackList Event;

  void OnEnable() override;
  void Play() { Play(count); }
  void Play(int32_t from);

  static void Describe(TypeBuilder<ReadyCountDown>& t);

 private:
  void UpdateText(int32_t c);
};

}  // namespace swell
