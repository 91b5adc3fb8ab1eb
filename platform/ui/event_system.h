#pragma once
// Pointer events for the interface.
//
// The event system raycasts a screen point against every active graphic
// with `raycastTarget` under an enabled canvas whose canvas groups let rays
// through, topmost first (screen-space canvases above world-space ones, then
// by sort order, then later in the hierarchy above earlier). The topmost hit
// decides who receives the press: the first object from the hit upwards with
// a component that implements the event's handler interface.
//
//   class Pad : public engine::Behaviour, public engine::ui::IPointerDownHandler {
//     void OnPointerDown(engine::ui::PointerEventData& e) override { ... }
//   };
//
// Rules, as a player expects them:
//  - pointer-down goes to the receiver of the hit; pointer-up goes to the
//    object that got the pointer-down, wherever the pointer is released;
//  - a click goes to that object too, when the pointer is released over the
//    same click receiver and no drag took the press away;
//  - drag events go to the drag receiver found at the press, once the pointer
//    has moved `dragThreshold` pixels from where it went down, and follow the
//    pointer anywhere until release (begin-drag, drag per move, end-drag);
//    when the drag receiver is not the press receiver the press is given up
//    (pointer-up, no click);
//  - a graphic with no receiver above it still takes the hit: it blocks
//    what lies below.
//
// Input (mouse, touches, scripted timelines) comes in through PointerDown,
// PointerMove and PointerUp with screen pixels (origin bottom left); the
// input system calls them in the input phase of the frame. Each pointer id
// (the mouse is 0, touches their own ids) is tracked on its own.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace engine::ui {

class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Vector3 worldPosition{0, 0, 0};
  Vector2 screenPosition{0, 0};
  int sortingOrder = 0;
  bool screenSpace = true;
};

struct PointerEventData {
  int pointerId = 0;
  Vector2 position{0, 0};       // screen pixels
  Vector2 delta{0, 0};          // movement since the previous event of this pointer
  Vector2 pressPosition{0, 0};  // where the pointer went down
  Ref<GameObject> pointerPress;     // who received the press
  Ref<GameObject> rawPointerPress;  // what was hit at the press
  Ref<GameObject> pointerDrag;      // who receives the drag
  RaycastResult pointerCurrentRaycast;  // raw pointers: valid during the call only
  RaycastResult pointerPressRaycast;
  bool dragging = false;
  bool eligibleForClick = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
// The selected element (a focused text field) gets these.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};
enum class EditKey { Backspace, Delete, Enter, Escape };
class ITextInputHandler {
 public:
  virtual ~ITextInputHandler() = default;
  virtual void OnTextInput(const std::string& utf8) = 0;
  virtual void OnEditKey(EditKey key) = 0;
};

class EventSystem {
 public:
  explicit EventSystem(Engine& engine);
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;
  static EventSystem& Get() { return Engine::Current().Service<EventSystem>(); }

  void PointerDown(int pointerId, Vector2 position);
  void PointerMove(int pointerId, Vector2 position);
  void PointerUp(int pointerId, Vector2 position);
  // Typed text and editing keys go to the selected element.
  void TextInput(const std::string& utf8);
  void EditKeyPressed(EditKey key);

  // Every hit at a screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
  // Whether any graphic takes a hit at this point.
  bool IsPointerOverUI(Vector2 screenPosition) const { return !RaycastAll(screenPosition).empty(); }
  // Whether this pointer is down now.
  bool IsPressed(int pointerId) const;

  GameObject* selected() const { return selected_.get(); }
  void SetSelected(GameObject* object);

  // Pixels the pointer must move from the press before a drag begins.
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  // Turns a screen point into a world ray (the camera system sets it).
  // Without it world-space canvases take no hits.
  using RayProvider = std::function<bool(Vector2 screen, Vector3& origin, Vector3& direction)>;
  void SetRayProvider(RayProvider provider) { rayProvider_ = std::move(provider); }

 private:
  struct Pointer {
    PointerEventData data;
    bool pressed = false;
  };
  Engine& engine_;
  std::unordered_map<int, Pointer> pointers_;
  Ref<GameObject> selected_;
  float dragThreshold_ = 10;
  RayProvider rayProvider_;
};

}  // namespace engine::ui
