#pragma once
// The dependency-injection container.
//
// A Context holds bindings from contracts (types asked for) to instances.
// Installers fill a context, Start() creates its non-lazy instances in binding
// order and hands the initialise callback to the context's scheduler. Lookups
// that find nothing in a context fall back to its parent, so a level scene's
// context (parent: the application-wide one) hands out application services.
//
//   di::Context app("Application", nullptr, [&](auto fn) { engine.QueueInitialize(fn); });
//   app.Install(applicationInstaller);
//   app.Start();
//   di::Context level("Level", &app);   // inherits the scheduler
//
// Binding forms (every binding is single: one instance per binding):
//
//   c.Bind<Factory>().AsSingle();                              // created, own type
//   c.Bind<ISaveLoadSystem>().To<SaveFile>().AsSingle().NonLazy();
//   c.BindInterfacesAndSelfTo<BootLoader, di::Initializable>().NonLazy();
//   c.Bind<IClock>().FromFactory([](di::Context& c) { return std::make_unique<Clock>(c.Resolve<Time>()); });
//   c.Bind<MenuUI>().FromInstance(menuRef);                    // given, not owned
//   c.Bind<Config>().FromInstance(std::make_shared<Config>()); // given, shared ownership
//   c.Bind<BaseExit>().FromInstances(exits);                   // array: ResolveAll / std::vector<T*>
//   c.Bind<Spawner>().FromComponentOn(spawnerObject).NonLazy(); // looked up when first resolved
//
// Constructor injection: a created class lists its constructor's parameters
// as `using Ctor = di::Ctor<A&, B*, engine::Ref<C>, std::vector<D*>, di::Context&>;`
// (write `di::Ctor` qualified: an unqualified `Ctor` would change meaning
// inside the class). A class without it must be default-constructible.
// `T&`, `T*` and `Ref<T>` are required dependencies (unbound: di::Error);
// `std::vector<T*>` collects every binding of T, empty when there is none;
// `Context&` is the context that holds the binding (or that instantiates),
// so a parent's singleton never captures a child context.
//
// Field and method injection: implement Injectable; its Inject(Context&)
// typically forwards to `context.Call(this, &Foo::Construct)`. The container
// injects every instance it creates or is given, once; scene loading injects
// the scene's components through Context::Inject.
//
// Instances implementing Initializable get Initialize() once, in one callback
// that Start() hands to the scheduler, in binding order; one created after
// that callback ran gets it in a further callback. Instances implementing
// Disposable get Dispose() when the context is destroyed, newest first.
// Objects from Instantiate belong to the caller and get neither.
//
// Failures throw di::Error naming the type, the context and the chain of
// types being resolved.
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/di/context_detail.h"
#include "platform/engine/object.h"

namespace engine::di {

class Context;

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Readable (demangled) name of a type, for messages.
std::string TypeName(const std::type_info& type);
template <class T>
const std::string& TypeNameOf() {
  static const std::string name = TypeName(typeid(T));
  return name;
}

// The constructor parameters of a created class: `using Ctor = di::Ctor<A&, B&>;`.
template <class... P>
struct Ctor {};

// Field or method injection. The container calls Inject once per object.
class Injectable {
 public:
  virtual ~Injectable() = default;
  virtual void Inject(Context& context) = 0;
  bool injected() const { return injected_; }

 protected:
  Injectable() = default;
  // A copy is a new object: it still needs its own injection.
  Injectable(const Injectable&) {}
  Injectable& operator=(const Injectable&) { return *this; }

 private:
  friend class Context;
  bool injected_ = false;
};

// Called once, in the first-frame phase after the context started.
class Initializable {
 public:
  virtual ~Initializable() = default;
  virtual void Initialize() = 0;
};

// Called when the context that holds the instance is destroyed.
class Disposable {
 public:
  virtual ~Disposable() = default;
  virtual void Dispose() = 0;
};

// Base for installers that are not templates of their own; Context::Install
// takes anything with InstallBindings(Context&).
class Installer {
 public:
  virtual ~Installer() = default;
  virtual void InstallBindings(Context& context) = 0;
};

template <class... C>
class BindingBuilder;

class Context {
 public:
  using Scheduler = std::function<void(std::function<void()>)>;

