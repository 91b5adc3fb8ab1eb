/*
 * Checks the dependency injection container through its public calls: bindings and their sources,
 * lookup across parent and child contexts, error messages, injection into existing objects, and
 * the start, initialise and dispose cycle. Small local types play the services, scene objects and
 * installers, and some leave a trace (a counter, a flag, an event string) that the tests compare
 * with the expected order. Service::constructed and g_events are shared by the whole process, so
 * BindingTest and Lifecycle reset them in SetUp. Within a context, bindings come before Start,
 * which closes it to new ones.
 */
#include "platform/di/context.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace engine::di {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> g_events;

struct ILog {
  virtual ~ILog() = default;
  virtual std::string Tag() const = 0;
};
struct IClock {
  virtual ~IClock() = default;
  virtual int Now() const = 0;
};
// Two interface bases, so a wrong pointer adjustment shows.
struct Service : ILog, IClock {
  Service() { ++constructed; }
  std::string Tag() const override { return "service"; }
  int Now() const override { return 42; }
  // A container that built one Service per bound type would leave 3 here instead of 1 when the
  // class and both interfaces are bound.
  static inline int constructed = 0;
};
struct OtherLog : ILog {
  std::string Tag() const override { return "other"; }
};

struct Item {
  int id = 0;
};

// Mixes four parameter kinds: a reference, a const pointer, a vector and the context itself. Ctor
// must list the constructor's types in the same order, since C++ offers no way to query them.
struct Consumer {
  using Ctor = di::Ctor<ILog&, const IClock*, std::vector<Item*>, Context&>;
  Consumer(ILog& l, const IClock* c, std::vector<Item*> i, Context& ctx) : log(l), clock(c), items(i), context(ctx) {}
  ILog& log;
  const IClock* clock;
  std::vector<Item*> items;
  Context& context;
};

