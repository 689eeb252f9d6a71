#include "visual/format.hpp"

#include <charconv>

namespace bc {

namespace {

// Fixed notation rounded from the exact binary value, ties to even; to_chars
// never looks at the locale.
template <class Float>
std::string fixed(Float value, int decimals) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc{}) return {};
  return std::string(buffer, end);
}

}  // namespace

std::string format_size(std::uint64_t bytes) {
  auto value = static_cast<double>(bytes);
  std::size_t unit = 0;
  while (value >= 1024.0 && unit < SIZE_UNITS.size() - 1) {
    value *= 0.0009765625;
    ++unit;
  }
  std::string text = unit == 0 ? std::to_string(bytes) : fixed(value, value >= 100.0 ? 0 : 1);
  text += ' ';
  text += SIZE_UNITS[unit];
  return text;
}

std::string format_percent(float percent) { return fixed(percent, 1) + "%"; }

}  // namespace bc
