/*
 * Expands a 32-bit seed into four state words and derives ints, floats and points from successive
 * 32-bit draws. The static functions forward to one shared stream, so each use of it shifts what
 * later callers get; a separate RandomStream is unaffected.
 */
#include "platform/engine/random.h"

namespace engine {
namespace {
// k must be 1 to 31, as a shift by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
// Advances x on each call, so one seed yields four different words.
std::uint32_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}
}  // namespace

void RandomStream::Seed(std::uint32_t seed) {
  std::uint64_t x = seed;
  for (auto& s : s_) s = SplitMix(x);
  // From an all-zero state the generator would return 0 forever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t RandomStream::NextU32() {
  const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

float RandomStream::Value() {
  // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come out.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

int RandomStream::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Scales the draw to the span by taking the high half of a 64-bit product: for Range(3, 6), a
  // draw of 2^31 gives 1, so 4. The 64-bit span also fits the full int range.
  return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(NextU32()) * span) >> 32));
}

float RandomStream::Range(float min, float max) { return min + (max - min) * Value(); }

Vector2 RandomStream::InsideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Rejecting points outside keeps the density even, so the number of draws varies per call.
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Vector3 RandomStream::InsideUnitSphere() {
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (SqrMagnitude(p) <= 1.0f) return p;
  }
}

Vector3 RandomStream::OnUnitSphere() {
  for (;;) {
    Vector3 p = InsideUnitSphere();
    float m = Magnitude(p);
    // Points too near the centre are redrawn, as dividing by a tiny length would magnify rounding.
    if (m > 1e-3f) return p / m;
  }
}

RandomStream& Random::stream() {
  static RandomStream s;
  return s;
}
void Random::InitState(std::uint32_t seed) { stream().Seed(seed); }
float Random::value() { return stream().Value(); }
int Random::Range(int min, int max) { return stream().Range(min, max); }
float Random::Range(float min, float max) { return stream().Range(min, max); }
Vector2 Random::insideUnitCircle() { return stream().InsideUnitCircle(); }
Vector3 Random::insideUnitSphere() { return stream().InsideUnitSphere(); }
Vector3 Random::onUnitSphere() { return stream().OnUnitSphere(); }

}  // namespace engine