// A scene object: a weak handle to it reads null once it is deleted.
struct Widget : Object {
  explicit Widget(std::string n = "widget") : name(std::move(n)) {}
  std::string name;
};
// Stands in for a game object: components looked up by type.
struct Holder : Object {
  std::vector<Object*> components;
  std::string name() const { return "Installer"; }
  template <class T>
  T* GetComponent() const {
    // The first match in insertion order wins. T need not derive from Object: for Service the cast
    // still compiles and yields null on objects that are not one.
    for (Object* c : components)
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
};

// Reports its destruction through an outside flag, so a test can look after the context is gone.
// The bool must outlive the object, hence flags declared ahead of the contexts.
struct Owned {
  explicit Owned(bool* d) : deleted(d) {}
  ~Owned() { *deleted = true; }
  bool* deleted;
};

class BindingTest : public ::testing::Test {
 protected:
  void SetUp() override { Service::constructed = 0; }
  Context ctx{"Application"};
};

TEST_F(BindingTest, SelfAndInterfacesShareOneCreatedInstance) {
  ctx.BindInterfacesAndSelfTo<Service, ILog, IClock>().AsSingle();
  ctx.Start();
  Service& s = ctx.Resolve<Service>();
  // ILog and IClock are separate base subobjects of Service, so the two references cannot be
  // compared with each other. Casting back to Service* compares the complete object.
  EXPECT_EQ(dynamic_cast<Service*>(&ctx.Resolve<ILog>()), &s);
  EXPECT_EQ(dynamic_cast<Service*>(&ctx.Resolve<IClock>()), &s);
  EXPECT_EQ(ctx.Resolve<IClock>().Now(), 42);
  EXPECT_EQ(Service::constructed, 1);
}

TEST_F(BindingTest, InterfacesOnlyLeaveTheOwnTypeUnbound) {
  ctx.BindInterfacesTo<Service, IClock>();
  EXPECT_EQ(ctx.Resolve<IClock>().Now(), 42);
  EXPECT_EQ(ctx.TryResolve<Service>(), nullptr);
}

TEST_F(BindingTest, ConstructorInjectionResolvesEveryParameterKind) {
  Item a{1}, b{2};
  ctx.Bind<IClock>().To<Service>();
  ctx.Bind<ILog>().To<OtherLog>();
  ctx.Bind<Item>().FromInstances(std::vector<Item*>{&a, &b});
  ctx.Bind<Consumer>().AsSingle();
  Consumer& c = ctx.Resolve<Consumer>();
  EXPECT_EQ(c.log.Tag(), "other");
  EXPECT_EQ(c.clock->Now(), 42);
  EXPECT_THAT(c.items, ElementsAre(&a, &b));
  EXPECT_EQ(&c.context, &ctx);
  EXPECT_EQ(&ctx.Resolve<Consumer>(), &c);
}

TEST_F(BindingTest, FactoryResultIsOwnedAndCreatedOnce) {
  bool deleted = false;
  int calls = 0;
  {
    Context local("Local");
    local.Bind<Owned>().FromFactory([&](Context&) {
      ++calls;
      return std::make_unique<Owned>(&deleted);
    });
    EXPECT_EQ(&local.Resolve<Owned>(), &local.Resolve<Owned>());
    EXPECT_FALSE(deleted);
  }
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(deleted);
}

TEST_F(BindingTest, GivenInstancesAreOwnedOnlyWhenHandedOver) {
  bool borrowedDeleted = false, ownedDeleted = false;
  Owned borrowed(&borrowedDeleted);
  {
    Context local("Local");
    // A raw pointer is only borrowed. Deleting this stack object with the context would be
    // undefined behaviour.
    local.Bind<Owned>().FromInstance(&borrowed);
    local.Bind<Item>().FromInstance(std::make_shared<Item>());
    local.Start();
  }
  {
    Context local("Local");
    // Ownership passes in the FromInstance call itself: this context is neither started nor asked
    // for the object, yet deletes it when destroyed.
    local.Bind<Owned>().FromInstance(std::make_unique<Owned>(&ownedDeleted));
  }
  EXPECT_FALSE(borrowedDeleted);
  EXPECT_TRUE(ownedDeleted);
}

TEST_F(BindingTest, ArraysKeepOrderAndAreNotSingle) {
  Item a{1}, b{2}, c{3};
  ctx.Bind<Item>().FromInstances(std::vector<Item*>{&a, &b});
  ctx.Bind<Item>().FromInstance(&c);
  EXPECT_THAT(ctx.ResolveAll<Item>(), ElementsAre(&a, &b, &c));
  EXPECT_THAT(ctx.ResolveAll<OtherLog>(), ElementsAre());
  try {
    Context single("Level");
    // An array binding with one element is still an array, so Resolve refuses it instead of
    // returning the sole item.
    single.Bind<Item>().FromInstances(std::vector<Item*>{&a});
    single.Resolve<Item>();
    FAIL();
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("bound as an array"));
  }
}

TEST_F(BindingTest, SceneObjectsReadAsGoneOnceDestroyed) {
  auto* single = new Widget("single");
  auto* inArray = new Widget("array");
  Widget kept("kept");
  ctx.Bind<Widget>().FromInstance(Ref<Widget>(single));
  Context level("Level", &ctx);
  level.Bind<Widget>().FromInstances(std::vector<Ref<Widget>>{inArray, &kept});
  EXPECT_EQ(&ctx.Resolve<Widget>(), single);
  // Deleted without telling the contexts. Their bindings hold weak handles, so a single binding
  // then yields null or throws, while the array {inArray, &kept} shrinks to {&kept}.
  delete single;
  delete inArray;
  EXPECT_EQ(ctx.TryResolve<Widget>(), nullptr);
  EXPECT_THAT(level.ResolveAll<Widget>(), ElementsAre(&kept));
  try {
    ctx.Resolve<Widget>();
    FAIL();
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("destroyed"));
    EXPECT_THAT(e.what(), HasSubstr("Widget"));
  }
}

