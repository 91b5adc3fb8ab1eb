#pragma once
// Controls: buttons, toggles, sliders and text fields. A control is inert
// while it is not interactable, while it is inactive or disabled, and while
// a canvas group above it is not interactable.
#include <string>

#include "platform/engine/event.h"
#include "platform/engine/reflect.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace engine::ui {

class Selectable : public Behaviour {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  // Interactable, active and enabled, and allowed by the canvas groups.
  bool IsInteractable() const;

 protected:
  template <class T>
  static void ReflectSelectable(TypeBuilder<T>& t) {
    t.template Field<bool>("interactable", &Selectable::interactable_);
  }

 private:
  bool interactable_ = true;
};

class Button final : public Selectable, public IPointerClickHandler {
 public:
  static void Reflect(TypeBuilder<Button>& t) { ReflectSelectable(t); }
  GARRISON_TYPE_NAME(Button)

  // Raised on a click while the button is interactable.
  Event<> onClick;
  // A click from code (developer tools, tests): the same rules as a tap.
  void Click();
  void OnPointerClick(PointerEventData&) override { Click(); }
};

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  static void Reflect(TypeBuilder<Toggle>& t);
  GARRISON_TYPE_NAME(Toggle)

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Event<bool> onValueChanged;
  void OnPointerClick(PointerEventData&) override;

 protected:
  void OnEnable() override { ShowState(); }

 private:
  void ShowState();
  bool isOn_ = false;
  Ref<Graphic> graphic_;  // shown while on (the check mark)
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  static void Reflect(TypeBuilder<Slider>& t);
  GARRISON_TYPE_NAME(Slider)

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetRange(float min, float max);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);
  float value() const { return value_; }
  // Clamped to the range (and rounded with whole numbers); raises
  // onValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as a fraction of the range, 0..1.
  float normalizedValue() const;
  void SetNormalizedValue(float f);
  Event<float> onValueChanged;

  void OnPointerDown(PointerEventData& e) override { FromPointer(e); }
  void OnDrag(PointerEventData& e) override { FromPointer(e); }

 protected:
  void OnEnable() override { ShowValue(); }

 private:
  float Clean(float v) const;
  void Set(float v, bool notify);
  void ShowValue();
  void FromPointer(const PointerEventData& e);

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect_;    // stretched from the start to the value
  Ref<RectTransform> handleRect_;  // placed at the value
};

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

// A one-line text field. A tap selects it; typed text and editing keys then
// go to it through the event system.
class InputField final : public Selectable,
                         public IPointerClickHandler,
                         public ISelectHandler,
                         public ITextInputHandler {
 public:
  static void Reflect(TypeBuilder<InputField>& t);
  GARRISON_TYPE_NAME(InputField)

  const std::string& text() const { return text_; }
  // Filtered by the content type and the character limit; raises
  // onValueChanged when the text changes.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int n) { characterLimit_ = n; }
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t) { contentType_ = t; }
  bool isFocused() const { return focused_; }

  Event<const std::string&> onValueChanged;
  // Raised with the text when editing ends (Enter, Escape or losing focus).
  Event<const std::string&> onEndEdit;

  void OnPointerClick(PointerEventData&) override {}
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(const std::string& utf8) override;
  void OnEditKey(EditKey key) override;

 protected:
  void OnEnable() override { ShowText(); }

 private:
  std::string Filter(const std::string& text) const;
  void Set(const std::string& text, bool notify);
  void ShowText();

  std::string text_;
  int characterLimit_ = 0;  // 0: no limit (code points)
  ContentType contentType_ = ContentType::Standard;
  Ref<Text> textComponent_;  // shows the text
  Ref<Graphic> placeholder_;  // shown while the text is empty
  bool focused_ = false;
};

}  // namespace engine::ui

GARRISON_ENUM_NAMES(engine::ui::SliderDirection, {"LeftToRight", engine::ui::SliderDirection::LeftToRight},
                    {"RightToLeft", engine::ui::SliderDirection::RightToLeft},
                    {"BottomToTop", engine::ui::SliderDirection::BottomToTop},
                    {"TopToBottom", engine::ui::SliderDirection::TopToBottom});
GARRISON_ENUM_NAMES(engine::ui::ContentType, {"Standard", engine::ui::ContentType::Standard},
                    {"IntegerNumber", engine::ui::ContentType::IntegerNumber},
                    {"DecimalNumber", engine::ui::ContentType::DecimalNumber},
                    {"Alphanumeric", engine::ui::ContentType::Alphanumeric});
