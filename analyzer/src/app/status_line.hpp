#pragma once
// What the status bar says, as plain data.
#include <string>
#include <vector>

#include "app/panel_types.hpp"

namespace bc {

inline constexpr const char* STATUS_HINT =
    "[+] раскрыть папку · клик — показать справа · двойной клик — открыть в проводнике";

struct StatusLine {
  bool spinner = false;            // busy: spinner and one accent-coloured text
  std::vector<std::string> texts;  // shown left to right, separators between them
};

// Whole-drive scan beats folder scan beats "no tree" beats the last scan's figures.
StatusLine status_line(const StatusInputs& inputs);

}  // namespace bc
