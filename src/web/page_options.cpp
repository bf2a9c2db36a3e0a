/*
 * Turns the page's query string into PageOptions. The query is cut at each "&" and at the first
 * "=", then both halves are decoded, and the name picks the reader for its value. A reader that
 * fails leaves its option unchanged, and the name goes to the ignored list, as an unknown name
 * does.
 */
#include "web/page_options.h"

#include <charconv>
#include <limits>

namespace swell {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Tells Decode that the character is no hex digit, so the escape is kept as plain text.
  return -1;
}

// "%41" becomes "A" and "+" a space; a broken escape stays as it is.
std::string Decode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      // For "%41" this is 4 * 16 + 1 = 65, the letter A. The index then skips both digits, and the
      // loop's own step passes the percent sign.
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

template <typename T>
bool ReadWhole(const std::string& text, T min, T& out) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12x", an empty value, an overflowing one or one below
  // min is refused, and out keeps its old value.
  if (ec != std::errc() || end != text.data() + text.size() || value < min) return false;
  out = value;
  return true;
}

bool ReadSwitch(const std::string& text, bool& out) {
  // An empty value counts as on, so a bare "&bench" works like "&bench=1".
  if (text == "1" || text == "true" || text.empty()) {
    out = true;
  } else if (text == "0" || text == "false") {
    out = false;
  } else {
    return false;
  }
  return true;
}

}  // namespace

PageOptions ParsePageOptions(std::string_view query) {
  PageOptions options;
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    // Decoded only after the split, so an escaped "%26" or "%3D" stays inside its name or value.
    const std::string name = Decode(pair.substr(0, eq));
    const std::string value = eq == std::string_view::npos ? "" : Decode(pair.substr(eq + 1));
    bool ok = false;
    if (name == "levels") {
      ok = ReadWhole(value, 1, options.levels);
    } else if (name == "seed") {
      ok = ReadWhole(value, uint64_t{0}, options.seed);
    } else if (name == "trace") {
      ok = value == "console";
      // Once on, tracing stays on: a later trace with another value is only listed as ignored.
      options.traceToConsole = options.traceToConsole || ok;
    } else if (name == "trace-positions") {
      ok = ReadWhole(value, 1, options.tracePositions);
    } else if (name == "autoplay") {
      ok = ReadSwitch(value, options.autoplay);
    } else if (name == "draw") {
      ok = ReadSwitch(value, options.draw);
    } else if (name == "bench") {
      ok = ReadSwitch(value, options.bench);
    }
    if (!ok) options.ignored.push_back(name);
  }
  return options;
}

}  // namespace swell
