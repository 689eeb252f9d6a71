// The window on Linux: GLFW and an OpenGL context, driven by the shared frame loop.
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/context.hpp"
#include "ui/embedded.hpp"
#include "ui/fonts.hpp"
#include "ui/scale.hpp"
#include "window/frame_loop.hpp"
#include "window/icon.hpp"
#include "window/rescale.hpp"
#include "window/window.hpp"
#include "window/window_options.hpp"

namespace bc::window {

namespace {

// GLFW reports its errors through a callback; the last one becomes the error text.
std::string last_glfw_error;

void remember_glfw_error(int code, const char* description) {
  last_glfw_error = description != nullptr ? description : "GLFW error " + std::to_string(code);
}

std::string glfw_error(const char* fallback) {
  return last_glfw_error.empty() ? std::string(fallback) : last_glfw_error;
}

// Set by the window system when the window needs repainting although nothing changed.
bool exposed = false;

void on_refresh(GLFWwindow*) { exposed = true; }

// The scale the window system last reported for the window (Xft.dpi / 96 on X11).
float reported_scale = 1.0f;

void on_content_scale(GLFWwindow*, float x, float) { reported_scale = x; }

float primary_monitor_scale() {
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  if (monitor == nullptr) return 1.0f;
  float x = 1.0f;
  float y = 1.0f;
  glfwGetMonitorContentScale(monitor, &x, &y);
  return x;
}

float window_scale(GLFWwindow* window) {
  float x = 1.0f;
  float y = 1.0f;
  glfwGetWindowContentScale(window, &x, &y);
  return x;
}

// GLFW 3.3 on X11 sizes windows in pixels: the sizes in points times scale.
void set_size_limits(GLFWwindow* window, float scale) {
  glfwSetWindowSizeLimits(window, ui::window_pixels(WINDOW_MIN_WIDTH, scale),
                          ui::window_pixels(WINDOW_MIN_HEIGHT, scale), GLFW_DONT_CARE, GLFW_DONT_CARE);
}

// The toolkit (1.86) sees only which keys are down when a frame starts, so a
// quick tap whose press and release come in one batch of events would vanish:
// such a release waits for the next frame, which then comes at once.
struct KeyEvent {
  int key;
  int scancode;
  int mods;
};
std::vector<int> pressed_in_batch;
std::vector<KeyEvent> held_releases;

void on_key(GLFWwindow* window, int key, int scancode, int action, int mods) {
  if (action == GLFW_PRESS) pressed_in_batch.push_back(key);
  if (action == GLFW_RELEASE &&
      std::find(pressed_in_batch.begin(), pressed_in_batch.end(), key) != pressed_in_batch.end()) {
    held_releases.push_back({key, scancode, mods});
    return;
  }
  ImGui_ImplGlfw_KeyCallback(window, key, scancode, action, mods);
}

// Hands the held releases to the toolkit; true when there were any.
bool release_held_keys(GLFWwindow* window) {
  pressed_in_batch.clear();
  const bool any = !held_releases.empty();
  for (const KeyEvent& e : held_releases) ImGui_ImplGlfw_KeyCallback(window, e.key, e.scancode, GLFW_RELEASE, e.mods);
  held_releases.clear();
  return any;
}

void set_icon(GLFWwindow* window) {
  const std::optional<IconImage> icon = decode_icon(embedded::window_icon_png());
  if (!icon) return;  // a damaged icon: the window simply has none
  GLFWimage image{icon->width, icon->height, const_cast<unsigned char*>(icon->rgba.data())};
  glfwSetWindowIcon(window, 1, &image);
}

struct GlfwSession {
  GlfwSession() = default;
  GlfwSession(const GlfwSession&) = delete;
  GlfwSession& operator=(const GlfwSession&) = delete;
  ~GlfwSession() {
    if (window != nullptr) glfwDestroyWindow(window);
    glfwTerminate();
  }
  GLFWwindow* window = nullptr;
};

struct ImGuiSession {
  explicit ImGuiSession(ImFontAtlas* fonts) { ImGui::CreateContext(fonts); }
  ImGuiSession(const ImGuiSession&) = delete;
  ImGuiSession& operator=(const ImGuiSession&) = delete;
  ~ImGuiSession() {
    if (opengl) ImGui_ImplOpenGL3_Shutdown();
    if (glfw) ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
  }
  bool glfw = false;
  bool opengl = false;
};

class GlfwBackend final : public WindowBackend {
 public:
  explicit GlfwBackend(GLFWwindow* window) : window_(window) {}

