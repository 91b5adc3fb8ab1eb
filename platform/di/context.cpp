/*
 * Holds the part of the container that needs no templates: recording bindings, producing their
 * instances, finding them by type and tearing them down. A lookup walks from the asking context
 * through its parents, and the context that holds the binding produces its instances on first
 * demand. Producing also injects them, notes them for disposal and, once the context has started,
 * schedules initialisation. One chain of type names is shared by every context and feeds the error
 * messages.
 */
#include "platform/di/context.h"

#include <algorithm>
#include "platform/engine/demangle.h"
#include "platform/engine/log.h"

namespace engine::di {

namespace {

// The types being resolved right now, outermost first (one thread).
std::vector<std::string>& Chain() {
  static std::vector<std::string> chain;
  return chain;
}

std::string ChainText() {
  std::string text;
  for (const std::string& name : Chain()) {
    if (!text.empty()) text += " -> ";
    text += name;
  }
  return text;
}

}  // namespace

std::string TypeName(const std::type_info& type) { return DemangledName(type); }

namespace detail {

ChainEntry::ChainEntry(std::string name) { Chain().push_back(std::move(name)); }
// Also runs while an exception unwinds, so a failed resolve leaves no stale names for the next
// message.
ChainEntry::~ChainEntry() { Chain().pop_back(); }

}  // namespace detail

Context::Context(std::string name, Context* parent, Scheduler scheduler)
    : name_(std::move(name)), parent_(parent), scheduler_(std::move(scheduler)) {
  if (parent_) {
    parent_->children_.push_back(this);
    if (!scheduler_) scheduler_ = parent_->scheduler_;
  }
}

Context::~Context() {
  // Expires the weak pointer held by a queued initialise callback, which then returns without
  // touching this context.
  alive_.reset();
  for (Context* child : children_) {
    Log::Errorf("di: context \"{}\" destroyed before its child \"{}\"; the child loses its parent", name_,
                child->name_);
    // Without this the child's lookups and its destructor would follow a dangling pointer.
    child->parent_ = nullptr;
  }
  if (parent_) std::erase(parent_->children_, this);

  // Newest first: what was created later may use what was created earlier.
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
    detail::Instance& i = it->binding->instances[it->instance];
    if (!i.disposable || !i.Alive()) continue;
    try {
      i.disposable->Dispose();
    } catch (...) {
      // Logged rather than rethrown, so the remaining instances still get their Dispose.
      Log::Exception(std::current_exception());
    }
  }
  // A second pass, so no Dispose runs after the context has begun releasing what it holds.
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) it->binding->instances[it->instance].keep.reset();
  while (!bindings_.empty()) bindings_.pop_back();
}

void Context::Fail(const std::string& what) const {
  std::string message = "di: " + what + " in context " + Lineage();
  // A chain of one usually just repeats the type that was asked for, so it is left out.
  if (Chain().size() > 1) message += " (resolving " + ChainText() + ")";
  throw Error(message);
}

std::string Context::Lineage() const {
  std::string text;
  for (const Context* c = this; c; c = c->parent_) {
    if (!text.empty()) text += " <- ";
    text += "\"" + c->name_ + "\"";
  }
  return text;
}

detail::Binding& Context::AddBinding(std::vector<detail::Contract> contracts) {
  if (started_) Fail("cannot bind " + *contracts[0].name + " after the context started");
  auto binding = std::make_unique<detail::Binding>();
  binding->index = bindings_.size();
  binding->contracts = std::move(contracts);
  for (std::size_t i = 0; i < binding->contracts.size(); ++i) {
    auto& entries = byType_[binding->contracts[i].type];
    // A type listed twice in one binding is entered once; otherwise ResolveOne would count two
    // matches and report an ambiguity.
    bool listed = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.binding == binding.get(); });
    if (!listed) entries.push_back({binding.get(), i});
  }
  bindings_.push_back(std::move(binding));
  return *bindings_.back();
}

void Context::SetSource(detail::Binding& b, detail::Source source, bool array,
                        std::function<std::vector<detail::Instance>(Context&)> produce,
                        std::vector<detail::Instance> given) {
  // The source that Bind sets by itself may be replaced once; the replacement clears
  // defaultSource, so another one fails.
  if (b.source != detail::Source::None && !b.defaultSource)
    Fail("binding of " + *b.contracts[0].name + " was given a second source");
  b.source = source;
  b.defaultSource = false;
  b.array = array;
  b.produce = std::move(produce);
  b.given = std::move(given);
}

void Context::Start() {
  if (started_) Fail("Start called twice");
  // Checked before anything is created, so a missing source leaves the context unstarted.
  for (const auto& b : bindings_)
    if (b->source == detail::Source::None)
      Fail("binding of " + *b->contracts[0].name + " has no source (To, FromFactory, FromInstance or FromComponentOn)");
  started_ = true;
  for (const auto& b : bindings_)
    if (b->nonLazy || b->source == detail::Source::Given) {
      detail::ChainEntry entry(*b->contracts[0].name);
      Produce(*b);
    }
  // Covers instances resolved before Start, for which Produce scheduled nothing.
  ScheduleInitialize();
}

