#pragma once
// Seeded corruption of valid streams for mutation tests: bit flips,
// overwritten bytes, truncations, splices, deleted and repeated runs, and
// huge lengths (as 32-bit counts and as string lengths), one to three at a
// time.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace engine::nrbf::testing {

using Bytes = std::vector<std::uint8_t>;

class Mutator {
 public:
  Mutator(std::uint64_t seed, const std::vector<Bytes>& bases) : rng_(seed), bases_(bases) {}

  Bytes Next() {
    Bytes b = bases_[Pick(bases_.size())];
    int steps = 1 + static_cast<int>(Pick(3));
    for (int i = 0; i < steps; ++i) MutateOnce(b);
    return b;
  }

 private:
  std::size_t Pick(std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_) : 0; }

  void MutateOnce(Bytes& b) {
    switch (Pick(7)) {
      case 0: {  // bit flips
        if (b.empty()) return;
        for (std::size_t k = 1 + Pick(3); k; --k) b[Pick(b.size())] ^= static_cast<std::uint8_t>(1u << Pick(8));
        return;
      }
      case 1: {  // an edge value in one byte
        static constexpr std::uint8_t kEdges[] = {0x00, 0x01, 0x02, 0x07, 0x0B, 0x7F, 0x80, 0xFE, 0xFF};
        if (b.empty()) return;
        b[Pick(b.size())] = Pick(3) ? kEdges[Pick(std::size(kEdges))] : static_cast<std::uint8_t>(Pick(256));
        return;
      }
      case 2:  // truncation
        b.resize(Pick(b.size() + 1));
        return;
      case 3: {  // splice: a run of some base over or into this one
        const Bytes& src = bases_[Pick(bases_.size())];
        std::size_t from = Pick(src.size()), len = 1 + Pick(std::min<std::size_t>(64, src.size() - from));
        std::size_t at = Pick(b.size() + 1);
        if (Pick(2)) {
          b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), src.begin() + static_cast<std::ptrdiff_t>(from),
                   src.begin() + static_cast<std::ptrdiff_t>(from + len));
        } else {
          for (std::size_t i = 0; i < len && at + i < b.size(); ++i) b[at + i] = src[from + i];
        }
        return;
      }
      case 4: {  // delete a run
        if (b.empty()) return;
        std::size_t at = Pick(b.size()), len = 1 + Pick(std::min<std::size_t>(32, b.size() - at));
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + len));
        return;
      }
      case 5: {  // repeat a run
        if (b.empty()) return;
        std::size_t at = Pick(b.size()), len = 1 + Pick(std::min<std::size_t>(48, b.size() - at));
        Bytes run(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + len));
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(Pick(b.size() + 1)), run.begin(), run.end());
        return;
      }
      default: {  // a huge length, as a 32-bit count or as a string length
        static constexpr std::uint32_t kHuge[] = {0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u, 0x00010000u, 0x00010001u,
                                                  0x00FFFFFFu, 0x40000000u, 255u,        256u};
        std::uint32_t v = kHuge[Pick(std::size(kHuge))];
        if (Pick(2) && b.size() >= 4) {
          std::memcpy(b.data() + Pick(b.size() - 3), &v, 4);
        } else {
          std::uint8_t varint[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x07};
          std::size_t at = Pick(b.size() + 1);
          b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), std::begin(varint), std::end(varint));
        }
        return;
      }
    }
  }

  std::mt19937_64 rng_;
  const std::vector<Bytes>& bases_;
};

}  // namespace engine::nrbf::testing
