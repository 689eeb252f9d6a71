#pragma once
// Headless Dear ImGui for window tests.
//
// A GuiHarness owns an ImGui context with the program's real fonts and style, a
// fixed display size, a clock and a mouse that the test moves. The test steps
// frames itself; each frame runs NewFrame, the test's draw function and Render.
// After a frame, texts() lists what was drawn: every run of glyphs on one line
// in one face and colour, with its rectangle, read back from the draw lists (so
// it sees ImGui::Text, buttons, AddText alike). Spaces between glyphs are
// restored from the gap; glyphs cut by a clip rectangle are left out. A glyph
// the font lacks appears as '?'.
//
//   bc::test::GuiHarness gui;
//   gui.frame([&] { draw_status_bar(inputs); });
//   EXPECT_TRUE(gui.find("Готово к сканированию"));
//   gui.click(gui.find("Справка")->centre(), [&] { draw_toolbar(app); });
//
// Mouse: ImGui reports Button() on the release frame and IsItemClicked() on the
// press frame; click() runs three frames (hover, press, release) and
// double_click() adds a second press and release inside the double-click time.
// Use one harness per test: it makes its context current on creation and on
// every frame.
#include <imgui.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc::test {

struct DrawnText {
  std::string text;
  ImVec2 min;       // top-left of the line box
  ImVec2 max;       // bottom-right
  ImU32 color = 0;  // as ImGui stores it (straight alpha)
  const ImFont* font = nullptr;
  float size = 0.0f;  // font size the glyphs were drawn at

  ImVec2 centre() const { return ImVec2((min.x + max.x) / 2.0f, (min.y + max.y) / 2.0f); }
};

class GuiHarness {
 public:
  using Draw = std::function<void()>;

  // scale: the display's dpi / 96; fonts are rasterised and the style sized for it.
  explicit GuiHarness(ImVec2 display_size = ImVec2(1040.0f, 660.0f), float scale = 1.0f);
  ~GuiHarness();
  GuiHarness(const GuiHarness&) = delete;
  GuiHarness& operator=(const GuiHarness&) = delete;

  // One frame with the current mouse; time advances by frame_time() first.
  void frame(const Draw& draw);
  // The same frame draw repeated n times (let layout and hover settle).
  void frames(int n, const Draw& draw);
  // A frame whose function runs NewFrame and Render itself (as the window's
  // frame driver does); the texts are read afterwards as for frame().
  void whole_frame(const Draw& new_frame_to_render);

  // Mouse state used from the next frame on.
  void move_mouse(ImVec2 pos);
  void press(ImGuiMouseButton button = ImGuiMouseButton_Left);
  void release(ImGuiMouseButton button = ImGuiMouseButton_Left);
  // Hover, press and release at pos: three frames.
  void click(ImVec2 pos, const Draw& draw);
  // The same with the secondary button.
  void right_click(ImVec2 pos, const Draw& draw);
  // Two clicks at pos within the double-click time: five frames.
  void double_click(ImVec2 pos, const Draw& draw);

  // Keys as a 1.86 back end gives them: held down in io.KeysDown at a native
  // index; the named keys at key_index(ImGuiKey_...), the harness's io.KeyMap.
  static int key_index(ImGuiKey key);
  void key_down(int index);
  void key_up(int index);
  void set_modifiers(bool ctrl, bool shift);
  // Down for one frame, up for the next: two frames.
  void tap(int index, const Draw& draw);

  // Seconds per frame (default 1/60).
  void set_frame_time(float seconds) { frame_time_ = seconds; }
  float frame_time() const { return frame_time_; }
  double time() const;

  // Texts of the last frame, in drawing order.
  const std::vector<DrawnText>& texts() const { return texts_; }
  // The first text equal to text, or one containing part.
  std::optional<DrawnText> find(std::string_view text) const;
  std::optional<DrawnText> find_containing(std::string_view part) const;
  // Every text of the last frame joined by newlines, for failure messages.
  std::string dump() const;

  ImGuiContext* context() const { return context_; }
  const ImDrawData* draw_data() const;

 private:
  void read_texts();

  ImGuiContext* context_ = nullptr;
  float scale_ = 1.0f;
  float frame_time_ = 1.0f / 60.0f;
  std::vector<DrawnText> texts_;
};

}  // namespace bc::test
