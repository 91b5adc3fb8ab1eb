/*
 * Plans paths on the baked meshes and moves the crowd of agents along them once per Navigation
 * phase. A query or a new destination first projects its points onto one mesh, then plans a
 * polygon route and its corners there. Each agent gets a slot, found by the index stored in the
 * agent, and the step walks a list of slots sorted by serial_. The step runs in separate passes
 * that finish for the whole crowd before the next begins. Meshes stay owned by their surfaces and
 * are held here as raw pointers, so a surface must be removed while its mesh still exists.
 */
#include "platform/navigation/navigation_world.h"

#include <DetourCommon.h>
#include <DetourLocalBoundary.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"
#include "platform/navigation/baked_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"

namespace engine::navigation {

namespace {

// A route that needs more polygons is cut here, and PlanOn then reports it as partial because its
// last polygon is not the goal's.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 256;
// Steering needs only the next corner; the few after it tell whether the end is near enough to
// brake for.
constexpr int kSteerCorners = 4;
constexpr int kMaxNeighbours = 6;
constexpr int kPushIterations = 4;
// Floor for the arrival tests, so that an agent with a stopping distance of zero still counts as
// arrived.
constexpr float kArriveEpsilon = 1e-4f;
// Transform moves smaller than this are our own writes rounding, not warps.
constexpr float kMovedEpsilon = 1e-4f;

float Flat(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
float FlatDistance(const Vector3& a, const Vector3& b) { return Flat(a - b); }

Vector3 FromRaw(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

// One agent in the crowd.
struct NavMeshWorld::Slot {
  NavMeshAgent* agent = nullptr;
  // Owned by its surface; RemoveSurface sets it to null before the mesh can go.
  BakedMesh* mesh = nullptr;  // null: not placed on a mesh yet
  dtPathCorridor corridor;
  dtLocalBoundary boundary;
  Vector3 pos{0, 0, 0};      // on the mesh
  // Settle compares the transform with this to notice moves made by other code.
  Vector3 written{0, 0, 0};  // what we last wrote to the transform
  Vector3 vel{0, 0, 0};      // current velocity
  Vector3 dvel{0, 0, 0};     // desired velocity this step
  Vector3 nvel{0, 0, 0};     // after avoidance
  Vector3 push{0, 0, 0};
  bool arrived = false;
  // Set while integrating and read by the push and move passes; arrived itself changes only at the
  // end of the step, so walking() stays true until then.
  bool arriving = false;  // reaches the destination in this step
  float remaining = 0;    // along the steering corners (lower bound when the end is not among them)
  bool endInSight = false;
  int neighbours[kMaxNeighbours] = {};
  int neighbourCount = 0;
  // Filled on demand by the const RemainingOf, hence mutable. Whatever moves the agent or changes
  // its path must clear remainingValid or refill the cache.
  mutable float remainingCache = 0;
  mutable bool remainingValid = false;

  // The corridor has no polygon buffer until init, so this must come before any reset or
  // setCorridor.
  Slot() { corridor.init(kMaxPathPolys); }
  // An arrived agent keeps hasPath_ but no longer walks; one that lost its mesh does not walk
  // either, even with hasPath_ still set.
  bool walking() const { return agent->hasPath_ && !arrived && mesh; }
};

// The query comes from Detour's allocator, so it has to go back through Detour's own free
// function.
void NavMeshWorld::AvoidanceDeleter::operator()(dtObstacleAvoidanceQuery* q) const { dtFreeObstacleAvoidanceQuery(q); }

NavMeshWorld::NavMeshWorld(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddPhaseHook(Phase::Navigation, [this] { Step(engine_.time().deltaTime); });
  // Sized for the most the step adds: one circle per kept neighbour and 8 wall segments, which is
  // all a dtLocalBoundary stores.
  avoidance_.reset(dtAllocObstacleAvoidanceQuery());
  avoidance_->init(kMaxNeighbours, 8);
}

NavMeshWorld::~NavMeshWorld() {
  // The hook captures this, so it goes first. Agents and surfaces may outlive the world, so their
  // links back are cleared below.
  engine_.RemovePhaseHook(hook_);
  for (auto& s : slots_)
    if (s && s->agent) {
      s->agent->world_ = nullptr;
      s->agent->crowdIndex_ = -1;
    }
  for (BakedMesh* m : meshes_)
    if (m->surface) m->surface->registered_ = false;
}

NavMeshWorld* NavMeshWorld::Find() {
  Engine* e = Engine::TryCurrent();
  return e ? e->TryService<NavMeshWorld>() : nullptr;
}

void NavMeshWorld::AddSurface(NavMeshSurface* surface) {
  // A surface whose bake failed has no mesh and is simply not listed.
  if (surface->mesh_) meshes_.push_back(surface->mesh_.get());
}

void NavMeshWorld::RemoveSurface(NavMeshSurface* surface) {
  // Reads the pointer from the surface, so call this before the surface resets or replaces mesh_.
  BakedMesh* mesh = surface->mesh_.get();
  if (!mesh) return;
  meshes_.erase(std::remove(meshes_.begin(), meshes_.end(), mesh), meshes_.end());
  for (auto& s : slots_)
    if (s && s->agent && s->mesh == mesh) {
      // Agents stay in the crowd without a mesh; each later step tries to place them again, so
      // they resume on a new bake but without their old path.
      ClearPath(*s);
      s->mesh = nullptr;
      s->boundary.reset();
    }
}

// Takes the first mesh, in the order added, that has a polygon within the projection box, even if
// a later one lies nearer. With `only` set, the other meshes are skipped.
bool NavMeshWorld::Project(const Vector3& point, Projection& out, const BakedMesh* only) const {
  for (BakedMesh* m : meshes_) {
    if (only && m != only) continue;
    dtPolyRef ref = 0;
    Vector3 nearest = point;
    // Detour reports success with a zero reference when the box holds no polygon, so both have to
    // be tested.
    if (dtStatusFailed(
            m->query->findNearestPoly(Raw(point), Raw(kProjectionHalfExtents), &m->filter, &ref, Raw(nearest))) ||
        ref == 0)
      continue;
    out.mesh = m;
    out.ref = ref;
    out.point = m->Snap(nearest);
    return true;
  }
  return false;
}

namespace {

// Plans on one mesh between two projected points; fills the path.
bool PlanOn(BakedMesh& m, dtPolyRef startRef, const Vector3& start, dtPolyRef endRef, Vector3 end,
            std::vector<Vector3>& corners, NavMeshPathStatus& status, dtPolyRef* polys, int& npolys) {
  npolys = 0;
  const dtStatus st =
      m.query->findPath(startRef, endRef, Raw(start), Raw(end), &m.filter, polys, &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return false;
  // The second test also catches a route cut off by the polygon buffer, which does not reach
  // endRef either.
  const bool partial = (st & DT_PARTIAL_RESULT) != 0 || polys[npolys - 1] != endRef;
  if (partial) {
    // An unreachable goal is replaced by the point nearest to it on the last polygon reached, so
    // the corners end where an agent can stand.
    m.query->closestPointOnPoly(polys[npolys - 1], Raw(end), Raw(end), nullptr);
    end = m.Snap(end);
  }
  float straight[kMaxCorners * 3];
  int count = 0;
  m.query->findStraightPath(Raw(start), Raw(end), polys, npolys, straight, nullptr, nullptr, &count, kMaxCorners);
  corners.clear();
  for (int i = 0; i < count; ++i) corners.push_back(m.Snap(FromRaw(&straight[i * 3])));
  // Plan reads the last corner as its goal, so the list must not be empty even if no straight path
  // came back.
  if (corners.empty()) corners = {start, end};
  status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

// The walk from `from` through the first `n` raw corners, each set on the
// ground.
float CornersLength(const BakedMesh& m, Vector3 from, const float* corners, int n) {
  float total = 0;
  for (int i = 0; i < n; ++i) {
    const Vector3 c = m.Snap(FromRaw(&corners[i * 3]));
    total += glm::length(c - from);
    from = c;
  }
  return total;
}

}  // namespace

bool NavMeshWorld::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const {
  path.ClearCorners();
  Projection start, end;
  // The goal is looked up on the start's mesh only: a path does not cross from one surface to
  // another.
  if (!Project(from, start) || !Project(to, end, start.mesh)) return false;
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  NavMeshPathStatus status;
  if (!PlanOn(*start.mesh, start.ref, start.point, end.ref, end.point, path.corners_, status, polys, npolys)) {
    path.ClearCorners();
    return false;
  }
  path.status_ = status;
  return true;
}

bool NavMeshWorld::SamplePosition(const Vector3& point, NavMeshHit& hit) const {
  Projection p;
  hit = NavMeshHit{};
  if (!Project(point, p)) return false;
  hit.position = p.point;
  // Measured in three dimensions from the point asked for, so a height difference counts too.
  hit.distance = glm::length(p.point - point);
  hit.hit = true;
  return true;
}

// ---------------------------------------------------------------- agents

void NavMeshWorld::Join(NavMeshAgent* agent) {
  // Joining twice keeps the first slot.
  if (agent->crowdIndex_ >= 0) return;
  int index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<int>(slots_.size());
    slots_.push_back(nullptr);
  }
  // Slots live on the heap, so references and the pointers in order_ survive growth of slots_.
  slots_[index] = std::make_unique<Slot>();
  Slot& s = *slots_[index];
  s.agent = agent;
  s.written = agent->transform()->position();
  agent->world_ = this;
  agent->crowdIndex_ = index;
  agent->hasPath_ = false;
  agent->path_.ClearCorners();
  agent->velocity_ = vec::zero;
  ++liveSlots_;
  orderDirty_ = true;
  // Places the agent at once if a mesh is near; otherwise it stays in the crowd and Step tries
  // again.
  Settle(s);
}

void NavMeshWorld::Leave(NavMeshAgent* agent) {
  const int index = agent->crowdIndex_;
  if (index < 0 || index >= static_cast<int>(slots_.size()) || !slots_[index]) return;
  agent->hasPath_ = false;
  agent->path_.ClearCorners();
  agent->velocity_ = vec::zero;
  agent->crowdIndex_ = -1;
  agent->world_ = nullptr;
  // order_ still points at the freed slot; orderDirty_ makes the next Step rebuild the list before
  // reading it.
  slots_[index].reset();
  freeSlots_.push_back(index);
  --liveSlots_;
  orderDirty_ = true;
}

void NavMeshWorld::WriteTransform(Slot& s, const Vector3& position) {
  s.agent->transform()->SetPosition(position);
  // Reads the position back instead of storing the argument: the transform may round it, and
  // Settle would take a larger difference for a warp and drop the path.
  s.written = s.agent->transform()->position();
}

bool NavMeshWorld::WarpSlot(Slot& s, const Vector3& position) {
  Projection p;
  // On failure the slot is left as it was; the caller decides what that means.
  if (!Project(position, p)) return false;
  s.mesh = p.mesh;
  s.pos = p.point;
  s.corridor.reset(p.ref, Raw(s.pos));
  s.boundary.reset();
  ClearPath(s);
  WriteTransform(s, s.pos);
  return true;
}

// Drops the velocity as well, so an agent given a new destination while walking starts again from
// rest. The corridor shrinks to the polygon under the agent, which Plan then uses as its start.
void NavMeshWorld::ClearPath(Slot& s) {
  s.agent->hasPath_ = false;
  s.agent->path_.ClearCorners();
  s.arrived = false;
  s.vel = s.dvel = s.nvel = vec::zero;
  s.remainingValid = false;
  if (s.mesh) s.corridor.reset(s.corridor.getFirstPoly(), Raw(s.pos));
}

void NavMeshWorld::Settle(Slot& s) {
  const Vector3 now = s.agent->transform()->position();
  if (!s.mesh || glm::length(now - s.written) > kMovedEpsilon) {
    if (!WarpSlot(s, now)) {
      // Off every mesh, the agent stops where it was put. Recording the position does not end the
      // search: a null mesh makes each later Settle try again.
      s.mesh = nullptr;
      s.written = now;
    }
  }
}

// The agent must have joined, as its index is used unchecked. After a failure it has no path and
// destination_ holds the target asked for; after success destination_ is the point the path really
// ends at.
bool NavMeshWorld::Plan(NavMeshAgent& agent, const Vector3& target) {
  Slot& s = *slots_[agent.crowdIndex_];
  // Must precede planning: if other code has moved the transform, the route would otherwise start
  // from the old position.
  Settle(s);
  ClearPath(s);
  agent.destination_ = target;
  if (!s.mesh) return false;
  Projection end;
  if (!Project(target, end, s.mesh)) return false;
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  NavMeshPathStatus status;
  const dtPolyRef startRef = s.corridor.getFirstPoly();
  if (!PlanOn(*s.mesh, startRef, s.pos, end.ref, end.point, agent.path_.corners_, status, polys, npolys)) return false;
  agent.path_.status_ = status;
  const Vector3 goal = agent.path_.corners_.back();
  s.corridor.setCorridor(Raw(goal), polys, npolys);
  agent.destination_ = goal;
  agent.hasPath_ = true;
  s.remainingCache = agent.path_.length();
  s.remainingValid = true;
  // A goal already within the stopping distance counts as reached: the call succeeds and hasPath_
  // is set, but the agent does not move.
  s.arrived = s.remainingCache <= std::max(kArriveEpsilon, agent.stoppingDistance_);
  if (s.arrived) s.remainingCache = 0;
  return true;
}

bool NavMeshWorld::Warp(NavMeshAgent& agent, const Vector3& position) {
  return WarpSlot(*slots_[agent.crowdIndex_], position);
}

void NavMeshWorld::ResetPath(NavMeshAgent& agent) { ClearPath(*slots_[agent.crowdIndex_]); }

bool NavMeshWorld::OnMesh(const NavMeshAgent& agent) const { return slots_[agent.crowdIndex_]->mesh != nullptr; }

float NavMeshWorld::Remaining(const NavMeshAgent& agent) const { return RemainingOf(*slots_[agent.crowdIndex_]); }

float NavMeshWorld::RemainingOf(const Slot& s) const {
  if (!s.agent->hasPath_ || s.arrived || !s.mesh) return 0;
  if (s.remainingValid) return s.remainingCache;
  // findCorners is not const in Detour, though here it only reads the corridor.
  auto& corridor = const_cast<dtPathCorridor&>(s.corridor);
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  const int n = corridor.findCorners(corners, flags, refs, kMaxCorners, s.mesh->query.get(), &s.mesh->filter);
  float total = CornersLength(*s.mesh, s.pos, corners, n);
  // Detour drops corners that lie almost at the agent's position, so none are left close to the
  // target; the straight distance is used instead.
  if (n == 0) total = glm::length(s.mesh->Snap(FromRaw(corridor.getTarget())) - s.pos);
  s.remainingCache = total;
  s.remainingValid = true;
  return total;
}

// ---------------------------------------------------------------- the crowd step

void NavMeshWorld::Step(float dt) {
  if (orderDirty_) {
    order_.clear();
    for (auto& s : slots_)
      if (s) order_.push_back(s.get());
    // Slot indices are reused, so their order says nothing about age. Sorting by serial_ makes
    // tie-breaks independent of who left earlier.
    std::sort(order_.begin(), order_.end(),
              [](const Slot* a, const Slot* b) { return a->agent->serial_ < b->agent->serial_; });
    orderDirty_ = false;
  }
  if (order_.empty()) return;
  // Positions stand still without time, and the velocity at the end of the step divides by dt.
  if (dt <= 0) {
    for (Slot* s : order_) s->agent->velocity_ = vec::zero;
    return;
  }

  // 1. Agents moved by other code are warped; new ones are placed.
  for (Slot* s : order_) Settle(*s);

  const int n = static_cast<int>(order_.size());

  // 2. Desired velocities along the corners, and the neighbours each walking
  // agent heeds: those whose priority number is no greater than its own, the
  // nearest few within its range. A plain scan beats a grid at the crowd sizes
  // of a base (about a hundred agents), over a compact copy of what it reads.
  scan_.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const Slot& s = *order_[i];
    scan_[i] = {s.pos.x, s.pos.z, s.mesh, s.agent->avoidancePriority_};
  }
  for (int i = 0; i < n; ++i) {
    Slot& s = *order_[i];
    NavMeshAgent& a = *s.agent;
    // Cleared for standing agents too, since neighbours read their dvel and the push pass adds
    // push for the whole crowd.
    s.dvel = s.nvel = s.push = vec::zero;
    s.neighbourCount = 0;
    s.arriving = false;
    s.endInSight = false;
    if (!s.mesh) continue;
    // Only walking agents steer and are pushed: a standing one needs no neighbours.
    if (!s.walking()) {
      s.vel = vec::zero;
      continue;
    }

    // A radius of 0.5 gives 5 m. The box test below discards most of the crowd before any square
    // root.
    const float range = a.radius_ * 8 + 1;
    float dist[kMaxNeighbours];
    for (int j = 0; j < n; ++j) {
      const ScanEntry& o = scan_[j];
      const float dx = o.x - s.pos.x, dz = o.z - s.pos.z;
      if (dx > range || dx < -range || dz > range || dz < -range) continue;
      // A lower number means more right of way: an agent of priority 50 heeds those of 50 and 40
      // but ignores one of 60. Standing agents are heeded as well.
      if (j == i || o.mesh != s.mesh || o.priority > a.avoidancePriority_) continue;
      const float d = FlatDistance(order_[j]->pos, s.pos);
      if (d > range) continue;
      // Keep the nearest few, sorted by distance; of equal distances the
      // earlier-created agent comes first.
      int at = s.neighbourCount;
      while (at > 0 && (dist[at - 1] > d || (dist[at - 1] == d && s.neighbours[at - 1] > j))) --at;
      if (at >= kMaxNeighbours) continue;
      // With distances 1 to 6 stored, a new 2.5 gets index 2: 3, 4 and 5 move up one place, 6
      // drops out and the count stays at 6.
      const int last = std::min(s.neighbourCount, kMaxNeighbours - 1);
      for (int m = last; m > at; --m) {
        dist[m] = dist[m - 1];
        s.neighbours[m] = s.neighbours[m - 1];
      }
      dist[at] = d;
      s.neighbours[at] = j;
      s.neighbourCount = std::min(s.neighbourCount + 1, kMaxNeighbours);
    }

    float corners[kSteerCorners * 3];
    unsigned char flags[kSteerCorners];
    dtPolyRef refs[kSteerCorners];
    const int nc = s.corridor.findCorners(corners, flags, refs, kSteerCorners, s.mesh->query.get(), &s.mesh->filter);
    const Vector3 goal = s.mesh->Snap(FromRaw(s.corridor.getTarget()));
    Vector3 next = goal;
    if (nc == 0) {
      s.remaining = glm::length(goal - s.pos);
      s.endInSight = true;
    } else {
      next = s.mesh->Snap(FromRaw(&corners[0]));
      // Covers at most kSteerCorners corners, so it is the full distance only when the last of
      // them carries the end flag.
      s.remaining = CornersLength(*s.mesh, s.pos, corners, nc);
      s.endInSight = (flags[nc - 1] & DT_STRAIGHTPATH_END) != 0;
    }
    float speed = a.speed_;
    if (s.endInSight) {
      const float left = std::max(0.0f, s.remaining - a.stoppingDistance_);
      // The highest speed from which the agent can still stop in the distance left, √(2·a·d): an
      // acceleration of 8 with 1 m left allows 4 m/s.
      const float braking = a.acceleration_ > 0 ? std::sqrt(2 * a.acceleration_ * left) : speed;
      speed = std::min(speed, braking);
    }
    const Vector3 towards = next - s.pos;
    const float len = glm::length(towards);
    s.dvel = len > 1e-6f ? towards * (speed / len) : vec::zero;
  }

  // 3. Avoidance: a velocity clear of the heeded neighbours and nearby walls.
  static const dtObstacleAvoidanceParams kParams = [] {
    dtObstacleAvoidanceParams p{};
    // Samples centre on 0.4 of the desired velocity, within 0.6 of the top speed. At a desired and
    // top speed of 5 that is a circle of radius 3 around 2, from 5 ahead to 1 backwards.
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    // 5 directions on 2 rings, refined twice around the best sample: 22
    // samples an agent (7 directions refined three times took 45, most of the
    // step's time with a hundred agents).
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    return p;
  }();
  // Reads only vel and dvel, which no agent changes in this pass, so the outcome does not depend
  // on the order of the list.
  for (int i = 0; i < n; ++i) {
    Slot& s = *order_[i];
    if (!s.walking()) continue;
    NavMeshAgent& a = *s.agent;
    s.nvel = s.dvel;
    // Walls alone need no avoidance: the corridor already leads round them, and the final move
    // cannot leave the mesh.
    if (s.neighbourCount == 0) continue;
    avoidance_->reset();
    for (int k = 0; k < s.neighbourCount; ++k) {
      const Slot& o = *order_[s.neighbours[k]];
      avoidance_->addCircle(Raw(o.pos), o.agent->radius_, Raw(o.vel), Raw(o.dvel));
    }
    const float range = a.radius_ * 8 + 1;
    // Wall segments are kept between steps until the agent is a quarter of the range away, 1.25 m
    // for a radius of 0.5, or their polygons become invalid. A reset boundary fails this test and
    // is gathered afresh.
    if (dtVdist2DSqr(s.boundary.getCenter(), Raw(s.pos)) > dtSqr(range * 0.25f) ||
        !s.boundary.isValid(s.mesh->query.get(), &s.mesh->filter))
      s.boundary.update(s.corridor.getFirstPoly(), Raw(s.pos), range, s.mesh->query.get(), &s.mesh->filter);
    for (int k = 0; k < s.boundary.getSegmentCount(); ++k) {
      const float* seg = s.boundary.getSegment(k);
      float t;
      if (dtDistancePtSegSqr2D(Raw(s.pos), seg, seg + 3, t) < dtSqr(range)) avoidance_->addSegment(seg, seg + 3);
    }
    avoidance_->sampleVelocityAdaptive(Raw(s.pos), a.radius_, a.speed_, Raw(s.vel), Raw(s.dvel), Raw(s.nvel), &kParams);
  }

  // 4. Integrate: the velocity changes by at most acceleration × dt; the step
  // that would reach the destination ends on it.
  moved_.resize(static_cast<std::size_t>(n));
  std::vector<Vector3>& moved = moved_;
  for (int i = 0; i < n; ++i) {
    Slot& s = *order_[i];
    moved[i] = s.pos;
    if (!s.walking()) continue;
    NavMeshAgent& a = *s.agent;
    Vector3 dv = s.nvel - s.vel;
    const float maxDv = a.acceleration_ * dt;
    const float dvLen = glm::length(dv);
    // Scales the change and keeps its direction: an acceleration of 8 over 0.05 s allows 0.4 m/s,
    // so a wanted change of 2 is cut to a fifth.
    if (dvLen > maxDv && dvLen > 0) dv *= maxDv / dvLen;
    s.vel += dv;
    const float step = glm::length(s.vel) * dt;
    // Without the end in sight, remaining is only a lower bound and could stop the agent at a
    // corner.
    if (s.endInSight && s.remaining - a.stoppingDistance_ <= std::max(step, kArriveEpsilon)) {
      s.arriving = true;
      // With a stopping distance the agent instead stays where it is, at most about one step
      // outside that distance.
      if (a.stoppingDistance_ <= 0) moved[i] = s.mesh->Snap(FromRaw(s.corridor.getTarget()));
      continue;
    }
    moved[i] = s.pos + s.vel * dt;
  }

  // 5. Push apart overlapping agents: a walking agent gives way to heeded
  // neighbours; two walking agents of one priority share the push.
  for (int iter = 0; iter < kPushIterations; ++iter) {
    bool any = false;
    for (int i = 0; i < n; ++i) {
      Slot& s = *order_[i];
      // Cleared before the skip, so that an agent not pushed in this round does not move by its
      // push from the last one.
      s.push = vec::zero;
      // Arriving agents are left alone, or they would be pushed off the goal they are about to
      // land on.
      if (!s.walking() || s.arriving) continue;
      float weights = 0;
      for (int k = 0; k < s.neighbourCount; ++k) {
        const int j = s.neighbours[k];
        const Slot& o = *order_[j];
        Vector3 diff = moved[i] - moved[j];
        // Pushes are level; the height is set again when the agent moves along the mesh.
        diff.y = 0;
        const float d = Flat(diff);
        const float overlap = s.agent->radius_ + o.agent->radius_ - d;
        if (overlap <= 0.001f) continue;
        if (d < 1e-4f) {
          // On top of each other: step aside square to the desired heading, the
          // later-created one the other way.
          Vector3 side{-s.dvel.z, 0, s.dvel.x};
          if (Flat(side) < 1e-6f) side = {1, 0, 0};
          // The sign differs between the two agents of a pair, so two with the same heading part
          // to opposite sides.
          diff = glm::normalize(side) * (i > j ? 1.0f : -1.0f);
        } else {
          diff /= d;
        }
        const bool shared = o.walking() && !o.arriving && o.agent->avoidancePriority_ == s.agent->avoidancePriority_;
        // Two radii of 0.5 at a distance of 0.8 overlap by 0.2: two walkers of one priority move
        // 0.1 each, while a walker beside a standing agent moves the whole 0.2.
        const float share = shared ? 0.5f : 1.0f;
        s.push += diff * (overlap * share);
        weights += 1;
      }
      if (weights > 0) {
        // Averaged over the overlapping neighbours, so a dense group does not throw an agent far;
        // the further rounds resolve what is left.
        s.push /= weights;
        any = true;
      }
    }
    if (!any) break;
    // Applied only after all pushes are known, so both agents of a pair work from the same
    // positions.
    for (int i = 0; i < n; ++i) moved[i] += order_[i]->push;
  }

  // 6. Move along the mesh, write the transforms, turn towards the velocity.
  for (int i = 0; i < n; ++i) {
    Slot& s = *order_[i];
    NavMeshAgent& a = *s.agent;
    if (!s.mesh || !s.walking()) {
      a.velocity_ = vec::zero;
      continue;
    }
    const Vector3 before = s.written;
    if (s.arriving && a.stoppingDistance_ <= 0) {
      s.corridor.movePosition(Raw(moved[i]), s.mesh->query.get(), &s.mesh->filter);
      // Takes the goal itself, not the corridor's result, so that the agent ends exactly on it.
      s.pos = moved[i];
    } else {
      s.corridor.movePosition(Raw(moved[i]), s.mesh->query.get(), &s.mesh->filter);
      // movePosition slides along the mesh border, so a push into a wall ends at the wall and the
      // position has to be read back.
      s.pos = s.mesh->Snap(FromRaw(s.corridor.getPos()));
    }
    if (s.arriving) {
      s.arrived = true;
      s.vel = vec::zero;
    }
    // The position has changed, so the next query for the remaining distance must measure again.
    s.remainingValid = false;
    WriteTransform(s, s.pos);
    // The movement really made, including pushes and walls, and so not the same as the steering
    // velocity in s.vel.
    a.velocity_ = (s.written - before) / dt;
    if (a.updateRotation_) {
      // Uses the steering velocity, so being pushed aside does not turn the agent; on arrival it
      // is zero and the rotation stays.
      const Vector3 heading{s.vel.x, 0, s.vel.z};
      if (Flat(heading) > 1e-3f) {
        Transform* t = a.transform();
        t->SetRotation(RotateTowards(t->rotation(), LookRotation(heading), a.angularSpeed_ * dt));
      }
    }
  }
}

}  // namespace engine::navigation
