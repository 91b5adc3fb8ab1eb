#pragma once
// Visible interface elements: images and texts. Nothing is drawn here; the
// renderer reads these components. A graphic with `raycastTarget` set is
// what the pointer hits (see event_system.h).
#include <string>
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

class Canvas;

// Something a layout group can ask for a natural size.
class LayoutElement {
 public:
  virtual ~LayoutElement() = default;
  virtual float preferredWidth() const = 0;
  virtual float preferredHeight() const = 0;
};

class Graphic : public Behaviour {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
  // The nearest canvas at or above the object, or null.
  Canvas* canvas() const;
  // The colour's alpha times the canvas groups' alpha.
  float visibleAlpha() const;
  // Whether a hit at this point of the local rectangle counts.
  virtual bool IsRaycastLocationValid(Vector2 /*localPoint*/) const { return true; }

 protected:
  template <class T>
  static void ReflectGraphic(TypeBuilder<T>& t) {
    t.template Field<Color>("color", &Graphic::color_).template Field<bool>("raycastTarget", &Graphic::raycastTarget_);
  }

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins by method (the `fillOrigin` number).
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

class Image final : public Graphic, public LayoutElement {
 public:
  static void Reflect(TypeBuilder<Image>& t);
  GARRISON_TYPE_NAME(Image)

  // The sprite by name; empty for none (a plain coloured rectangle).
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }
  // The sprite's size in pixels (known from the sprite's import data).
  Vector2 spriteSize() const { return spriteSize_; }
  void SetSpriteSize(Vector2 s) { spriteSize_ = s; }

  ImageType type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }
  // Always within 0..1.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { preserveAspect_ = v; }

  // Whether a point of the rectangle, in fractions of its size (0..1 from the
  // bottom left), is shown. Only a filled image hides anything. Radial fills
  // sweep from the origin side in the chosen turning sense: a radial-360 fill
  // from the bottom turning clockwise at 0.25 shows the bottom-left quarter.
  bool IsFilledAt(Vector2 fraction) const;
  // The shown part of a horizontally or vertically filled image, in
  // fractions of the rectangle; the whole rectangle for other kinds (a
  // radial fill is described by IsFilledAt).
  Rect FilledFraction() const;

  float preferredWidth() const override { return sprite_.empty() ? 0 : spriteSize_.x; }
  float preferredHeight() const override { return sprite_.empty() ? 0 : spriteSize_.y; }

 private:
  std::string sprite_;
  Vector2 spriteSize_{0, 0};
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// A piece of a text: plain characters or one inline sprite of the text's
// sprite set.
struct TextRun {
  enum class Kind { Text, Sprite };
  Kind kind = Kind::Text;
  std::string text;     // Kind::Text
  int spriteIndex = 0;  // Kind::Sprite
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits a string at its "<sprite=N>" tags (N a decimal index). Anything
// that is not a complete tag of that form stays text.
std::vector<TextRun> ParseSpriteTags(const std::string& text);

class Text final : public Graphic, public LayoutElement {
 public:
  static void Reflect(TypeBuilder<Text>& t);
  GARRISON_TYPE_NAME(Text)

  const std::string& text() const { return text_; }
  void SetText(std::string s);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float s) { fontSize_ = s; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  // The sprite set that "<sprite=N>" indexes into.
  const std::string& spriteAsset() const { return spriteAsset_; }
  void SetSpriteAsset(std::string name) { spriteAsset_ = std::move(name); }

  // The text cut into runs (parsed again only when the text changed).
  const std::vector<TextRun>& runs() const;

  // Rough natural size until real font metrics exist: each character half
  // the font size wide, each inline sprite one font size; one line high.
  float preferredWidth() const override;
  float preferredHeight() const override { return fontSize_; }

 private:
  std::string text_;
  float fontSize_ = 36;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  std::string spriteAsset_;
  mutable std::vector<TextRun> runs_;
  mutable std::string parsedText_;
  mutable bool parsed_ = false;
};

}  // namespace engine::ui

GARRISON_ENUM_NAMES(engine::ui::ImageType, {"Simple", engine::ui::ImageType::Simple},
                    {"Sliced", engine::ui::ImageType::Sliced}, {"Tiled", engine::ui::ImageType::Tiled},
                    {"Filled", engine::ui::ImageType::Filled});
GARRISON_ENUM_NAMES(engine::ui::FillMethod, {"Horizontal", engine::ui::FillMethod::Horizontal},
                    {"Vertical", engine::ui::FillMethod::Vertical}, {"Radial90", engine::ui::FillMethod::Radial90},
                    {"Radial180", engine::ui::FillMethod::Radial180},
                    {"Radial360", engine::ui::FillMethod::Radial360});
GARRISON_ENUM_NAMES(engine::ui::TextAnchor, {"UpperLeft", engine::ui::TextAnchor::UpperLeft},
                    {"UpperCenter", engine::ui::TextAnchor::UpperCenter},
                    {"UpperRight", engine::ui::TextAnchor::UpperRight},
                    {"MiddleLeft", engine::ui::TextAnchor::MiddleLeft},
                    {"MiddleCenter", engine::ui::TextAnchor::MiddleCenter},
                    {"MiddleRight", engine::ui::TextAnchor::MiddleRight},
                    {"LowerLeft", engine::ui::TextAnchor::LowerLeft},
                    {"LowerCenter", engine::ui::TextAnchor::LowerCenter},
                    {"LowerRight", engine::ui::TextAnchor::LowerRight});
