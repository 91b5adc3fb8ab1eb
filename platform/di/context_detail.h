#pragma once
// Internals of the container (context.h): how constructor parameters are
// resolved, the records a binding keeps, and small type helpers. Nothing
// outside platform/di uses these names.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/object.h"

namespace engine::di {

class Context;
class Injectable;
class Initializable;
class Disposable;
template <class... P>
struct Ctor;

namespace detail {

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
concept HasCtor = requires { typename T::Ctor; };

template <class T>
concept Creatable = !std::is_abstract_v<T> && !std::is_base_of_v<Object, T> &&
                    (HasCtor<T> || std::is_default_constructible_v<T>);

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Element = T;
};

template <class T>
struct IsPtrVector : std::false_type {};
template <class T, class A>
struct IsPtrVector<std::vector<T*, A>> : std::true_type {
  using Element = std::remove_cv_t<T>;
};

// How one injected parameter of type P is obtained from a context.
template <class P>
decltype(auto) Arg(Context& c);

template <class... P>
auto Args(Context& c) {
  // Braced initialisation resolves the parameters left to right.
  return std::tuple<decltype(Arg<P>(c))...>{Arg<P>(c)...};
}

template <class T, class... P>
std::unique_ptr<T> ConstructWith(Context& c, Ctor<P...>*) {
  static_assert(std::is_constructible_v<T, P...>, "T::Ctor does not match a constructor of T");
  return std::apply([](auto&&... a) { return std::make_unique<T>(std::forward<decltype(a)>(a)...); },
                    Args<P...>(c));
}

template <class T>
std::unique_ptr<T> Construct(Context& c) {
  static_assert(!std::is_abstract_v<T>, "an abstract type cannot be created; bind it To<Concrete>()");
  if constexpr (HasCtor<T>) {
    return ConstructWith<T>(c, static_cast<typename T::Ctor*>(nullptr));
  } else {
    static_assert(std::is_default_constructible_v<T>,
                  "declare `using Ctor = di::Ctor<...>;` with the constructor's parameters");
    return std::make_unique<T>();
  }
}

template <class I, class U>
I* As(U* p) {
  if constexpr (std::is_convertible_v<U*, I*>) {
    return p;
  } else if constexpr (std::is_polymorphic_v<U>) {
    return dynamic_cast<I*>(p);
  } else {
    return nullptr;
  }
}

// One object a binding hands out.
struct Instance {
  std::shared_ptr<void> keep;      // owner, when the context owns or shares it
  void* object = nullptr;          // the concrete object (as its binding's concrete type)
  std::shared_ptr<Anchor> anchor;  // scene objects: cleared when they are destroyed
  Injectable* injectable = nullptr;
  Initializable* initializable = nullptr;
  Disposable* disposable = nullptr;
  bool initialized = false;
  bool Alive() const { return !anchor || anchor->object != nullptr; }
};

template <class U>
Instance MakeInstance(U* p, std::shared_ptr<void> keep) {
  Instance i;
  i.keep = std::move(keep);
  i.object = static_cast<void*>(const_cast<std::remove_cv_t<U>*>(p));
  if constexpr (std::is_base_of_v<Object, U>) i.anchor = static_cast<const Object*>(p)->anchor();
  i.injectable = As<Injectable>(p);
  i.initializable = As<Initializable>(p);
  i.disposable = As<Disposable>(p);
  return i;
}

// Where a binding's instances come from.
enum class Source { None, Created, Factory, Given, Component };

struct Contract {
  std::type_index type;
  const std::string* name;
  void* (*cast)(void* object) = nullptr;  // concrete object -> contract
};

struct Binding {
  enum class State { Pending, Producing, Ready };
  std::size_t index = 0;
  std::vector<Contract> contracts;
  Source source = Source::None;
  bool defaultSource = false;  // Bind<T>() alone: created as T, may be overridden
  bool array = false;
  bool nonLazy = false;
  State state = State::Pending;
  std::function<std::vector<Instance>(Context&)> produce;  // created and looked-up instances
  std::vector<Instance> given;                            // given instances, until produced
  std::vector<Instance> instances;
};

// Keeps the chain of types being resolved, for error messages.
class ChainEntry {
 public:
  explicit ChainEntry(std::string name);
  ~ChainEntry();
  ChainEntry(const ChainEntry&) = delete;
  ChainEntry& operator=(const ChainEntry&) = delete;
};

template <class T>
struct Pointee;
template <class T>
struct Pointee<T*> {
  using type = T;
};
template <class T>
struct Pointee<Ref<T>> {
  using type = T;
};

// True for a scene object that was destroyed (or is null).
template <class T>
bool Dead(const T* p) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return IsNull(p);
  } else {
    return p == nullptr;
  }
}

template <class T>
struct First;
template <class T, class... R>
struct First<std::tuple<T, R...>> {
  using type = T;
};

}  // namespace detail

}  // namespace engine::di
