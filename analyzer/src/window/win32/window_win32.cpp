// The window on Windows: a Win32 window with a WGL context, driven by the shared frame loop.
#include <windows.h>
// windows.h first: the GL header needs its WINGDIAPI and APIENTRY.
#include <GL/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_win32.h>

#include <bitset>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/paths.hpp"
#include "platform/win32/system_error.hpp"
#include "ui/context.hpp"
#include "ui/embedded.hpp"
#include "ui/fonts.hpp"
#include "ui/scale.hpp"
#include "visual/window_fit.hpp"
#include "window/frame_loop.hpp"
#include "window/icon.hpp"
#include "window/rescale.hpp"
#include "window/window.hpp"
#include "window/window_options.hpp"

// The 1.86 header keeps this declaration behind #if 0.
extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

namespace bc::window {

namespace {

constexpr const wchar_t* CLASS_NAME = L"BrindlecrestWindow";
constexpr DWORD WINDOW_STYLE = WS_OVERLAPPEDWINDOW;

// What the window procedure tells the loop. One window per process.
struct WindowEvents {
  bool toolkit_ready = false;  // ImGui's back end may see messages
  bool exposed = false;        // repaint although nothing changed
  bool close_requested = false;
  UINT dpi = USER_DEFAULT_SCREEN_DPI;  // of the monitor the window is on
};
WindowEvents events;

// Called right after the failed call, before anything else can change the last error.
std::string failure(const char* what) {
  const DWORD code = GetLastError();
  return std::string(what) + " failed: " + platform::system_error_text(code);
}

// Functions of newer systems, looked up at run time so the program still starts
// where they are missing (before Windows 10 1607).
template <typename Function>
Function* user32_function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

// The dots per inch of the monitor the window is on; the system's where a
// per-monitor figure cannot be had.
UINT window_dpi(HWND hwnd) {
  static auto* const get_dpi_for_window = user32_function<UINT WINAPI(HWND)>("GetDpiForWindow");
  UINT dpi = get_dpi_for_window != nullptr ? get_dpi_for_window(hwnd) : 0;
  if (dpi == 0) {
    HDC dc = GetDC(hwnd);
    if (dc != nullptr) {
      dpi = static_cast<UINT>(GetDeviceCaps(dc, LOGPIXELSX));
      ReleaseDC(hwnd, dc);
    }
  }
  return dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

float dpi_scale(UINT dpi) { return sane_scale(static_cast<float>(dpi) / static_cast<float>(USER_DEFAULT_SCREEN_DPI)); }

// Outer less client size of the window at dpi.
SIZE frame_size(UINT dpi) {
  RECT rect{0, 0, 0, 0};
  static auto* const adjust_for_dpi =
      user32_function<BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
  if (adjust_for_dpi == nullptr || adjust_for_dpi(&rect, WINDOW_STYLE, FALSE, 0, dpi) == FALSE) {
    AdjustWindowRectEx(&rect, WINDOW_STYLE, FALSE, 0);
  }
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// The outer size of a window whose client area is the given size in points, at dpi.
SIZE outer_size(int client_width, int client_height, UINT dpi) {
  const float scale = dpi_scale(dpi);
  const SIZE frame = frame_size(dpi);
  return SIZE{ui::window_pixels(client_width, scale) + frame.cx, ui::window_pixels(client_height, scale) + frame.cy};
}

// Sizes the window for its monitor's scale, made to fit that monitor's work area
// (a large scale on a small screen would put the status bar under the task bar).
void place_start_window(HWND window, UINT dpi) {
  RECT placed{};
  GetWindowRect(window, &placed);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  const RECT work = GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor) != FALSE
                        ? monitor.rcWork
                        : RECT{0, 0, GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
  const float scale = dpi_scale(dpi);
  const SIZE frame = frame_size(dpi);
  const ScreenRect fitted = fit_start_window(
      {placed.left, placed.top}, {ui::window_pixels(WINDOW_WIDTH, scale), ui::window_pixels(WINDOW_HEIGHT, scale)},
      {ui::window_pixels(WINDOW_MIN_WIDTH, scale), ui::window_pixels(WINDOW_MIN_HEIGHT, scale)}, {frame.cx, frame.cy},
      {work.left, work.top, work.right - work.left, work.bottom - work.top});
  SetWindowPos(window, nullptr, fitted.left, fitted.top, fitted.width, fitted.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (events.toolkit_ready && ImGui_ImplWin32_WndProcHandler(hwnd, msg, wparam, lparam) != 0) return TRUE;
  switch (msg) {
    case WM_GETMINMAXINFO: {
      const SIZE min = outer_size(WINDOW_MIN_WIDTH, WINDOW_MIN_HEIGHT, events.dpi);
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      info->ptMinTrackSize.x = min.cx;
      info->ptMinTrackSize.y = min.cy;
      return 0;
    }
    case WM_SIZE:
      events.exposed = true;
      return 0;
    case WM_DPICHANGED: {
      // Moved to a monitor of another scale, or the user changed it: take the
      // size the system suggests; the loop renders everything anew at the new scale.
      events.dpi = LOWORD(wparam);
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      events.exposed = true;
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      events.exposed = true;
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // every frame covers the whole client area
    case WM_SYSCOMMAND:
      if ((wparam & 0xFFF0) == SC_KEYMENU) return 0;  // no window menu on Alt
      break;
    case WM_CLOSE:
      // The loop tears down OpenGL and the toolkit before the window goes.
      events.close_requested = true;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

// The decoded icon as a 32-bit icon handle; null when there is none.
HICON make_icon() {
  const std::optional<IconImage> image = decode_icon(embedded::window_icon_png());
  if (!image) return nullptr;  // a damaged icon: the window simply has none
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = image->width;
  header.bV5Height = -image->height;  // rows top to bottom
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (color == nullptr || bits == nullptr) return nullptr;
  auto* out = static_cast<unsigned char*>(bits);
  for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
    out[i + 0] = image->rgba[i + 2];
    out[i + 1] = image->rgba[i + 1];
    out[i + 2] = image->rgba[i + 0];
    out[i + 3] = image->rgba[i + 3];
  }
  HBITMAP mask = CreateBitmap(image->width, image->height, 1, 1, nullptr);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmMask = mask;
  info.hbmColor = color;
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(color);
  if (mask != nullptr) DeleteObject(mask);
  return icon;
}

// Everything the window owns, released in reverse order of making.
struct Session {
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    if (opengl_backend) ImGui_ImplOpenGL3_Shutdown();
    if (win32_backend) ImGui_ImplWin32_Shutdown();
    events.toolkit_ready = false;
    if (imgui != nullptr) ImGui::DestroyContext(imgui);
    if (gl != nullptr) {
      wglMakeCurrent(nullptr, nullptr);
      wglDeleteContext(gl);
    }
    if (dc != nullptr) ReleaseDC(window, dc);
    if (window != nullptr) DestroyWindow(window);
    if (icon != nullptr) DestroyIcon(icon);
    if (class_registered) UnregisterClassW(CLASS_NAME, instance);
  }

  HINSTANCE instance = nullptr;
  bool class_registered = false;
  HICON icon = nullptr;
  HWND window = nullptr;
  HDC dc = nullptr;
  HGLRC gl = nullptr;
  std::unique_ptr<ImFontAtlas> atlas;  // outlives the context that shares it
  ImGuiContext* imgui = nullptr;
  bool win32_backend = false;
  bool opengl_backend = false;
};

std::optional<std::string> make_gl_context(Session& session) {
  session.dc = GetDC(session.window);
  if (session.dc == nullptr) return failure("GetDC");
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 32;
  format.cAlphaBits = 8;
  format.iLayerType = PFD_MAIN_PLANE;
  const int chosen = ChoosePixelFormat(session.dc, &format);
  if (chosen == 0) {
    // Without an OpenGL driver for this program (32-bit programs on a system with
    // only the 64-bit one) the call fails and names no reason; having no pixel
    // format at all tells.
    if (GetLastError() == ERROR_SUCCESS && DescribePixelFormat(session.dc, 1, sizeof format, nullptr) == 0) {
      return std::string(
          "ChoosePixelFormat failed: the display offers no OpenGL pixel format "
          "(no OpenGL driver for this program)");
    }
    return failure("ChoosePixelFormat");
  }
  if (SetPixelFormat(session.dc, chosen, &format) == FALSE) return failure("SetPixelFormat");
  session.gl = wglCreateContext(session.dc);
  if (session.gl == nullptr) return failure("wglCreateContext");
  if (wglMakeCurrent(session.dc, session.gl) == FALSE) return failure("wglMakeCurrent");
  return std::nullopt;
}

// The mouse button a press or release message is about (bit 1, 2, 4), or 0.
unsigned button_bit(UINT message, bool release) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return release ? 0 : 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      return release ? 0 : 2;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      return release ? 0 : 4;
    case WM_LBUTTONUP:
      return release ? 1 : 0;
    case WM_RBUTTONUP:
      return release ? 2 : 0;
    case WM_MBUTTONUP:
      return release ? 4 : 0;
    default:
      return 0;
  }
}

// The toolkit sees only whether a button or key is down when a frame starts, so
// a quick click or key tap whose press and release come in one batch would
// vanish: such a release waits for the next frame, which then comes at once.
std::optional<MSG> held_release;

void dispatch(MSG& msg) {
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

// Waits for input or the timeout, then handles every queued message. False once
// the user has closed the window.
bool pump_messages(std::chrono::milliseconds wait) {
  unsigned pressed = 0;
  std::bitset<256> keys_pressed;
  if (held_release) {
    MSG msg = *held_release;
    held_release.reset();
    dispatch(msg);
  } else if (wait.count() > 0) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(wait.count()), QS_ALLINPUT);
  }
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    if (msg.message == WM_QUIT) return false;
    if (const unsigned up = button_bit(msg.message, true); up & pressed) {
      held_release = msg;
      break;
    }
    pressed |= button_bit(msg.message, false);
    const bool key_up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    const bool key_down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    if ((key_up || key_down) && msg.wParam < keys_pressed.size()) {
      if (key_up && keys_pressed.test(msg.wParam)) {
        held_release = msg;
        break;
      }
      if (key_down) keys_pressed.set(msg.wParam);
    }
    dispatch(msg);
  }
  return !events.close_requested;
}

class Win32Backend final : public WindowBackend {
 public:
  explicit Win32Backend(const Session& session) : session_(session) {}