TEST_F(BindingTest, ComponentOnObjectIsLookedUpWhenResolved) {
  Holder holder;
  Widget component;
  // Stores the holder and postpones the search to the first Resolve. The holder has no components
  // yet, so searching here would fail.
  ctx.Bind<Widget>().FromComponentOn(&holder);
  holder.components.push_back(&component);  // added after binding, before the first request
  EXPECT_EQ(&ctx.Resolve<Widget>(), &component);

  auto* gone = new Holder;
  Context other("Other");
  other.Bind<Widget>().FromComponentOn(gone);
  delete gone;
  EXPECT_THROW(other.Resolve<Widget>(), Error);

  Context level("Level");
  level.Bind<Service>().FromComponentOn(&holder).NonLazy();  // Service is not an Object: never there
  try {
    level.Start();
    FAIL();
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("no component engine::di::(anonymous namespace)::Service"));
    EXPECT_THAT(e.what(), HasSubstr("\"Installer\""));
    EXPECT_THAT(e.what(), HasSubstr("\"Level\""));
  }
}

TEST(ContextTree, ChildFallsBackToParentAndParentBindingsResolveInParent) {
  Context app("Application");
  app.BindInterfacesTo<Service, ILog, IClock>();
  app.Bind<Consumer>();
  app.Bind<Item>().FromInstances(std::vector<Item*>{});
  Context level("Level", &app);
  level.Bind<ILog>().To<OtherLog>();
  Item levelItem;
  level.Bind<Item>().FromInstance(&levelItem);

  EXPECT_EQ(level.Resolve<ILog>().Tag(), "other");  // the nearest binding wins
  Consumer& c = level.Resolve<Consumer>();           // created by the parent, from the parent
  // Consumer is bound in app, so its dependencies are looked up from there, past the level's own
  // ILog. A shared object thus does not depend on which child asked first.
  EXPECT_EQ(c.log.Tag(), "service");
  EXPECT_EQ(&c.context, &app);
  EXPECT_TRUE(c.items.empty());
  EXPECT_THAT(level.ResolveAll<Item>(), ElementsAre(&levelItem));

  auto sub = level.CreateChild("Pool");
  EXPECT_EQ(&sub->Resolve<Consumer>(), &c);
}

TEST(ContextTree, ChildOfADestroyedParentFailsCleanly) {
  LogCapture log;
  auto app = std::make_unique<Context>("Application");
  app->Bind<ILog>().To<Service>();
  Context level("Level", app.get());
  // The parent goes while a child still points at it. An error naming the child is logged and its
  // parent pointer is cleared, so later lookups end at the child.
  app.reset();
  EXPECT_TRUE(log.Contains(LogKind::Error, "\"Level\""));
  EXPECT_EQ(level.parent(), nullptr);
  EXPECT_EQ(level.TryResolve<ILog>(), nullptr);
}

struct Missing {};
struct NeedsMissing {
  using Ctor = di::Ctor<Missing*>;
  explicit NeedsMissing(Missing*) {}
};
struct CycleB;
struct CycleA {
  using Ctor = di::Ctor<CycleB&>;
  explicit CycleA(CycleB&) {}
};
struct CycleB {
  using Ctor = di::Ctor<CycleA&>;
  explicit CycleB(CycleA&) {}
};

// One row of the table below. `run` must throw Error, and each string in `expected` must occur in
// the message, which leaves the rest of the wording free. `name` becomes the test name suffix, so
// it must be unique and made of letters and digits.
struct ErrorCase {
  std::string name;
  std::function<void(Context& app, Context& level)> run;
  std::vector<std::string> expected;
};

class ContextErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ContextErrors, ThrowNamingTypeAndContext) {
  Context app("Application");
  Context level("Level", &app);
  try {
    GetParam().run(app, level);
    FAIL() << "no error";
  } catch (const Error& e) {
    for (const std::string& text : GetParam().expected) EXPECT_THAT(e.what(), HasSubstr(text));
  }
}

Item g_item;

