/*
 * Runs ImGui frames without a window: mouse, key and modifier state is written straight into
 * ImGuiIO, and the drawn text is recovered from the vertices of the finished draw data. Input set
 * between frames takes effect at the next one, so the click and tap helpers are sequences of state
 * changes with frames in between. Both ways of running a frame end in read_texts, which replaces
 * texts_, the list the find and dump methods search. Atlases are shared by scale and their glyph
 * tables are built once.
 */
#include "gui/harness.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <unordered_map>

#include "platform/utf8.hpp"
#include "ui/context.hpp"
#include "ui/scale.hpp"

namespace bc::test {

namespace {

// One atlas per scale for the whole test run: building one takes longer than a test.
ImFontAtlas& shared_atlas(float scale) {
  // Never destroyed: the atlases stay reachable until the leak check at exit.
  static auto* const atlases = new std::map<float, ImFontAtlas*>();
  // A new scale gets a null entry here; the reference lets the assignment below fill the map
  // itself.
  ImFontAtlas*& atlas = (*atlases)[scale];
  if (atlas == nullptr) {
    atlas = new ImFontAtlas();
    ImGuiContext* scratch = ImGui::CreateContext(atlas);
    ui::setup_context(scale);
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Asking for the pixels forces the atlas to be built, which settles the glyph UVs. The pixels
    // themselves are not used.
    atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    // A context given an atlas from outside does not own it, so the atlas outlives this one.
    ImGui::DestroyContext(scratch);
  }
  return *atlas;
}

struct GlyphRef {
  const ImFont* font;
  const ImFontGlyph* glyph;
};

// Packs the exact bits of both floats, with no tolerance, since drawing copies glyph UVs
// unchanged. For example, (0.5, 0.25) gives 0x3F0000003E800000.
std::uint64_t uv_key(ImVec2 uv) {
  std::uint32_t u = 0;
  std::uint32_t v = 0;
  std::memcpy(&u, &uv.x, sizeof u);
  std::memcpy(&v, &uv.y, sizeof v);
  return (static_cast<std::uint64_t>(u) << 32) | v;
}

// Glyphs by the UV of their top-left corner: unique within the atlas.
const std::unordered_map<std::uint64_t, GlyphRef>& glyphs_by_uv(const ImFontAtlas& atlas) {
  static std::map<const ImFontAtlas*, std::unordered_map<std::uint64_t, GlyphRef>> maps;
  auto [it, added] = maps.try_emplace(&atlas);
  if (added) {
    std::unordered_map<std::uint64_t, GlyphRef>& made = it->second;
    for (const ImFont* font : atlas.Fonts) {
      for (const ImFontGlyph& glyph : font->Glyphs) {
        // Blank glyphs such as the space draw no quad; read_texts infers spaces from gaps instead.
        if (glyph.Visible == 0) continue;
        made.emplace(uv_key(ImVec2(glyph.U0, glyph.V0)), GlyphRef{font, &glyph});
      }
    }
  }
  return it->second;
}

bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

// A run being assembled: where the next glyph would start if it continued the line.
struct OpenRun {
  bool open = false;
  DrawnText text;
  float scale = 1.0f;
  float next_x = 0.0f;
};

}  // namespace

GuiHarness::GuiHarness(ImVec2 display_size, float scale) : scale_(scale) {
  ImFontAtlas& atlas = shared_atlas(scale);
  glyphs_by_uv(atlas);
  context_ = ImGui::CreateContext(&atlas);
  ui::setup_context(scale);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = display_size;
  io.DeltaTime = frame_time_;
  // ImGui's value for no mouse, so nothing is hovered until move_mouse is called.
  io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
  for (int key = 0; key < ImGuiKey_COUNT; ++key) io.KeyMap[key] = key_index(key);
}

// Above the native range of both back ends' named keys, below the table's end.
int GuiHarness::key_index(ImGuiKey key) { return 400 + key; }

void GuiHarness::key_down(int index) {
  ImGui::SetCurrentContext(context_);
  ImGui::GetIO().KeysDown[index] = true;
}

void GuiHarness::key_up(int index) {
  ImGui::SetCurrentContext(context_);
  ImGui::GetIO().KeysDown[index] = false;
}

void GuiHarness::set_modifiers(bool ctrl, bool shift) {
  ImGui::SetCurrentContext(context_);
  ImGui::GetIO().KeyCtrl = ctrl;
  ImGui::GetIO().KeyShift = shift;
}

// Two frames, so that draw sees the key go down in the first and come up in the second.
void GuiHarness::tap(int index, const Draw& draw) {
  key_down(index);
  frame(draw);
  key_up(index);
  frame(draw);
}

GuiHarness::~GuiHarness() { ImGui::DestroyContext(context_); }

void GuiHarness::frame(const Draw& draw) {
  ImGui::SetCurrentContext(context_);
  ui::set_scale(scale_);
  ImGui::GetIO().DeltaTime = frame_time_;
  ImGui::NewFrame();
  draw();
  ImGui::Render();
  read_texts();
}

// The callback must call NewFrame and Render itself; frame does both around draw.
void GuiHarness::whole_frame(const Draw& new_frame_to_render) {
  ImGui::SetCurrentContext(context_);
  ui::set_scale(scale_);
  ImGui::GetIO().DeltaTime = frame_time_;
  new_frame_to_render();
  read_texts();
}

void GuiHarness::frames(int n, const Draw& draw) {
  for (int i = 0; i < n; ++i) frame(draw);
}

void GuiHarness::move_mouse(ImVec2 pos) {
  ImGui::SetCurrentContext(context_);
  ImGui::GetIO().MousePos = pos;
}

void GuiHarness::press(ImGuiMouseButton button) {
  ImGui::SetCurrentContext(context_);
  ImGui::GetIO().MouseDown[button] = true;
}

void GuiHarness::release(ImGuiMouseButton button) {
  ImGui::SetCurrentContext(context_);
  ImGui::GetIO().MouseDown[button] = false;
}

// Draws three times: once to let hovering settle at the new position, then with the button down,
// then with it up.
void GuiHarness::click(ImVec2 pos, const Draw& draw) {
  move_mouse(pos);
  frame(draw);
  press();
  frame(draw);
  release();
  frame(draw);
}

void GuiHarness::right_click(ImVec2 pos, const Draw& draw) {
  move_mouse(pos);
  frame(draw);
  press(ImGuiMouseButton_Right);
  frame(draw);
  release(ImGuiMouseButton_Right);
  frame(draw);
}

// The second press comes two frames after the first, so twice frame_time_ must stay below ImGui's
// double-click time.
void GuiHarness::double_click(ImVec2 pos, const Draw& draw) {
  click(pos, draw);
  press();
  frame(draw);
  release();
  frame(draw);
}

double GuiHarness::time() const {
  ImGui::SetCurrentContext(context_);
  return ImGui::GetTime();
}

const ImDrawData* GuiHarness::draw_data() const {
  ImGui::SetCurrentContext(context_);
  return ImGui::GetDrawData();
}

// Matches a whole run, first in draw order. Text joined to a neighbour on its line is only found
// by find_containing.
std::optional<DrawnText> GuiHarness::find(std::string_view text) const {
  for (const DrawnText& drawn : texts_) {
    if (drawn.text == text) return drawn;
  }
  return std::nullopt;
}

std::optional<DrawnText> GuiHarness::find_containing(std::string_view part) const {
  for (const DrawnText& drawn : texts_) {
    if (drawn.text.find(part) != std::string::npos) return drawn;
  }
  return std::nullopt;
}

std::string GuiHarness::dump() const {
  std::string out;
  for (const DrawnText& drawn : texts_) {
    out += drawn.text;
    out += '\n';
  }
  return out;
}

void GuiHarness::read_texts() {
  texts_.clear();
  const ImDrawData* data = ImGui::GetDrawData();
  if (data == nullptr) return;
  const auto& glyphs = glyphs_by_uv(*ImGui::GetIO().Fonts);
  OpenRun run;
  const auto close_run = [&] {
    if (run.open) texts_.push_back(std::move(run.text));
    run = OpenRun{};
  };

  for (int list_index = 0; list_index < data->CmdListsCount; ++list_index) {
    const ImDrawList& list = *data->CmdLists[list_index];
    const ImDrawVert* v = list.VtxBuffer.Data;
    const int count = list.VtxBuffer.Size;
    // Shapes between glyphs have any number of vertices, so a mismatch advances by one vertex,
    // while a matched quad skips all four.
    for (int i = 0; i + 3 < count; ++i) {
      const auto found = glyphs.find(uv_key(v[i].uv));
      if (found == glyphs.end()) continue;
      const ImFontGlyph& g = *found->second.glyph;
      // A glyph quad: its four corners carry the glyph's four UV corners in order.
      if (v[i + 1].uv.x != g.U1 || v[i + 1].uv.y != g.V0 || v[i + 2].uv.x != g.U1 || v[i + 2].uv.y != g.V1 ||
          v[i + 3].uv.x != g.U0 || v[i + 3].uv.y != g.V1) {
        continue;
      }
      const ImFont* font = found->second.font;
      const float glyph_width = g.X1 - g.X0;
      const float scale = glyph_width > 0.0f ? (v[i + 1].pos.x - v[i].pos.x) / glyph_width : 1.0f;
      // Takes the glyph's own offset off again, giving the pen position and line top, which tall
      // and short letters share.
      const float origin_x = v[i].pos.x - g.X0 * scale;
      const float top = v[i].pos.y - g.Y0 * scale;
      const ImU32 color = v[i].col;

      bool continues = false;
      // A change of font, scale, line, colour or a step backwards starts a new run.
      if (run.open && run.text.font == font && near(run.scale, scale, 1e-3f) && near(run.text.min.y, top, 0.01f) &&
          run.text.color == color && origin_x >= run.next_x - 0.01f) {
        const float gap = origin_x - run.next_x;
        const ImFontGlyph* space = font->FindGlyphNoFallback(' ');
        const float space_width = space != nullptr ? space->AdvanceX * scale : 0.0f;
        if (near(gap, 0.0f, 0.01f)) {
          continues = true;
        } else if (space_width > 0.0f) {
          // With a space 4 wide, a gap of 8 adds two spaces. A gap of 10 rounds to 3, but 12 is
          // too far off, and 16 would be four: both start a new run.
          const float spaces = std::round(gap / space_width);
          if (spaces >= 1.0f && spaces <= 3.0f && near(gap, spaces * space_width, 0.02f)) {
            run.text.text.append(static_cast<std::size_t>(spaces), ' ');
            continues = true;
          }
        }
      }
      if (!continues) {
        close_run();
        run.open = true;
        run.text.min = ImVec2(origin_x, top);
        run.text.color = color;
        run.text.font = font;
        run.text.size = font->FontSize * scale;
        run.scale = scale;
      }
      append_utf8(run.text.text, static_cast<char32_t>(g.Codepoint));
      // The advance, not the ink's right edge, is where the next glyph starts.
      run.next_x = origin_x + g.AdvanceX * scale;
      run.text.max = ImVec2(run.next_x, top + font->FontSize * scale);
      i += 3;
    }
    // Runs never continue from one draw list into the next.
    close_run();
  }
}

}  // namespace bc::test
