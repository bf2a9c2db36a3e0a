#include "flow/level/level_text_viewers.h"

#include <algorithm>
#include <string>

#include "flow/level/level_loader.h"
#include "flow/level/level_number.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace swell {

namespace {
std::string LevelLabel(int number) {
  return "LEVEL " + std::to_string(number);
}
}  // namespace

// Start repeats the editor's fall-back to the object's own label, since a
// component written without fields gets no edit call from the loader.
void LevelTextViewer::Start() {
  OnValidate();
  if (text) text->SetText(LevelLabel(NextLevelNumber(id)));
}

void LevelTextViewer::OnValidate() {
  if (!text) text = gameObject().GetComponent<Text>();
}

void LevelTextViewer::Describe(TypeBuilder<LevelTextViewer>& t) {
  t.Field("text", &LevelTextViewer::text).Field("id", &LevelTextViewer::id);
}

void RichLevelTextViewer::Start() {
  OnValidate();
  int number = NextLevelNumber(id);
  if (loader) number = std::min(loader->MaxLevelNumber(), number);
  if (text) text->SetText(LevelLabel(number));
}

void RichLevelTextViewer::OnValidate() {
  if (!text) text = gameObject().GetComponent<RichText>();
}

void RichLevelTextViewer::Describe(TypeBuilder<RichLevelTextViewer>& t) {
  t.Field("text", &RichLevelTextViewer::text)
      .Field("id", &RichLevelTextViewer::id)
      .Field("loader", &RichLevelTextViewer::loader);
}

}  // namespace swell
