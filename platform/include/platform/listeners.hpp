#pragma once
// Several listeners of one service client, each kept for as long as its handle lives: a behaviour
// keeps the handle as a field, so destroying the behaviour ends its registration and no callback
// ever reaches a destroyed object.
#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

template <class Listener>
class ListenerSet {
  using Entries = std::vector<std::shared_ptr<Listener>>;

 public:
  class Handle {
   public:
    Handle() = default;
    Handle(std::weak_ptr<Entries> entries, std::shared_ptr<Listener> listener)
        : entries_(std::move(entries)), listener_(std::move(listener)) {}
    Handle(Handle&&) noexcept = default;
    Handle& operator=(Handle&& other) noexcept {
      Reset();
      entries_ = std::move(other.entries_);
      listener_ = std::move(other.listener_);
      return *this;
    }
    ~Handle() { Reset(); }
    void Reset() {
      if (auto entries = entries_.lock()) std::erase(*entries, listener_);
      entries_.reset();
      listener_.reset();
    }

   private:
    std::weak_ptr<Entries> entries_;
    std::shared_ptr<Listener> listener_;
  };

  [[nodiscard]] Handle Add(Listener listener) {
    auto shared = std::make_shared<Listener>(std::move(listener));
    entries_->push_back(shared);
    return Handle(entries_, shared);
  }

  // Calls `call` on each listener registered now that is still registered when its turn comes.
  template <class Call>
  void Each(Call call) const {
    const Entries now = *entries_;
    for (const auto& listener : now) {
      if (std::ranges::find(*entries_, listener) != entries_->end()) call(*listener);
    }
  }

  std::size_t size() const { return entries_->size(); }

 private:
  std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

}  // namespace platform
