#pragma once
// Times headless toolkit frames: each sample is one NewFrame, the body and Render.
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "ui/context.hpp"

namespace bc::bench {

// A headless toolkit context as the window sets it up, 1040 x 660, with the pointer at rest.
inline void start_headless(ImVec2 pointer) {
  ImGui::CreateContext();
  ui::setup_context();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(1040.0f, 660.0f);
  io.DeltaTime = 1.0f / 60.0f;
  unsigned char* pixels = nullptr;
  int atlas_w = 0;
  int atlas_h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &atlas_w, &atlas_h);
  io.MousePos = pointer;
}

// A name of 10 MiB, as a damaged or planted cache file can hold: Cyrillic and
// ASCII mixed, so the text walks UTF-8 sequences of both lengths.
inline std::string huge_name() {
  constexpr std::size_t SIZE = 10u << 20;
  const std::string piece = "очень-длинное-имя-";
  std::string name;
  name.reserve(SIZE + piece.size());
  while (name.size() < SIZE) name += piece;
  return name;
}

struct Figures {
  double median_us;
  double p95_us;
  double mean_us;
};

inline Figures time_frames(int frames, const std::function<void()>& body) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> us;
  us.reserve(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const Clock::time_point start = Clock::now();
    ImGui::NewFrame();
    body();
    ImGui::Render();
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(us.begin(), us.end());
  double sum = 0;
  for (const double v : us) sum += v;
  return {us[us.size() / 2], us[us.size() * 95 / 100], sum / static_cast<double>(us.size())};
}

}  // namespace bc::bench
