#pragma once
// Weak handles to engine objects: a Ref reads as empty once its object is destroyed, so code that
// keeps a reference across frames never touches a dead object.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

namespace detail {
struct Liveness {
  bool alive = true;
};
}  // namespace detail

// Base of everything the engine creates and destroys (game objects and components).
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  bool Alive() const { return life_->alive; }
  std::uint64_t Id() const { return id_; }
  const std::shared_ptr<detail::Liveness>& Life() const { return life_; }

 protected:
  friend class Run;
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<detail::Liveness> life_;
  std::uint64_t id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), life_(object ? object->Life() : nullptr) {}
  Ref(T& object) : Ref(&object) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.Get()), life_(ptr_ ? ptr_->Life() : nullptr) {}

  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Empty() const { return Get() == nullptr; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Liveness> life_;
};

// Casts a handle down to a derived class; empty when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
  return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine
