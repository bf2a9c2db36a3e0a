/*
 * Formats one double with snprintf into a 64-byte buffer, cutting longer text to 63 characters.
 */
#include "bots/number_text.h"

#include <cstdio>

namespace swell {

std::string NumberText(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace swell
