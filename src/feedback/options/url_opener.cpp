/*
 * Passes a component's address field to the platform's opener, stopping early with a warning that
 * names the object when the field is empty.
 */
#include "feedback/options/url_opener.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/device/web_address.h"

namespace swell {

void URLOpener::Open() {
  if (URL.empty()) {
    Log::Warning(gameObject().name() + ": URLOpener has no address to open.");
    return;
  }
  OpenWebAddress(URL);
}

void URLOpener::Describe(TypeBuilder<URLOpener>& t) {
  t.Field("URL", &URLOpener::URL).Op("Open", &URLOpener::Open);
}

}  // namespace swell
