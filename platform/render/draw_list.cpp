/*
 * Flattens the loaded scenes into one list of things to draw: meshes, sprites, particles,
 * canvases, lines, a light and an environment. The main camera's view is taken first, then each
 * visited object adds its parts, and a last step sorts the canvases and settles the light, which
 * needs the whole scene to have been seen. The shadow matrix is worked out separately from a
 * finished view and relies on that view's projection already being in GL clip space.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/cameras/camera.h"
#include "platform/engine/gizmos.h"
#include "platform/engine/transform.h"
#include "platform/particles/particle_system.h"
#include "platform/render/figure.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"

namespace engine::render {

// Takes depth from 0..w to GL's -w..w and leaves x and y alone: z = 0 becomes -w, and z = w stays
// w. Matrices are indexed column first, so d[3][2] is the share of w in z.
Matrix4 ToGlClip(const Matrix4& projection) {
  Matrix4 d(1.0f);
  d[2][2] = 2;   // z' = 2z - w
  d[3][2] = -1;
  return d * projection;
}

View ViewOf(const cameras::Camera& camera) {
  View v;
  const Transform* t = camera.transform();
  const Quaternion q = t->rotation();
  v.view = camera.worldToCameraMatrix();
  v.projection = ToGlClip(camera.projectionMatrix());
  // Built from the converted projection, so that inverting it takes GL clip points back to the
  // world.
  v.viewProjection = v.projection * v.view;
  v.position = t->position();
  v.right = q * vec::right;
  v.up = q * vec::up;
  v.forward = q * vec::forward;
  v.orthographic = camera.orthographic();
  v.fieldOfView = camera.fieldOfView();
  v.aspect = camera.aspect();
  v.nearClip = camera.nearClipPlane();
  v.farClip = camera.farClipPlane();
  return v;
}

// Fits a square box, seen along the light, around the part of the view up to `distance`: the eight
// corners go from clip space to the world and on into light space, and their bounds become an
// orthographic projection.
Matrix4 ShadowViewProjection(const View& view, Vector3 lightDirection, float distance, float reach, int resolution) {
  const Vector3 f = Normalized(lightDirection) == vec::zero ? vec::down : Normalized(lightDirection);
  // A light that is almost vertical would be parallel to the up axis, and the cross product below
  // would have no usable length.
  const Vector3 helper = std::abs(f.y) > 0.99f ? vec::forward : vec::up;
  const Vector3 r = glm::normalize(glm::cross(helper, f));
  const Vector3 u = glm::cross(f, r);
  Matrix4 lightView(1.0f);  // rows r, u, f
  // A rotation with no translation, so light space keeps the world's origin and the texel grid
  // does not travel with the camera.
  for (int c = 0; c < 3; ++c) {
    lightView[c][0] = r[c];
    lightView[c][1] = u[c];
    lightView[c][2] = f[c];
  }

  // The corners of what the camera sees, from the near plane to `distance`.
  const float nearD = view.nearClip, farD = std::max(view.nearClip + 0.01f, std::min(view.farClip, distance));
  Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  const Matrix4 inv = glm::inverse(view.viewProjection);
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: 5 is right, bottom, far. The far depth was kept at least 0.01
    // past the near one, so the box has some depth even for a tiny distance.
    const float d = i & 4 ? farD : nearD;
    // The depth of a point at view distance d in GL clip space.
    const Vector4 camPoint(0, 0, d, 1);
    // Perspective depth is not linear, so a point on the camera's axis is projected to find the
    // depth value that belongs to d.
    const Vector4 clip = view.projection * camPoint;
    const float ndcZ = clip.z / clip.w;
    Vector4 w = inv * Vector4(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, ndcZ, 1);
    w /= w.w;
    const Vector3 ls(lightView * w);
    lo = glm::min(lo, ls);
    hi = glm::max(hi, ls);
  }
  // Square, texel-snapped extents.
  const float side = std::max(hi.x - lo.x, hi.y - lo.y);
  // A side of 64 at a resolution of 1024 gives texels of 0.0625.
  const float texel = side / std::max(resolution, 1);
  Vector2 centre((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
  // Moves the centre in whole texels only, so shadow edges do not crawl when the camera moves a
  // little. With texels of 0.0625, 10.1 becomes 10.0625.
  if (texel > 0) centre = glm::floor(centre / texel) * texel;
  // Rounding down can shift the centre by up to a texel; the extra one keeps the corners inside.
  const float half = side * 0.5f + texel;
  // Drawn back towards the light, so that objects outside the view can still cast shadows into it.
  const float zNear = lo.z - reach, zFar = hi.z;
  Matrix4 proj(1.0f);
  proj[0][0] = 1 / half;
  proj[1][1] = 1 / half;
  // Takes zNear to -1 and zFar to 1. For -10 and 30 the factor is 0.05 and the offset -0.5.
  proj[2][2] = 2 / (zFar - zNear);
  proj[3][0] = -centre.x / half;
  proj[3][1] = -centre.y / half;
  proj[3][2] = -(zFar + zNear) / (zFar - zNear);
  return proj * lightView;
}

namespace {

// Collects from one object at a time. Canvases are only noted on the way, and Finish turns them
// into draws once every object has been seen.
struct Gatherer {
  const GatherOptions& options;
  DrawList& out;
  const DirectionalLight* light = nullptr;
  const RenderSettings* settings = nullptr;
  struct PendingCanvas {
    const ui::Canvas* canvas;
    std::size_t order;  // hierarchy order among canvases
  };
  std::vector<PendingCanvas> canvases;

  void Object(const GameObject& g) {
    // Looked up in a pass of its own, because a mesh renderer may come before the animator among
    // the components. An enabled animator replaces the object's own mesh with a posed figure; a
    // disabled one leaves the mesh.
    const animation::Animator* animator = nullptr;
    for (const auto& c : g.components()) {
      if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled()) continue;
      if (auto* a = dynamic_cast<const animation::Animator*>(c.get())) animator = a;
    }
    for (const auto& c : g.components()) {
      const Component* comp = c.get();
      if (auto* b = dynamic_cast<const Behaviour*>(comp); b && !b->enabled()) continue;
      if (auto* mr = dynamic_cast<const MeshRenderer*>(comp)) {
        if (!animator) Mesh(*mr);
      } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(comp)) {
        AppendSprite(*sr, options.sprites, out.sprites);
      } else if (auto* ps = dynamic_cast<const particles::ParticleSystem*>(comp)) {
        Particles(*ps);
      } else if (auto* cv = dynamic_cast<const ui::Canvas*>(comp)) {
        // Other nested canvases are drawn as part of the batch above them.
        if (cv->isRootCanvas() || cv->overrideSorting()) canvases.push_back({cv, canvases.size()});
      } else if (auto* l = dynamic_cast<const DirectionalLight*>(comp)) {
        // The first enabled light met is used and later ones are ignored; the settings work the
        // same way.
        if (!light) light = l;
      } else if (auto* s = dynamic_cast<const RenderSettings*>(comp)) {
        if (!settings) settings = s;
      }
    }
    if (animator) Figure(*animator);
  }

  void Mesh(const MeshRenderer& r) {
    MeshDraw d;
    d.mesh = r.mesh();
    d.model = r.transform()->localToWorldMatrix();
    d.color = r.color();
    d.emission = r.emissionColor();
    d.castShadows = r.castShadows();
    d.receiveShadows = r.receiveShadows();
    out.meshes.push_back(d);
  }

  void Figure(const animation::Animator& a) {
    const Matrix4 world = a.transform()->localToWorldMatrix();
    const FigureColors colors = FigureColorsOf(*a.gameObject());
    for (const FigurePart& p : PoseFigure(FigureStateOf(a))) {
      MeshDraw d;
      d.mesh = p.shape;
      // Parts are posed relative to the animator's object, so its world matrix goes on the left.
      d.model = world * p.local;
      d.color = colors.Of(p.color);
      out.meshes.push_back(d);
    }
  }

  void Particles(const particles::ParticleSystem& ps) {
    for (const auto& p : ps.particles()) {
      if (p.size <= 0 || p.color.a <= 0) continue;
      out.particles.push_back({ps.WorldPosition(p), p.size, p.color});
    }
  }

  // The graphics of one canvas batch, in hierarchy order; nested canvases
  // that override the sorting are batches of their own.
  void CanvasContents(const GameObject& g, const ui::Canvas& batch, std::vector<UiVertex>& v) {
    // Leaves out the whole subtree, since the children are reached only from here.
    if (!g.activeInHierarchy()) return;
    // A nested canvas that sorts itself is a batch of its own; a disabled one shows nothing.
    if (auto* nested = g.GetComponent<ui::Canvas>();
        nested && nested != &batch && (!nested->enabled() || nested->overrideSorting()))
      return;
    for (const auto& c : g.components()) {
      if (auto* img = dynamic_cast<const ui::Image*>(c.get()); img && img->enabled()) {
        AppendImage(*img, img->visibleAlpha(), options.sprites, v);
      } else if (auto* txt = dynamic_cast<const ui::Text*>(c.get()); txt && txt->enabled()) {
        AppendText(*txt, txt->visibleAlpha(), options.font, v);
      }
    }
    for (const Transform* child : g.transform()->children()) CanvasContents(*child->gameObject(), batch, v);
  }

  void Finish() {
    // Stable, so canvases of equal order stay as they were found: orders 1, 0, 1 come out as
    // second, first, third.
    std::stable_sort(canvases.begin(), canvases.end(), [](const PendingCanvas& a, const PendingCanvas& b) {
      return a.canvas->effectiveSortingOrder() < b.canvas->effectiveSortingOrder();
    });
    for (const auto& pc : canvases) {
      CanvasDraw d;
      d.worldSpace = !pc.canvas->isScreenSpace();
      d.sortingOrder = pc.canvas->effectiveSortingOrder();
      CanvasContents(*pc.canvas->gameObject(), *pc.canvas, d.vertices);
      if (d.vertices.empty()) continue;
      (d.worldSpace ? out.worldCanvases : out.screenCanvases).push_back(std::move(d));
    }
    if (light) {
      out.light.direction = light->transform()->forward();
      out.light.color = light->color;
      out.light.intensity = light->intensity;
      out.light.shadows = light->shadows;
      out.light.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    } else {
      // A default sun from behind the left shoulder, without shadows.
      out.light.direction = Euler(50, 30, 0) * vec::forward;
      out.light.intensity = 0.9f;
    }
    // Copies only the Environment part of the component.
    if (settings) out.environment = static_cast<const Environment&>(*settings);
  }
};

}  // namespace

DrawList GatherScene(Engine& engine, const GatherOptions& options) {
  DrawList out;
  if (const cameras::Camera* cam = cameras::Camera::main()) {
    out.hasCamera = true;
    out.view = ViewOf(*cam);
  }
  // Writes straight into `out`, so Finish has to run before that is returned.
  Gatherer g{options, out, nullptr, nullptr, {}};
  for (Scene* s : engine.loadedScenes())
    for (const GameObject* root : s->roots())
      root->VisitPreOrder(false, [&](const GameObject& o) {
        g.Object(o);
        return true;
      });
  g.Finish();
  // Gizmos are optional: without the service no lines are added.
  if (const Gizmos* gizmos = engine.TryService<Gizmos>())
    for (const GizmoLine& line : gizmos->lines()) {
      // Two vertices in a row make one line.
      out.lines.push_back({line.from, {0, 0}, line.color, static_cast<float>(UiFill::Solid)});
      out.lines.push_back({line.to, {0, 0}, line.color, static_cast<float>(UiFill::Solid)});
    }
  return out;
}

}  // namespace engine::render
