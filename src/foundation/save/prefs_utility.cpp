/*
 * Turns integers, floats, booleans and strings into text for the current store and back. A numeric
 * load fetches the text, answers the default when it is empty and otherwise parses it, so a
 * malformed text gives an error rather than the default. Floats use the global locale's decimal
 * point in both directions, so save and load depend on the same locale setting.
 */
#include "foundation/save/prefs_utility.h"

#include <charconv>
#include <locale>

#include "platform/core/number_text.h"

namespace swell {

namespace {

char LocaleDecimalPoint() {
  return std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
}

// Shortest text that reads back as the same float, with the locale's decimal point.
std::string FormatFloat(float value) {
  std::string text = ShortestText(value);
  const char point = LocaleDecimalPoint();
  // With a comma locale, "1.5" is stored as "1,5"; ParseNumber below undoes this swap.
  if (point != '.') {
    for (char& c : text) {
      if (c == '.') c = point;
    }
  }
  return text;
}

template <class T>
Result<T> ParseNumber(const std::string& stored, const char* typeName) {
  // The swaps are made on a copy, so the error message can quote the text exactly as stored.
  std::string text = stored;
  const char point = LocaleDecimalPoint();
  if constexpr (std::is_floating_point_v<T>) {
    if (point != '.') {
      for (char& c : text) {
        if (c == point) {
          c = '.';
        } else if (c == '.') {
          c = '\0';  // the invariant point is not a decimal point in this locale
        }
      }
    }
  }
  T value{};
  bool ok = false;
  if constexpr (std::is_floating_point_v<T>) {
    // This is another overload, not recursion: T cannot be deduced from these arguments, which
    // rules out the template being defined here.
    ok = swell::ParseNumber(std::string_view(text), value) == std::errc();
  } else {
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    // Requiring the parse to reach the end refuses "12abc", which from_chars alone would accept as
    // 12; a number too large for T fails through r.ec.
    ok = r.ec == std::errc() && r.ptr == end;
  }
  if (!ok) {
    return Fail("stored text \"" + stored + "\" is not a valid " + typeName);
  }
  return value;
}

}  // namespace

void PrefsUtility::Save(std::string_view key, int32_t value) {
  Store::Current().SetString(EncryptKey(key), EncryptValue(std::to_string(value)));
}

void PrefsUtility::Save(std::string_view key, float value) {
  Store::Current().SetString(EncryptKey(key), EncryptValue(FormatFloat(value)));
}

void PrefsUtility::Save(std::string_view key, bool value) {
  // True is stored as the key's own text, so it never equals the empty text of false unless the
  // key itself is empty.
  Store::Current().SetString(EncryptKey(key), value ? key : std::string_view());
}

void PrefsUtility::Save(std::string_view key, std::string_view value) {
  Store::Current().SetString(EncryptKey(key), EncryptValue(std::string(value)));
}

Result<int32_t> PrefsUtility::Load(std::string_view key, int32_t defaultValue) {
  std::string text = LoadAndDecryptValue(key);
  if (text.empty()) return defaultValue;
  return ParseNumber<int32_t>(text, "integer");
}

Result<float> PrefsUtility::Load(std::string_view key, float defaultValue) {
  std::string text = LoadAndDecryptValue(key);
  if (text.empty()) return defaultValue;
  return ParseNumber<float>(text, "float");
}

std::string PrefsUtility::Load(std::string_view key, std::string_view defaultValue) {
  std::string text = LoadAndDecryptValue(key);
  // A saved empty string can't be told from an absent key here, so it also loads as the default.
  if (text.empty()) return std::string(defaultValue);
  return text;
}

std::string PrefsUtility::LoadAndDecryptValue(std::string_view key) {
  return DecryptValue(Store::Current().GetString(EncryptKey(key)));
}

}  // namespace swell
