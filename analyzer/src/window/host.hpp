#pragma once
// The frame host of the real window: places the four panels as fixed windows and
// draws their contents with the toolkit.
#include "app/frame_host.hpp"
#include "window/keys.hpp"

namespace bc::window {

inline constexpr float FOLDERS_INITIAL_WIDTH = 320.0f;
inline constexpr float FOLDERS_MIN_WIDTH = 220.0f;
inline constexpr float FOLDERS_MAX_WIDTH = 560.0f;

// Width of the folder panel after a drag to requested, within its limits (points,
// multiplied by scale, the display's dpi / 96) and the window.
float clamp_folder_width(float requested, float available, float scale = 1.0f);

class ImGuiHost final : public FrameHost {
 public:
  explicit ImGuiHost(const KeyCodes& keys = {}) : keys_(keys) {}

  std::optional<Command> toolbar(const ToolbarInputs& inputs) override;
  void status_bar(const StatusInputs& inputs) override;
  std::optional<Command> folder_panel(const Path& drive, const TreeNode* root, const Path& current) override;
  std::optional<Command> central_panel(const CentralInputs& inputs) override;
  std::optional<Command> about_window() override;
  void open_in_file_manager(const Path& path) override;
  std::optional<Command> key_command() override;
  std::optional<Command> item_menu(const ItemMenuInputs& inputs) override;
  std::optional<Command> delete_dialog(const DeleteDialogInputs& inputs) override;
  Receiver<EntryLook> check_removal(const platform::RemovalTarget& target, std::uint64_t size) override;
  Receiver<platform::RemovalReport> remove(const platform::RemovalTarget& target, bool to_bin) override;
  Receiver<std::optional<platform::VolumeFigures>> query_volume(const Path& drive) override;

  // False after a frame whose panels measured other heights than they were given:
  // that frame is not shown and the next one follows at once.
  bool layout_settled() const { return settled_; }
  // Called before each frame's update. After a change of the interface's scale
  // the folder panel keeps its width in points.
  void begin_frame();

  float folder_width() const { return folder_width_; }

 private:
  // Heights the top and bottom panels measured in the last frame.
  float toolbar_height_ = 20.0f;
  float status_height_ = 20.0f;
  // Kept for the program's life, like the toolkit's memory of a resized panel;
  // in pixels at scale_.
  float folder_width_ = FOLDERS_INITIAL_WIDTH;
  float scale_ = 1.0f;
  bool settled_ = true;
  KeyCodes keys_;
  // A key moved the current row in this frame: the tree scrolls to it.
  bool reveal_current_ = false;
};

}  // namespace bc::window
