#pragma once
// Reading a data file and parsing its JSON (comments allowed), with a parse
// failure reported as a load error naming the file.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/load_error.h"

namespace swell {

// The whole file as text; false when it cannot be opened.
bool ReadTextFile(const std::string& path, std::string& out);
// Parses `text`; on failure appends one error naming `file` and returns false.
bool ParseJsonText(const std::string& file, const std::string& text, nlohmann::json& out,
                   LoadErrors& errors);

}  // namespace swell