INSTANTIATE_TEST_SUITE_P(
    Cases, ContextErrors,
    ::testing::Values(
        ErrorCase{"Unbound",
                  [](Context&, Context& level) { level.Resolve<Missing>(); },
                  {"nothing is bound to engine::di::(anonymous namespace)::Missing", "\"Level\" <- \"Application\""}},
        ErrorCase{"UnboundDependencyNamesTheChain",
                  [](Context& app, Context& level) {
                    app.Bind<NeedsMissing>();
                    // Asked of the level, but the binding sits in app, so creation runs there: the
                    // message names "Application" and shows the chain from the requested type to
                    // the unbound one.
                    level.Resolve<NeedsMissing>();
                  },
                  {"NeedsMissing -> engine::di::(anonymous namespace)::Missing", "context \"Application\""}},
        ErrorCase{"Cycle",
                  [](Context& app, Context&) {
                    app.Bind<CycleA>();
                    app.Bind<CycleB>();
                    // CycleA asks for CycleB, which asks for CycleA while that is still being
                    // created. The loop must be reported, not followed until the stack runs out.
                    app.Resolve<CycleA>();
                  },
                  {"dependency cycle engine::di::(anonymous namespace)::CycleA -> "
                   "engine::di::(anonymous namespace)::CycleB -> engine::di::(anonymous namespace)::CycleA"}},
        ErrorCase{"Ambiguous",
                  [](Context& app, Context&) {
                    app.Bind<ILog>().To<Service>();
                    app.Bind<ILog>().To<OtherLog>();
                    app.Resolve<ILog>();
                  },
                  {"2 bindings match engine::di::(anonymous namespace)::ILog"}},
        ErrorCase{"NullInstance",
                  [](Context& app, Context&) { app.Bind<Widget>().FromInstance(static_cast<Widget*>(nullptr)); },
                  {"binding of engine::di::(anonymous namespace)::Widget got no instance", "\"Application\""}},
        ErrorCase{"NullInArray",
                  [](Context& app, Context&) {
                    // One null among valid pointers rejects the binding. Nothing is started or
                    // resolved here, so the check happens at bind time.
                    app.Bind<Item>().FromInstances(std::vector<Item*>{&g_item, nullptr});
                  },
                  {"Item got no instance"}},
        ErrorCase{"NoSource", [](Context& app, Context&) { app.Bind<ILog>(); app.Start(); }, {"ILog has no source"}},
        ErrorCase{"SecondSource",
                  [](Context& app, Context&) { app.Bind<ILog>().To<Service>().To<OtherLog>(); },
                  {"ILog was given a second source"}},
        ErrorCase{"BindAfterStart",
                  [](Context& app, Context&) {
                    app.Start();
                    app.Bind<Service>();
                  },
                  {"cannot bind engine::di::(anonymous namespace)::Service after the context started"}},
        ErrorCase{"FactoryReturnsNull",
                  [](Context& app, Context&) {
                    // The message names OtherLog, the type the factory returns, not ILog, the type
                    // requested.
                    app.Bind<ILog>().FromFactory([](Context&) { return std::shared_ptr<OtherLog>(); });
                    app.Resolve<ILog>();
                  },
                  {"factory for engine::di::(anonymous namespace)::OtherLog returned null"}}),
    [](const auto& info) { return info.param.name; });

TEST(ContextErrors, FailedCreationCanBeRetried) {
  Context app("Application");
  int attempts = 0;
  app.Bind<Item>().FromFactory([&](Context&) {
    // The exception leaves through Resolve and must not leave the binding marked as being created,
    // or the next Resolve would look like a cycle. Instead it runs the factory again, so attempts
    // ends at 2.
    if (++attempts == 1) throw std::runtime_error("not yet");
    return std::make_unique<Item>();
  });
  EXPECT_THROW(app.Resolve<Item>(), std::runtime_error);
  EXPECT_NO_THROW(app.Resolve<Item>());
  EXPECT_EQ(attempts, 2);
}

// A scene component with method injection.
struct EntryPoint : Widget, Injectable {
  // Call resolves an argument for each parameter of Construct and then invokes it on this object,
  // so that signature is the list of dependencies.
  void Inject(Context& c) override { c.Call(this, &EntryPoint::Construct); }
  void Construct(ILog& l, Ref<Widget> w, std::vector<Item*> i) {
    ++calls;
    log = &l;
    widget = w;
    items = std::move(i);
  }
  int calls = 0;
  ILog* log = nullptr;
  Ref<Widget> widget;
  std::vector<Item*> items;
};
// A plain class with field injection.
struct Loader : Injectable {
  void Inject(Context& c) override { log = &c.Resolve<ILog>(); }
  ILog* log = nullptr;
};

class InjectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Bind<ILog>().To<OtherLog>();
    app.Bind<Widget>().FromInstance(&widget);
  }
  Context app{"Application"};
  Widget widget;
};

