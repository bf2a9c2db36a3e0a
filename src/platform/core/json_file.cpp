#include "platform/core/json_file.h"

namespace swell {

bool ParseJsonText(const std::string& file, const std::string& text, nlohmann::json& out,
                   LoadErrors& errors) {
  try {
    out = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    errors.push_back({file, "", std::string("not valid JSON: ") + e.what()});
    return false;
  } catch (const nlohmann::json::exception&) {
    // A number too large for a double; the message would repeat all its digits.
    errors.push_back({file, "", "not valid JSON: a number is too large"});
    return false;
  }
}

}  // namespace swell
