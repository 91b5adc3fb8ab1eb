/*
 * Bakes the flat ground inside the surface's box into a single Detour tile. The ground is
 * rasterised, the footprints of static colliders are cut out, and what remains is shrunk by the
 * agent radius and turned into regions, contours, polygons and finally tile data. The old mesh is
 * withdrawn before anything is checked and the new one is published only when complete, so a
 * failed bake leaves the surface without a mesh. Awake bakes once; later changes to the scene need
 * another call to BuildNavMesh.
 */
#include "platform/navigation/nav_mesh_surface.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/navigation/baked_mesh.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace engine::navigation {

namespace {

// Set on walkable polygons and required by the query filter. The two uses must agree, or queries
// would find no polygon.
constexpr unsigned short kWalkFlag = 1;

// Owns the intermediate results, so each early return of the bake frees the stages reached so far.
// Recast's free functions accept null for the rest.
struct RecastParts {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polys = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

// Positive when the turn from o through a to b is counter-clockwise in the (x, z) plane, 0 when
// the three are in line. For (0,0), (1,0), (0,1) it is 1.
float Cross2(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull (x, z) of a box's corners, counter-clockwise seen from above
// in Recast's sense; fewer than three points for a degenerate footprint.
std::vector<Vector2> Footprint(const physics::WorldShape& box) {
  std::vector<Vector2> pts;
  // The three low bits of i pick the sign along each axis: i = 5 takes +x, -y, +z. The box's own y
  // axis matters too, because in a tilted box it shifts x and z.
  for (int i = 0; i < 8; ++i) {
    Vector3 c = box.a;
    c += box.axis[0] * ((i & 1) ? box.half.x : -box.half.x);
    c += box.axis[1] * ((i & 2) ? box.half.y : -box.half.y);
    c += box.axis[2] * ((i & 4) ? box.half.z : -box.half.z);
    pts.push_back({c.x, c.z});
  }
  // The hull passes below rely on this order, by x and then by z.
  std::sort(pts.begin(), pts.end(),
            [](const Vector2& l, const Vector2& r) { return l.x < r.x || (l.x == r.x && l.y < r.y); });
  std::vector<Vector2> hull(2 * pts.size());
  std::size_t k = 0;
  // Builds one side of the hull from left to right. Popping on 0 as well as on negative turns
  // drops points in line and duplicates, such as the top and bottom corners of an upright box.
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Comes back from right to left for the other side; t keeps the points of the first side from
  // being popped.
  for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross2(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The last point repeats the first, so it is cut off: a rectangle ends with k = 5 and keeps 4
  // points.
  hull.resize(k > 0 ? k - 1 : 0);
  return hull;
}

}  // namespace

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface() {
  // OnDestroy clears registered_, so the surface is not removed a second time here.
  if (registered_)
    if (auto* world = NavMeshWorld::Find()) world->RemoveSurface(this);
}

physics::Bounds NavMeshSurface::worldBounds() const {
  const Vector3 c = transform()->position() + center_;
  // Negative sizes count as positive. The object's rotation and scale play no part, so the box
  // stays aligned with the world axes.
  const Vector3 h = glm::abs(size_) * 0.5f;
  return {c - h, c + h};
}

bool NavMeshSurface::hasMesh() const { return mesh_ && mesh_->mesh; }
int NavMeshSurface::polygonCount() const { return mesh_ ? mesh_->polygons : 0; }

void NavMeshSurface::Awake() { BuildNavMesh(); }

void NavMeshSurface::OnDestroy() {
  if (registered_)
    if (auto* world = NavMeshWorld::Find()) world->RemoveSurface(this);
  registered_ = false;
  mesh_.reset();
}

bool NavMeshSurface::BuildNavMesh() {
  const auto started = std::chrono::steady_clock::now();
  auto& world = NavMeshWorld::Current();
  if (registered_) world.RemoveSurface(this);
  registered_ = false;
  mesh_.reset();

  // The returns below pass through here, so the bake time is recorded for failures too.
  auto finish = [&](bool ok) {
    lastBakeMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return ok;
  };

  auto& physicsWorld = physics::PhysicsWorld::Current();
  const physics::Bounds bounds = worldBounds();
  const float ground = physicsWorld.groundHeight();
  if (!physicsWorld.groundEnabled()) {
    Log::Warningf("NavMeshSurface on \"{}\": no ground plane, nothing to bake", gameObject()->name());
    return finish(false);
  }
  if (ground < bounds.min.y || ground > bounds.max.y || bounds.size().x < cellSize_ || bounds.size().z < cellSize_) {
    Log::Warningf("NavMeshSurface on \"{}\": its bounds hold no ground, nothing to bake", gameObject()->name());
    return finish(false);
  }
  // Written as a negated comparison so that NaN is refused as well. It must come before the
  // divisions by the cell sizes below.
  if (!(cellSize_ > 0) || !(cellHeight_ > 0)) {
    Log::Errorf("NavMeshSurface on \"{}\": cell sizes must be above 0", gameObject()->name());
    return finish(false);
  }

  rcConfig cfg{};
  cfg.cs = cellSize_;
  cfg.ch = cellHeight_;
  cfg.walkableSlopeAngle = agentSlope_;
  // Recast wants these limits in cells. Height and radius round up and climb rounds down, which
  // errs towards less walkable ground: with cells 0.5 high, a height of 1.9 becomes 4 cells and a
  // climb of 0.9 becomes 1.
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(agentHeight_ / cfg.ch)));
  cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(agentClimb_ / cfg.ch)));
  cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(agentRadius_ / cfg.cs)));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas count cells, so their real size changes with the cell size: 64 cells of 0.25 by
  // 0.25 cover 4 square units.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  rcVcopy(cfg.bmin, Raw(bounds.min));
  rcVcopy(cfg.bmax, Raw(bounds.max));
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  RecastParts parts;
  auto fail = [&](const char* stage) {
    Log::Errorf("NavMeshSurface on \"{}\": bake failed ({})", gameObject()->name(), stage);
    return finish(false);
  };

  // The ground plane over the bounds.
  parts.solid = rcAllocHeightfield();
  if (!parts.solid ||
      !rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("heightfield");
  const float groundVerts[] = {bounds.min.x, ground, bounds.min.z, bounds.min.x, ground, bounds.max.z,
                               bounds.max.x, ground, bounds.max.z, bounds.max.x, ground, bounds.min.z};
  const int groundTris[] = {0, 1, 2, 0, 2, 3};
  const unsigned char groundAreas[] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  if (!rcRasterizeTriangles(&ctx, groundVerts, 4, groundTris, groundAreas, 2, *parts.solid, cfg.walkableClimb))
    return fail("rasterise");

  parts.compact = rcAllocCompactHeightfield();
  if (!parts.compact ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid, *parts.compact))
    return fail("compact heightfield");
  // The compact heightfield now holds what the later stages need. The pointer is cleared so that
  // the destructor does not free it again.
  rcFreeHeightField(parts.solid);
  parts.solid = nullptr;

  // Carve the footprints of the scene's static solid colliders out of the
  // ground, before the radius erosion so the agents keep clear of them.
  const float carveLow = ground - 1.0f, carveHigh = ground + 1.0f;
  if (Scene* scene = gameObject()->scene()) {
    for (GameObject* root : scene->roots()) {
      for (Collider* c : root->GetComponentsInChildren<Collider>(true)) {
        // Triggers do not block, and colliders on a body can move. Agents are bodies, so they do
        // not cut holes where they stand.
        if (c->isTrigger() || c->attachedBody()) continue;
        const physics::WorldShape shape = c->worldShape();
        if (!shape.finite()) continue;
        const physics::Bounds b = shape.bounds();
        // Above the agents' heads or not rising out of the ground: no obstacle.
        if (b.min.y >= ground + agentHeight_ || b.max.y <= ground + 0.01f) continue;
        if (!b.Overlaps(bounds)) continue;
        // A box keeps its rotated outline. Other shapes use their axis-aligned bounds, so a sphere
        // of radius 1 blocks a 2 by 2 square.
        if (shape.kind == physics::WorldShape::Kind::Box) {
          const std::vector<Vector2> hull = Footprint(shape);
          if (hull.size() < 3) continue;
          std::vector<float> verts;
          for (const Vector2& p : hull) verts.insert(verts.end(), {p.x, ground, p.y});
          rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(hull.size()), carveLow, carveHigh, RC_NULL_AREA,
                               *parts.compact);
        } else {
          const float lo[3] = {b.min.x, carveLow, b.min.z};
          const float hi[3] = {b.max.x, carveHigh, b.max.z};
          rcMarkBoxArea(&ctx, lo, hi, RC_NULL_AREA, *parts.compact);
        }
      }
    }
  }

  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact)) return fail("erode");
  // Regions grow from the distance field, and each later stage reads the result before it, so this
  // order is fixed.
  if (!rcBuildDistanceField(&ctx, *parts.compact)) return fail("distance field");
  if (!rcBuildRegions(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
  parts.contours = rcAllocContourSet();
  if (!parts.contours ||
      !rcBuildContours(&ctx, *parts.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *parts.contours))
    return fail("contours");
  parts.polys = rcAllocPolyMesh();
  if (!parts.polys || !rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.polys))
    return fail("polygons");
  parts.detail = rcAllocPolyMeshDetail();
  if (!parts.detail || !rcBuildPolyMeshDetail(&ctx, *parts.polys, *parts.compact, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *parts.detail))
    return fail("detail");

  auto baked = std::make_unique<BakedMesh>();
  baked->surface = this;
  baked->polygons = parts.polys->npolys;
  baked->groundY = ground;
  // Checked here because Detour refuses to build a tile without polygons; an area blocked
  // completely is reported as a warning, not as a failed stage.
  if (parts.polys->npolys == 0) {
    Log::Warningf("NavMeshSurface on \"{}\": no walkable area left", gameObject()->name());
    return finish(false);
  }
  for (int i = 0; i < parts.polys->npolys; ++i)
    parts.polys->flags[i] = parts.polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  // The parameters only point into the Recast results; dtCreateNavMeshData copies them into its
  // own block, so those results may be freed on return. The agent sizes are in world units here,
  // not in cells.
  dtNavMeshCreateParams params{};
  params.verts = parts.polys->verts;
  params.vertCount = parts.polys->nverts;
  params.polys = parts.polys->polys;
  params.polyAreas = parts.polys->areas;
  params.polyFlags = parts.polys->flags;
  params.polyCount = parts.polys->npolys;
  params.nvp = parts.polys->nvp;
  params.detailMeshes = parts.detail->meshes;
  params.detailVerts = parts.detail->verts;
  params.detailVertsCount = parts.detail->nverts;
  params.detailTris = parts.detail->tris;
  params.detailTriCount = parts.detail->ntris;
  params.walkableHeight = agentHeight_;
  params.walkableRadius = agentRadius_;
  params.walkableClimb = agentClimb_;
  rcVcopy(params.bmin, parts.polys->bmin);
  rcVcopy(params.bmax, parts.polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("tile data");
  baked->mesh.reset(dtAllocNavMesh());
  // On success the mesh owns the data through DT_TILE_FREE_DATA; on failure it is still ours and
  // is freed here.
  if (!baked->mesh || dtStatusFailed(baked->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("tile");
  }
  baked->query.reset(dtAllocNavMeshQuery());
  // The query keeps a plain pointer to the mesh, so BakedMesh declares it after the mesh and it is
  // destroyed first. A search can use at most 4096 nodes.
  if (!baked->query || dtStatusFailed(baked->query->init(baked->mesh.get(), 4096))) return fail("query");
  baked->filter.setIncludeFlags(kWalkFlag);
  baked->filter.setExcludeFlags(0);

  // The mesh is stored before the surface is added, so the world gets a surface that is ready for
  // queries.
  mesh_ = std::move(baked);
  world.AddSurface(this);
  registered_ = true;
  return finish(true);
}

}  // namespace engine::navigation
