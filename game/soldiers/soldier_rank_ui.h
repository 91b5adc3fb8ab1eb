#pragma once
// The rank badge and the "+{0} exp" text over a soldier, as plain state:
// shown or hidden, the badge's icon, and the last experience text played.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/reflect.h"

namespace garrison::soldiers {

class SoldierRankUI : public engine::Behaviour {
 public:
  void Show() { shown_ = true; }
  void Hide() { shown_ = false; }
  // Empty: no icon.
  void SetIcon(const std::string& sprite) { icon_ = sprite; }
  void PlayExpAnimation(int amount);

  bool IsShown() const { return shown_; }
  const std::string& Icon() const { return icon_; }
  const std::string& ExpText() const { return expText_; }

  static void Reflect(engine::TypeBuilder<SoldierRankUI>&) {}
  GARRISON_TYPE_NAME(SoldierRankUI)

 private:
  bool shown_ = false;
  std::string icon_;
  std::string expText_;
};

}  // namespace garrison::soldiers
