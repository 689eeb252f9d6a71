// The window on Linux: GLFW and an OpenGL context, driven by the shared frame.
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
#include <vector>

#include "app/app.hpp"
#include "ui/context.hpp"
#include "ui/embedded.hpp"
#include "ui/fonts.hpp"
#include "ui/scale.hpp"
#include "window/font_refresh.hpp"
#include "window/frame.hpp"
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

// The window and everything in it follow a new scale; the window keeps its size in points.
void change_scale(GLFWwindow* window, float from, float to) {
  apply_scale(to);
  set_size_limits(window, to);
  int width = 0;
  int height = 0;
  glfwGetWindowSize(window, &width, &height);
  glfwSetWindowSize(window, std::max(1, static_cast<int>(std::lround(static_cast<float>(width) / from * to))),
                    std::max(1, static_cast<int>(std::lround(static_cast<float>(height) / from * to))));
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

// Into the back buffer; the swap puts it on the screen.
void render(GLFWwindow* window) {
  int width = 0;
  int height = 0;
  glfwGetFramebufferSize(window, &width, &height);
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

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

  // Hidden until its first frame is drawn: shown at once, it stayed black while the
  // renderer started (shaders, the font texture) and the first frame was built.
  // Should the first swap not show on the fresh window, its exposure asks for another.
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

  // Created once the window and its OpenGL context exist, before the first frame.
  App app = App::create(watch.env ? *watch.env : machine_startup_env());
  FontRefresh fonts;
  FrameDriver driver(
      KeyCodes{GLFW_KEY_F5, {GLFW_KEY_1, GLFW_KEY_2, GLFW_KEY_3}, {GLFW_KEY_KP_1, GLFW_KEY_KP_2, GLFW_KEY_KP_3}});
  bool repaint_pending = true;
  bool visible = false;
  std::chrono::milliseconds wait{0};
  while (glfwWindowShouldClose(glfw.window) == GLFW_FALSE) {
    if (release_held_keys(glfw.window) || wait.count() == 0) {
      glfwPollEvents();
    } else {
      glfwWaitEventsTimeout(std::chrono::duration<double>(wait).count());
    }
    if (const float wanted = sane_scale(reported_scale); wanted != scale) {
      change_scale(glfw.window, scale, wanted);
      scale = wanted;
      repaint_pending = true;
    }
    repaint_pending = repaint_pending || exposed;
    exposed = false;
    // New characters from the last frame: drawn with their glyphs from this one on.
    if (fonts.refresh()) repaint_pending = true;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    const FramePlan plan = driver.run(app, repaint_pending);
    if (plan.present) {
      render(glfw.window);
      if (!visible) {
        glfwShowWindow(glfw.window);
        visible = true;
        if (watch.shown) watch.shown();
      }
      glfwSwapBuffers(glfw.window);
      repaint_pending = false;
      if (watch.presented && !watch.presented(app)) break;
    }
    wait = plan.wait;
  }
  return std::nullopt;
}

}  // namespace bc::window
