/*
 * Feeds hand-made inputs to status_line and compares the texts, spinner and progress it gives
 * back; no app, drive or window takes part. Together the tests fix an order of precedence: a drive
 * scan first, then a removal, then a folder load, and only when idle the figures of the last scan
 * with the last removal's report. The functions behind two of the inputs, scan_fraction for the
 * bar and removal_text for the report, are tested by themselves.
 */
#include "app/status_line.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/navigation.hpp"

namespace bc {
namespace {

// The busy flags keep their defaults, which is what makes the line idle. Tests that need a busy or
// outdated line set those fields on the result.
StatusInputs idle_with_tree(U128 scan_ms, std::uint64_t files, std::uint64_t dirs) {
  StatusInputs in;
  in.drive = path_from_utf8("/");
  in.has_root = true;
  in.scan_ms = scan_ms;
  in.files = files;
  in.dirs = dirs;
  return in;
}

// Every flag that could bring up another text is set as well, and the scan text must still stand
// alone. Sizes count in steps of 1024: 41,016,937,267 bytes divided by 1024 three times is 38.2.
// The fraction passes through unchanged.
TEST(StatusLine, WholeDriveScanWinsOverFolderScan) {
  StatusInputs in;
  in.drive = path_from_utf8("/");
  in.busy = true;
  in.scanning = true;
  in.has_root = true;
  in.progress = {412315, 9000, 41'016'937'267};
  in.fraction = 0.25f;
  const StatusLine line = status_line(in);
  EXPECT_TRUE(line.spinner);
  EXPECT_EQ(line.texts,
            std::vector<std::string>{"Сканирование диска " + drive_label(in.drive) + "… 412315 файлов · 38.2 ГБ"});
  EXPECT_EQ(line.progress, 0.25f);
}

TEST(StatusLine, FolderScanAlone) {
  StatusInputs in;
  in.busy = true;
  // The million bytes must not show up: a folder load reports its file count only.
  in.progress = {12034, 50, 1'000'000};
  const StatusLine line = status_line(in);
  EXPECT_TRUE(line.spinner);
  EXPECT_EQ(line.texts, std::vector<std::string>{"Загрузка папки… 12034 файла"});
  EXPECT_FALSE(line.progress) << "no bar: a folder's size is not known beforehand";
}

// The running count takes the noun's form for its number, in both busy texts.
TEST(StatusLine, ProgressCountAgreesWithItsNoun) {
  struct Case {
    std::uint64_t files;
    const char* count;
  };
  // The last digits decide: 1 takes "файл", 2 to 4 take "файла", the rest "файлов", and numbers
  // ending in 11 to 14 take "файлов" too. So 21 goes with 1, but 111 goes with 11; 122 ends in 22
  // and goes with 2.
  const Case cases[] = {
      {0, "0 файлов"},   {1, "1 файл"},   {2, "2 файла"},      {4, "4 файла"},     {5, "5 файлов"},
      {11, "11 файлов"}, {21, "21 файл"}, {111, "111 файлов"}, {122, "122 файла"}, {124331, "124331 файл"},
  };
  for (const Case& c : cases) {
    // Made afresh for each case, since scanning is switched on halfway through and would otherwise
    // carry over into the next folder text.
    StatusInputs in;
    in.drive = path_from_utf8("/");
    in.busy = true;
    in.progress = {c.files, 0, 0};
    EXPECT_EQ(status_line(in).texts, std::vector<std::string>{std::string("Загрузка папки… ") + c.count});
    in.scanning = true;
    EXPECT_EQ(status_line(in).texts,
              std::vector<std::string>{"Сканирование диска " + drive_label(in.drive) + "… " + c.count + " · 0 Б"});
  }
}

TEST(StatusLine, ScanFraction) {
  // The largest value on either side must neither overflow nor leave the range: top of 1 is held
  // at 0.99, and 1 of top is so small that it passes for 0.
  constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
  const struct {
    std::uint64_t bytes;
    std::uint64_t used;
    bool done;
    float fraction;
  } cases[] = {
      {0, 0, false, 0.0f},         // used space unknown
      {500, 0, false, 0.0f},       //
      {0, 1000, false, 0.0f},      //
      {250, 1000, false, 0.25f},   //
      {989, 1000, false, 0.989f},  //
      {995, 1000, false, 0.99f},   // held short of the end
      {1000, 1000, false, 0.99f},  //
      {5000, 1000, false, 0.99f},  // apparent sizes beyond the used space
      {5000, 1000, true, 1.0f},    // the result has arrived
      {10, 1000, true, 1.0f},      //
      {0, 0, true, 1.0f},          //
      {top, 1, false, 0.99f},      //
      {1, top, false, 0.0f},       //
  };
  // Until the result arrives the fraction stops at 0.99: 989 of 1000 passes as 0.989, while 995 of
  // 1000 is cut. Done gives 1 whatever the bytes say, even for 10 of 1000. Unknown used space
  // gives 0 and is never divided by.
  for (const auto& c : cases) {
    EXPECT_NEAR(scan_fraction(c.bytes, c.used, c.done), c.fraction, 1e-6) << c.bytes << " of " << c.used;
  }
}

TEST(StatusLine, IdleWithoutTree) {
  const StatusLine line = status_line(StatusInputs{});
  EXPECT_FALSE(line.spinner);
  EXPECT_EQ(line.texts, std::vector<std::string>{"Готово к сканированию"});
}

TEST(StatusLine, IdleWithTreeShowsFigures) {
  struct Case {
    U128 ms;
    std::uint64_t files;
    std::uint64_t dirs;
    std::vector<std::string> texts;
  };
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  // Seconds are rounded to one decimal: 83,456 ms gives 83.5, and 50 ms, half a tenth, goes up to
  // 0.1. Counts are plain digits without grouping up to the largest 64-bit value, and the noun
  // before the colon keeps one form, also for 1.
  const Case cases[] = {
      {83456, 1234567, 89, {"Скан за 83.5 с", "Файлов: 1234567", "Папок: 89"}},
      {1240, 0, 0, {"Скан за 1.2 с", "Файлов: 0", "Папок: 0"}},
      {0, 1, 1, {"Скан за 0.0 с", "Файлов: 1", "Папок: 1"}},
      {50, max, max, {"Скан за 0.1 с", "Файлов: 18446744073709551615", "Папок: 18446744073709551615"}},
  };
  for (const Case& c : cases) {
    const StatusLine line = status_line(idle_with_tree(c.ms, c.files, c.dirs));
    EXPECT_FALSE(line.spinner);
    EXPECT_EQ(line.texts, c.texts);
  }
  // Counts not known to be current say whose they are.
  StatusInputs outdated = idle_with_tree(U128(1240), 3, 2);
  // The remark is joined to the folder count and does not become a fourth text.
  outdated.counts_outdated = true;
  EXPECT_EQ(status_line(outdated).texts,
            (std::vector<std::string>{"Скан за 1.2 с", "Файлов: 3", "Папок: 2 — по последнему полному скану"}));
}

TEST(StatusLine, RemovalBetweenTheDriveScanAndAFolderLoad) {
  const struct {
    bool scanning;
    bool deleting;
    bool folder_load;
    const char* text;
  } cases[] = {
      {true, true, true, "Сканирование диска"},
      {false, true, true, "Удаление…"},
      {false, true, false, "Удаление…"},
      {false, false, true, "Загрузка папки… 0 файлов"},
  };
  for (const auto& c : cases) {
    // Starts from a line with a tree, figures and an old report, so the single text demanded below
    // proves that a busy line shows none of them.
    StatusInputs in = idle_with_tree(U128(1), 1, 1);
    in.busy = true;
    in.scanning = c.scanning;
    in.deleting = c.deleting;
    in.delete_report = "Удалено без возможности восстановления: 10 Б";  // an earlier removal's
    const StatusLine line = status_line(in);
    EXPECT_TRUE(line.spinner) << c.text;
    ASSERT_EQ(line.texts.size(), 1u) << c.text;
    // rfind from position 0 can match only at the start, which makes this a prefix test; the scan
    // text goes on with the drive's label and the counts.
    EXPECT_EQ(line.texts.front().rfind(c.text, 0), 0u) << line.texts.front();
  }
}

TEST(StatusLine, TheRemovalsReportFollowsTheFiguresOrStandsAlone) {
  const std::string report = "Удалено без возможности восстановления: 10 Б";
  StatusInputs in = idle_with_tree(U128(1240), 3, 2);
  in.delete_report = report;
  EXPECT_EQ(status_line(in).texts, (std::vector<std::string>{"Скан за 1.2 с", "Файлов: 3", "Папок: 2", report}));
  // The figures stay set, so has_root alone hides them. The report then takes the place of the
  // text that says the app is ready to scan.
  in.has_root = false;
  EXPECT_EQ(status_line(in).texts, std::vector<std::string>{report});
}

TEST(StatusLine, WhatARemovalDid) {
  using platform::RemovalOutcome;
  // 3,435,973,837 bytes are 3.2 times 1024 cubed, and the 1536 bytes below are 1.5 times 1024. The
  // texts of a success give this size, those of a failure the last part of the path.
  const DeleteItem folder{path_from_utf8("/d/Фото 2019"), true, 3'435'973'837, true};
  const DeleteItem file{path_from_utf8("/d/x/notes.txt"), false, 1536, false};
  const struct {
    // A reference to one of the two items above, which outlive the table.
    const DeleteItem& item;
    RemovalOutcome outcome;
    std::string detail;
    const char* text;
  } cases[] = {
      {folder, RemovalOutcome::Recycled, "", "Перемещено в корзину: 3.2 ГБ — место освободится после очистки корзины"},
      {file, RemovalOutcome::Recycled, "", "Перемещено в корзину: 1.5 КБ — место освободится после очистки корзины"},
      {folder, RemovalOutcome::Destroyed, "", "Удалено без возможности восстановления: 3.2 ГБ"},
      {file, RemovalOutcome::NotFound, "", "Не удалось удалить «notes.txt»: не найден"},
      {file, RemovalOutcome::InUse, "", "Не удалось удалить «notes.txt»: файл занят другой программой"},
      {folder, RemovalOutcome::AccessDenied, "", "Не удалось удалить «Фото 2019»: доступ запрещён"},
      {folder, RemovalOutcome::Replaced, "", "Не удалось удалить «Фото 2019»: заменён другим объектом"},
      {folder, RemovalOutcome::OtherDevice, "", "Не удалось удалить «Фото 2019»: находится на другом разделе"},
      {file, RemovalOutcome::NotRecyclable, "", "Не удалось удалить «notes.txt»: корзина не принимает этот объект"},
      {file, RemovalOutcome::Failed, "Нет места на диске", "Не удалось удалить «notes.txt»: Нет места на диске"},
      {file, RemovalOutcome::Failed, "", "Не удалось удалить «notes.txt»: ошибка системы"},
      // The system's text stands only for a failure it alone can name.
      {file, RemovalOutcome::InUse, "Процесс не может получить доступ",
       "Не удалось удалить «notes.txt»: файл занят другой программой"},
  };
  // The detail is used for Failed alone, and an empty one falls back to a general text. NotFound
  // reads as a failure here, even though the entry leaves the tree as it does after a success.
  for (const auto& c : cases) EXPECT_EQ(removal_text(c.item, {c.outcome, c.detail}), c.text);
}

}  // namespace
}  // namespace bc
