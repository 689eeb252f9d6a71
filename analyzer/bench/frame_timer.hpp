#pragma once
// Times headless toolkit frames: each sample is one NewFrame, the body and Render.
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bc::bench {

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
