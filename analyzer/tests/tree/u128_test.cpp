/*
 * Tests the conversions of a 128-bit unsigned integer: to decimal text, from decimal text and to
 * double. With two arguments the constructor takes the high 64-bit word first, so U128(1, 0) is
 * 2^64. The rows gather where a carry between the words, an overflow or a rounding can go wrong,
 * and a round trip ties writer and reader together.
 */
#include "tree/u128.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace bc {
namespace {

constexpr std::uint64_t MAX64 = std::numeric_limits<std::uint64_t>::max();

TEST(U128Text, WritesPlainDecimal) {
  struct Case {
    U128 value;
    const char* text;
  };
  const Case cases[] = {
      {U128(0), "0"},
      {U128(7), "7"},
      {U128(MAX64), "18446744073709551615"},
      {U128(1, 0), "18446744073709551616"},
      {U128(1, 9), "18446744073709551625"},
      {U128(MAX64, MAX64), "340282366920938463463374607431768211455"},
  };
  for (const auto& c : cases) EXPECT_EQ(to_string(c.value), c.text);
}

TEST(U128Text, ReadsOptionalPlusAndDigitsOnly) {
  struct Case {
    const char* text;
    std::optional<U128> value;
  };
  // Overflow can strike at two steps when digits are taken one by one. In the row ending in 456,
  // adding the 6 to ...450 goes past the top; in the row of 40 digits the first 39 are exactly the
  // maximum, and the multiplication by ten overflows.
  const Case cases[] = {
      {"0", U128(0)},
      {"+5", U128(5)},
      {"007", U128(7)},
      {"18446744073709551616", U128(1, 0)},
      {"340282366920938463463374607431768211455", U128(MAX64, MAX64)},
      {"+340282366920938463463374607431768211455", U128(MAX64, MAX64)},
      {"340282366920938463463374607431768211456", std::nullopt},  // one past the top
      {"3402823669209384634633746074317682114550", std::nullopt},
      {"999999999999999999999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"-1", std::nullopt},
      {"++1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1_000", std::nullopt},
      {"1,000", std::nullopt},
      {"0x10", std::nullopt},
      {"\xd9\xa3", std::nullopt},  // an Arabic-Indic digit is no ASCII digit
  };
  for (const auto& c : cases) EXPECT_EQ(parse_u128(c.text), c.value) << '"' << c.text << '"';
}

TEST(U128Text, RoundTripsAcrossTheWordBoundary) {
  // The last value is the maximum divided by ten, rounded down: the largest number that can still
  // be multiplied by ten without overflow.
  for (const U128 v : {U128(MAX64 - 1), U128(MAX64), U128(1, 0), U128(0x0fffffffffffffff, MAX64),
                       U128(0x1999999999999999, 0x9999999999999999)}) {
    EXPECT_EQ(parse_u128(to_string(v)), v) << to_string(v);
  }
}

TEST(U128Double, RoundsToNearestEven) {
  // ldexp gives exact powers of two, so the results can be compared with plain equality.
  const double two64 = std::ldexp(1.0, 64);
  EXPECT_EQ(to_double(U128(0)), 0.0);
  EXPECT_EQ(to_double(U128(83456)), 83456.0);
  EXPECT_EQ(to_double(U128(1, 0)), two64);
  EXPECT_EQ(to_double(U128(1, 1)), two64);  // 2^64 + 1 is not representable
  // (2^53 + 1) * 2^64 lies halfway: ties go to the even neighbour ...
  EXPECT_EQ(to_double(U128((1ull << 53) + 1, 0)), std::ldexp(1.0, 117));
  // ... but any bit below the kept ones breaks the tie upwards.
  EXPECT_EQ(to_double(U128((1ull << 53) + 1, 1)), std::ldexp(1.0, 117) + std::ldexp(2.0, 64));
  // All 128 bits are set, and rounding them to the 53 a double keeps carries up to 2^128.
  EXPECT_EQ(to_double(U128(MAX64, MAX64)), std::ldexp(1.0, 128));
}

}  // namespace
}  // namespace bc
