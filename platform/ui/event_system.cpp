/*
 * Turns raw pointer and text input into handler calls on interface objects. A press casts a ray,
 * takes the topmost graphic and looks upwards from it for objects with fitting handlers; the
 * choice is stored per pointer id and steers later moves and the release. Text and edit keys go to
 * the selected object, which a press also sets. Handlers may destroy objects or send pointer input
 * themselves, so targets are kept as references and pointer state is looked up again after calls.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace engine::ui {
namespace {

// Checks life before anything else, so a component awaiting destruction gets no more events.
bool Receives(Component* c) {
  if (!c || !c->IsAlive() || c->IsDestroyPending()) return false;
  if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
  return c->gameObject()->activeInHierarchy();
}

template <class H>
bool HasHandler(const GameObject& g) {
  for (auto& c : g.components())
    if (dynamic_cast<H*>(c.get()) && Receives(c.get())) return true;
  return false;
}

// The first object from `from` upwards with a live receiver of H.
template <class H>
GameObject* FindHandler(GameObject* from) {
  // An inactive object or one whose handlers are all disabled is passed over, and the search goes
  // on above it.
  for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
    if (t->gameObject()->activeInHierarchy() && HasHandler<H>(*t->gameObject())) return t->gameObject();
  return nullptr;
}

// Calls `f` on every receiver of H on the object (a snapshot: handlers may
// change the object while running).
template <class H, class F>
void Execute(GameObject* target, F&& f) {
  if (!target || !target->IsAlive()) return;
  std::vector<Ref<Component>> list;
  for (auto& c : target->components())
    if (dynamic_cast<H*>(c.get())) list.emplace_back(c.get());
  for (auto& r : list) {
    Component* c = r.get();
    // Tested right before each call, since an earlier handler in the list may have disabled or
    // destroyed this one.
    if (!Receives(c)) continue;
    f(*dynamic_cast<H*>(c));
  }
}

// Every canvas at and above the object is enabled.
bool CanvasesEnabled(const GameObject* g) {
  // An object without any canvas above it counts as not enabled.
  bool any = false;
  for (Transform* t = g->transform(); t; t = t->parent())
    for (auto* c : t->gameObject()->GetComponents<Canvas>()) {
      if (!c->enabled()) return false;
      any = true;
    }
  return any;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
  struct Hit {
    RaycastResult r;
    std::size_t order;
  };
  std::vector<Hit> hits;
  std::size_t order = 0;
  Vector3 worldOrigin{0}, worldDir{0};
  // Without a ray provider, or when it declines, graphics on world-space canvases can't be hit.
  const bool haveWorldRay = rayProvider_ && rayProvider_(screen, worldOrigin, worldDir);

  for (Scene* scene : engine_.loadedScenes()) {
    for (GameObject* root : scene->roots()) {
      root->VisitPreOrder(false, [&](const GameObject& g) {
        for (auto* graphic : g.GetComponents<Graphic>()) {
          // Counted before any filtering, so the number is the graphic's place in the walk; later
          // graphics lie on top when sorting is equal.
          ++order;
          if (!graphic->raycastTarget() || !graphic->isActiveAndEnabled()) continue;
          RectTransform* rt = graphic->rectTransform();
          Canvas* canvas = graphic->canvas();
          if (!rt || !canvas || !CanvasesEnabled(&g) || !CanvasGroup::AllowsRaycasts(&g)) continue;
          const bool screenSpace = canvas->isScreenSpace();
          Vector3 origin, dir;
          if (screenSpace) {
            // Screen-space canvases are laid out in screen coordinates, so the ray runs straight
            // along z through the pointer, starting far in front.
            origin = {screen.x, screen.y, -1e6f};
            dir = {0, 0, 1};
          } else {
            if (!haveWorldRay) continue;
            origin = worldOrigin;
            dir = worldDir;
          }
          Transform* t = g.transform();
          const Vector3 normal = t->rotation() * vec::forward;
          const float denom = glm::dot(dir, normal);
          // The ray runs parallel to the graphic's plane, and the division below would blow up.
          if (std::fabs(denom) < 1e-8f) continue;
          // Distance along the ray to the plane. With the plane at z = 0 facing z, the screen ray
          // gets 1e6 and lands on z = 0.
          const float dist = glm::dot(t->position() - origin, normal) / denom;
          // Behind the start of the world ray, so not in view.
          if (!screenSpace && dist < 0) continue;
          const Vector3 world = origin + dir * dist;
          // Tested in the graphic's own space, which lets the plain rectangle test work for
          // rotated and scaled graphics.
          const Vector3 local = t->InverseTransformPoint(world);
          const Rect r = rt->rect();
          if (!r.Contains(local.x, local.y)) continue;
          if (!graphic->IsRaycastLocationValid({local.x, local.y})) continue;
          RaycastResult res;
          res.gameObject = const_cast<GameObject*>(&g);
          res.graphic = graphic;
          res.worldPosition = world;
          res.screenPosition = screen;
          res.sortingOrder = canvas->effectiveSortingOrder();
          res.screenSpace = screenSpace;
          hits.push_back({res, order});
        }
        return true;
      });
    }
  }
  // Screen-space hits come first, then the higher sorting order, then the later place in the walk.
  // Distance plays no part, so a nearer world-space graphic does not win by being near.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.r.screenSpace != b.r.screenSpace) return a.r.screenSpace;
    if (a.r.sortingOrder != b.r.sortingOrder) return a.r.sortingOrder > b.r.sortingOrder;
    return a.order > b.order;
  });
  std::vector<RaycastResult> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.r);
  return out;
}

bool EventSystem::IsPressed(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pressed;
}

void EventSystem::SetSelected(GameObject* object) {
  GameObject* current = selected_.get();
  if (current == object) return;
  // Stored before the callbacks, so a handler that asks for the selection already sees the new
  // one. The old object is told first.
  selected_ = Ref<GameObject>(object);
  Execute<ISelectHandler>(current, [](ISelectHandler& h) { h.OnDeselect(); });
  Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::PointerDown(int pointerId, Vector2 position) {
  // A second press without a release ends the first one properly, so its handlers still get their
  // up and end-drag calls.
  if (IsPressed(pointerId)) PointerUp(pointerId, position);  // a lost release
  Pointer& p = pointers_[pointerId];
  p = Pointer{};
  p.pressed = true;
  auto& e = p.data;
  e.pointerId = pointerId;
  e.position = e.pressPosition = position;
  e.eligibleForClick = true;
  auto hits = RaycastAll(position);
  GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
  if (!hits.empty()) e.pointerCurrentRaycast = e.pointerPressRaycast = hits.front();
  e.rawPointerPress = Ref<GameObject>(hit);

  // Pressing where nothing can be selected passes null and so clears the selection.
  SetSelected(FindHandler<ISelectHandler>(hit));

  GameObject* press = FindHandler<IPointerDownHandler>(hit);
  // Found before the down handlers run, from the hierarchy as it was when pressed.
  GameObject* drag = FindHandler<IDragHandler>(hit);
  if (press)
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  else
    press = FindHandler<IPointerClickHandler>(hit);
  // Handlers may have released or re-pressed this pointer meanwhile.
  auto it = pointers_.find(pointerId);
  // Looked up again because a handler may have removed the entry.
  if (it == pointers_.end() || !it->second.pressed) return;
  it->second.data.pointerPress = Ref<GameObject>(press);
  it->second.data.pointerDrag = Ref<GameObject>(drag);
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.pressed) return;
  auto& e = it->second.data;
  e.delta = position - e.position;
  // A repeated position sends no drag call, which also keeps a release on the spot from adding
  // one.
  if (e.delta == Vector2{0, 0}) return;
  e.position = position;
  GameObject* drag = e.pointerDrag.get();
  if (!drag) return;
  if (!e.dragging) {
    // Measured from the press position, so many small moves add up to a drag.
    if (glm::length(position - e.pressPosition) < dragThreshold_) return;
    e.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    // When the drag belongs to another object, such as a scroll area around a button, the pressed
    // one is released early and loses its click. An object that handles both keeps the press and
    // can still be clicked.
    if (GameObject* press = e.pointerPress.get(); press && press != drag) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      e.eligibleForClick = false;
      e.pointerPress.Reset();
    }
  }
  Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::PointerUp(int pointerId, Vector2 position) {
  if (!IsPressed(pointerId)) return;
  // Brings a drag to the final position before it ends; its handlers may already release the
  // pointer, hence the new lookup.
  PointerMove(pointerId, position);
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.pressed) return;
  // Taken out first, so handlers that press again start clean.
  Pointer p = std::move(it->second);
  pointers_.erase(it);
  auto& e = p.data;
  e.position = position;
  auto hits = RaycastAll(position);
  GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
  e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();

  GameObject* press = e.pointerPress.get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* click = FindHandler<IPointerClickHandler>(hit);
  // A click needs press and release to lead to the same object, so pressing a button's label and
  // releasing on its icon still clicks. The press is read again because an up handler may have
  // destroyed it.
  if (press && e.eligibleForClick && e.pointerPress.get() == click)
    Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  // Comes after the click and regardless of what lies under the pointer.
  if (e.dragging)
    Execute<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

void EventSystem::TextInput(const std::string& utf8) {
  // With nothing selected the text is dropped.
  Execute<ITextInputHandler>(selected_.get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::EditKeyPressed(EditKey key) {
  Execute<ITextInputHandler>(selected_.get(), [&](ITextInputHandler& h) { h.OnEditKey(key); });
}

}  // namespace engine::ui
