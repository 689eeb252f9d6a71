#include "ui/font_search.hpp"

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace bc::ui {

struct FontSearch::Shared {
  mutable std::mutex guard;
  // A plain condition variable and a flag: the stop token's own wake-up (a stop
  // callback) waits on a semaphore that MinGW's GCC 12 can leave asleep forever.
  std::condition_variable asked_more;
  bool closing = false;
  std::vector<ImWchar> asked;
  bool looking = false;
  std::optional<FoundFonts> found;
};

namespace {

void append(std::vector<ImWchar>& to, const std::vector<ImWchar>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

FontSearch::FontSearch(FontFinder find) : shared_(std::make_shared<Shared>()) {
  worker_ = std::jthread([shared = shared_, reader = SystemFontReader(std::move(find))](std::stop_token stop) mutable {
    std::unique_lock lock(shared->guard);
    for (;;) {
      shared->asked_more.wait(lock, [&] { return shared->closing || !shared->asked.empty(); });
      if (shared->closing) return;
      std::vector<ImWchar> chars = std::move(shared->asked);
      shared->asked.clear();
      shared->looking = true;
      lock.unlock();
      FoundFonts found = reader.find(std::move(chars), stop);
      lock.lock();
      shared->looking = false;
      if (stop.stop_requested()) return;  // cut short: its absent characters are not known to be absent
      if (!shared->found) {
        shared->found = std::move(found);
      } else {
        FoundFonts& all = *shared->found;
        for (FallbackFont& font : found.fonts) all.fonts.push_back(std::move(font));
        append(all.covered, found.covered);
        append(all.absent, found.absent);
      }
    }
  });
}

FontSearch::~FontSearch() {
  // The token cuts a look short; the flag wakes a worker waiting for a question.
  worker_.request_stop();
  {
    const std::lock_guard lock(shared_->guard);
    shared_->closing = true;
  }
  shared_->asked_more.notify_one();
  worker_.join();
}

void FontSearch::ask(std::span<const ImWchar> chars) {
  if (chars.empty()) return;
  {
    const std::lock_guard lock(shared_->guard);
    shared_->asked.insert(shared_->asked.end(), chars.begin(), chars.end());
  }
  shared_->asked_more.notify_one();
}

std::optional<FoundFonts> FontSearch::take() {
  const std::lock_guard lock(shared_->guard);
  return std::exchange(shared_->found, std::nullopt);
}

bool FontSearch::busy() const {
  const std::lock_guard lock(shared_->guard);
  return !shared_->asked.empty() || shared_->looking;
}

}  // namespace bc::ui
