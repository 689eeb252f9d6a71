#include "tree/u128.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace bc {

namespace {

// Long division of value by a small divisor, one 32-bit limb at a time so that
// every partial quotient fits in 64 bits on every target.
U128 divide(U128 value, std::uint32_t divisor, std::uint32_t& remainder) {
  std::uint32_t limbs[4] = {static_cast<std::uint32_t>(value.hi >> 32), static_cast<std::uint32_t>(value.hi),
                            static_cast<std::uint32_t>(value.lo >> 32), static_cast<std::uint32_t>(value.lo)};
  std::uint64_t rest = 0;
  for (auto& limb : limbs) {
    const std::uint64_t part = (rest << 32) | limb;
    limb = static_cast<std::uint32_t>(part / divisor);
    rest = part % divisor;
  }
  remainder = static_cast<std::uint32_t>(rest);
  return U128((std::uint64_t{limbs[0]} << 32) | limbs[1], (std::uint64_t{limbs[2]} << 32) | limbs[3]);
}

// value * 10 + digit, or none on overflow.
std::optional<U128> times_ten_plus(U128 value, unsigned digit) {
  constexpr std::uint64_t MAX = ~std::uint64_t{0};
  // 10 * v = 8 * v + 2 * v. At v >= 2^125 the product is past 2^128 anyway, so
  // a lost bit in 8 * v always means overflow.
  if ((value.hi >> 61) != 0) return std::nullopt;
  const U128 by8((value.hi << 3) | (value.lo >> 61), value.lo << 3);
  const U128 by2((value.hi << 1) | (value.lo >> 63), value.lo << 1);
  const std::uint64_t lo = by8.lo + by2.lo;
  const std::uint64_t carry = lo < by8.lo ? 1 : 0;
  if (by8.hi > MAX - by2.hi || by8.hi + by2.hi > MAX - carry) return std::nullopt;
  std::uint64_t hi = by8.hi + by2.hi + carry;
  const std::uint64_t with_digit = lo + digit;
  if (with_digit < lo) {
    if (hi == MAX) return std::nullopt;
    ++hi;
  }
  return U128(hi, with_digit);
}

}  // namespace

std::string to_string(U128 value) {
  if (value.hi == 0) return std::to_string(value.lo);
  std::string digits;
  while (value.hi != 0 || value.lo != 0) {
    std::uint32_t remainder = 0;
    value = divide(value, 10, remainder);
    digits.push_back(static_cast<char>('0' + remainder));
  }
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::optional<U128> parse_u128(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  U128 value;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto next = times_ten_plus(value, static_cast<unsigned>(c - '0'));
    if (!next) return std::nullopt;
    value = *next;
  }
  return value;
}

double to_double(U128 value) {
  if (value.hi == 0) return static_cast<double>(value.lo);
  // Keep the top 64 bits and fold the rest into a sticky bit, so that the one
  // rounding to 53 bits below is the correct one.
  const int shift = 64 - std::countl_zero(value.hi);  // 1 to 64
  const std::uint64_t top = shift == 64 ? value.hi : (value.hi << (64 - shift)) | (value.lo >> shift);
  const bool sticky = shift == 64 ? value.lo != 0 : (value.lo << (64 - shift)) != 0;
  return std::ldexp(static_cast<double>(top | (sticky ? 1u : 0u)), shift);
}

}  // namespace bc