TEST_F(InjectionTest, ConstructMethodGetsEveryParameterOnce) {
  Item item;
  app.Bind<Item>().FromInstance(&item);
  EntryPoint entry;
  app.Inject(entry);
  app.Inject(entry);  // scene loading and a binding may both reach it
  EXPECT_EQ(entry.calls, 1);
  EXPECT_EQ(entry.log->Tag(), "other");
  EXPECT_EQ(entry.widget.get(), &widget);
  EXPECT_THAT(entry.items, ElementsAre(&item));
}

TEST_F(InjectionTest, ContainerInjectsWhatItCreatesAndIsGiven) {
  EntryPoint given;
  app.Bind<EntryPoint>().FromInstance(&given);
  app.Bind<Loader>();
  // The given entry is not resolved anywhere, so Start is what injects it; with no Item bound, its
  // vector parameter is empty. Loader is lazy and gets injected when the Resolve below creates it.
  app.Start();
  EXPECT_EQ(given.calls, 1);  // given instances are injected at start
  EXPECT_EQ(app.Resolve<Loader>().log, &app.Resolve<ILog>());
  EXPECT_TRUE(app.Instantiate<Loader>()->injected());
}

TEST(Injection, InjectionFailureNamesTheTarget) {
  Context app("Application");
  EntryPoint entry;
  try {
    // Nothing is bound, so the injection fails. The expected text stops at the arrow: it fixes the
    // start of the chain, not which dependency failed first.
    app.Inject(entry);
    FAIL();
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("(resolving engine::di::(anonymous namespace)::EntryPoint -> "));
  }
}

TEST(Injection, InstantiateCreatesAFreshUnboundObject) {
  Context app("Application");
  app.BindInterfacesTo<Service, ILog, IClock>();
  auto a = app.Instantiate<Consumer>();
  auto b = app.Instantiate<Consumer>();
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(&a->log, &b->log);
  EXPECT_FALSE(app.HasBinding<Consumer>());
}

// Lifecycle: records construction, Initialize and Dispose.
template <int N>
struct Step : Initializable, Disposable {
  // Each N is a type of its own, so steps can be bound side by side, and N labels their events.
  // Deletion is recorded apart from Dispose because both orders matter.
  Step() { g_events.push_back("new " + std::to_string(N)); }
  ~Step() override { g_events.push_back("delete " + std::to_string(N)); }
  void Initialize() override { g_events.push_back("init " + std::to_string(N)); }
  void Dispose() override { g_events.push_back("dispose " + std::to_string(N)); }
};
// Acts as step 3 and needs step 4 in its constructor. Step 4 is bound after it in the tests but
// has to be created before it, so creation and binding order differ.
struct Depends : Initializable, Disposable {
  using Ctor = di::Ctor<Step<4>&>;
  explicit Depends(Step<4>&) { g_events.push_back("new 3"); }
  ~Depends() override { g_events.push_back("delete 3"); }
  void Initialize() override { g_events.push_back("init 3"); }
  void Dispose() override { g_events.push_back("dispose 3"); }
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  std::vector<std::function<void()>> queued;
  Context::Scheduler scheduler = [this](std::function<void()> fn) { queued.push_back(std::move(fn)); };
  void RunQueued() {
    // Taking the batch out first lets a callback queue more work without changing the vector being
    // walked; that work waits for the next run. clear() gives the moved-from vector a definite
    // empty state.
    auto batch = std::move(queued);
    queued.clear();
    for (auto& fn : batch) fn();
  }
};

