// Fonts are looked for beside the window: it draws on meanwhile, and the
// characters come with the first rebuild after the look ends.
#include "ui/font_search.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "platform/font_charmap.hpp"
#include "platform/font_files.hpp"
#include "support/memory_source.hpp"
#include "ui/embedded.hpp"
#include "ui/fit_text.hpp"
#include "ui/font_coverage.hpp"
#include "ui/fonts.hpp"
#include "ui/glyph_demand.hpp"

namespace bc {
namespace {

const std::filesystem::path FONTS = BC_TEST_FONT_DIR;

TEST(FontSearch, TheWindowDrawsOnWhileAFontIsLookedFor) {
  const std::filesystem::path thai = FONTS / "truetype/noto/NotoSansThai-Regular.ttf";
  if (!std::filesystem::exists(thai)) GTEST_SKIP() << "no " << thai;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  struct Release {
    std::promise<void>& promise;
    bool done = false;
    void operator()() {
      if (!done) promise.set_value();
      done = true;
    }
    ~Release() { (*this)(); }
  } let_go{release};
  ui::FontSearch search([&](std::span<const char32_t>, std::stop_token) {
    released.wait();  // a look through a slow font folder
    return std::vector<platform::FontFile>{{thai, 0}};
  });

  ui::FontSupply supply({});
  const std::unique_ptr<ImFontAtlas> atlas = ui::build_font_atlas(supply);
  const auto body = [&] { return atlas->Fonts[static_cast<int>(ui::Face::Body)]; };
  const std::string name = "ไทย";  // no embedded face has Thai
  ui::fit_text(name, 500.0f, body());
  ASSERT_TRUE(ui::glyphs_wanted());
  EXPECT_FALSE(ui::grow_font_atlas(*atlas, supply, 1.0f, &search)) << "returns while the look is held";
  EXPECT_TRUE(search.busy());
  const std::uint64_t noted = ui::glyph_wants_noted();
  for (int frame = 0; frame < 3; ++frame) {
    ui::fit_text(name, 500.0f, body());
    EXPECT_FALSE(ui::grow_font_atlas(*atlas, supply, 1.0f, &search));
  }
  EXPECT_EQ(ui::glyph_wants_noted(), noted) << "characters looked for are not asked again each frame";

  let_go();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (search.busy() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(search.busy());
  ui::fit_text(name, 500.0f, body());
  EXPECT_TRUE(ui::grow_font_atlas(*atlas, supply, 1.0f, &search));
  EXPECT_NE(body()->FindGlyphNoFallback(0x0E44), nullptr);  // ไ
  EXPECT_NE(body()->FindGlyphNoFallback(0x0E17), nullptr);  // ท
  ASSERT_EQ(supply.fallbacks().size(), 1u);
}

TEST(FontSearch, ALookInProgressStopsWhenTheWindowCloses) {
  std::promise<void> entered;
  std::atomic<bool> stopped{false};
  auto search = std::make_unique<ui::FontSearch>([&](std::span<const char32_t>, std::stop_token stop) {
    entered.set_value();
    // A look that would never end by itself.
    while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stopped = true;
    return std::vector<platform::FontFile>{};
  });
  const std::vector<ImWchar> chars = {0x0E01};
  search->ask(chars);
  entered.get_future().wait();
  search.reset();
  EXPECT_TRUE(stopped);
}

// Every window closes its search, most often while the worker waits for a question;
// the close must never wait on a wake-up that was lost on the way. The closes run
// beside the test, so a hang fails it here rather than stalling the whole program.
TEST(FontSearch, ClosingAnIdleSearchNeverHangs) {
  auto closed_all = std::make_shared<std::promise<void>>();
  std::future<void> closed = closed_all->get_future();
  std::thread([closed_all] {
    for (int i = 0; i < 3000; ++i) {
      ui::FontSearch search(
          [](std::span<const char32_t>, std::stop_token) { return std::vector<platform::FontFile>{}; });
      if (i % 2 == 1) {
        const std::vector<ImWchar> chars = {0x0E01};
        search.ask(chars);
      }
    }
    closed_all->set_value();
  }).detach();
  ASSERT_EQ(closed.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "a close waited forever";
}

// The character map read for the catalog is the one the toolkit draws with.
TEST(FontCharmap, AgreesWithTheToolkitOnEveryCharacter) {
  struct Font {
    std::vector<unsigned char> bytes;
    const char* what;
  };
  std::vector<Font> fonts;
  const std::span<const unsigned char> embedded = embedded::regular_font();
  fonts.push_back({{embedded.begin(), embedded.end()}, "embedded DejaVu Sans"});
  for (const char* file : {"truetype/noto/NotoSansThai-Regular.ttf", "opentype/noto/NotoSansCJK-Regular.ttc"}) {
    std::ifstream in(FONTS / file, std::ios::binary);
    if (!in) continue;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::filesystem::file_size(FONTS / file)));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    fonts.push_back({std::move(bytes), file});
  }
  for (const Font& font : fonts) {
    std::vector<std::byte> copy(font.bytes.size());
    std::memcpy(copy.data(), font.bytes.data(), copy.size());
    test::MemorySource source(std::move(copy));
    const std::vector<std::vector<platform::CharRange>> faces = platform::read_font_charmaps(source);
    ASSERT_EQ(static_cast<int>(faces.size()), ui::FontCoverage::face_count(font.bytes)) << font.what;
    const ui::FontCoverage toolkit(font.bytes, 0);
    int differ = 0;
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
      if (platform::charmap_has(faces[0], c) != toolkit.has(c)) ++differ;
    }
    EXPECT_EQ(differ, 0) << font.what;
  }
}

}  // namespace
}  // namespace bc
