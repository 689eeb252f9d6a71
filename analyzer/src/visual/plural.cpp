/*
 * Picks the noun form from the last two digits of a count, then joins the number and that form
 * with a space.
 */
#include "visual/plural.hpp"

namespace bc {

PluralForm russian_plural(std::uint64_t count) {
  const std::uint64_t tens = count % 100;
  // Has to come before the last-digit test: 12 ends in 2 and would otherwise get Few.
  if (tens >= 11 && tens <= 14) return PluralForm::Many;
  const std::uint64_t last = count % 10;
  if (last == 1) return PluralForm::One;
  if (last >= 2 && last <= 4) return PluralForm::Few;
  return PluralForm::Many;
}

std::string counted(std::uint64_t count, const NounForms& noun) {
  std::string_view form = noun.many;
  switch (russian_plural(count)) {
    case PluralForm::One:
      form = noun.one;
      break;
    case PluralForm::Few:
      form = noun.few;
      break;
    case PluralForm::Many:
      break;
  }
  return std::to_string(count) + " " + std::string(form);
}

}  // namespace bc
