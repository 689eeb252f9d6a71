#include "app/decimal.hpp"

#include <charconv>

namespace bc {

std::string one_decimal(double value) {
  char buffer[400];  // room for the largest double in fixed notation
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  return std::string(buffer, result.ptr);
}

}  // namespace bc
