/*
 * Moves tweens and sequences along their timelines. A top-level tween gets its time from Advance;
 * GoTo turns it into a pass and a place within that pass, and Render shows the result. A plain
 * tween then applies an eased value, while a sequence sweeps over its items and passes the tweens
 * inside their own time through GoTo. User callbacks run in the middle of this and may end the
 * tween, so the state is checked again after them, up through parent_.
 */
#include "platform/tween/tween_core.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/game_object.h"

namespace engine::tween::detail {

namespace {
double NonNegative(double v) { return v > 0 ? v : 0; }  // also NaN

bool ObjectIn(const Object* o, const GameObject* root) {
  if (!o || !root) return false;
  const GameObject* g = dynamic_cast<const GameObject*>(o);
  if (!g)
    if (auto* c = dynamic_cast<const Component*>(o)) g = c->gameObject();
  for (const Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}
}  // namespace

// ---------------------------------------------------------------- TweenCore

Callback TweenCore::MakeCallback(std::function<void()> fn) {
  if (!fn) return nullptr;
  return std::make_shared<const std::function<void()>>(std::move(fn));
}

bool TweenCore::WarnIfNested(const char* what) const {
  if (!parent_) return false;
  Log::Warningf("tween: {} on a tween inside a sequence is ignored (the sequence drives it)", what);
  return true;
}

void TweenCore::SetDelay(float seconds) {
  if (WarnIfNested("SetDelay")) return;
  delay_ = NonNegative(seconds);
}

void TweenCore::SetLoops(int count, LoopType type) {
  if (WarnIfNested("SetLoops")) return;
  loops_ = count < 0 ? -1 : std::max(count, 1);
  loopType_ = type;
}

void TweenCore::SetEase(Ease, float) { Log::Warning("tween: this kind of tween has no ease; SetEase ignored"); }
void TweenCore::SetEase(const AnimationCurve&) {
  Log::Warning("tween: this kind of tween has no ease; SetEase ignored");
}
void TweenCore::SetRelative(bool) { Log::Warning("tween: this kind of tween cannot be relative; ignored"); }
void TweenCore::From(const FromValue*) { Log::Warning("tween: this kind of tween cannot start from a value; ignored"); }

std::shared_ptr<Signal> TweenCore::CompletionSignal() {
  if (!signal_) {
    signal_ = std::make_shared<Signal>();
    // A signal first asked for after the end is raised at once, since Finish has already run and
    // will not raise it.
    if (!active()) signal_->Raise();
  }
  return signal_;
}

bool TweenCore::TargetGone() const { return target_.IsDestroyed() || link_.IsDestroyed(); }

bool TweenCore::Holds(const Object* target) const { return target && target_.get() == target; }

bool TweenCore::HoldsIn(const GameObject* root) const { return ObjectIn(target_.get(), root); }

void TweenCore::Release() {
  onStart_ = onUpdate_ = onComplete_ = nullptr;
}

// The delay counts once, not per pass: delay 0.5, duration 2 and 3 loops give 6.5.
double TweenCore::FullLength() const { return delay_ + duration_ * (loops_ < 0 ? 1 : loops_); }

bool TweenCore::Stopped() const {
  for (const TweenCore* t = this; t; t = t->parent_)
    if (t->state_ != State::Active) return true;
  return false;
}

void TweenCore::Finish(State state) {
  // The first end wins. The state is set before the signal is raised, so code that reacts to the
  // signal sees the tween finished.
  if (state_ != State::Active) return;
  state_ = state;
  if (signal_) signal_->Raise();
}

void TweenCore::Kill() { Finish(State::Killed); }

void TweenCore::Complete() {
  if (!active() || parent_) return;
  if (busy_) {  // asked from one of its own callbacks: done when they return
    completeRequested_ = true;
    return;
  }
  if (TargetGone()) {
    Kill();
    return;
  }
  busy_ = true;
  GoTo(std::max(elapsed_, delay_), /*complete=*/true, /*silent=*/false);
  busy_ = false;
  if (active()) Finish(State::Completed);
}

void TweenCore::Advance(double dt) {
  busy_ = true;
  GoTo(elapsed_ + dt, false, false);
  busy_ = false;
  if (completeRequested_) {
    completeRequested_ = false;
    Complete();
  }
}

void TweenCore::GoTo(double t, bool complete, bool silent) {
  if (Stopped()) return;
  if (t < elapsed_) completedOnce_ = false;  // a sequence took us back
  elapsed_ = t;
  if (!complete && t < delay_) {
    if (started_) ResetToStart();
    return;
  }
  if (!started_) {
    // Set before OnStart, so a From called there is refused. ResetToStart leaves it set: a tween
    // replayed by its sequence keeps its captured start values and does not call OnStart again.
    started_ = true;
    Startup();
    if (!silent) Fire(onStart_);
    if (Stopped()) return;
    if (TargetGone()) {  // destroyed by its own OnStart
      Kill();
      return;
    }
  }
  const double p = std::max(0.0, t - delay_);
  const bool endless = loops_ < 0 && !parent_;
  const int passes = loops_ < 0 ? 1 : loops_;
  int loop;
  double local;
  bool atEnd;
  if (duration_ <= 0) {
    atEnd = true;
    loop = endless ? 0 : passes - 1;
    local = 0;
  } else if (complete || (!endless && p + kTimeSlack >= duration_ * passes)) {
    // The end is shown as the full last pass. Duration 2 with 3 loops at p = 6 gives pass 2 at 2
    // seconds; the division below would give pass 3 at 0. Completing an endless tween ends the
    // pass it is in: p = 5 gives pass 2.
    atEnd = true;
    loop = endless ? static_cast<int>(std::min(std::floor(p / duration_), double(INT_MAX - 1))) : passes - 1;
    local = duration_;
  } else {
    // Duration 2 at p = 5 gives pass 2, 1 second in. The cap keeps the cast within int, as
    // converting a larger double is undefined; the clamp below then holds local inside the pass.
    const double whole = std::min(std::floor(p / duration_), double(INT_MAX - 1));
    atEnd = false;
    loop = static_cast<int>(whole);
    local = std::clamp(p - whole * duration_, 0.0, duration_);
  }
  Render(loop, local, silent);
  if (Stopped()) return;
  if (!silent) Fire(onUpdate_);
  if (Stopped()) return;
  if (atEnd && !completedOnce_) {
    // A tween inside a sequence stays active at its end, because the sequence may take it back;
    // this flag keeps OnComplete from repeating until that happens. A top-level tween is finished
    // first, so its OnComplete already sees it completed.
    completedOnce_ = true;
    if (!parent_) Finish(State::Completed);
    if (!silent) Fire(onComplete_);
  }
}

// ---------------------------------------------------------------- Tweener

Tweener::Tweener(float duration) { duration_ = NonNegative(duration); }

void Tweener::SetEase(Ease ease, float overshoot) {
  ease_ = ease;
  overshoot_ = overshoot;
  curve_.reset();
}

void Tweener::SetEase(const AnimationCurve& curve) { curve_ = std::make_shared<const AnimationCurve>(curve); }

float Tweener::Eased(float p) const { return curve_ ? Evaluate(*curve_, p) : Evaluate(ease_, p, overshoot_); }

bool Tweener::CheckNotStarted(const char* what) const {
  if (!started_) return true;
  Log::Warningf("tween: {} on a tween that has started is ignored", what);
  return false;
}

void Tweener::Render(int loop, double local, bool) {
  float p = duration_ > 0 ? static_cast<float>(local / duration_) : 1.0f;
  // Mirrored before easing, so the way back retraces the same curve: a quarter into pass 1 gives p
  // = 0.75.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
  // For Incremental, ValueTweener adds the pass number to the eased fraction: start 10, change 5,
  // fraction 0.5 in pass 2 gives 10 + 5 * 2.5 = 22.5.
  Apply(Eased(p), p, loopType_ == LoopType::Incremental ? loop : 0);
}

void Tweener::ResetToStart() {
  elapsed_ = 0;
  completedOnce_ = false;
  Apply(Eased(0), 0, 0);
}

// ---------------------------------------------------------------- SequenceCore

bool SequenceCore::CheckOpen(const char* what) const {
  if (!active() || started_ || elapsed_ > 0) {
    Log::Errorf("tween: {} on a sequence that has started or finished is ignored", what);
    return false;
  }
  return true;
}

bool SequenceCore::Insert(double time, const std::shared_ptr<TweenCore>& tween) {
  if (!CheckOpen("adding a tween")) return false;
  if (!tween) {
    Log::Error("tween: an empty tween handle cannot go into a sequence");
    return false;
  }
  // Looks up through the outer sequences too. The outermost may still be Fresh, so the check below
  // would let it in and close a cycle of owners.
  for (const TweenCore* p = this; p; p = p->parent_)
    if (p == tween.get()) {
      Log::Error("tween: a sequence cannot hold itself");
      return false;
    }
  if (!tween->Fresh()) {
    Log::Error("tween: only a tween that has not begun and is in no other sequence can go into a sequence");
    return false;
  }
  time = NonNegative(time);
  tween->parent_ = this;
  if (!items_.empty() && items_.back().start > time) sorted_ = false;
  items_.push_back(Item{time, tween, nullptr});
  lastStart_ = time;
  duration_ = std::max(duration_, time + tween->FullLength());
  return true;
}

bool SequenceCore::InsertCallback(double time, std::function<void()> fn) {
  if (!CheckOpen("adding a callback")) return false;
  time = NonNegative(time);
  if (!items_.empty() && items_.back().start > time) sorted_ = false;
  items_.push_back(Item{time, nullptr, MakeCallback(std::move(fn))});
  // lastStart_ is left alone, so a Join after a callback still lines up with the last tween added.
  duration_ = std::max(duration_, time);
  return true;
}

bool SequenceCore::AppendInterval(double seconds) {
  if (!CheckOpen("AppendInterval")) return false;
  duration_ += NonNegative(seconds);
  return true;
}

bool SequenceCore::PrependInterval(double seconds) {
  if (!CheckOpen("PrependInterval")) return false;
  seconds = NonNegative(seconds);
  for (auto& item : items_) item.start += seconds;
  lastStart_ += seconds;
  duration_ += seconds;
  return true;
}

bool SequenceCore::TargetGone() const {
  if (TweenCore::TargetGone()) return true;
  for (const auto& item : items_)
    if (item.tween && item.tween->active() && item.tween->TargetGone()) return true;
  return false;
}

bool SequenceCore::Holds(const Object* target) const {
  if (TweenCore::Holds(target)) return true;
  for (const auto& item : items_)
    if (item.tween && item.tween->active() && item.tween->Holds(target)) return true;
  return false;
}

bool SequenceCore::HoldsIn(const GameObject* root) const {
  if (TweenCore::HoldsIn(root)) return true;
  for (const auto& item : items_)
    if (item.tween && item.tween->active() && item.tween->HoldsIn(root)) return true;
  return false;
}

void SequenceCore::Finish(State state) {
  if (!active()) return;
  TweenCore::Finish(state);
  // Tweens inside end with their sequence.
  for (auto& item : items_)
    if (item.tween) item.tween->Finish(state);
}

void SequenceCore::Release() {
  TweenCore::Release();
  // Taken out first, because dropping callbacks can destroy what they captured, and code run by
  // that finds the sequence already empty.
  auto items = std::move(items_);
  items_.clear();
  for (auto& item : items)
    if (item.tween) item.tween->Release();
}

double SequenceCore::Position(int loop, double local) const {
  // With duration 3, yoyo pass 1 at 1 second stands at 2. Incremental has no case here, so a
  // sequence plays it like Restart.
  return (loopType_ == LoopType::Yoyo && loop % 2 == 1) ? duration_ - local : local;
}

void SequenceCore::Rewind() {
  // Backwards, so the earliest tween writes last. If one moves a value from 0 to 5 and the next
  // from 5 to 10, the resets write 5, then 0; the other order would leave 5.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    it->firedLoop = -1;
    if (it->tween && it->time >= 0 && it->tween->active() && it->tween->started_) it->tween->ResetToStart();
    it->time = -1;
  }
  local_ = 0;
}

void SequenceCore::ResetToStart() {
  Rewind();
  loop_ = 0;
  elapsed_ = 0;
  completedOnce_ = false;
}

void SequenceCore::Render(int loop, double local, bool silent) {
  if (!sorted_) {
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
    sorted_ = true;
  }
  if (loop < loop_) {  // taken back by an outer sequence: start over
    Rewind();
    loop_ = 0;
  }
  while (loop_ < loop) {
    Sweep(loop_, Position(loop_, duration_), silent);
    if (Stopped()) return;
    // Far behind (a long frame over short passes): skip whole passes,
    // keeping the parity so a yoyo still faces the right way.
    if (loop - loop_ > 64) loop_ += (loop - loop_ - 2) & ~1;
    // From loop_ 0 to loop 100 the skip adds 98 and this makes 99, odd as pass 1 would have been;
    // pass 99 is then swept in full.
    ++loop_;
    if (loopType_ == LoopType::Yoyo)
      local_ = Position(loop_, 0);  // a yoyo pass starts where the last one ended
    else
      Rewind();
  }
  Sweep(loop, Position(loop, local), silent);
}

void SequenceCore::Sweep(int loop, double to, bool silent) {
  // Forwards the later item is visited last, backwards the earlier one, so when two tweens share a
  // value the last write comes from the one further along in the direction of travel.
  const bool forward = to >= local_;
  if (forward) {
    for (std::size_t i = 0; i < items_.size() && !Stopped(); ++i) Visit(items_[i], loop, to, true, silent);
  } else {
    for (std::size_t i = items_.size(); i-- > 0 && !Stopped();) Visit(items_[i], loop, to, false, silent);
  }
  local_ = to;
}

void SequenceCore::Visit(Item& item, int loop, double to, bool forward, bool silent) {
  if (item.callback) {
    // firedLoop limits a callback to one run per pass. In a yoyo, one at 1 second runs when pass 0
    // reaches 1, and again when pass 1 comes back down to 1.
    if (silent || item.firedLoop == loop) return;
    if (forward ? item.start > to : item.start < to) return;
    item.firedLoop = loop;
    // A yoyo turns on the point where the previous pass ended; a callback
    // standing there ran at the end of that pass already.
    if (loopType_ == LoopType::Yoyo && loop > 0 && item.start == Position(loop, 0)) return;
    Fire(item.callback);
    return;
  }
  TweenCore& tween = *item.tween;
  if (!tween.active()) return;
  double t = to - item.start;
  if (t < 0) {
    // Not reached yet, or (going backwards) left behind: back to its start.
    if (item.time < 0) return;
    if (tween.started_) tween.ResetToStart();
    item.time = -1;
    return;
  }
  // Past its end a tween is held at its full length: one of length 2 put at 1 gets 2 when the
  // sequence is at 5. The next step gives 2 again and returns below, so it neither calls OnUpdate
  // nor overwrites a later tween's value.
  t = std::min(t, tween.FullLength());
  if (t == item.time) return;
  item.time = t;
  tween.GoTo(t, false, silent);
}

}  // namespace engine::tween::detail
