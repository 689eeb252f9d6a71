#include "app/status_line.hpp"

#include "app/decimal.hpp"
#include "app/navigation.hpp"

namespace bc {

StatusLine status_line(const StatusInputs& inputs) {
  StatusLine line;
  if (inputs.busy) {
    line.spinner = true;
    line.texts.push_back(inputs.scanning ? "Сканирование диска " + drive_label(inputs.drive) + "…"
                                         : std::string("Загрузка папки…"));
  } else if (!inputs.has_root) {
    line.texts.emplace_back("Готово к сканированию");
  } else {
    line.texts.push_back("Скан за " + one_decimal(to_double(inputs.scan_ms) / 1000.0) + " с");
    line.texts.push_back("Файлов: " + std::to_string(inputs.files));
    line.texts.push_back("Папок: " + std::to_string(inputs.dirs));
  }
  return line;
}

}  // namespace bc
