/*
 * Copies the stream's buffer through a string stream and leaves `out` untouched when opening
 * fails.
 */
#include "platform/core/text_file.h"

#include <fstream>
#include <sstream>

namespace swell {

bool ReadTextFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

}  // namespace swell
