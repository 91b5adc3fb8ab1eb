/*
 * Works out which part of an image is shown and cuts text into plain and sprite runs. Straight
 * fills are described by a rectangle, which the point test reuses; radial fills go through a table
 * of sweeps. Text is parsed when its runs are read, not when it is set, and the width estimate
 * reads those same runs.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"

namespace engine::ui {

GARRISON_REGISTER_COMPONENT(Image);
GARRISON_REGISTER_COMPONENT(Text);

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

// The factors multiply: a colour alpha of 0.5 under a combined group alpha of 0.5 gives 0.25.
float Graphic::visibleAlpha() const { return color_.a * CanvasGroup::CombinedAlpha(gameObject()); }

// ---------------------------------------------------------------- image

void Image::Reflect(TypeBuilder<Image>& t) {
  // The colour and raycast flag are private to Graphic, so its protected helper has to register
  // them.
  ReflectGraphic(t);
  t.Field("sprite", &Image::sprite_)
      .Field("spriteSize", &Image::spriteSize_)
      .Field("type", &Image::type_)
      .Field("fillMethod", &Image::fillMethod_)
      .Field("fillOrigin", &Image::fillOrigin_)
      .Field("fillClockwise", &Image::fillClockwise_)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("preserveAspect", &Image::preserveAspect_);
}

void Image::SetFillAmount(float amount) {
  // std::clamp would pass NaN through, because every comparison with it is false, so NaN is turned
  // into 0 first.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

// A horizontal fill of 0.25 from the right gives x = 0.75 and width 0.25. An origin number that is
// not Right or Top counts as Left or Bottom.
Rect Image::FilledFraction() const {
  const float f = std::clamp(fillAmount_, 0.0f, 1.0f);  // scene data may hold anything
  if (type_ != ImageType::Filled) return Rect{0, 0, 1, 1};
  if (fillMethod_ == FillMethod::Horizontal)
    return fillOrigin_ == static_cast<int>(OriginHorizontal::Right) ? Rect{1 - f, 0, f, 1} : Rect{0, 0, f, 1};
  if (fillMethod_ == FillMethod::Vertical)
    return fillOrigin_ == static_cast<int>(OriginVertical::Top) ? Rect{0, 1 - f, 1, f} : Rect{0, 0, 1, f};
  return Rect{0, 0, 1, 1};
}

namespace {

// A wedge around a centre. A clockwise fill runs down from startDegrees; a counter-clockwise one
// runs up from startDegrees - span.
struct Sweep {
  Vector2 centre;     // in fractions of the rectangle
  float startDegrees;  // direction where a clockwise fill starts (0 = +x, counter-clockwise positive)
  float span;          // degrees swept by a full fill
};

Sweep RadialSweep(FillMethod method, int origin) {
  // The origin is a plain number that indexes the four-entry tables below, whose order follows the
  // Origin enums. Clamping keeps -1 or 7 from reading outside them.
  origin = std::clamp(origin, 0, 3);
  switch (method) {
    case FillMethod::Radial90: {
      static const Sweep s[4] = {{{0, 0}, 90, 90}, {{0, 1}, 0, 90}, {{1, 1}, 270, 90}, {{1, 0}, 180, 90}};
      return s[origin];
    }
    case FillMethod::Radial180: {
      static const Sweep s[4] = {{{0.5f, 0}, 180, 180}, {{0, 0.5f}, 90, 180}, {{0.5f, 1}, 0, 180}, {{1, 0.5f}, 270, 180}};
      return s[origin];
    }
    default: {
      static const Sweep s[4] = {{{0.5f, 0.5f}, 270, 360}, {{0.5f, 0.5f}, 0, 360}, {{0.5f, 0.5f}, 90, 360},
                                 {{0.5f, 0.5f}, 180, 360}};
      return s[origin];
    }
  }
}

float Wrap360(float degrees) {
  // std::fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become
  // 270.
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

}  // namespace

bool Image::IsFilledAt(Vector2 p) const {
  if (type_ != ImageType::Filled) return true;
  const float f = std::clamp(fillAmount_, 0.0f, 1.0f);
  // Without this, an empty radial fill would still show its centre and its starting edge.
  if (f <= 0) return false;
  if (f >= 1) return true;
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    const Rect r = FilledFraction();
    return r.Contains(p.x, p.y);
  }
  const Sweep s = RadialSweep(fillMethod_, fillOrigin_);
  const Vector2 d = p - s.centre;
  // The centre has no direction to measure, and it belongs to every wedge that is not empty.
  if (d.x == 0 && d.y == 0) return true;
  // For a clockwise radial-360 fill from the bottom at 0.25, the point (0.25, 0.25) has angle
  // -135. It has travelled 270 + 135 = 405, wrapped to 45, which is within 90, so it is shown.
  const float angle = std::atan2(d.y, d.x) * kRad2Deg;
  // Degrees travelled from the start of the sweep to the point.
  const float travelled = fillClockwise_ ? Wrap360(s.startDegrees - angle) : Wrap360(angle - (s.startDegrees - s.span));
  return travelled <= f * s.span;
}

// ---------------------------------------------------------------- text

std::vector<TextRun> ParseSpriteTags(const std::string& text) {
  static const std::string open = "<sprite=";
  std::vector<TextRun> out;
  // Joins neighbouring text, so a broken tag such as "a<sprite=x>b" ends up as one run, not three.
  auto addText = [&](std::string_view s) {
    if (s.empty()) return;
    if (!out.empty() && out.back().kind == TextRun::Kind::Text)
      out.back().text.append(s);
    else
      out.push_back(TextRun{TextRun::Kind::Text, std::string(s), 0});
  };
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t tag = text.find(open, i);
    if (tag == std::string::npos) {
      addText(std::string_view(text).substr(i));
      break;
    }
    addText(std::string_view(text).substr(i, tag - i));
    std::size_t j = tag + open.size();
    std::size_t digits = 0;
    long index = 0;
    // Nine digits at most keep the index within int. A longer number fails the '>' test below and
    // stays text.
    while (j < text.size() && text[j] >= '0' && text[j] <= '9' && digits < 9) {
      index = index * 10 + (text[j] - '0');
      ++j;
      ++digits;
    }
    if (digits > 0 && j < text.size() && text[j] == '>') {
      out.push_back(TextRun{TextRun::Kind::Sprite, "", static_cast<int>(index)});
      i = j + 1;
    } else {
      addText("<");  // not a tag: keep the character and go on after it
      i = tag + 1;
    }
  }
  return out;
}

void Text::Reflect(TypeBuilder<Text>& t) {
  ReflectGraphic(t);
  t.Field("text", &Text::text_)
      .Field("fontSize", &Text::fontSize_)
      .Field("alignment", &Text::alignment_)
      .Field("spriteAsset", &Text::spriteAsset_);
}

void Text::SetText(std::string s) { text_ = std::move(s); }

const std::vector<TextRun>& Text::runs() const {
  // Comparing the strings here catches every change to text_, including one that does not go
  // through SetText. The returned reference shows new content after a later reparse.
  if (!parsed_ || parsedText_ != text_) {
    runs_ = ParseSpriteTags(text_);
    parsedText_ = text_;
    parsed_ = true;
  }
  return runs_;
}

// At font size 36, "Hi<sprite=0>" measures 18 + 18 + 36 = 72.
float Text::preferredWidth() const {
  float w = 0;
  for (const auto& r : runs()) {
    if (r.kind == TextRun::Kind::Sprite) {
      w += fontSize_;
      continue;
    }
    for (unsigned char c : r.text)
      if ((c & 0xC0) != 0x80) w += fontSize_ * 0.5f;  // count code points, not bytes
  }
  return w;
}

}  // namespace engine::ui
