// The About window names the version the build was made as.
#include <brindlecrest_version.h>
#include <gtest/gtest.h>

#include <string>

#include "gui/harness.hpp"
#include "views/about.hpp"

namespace bc {
namespace {

TEST(About, ShowsTheBuildsVersion) {
  // The short form: major.minor, and the patch only when it is not 0 (3.0.0 reads "3.0").
  std::string expected = std::to_string(BC_VERSION_MAJOR) + "." + std::to_string(BC_VERSION_MINOR);
  if (BC_VERSION_PATCH != 0) expected += "." + std::to_string(BC_VERSION_PATCH);
  EXPECT_EQ(BC_VERSION_SHORT, expected);

  test::GuiHarness gui;
  gui.frames(2, [&] { draw_about_window(); });
  EXPECT_TRUE(gui.find("Версия " + expected)) << gui.dump();
}

}  // namespace
}  // namespace bc
