#include "platform/core/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/core/bit_cast.h"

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
    if (*p >= '0' && *p <= '9') d.digits[d.count++] = *p;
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

// floor(e * log10(2)) for 0 <= e <= 1650.
int FloorLog10Pow2(int e) {
  return static_cast<int>((static_cast<uint32_t>(e) * 78913u) >> 18);
}

using Wide = unsigned __int128;

// floor(x * 2^e * 10^k) and whether that is exact, where 2^e * 10^k is
// between 10 and 100; false when the product does not fit in 128 bits.
bool Scale(uint64_t x, int e, int k, uint64_t& out, bool& exact) {
  Wide product = x;
  if (k >= 0) {
    if (k > 27) return false;  // 5^27 * 2^57 still fits
    for (int i = 0; i < k; ++i) product *= 5;
    const int shift = e + k;  // 2^e * 10^k = 5^k * 2^(e + k)
    if (shift >= 0) {
      if (shift > 7) return false;
      exact = true;
      out = static_cast<uint64_t>(product << shift);
      return true;
    }
    if (-shift >= 128) return false;
    exact = (product & ((Wide{1} << -shift) - 1)) == 0;
    out = static_cast<uint64_t>(product >> -shift);
    return true;
  }
  if (e > 127 - 64) return false;  // k < 0 only for e > 0
  product <<= e;
  Wide divisor = 1;
  for (int i = 0; i < -k; ++i) divisor *= 10;
  exact = product % divisor == 0;
  out = static_cast<uint64_t>(product / divisor);
  return true;
}

// Shortest digits by exact integer arithmetic (the scheme of Ryu's general
// case: scale the value and its rounding interval to integers, drop digits
// while the interval still holds a candidate, round the last one). False when
// the value is too large or too small for 128-bit products; ShortestDigits
// then searches with printf and strtod instead.
template <class T>
bool ExactShortestDigits(T value, Decimal& d) {
  constexpr int kMantissaBits = std::numeric_limits<T>::digits - 1;
  constexpr int kBias = std::numeric_limits<T>::max_exponent - 1;
  uint64_t bits = 0;
  if constexpr (sizeof(T) == sizeof(float)) {
    bits = BitCast<uint32_t>(value);
  } else {
    bits = BitCast<uint64_t>(value);
  }
  const uint64_t fraction = bits & ((uint64_t{1} << kMantissaBits) - 1);
  const int biased = static_cast<int>(bits >> kMantissaBits);
  uint64_t m2 = fraction;
  int e2 = 1 - kBias - kMantissaBits;
  if (biased != 0) {
    m2 |= uint64_t{1} << kMantissaBits;
    e2 = biased - kBias - kMantissaBits;
  }
  // The interval of values that read back as `value`, in units of 2^(e2 - 2);
  // it is narrower below a power of two. Its ends read back when m2 is even.
  const bool acceptBounds = m2 % 2 == 0;
  const uint64_t mmShift = (fraction != 0 || biased <= 1) ? 1 : 0;
  const uint64_t mv = 4 * m2;
  const uint64_t mp = mv + 2;
  const uint64_t mm = mv - 1 - mmShift;
  const int e = e2 - 2;
  // One digit more than the interval needs, so that at least one is dropped
  // and the last one rounds.
  const int k = (e < 0 ? FloorLog10Pow2(-e) + 1 : -FloorLog10Pow2(e)) + 1;

  uint64_t vr = 0, vp = 0, vm = 0;
  bool vrExact = false, vpExact = false, vmExact = false;
  if (!Scale(mv, e, k, vr, vrExact) || !Scale(mp, e, k, vp, vpExact) ||
      !Scale(mm, e, k, vm, vmExact)) {
    return false;
  }
  if (!acceptBounds && vpExact) --vp;
  bool vmIsTrailingZeros = acceptBounds && vmExact;
  bool vrIsTrailingZeros = vrExact;
  int removed = 0;
  uint64_t lastRemovedDigit = 0;
  const auto dropDigit = [&] {
    vrIsTrailingZeros &= lastRemovedDigit == 0;
    lastRemovedDigit = vr % 10;
    vr /= 10;
    vp /= 10;
    vm /= 10;
    ++removed;
  };
  while (vp / 10 > vm / 10) {
    vmIsTrailingZeros &= vm % 10 == 0;
    dropDigit();
  }
  if (vmIsTrailingZeros) {
    while (vm % 10 == 0) dropDigit();
  }
  // An exact tie (...50...0) rounds to even.
  if (vrIsTrailingZeros && lastRemovedDigit == 5 && vr % 2 == 0) lastRemovedDigit = 4;
  const bool roundUp = (vr == vm && (!acceptBounds || !vmIsTrailingZeros)) || lastRemovedDigit >= 5;
  const uint64_t output = vr + (roundUp ? 1 : 0);

  char reversed[24];
  int count = 0;
  for (uint64_t rest = output; rest != 0; rest /= 10) {
    reversed[count++] = static_cast<char>('0' + rest % 10);
  }
  d.count = count;
  for (int i = 0; i < count; ++i) d.digits[i] = reversed[count - 1 - i];
  d.exponent = removed - k + count - 1;
  return true;
}

// The shortest digits that read back as `value` (positive, finite), the
// nearest to it among those.
template <class T>
Decimal ShortestDigits(T value) {
  Decimal exact;
  if (ExactShortestDigits(value, exact)) return exact;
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
      // A whole number in fixed form: the places the shortest digits leave as
      // zeros show the exact value instead, as std::to_chars does (as short,
      // and nearer).
      Wide whole = static_cast<Wide>(value);
      char* end = out + e + 1;
      for (char* p = end; p != out; whole /= 10) *--p = static_cast<char>('0' + whole % 10);
      out = end;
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

std::string ShortestText(float value) {
  char text[kShortestTextSize];
  return std::string(text, FormatShortest(text, value));
}

}  // namespace swell
