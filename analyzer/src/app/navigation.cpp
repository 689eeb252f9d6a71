// Moving through the tree and handing entries to the file manager.
#include "app/navigation.hpp"

#include "app/app.hpp"
#include "app/refresh.hpp"
#include "platform/system.hpp"

namespace bc {

std::string drive_label(const Path& path) {
  const auto component = platform::drive_component(path);
  return component ? display_text(NativeStringView(*component)) : std::string();
}

bool can_go_up(const Path& current, const Path& drive) {
  if (path_equal(current, drive)) return false;
  const auto parent = parent_of(current);
  return parent && path_starts_with(*parent, drive);
}

void carry_out(App& app, const TreeAction& action, FrameHost& host) {
  switch (action.kind) {
    case TreeAction::Kind::Toggle: {
      TreeNode* node = app.root ? find_node(*app.root, action.path) : nullptr;
      if (node == nullptr) return;
      node->expanded = !node->expanded;
      // A collapse leaves a queued request in place; the scheduler drops it.
      if (node->expanded && !node->loaded) app.request_load(action.path);
      return;
    }
    case TreeAction::Kind::Select: {
      app.current = action.path;
      TreeNode* node = app.root ? find_node(*app.root, action.path) : nullptr;
      // A loaded folder keeps its expanded flag: selecting is not toggling.
      if (node != nullptr && node->is_dir && !node->loaded) {
        node->expanded = true;
        app.request_load(action.path);
      }
      return;
    }
    case TreeAction::Kind::Open:
      host.open_in_file_manager(action.path);
      return;
    case TreeAction::Kind::Refresh:
      refresh_folder(app, action.path);
      return;
  }
}

}  // namespace bc
