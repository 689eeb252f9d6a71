/*
 * Checks the order in which cache_path picks a folder: ProgramData, then XDG_CACHE_HOME, then
 * .cache below HOME, and last the data folder beside the executable. An empty variable is passed
 * over, as is a relative XDG_CACHE_HOME or HOME.
 */
#include <gtest/gtest.h>

#include "cache/cache_file.hpp"
#include "scoped_env.hpp"

namespace bc {
namespace {

TEST(CachePathPosix, FallsBackThroughTheUserCacheToTheExecutableFolder) {
  struct Case {
    std::optional<std::string> program_data;
    std::optional<std::string> xdg_cache_home;
    std::optional<std::string> home;
    const char* path;
  };
  // The first row sets all three variables, so it shows that ProgramData wins. The last-resort
  // path has no Brindlecrest folder: "/opt/bc" gives "/opt/bc/data/config".
  const Case cases[] = {
      {"/pd", "/xdg", "/home/u", "/pd/Brindlecrest/config"},
      {std::nullopt, "/xdg", "/home/u", "/xdg/Brindlecrest/config"},
      {std::nullopt, std::nullopt, "/home/u", "/home/u/.cache/Brindlecrest/config"},
      {std::nullopt, "", "/home/u", "/home/u/.cache/Brindlecrest/config"},         // empty: unset
      {std::nullopt, "rel/xdg", "/home/u", "/home/u/.cache/Brindlecrest/config"},  // relative: ignored
      {std::nullopt, std::nullopt, "", "/opt/bc/data/config"},
      {std::nullopt, std::nullopt, "relative", "/opt/bc/data/config"},
      {std::nullopt, std::nullopt, std::nullopt, "/opt/bc/data/config"},
      {"", std::nullopt, std::nullopt, "/opt/bc/data/config"},  // an empty ProgramData names no folder
  };
  for (const auto& c : cases) {
    test::ScopedEnv env;
    // Each row covers all three variables, so that none from the machine running the test decides
    // the path.
    env.set("ProgramData", c.program_data);
    env.set("XDG_CACHE_HOME", c.xdg_cache_home);
    env.set("HOME", c.home);
    EXPECT_EQ(cache_path("/opt/bc").native(), c.path);
  }
}

}  // namespace
}  // namespace bc