  // `scheduler` runs the initialise callback later (the engine passes "in
  // the next first-frame phase"); without one the context uses its parent's,
  // and a root context without one runs the callback inside Start().
  explicit Context(std::string name, Context* parent = nullptr, Scheduler scheduler = nullptr);
  // Disposes, then releases, what the context holds, newest first.
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  const std::string& name() const { return name_; }
  Context* parent() const { return parent_; }
  bool started() const { return started_; }

  // A sub-container: resolution falls back to this context. It must not
  // outlive this context.
  std::unique_ptr<Context> CreateChild(std::string name) { return std::make_unique<Context>(std::move(name), this); }

  template <class I>
  void Install(I& installer) {
    installer.InstallBindings(*this);
  }
  // Creates the installer with injection, then installs it.
  template <class I>
  void Install() {
    Instantiate<I>()->InstallBindings(*this);
  }

  // Binds one or more contracts to a single instance. With one creatable
  // contract and no From/To call the contract itself is created.
  template <class... C>
  BindingBuilder<C...> Bind();
  // T under its own type and each interface listed.
  template <class T, class... I>
  BindingBuilder<T, I...> BindInterfacesAndSelfTo();
  // T under each interface listed, not under its own type.
  template <class T, class... I>
  BindingBuilder<I...> BindInterfacesTo();

  // Creates the non-lazy instances and the given ones (which injects them),
  // in binding order, then schedules the initialise callback. Binding is
  // closed from here on.
  void Start();

  // The instance bound to T here or in a parent; throws di::Error when
  // nothing is bound, when several bindings match, or when the bound scene
  // object was destroyed.
  template <class T>
  T& Resolve() {
    detail::ChainEntry entry(TypeNameOf<T>());
    return *static_cast<T*>(ResolveOne(typeid(T), TypeNameOf<T>(), true));
  }
  // Null when nothing is bound (or the bound scene object was destroyed);
  // still throws for several matches, cycles and failed creation.
  template <class T>
  T* TryResolve() {
    detail::ChainEntry entry(TypeNameOf<T>());
    return static_cast<T*>(ResolveOne(typeid(T), TypeNameOf<T>(), false));
  }
  // Every live instance bound to T, this context's first (in binding order),
  // then its parents'. Empty when nothing is bound.
  template <class T>
  std::vector<T*> ResolveAll() {
    detail::ChainEntry entry(TypeNameOf<T>() + "[]");
    std::vector<T*> out;
    for (void* p : ResolveMany(typeid(T))) out.push_back(static_cast<T*>(p));
    return out;
  }
  template <class T>
  bool HasBinding() const {
    return HasBinding(typeid(T));
  }

  // Creates a T (not bound) with its constructor parameters resolved here,
  // and injects it. The caller owns it.
  template <class T>
  std::unique_ptr<T> Instantiate() {
    detail::ChainEntry entry(TypeNameOf<T>());
    auto object = detail::Construct<T>(*this);
    if (auto* i = detail::As<Injectable>(object.get())) Inject(*i);
    return object;
  }

  // Field or method injection of an object the container did not create
  // (scene components). Injects each object once; later calls do nothing.
  void Inject(Injectable& target);

  // Calls target->method with every parameter resolved by its type.
  template <class Obj, class T, class R, class... P>
  R Call(Obj* target, R (T::*method)(P...)) {
    static_assert(std::is_base_of_v<T, Obj>, "method of another class");
    return std::apply([&](auto&&... a) -> R { return (target->*method)(std::forward<decltype(a)>(a)...); },
                      detail::Args<P...>(*this));
  }
  template <class Obj, class T, class R, class... P>
  R Call(const Obj* target, R (T::*method)(P...) const) {
    static_assert(std::is_base_of_v<T, Obj>, "method of another class");
    return std::apply([&](auto&&... a) -> R { return (target->*method)(std::forward<decltype(a)>(a)...); },
                      detail::Args<P...>(*this));
  }

 private:
  template <class... C>
  friend class BindingBuilder;

  detail::Binding& AddBinding(std::vector<detail::Contract> contracts);
  // Lets the builder replace the source of a binding; throws on a second one.
  void SetSource(detail::Binding& b, detail::Source source, bool array,
                 std::function<std::vector<detail::Instance>(Context&)> produce,
                 std::vector<detail::Instance> given);
  [[noreturn]] void Fail(const std::string& what) const;
  void* ResolveOne(std::type_index type, const std::string& name, bool required);
  std::vector<void*> ResolveMany(std::type_index type);
  bool HasBinding(std::type_index type) const;
  void Produce(detail::Binding& b);
  void ScheduleInitialize();
  void RunInitialize();
  std::string Lineage() const;

