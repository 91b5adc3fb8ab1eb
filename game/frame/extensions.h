#pragma once
// Small helpers shared across the game: colours and vectors with one part
// replaced, activation shorthands, layer-mask tests, random picks, a routine
// that waits for several others, text and time formatting, debug lines,
// blend-shape tweens and texture copies.
#include <chrono>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/frame/serializable_values.h"
#include "platform/engine/curve.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"
#include "platform/engine/routine.h"
#include "platform/physics/layer_mask.h"
#include "platform/tween/tween.h"
#include "platform/ui/texture.h"

namespace engine::ui {
class RectTransform;
}

namespace garrison::frame {

using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;

struct Extensions {
  Extensions() = delete;

  // ------------------------------------------------------------ colours and vectors
  static engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
  }
  static engine::Vector3 WithX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
  static engine::Vector3 WithY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
  static engine::Vector3 WithZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
  static engine::Vector3 AddX(engine::Vector3 v, float x) { return {v.x + x, v.y, v.z}; }
  static engine::Vector3 AddY(engine::Vector3 v, float y) { return {v.x, v.y + y, v.z}; }
  static engine::Vector3 AddZ(engine::Vector3 v, float z) { return {v.x, v.y, v.z + z}; }
  // (v.x, 0, v.y): a point of the plane on the ground.
  static engine::Vector3 YtoZ(engine::Vector2 v) { return {v.x, 0, v.y}; }

  static engine::Vector2 Abs(engine::Vector2 v);
  static engine::Vector3 Abs(engine::Vector3 v);
  // Component-wise, saturating at the 32-bit range; rounding takes halves to even.
  static Vector2Int FloorToInt(engine::Vector2 v);
  static Vector3Int FloorToInt(engine::Vector3 v);
  static Vector2Int CeilToInt(engine::Vector2 v);
  static Vector3Int CeilToInt(engine::Vector3 v);
  static Vector2Int RoundToInt(engine::Vector2 v);
  static Vector3Int RoundToInt(engine::Vector3 v);

  // ------------------------------------------------------------ objects
  // The rectangle of the component's object, or null.
  static engine::ui::RectTransform* GetRectTransform(const engine::Component* component);
  // Activate or deactivate the object (of the component). Null does nothing.
  static void SetActive(engine::Component* component);
  static void SetInactive(engine::Component* component);
  static void SetActive(engine::GameObject* object);
  static void SetInactive(engine::GameObject* object);
  // Parents `t` (keeping its world pose first), then zeroes its local position
  // and rotation.
  static void SetToParent(engine::Transform* t, engine::Transform* parent);
  // Destroys (at the end of the frame) the object of every child.
  static void DestroyAllChild(engine::Transform* t);
  // Number of ancestors.
  static int GetParentsCount(const engine::Transform* t);
  // Set one edge's offset from its anchor (left and bottom as given, right and
  // top negated, as insets); the opposite edge stays. Returns the rectangle.
  static engine::ui::RectTransform* SetLeft(engine::ui::RectTransform* rt, float value);
  static engine::ui::RectTransform* SetRight(engine::ui::RectTransform* rt, float value);
  static engine::ui::RectTransform* SetTop(engine::ui::RectTransform* rt, float value);
  static engine::ui::RectTransform* SetBottom(engine::ui::RectTransform* rt, float value);

  // ------------------------------------------------------------ layer masks
  // The layer's bit is 1 << (layer mod 32), the way a 32-bit shift count is
  // taken. Includes: the masked value is above 0 as a signed 32-bit number
  // (so layer 31 never counts); Excludes: it is below 1.
  static bool Includes(std::int32_t mask, int layer) { return (mask & engine::i32::Bit(layer)) > 0; }
  static bool Excludes(std::int32_t mask, int layer) { return (mask & engine::i32::Bit(layer)) < 1; }
  static bool Includes(engine::physics::LayerMask mask, int layer) { return Includes(mask.value, layer); }
  static bool Excludes(engine::physics::LayerMask mask, int layer) { return Excludes(mask.value, layer); }

