/*
 * Keeps live colliders in numbered slots and turns their overlaps into enter and exit calls once
 * per step. Step samples the shapes by slot, collects overlapping pairs through two grids, sorts
 * them by key and merges them with contacts_ from the step before. Slots get reused, so pairs are
 * recognised across steps by serial and generation. Handlers run last, and each event is checked
 * again before every call. The queries bypass the grids and sample colliders on the spot.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/character_controller.h"

namespace engine::physics {
namespace {

bool PendingDestroy(const Collider* c) {
  if (c->IsDestroyPending()) return true;
  for (const Transform* t = c->transform(); t; t = t->parent())
    if (t->gameObject()->IsDestroyPending()) return true;
  return false;
}

struct SteppingGuard {
  bool& flag;
  explicit SteppingGuard(bool& f) : flag(f) { flag = true; }
  ~SteppingGuard() { flag = false; }
};

}  // namespace

// Orders the step's candidates by key (keys are unique, so any correct sort
// gives the same order): byte by byte from the lowest, skipping the bytes all
// keys share. Serials use few of their bits, so this takes two to four passes
// and beats a comparison sort on a crowd's few hundred pairs.
void PhysicsWorld::SortByKey(std::vector<Candidate>& items, std::vector<Candidate>& scratch) {
  const std::size_t n = items.size();
  if (n < 2) return;
  std::uint64_t anyBit = 0, everyBit = ~std::uint64_t{0};
  for (const Candidate& c : items) {
    anyBit |= c.key;
    everyBit &= c.key;
  }
  // A bit varies when some key has it and another lacks it. Keys 0x0105 and 0x0107 give any
  // 0x0107, every 0x0105, varying 0x0002, so only the lowest byte needs a pass.
  const std::uint64_t varying = anyBit ^ everyBit;
  scratch.resize(n);
  std::array<std::uint32_t, 256> next;
  for (int shift = 0; shift < 64; shift += 8) {
    if (((varying >> shift) & 0xff) == 0) continue;
    next.fill(0);
    for (const Candidate& c : items) ++next[(c.key >> shift) & 0xff];
    std::uint32_t sum = 0;
    for (std::uint32_t& k : next) {
      const std::uint32_t here = k;
      k = sum;
      sum += here;
    }
    // Walking forward keeps items with equal bytes in their order from the earlier passes; the
    // sort by lower bytes would be lost otherwise.
    for (const Candidate& c : items) scratch[next[(c.key >> shift) & 0xff]++] = c;
    items.swap(scratch);
  }
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddPhaseHook(Phase::AfterPhysicsStep, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
  engine_.RemovePhaseHook(hook_);
  ForEachLive([](Collider* c) {
    c->liveIndex_ = -1;
    c->world_ = nullptr;
  });
}

void PhysicsWorld::SetCellSize(float size) {
  // The negated >= refuses NaN too. An accepted size reaches the static grid at the next step,
  // through SampleAll's comparison with staticsCellSize_.
  if (!(size >= 0.05f) || !std::isfinite(size)) {
    Log::Warningf("Physics cell size {} refused; it stays {}", size, cellSize_);
    return;
  }
  cellSize_ = size;
}

// Does nothing for a collider that already has a slot. Freed slots are reused, so slot order says
// nothing about creation order.
void PhysicsWorld::Add(Collider* c) {
  if (c->liveIndex_ >= 0) return;
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[slot] = c;
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(c);
  }
  c->liveIndex_ = static_cast<int>(slot);
  ++liveCount_;
}

void PhysicsWorld::Remove(Collider* c) {
  const int i = c->liveIndex_;
  if (i < 0) return;
  // The slot is emptied, not erased, because the other colliders' liveIndex_ and the ids in the
  // static grid are positions in this vector.
  slots_[static_cast<std::size_t>(i)] = nullptr;
  freeSlots_.push_back(static_cast<std::uint32_t>(i));
  c->liveIndex_ = -1;
  --liveCount_;
  if (c->staticKind_ >= 0) staticsDirty_ = true;  // its slot is filed in the static grid
  c->staticKind_ = -1;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::SetDetached(const GameObject* object, bool detached) {
  if (!object) return;
  const bool changed = detached ? detached_.try_emplace(object->InstanceId(), const_cast<GameObject*>(object)).second
                                : detached_.erase(object->InstanceId()) > 0;
  if (changed) BodyLayoutChanged();
}

bool PhysicsWorld::IsDetached(const GameObject* object) const {
  return object && !detached_.empty() && detached_.count(object->InstanceId()) > 0;
}

void PhysicsWorld::Step() {
  if (stepping_) return;  // a handler cannot nest a step inside this one
  SteppingGuard guard(stepping_);
  ++stepCount_;
  std::erase_if(detached_, [](const auto& entry) { return !entry.second; });
  SampleAll();
  FindPairs();
  SortByKey(candidates_, scratch_);

  // Compare with the previous step's contacts (both lists sorted by key).
  std::vector<Contact> next;
  next.reserve(candidates_.size());
  std::vector<Contact> exits, enters;
  auto fresh = [](const Candidate& c) {
    return Contact{c.key, Ref<Collider>(c.a), Ref<Collider>(c.b), c.a->generation_, c.b->generation_};
  };
  // An exit needs both sides sampled in this step and of the same generation as when the pair was
  // recorded. A collider without a shape this step has an old stamp, so its pairs end silently.
  auto stayedLive = [this](const Contact& old) {
    const Collider* a = old.a.get();
    const Collider* b = old.b.get();
    return a && b && a->stepStamp_ == stepCount_ && b->stepStamp_ == stepCount_ && a->generation_ == old.genA &&
           b->generation_ == old.genB;
  };
  std::size_t p = 0, q = 0;
  // Merge walk over the two lists. With old keys 3, 5 and new keys 5, 8: 3 is only old and becomes
  // an exit, 5 is in both and carries over, 8 is only new and becomes an enter.
  while (p < candidates_.size() || q < contacts_.size()) {
    if (q == contacts_.size() || (p < candidates_.size() && candidates_[p].key < contacts_[q].key)) {
      next.push_back(fresh(candidates_[p++]));
      enters.push_back(next.back());
    } else if (p == candidates_.size() || contacts_[q].key < candidates_[p].key) {
      if (stayedLive(contacts_[q])) exits.push_back(std::move(contacts_[q]));
      ++q;
    } else {
      const Candidate& c = candidates_[p++];
      Contact& old = contacts_[q++];
      if (old.genA == c.a->generation_ && old.genB == c.b->generation_) {
        next.push_back(std::move(old));
      } else {  // one side left and came back since: a new arrival
        next.push_back(fresh(c));
        enters.push_back(next.back());
      }
    }
  }
  // Stored before any handler runs, so Contacts and InContact called from a handler already
  // describe this step.
  contacts_ = std::move(next);

  Dispatch(exits, &Behaviour::OnTriggerExit);
  Dispatch(enters, &Behaviour::OnTriggerEnter);
}

void PhysicsWorld::SampleAll() {
  const std::size_t n = slots_.size();
  samples_.resize(n);
  if (staticsCellSize_ != cellSize_) staticsDirty_ = true;
  for (std::size_t i = 0; i < n; ++i) {
    Sample& s = samples_[i];
    Collider* c = slots_[i];
    s.collider = c;
    s.shape = c ? c->Sample() : nullptr;
    // The static grid goes stale when a static collider comes, goes, changes
    // its kind or its shape.
    const int kind = !s.shape || c->body_ ? -1 : (c->isTrigger() ? 1 : 0);
    // kind is -1 for a collider with a body or without a shape, 0 for a solid static, 1 for a
    // static trigger. Shape versions matter only for statics, as the grid of colliders with bodies
    // is rebuilt each step.
    if (c && (kind != c->staticKind_ || (kind >= 0 && c->filedVersion_ != c->shapeVersion_))) {
      staticsDirty_ = true;
      c->staticKind_ = kind;
    }
    // samples_ keeps its entries between steps, so the fields below are stale when shape is null;
    // readers must test shape first.
    if (!s.shape) continue;
    s.bounds = c->bounds_;
    s.body = c->body_;
    s.serial = c->serial_;
    s.trigger = kind >= 0 ? kind == 1 : c->isTrigger();
    c->stepStamp_ = stepCount_;
  }
}

void PhysicsWorld::FindPairs() {
  const std::size_t n = samples_.size();
  const std::size_t maxColumns = std::max<std::size_t>(1024, 4 * n);
  if (staticsDirty_) {
    statics_.Clear();
    for (std::uint32_t i = 0; i < n; ++i) {
      const Sample& s = samples_[i];
      if (!s.shape || s.body) continue;
      statics_.Add(s.bounds, i, s.trigger);
      s.collider->filedVersion_ = s.collider->shapeVersion_;
    }
    statics_.Build(cellSize_, maxColumns);
    staticsDirty_ = false;
    staticsCellSize_ = cellSize_;
  }
  bodies_.Clear();
  for (std::uint32_t i = 0; i < n; ++i) {
    const Sample& s = samples_[i];
    if (s.shape && s.body) bodies_.Add(s.bounds, i, s.trigger);
  }
  bodies_.Build(cellSize_, maxColumns);

  // seen_[j] holds the last i that looked at slot j, so a neighbour spanning several columns is
  // considered once per i with no reset in between. UINT32_MAX stands for nobody yet.
  seen_.assign(n, UINT32_MAX);
  candidates_.clear();
  // Only colliders with a body look around (static ones never pair with each
  // other); a solid one looks only at triggers.
  for (std::uint32_t i = 0; i < n; ++i) {
    const Sample& s = samples_[i];
    if (!s.shape || !s.body) continue;
    if (SpatialGrid::Oversized(s.bounds, cellSize_)) {
      for (std::uint32_t j = 0; j < n; ++j) ConsiderPair(i, j);
      continue;
    }
    auto visit = [&](std::uint32_t j) {
      if (seen_[j] == i) return;
      seen_[j] = i;
      ConsiderPair(i, j);
    };
    statics_.Query(s.bounds, !s.trigger, visit);
    bodies_.Query(s.bounds, !s.trigger, visit);
  }
}

void PhysicsWorld::ConsiderPair(std::uint32_t i, std::uint32_t j) {
  const Sample& x = samples_[i];  // has a body
  const Sample& y = samples_[j];
  if (i == j || !y.shape) return;
  if (!x.trigger && !y.trigger) return;
  // When both sides have a body both look around, and the pair comes up twice: slots 2 and 7 pass
  // at i = 2 and stop at i = 7. A static y never looks, so it skips these tests.
  if (y.body) {
    if (y.body == x.body) return;  // one body
    if (j < i) return;             // two bodies: the pair is taken from the lower slot
  }
  if (!x.bounds.Overlaps(y.bounds) || !Overlap(*x.shape, *y.shape)) return;
  // The earlier serial goes in the high half whatever the slot order: serials 3 and 7 give (3 <<
  // 32) | 7 both ways, so keys can be compared between steps.
  if (x.serial < y.serial)
    candidates_.push_back({(std::uint64_t{x.serial} << 32) | y.serial, x.collider, y.collider});
  else
    candidates_.push_back({(std::uint64_t{y.serial} << 32) | x.serial, y.collider, x.collider});
}

bool PhysicsWorld::StillValid(const Contact& e) {
  const Collider* a = e.a.get();
  const Collider* b = e.b.get();
  return a && b && a->live() && b->live() && a->generation_ == e.genA && b->generation_ == e.genB &&
         !PendingDestroy(a) && !PendingDestroy(b);
}

void PhysicsWorld::Dispatch(const std::vector<Contact>& events, void (Behaviour::*hook)(Collider*)) {
  for (const Contact& e : events) {
    Deliver(e, e.a.get(), e.b.get(), hook);
    Deliver(e, e.b.get(), e.a.get(), hook);
  }
}

void PhysicsWorld::Deliver(const Contact& e, Collider* self, Collider* other, void (Behaviour::*hook)(Collider*)) {
  if (!StillValid(e)) return;
  GameObject* own = self->gameObject();
  GameObject* forwarded = self->forwardTo_.get();
  // The second entry is null when the collider forwards to its own object, which would otherwise
  // hear the event twice.
  for (GameObject* g : {own, forwarded == own ? nullptr : forwarded}) {
    if (!g) continue;
    // Handlers may add or destroy components, so the receivers are collected first as Refs; a
    // behaviour added meanwhile misses this event.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& c : g->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(b);
    for (const Ref<Behaviour>& r : receivers) {
      Behaviour* b = r.get();
      if (!b || b->IsDestroyPending() || !b->awoken() || b->fieldChecksFailed()) continue;
      // Checked before each receiver, as the one before may have ended the contact. Returning also
      // skips the forwarded object.
      if (!StillValid(e)) return;
      try {
        (b->*hook)(other);
      } catch (const std::exception& ex) {
        Log::Exception(ex);
      } catch (...) {
        Log::Exception(std::string("unknown exception in a trigger hook"));
      }
    }
  }
}

// ---------------------------------------------------------------- inspection

std::vector<std::pair<Collider*, Collider*>> PhysicsWorld::Contacts() const {
  std::vector<std::pair<Collider*, Collider*>> out;
  for (const Contact& c : contacts_)
    if (c.a && c.b) out.emplace_back(c.a.get(), c.b.get());
  return out;
}

// Builds the key as ConsiderPair does, so the argument order does not matter, and relies on
// contacts_ being sorted. It answers for the last step: a collider disabled since then still
// counts until the next one.
bool PhysicsWorld::InContact(const Collider* a, const Collider* b) const {
  if (!a || !b) return false;
  std::uint32_t x = a->serial_, y = b->serial_;
  if (x > y) std::swap(x, y);
  const std::uint64_t key = (std::uint64_t{x} << 32) | y;
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                             [](const Contact& c, std::uint64_t k) { return c.key < k; });
  return it != contacts_.end() && it->key == key && it->a && it->b;
}

// ---------------------------------------------------------------- queries

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers) {
  const float len = Magnitude(direction);
  // The negated comparisons also refuse NaN. Dividing by the length makes t a distance in world
  // units.
  if (!(len > 1e-12f) || !(maxDistance >= 0)) return std::nullopt;
  const Vector3 dir = direction / len;
  std::optional<RaycastHit> best;
  std::uint32_t bestSerial = 0;
  ForEachLive([&](Collider* c) {
    if (triggers == QueryTriggers::Ignore && c->isTrigger()) return;
    if (!mask.Contains(c->gameObject()->layer())) return;
    const WorldShape* shape = c->Sample();
    if (!shape) return;
    float t;
    Vector3 normal;
    if (!RayShape(*shape, origin, dir, maxDistance, t, normal)) return;
    // On equal distance the lower serial wins, so slot reuse cannot change the answer.
    if (best && (t > best->distance || (t == best->distance && c->serial_ > bestSerial))) return;
    best = RaycastHit{c, origin + dir * t, normal, t};
    bestSerial = c->serial_;
  });
  return best;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> out;
  const WorldShape probe = WorldShape::Sphere(centre, radius);
  const Bounds area = probe.bounds();
  ForEachLive([&](Collider* c) {
    if (triggers == QueryTriggers::Ignore && c->isTrigger()) return;
    if (!mask.Contains(c->gameObject()->layer())) return;
    const WorldShape* shape = c->Sample();
    if (shape && c->bounds_.Overlaps(area) && Overlap(probe, *shape)) out.push_back(c);
  });
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
  return out;
}

// Appends to `out` without clearing it. Only bounding boxes are compared with `area`, so a listed
// shape need not reach into it.
void PhysicsWorld::CollectObstacles(const CharacterController* self, const Bounds& area, std::vector<WorldShape>& out) {
  ForEachLive([&](Collider* c) {
    if (c == self || c->isTrigger()) return;
    if (!self->collisionMask().Contains(c->gameObject()->layer())) return;
    if (c->transform()->IsChildOf(self->transform())) return;
    const WorldShape* shape = c->Sample();
    if (!shape) return;
    // Without the null test a controller with no body would match every static collider, null with
    // null, and collect none of them.
    if (self->body_ && c->body_ == self->body_) return;
    if (c->bounds_.Overlaps(area)) out.push_back(*shape);
  });
}

}  // namespace engine::physics
