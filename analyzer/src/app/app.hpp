#pragma once
// The window's one state object and its frame update.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/paths.hpp"
#include "scan/scan_figures.hpp"
#include "scan/scan_job.hpp"
#include "scan/tree.hpp"
#include "scan/u128.hpp"

namespace bc {

enum class ViewMode : std::uint8_t { Tiles = 0, Circles = 1, List = 2 };

struct TreeAction {
  enum class Kind : std::uint8_t { Toggle, Select, Open };
  Kind kind = Kind::Select;
  Path path;
};

struct FolderLoad {
  Path path;
  ScanReceiver rx;
};

// What the status bar reads, fixed before the toolbar is drawn.
struct StatusInputs {
  bool busy = false;
  Path drive;
  bool has_root = false;
  U128 scan_ms;
  std::uint64_t files = 0;
  std::uint64_t dirs = 0;
  bool scanning = false;
};

class App;

// Everything a frame draws or hands to the outside world. The GUI implements it
// with the toolkit; tests script it.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  virtual void toolbar(App& app) = 0;
  virtual void status_bar(const StatusInputs& inputs) = 0;
  virtual void folder_panel(const Path& drive, const TreeNode* root, const Path& current,
                            std::optional<TreeAction>& action) = 0;
  virtual void central_panel(const TreeNode* root, const Path& current, ViewMode view,
                             std::optional<Path>& open_request) = 0;
  virtual void about_window(bool& show_about) = 0;
  virtual void open_in_file_manager(const Path& path) = 0;
};

// Where start-up looks; the real one reads the machine, tests make their own.
struct StartupEnv {
  Path exe_dir;
  std::vector<std::string> drives;
  std::uint64_t now = 0;  // unix seconds
};

inline constexpr std::chrono::milliseconds IDLE_FRAME_INTERVAL{120};

class App {
 public:
  // The application creator. (Named create: "new" is a keyword in C++.)
  static App create();
  static App create(const StartupEnv& env);

  // One frame. Returns how soon the next frame is wanted: zero while a scan job
  // is outstanding, IDLE_FRAME_INTERVAL otherwise.
  std::chrono::milliseconds update(FrameHost& host);

  void start_scan(const Path& drive_path);
  void request_load(const Path& folder);

  Path drive;
  std::vector<std::string> drives;
  Path current;
  Path exe_dir;
  std::optional<TreeNode> root;
  std::uint64_t disk_total = 0;
  std::uint64_t disk_free = 0;
  std::uint64_t files = 0;
  std::uint64_t dirs = 0;
  U128 scan_ms;
  bool scanning = false;
  std::optional<ScanReceiver> scan_rx;
  std::optional<FolderLoad> folder_load;
  std::vector<Path> pending_loads;
  ViewMode view = ViewMode::Tiles;
  bool show_about = false;
};

// App keeps the scan figures as fields of its own; these are the one way between
// them and the record that scans and the cache file use.
ScanFigures scan_figures(const App& app);
void set_scan_figures(App& app, const ScanFigures& figures);

// The text of a path's drive component ("C:" for C:\); empty when there is none.
std::string drive_label(const Path& path);

// Up one level is offered when current is below drive.
bool can_go_up(const Path& current, const Path& drive);

// Carries out a folder-panel action on the state (frame step 8).
void carry_out(App& app, const TreeAction& action, FrameHost& host);

}  // namespace bc