  // ------------------------------------------------------------ routines
  // Starts every routine on the host now, in order, and returns a routine
  // that ends when all of them have ended.
  static engine::Routine WaitAll(engine::Behaviour* host, std::vector<engine::Routine> routines);
  template <class... R>
    requires(std::is_same_v<std::decay_t<R>, engine::Routine> && ...)
  static engine::Routine WaitAll(engine::Behaviour* host, R&&... routines) {
    std::vector<engine::Routine> list;
    (list.push_back(std::forward<R>(routines)), ...);
    return WaitAll(host, std::move(list));
  }

  // ------------------------------------------------------------ numbers
  // newMin + (newMax - newMin) * t, t the clamped place of value in
  // [oldMin, oldMax] (0 when the old range is empty); the int form truncates.
  static float Remap(float value, float oldMin, float oldMax, float newMin, float newMax);
  static int Remap(int value, int oldMin, int oldMax, int newMin, int newMax);

  // ------------------------------------------------------------ random
  // A float between range.x and range.y, both ends included.
  static float GetRandom(engine::Vector2 range) { return engine::Random::Range(range.x, range.y); }
  // A uniformly random element, or the element type's default for an empty range.
  template <std::ranges::forward_range R>
  static std::ranges::range_value_t<R> GetRandom(const R& collection) {
    const auto count = static_cast<int>(std::ranges::distance(collection));
    if (count == 0) return std::ranges::range_value_t<R>{};
    auto it = std::ranges::begin(collection);
    std::advance(it, engine::Random::Range(0, count));
    return *it;
  }
  // Shuffles in place with a generator of its own seeded from the clock and
  // returns the same list.
  template <class List>
  static List& Shuffle(List& list) {
    std::mt19937 rng(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    using std::swap;
    for (auto n = static_cast<std::ptrdiff_t>(std::size(list)); n > 1; --n) {
      std::uniform_int_distribution<std::ptrdiff_t> pick(0, n - 1);
      auto k = pick(rng);
      swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n - 1)]);
    }
    return list;
  }
  template <class List>
  static int GetRandomIndex(const List& list) {
    return engine::Random::Range(0, static_cast<int>(std::size(list)));
  }
  template <class List>
  static int GetRandomIndexWithout(const List& list, int exclusion = -1) {
    return RandomRangeWithout(0, static_cast<int>(std::size(list)), exclusion);
  }
  // A random int in [min, max) other than `exclusion` when that lies in the range.
  static int RandomRangeWithout(int min, int max, int exclusion);
  // True (or -1) when a random value in 0..1 is below the clamped probability.
  static bool RandomBool(float probability = 0.5f);
  static int RandomSign(float probability = 0.5f);
  // Random red, green and blue; alpha 1.
  static engine::Color RandomColor();

  // ------------------------------------------------------------ lists
  // "[ a, b, c ]"
  template <class List>
  static std::string Print(const List& list) {
    std::string out = "[ ";
    bool first = true;
    for (const auto& item : list) {
      if (!first) out += ", ";
      first = false;
      out += fmt::format("{}", item);
    }
    return out + " ]";
  }
  template <class List, class T>
  static void Populate(List& array, const T& value) {
    for (auto& x : array) x = value;
  }

  // ------------------------------------------------------------ text
  // `format` with {0} the number and {1} the title that fits it in counting
  // words (title1 for 1, 21, ...; title2 for 2-4, 22-24, ...; title5 else).
  static std::string DeclOfNum(int number, const std::string& title1, const std::string& title2,
                               const std::string& title5, const std::string& format = "{0} {1}");
  // The source without the first occurrence of `remove`.
  static std::string Remove(const std::string& source, const std::string& remove);
  // Upper-cases each lower-case letter at the start or after a space (ASCII letters).
  static std::string UppercaseWords(const std::string& text);

  // ------------------------------------------------------------ time
  using DateTime = std::chrono::system_clock::time_point;
  // Whole seconds since 0001-01-01.
  static std::int64_t InSeconds(DateTime date);
  static DateTime ConvertFromTimestamp(int timestamp);
  // Seconds since 1970-01-01, rounded half to even; outside the 32-bit range
  // it throws std::overflow_error.
  static int ConvertToTimestamp(DateTime date);
  // "d:h:mm:ss" from a day on, "h:mm:ss" from an hour on, else "m:ss".
  static std::string FormatedDateTime(std::chrono::nanoseconds span, std::string_view spliter = ":");

  // ------------------------------------------------------------ debug drawing
  // A debug line `width` pixels wide: nothing when the width rounds up to 0,
  // one line when it rounds up to 1, else that many lines side by side
  // across `width` screen pixels of the main camera (the error "Camera.current
  // is null" when there is none).
  static void DrawLine(const engine::Vector3& from, const engine::Vector3& to, float width = 0);

  // ------------------------------------------------------------ blend shapes
  // Tweens the renderer's blend-shape weight number `index` (0 when left
  // out) to `endValue` over `duration`, eased by `curve` (linear when none)
  // or by `ease` (linear when left out); the tween targets the renderer and
  // ends with it. Returns the renderer. Any renderer with blend-shape weights
  // will do (engine::render::MeshRenderer).
  template <class R>
    requires requires(R& r, float w) {
      { r.GetBlendShapeWeight(0) } -> std::convertible_to<float>;
      r.SetBlendShapeWeight(0, w);
    }
  static R* DoBlendShape(R* renderer, int index, float endValue, float duration,
                         engine::tween::Ease ease = engine::tween::Ease::Linear) {
    BlendShapeTween(renderer, index, endValue, duration).SetEase(ease);
    return renderer;
  }
  template <class R>
  static R* DoBlendShape(R* renderer, float endValue, float duration,
                         engine::tween::Ease ease = engine::tween::Ease::Linear) {
    return DoBlendShape(renderer, 0, endValue, duration, ease);
  }
  template <class R>
  static R* DoBlendShape(R* renderer, int index, float endValue, float duration, const engine::AnimationCurve* curve) {
    BlendShapeTween(renderer, index, endValue, duration)
        .SetEase(curve ? *curve : engine::AnimationCurve::Linear(0, 0, 1, 1));
    return renderer;
  }
  template <class R>
  static R* DoBlendShape(R* renderer, float endValue, float duration, const engine::AnimationCurve* curve) {
    return DoBlendShape(renderer, 0, endValue, duration, curve);
  }

  // ------------------------------------------------------------ textures
  // A new readable texture holding the sprite's area of its texture (read
  // through a render target, so the texture itself need not be readable);
  // null for a sprite without a texture.
  static std::shared_ptr<engine::ui::Texture2D> CreateReadableTexture(const engine::ui::Sprite& sprite);
  // A new readable texture of width x height: the source resampled through a
  // render target (bilinear); null without a source.
  static std::shared_ptr<engine::ui::Texture2D> MyResize(const engine::ui::Texture2D* source, int width, int height);

  // ------------------------------------------------------------ serialisable copies
  static Vector3Serializable ToVector3Serializable(engine::Vector3 v) { return Vector3Serializable(v); }
  static Vector2Serializable ToVector2Serializable(engine::Vector2 v) { return Vector2Serializable(v); }
  static QuaternionSerializable ToQuaternionSerializable(engine::Quaternion q) { return QuaternionSerializable(q); }
  static ColorSerializable ToColorSerializable(engine::Color c) { return ColorSerializable(c); }

 private:
  template <class R>
  static engine::tween::Tween BlendShapeTween(R* renderer, int index, float endValue, float duration) {
    if (!renderer) return {};
    engine::Ref<R> target(renderer);
    return engine::tween::To([target, index] { return target ? target->GetBlendShapeWeight(index) : 0.0f; },
                             [target, index](float w) {
                               if (target) target->SetBlendShapeWeight(index, w);
                             },
                             endValue, duration)
        .SetTarget(renderer);
  }
};

}  // namespace garrison::frame
