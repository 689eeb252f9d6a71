#pragma once
// The window's fixed options.

namespace bc::window {

inline constexpr const char* WINDOW_TITLE = "Brindlecrest";
inline constexpr int WINDOW_WIDTH = 1040;
inline constexpr int WINDOW_HEIGHT = 660;
inline constexpr int WINDOW_MIN_WIDTH = 760;
inline constexpr int WINDOW_MIN_HEIGHT = 480;

}  // namespace bc::window
