/*
 * Moves values from any number of senders to one receiver through a ChannelState that both ends
 * hold by shared_ptr. Its mutex guards the queue, the sender count and the receiver flag together,
 * so either end can tell under one lock whether the other is still there. Values enter at the back
 * in send and leave at the front in try_recv, in the order they were sent.
 */
#pragma once
// An unbounded single-consumer queue. Sending never blocks and fails only when
// the receiver is gone; dropping the last sender closes the queue after what it
// sent; dropping the receiver discards whatever is queued.
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace bc {

enum class RecvStatus { Message, Empty, Closed };

template <class T>
struct Received {
  RecvStatus status = RecvStatus::Empty;
  std::optional<T> message;
};

namespace detail {
template <class T>
struct ChannelState {
  std::mutex mutex;
  std::deque<T> items;
  // Starts at 1 for the Sender that make_channel builds: the constructor taking a state does not
  // count itself, only copies do.
  int senders = 1;
  bool receiver_alive = true;
};
}  // namespace detail

template <class T>
class Sender {
 public:
  explicit Sender(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}
  Sender(const Sender& other) : state_(other.state_) {
    if (state_) {
      std::lock_guard lock(state_->mutex);
      ++state_->senders;
    }
  }
  // The moved-from sender is left with a null state, so its destructor takes nothing off the
  // count; send on it would dereference null.
  Sender(Sender&&) noexcept = default;
  Sender& operator=(const Sender&) = delete;
  Sender& operator=(Sender&&) = delete;
  ~Sender() {
    if (state_) {
      std::lock_guard lock(state_->mutex);
      --state_->senders;
    }
  }

  // False when the receiver has been dropped; the value is discarded then.
  bool send(T value) {
    std::lock_guard lock(state_->mutex);
    if (!state_->receiver_alive) return false;
    state_->items.push_back(std::move(value));
    return true;
  }

  bool receiver_alive() const {
    std::lock_guard lock(state_->mutex);
    return state_->receiver_alive;
  }

 private:
  std::shared_ptr<detail::ChannelState<T>> state_;
};

template <class T>
class Receiver {
 public:
  explicit Receiver(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  Receiver(Receiver&& other) noexcept : state_(std::move(other.state_)) {}
  Receiver& operator=(Receiver&& other) noexcept {
    if (this != &other) {
      release();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~Receiver() { release(); }

  // Never blocks.
  Received<T> try_recv() {
    std::lock_guard lock(state_->mutex);
    if (!state_->items.empty()) {
      Received<T> r{RecvStatus::Message, std::move(state_->items.front())};
      state_->items.pop_front();
      return r;
    }
    // Reached only with an empty queue: with no senders and two values left, the calls give
    // Message, Message, then Closed.
    return {state_->senders == 0 ? RecvStatus::Closed : RecvStatus::Empty, std::nullopt};
  }

 private:
  void release() {
    if (!state_) return;
    // Outlives the lock below, so the discarded values are destroyed after the mutex is released
    // and their destructors hold up no sender.
    std::deque<T> dropped;
    {
      std::lock_guard lock(state_->mutex);
      state_->receiver_alive = false;
      dropped.swap(state_->items);
    }
    state_.reset();
  }

  std::shared_ptr<detail::ChannelState<T>> state_;
};

template <class T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
  auto state = std::make_shared<detail::ChannelState<T>>();
  return {Sender<T>(state), Receiver<T>(state)};
}

template <class T>
Received<T> try_recv(Receiver<T>& rx) {
  return rx.try_recv();
}

}  // namespace bc
