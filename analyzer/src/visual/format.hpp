#pragma once
// The one text form of byte counts and shares, the same in every locale.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace bc {

inline constexpr std::array<std::string_view, 5> SIZE_UNITS = {"Б", "КБ", "МБ", "ГБ", "ТБ"};

// "0 Б", "1.2 КБ", "100 КБ", "16777216 ТБ": steps of 1024, one decimal below 100.
std::string format_size(std::uint64_t bytes);

// "12.3%": one decimal, ties to even.
std::string format_percent(float percent);

}  // namespace bc
