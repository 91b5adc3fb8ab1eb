#pragma once
// Named eases: the standard easing equations, and keyframed curves used as
// eases.
//
// An ease maps the linear progress p of a tween (0 at its start, 1 at its end)
// to the fraction of the way from the start value to the end value. Every
// named ease gives exactly 0 at p = 0 and exactly 1 at p = 1; Back and Elastic
// leave 0 … 1 in between.
//
// The default ease of every tween that is not given one is `kDefaultEase`
// (OutQuad: fast at first, settling gently). Shakes are the exception: they run
// linearly in time unless an ease is set.
#include "platform/engine/curve.h"
#include "platform/engine/reflect.h"

namespace engine::tween {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far Back eases overshoot (about 10 % past the end for OutBack).
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased fraction for progress `p` (clamped to 0 … 1). `overshoot` applies
// to the Back eases and is ignored by the others.
float Evaluate(Ease ease, float p, float overshoot = kDefaultOvershoot);

// A keyframed curve as an ease: the curve is read across its own time span
// (progress 0 at the first key's time, 1 at the last key's). A curve without
// keys eases linearly, so a forgotten curve still gets its tween to the end.
float Evaluate(const AnimationCurve& curve, float p);

// The ease's name as scene files spell it ("OutQuad"); "" for an unknown value.
const char* EaseName(Ease ease);

}  // namespace engine::tween

GARRISON_ENUM_NAMES(engine::tween::Ease,
                    {"Linear", engine::tween::Ease::Linear},
                    {"InSine", engine::tween::Ease::InSine},
                    {"OutSine", engine::tween::Ease::OutSine},
                    {"InOutSine", engine::tween::Ease::InOutSine},
                    {"InQuad", engine::tween::Ease::InQuad},
                    {"OutQuad", engine::tween::Ease::OutQuad},
                    {"InOutQuad", engine::tween::Ease::InOutQuad},
                    {"InCubic", engine::tween::Ease::InCubic},
                    {"OutCubic", engine::tween::Ease::OutCubic},
                    {"InOutCubic", engine::tween::Ease::InOutCubic},
                    {"InQuart", engine::tween::Ease::InQuart},
                    {"OutQuart", engine::tween::Ease::OutQuart},
                    {"InOutQuart", engine::tween::Ease::InOutQuart},
                    {"InQuint", engine::tween::Ease::InQuint},
                    {"OutQuint", engine::tween::Ease::OutQuint},
                    {"InOutQuint", engine::tween::Ease::InOutQuint},
                    {"InExpo", engine::tween::Ease::InExpo},
                    {"OutExpo", engine::tween::Ease::OutExpo},
                    {"InOutExpo", engine::tween::Ease::InOutExpo},
                    {"InCirc", engine::tween::Ease::InCirc},
                    {"OutCirc", engine::tween::Ease::OutCirc},
                    {"InOutCirc", engine::tween::Ease::InOutCirc},
                    {"InBack", engine::tween::Ease::InBack},
                    {"OutBack", engine::tween::Ease::OutBack},
                    {"InOutBack", engine::tween::Ease::InOutBack},
                    {"InElastic", engine::tween::Ease::InElastic},
                    {"OutElastic", engine::tween::Ease::OutElastic},
                    {"InOutElastic", engine::tween::Ease::InOutElastic},
                    {"InBounce", engine::tween::Ease::InBounce},
                    {"OutBounce", engine::tween::Ease::OutBounce},
                    {"InOutBounce", engine::tween::Ease::InOutBounce});
