#pragma once
// Parsing a data file's JSON (comments allowed), with a parse failure
// reported as a load error naming the file. Reading it: text_file.h.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/load_error.h"
#include "platform/core/text_file.h"

namespace swell {

// Parses `text`; on failure appends one error naming `file` and returns false.
// A tree nested deeper than asset_limits::kMaxJsonDepth is refused too.
bool ParseJsonText(const std::string& file, const std::string& text, nlohmann::json& out,
                   LoadErrors& errors);

// What is wrong with how deep `json` is nested ("" when it is within the limit),
// measured without recursion.
std::string JsonDepthProblem(const nlohmann::json& json);

}  // namespace swell
