/*
 * Small helpers for vectors, scene objects, rectangles, routines, numbers, random draws, text,
 * time, debug lines and textures. They keep no state of their own, but the random helpers draw
 * from the shared engine::Random, so each call moves its sequence on. The helpers that take an
 * object by pointer do nothing or return null when it is null, while WaitAll throws when it has no
 * live host. The rectangle setters all go through one pair of edge offsets.
 */
#include "game/frame/extensions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/cameras/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/gizmos.h"
#include "platform/engine/log.h"
#include "platform/ui/rect_transform.h"

namespace garrison::frame {

using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------- vectors

Vector2 Extensions::Abs(Vector2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }
Vector3 Extensions::Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

namespace {
// Floors before converting, so negative values go down and not toward zero: -1.5 gives -2.
std::int32_t Floor(float v) { return engine::i32::FromFloat(std::floor(v)); }
std::int32_t Ceil(float v) { return engine::i32::FromFloat(std::ceil(v)); }
// Ties go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2.
std::int32_t Round(float v) { return engine::RoundToIntHalfToEven(v); }
}  // namespace

Vector2Int Extensions::FloorToInt(Vector2 v) { return {Floor(v.x), Floor(v.y)}; }
Vector3Int Extensions::FloorToInt(Vector3 v) { return {Floor(v.x), Floor(v.y), Floor(v.z)}; }
Vector2Int Extensions::CeilToInt(Vector2 v) { return {Ceil(v.x), Ceil(v.y)}; }
Vector3Int Extensions::CeilToInt(Vector3 v) { return {Ceil(v.x), Ceil(v.y), Ceil(v.z)}; }
Vector2Int Extensions::RoundToInt(Vector2 v) { return {Round(v.x), Round(v.y)}; }
Vector3Int Extensions::RoundToInt(Vector3 v) { return {Round(v.x), Round(v.y), Round(v.z)}; }

// ---------------------------------------------------------------- objects

engine::ui::RectTransform* Extensions::GetRectTransform(const engine::Component* component) {
  return component && component->gameObject() ? component->GetComponent<engine::ui::RectTransform>() : nullptr;
}

void Extensions::SetActive(engine::Component* component) {
  if (component) SetActive(component->gameObject());
}
void Extensions::SetInactive(engine::Component* component) {
  if (component) SetInactive(component->gameObject());
}
void Extensions::SetActive(engine::GameObject* object) {
  if (object) object->SetActive(true);
}
void Extensions::SetInactive(engine::GameObject* object) {
  if (object) object->SetActive(false);
}

// The position and rotation are relative to the parent, so they are reset after the new parent is
// set. The local scale is not reset here.
void Extensions::SetToParent(engine::Transform* t, engine::Transform* parent) {
  if (!t) return;
  t->SetParent(parent);
  t->SetLocalPosition(engine::vec::zero);
  t->SetLocalRotation(engine::IdentityQuaternion());
}

void Extensions::DestroyAllChild(engine::Transform* t) {
  if (!t) return;
  for (engine::Transform* child : t->children()) engine::Destroy(child->gameObject());
}

// A root and a null transform both give 0; the child of a root gives 1.
int Extensions::GetParentsCount(const engine::Transform* t) {
  int count = 0;
  for (const engine::Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) ++count;
  return count;
}

namespace {
// The edges of a rectangle relative to its anchors: the lower-left corner's
// offset from the lower-left anchor and the upper-right corner's from the
// upper-right anchor.
Vector2 OffsetMin(const engine::ui::RectTransform& rt) { return rt.anchoredPosition() - rt.sizeDelta() * rt.pivot(); }
Vector2 OffsetMax(const engine::ui::RectTransform& rt) {
  return rt.anchoredPosition() + rt.sizeDelta() * (Vector2{1, 1} - rt.pivot());
}
// The inverse of OffsetMin and OffsetMax. With a pivot of 0.25, edges at -15 and 85 give a size of
// 100 and a position of -15 + 25 = 10. Both values must be written together, because changing the
// size alone would move both edges about the pivot.
void SetOffsets(engine::ui::RectTransform& rt, Vector2 min, Vector2 max) {
  const Vector2 size = max - min;
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(min + size * rt.pivot());
}
}  // namespace

// Moves one edge and passes the other three on unchanged. With edges at -15 and 85, a value of 20
// leaves the right edge at 85 and shrinks the width to 65.
engine::ui::RectTransform* Extensions::SetLeft(engine::ui::RectTransform* rt, float value) {
  if (rt) SetOffsets(*rt, {value, OffsetMin(*rt).y}, OffsetMax(*rt));
  return rt;
}
// The value is an inset from the right anchor, hence the minus: 10 puts the edge at -10. SetTop
// does the same for the upper edge.
engine::ui::RectTransform* Extensions::SetRight(engine::ui::RectTransform* rt, float value) {
  if (rt) SetOffsets(*rt, OffsetMin(*rt), {-value, OffsetMax(*rt).y});
  return rt;
}
engine::ui::RectTransform* Extensions::SetTop(engine::ui::RectTransform* rt, float value) {
  if (rt) SetOffsets(*rt, OffsetMin(*rt), {OffsetMax(*rt).x, -value});
  return rt;
}
engine::ui::RectTransform* Extensions::SetBottom(engine::ui::RectTransform* rt, float value) {
  if (rt) SetOffsets(*rt, {OffsetMin(*rt).x, value}, OffsetMax(*rt));
  return rt;
}

// ---------------------------------------------------------------- routines

namespace {
// Takes the vector by value so that the coroutine owns the handles while it is suspended. Waiting
// for them in turn holds none of them up, since WaitAll has already started them all.
engine::Routine WaitForHandles(std::vector<engine::RoutineHandle> handles) {
  for (auto& h : handles) co_await h;
}
}  // namespace

// Not a coroutine itself: the host check and the starts happen during this call, even if the
// returned routine is started later or not at all. An empty list gives a routine with nothing to
// wait for.
engine::Routine Extensions::WaitAll(engine::Behaviour* host, std::vector<engine::Routine> routines) {
  if (!host || !host->IsAlive()) throw std::invalid_argument("Extensions::WaitAll: no host");
  std::vector<engine::RoutineHandle> handles;
  handles.reserve(routines.size());
  for (auto& r : routines) handles.push_back(host->StartRoutine(std::move(r)));
  return WaitForHandles(std::move(handles));
}

// ---------------------------------------------------------------- numbers

float Extensions::Remap(float value, float oldMin, float oldMax, float newMin, float newMax) {
  // An empty old range would divide by zero, so it maps to newMin. Values outside the range are
  // clamped to its ends: 25 in 10..20 mapped to 0..100 gives 100.
  const float t = oldMin == oldMax ? 0.0f : engine::Clamp01((value - oldMin) / (oldMax - oldMin));
  return newMin + (newMax - newMin) * t;
}

int Extensions::Remap(int value, int oldMin, int oldMax, int newMin, int newMax) {
  // In double: differences of 32-bit values do not overflow there.
  const double span = static_cast<double>(oldMax) - oldMin;
  // The division by a negative span lets a reversed range work: 7 in 10..0 is (7 - 10) / -10 =
  // 0.3.
  const double t = oldMin == oldMax ? 0.0 : std::clamp((static_cast<double>(value) - oldMin) / span, 0.0, 1.0);
  return engine::i32::FromFloat(newMin + (static_cast<double>(newMax) - newMin) * t);
}

// ---------------------------------------------------------------- random

int Extensions::RandomRangeWithout(int min, int max, int exclusion) {
  // Only an exclusion inside [min, max) narrows the draw; one equal to `max`
  // lies outside the range and must not remove max - 1 from it.
  if (min <= exclusion && exclusion < max) {
    // Draws from a range one shorter and moves results from the exclusion upward by one, which
    // keeps the rest equally likely. For 0..5 without 2, the draws 0, 1, 2, 3 become 0, 1, 3, 4.
    int r = engine::Random::Range(min, max - 1);
    return r >= exclusion ? r + 1 : r;
  }
  return engine::Random::Range(min, max);
}

bool Extensions::RandomBool(float probability) { return engine::Random::value() < engine::Clamp01(probability); }
// The probability is that of -1, so 0.25 gives -1 in a quarter of the draws.
int Extensions::RandomSign(float probability) { return RandomBool(probability) ? -1 : 1; }

engine::Color Extensions::RandomColor() {
  const float r = engine::Random::value();
  const float g = engine::Random::value();
  const float b = engine::Random::value();
  return {r, g, b, 1};
}

// ---------------------------------------------------------------- text

std::string Extensions::DeclOfNum(int number, const std::string& title1, const std::string& title2,
                                  const std::string& title5, const std::string& format) {
  // Negative numbers take the title of their magnitude.
  const long long n = std::llabs(static_cast<long long>(number));
  // Indexed by the last digit, with 5 to 9 sharing the last entry: 1 takes title1, 2 to 4 take
  // title2, the rest title5. So 21 takes title1, but 11 takes title5, because last two digits of 5
  // to 19 bypass the table.
  static constexpr int kCases[] = {2, 0, 1, 1, 1, 2};
  const std::string* titles[] = {&title1, &title2, &title5};
  const long long last2 = n % 100;
  const std::string& title = (last2 > 4 && last2 < 20) ? title5 : *titles[kCases[std::min<long long>(n % 10, 5)]];
  const std::string numberText = std::to_string(number);
  std::string out;
  // A single pass over the format, so placeholders inside an inserted title are not expanded. Each
  // match skips two characters here and the third in the loop header.
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 3, "{0}") == 0) {
      out += numberText;
      i += 2;
    } else if (format.compare(i, 3, "{1}") == 0) {
      out += title;
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

// Removes the first occurrence only: "banana" without "an" is "bana".
std::string Extensions::Remove(const std::string& source, const std::string& remove) {
  const auto at = source.find(remove);
  if (remove.empty() || at == std::string::npos) return source;
  std::string out = source;
  out.erase(at, remove.size());
  return out;
}

// Only a space starts a new word and only a to z change, so "one two-three" becomes "One
// Two-three".
std::string Extensions::UppercaseWords(const std::string& text) {
  std::string out = text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const bool wordStart = i == 0 || out[i - 1] == ' ';
    if (wordStart && out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
  }
  return out;
}

// ---------------------------------------------------------------- time

namespace {
// Seconds from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kSecondsFromYearOneToEpoch = 62135596800LL;

// The sign goes in front of the padded magnitude, so -5 gives "-05"; padding the signed number to
// width 2 would give "-5".
std::string TwoDigits(long long v) { return (v < 0 ? "-" : "") + fmt::format("{:02}", std::llabs(v)); }
}  // namespace

std::int64_t Extensions::InSeconds(DateTime date) {
  // Whole seconds counted from year one, so a moment before 1970 with a
  // fraction of a second rounds down, not toward 1970.
  return std::chrono::floor<std::chrono::seconds>(date.time_since_epoch()).count() + kSecondsFromYearOneToEpoch;
}

Extensions::DateTime Extensions::ConvertFromTimestamp(int timestamp) {
  return DateTime(std::chrono::seconds(timestamp));
}

int Extensions::ConvertToTimestamp(DateTime date) {
  const double seconds = std::chrono::duration<double>(date.time_since_epoch()).count();
  const double rounded = engine::RoundHalfToEven(seconds);
  // Tested after rounding, so the limits apply to the value that is cast. The negated form also
  // rejects a value that is not a number.
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
    throw std::overflow_error("Extensions::ConvertToTimestamp: the date is outside the 32-bit timestamp range");
  return static_cast<int>(rounded);
}

std::string Extensions::FormatedDateTime(std::chrono::nanoseconds span, std::string_view spliter) {
  // Components as a time span has them: each truncated toward zero, so a
  // negative span has negative parts.
  const long long totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
  const long long days = totalSeconds / 86400;
  const long long hours = totalSeconds / 3600 % 24;
  const long long minutes = totalSeconds / 60 % 60;
  const long long seconds = totalSeconds % 60;
  const std::string s(spliter);
  // The leading part is not padded, nor are the hours after the days. With ":" as the separator,
  // 90061 seconds give "1:1:01:01" and 65 seconds give "1:05".
  if (days >= 1) return fmt::format("{}{}{}{}{}{}{}", days, s, hours, s, TwoDigits(minutes), s, TwoDigits(seconds));
  if (hours >= 1) return fmt::format("{}{}{}{}{}", hours, s, TwoDigits(minutes), s, TwoDigits(seconds));
  return fmt::format("{}{}{}", minutes, s, TwoDigits(seconds));
}

// ---------------------------------------------------------------- debug drawing

void Extensions::DrawLine(const engine::Vector3& from, const engine::Vector3& to, float width) {
  const float lines = std::ceil(width);
  if (!(lines >= 1)) return;  // rounds up to 0 (or is not a number)
  if (lines == 1) {
    engine::Gizmos::DrawLine(from, to);
    return;
  }
  // The lines run side by side across `width` pixels of the screen, at right
  // angles to the line as the camera sees it.
  const engine::cameras::Camera* camera = engine::cameras::Camera::main();
  if (!camera) {
    engine::Log::Error("Camera.current is null");
    return;
  }
  const engine::Vector3 a = camera->WorldToScreenPoint(from);
  const engine::Vector3 b = camera->WorldToScreenPoint(to);
  engine::Vector2 along(b.x - a.x, b.y - a.y);
  // A line seen end-on has almost no length on the screen and cannot be normalized, so a
  // horizontal direction stands in for it.
  along = glm::length(along) > 1e-6f ? glm::normalize(along) : engine::Vector2(1, 0);
  const engine::Vector3 across(-along.y, along.x, 0);
  // The cap is applied before the cast, so a huge width cannot overflow the int. At least two
  // lines remain, as one was handled above, so count - 1 below is not zero.
  const int count = static_cast<int>(std::min(lines, 4096.0f));
  for (int i = 0; i < count; ++i) {
    // A width of 3 gives the places -0.5, 0 and 0.5, that is offsets of -1.5, 0 and 1.5 pixels.
    const float place = static_cast<float>(i) / static_cast<float>(count - 1) - 0.5f;  // -0.5 .. 0.5
    const engine::Vector3 offset = across * (place * width);
    engine::Gizmos::DrawLine(camera->ScreenToWorldPoint(a + offset), camera->ScreenToWorldPoint(b + offset));
  }
}

// ---------------------------------------------------------------- textures

std::shared_ptr<engine::ui::Texture2D> Extensions::CreateReadableTexture(const engine::ui::Sprite& sprite) {
  // Copies just the sprite's rectangle, not the whole texture; a sprite without a texture gives
  // null.
  if (!sprite.texture) return nullptr;
  return engine::ui::CopyArea(*sprite.texture, sprite.rect);
}

std::shared_ptr<engine::ui::Texture2D> Extensions::MyResize(const engine::ui::Texture2D* source, int width,
                                                            int height) {
  if (!source) return nullptr;
  return engine::ui::Blit(*source, width, height);
}

}  // namespace garrison::frame
