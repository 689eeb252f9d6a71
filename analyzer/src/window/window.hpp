#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/app.hpp"
#include "cache/startup.hpp"

namespace bc::window {

// What a start-up benchmark sees of the window; the program itself sets none of it.
struct WindowWatch {
  std::optional<StartupEnv> env;              // where start-up looks; none: this machine
  std::function<void()> shown;                // the window is on the screen, nothing drawn in it yet
  std::function<bool(const App&)> presented;  // a frame went to the screen; false closes the window
};

// Opens the window and runs it until the user closes it. Returns the toolkit's
// error text when the window or its OpenGL context cannot be made or the loop fails.
std::optional<std::string> run_window(const WindowWatch& watch = {});

}  // namespace bc::window
