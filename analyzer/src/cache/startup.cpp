#include "cache/startup.hpp"

#include "platform/system.hpp"
#include "tree/size_sum.hpp"

namespace bc {

TreeNode cached_root(CachedScan cached) {
  TreeNode root = root_node(path_from_utf8(cached.drive));
  // The file may say anything: the sum saturates.
  root.size = sum_sizes(cached.children);
  root.children = std::move(cached.children);
  root.loaded = true;
  return root;
}

StartupEnv machine_startup_env() { return StartupEnv{platform::exe_dir(), platform::list_drives(), unix_now()}; }

StartupPlan plan_startup(const StartupEnv& env) {
  StartupPlan plan;
  plan.drive = path_from_utf8(env.drives.empty() ? std::string("C:\\") : env.drives.front());

  auto cached = load_cache(env.exe_dir);
  if (!cached || !is_fresh(*cached, env.now)) return plan;
  // The cached drive wins, even when the system no longer lists it.
  plan.drive = path_from_utf8(cached->drive);
  plan.figures = cached->figures;
  plan.saved_unix = cached->saved_unix;
  plan.lists_owner = ListsOwner{cached->drive, cached->saved_unix};
  plan.root = cached_root(std::move(*cached));
  return plan;
}

}  // namespace bc
