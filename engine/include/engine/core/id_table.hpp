#pragma once
// A table from object ids (never 0) to values, kept in one array with open addressing: the
// physics worlds look up every object that moved, every step, and a look-up here is mostly one
// probe into one cache line, where a node-based map costs a division and two scattered reads.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class Value>
class IdTable {
 public:
  Value* Find(std::uint64_t id) {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = Home(id);; i = Next(i)) {
      if (slots_[i].id == id) return &slots_[i].value;
      if (slots_[i].id == 0) return nullptr;
    }
  }

  // The value of `id`, made empty if it had none.
  Value& operator[](std::uint64_t id) {
    if (Value* found = Find(id)) return *found;
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    std::size_t i = Home(id);
    while (slots_[i].id != 0) i = Next(i);
    slots_[i].id = id;
    ++count_;
    return slots_[i].value;
  }

  void Erase(std::uint64_t id) {
    if (slots_.empty()) return;
    std::size_t hole = Home(id);
    while (slots_[hole].id != id) {
      if (slots_[hole].id == 0) return;
      hole = Next(hole);
    }
    // Later entries of the same run move back into the hole, so no search stops short of them.
    for (std::size_t i = Next(hole); slots_[i].id != 0; i = Next(i)) {
      const std::size_t home = Home(slots_[i].id);
      const bool reachable = hole <= i ? home <= hole || home > i : home <= hole && home > i;
      if (!reachable) continue;
      slots_[hole] = std::move(slots_[i]);
      hole = i;
    }
    slots_[hole] = Slot{};
    --count_;
  }

 private:
  struct Entry {
    std::uint64_t id;
    Value value;
  };
  // A look-up that finds its id at home reads one cache line, where a slot fits in one.
  struct alignas(sizeof(Entry) <= 64 ? 64 : alignof(Entry)) Slot {
    std::uint64_t id = 0;
    Value value{};
  };
  std::size_t Home(std::uint64_t id) const { return static_cast<std::size_t>((id * 0x9E3779B97F4A7C15ull) >> shift_); }
  std::size_t Next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    const std::size_t size = old.empty() ? 64 : old.size() * 2;
    slots_ = std::vector<Slot>(size);
    shift_ = 64;
    for (std::size_t s = size; s > 1; s >>= 1) --shift_;
    for (Slot& slot : old)
      if (slot.id != 0) {
        std::size_t i = Home(slot.id);
        while (slots_[i].id != 0) i = Next(i);
        slots_[i] = std::move(slot);
      }
  }

  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::size_t count_ = 0;
  int shift_ = 64;
};

}  // namespace engine
