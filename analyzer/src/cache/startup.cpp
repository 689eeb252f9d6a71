#include "cache/startup.hpp"

#include <limits>

#include "app/app.hpp"
#include "platform/system.hpp"

namespace bc {

TreeNode cached_root(CachedScan cached) {
  TreeNode root = root_node(path_from_utf8(cached.drive));
  // Saturating: the file may say anything.
  for (const TreeNode& child : cached.children) {
    root.size = child.size > std::numeric_limits<std::uint64_t>::max() - root.size
                    ? std::numeric_limits<std::uint64_t>::max()
                    : root.size + child.size;
  }
  root.children = std::move(cached.children);
  root.loaded = true;
  return root;
}

App App::create() { return create(StartupEnv{platform::exe_dir(), platform::list_drives(), unix_now()}); }

App App::create(const StartupEnv& env) {
  App app;
  app.exe_dir = env.exe_dir;
  app.drives = env.drives;
  const Path first_drive = path_from_utf8(env.drives.empty() ? std::string("C:\\") : env.drives.front());
  app.drive = first_drive;
  app.current = first_drive;

  auto cached = load_cache(app.exe_dir);
  if (!cached || !is_fresh(*cached, env.now)) {
    app.start_scan(first_drive);
    return app;
  }
  // The cached drive wins, even when the system no longer lists it.
  app.drive = path_from_utf8(cached->drive);
  app.current = app.drive;
  set_scan_figures(app, cached->figures);
  app.root = cached_root(std::move(*cached));
  return app;
}

}  // namespace bc