TEST_F(Lifecycle, NonLazyAtStartThenInitializeInBindingOrderThroughTheScheduler) {
  Context app("Application", nullptr, scheduler);
  app.Bind<Step<1>>().NonLazy();
  app.Bind<Step<2>>();  // lazy: untouched at start
  app.Bind<Depends>().NonLazy();
  app.Bind<Step<4>>();  // lazy, but created for Depends
  // Start creates step 1, then reaches Depends, which pulls in step 4 before itself: new 1, new 4,
  // new 3. Their initialisation is queued as one callback.
  app.Start();
  EXPECT_THAT(g_events, ElementsAre("new 1", "new 4", "new 3"));
  ASSERT_EQ(queued.size(), 1u);

  g_events.clear();
  RunQueued();
  // Binding order, not creation order: step 4 was created before step 3 but is bound after it.
  EXPECT_THAT(g_events, ElementsAre("init 1", "init 3", "init 4"));

  g_events.clear();
  app.Resolve<Step<2>>();  // created later: initialised in the next phase, not at once
  EXPECT_THAT(g_events, ElementsAre("new 2"));
  ASSERT_EQ(queued.size(), 1u);
  RunQueued();
  EXPECT_THAT(g_events, ElementsAre("new 2", "init 2"));
}

TEST_F(Lifecycle, ChildUsesTheParentsSchedulerAndAGoneContextSkipsItsCallback) {
  Context app("Application", nullptr, scheduler);
  app.Start();
  {
    Context level("Level", &app);
    level.Bind<Step<1>>().NonLazy();
    level.Start();
  }
  // One callback comes from app, which has nothing to initialise, and one from the level, which
  // took its parent's scheduler. Step 1 was disposed and deleted before the queue ran, so init 1
  // must not appear.
  ASSERT_EQ(queued.size(), 2u);
  RunQueued();  // the level context is gone: its callback does nothing
  EXPECT_THAT(g_events, ElementsAre("new 1", "dispose 1", "delete 1"));
}

TEST_F(Lifecycle, WithoutSchedulerStartInitializesAtOnce) {
  Context app("Application");
  app.Bind<Step<1>>().NonLazy();
  app.Start();
  EXPECT_THAT(g_events, ElementsAre("new 1", "init 1"));
}

struct Throws : Disposable {
  void Dispose() override { throw std::runtime_error("dispose failed"); }
};

TEST_F(Lifecycle, DisposeNewestFirstThenRelease) {
  LogCapture log;
  // Lives outside the block because the context borrows it: it gets disposed but not deleted, so
  // the list has no delete 5.
  Step<5> given;
  {
    Context app("Application", nullptr, scheduler);
    app.Bind<Step<1>>().NonLazy();
    app.Bind<Throws>().NonLazy();
    app.Bind<Depends>().NonLazy();
    app.Bind<Step<4>>();
    app.Bind<Step<5>>().FromInstance(&given);
    app.Bind<Step<2>>();  // never created: never disposed
    app.Start();
    g_events.clear();
  }
  // Teardown takes two passes, Dispose and then deletion, so an object can still use its
  // dependencies while disposing. Creation ran 1, Throws, 4, 3, with the given 5 counted as
  // newest; reversed, that is 5, 3, 4, Throws, 1. Throws records no event: its exception is logged
  // and step 1 is still disposed after it.
  EXPECT_THAT(g_events, ElementsAre("dispose 5", "dispose 3", "dispose 4", "dispose 1", "delete 3", "delete 4",
                                    "delete 1"));
  EXPECT_TRUE(log.Contains(LogKind::Exception, "dispose failed"));
}

struct Module : Installer {
  void InstallBindings(Context& c) override { c.Bind<ILog>().To<OtherLog>(); }
};
struct ModuleWithDeps {
  using Ctor = di::Ctor<IClock&>;
  explicit ModuleWithDeps(IClock& c) : clock(c) {}
  // Now() is read during installation and captured by value, so the factory keeps no reference to
  // the installer or its clock.
  void InstallBindings(Context& c) { c.Bind<Item>().FromFactory([n = clock.Now()](Context&) { return std::make_unique<Item>(Item{n}); }); }
  IClock& clock;
};

TEST(Installers, InstallRunsTheirBindings) {
  Context app("Application");
  Module module;
  app.Install(module);
  Context level("Level", &app);
  // Has to precede the Install below, which creates ModuleWithDeps and finds its clock through the
  // level's parent. Service's Now() gives 42, which becomes the Item's id.
  app.Bind<IClock>().To<Service>();
  level.Install<ModuleWithDeps>();
  EXPECT_EQ(level.Resolve<ILog>().Tag(), "other");
  EXPECT_EQ(level.Resolve<Item>().id, 42);
}

}  // namespace
}  // namespace engine::di
