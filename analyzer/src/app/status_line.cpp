#include "app/status_line.hpp"

#include <algorithm>

#include "app/decimal.hpp"
#include "app/navigation.hpp"
#include "visual/format.hpp"
#include "visual/plural.hpp"

namespace bc {

StatusLine status_line(const StatusInputs& inputs) {
  StatusLine line;
  if (inputs.busy) {
    line.spinner = true;
    const std::string files = counted(inputs.progress.files, FILE_NOUN);
    if (inputs.scanning) {
      line.texts.push_back("Сканирование диска " + drive_label(inputs.drive) + "… " + files + " · " +
                           format_size(inputs.progress.bytes));
      line.progress = inputs.fraction;
    } else {
      line.texts.push_back("Загрузка папки… " + files);
    }
  } else if (!inputs.has_root) {
    line.texts.emplace_back("Готово к сканированию");
  } else {
    line.texts.push_back("Скан за " + one_decimal(to_double(inputs.scan_ms) / 1000.0) + " с");
    line.texts.push_back("Файлов: " + std::to_string(inputs.files));
    line.texts.push_back("Папок: " + std::to_string(inputs.dirs));
  }
  return line;
}

float scan_fraction(std::uint64_t allocated, std::uint64_t used, bool done) {
  if (done) return 1.0f;
  if (used == 0) return 0.0f;
  const double share = static_cast<double>(allocated) / static_cast<double>(used);
  return static_cast<float>(std::min(share, static_cast<double>(SCAN_FRACTION_CAP)));
}

}  // namespace bc