void Context::Produce(detail::Binding& b) {
  using State = detail::Binding::State;
  if (b.state == State::Ready) return;
  // Reached when producing a binding asks for itself again: if A's constructor needs B and B's
  // needs A, the chain reads A -> B -> A.
  if (b.state == State::Producing) throw Error("di: dependency cycle " + ChainText() + " in context " + Lineage());
  if (b.source == detail::Source::None) Fail("binding of " + *b.contracts[0].name + " has no source");

  b.state = State::Producing;
  try {
    b.instances = b.source == detail::Source::Given ? std::move(b.given) : b.produce(*this);
  } catch (...) {
    // Back to Pending, so a later resolve tries again instead of reporting a cycle.
    b.state = State::Pending;
    throw;
  }
  // Ready before injection, so two objects may refer to each other through Inject; one of them
  // then sees the other before its injection has finished.
  b.state = State::Ready;

  bool initializable = false;
  for (std::size_t i = 0; i < b.instances.size(); ++i) {
    detail::Instance& inst = b.instances[i];
    if (inst.injectable && inst.Alive()) Inject(*inst.injectable);
    // Recorded after Inject, so dependencies first produced during injection come earlier in the
    // list and are disposed later.
    created_.push_back({&b, i});
    initializable = initializable || inst.initializable;
  }
  if (initializable && started_) ScheduleInitialize();
}

void Context::Inject(Injectable& target) {
  if (target.injected_) return;
  // Set before the call, so a target reached again from its own Inject is not injected twice.
  target.injected_ = true;
  detail::ChainEntry entry(TypeName(typeid(target)));
  target.Inject(*this);
}

void* Context::ResolveOne(std::type_index type, const std::string& name, bool required) {
  for (Context* c = this; c; c = c->parent_) {
    auto found = c->byType_.find(type);
    if (found == c->byType_.end() || found->second.empty()) continue;
    const auto& entries = found->second;
    // Only the nearest context with a match counts: a child's binding hides its parent's and is
    // not ambiguous with it.
    if (entries.size() > 1)
      c->Fail(std::to_string(entries.size()) + " bindings match " + name + "; bind it once or ask for every one");
    detail::Binding& b = *entries[0].binding;
    if (b.array) c->Fail(name + " is bound as an array; ask for every one (ResolveAll or std::vector<T*>)");
    c->Produce(b);
    detail::Instance& inst = b.instances[0];
    if (!inst.Alive()) {
      if (!required) return nullptr;
      c->Fail("the " + name + " bound here was destroyed");
    }
    // The cast goes through the concrete type, because a base class may sit at a different address
    // within the object.
    return b.contracts[entries[0].contract].cast(inst.object);
  }
  if (!required) return nullptr;
  Fail("nothing is bound to " + name);
}

// Unlike ResolveOne, a match here does not hide the parents' matches, and array bindings are
// accepted. Pending bindings are produced on the way.
std::vector<void*> Context::ResolveMany(std::type_index type) {
  std::vector<void*> out;
  for (Context* c = this; c; c = c->parent_) {
    auto found = c->byType_.find(type);
    if (found == c->byType_.end()) continue;
    for (const Entry& e : found->second) {
      c->Produce(*e.binding);
      for (const detail::Instance& inst : e.binding->instances)
        if (inst.Alive()) out.push_back(e.binding->contracts[e.contract].cast(inst.object));
    }
  }
  return out;
}

// Produces nothing, so a resolve can still fail after this returns true, for example on several
// matches.
bool Context::HasBinding(std::type_index type) const {
  for (const Context* c = this; c; c = c->parent_) {
    auto found = c->byType_.find(type);
    if (found != c->byType_.end() && !found->second.empty()) return true;
  }
  return false;
}

void Context::ScheduleInitialize() {
  if (initializePending_) return;
  initializePending_ = true;
  std::weak_ptr<char> alive = alive_;
  auto run = [this, alive] {
    if (alive.expired()) return;  // the context was destroyed first
    // Cleared before the pass, so an instance created by an Initialize call can schedule another
    // one.
    initializePending_ = false;
    RunInitialize();
  };
  if (scheduler_) {
    scheduler_(std::move(run));
  } else {
    run();
  }
}

void Context::RunInitialize() {
  // Bindings are closed once started, so indices stay valid while
  // Initialize resolves (and creates) further instances.
  for (std::size_t b = 0; b < bindings_.size(); ++b) {
    auto& instances = bindings_[b]->instances;
    for (std::size_t i = 0; i < instances.size(); ++i) {
      detail::Instance& inst = instances[i];
      if (!inst.initializable || inst.initialized || !inst.Alive()) continue;
      // Set before the call: without a scheduler, an instance created inside Initialize starts a
      // nested pass at once, which would otherwise initialise this one again.
      inst.initialized = true;
      inst.initializable->Initialize();
    }
  }
}

}  // namespace engine::di
