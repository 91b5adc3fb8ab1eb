/*
 * Runs the note stream in a small scene and checks pool reuse, the stop and the landing spot. The
 * fixture sets up a note template, a pad with the effect at x = 5 and a player at the spawn end.
 */
#include "game/ui/money_vfx.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/pool/object_pool.h"

namespace garrison::ui {
namespace {

class MoneyStreamTest : public ::testing::Test {
 protected:
  MoneyStreamTest() {
    // Parenting the template to an inactive holder keeps it out of the scene's roots, where the
    // tests look for flying notes.
    engine::GameObject* holder = engine.CreateObject("Templates");
    holder->SetActive(false);
    note = engine.CreateObject("Note");
    note->transform()->SetParent(holder->transform(), false);

    engine::GameObject* go = engine.CreateObject("TankPad");
    go->SetActive(false);
    go->transform()->SetPosition({5, 0, 0});
    vfx = go->AddComponent<MoneyVFX>();
    vfx->_moneyPrefab = note;
    vfx->_animationTime = 0.4f;
    vfx->_stunDelay = 0.05f;
    vfx->_smallScale = {0.3f, 0.3f, 0.3f};
    go->SetActive(true);
    player = engine.CreateObject("Player")->transform();
  }

  int Made() const { return engine::pool::ObjectPool::Get().CreatedCount(note, engine.activeScene()); }
  int InTheAir() const {
    int n = 0;
    for (engine::GameObject* root : engine.activeScene()->roots())
      if (root->name().rfind("Note", 0) == 0 && root->activeSelf() && root != note) ++n;
    return n;
  }

  engine::Engine engine;
  engine::GameObject* note = nullptr;
  MoneyVFX* vfx = nullptr;
  engine::Transform* player = nullptr;
};

TEST_F(MoneyStreamTest, NotesStreamFromThePoolAndThoseInTheAirLandAfterTheStop) {
  vfx->StartAnimation(player);
  // At one note per 0.05 s and 0.4 s in the air, about 8 notes fly at once; without reuse, 3 s
  // would create about 60.
  engine.RunSeconds(3);
  // Twenty notes a second, each in the air for 0.4 s: the pool reuses them.
  EXPECT_LE(Made(), 12);
  EXPECT_GT(InTheAir(), 0);

  vfx->StopAnimation();
  EXPECT_FALSE(vfx->IsStreaming());
  const int made = Made();
  // Longer than one flight, so even a note dropped just before the stop has landed.
  engine.RunSeconds(0.5);
  EXPECT_EQ(InTheAir(), 0);
  EXPECT_EQ(Made(), made);
}

TEST_F(MoneyStreamTest, ANoteLandsSmallOnTheEffect) {
  vfx->dropMoneyDelay = 10;  // one note
  vfx->StartAnimation(player);
  engine::GameObject* flying = nullptr;
  for (engine::GameObject* root : engine.activeScene()->roots())
    if (root->name().rfind("Note", 0) == 0 && root->activeSelf() && root != note) flying = root;
  ASSERT_NE(flying, nullptr);
  engine::Vector3 last{};
  // The position is saved before each frame, so the last value is from just before the landing,
  // hence the 0.1 tolerance below. The time limit ends the loop if the note never lands.
  while (flying->activeSelf() && engine.time().time < 2) {
    last = flying->transform()->position();
    engine.Frame();
  }
  EXPECT_FALSE(flying->activeSelf());
  EXPECT_NEAR(engine::Distance(last, {5, 0, 0}), 0, 0.1f);
}

}  // namespace
}  // namespace garrison::ui
