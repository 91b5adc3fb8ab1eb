/*
 * Implements the button, toggle, slider and input field, whose user input is ignored while the
 * control is not interactable. The toggle, slider and input field follow one path: the new value
 * is cleaned up where needed, stored and shown in the linked graphics, and only then are listeners
 * told, if it really changed. The calls without notification share that path but skip the last
 * step. Setting a value from code does not ask whether the control is interactable.
 */
#include "platform/ui/selectable.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/ui/canvas.h"

namespace engine::ui {

GARRISON_REGISTER_COMPONENT(Button);
GARRISON_REGISTER_COMPONENT(Toggle);
GARRISON_REGISTER_COMPONENT(Slider);
GARRISON_REGISTER_COMPONENT(InputField);

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

// ---------------------------------------------------------------- toggle

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
  ReflectSelectable(t);
  t.Field("isOn", &Toggle::isOn_).Field("graphic", &Toggle::graphic_);
}

void Toggle::SetIsOn(bool on) {
  // Stops here when nothing changes, so listeners are not called again for the same state.
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

// ---------------------------------------------------------------- slider

void Slider::Reflect(TypeBuilder<Slider>& t) {
  ReflectSelectable(t);
  t.Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("value", &Slider::value_)
      .Field("direction", &Slider::direction_)
      .Field("fillRect", &Slider::fillRect_)
      .Field("handleRect", &Slider::handleRect_);
}

float Slider::Clean(float v) const {
  // Clamping would let a NaN through, so it is replaced first.
  if (std::isnan(v)) v = minValue_;
  // The range may be given backwards, while std::clamp needs its lower bound first.
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetRange(float min, float max) {
  minValue_ = min;
  maxValue_ = max;
  // Fits the current value into the new range: a value of 8 becomes 5 in the range 0 to 5, and
  // listeners hear of it.
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
}

void Slider::Set(float v, bool notify) {
  const float clean = Clean(v);
  const bool changed = clean != value_;
  value_ = clean;
  // Runs even for an unchanged value, since a new range alone can move the fill and the handle.
  ShowValue();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A backwards range works: 2 in 10 to 0 gives -8 / -10 =
  // 0.8.
  if (maxValue_ == minValue_) return 0;
  return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float f) { SetValue(minValue_ + (maxValue_ - minValue_) * Clamp01(f)); }

// Moves the fill and handle through their anchors on the slider's axis and leaves the other axis
// alone. At a fraction of 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed, with the
// handle at 0.25 or 0.75.
void Slider::ShowValue() {
  const float f = normalizedValue();
  const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  if (RectTransform* fill = fillRect_.get()) {
    Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
    lo[axis] = reversed ? 1 - f : 0;
    hi[axis] = reversed ? 1 : f;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
    lo[axis] = hi[axis] = reversed ? 1 - f : f;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::FromPointer(const PointerEventData& e) {
  if (!IsInteractable()) return;
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // Screen-space sliders: world coordinates are screen pixels.
  const Vector3 local = transform()->InverseTransformPoint({e.position.x, e.position.y, transform()->position().z});
  const Rect r = rt->rect();
  const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  const float span = horizontal ? r.width : r.height;
  if (span <= 0) return;
  // Local coordinates start at the pivot, so the near edge is subtracted: in a slider 200 wide
  // with a centred pivot, x = -50 gives (-50 + 100) / 200 = 0.25. Pointers beyond the ends are
  // clamped by SetNormalizedValue().
  float f = horizontal ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
  if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) f = 1 - f;
  SetNormalizedValue(f);
}

// ---------------------------------------------------------------- input field

void InputField::Reflect(TypeBuilder<InputField>& t) {
  ReflectSelectable(t);
  t.Field("text", &InputField::text_)
      .Field("characterLimit", &InputField::characterLimit_)
      .Field("contentType", &InputField::contentType_)
      .Field("textComponent", &InputField::textComponent_)
      .Field("placeholder", &InputField::placeholder_);
}

// Drops the bytes that the content type does not accept, then applies the limit. Inside the
// switch, `continue` skips the byte and `break` accepts it. As an integer "3-4" becomes "34"; as a
// decimal "1.2.3" becomes "1.23".
std::string InputField::Filter(const std::string& in) const {
  std::string out;
  bool dot = false;
  int codePoints = 0;
  for (std::size_t i = 0; i < in.size(); ++i) {
    // Character tests such as std::isdigit need a non-negative value, which a plain char may not
    // be.
    const unsigned char c = static_cast<unsigned char>(in[i]);
    if (c == '\n' || c == '\r') continue;  // one line
    const bool continuation = (c & 0xC0) == 0x80;
    switch (contentType_) {
      case ContentType::Standard: break;
      case ContentType::IntegerNumber:
        if (!(std::isdigit(c) || (c == '-' && out.empty()))) continue;
        break;
      case ContentType::DecimalNumber:
        // Only the first dot passes here; later ones fail the digit test below.
        if (c == '.' && !dot) {
          dot = true;
          break;
        }
        if (!(std::isdigit(c) || (c == '-' && out.empty()))) continue;
        break;
      case ContentType::Alphanumeric:
        if (!std::isalnum(c)) continue;
        break;
    }
    if (!continuation) {
      // This `break` leaves the loop, not a switch. It acts only where a code point starts, so the
      // limit never cuts one in half; a two-byte letter counts as one. A limit of 0 or less means
      // none.
      if (characterLimit_ > 0 && codePoints >= characterLimit_) break;
      ++codePoints;
    }
    out.push_back(static_cast<char>(c));
  }
  return out;
}

void InputField::Set(const std::string& text, bool notify) {
  std::string clean = Filter(text);
  // Compared after filtering, so typing a rejected character notifies nobody.
  const bool changed = clean != text_;
  text_ = std::move(clean);
  ShowText();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& text) { Set(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Set(text, false); }

void InputField::ShowText() {
  if (Text* t = textComponent_.get()) t->SetText(text_);
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::OnSelect() { focused_ = IsInteractable(); }

void InputField::OnDeselect() {
  // Keeps onEndEdit to one call per focus, however the editing ends.
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(const std::string& utf8) {
  // The joined text is filtered as a whole, so a minus typed after digits is dropped and the limit
  // counts what is already there.
  if (focused_ && IsInteractable()) Set(text_ + utf8, true);
}

void InputField::OnEditKey(EditKey key) {
  if (!focused_) return;
  switch (key) {
    case EditKey::Backspace: {
      if (text_.empty()) return;
      // Steps back over continuation bytes to the start of the last code point, so a two-byte
      // letter is removed completely.
      std::size_t n = text_.size() - 1;
      while (n > 0 && (static_cast<unsigned char>(text_[n]) & 0xC0) == 0x80) --n;  // whole code point
      Set(text_.substr(0, n), true);
      break;
    }
    case EditKey::Delete: break;  // no caret: nothing after the end
    case EditKey::Enter:
    case EditKey::Escape:
      // While this object is selected, the selection is given up through the event system, so that
      // it does not go on naming a field that has finished. Without an event system, or with
      // something else selected, editing ends directly.
      if (EventSystem* es = Engine::Current().TryService<EventSystem>(); es && es->selected() == gameObject())
        es->SetSelected(nullptr);
      else
        OnDeselect();
      break;
  }
}

}  // namespace engine::ui
