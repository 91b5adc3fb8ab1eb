#pragma once
// The studio's library of ready-made routines, under the one name callers
// use: the interpolation core (delayed actions, repeats, interpolations;
// coroutine_interpolation.h, where the pass and the naming of the forms are
// described), the colour and transform forms (coroutine_forms.h) and the
// connection check (connection_check.h).
#include "game/frame/connection_check.h"
#include "game/frame/coroutine_forms.h"

namespace garrison::frame {

class CoroutineTemplate : public CoroutineForms, public ConnectionCheck {
 public:
  CoroutineTemplate() = delete;
};

}  // namespace garrison::frame
