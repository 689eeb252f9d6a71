// GCC 12 for 32-bit Windows takes the lists' vectors inside an optional answer
// for uninitialised where they are moved out of the channel: a false warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "app/lists_intake.hpp"

#include <thread>
#include <utility>

#include "app/app.hpp"

namespace bc {

namespace {

// What ended since the last look. A first load that leaves its folder a folder
// changes nothing the lists hold; a refresh, a load that found something else
// at the folder's place, or a removal may have.
void note_what_ended(const App& app, ListsIntake& intake) {
  if (intake.load) {
    const bool same = app.folder_load && path_equal(app.folder_load->path, *intake.load) &&
                      app.folder_load->refresh == intake.load_refresh;
    const TreeNode* node = app.root ? find_node(*app.root, *intake.load) : nullptr;
    if (!same && (intake.load_refresh || node == nullptr || !node->is_dir)) intake.outdated = true;
  }
  if (intake.removal && !app.removal) intake.outdated = true;
  intake.load = app.folder_load ? std::optional<Path>(app.folder_load->path) : std::nullopt;
  intake.load_refresh = app.folder_load && app.folder_load->refresh;
  intake.removal = app.removal.has_value();
}

}  // namespace

ListsIntake read_lists_apart(const Path& exe_dir, const ListsOwner& owner) {
  auto [tx, rx] = make_channel<std::optional<DriveLists>>();
  try {
    std::thread([tx = std::move(tx), exe_dir, owner]() mutable {
      try {
        tx.send(load_lists(exe_dir, owner));
      } catch (...) {
      }
    }).detach();
  } catch (...) {
    // No thread: the queue reads closed, and the window goes on without lists.
  }
  return ListsIntake{std::move(rx), path_from_utf8(owner.drive), owner.saved_unix};
}

bool take_lists_answer(App& app) {
  if (!app.lists_intake) return false;
  ListsIntake& intake = *app.lists_intake;
  // A whole-drive result brought lists of its own, or another drive is shown.
  if (app.lists || !path_equal(app.drive, intake.drive) || app.scanned_unix != intake.saved_unix) {
    app.lists_intake.reset();
    return false;
  }
  note_what_ended(app, intake);
  Received<std::optional<DriveLists>> received = try_recv(intake.rx);
  if (received.status == RecvStatus::Empty) return true;
  if (received.status == RecvStatus::Message && *received.message) {
    if (intake.outdated) {
      forget_lists(app.exe_dir);
    } else {
      app.lists = std::move(**received.message);
    }
  }
  app.lists_intake.reset();
  return false;
}

}  // namespace bc
