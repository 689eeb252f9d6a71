/*
 * Turns plain status inputs and removal reports into the Russian text of the status bar. The
 * functions only compute from their arguments and keep no state between calls. A removal's outcome
 * becomes one sentence in removal_text, which status_line can later show through the delete_report
 * input, and scan_fraction yields a share between 0 and 1 of the kind a progress bar takes.
 */
#include "app/status_line.hpp"

#include <algorithm>

#include "app/decimal.hpp"
#include "app/navigation.hpp"
#include "visual/format.hpp"
#include "visual/plural.hpp"

namespace bc {

StatusLine status_line(const StatusInputs& inputs) {
  StatusLine line;
  // Busy is tested first, so while work runs neither the old figures nor a removal report is
  // shown. Each busy case adds exactly one text, and only the whole-drive scan sets progress.
  if (inputs.busy) {
    line.spinner = true;
    const std::string files = counted(inputs.progress.files, FILE_NOUN);
    if (inputs.scanning) {
      line.texts.push_back("Сканирование диска " + drive_label(inputs.drive) + "… " + files + " · " +
                           format_size(inputs.progress.bytes));
      line.progress = inputs.fraction;
    } else if (inputs.deleting) {
      line.texts.emplace_back("Удаление…");
    } else {
      line.texts.push_back("Загрузка папки… " + files);
    }
  } else if (!inputs.has_root) {
    line.texts.emplace_back(inputs.delete_report.value_or("Готово к сканированию"));
  } else {
    // Milliseconds become seconds before formatting: 1500 gives 1.5.
    line.texts.push_back("Скан за " + one_decimal(to_double(inputs.scan_ms) / 1000.0) + " с");
    line.texts.push_back("Файлов: " + std::to_string(inputs.files));
    line.texts.push_back("Папок: " + std::to_string(inputs.dirs) +
                         (inputs.counts_outdated ? " — по последнему полному скану" : ""));
    if (inputs.delete_report) line.texts.push_back(*inputs.delete_report);
  }
  return line;
}

namespace {

std::string failure_reason(const platform::RemovalReport& report) {
  using platform::RemovalOutcome;
  switch (report.outcome) {
    case RemovalOutcome::NotFound:
      return "не найден";
    case RemovalOutcome::InUse:
      return "файл занят другой программой";
    case RemovalOutcome::FolderLocked:
      return "папку, в которой он лежит, нельзя изменить";
    case RemovalOutcome::AccessDenied:
      return "доступ запрещён";
    case RemovalOutcome::Replaced:
      return "заменён другим объектом";
    case RemovalOutcome::PathChanged:
      return "папка на пути к нему стала ссылкой или точкой подключения";
    case RemovalOutcome::OtherDevice:
      return "находится на другом разделе";
    case RemovalOutcome::NotRecyclable:
      return "корзина не принимает этот объект";
    // Success never gets here from removal_text, which words those two outcomes itself. They are
    // listed with Failed so that the switch needs no default.
    case RemovalOutcome::Recycled:
    case RemovalOutcome::Destroyed:
    case RemovalOutcome::Failed:
      break;
  }
  // The system's own detail is preferred; the general wording keeps the text after the colon from
  // being empty.
  return report.detail.empty() ? "ошибка системы" : report.detail;
}

}  // namespace

std::string removal_text(const DeleteItem& item, const platform::RemovalReport& report, std::uint32_t links) {
  // Another name keeps the file's data where it is.
  const bool shared = links > 1;
  switch (report.outcome) {
    case platform::RemovalOutcome::Recycled:
      return "Перемещено в корзину: " + format_size(item.size) +
             (shared ? " — у файла есть другие имена, место не освободится"
                     : " — место освободится после очистки корзины");
    case platform::RemovalOutcome::Destroyed:
      return "Удалено без возможности восстановления: " + format_size(item.size) +
             (shared ? " — у файла есть другие имена, место не освободилось" : "");
    default:
      return "Не удалось удалить «" + display_name(item.path) + "»: " + failure_reason(report);
  }
}

// With 200 used, 50 allocated gives 0.25, while 210 gives 1.05 and is cut to 0.99. The done test
// comes first, so a finished scan returns 1 even when the used space is 0; the zero test then
// guards the division.
float scan_fraction(std::uint64_t allocated, std::uint64_t used, bool done) {
  if (done) return 1.0f;
  if (used == 0) return 0.0f;
  const double share = static_cast<double>(allocated) / static_cast<double>(used);
  return static_cast<float>(std::min(share, static_cast<double>(SCAN_FRACTION_CAP)));
}

}  // namespace bc
