// Two team-style fighters in the lockstep duel, each with two members: the
// members are swapped, the fighter is hit beside its active member, and the
// members swapped back; the same script from the same seed gives the same
// state on every frame, with the fighters' steps on their control threads or
// inline.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxplayer_team/kxplayer_teamstyle.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "kxkernelmemory.h"

namespace {

using testsupport::DuelHarness;

// A fighter whose two members are made with it, as the fighter classes do.
class LockstepTeamFighter : public kxPlayer_TeamStyle {
 public:
  explicit LockstepTeamFighter(kxCharacterManager& manager) : kxPlayer_TeamStyle(manager) {
    companions_[0] = kxNew<kxCharacter_Member>(manager);
    companions_[1] = kxNew<kxCharacter_Member>(manager);
    SetStandCharacter(companions_[0], DuelHarness::kCharaId);
    SetMemberCharacter(companions_[1], DuelHarness::kCharaId);
  }
  void ChangeMember(int32_t animated) override {
    (void)animated;
    kxCharacter_Stand* active = GetStandCharacter();
    const int32_t activeId = standCharaId;
    SetStandCharacter(member, memberCharaId);
    SetMemberCharacter(active, activeId);
  }
  kxCharacter_Stand* GetMember(int32_t index) const override {
    return index == 0 || index == 1 ? companions_[index] : nullptr;
  }
  void GetConditionFlags(uint32_t* flags) const override { kxPlayer_StandStyle::GetConditionFlags(flags); }

 private:
  kxCharacter_Stand* companions_[2] = {nullptr, nullptr};
};

kxCharacterBase* CreateTeamFighter(int32_t) {
  kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  if (manager == nullptr) return nullptr;
  LockstepTeamFighter* fighter = kxNew<LockstepTeamFighter>(*manager);
  manager->AddCharacter(fighter);
  return fighter;
}

class ScopedTeamFighters {
 public:
  ScopedTeamFighters() { kxCharacterFactory::SetOverride(&CreateTeamFighter); }
  ~ScopedTeamFighters() { kxCharacterFactory::SetOverride(nullptr); }
};

TEST(TeamLockstep, ADuelWithTeamMembersReplaysFrameByFrame) {
  ScopedTeamFighters factory;
  DuelHarness h(60);
  constexpr int32_t kFrames = 240;
  struct Run {
    std::vector<uint32_t> sums;
    int32_t framesSecondActive = 0;
  };
  auto run = [&](bool threaded) {
    Run r;
    h.Start(31, threaded);
    for (int32_t i = 0; i < kFrames; ++i) {
      auto* team = IsKindOf<kxPlayer_TeamStyle>(&h.Fighter(0));
      if (team != nullptr && (i == 10 || i == 180)) team->ChangeMember(1);
      if (i == 90) h.ScriptAttack(1, DuelHarness::ScriptedAttack{});
      h.Step();
      if (team != nullptr && team->GetStandCharacter() == team->GetMember(1)) ++r.framesSecondActive;
      r.sums.push_back(h.Checksum());
    }
    return r;
  };
  const Run first = run(true);
  const Run again = run(true);
  const Run inlined = run(false);
  EXPECT_EQ(first.framesSecondActive, 170) << "the second member was active from frame 10 to 179";
  for (const Run* other : {&again, &inlined}) {
    ASSERT_EQ(first.sums.size(), other->sums.size());
    for (size_t i = 0; i < first.sums.size(); ++i) ASSERT_EQ(first.sums[i], other->sums[i]) << "frame " << i;
  }
}

}  // namespace
