#pragma once
// Looks through the system's fonts on a thread of its own, so the window never
// waits for it: where the system keeps no index of fonts by character, the
// first look reads the character map of every font file, and a font found is
// read whole.
#include <imgui.h>

#include <memory>
#include <optional>
#include <span>
#include <thread>

#include "ui/font_supply.hpp"

namespace bc::ui {

class FontSearch {
 public:
  explicit FontSearch(FontFinder find);
  // Stops a look at the next file and waits for it.
  ~FontSearch();
  FontSearch(const FontSearch&) = delete;
  FontSearch& operator=(const FontSearch&) = delete;

  // Looks for fonts that have chars, after whatever was asked before.
  void ask(std::span<const ImWchar> chars);
  // What the looks ended since the last call found, if any ended.
  std::optional<FoundFonts> take();
  // Some characters asked have no answer yet.
  bool busy() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::jthread worker_;
};

}  // namespace bc::ui
