#pragma once
// Locale-free number text for the shell's labels.
#include <string>

namespace bc {

// value with exactly one decimal, "." as separator, no grouping, rounded to the
// nearest tenth from its exact binary value (ties to even): 83.456 → "83.5".
std::string one_decimal(double value);

}  // namespace bc
