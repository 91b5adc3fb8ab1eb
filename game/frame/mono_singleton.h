#pragma once
// Base of behaviours that the scene holds once and code reaches by type:
//
//   class Hud : public MonoSingleton<Hud> { ... };
//   Hud* hud = Hud::Instance();
//
// The instance is the last one created, or else the first active one found
// among the loaded scenes; a destroyed instance is looked up again.
#include <typeinfo>

#include "platform/engine/demangle.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace garrison::frame {

template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  // The held instance; when none is held (or it was destroyed) the first
  // object of type T among the loaded scenes is taken. With none there, logs
  // "<T> MonoSingleton is null" on every read and returns null.
  static T* Instance() {
    if (!instance_) {
      instance_ = engine::Ref<T>(engine::FindObjectOfType<T>());
      if (!instance_) engine::Log::Error(engine::ShortTypeName(typeid(T)) + " MonoSingleton is null");
    }
    return instance_.get();
  }

 protected:
  MonoSingleton() = default;
  // Holds this object as the instance; overrides should call it.
  void Awake() override { instance_ = engine::Ref<T>(static_cast<T*>(this)); }

 private:
  inline static engine::Ref<T> instance_;
};

}  // namespace garrison::frame
