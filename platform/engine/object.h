#pragma once
// Base of everything that lives in a scene (game objects and components),
// and the weak handle that game code keeps instead of raw pointers.
//
// Every object owns an Anchor shared with the handles that point to it. When
// the object is destroyed the anchor is cleared, so every handle reads as
// null from then on: no dangling pointers in game code.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

struct Anchor {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<Anchor>& anchor() const { return anchor_; }
  // Unique per object for the run (never reused).
  std::uint64_t InstanceId() const { return id_; }

  // Cleared by the engine when the object is destroyed for good.
  bool IsAlive() const { return anchor_->object != nullptr; }
  // Set as soon as Destroy was asked for (the object lives until the frame ends).
  bool IsDestroyPending() const { return destroyPending_; }

 protected:
  friend class Engine;
  friend class GameObject;
  void MarkDead() { anchor_->object = nullptr; }
  bool destroyPending_ = false;

 private:
  std::shared_ptr<Anchor> anchor_;
  std::uint64_t id_;
};

// Weak handle to an Object (or a subclass). Reads as null once the object is
// destroyed. Comparisons are by identity.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) anchor_ = static_cast<const Object*>(p)->anchor();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return (anchor_ && anchor_->object) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  // True for a handle that once pointed at something that is gone now.
  bool IsDestroyed() const { return anchor_ && !anchor_->object; }
  void Reset() {
    anchor_.reset();
    ptr_ = nullptr;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  std::shared_ptr<Anchor> anchor_;
  T* ptr_ = nullptr;
};

// Null for a null or destroyed object; the engine's notion of "is this still there".
inline bool IsNull(const Object* o) { return o == nullptr || !o->IsAlive(); }

}  // namespace engine
