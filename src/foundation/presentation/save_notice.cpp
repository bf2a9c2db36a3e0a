#include "foundation/presentation/save_notice.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/store/current_store.h"

namespace swell {

// A component written without fields gets no edit call from the loader.
void SaveNoticeLabel::Start() {
  OnValidate();
  const std::string& notice = Store::Current().Notice();
  if (notice.empty()) {
    gameObject().SetActive(false);
    return;
  }
  if (text) text->SetText(notice);
}

void SaveNoticeLabel::OnValidate() {
  if (!text) text = GetComponent<RichText>();
}

void SaveNoticeLabel::Describe(TypeBuilder<SaveNoticeLabel>& t) {
  t.Field("text", &SaveNoticeLabel::text);
}

}  // namespace swell
