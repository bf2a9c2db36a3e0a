/*
 * Turns label text into lines of styled runs. ParseRichText looks for '<', lets ReadTag judge what
 * stands before the next '>', and keeps the open tags in a list, outermost first; StyleOf replays
 * that list over the base style after each change. LineBuilder receives the text between tags and
 * splits it at newlines and style changes. Text not used as a tag goes to the same builder, so it
 * shows unchanged.
 */
#include "platform/text/rich_text.h"

#include <charconv>

#include "platform/text/font_set.h"

namespace swell {

namespace {

enum class TagKind { Bold, Color, Size };

struct OpenTag {
  TagKind kind;
  TextColor color;
  int size = 0;
};

struct Tag {
  bool closing = false;
  OpenTag open{TagKind::Bold, {}, 0};
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view Unquoted(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

// The tag spelled by `body` (the text between '<' and '>'), if it is one we know.
std::optional<Tag> ReadTag(std::string_view body) {
  Tag tag;
  if (body == "b" || body == "/b") {
    tag.closing = body[0] == '/';
    tag.open.kind = TagKind::Bold;
    return tag;
  }
  if (body == "/color" || body == "/size") {
    tag.closing = true;
    tag.open.kind = body == "/color" ? TagKind::Color : TagKind::Size;
    return tag;
  }
  if (body.starts_with("color=")) {
    const auto color = ParseTextColor(Unquoted(body.substr(6)));
    if (!color) return std::nullopt;
    tag.open = {TagKind::Color, *color, 0};
    return tag;
  }
  if (body.starts_with("size=")) {
    const std::string_view v = Unquoted(body.substr(5));
    int size = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    // The whole value has to be a number in range: "24px" stops before the end, an empty value or
    // an overflow sets ec, and 513 is past the limit.
    if (ec != std::errc() || end != v.data() + v.size() || size < 1 || size > kMaxFontSize) {
      return std::nullopt;
    }
    tag.open = {TagKind::Size, {}, size};
    return tag;
  }
  return std::nullopt;
}

// Later entries win: with size 40 opened inside size 20, 40 holds until its closing tag removes
// it, and then 20 returns.
TextStyle StyleOf(const TextStyle& base, const std::vector<OpenTag>& open) {
  TextStyle style = base;
  for (const OpenTag& tag : open) {
    switch (tag.kind) {
      case TagKind::Bold:
        style.bold = true;
        break;
      case TagKind::Color:
        style.color = tag.color;
        break;
      case TagKind::Size:
        style.size = tag.size;
        break;
    }
  }
  return style;
}

// Until Take, lines_ and each line's runs are never empty, which lets Append call back() without a
// check.
class LineBuilder {
 public:
  explicit LineBuilder(const TextStyle& style) { lines_.push_back({{TextRun{{}, style}}}); }

  void Append(std::string_view text, const TextStyle& style) {
    for (char c : text) {
      if (c == '\n') {
        lines_.push_back({{TextRun{{}, style}}});
        continue;
      }
      TextRun& last = lines_.back().runs.back();
      if (last.style == style) {
        last.text.push_back(c);
      } else if (last.text.empty()) {
        // An empty run is only a placeholder; replacing it keeps its style from adding height to a
        // line that holds other text.
        last = TextRun{std::string(1, c), style};
      } else {
        lines_.back().runs.push_back(TextRun{std::string(1, c), style});
      }
    }
  }

  std::vector<TextLine> Take() { return std::move(lines_); }

 private:
  std::vector<TextLine> lines_;
};

}  // namespace

std::optional<TextColor> ParseTextColor(std::string_view value) {
  if (value.size() == 7 || value.size() == 9) {
    if (value[0] != '#') return std::nullopt;
    uint8_t parts[4] = {0, 0, 0, 255};
    // Digit pairs start at 1, 3, 5 and, with nine characters, 7; "#FF8000" gives 255, 128, 0 and
    // keeps the preset alpha of 255.
    for (size_t i = 0; i + 1 < value.size(); i += 2) {
      const int hi = HexDigit(value[i + 1]);
      const int lo = HexDigit(value[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      parts[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return TextColor{parts[0], parts[1], parts[2], parts[3]};
  }
  static const std::pair<std::string_view, TextColor> kNames[] = {
      {"black", {0, 0, 0, 255}},       {"blue", {0, 0, 255, 255}},     {"cyan", {0, 255, 255, 255}},
      {"gray", {128, 128, 128, 255}},  {"grey", {128, 128, 128, 255}}, {"green", {0, 128, 0, 255}},
      {"magenta", {255, 0, 255, 255}}, {"orange", {255, 165, 0, 255}}, {"red", {255, 0, 0, 255}},
      {"white", {255, 255, 255, 255}}, {"yellow", {255, 255, 0, 255}}};
  for (const auto& [name, color] : kNames) {
    if (value == name) return color;
  }
  return std::nullopt;
}

std::vector<TextLine> ParseRichText(std::string_view text, const TextStyle& base) {
  LineBuilder lines(base);
  std::vector<OpenTag> open;
  TextStyle style = base;
  size_t i = 0;
  while (i < text.size()) {
    const size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) {
      lines.Append(text.substr(i), style);
      break;
    }
    lines.Append(text.substr(i, lt - i), style);
    const size_t gt = text.find('>', lt + 1);
    const size_t nextLt = text.find('<', lt + 1);
    // With another '<' before the next '>', or no '>' at all, this one is plain text. Scanning
    // resumes right after it, so a real tag later in the text is still read.
    if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
      lines.Append("<", style);
      i = lt + 1;
      continue;
    }
    const std::optional<Tag> tag = ReadTag(text.substr(lt + 1, gt - lt - 1));
    bool used = false;
    if (tag && !tag->closing) {
      open.push_back(tag->open);
      used = true;
    } else if (tag) {
      // Searched from the innermost outward. The match need not be last: closing bold inside a
      // still open size removes just the bold entry.
      for (size_t k = open.size(); k-- > 0;) {
        if (open[k].kind == tag->open.kind) {
          open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
          used = true;
          break;
        }
      }
    }
    if (used) {
      // Rebuilt from the base, since the current style does not tell what it was before the
      // removed tag.
      style = StyleOf(base, open);
    } else {
      lines.Append(text.substr(lt, gt - lt + 1), style);
    }
    i = gt + 1;
  }
  return lines.Take();
}

std::vector<TextLine> PlainTextLines(std::string_view text, const TextStyle& style) {
  LineBuilder lines(style);
  lines.Append(text, style);
  return lines.Take();
}

}  // namespace swell
