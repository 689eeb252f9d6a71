#pragma once
// What the status bar says, as plain data.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/panel_types.hpp"
#include "platform/trash.hpp"

namespace bc {

inline constexpr const char* STATUS_HINT =
    "правый щелчок — меню · Delete — удалить · клик — показать справа · двойной клик — в проводнике";

struct StatusLine {
  bool spinner = false;            // busy: spinner and one accent-coloured text
  std::vector<std::string> texts;  // shown left to right, separators between them
  std::optional<float> progress;   // a bar beside the texts, 0..1
};

// How far a whole-drive scan has come: the space on disk of what it has counted
// over the volume's used space. Hard links counted once per name can run past the
// used space, so it stops short of the end until the result has arrived; 0 while
// the used space is unknown.
inline constexpr float SCAN_FRACTION_CAP = 0.99f;
float scan_fraction(std::uint64_t allocated, std::uint64_t used, bool done);

// Whole-drive scan beats removal beats folder scan beats "no tree" beats the last
// scan's figures; the last removal's report follows the figures, or stands alone.
StatusLine status_line(const StatusInputs& inputs);

// What a removal did, as the status bar reports it: the space it frees, or why
// it failed.
std::string removal_text(const DeleteItem& item, const platform::RemovalReport& report, std::uint32_t links = 1);

}  // namespace bc
