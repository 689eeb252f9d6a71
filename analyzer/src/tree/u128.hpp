#pragma once
// Unsigned 128-bit count for scan durations. Our own, because the 32-bit
// Windows compiler has no __int128.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

struct U128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;

  constexpr U128() = default;
  constexpr U128(std::uint64_t low) : lo(low) {}  // NOLINT: implicit on purpose
  constexpr U128(std::uint64_t high, std::uint64_t low) : hi(high), lo(low) {}

  friend constexpr bool operator==(const U128&, const U128&) = default;
  friend constexpr std::strong_ordering operator<=>(const U128& a, const U128& b) {
    if (auto c = a.hi <=> b.hi; c != 0) return c;
    return a.lo <=> b.lo;
  }
};

// Plain decimal digits, no sign, no leading zeros.
std::string to_string(U128 value);
// One or more ASCII digits after an optional single '+'; none on anything else or overflow.
std::optional<U128> parse_u128(std::string_view text);
double to_double(U128 value);

}  // namespace bc