  bool pump(std::chrono::milliseconds wait) override { return pump_messages(wait); }

  float scale() override { return dpi_scale(events.dpi); }

  // WM_DPICHANGED has sized the window already.
  void follow_scale(float, float) override {}

  bool take_exposed() override { return std::exchange(events.exposed, false); }

  void new_frame() override {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplWin32_NewFrame();
  }

  void render() override {
    RECT client{};
    GetClientRect(session_.window, &client);
    glViewport(0, 0, client.right - client.left, client.bottom - client.top);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  }

  void show() override { ShowWindow(session_.window, SW_SHOWDEFAULT); }

  void swap() override { SwapBuffers(session_.dc); }

 private:
  const Session& session_;
};

}  // namespace

std::optional<std::string> run_window(const WindowWatch& watch) {
  events = WindowEvents{};
  Session session;
  session.instance = GetModuleHandleW(nullptr);
  session.icon = make_icon();

  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.style = CS_OWNDC;
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = session.instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hIcon = session.icon;
  window_class.hIconSm = session.icon;
  window_class.lpszClassName = CLASS_NAME;
  if (RegisterClassExW(&window_class) == 0) return failure("RegisterClassExW");
  session.class_registered = true;

  const SIZE size = outer_size(WINDOW_WIDTH, WINDOW_HEIGHT, events.dpi);
  const std::wstring title = path_from_utf8(WINDOW_TITLE).native();
  session.window = CreateWindowExW(0, CLASS_NAME, title.c_str(), WINDOW_STYLE, CW_USEDEFAULT, CW_USEDEFAULT, size.cx,
                                   size.cy, nullptr, nullptr, session.instance, nullptr);
  if (session.window == nullptr) return failure("CreateWindowExW");
  // Only the window knows its monitor: sized for that monitor's scale before it is shown.
  events.dpi = window_dpi(session.window);
  const float scale = dpi_scale(events.dpi);
  place_start_window(session.window, events.dpi);
  // The glyph atlas needs no window: it is built while the OpenGL context is made.
  std::future<std::unique_ptr<ImFontAtlas>> atlas_job =
      std::async(std::launch::async, [scale] { return ui::build_font_atlas(scale); });
  if (session.icon != nullptr) {
    SendMessageW(session.window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(session.icon));
    SendMessageW(session.window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(session.icon));
  }
  if (auto error = make_gl_context(session)) return error;

  // No ImGui context may exist before the atlas is done (see build_font_atlas).
  session.atlas = atlas_job.get();
  session.imgui = ImGui::CreateContext(session.atlas.get());
  ui::setup_context(scale);
  session.win32_backend = ImGui_ImplWin32_Init(session.window);
  if (!session.win32_backend) return std::string("cannot attach the toolkit to the window");
  events.toolkit_ready = true;
  session.opengl_backend = ImGui_ImplOpenGL3_Init(nullptr);
  if (!session.opengl_backend) return std::string("cannot set up OpenGL rendering");

  Win32Backend backend(session);
  return run_frames(
      backend, KeyCodes{VK_F5, {'1', '2', '3', '4', '5'}, {VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5}},
      watch);
}

}  // namespace bc::window