  struct Entry {
    detail::Binding* binding;
    std::size_t contract;
  };
  struct Created {
    detail::Binding* binding;
    std::size_t instance;
  };

  std::string name_;
  Context* parent_;
  Scheduler scheduler_;
  std::vector<Context*> children_;
  std::vector<std::unique_ptr<detail::Binding>> bindings_;
  std::unordered_map<std::type_index, std::vector<Entry>> byType_;
  std::vector<Created> created_;  // in order of completion
  bool started_ = false;
  bool initializePending_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>();  // guards scheduled callbacks
};

// Returned by Context::Bind; sets where the instance comes from and when.
template <class... C>
class BindingBuilder {
  static_assert(sizeof...(C) > 0, "bind at least one contract");
  using FirstContract = typename detail::First<std::tuple<C...>>::type;

 public:
  BindingBuilder(Context& context, detail::Binding& binding) : context_(&context), binding_(&binding) {}

  // Created by the container with constructor injection.
  template <class T>
  BindingBuilder& To() {
    static_assert(!std::is_base_of_v<Object, T>,
                  "scene objects are bound FromInstance or FromComponentOn, never created");
    Check<T>();
    Set<T>(detail::Source::Created, false, [](Context& c) {
      std::shared_ptr<T> object = detail::Construct<T>(c);
      T* raw = object.get();
      return std::vector<detail::Instance>{detail::MakeInstance(raw, std::move(object))};
    });
    return *this;
  }

  // Created by `factory(Context&)`, which returns a std::unique_ptr or std::shared_ptr.
  template <class F>
  BindingBuilder& FromFactory(F factory) {
    using Result = std::invoke_result_t<F&, Context&>;
    using T = typename Result::element_type;
    Check<T>();
    Set<T>(detail::Source::Factory, false, [factory = std::move(factory)](Context& c) mutable {
      std::shared_ptr<T> object = factory(c);
      if (!object) c.Fail("the factory for " + TypeNameOf<T>() + " returned null");
      T* raw = object.get();
      return std::vector<detail::Instance>{detail::MakeInstance(raw, std::move(object))};
    });
    return *this;
  }

  // An existing object, not owned (scene objects are checked for being alive).
  template <class T>
  BindingBuilder& FromInstance(T* object) {
    Check<T>();
    RequireInstance(!detail::Dead(object));
    Given<T>(false, {detail::MakeInstance(object, nullptr)});
    return *this;
  }
  template <class T>
  BindingBuilder& FromInstance(const Ref<T>& object) {
    return FromInstance(object.get());
  }
  // An existing object the context shares or takes.
  template <class T>
  BindingBuilder& FromInstance(std::shared_ptr<T> object) {
    Check<T>();
    RequireInstance(object != nullptr);
    T* raw = object.get();
    Given<T>(false, {detail::MakeInstance(raw, std::move(object))});
    return *this;
  }
  template <class T>
  BindingBuilder& FromInstance(std::unique_ptr<T> object) {
    return FromInstance(std::shared_ptr<T>(std::move(object)));
  }

  // An array of existing objects (pointers or Refs), not owned; every entry must be set.
  template <class Range>
  BindingBuilder& FromInstances(const Range& objects) {
    using T = typename detail::Pointee<std::remove_cvref_t<decltype(*std::begin(objects))>>::type;
    Check<T>();
    std::vector<detail::Instance> list;
    for (const auto& o : objects) {
      T* p = ToPointer(o);
      RequireInstance(!detail::Dead(p));
      list.push_back(detail::MakeInstance(p, nullptr));
    }
    Given<T>(true, std::move(list));
    return *this;
  }

