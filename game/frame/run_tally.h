#pragma once
// What a run has brought in so far, for the end-of-run summary: the coins
// credited from money piles, the soldiers gone by truck and the departure
// orders filled. One per engine (engine.Service<RunTally>()), so the counts
// go on across level loads and start at 0 with every run.
#include <cstdint>

namespace engine {
class Engine;
}

namespace garrison::frame {

class RunTally {
 public:
  explicit RunTally(engine::Engine&) {}

  void AddIncome(int coins) { if (coins > 0) income_ += coins; }
  void AddRetired() { ++retired_; }
  void AddOrderCompleted() { ++ordersCompleted_; }

  std::int64_t Income() const { return income_; }
  int Retired() const { return retired_; }
  int OrdersCompleted() const { return ordersCompleted_; }

  // The running engine's tally (created on first use).
  static RunTally& Current();

 private:
  std::int64_t income_ = 0;
  int retired_ = 0;
  int ordersCompleted_ = 0;
};

}  // namespace garrison::frame
