/*
 * Tells whether a frame differs from the last by flattening ImGui's draw data to bytes and
 * comparing the two runs. update serializes into scratch_ and swaps it with last_ on a difference,
 * so both buffers keep their memory for later frames.
 */
#include "ui/draw_snapshot.hpp"

#include <cstring>

namespace bc::ui {

namespace {

// Compares by bits, not by value: 0.0f and -0.0f count as different.
template <class T>
void append(std::vector<unsigned char>& out, const T& value) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof(T));
}

template <class T>
void append_vector(std::vector<unsigned char>& out, const ImVector<T>& items) {
  // The count goes first, so that the boundary between two buffers is part of the comparison.
  append(out, items.Size);
  const auto* bytes = reinterpret_cast<const unsigned char*>(items.Data);
  out.insert(out.end(), bytes, bytes + static_cast<std::size_t>(items.Size) * sizeof(T));
}

void serialize(const ImDrawData& data, std::vector<unsigned char>& out) {
  out.clear();
  append(out, data.DisplayPos);
  append(out, data.DisplaySize);
  append(out, data.FramebufferScale);
  append(out, data.CmdListsCount);
  for (int i = 0; i < data.CmdListsCount; ++i) {
    const ImDrawList& list = *data.CmdLists[i];
    append_vector(out, list.VtxBuffer);
    append_vector(out, list.IdxBuffer);
    append(out, list.CmdBuffer.Size);
    // Field by field, so that padding inside ImDrawCmd cannot make equal frames differ.
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      append(out, cmd.ClipRect);
      append(out, cmd.TextureId);
      append(out, cmd.VtxOffset);
      append(out, cmd.IdxOffset);
      append(out, cmd.ElemCount);
      append(out, cmd.UserCallback);
      append(out, cmd.UserCallbackData);
    }
  }
}

}  // namespace

bool DrawSnapshot::update(const ImDrawData& draw_data) {
  serialize(draw_data, scratch_);
  if (scratch_ == last_) return false;
  last_.swap(scratch_);
  return true;
}

// A serialized frame is never empty, so it cannot equal the cleared last_.
void DrawSnapshot::reset() { last_.clear(); }

}  // namespace bc::ui