  bool pump(std::chrono::milliseconds wait) override {
    if (release_held_keys(window_) || wait.count() == 0) {
      glfwPollEvents();
    } else {
      glfwWaitEventsTimeout(std::chrono::duration<double>(wait).count());
    }
    return glfwWindowShouldClose(window_) == GLFW_FALSE;
  }

  float scale() override { return sane_scale(reported_scale); }

  // GLFW 3.3 on X11 sizes windows in pixels: the window keeps its size in points.
  void follow_scale(float from, float to) override {
    set_size_limits(window_, to);
    int width = 0;
    int height = 0;
    glfwGetWindowSize(window_, &width, &height);
    glfwSetWindowSize(window_, std::max(1, static_cast<int>(std::lround(static_cast<float>(width) / from * to))),
                      std::max(1, static_cast<int>(std::lround(static_cast<float>(height) / from * to))));
  }

  bool take_exposed() override { return std::exchange(exposed, false); }

  void new_frame() override {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
  }

  void render() override {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  }

  void show() override { glfwShowWindow(window_); }

  void swap() override { glfwSwapBuffers(window_); }

 private:
  GLFWwindow* window_;
};

}  // namespace

std::optional<std::string> run_window(const WindowWatch& watch) {
  last_glfw_error.clear();
  glfwSetErrorCallback(remember_glfw_error);
  if (glfwInit() == GLFW_FALSE) return glfw_error("cannot initialise GLFW");
  GlfwSession glfw;
  // The window opens where the primary monitor is; its own scale is read once it exists.
  float scale = sane_scale(primary_monitor_scale());
  // The glyph atlas needs no window: it is built while the window and context are made.
  std::future<std::unique_ptr<ImFontAtlas>> atlas_job =
      std::async(std::launch::async, [scale] { return ui::build_font_atlas(scale); });

  // Hidden: the loop shows it once its first frame is drawn.
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  glfw.window = glfwCreateWindow(ui::window_pixels(WINDOW_WIDTH, scale), ui::window_pixels(WINDOW_HEIGHT, scale),
                                 WINDOW_TITLE, nullptr, nullptr);
  if (glfw.window == nullptr) return glfw_error("cannot create the window");
  set_size_limits(glfw.window, scale);
  reported_scale = window_scale(glfw.window);
  glfwSetWindowContentScaleCallback(glfw.window, on_content_scale);
  set_icon(glfw.window);
  glfwMakeContextCurrent(glfw.window);
  glfwSwapInterval(1);
  glfwSetWindowRefreshCallback(glfw.window, on_refresh);

  // No ImGui context may exist before the atlas is done (see build_font_atlas).
  const std::unique_ptr<ImFontAtlas> atlas = atlas_job.get();
  ImGuiSession imgui(atlas.get());
  ui::setup_context(scale);
  imgui.glfw = ImGui_ImplGlfw_InitForOpenGL(glfw.window, true);
  if (!imgui.glfw) return std::string("cannot attach the toolkit to the window");
  // In place of the back end's own key callback, which on_key passes everything on to.
  glfwSetKeyCallback(glfw.window, on_key);
  imgui.opengl = ImGui_ImplOpenGL3_Init(nullptr);
  if (!imgui.opengl) return std::string("cannot set up OpenGL rendering");

  GlfwBackend backend(glfw.window);
  return run_frames(backend,
                    KeyCodes{GLFW_KEY_F5,
                             {GLFW_KEY_1, GLFW_KEY_2, GLFW_KEY_3, GLFW_KEY_4, GLFW_KEY_5},
                             {GLFW_KEY_KP_1, GLFW_KEY_KP_2, GLFW_KEY_KP_3, GLFW_KEY_KP_4, GLFW_KEY_KP_5}},
                    watch);
}

}  // namespace bc::window
