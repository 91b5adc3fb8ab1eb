/*
 * Drives a bin by calling its trigger methods directly and running engine time in small steps,
 * then looks at stack counts, the lid's angle and the ring's scale. The fixture gives the bin
 * short, known durations, so each wait can be set just past or just short of a step. The tests
 * cover the pace of throwing, the wait for a walking player, and the rule that recorded characters
 * alone decide when the bin opens and closes.
 */
#include "game/items/trash.h"

#include <gtest/gtest.h>

#include "game/items/station_testing.h"

namespace garrison::items {
namespace {

using testing::StationFixture;

// The lid and the point are declared above the bin because its setup function reads them while the
// members are being initialised.
struct TrashTest : StationFixture {
  static constexpr float kRatio = 0.2f;
  const engine::Vector3 kOpen{0, 120, 0};

  engine::Transform* lid = engine.CreateObject("Lid")->transform();
  engine::Transform* point = engine.CreateObject("Point")->transform();
  Trash* bin = MakeStation<Trash>("Bin", 0, 0, [this](Trash& t) {
    t._ratio = kRatio;
    t._trashCover = lid;
    t._trashPoint = point;
    t._interactionZone = ring;
    t._throwPower = 1;
    t._throwDuration = 0.3f;
    t._scaleDuration = 0.2f;
    t._rotationAngle = kOpen;
    t._openDuration = 0.1f;
    t._closeDuration = 0.1f;
  });

  float LidY() const { return lid->localEulerAngles().y; }
};

TEST_F(TrashTest, TakesEverythingThePlayerCarriesOneItemPerRatio) {
  point->SetPosition({5, 0, 0});
  auto hero = MakeCharacter("Hero", 5, 2, /*goods=*/1);
  std::vector<IStackItem*> carried = hero.stack->GetItems();
  bin->OnTriggerEnter(hero.collider);
  EXPECT_EQ(hero.stack->Count(), 2);  // the first goes at once, top first
  EXPECT_EQ(carried.back()->Transform()->parent(), nullptr);
  // The extra 0.02 s carries the clock just past the second throw, and the same lead puts the next
  // look just past the third.
  engine.RunSeconds(kRatio + 0.02);
  EXPECT_EQ(hero.stack->Count(), 1);
  engine.RunSeconds(kRatio);
  EXPECT_EQ(hero.stack->Count(), 0);

  // The last item leaves about 0.4 s after entry and flies for 0.3 s, so it is down by 0.7 s. This
  // look comes at about 0.82 s.
  engine.RunSeconds(0.4);  // every throw has landed
  for (IStackItem* item : carried)
    EXPECT_FALSE(engine::pool::ObjectPool::Get().IsSpawned(item->Transform()->gameObject()));
}

// The player's walking as the test decides.
class WalkingPlayer : public engine::Behaviour, public IPlayerMotion {
 public:
  bool IsMoving() const override { return walking; }
  bool walking = true;
};

TEST_F(TrashTest, WaitsWhileThePlayerWalksAndThrowsOnceItStands) {
  auto* walker = engine.CreateObject("Walker")->AddComponent<WalkingPlayer>();
  bin->Construct(walker);
  auto hero = MakeCharacter("Hero", 5, 2);
  bin->OnTriggerEnter(hero.collider);
  engine.RunSeconds(1.0);
  EXPECT_EQ(hero.stack->Count(), 2) << "nothing goes while the player walks";

  walker->walking = false;
  engine.RunSeconds(0.05);
  // Within 0.05 s of standing still one item goes; the second would need another 0.2 s.
  EXPECT_EQ(hero.stack->Count(), 1);

  // A player that is gone reads as standing.
  walker->walking = true;
  auto other = MakeCharacter("Other", 5, 1, 0, "Assistant");
  // The walker is destroyed while its flag says walking, so the throw below shows that the bin no
  // longer asks it.
  engine::Destroy(walker->gameObject());
  engine.Frame();
  bin->OnTriggerEnter(other.collider);
  engine.RunSeconds(0.05);
  EXPECT_EQ(other.stack->Count(), 0);
}

TEST_F(TrashTest, TheLidOpensOnTheFirstEntryAndClosesWhenTheLastCharacterLeaves) {
  auto hero = MakeCharacter("Hero", 5, 1);
  auto helper = MakeCharacter("Helper", 5, 1, 0, "Assistant");
  bin->OnTriggerEnter(hero.collider);
  bin->OnTriggerEnter(helper.collider);
  // Long enough for the 0.1 s opening and for both one-item routines, which end after a single 0.2
  // s wait.
  engine.RunSeconds(0.3);
  EXPECT_NEAR(LidY(), kOpen.y, 0.5f);
  EXPECT_FLOAT_EQ(RingScale(), kRingUp);
  EXPECT_TRUE(bin->HasRoutine(hero.character));  // ended, still recorded

  bin->OnTriggerExit(hero.collider);
  engine.RunSeconds(0.3);
  // The helper's record is still there, so the hero's leaving must not move the lid.
  EXPECT_NEAR(LidY(), kOpen.y, 0.5f);
  bin->OnTriggerExit(helper.collider);
  engine.RunSeconds(0.3);
  EXPECT_NEAR(LidY(), 0.0f, 0.5f);
  EXPECT_FLOAT_EQ(RingScale(), kRingDown);
}

TEST_F(TrashTest, ATaggedColliderWithoutAStackNeverClosesTheBin) {
  auto hero = MakeCharacter("Hero", 5, 1);
  engine::GameObject* stray = engine.CreateObject("Stray");  // tagged, but carries nothing
  stray->SetTag("Player");
  auto* strayCollider = stray->AddComponent<engine::SphereCollider>();

  bin->OnTriggerEnter(hero.collider);
  bin->OnTriggerEnter(strayCollider);
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "carries no character with an ItemStack"));
  engine.RunSeconds(0.3);
  EXPECT_NEAR(LidY(), kOpen.y, 0.5f);

  // The hero leaves; halfway through the closing the stray leaves too,
  // which must neither start the closing again nor shrink the ring twice.
  bin->OnTriggerExit(hero.collider);
  engine.RunSeconds(0.05);
  bin->OnTriggerExit(strayCollider);
  // The look comes 0.12 s after the hero left, past the 0.1 s closing. Had the stray restarted it
  // at 0.05 s, from about 60 degrees, the lid would still stand near 18.
  engine.RunSeconds(0.07);
  EXPECT_NEAR(LidY(), 0.0f, 0.5f);
  EXPECT_NEAR(RingScale(), kRingDown, 1e-4f);
}

}  // namespace
}  // namespace garrison::items