  // The component of type T on `holder` (anything with GetComponent<T>(),
  // such as a GameObject), looked up when the binding is first resolved.
  template <class T = FirstContract, class H>
  BindingBuilder& FromComponentOn(H* holder) {
    Check<T>();
    RequireInstance(!detail::Dead(holder));
    std::shared_ptr<Anchor> anchor;
    if constexpr (std::is_base_of_v<Object, H>) anchor = static_cast<const Object*>(holder)->anchor();
    Set<T>(detail::Source::Component, false, [holder, anchor](Context& c) {
      if (anchor && !anchor->object) c.Fail("the object holding " + TypeNameOf<T>() + " was destroyed");
      T* found = holder->template GetComponent<T>();
      if (!found) {
        std::string where;
        if constexpr (requires { holder->name(); }) where = " \"" + std::string(holder->name()) + "\"";
        c.Fail("no component " + TypeNameOf<T>() + " on object" + where);
      }
      return std::vector<detail::Instance>{detail::MakeInstance(found, nullptr)};
    });
    return *this;
  }
  template <class T = FirstContract, class H>
  BindingBuilder& FromComponentOn(const Ref<H>& holder) {
    return FromComponentOn<T>(holder.get());
  }

  // One instance per binding, shared by everyone who asks; the only scope.
  BindingBuilder& AsSingle() { return *this; }
  // Created (or looked up and injected) when the context starts.
  BindingBuilder& NonLazy() {
    binding_->nonLazy = true;
    return *this;
  }

 private:
  template <class T>
  static constexpr void Check() {
    static_assert((std::is_convertible_v<T*, C*> && ...), "the bound type does not derive from every contract");
  }

  template <class T>
  static T* ToPointer(T* p) {
    return p;
  }
  template <class T>
  static T* ToPointer(const Ref<T>& r) {
    return r.get();
  }

  template <class T>
  void Set(detail::Source source, bool array, std::function<std::vector<detail::Instance>(Context&)> produce,
           std::vector<detail::Instance> given = {}) {
    context_->SetSource(*binding_, source, array, std::move(produce), std::move(given));
    std::size_t i = 0;
    ((binding_->contracts[i++].cast = [](void* p) -> void* { return static_cast<C*>(static_cast<T*>(p)); }), ...);
  }

  template <class T>
  void Given(bool array, std::vector<detail::Instance> list) {
    Set<T>(detail::Source::Given, array, nullptr, std::move(list));
  }

  void RequireInstance(bool ok) {
    if (!ok) context_->Fail("binding of " + *binding_->contracts[0].name + " got no instance (null or destroyed)");
  }

  Context* context_;
  detail::Binding* binding_;
};

template <class... C>
BindingBuilder<C...> Context::Bind() {
  detail::Binding& b = AddBinding({detail::Contract{typeid(C), &TypeNameOf<C>()}...});
  BindingBuilder<C...> builder(*this, b);
  if constexpr (sizeof...(C) == 1 && (detail::Creatable<C> && ...)) {
    builder.template To<C...>();
    b.defaultSource = true;
  }
  return builder;
}

template <class T, class... I>
BindingBuilder<T, I...> Context::BindInterfacesAndSelfTo() {
  detail::Binding& b = AddBinding({detail::Contract{typeid(T), &TypeNameOf<T>()}, {typeid(I), &TypeNameOf<I>()}...});
  BindingBuilder<T, I...> builder(*this, b);
  if constexpr (detail::Creatable<T>) {
    builder.template To<T>();
    b.defaultSource = true;
  }
  return builder;
}

template <class T, class... I>
BindingBuilder<I...> Context::BindInterfacesTo() {
  static_assert(sizeof...(I) > 0, "list the interfaces");
  detail::Binding& b = AddBinding({detail::Contract{typeid(I), &TypeNameOf<I>()}...});
  BindingBuilder<I...> builder(*this, b);
  if constexpr (detail::Creatable<T>) {
    builder.template To<T>();
    b.defaultSource = true;
  }
  return builder;
}

namespace detail {

template <class P>
decltype(auto) Arg(Context& c) {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, Context>) {
    static_assert(std::is_lvalue_reference_v<P>, "take the context as Context&");
    return (c);
  } else if constexpr (IsPtrVector<D>::value) {
    return c.ResolveAll<typename IsPtrVector<D>::Element>();
  } else if constexpr (IsRef<D>::value) {
    return D(&c.Resolve<std::remove_cv_t<typename IsRef<D>::Element>>());
  } else if constexpr (std::is_pointer_v<D>) {
    return &c.Resolve<std::remove_cv_t<std::remove_pointer_t<D>>>();
  } else if constexpr (std::is_lvalue_reference_v<P>) {
    return c.Resolve<D>();
  } else {
    static_assert(kAlwaysFalse<P>, "injected parameters are T&, T*, Ref<T>, std::vector<T*> or Context&");
  }
}

}  // namespace detail

}  // namespace engine::di
