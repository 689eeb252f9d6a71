#pragma once
// The status bar: disk line, scan progress and the folder's figures.
#include "app/panel_types.hpp"

namespace bc {

// One row: progress or the last scan's figures, and the gesture hint at the right.
void draw_status_bar(const StatusInputs& inputs);

}  // namespace bc
