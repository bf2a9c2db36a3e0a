#include "platform/core/json_file.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/asset_limits.h"

namespace swell {

namespace {

// Levels of arrays and objects in `root` (a number or text is 0), counted
// without recursion, and stopping once past `limit`.
int JsonDepth(const nlohmann::json& root, int limit) {
  int deepest = 0;
  std::vector<std::pair<const nlohmann::json*, int>> open = {{&root, 1}};
  while (!open.empty()) {
    const auto [node, depth] = open.back();
    open.pop_back();
    if (!node->is_structured()) continue;
    deepest = std::max(deepest, depth);
    if (deepest > limit) return deepest;
    for (const auto& child : *node) open.push_back({&child, depth + 1});
  }
  return deepest;
}

}  // namespace

bool ParseJsonText(const std::string& file, const std::string& text, nlohmann::json& out,
                   LoadErrors& errors) {
  try {
    out = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    errors.push_back({file, "", std::string("not valid JSON: ") + e.what()});
    return false;
  } catch (const nlohmann::json::exception&) {
    // A number too large for a double; the message would repeat all its digits.
    errors.push_back({file, "", "not valid JSON: a number is too large"});
    return false;
  }
  // Readers and writers of the parsed tree walk it by recursion: keep it shallow.
  if (std::string problem = JsonDepthProblem(out); !problem.empty()) {
    errors.push_back({file, "", std::move(problem)});
    out = nullptr;
    return false;
  }
  return true;
}

std::string JsonDepthProblem(const nlohmann::json& json) {
  const int limit = asset_limits::kMaxJsonDepth;
  if (JsonDepth(json, limit) <= limit) return {};
  return "arrays and objects nested more than " + std::to_string(limit) + " levels deep; at most " +
         std::to_string(limit) + " are allowed";
}

}  // namespace swell
