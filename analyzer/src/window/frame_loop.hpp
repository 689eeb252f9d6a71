#pragma once
// The window's loop, the same on every platform: wait for input or the next
// frame, follow the scale, run the frame, put it on the screen when it is worth it.
#include <chrono>
#include <optional>
#include <string>

#include "window/keys.hpp"
#include "window/window.hpp"

namespace bc::window {

// One window system's window, its toolkit back end and OpenGL context made,
// the window still hidden.
class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  // Waits for input for up to wait (not at all when a held release is due),
  // then handles everything queued. False once the user has closed the window.
  virtual bool pump(std::chrono::milliseconds wait) = 0;
  // The scale the window system reports for the window now, made sane.
  virtual float scale() = 0;
  // The toolkit has taken a new scale: the window follows where its system does not.
  virtual void follow_scale(float from, float to) = 0;
  // Whether the window has needed repainting (exposed, resized) since last asked.
  virtual bool take_exposed() = 0;
  // The toolkit back ends' NewFrame calls.
  virtual void new_frame() = 0;
  // The frame's draw data into the back buffer.
  virtual void render() = 0;
  virtual void show() = 0;
  // The back buffer onto the screen.
  virtual void swap() = 0;
};

// Makes the App and runs frames until the window is closed or watch.presented
// says so. A failure thrown by a frame ends the loop: its text is returned.
std::optional<std::string> run_frames(WindowBackend& backend, const KeyCodes& keys, const WindowWatch& watch);

}  // namespace bc::window
