#include "platform/core/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace swell {

namespace {

template <class T>
T ParseC(const char* text, char** end) {
  if constexpr (sizeof(T) == sizeof(float)) {
    return std::strtof(text, end);
  } else {
    return std::strtod(text, end);
  }
}

template <class T>
bool ReadsBack(const char* text, T value) {
  return ParseC<T>(text, nullptr) == value;
}

// Decimal digits and the exponent of the first one: value = 0.d1d2... * 10^(exponent + 1).
struct Decimal {
  char digits[24];
  int count = 0;
  int exponent = 0;
};

// Splits printf's "d.ddde+XX" (no sign) into digits and exponent.
Decimal Split(const char* sci) {
  Decimal d;
  const char* p = sci;
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digits[d.count++] = *p;
  }
  d.exponent = std::atoi(p + 1);
  return d;
}

// Back to "d.ddde+XX", which strtod reads.
void Join(const Decimal& d, char* out) {
  char* p = out;
  *p++ = d.digits[0];
  if (d.count > 1) {
    *p++ = '.';
    std::memcpy(p, d.digits + 1, static_cast<size_t>(d.count - 1));
    p += d.count - 1;
  }
  std::snprintf(p, 8, "e%d", d.exponent);
}

// The next decimal up with the same number of digits.
Decimal NextUp(Decimal d) {
  int i = d.count - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {
    d.digits[0] = '1';  // 99.9 -> 100: one more power of ten
    ++d.exponent;
  }
  return d;
}

// The shortest digits that read back as `value` (positive, finite), the
// nearest to it among those.
template <class T>
Decimal ShortestDigits(T value) {
  constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
  // A value whose significand is a power of two has a narrower gap below it
  // than above: there the nearest n-digit decimal may miss while the next one
  // up still reads back.
  int exponent = 0;
  const bool lopsided = std::frexp(value, &exponent) == static_cast<T>(0.5);
  char text[40];
  for (int n = 1;; ++n) {
    std::snprintf(text, sizeof text, "%.*e", n - 1, static_cast<double>(value));
    if (n == kMaxDigits || ReadsBack(text, value)) return Split(text);
    if (lopsided && ParseC<T>(text, nullptr) < value) {
      const Decimal up = NextUp(Split(text));
      Join(up, text);
      if (ReadsBack(text, value)) return up;
    }
  }
}

template <class T>
char* Shortest(char* out, T value) {
  if (std::signbit(value)) *out++ = '-';
  value = std::fabs(value);
  if (value == 0) {
    *out++ = '0';
    return out;
  }
  const Decimal d = ShortestDigits(value);
  const int n = d.count;
  const int e = d.exponent;
  const int absE = e < 0 ? -e : e;
  const int sciLength = n + (n > 1 ? 1 : 0) + 2 + (absE >= 100 ? 3 : 2);
  int fixedLength = 0;
  if (e >= n - 1) {
    fixedLength = e + 1;
  } else if (e >= 0) {
    fixedLength = n + 1;
  } else {
    fixedLength = n + 1 - e;
  }
  if (fixedLength <= sciLength) {
    if (e >= n - 1) {
      std::memcpy(out, d.digits, static_cast<size_t>(n));
      out += n;
      for (int i = n; i <= e; ++i) *out++ = '0';
    } else if (e >= 0) {
      std::memcpy(out, d.digits, static_cast<size_t>(e + 1));
      out += e + 1;
      *out++ = '.';
      std::memcpy(out, d.digits + e + 1, static_cast<size_t>(n - e - 1));
      out += n - e - 1;
    } else {
      *out++ = '0';
      *out++ = '.';
      for (int i = 1; i < -e; ++i) *out++ = '0';
      std::memcpy(out, d.digits, static_cast<size_t>(n));
      out += n;
    }
    return out;
  }
  *out++ = d.digits[0];
  if (n > 1) {
    *out++ = '.';
    std::memcpy(out, d.digits + 1, static_cast<size_t>(n - 1));
    out += n - 1;
  }
  *out++ = 'e';
  *out++ = e < 0 ? '-' : '+';
  if (absE >= 100) *out++ = static_cast<char>('0' + absE / 100);
  *out++ = static_cast<char>('0' + absE / 10 % 10);
  *out++ = static_cast<char>('0' + absE % 10);
  return out;
}

#if defined(__EMSCRIPTEN__)
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length of the decimal number at the start of `text` (0 when none), in
// std::from_chars' general format.
size_t DecimalLength(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

// The browser's C library reads numbers in the "C" form whatever the locale;
// the C++ library there has no floating-point from_chars.
template <class T>
std::errc Parse(std::string_view text, T& value) {
  if (text.empty() || DecimalLength(text) != text.size()) return std::errc::invalid_argument;
  const std::string copy(text);
  errno = 0;
  const T parsed = ParseC<T>(copy.c_str(), nullptr);
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) {
    return std::errc::result_out_of_range;
  }
  value = parsed;
  return std::errc();
}
#else
template <class T>
std::errc Parse(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  T parsed{};
  const auto r = std::from_chars(text.data(), end, parsed);
  if (r.ec != std::errc()) return r.ec;
  if (r.ptr != end) return std::errc::invalid_argument;
  value = parsed;
  return std::errc();
}
#endif

}  // namespace

char* FormatShortest(char* out, float value) {
  return Shortest(out, value);
}
char* FormatShortest(char* out, double value) {
  return Shortest(out, value);
}

std::errc ParseNumber(std::string_view text, float& value) {
  return Parse(text, value);
}
std::errc ParseNumber(std::string_view text, double& value) {
  return Parse(text, value);
}

}  // namespace swell
