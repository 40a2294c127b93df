// A team member beside its owner in a duel at 60 frames per second: the
// owner (a team-style fighter) on side 0 holds the member as its active
// companion, and with `second` a second member as its other companion
// (swapped by ChangeMember); the duel's two stand-in fighters
// stand at (0, 0, 0) and (300, 0, 0), so the duel axis is +x. The member
// keeps a model (no clump) for its mirror mode; the test member plays the
// animations it is given and reports their end as the test says.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxplayer_team/kxplayer_teamstyle.h"
#include "collisionmanagerfixture.h"
#include "duelframe.h"

namespace testsupport {

class TestMember : public kxCharacter_Member {
 public:
  using kxCharacter_Member::kxCharacter_Member;
  int32_t GetCurrentAnmId() const override { return anmId; }
  bool IsAnmEnd() const override { return anmEnded; }
  bool SetAnm(int32_t id, float, int32_t, int32_t, int32_t, uint32_t, int32_t) override {
    Play(id);
    return true;
  }
  void SetAnmInternal(int32_t id, float, int32_t, int32_t, uint32_t, int32_t) override { Play(id); }
  void Draw() override { ++draws; }
  bool HasAnm(int32_t id) const override { return missing.count(id) == 0; }
  // The walk speed without a parameter row.
  float GetScaledMoveSpeed(float rate) const override { return 4.0f * rate; }
  void Play(int32_t id) {
    anmId = id;
    anmEnded = false;
    played.push_back(id);
  }
  int32_t anmId = 41;
  bool anmEnded = false;
  std::vector<int32_t> played;
  std::set<int32_t> missing;  // animations the member lacks
  int32_t draws = 0;
};

class TestMemberOwner : public kxPlayer_TeamStyle {
 public:
  using kxPlayer_TeamStyle::kxPlayer_TeamStyle;
  // Swaps the two companions and their character ids.
  void ChangeMember(int32_t animated) override {
    (void)animated;
    ++changes;
    kxCharacter_Stand* active = GetStandCharacter();
    const int32_t activeId = standCharaId;
    SetStandCharacter(member, memberCharaId);
    SetMemberCharacter(active, activeId);
  }
  kxCharacter_Stand* GetMember(int32_t index) const override {
    return index == 0 ? companions[0] : index == 1 ? companions[1] : nullptr;
  }
  void GetConditionFlags(uint32_t* flags) const override { kxPlayer_StandStyle::GetConditionFlags(flags); }
  void SetFacingSide(int32_t side) {
    m_facingPrev = m_facing;
    m_facing = side;
  }
  bool IsAnmEnd() const override { return false; }
  int32_t GetCurrentAnmId() const override { return anmId; }
  int32_t anmId = 41;
  int32_t changes = 0;
  kxCharacter_Stand* companions[2] = {nullptr, nullptr};
};

class MemberFixture {
 public:
  explicit MemberFixture(int32_t side = 0, bool support = false, bool second = false);
  ~MemberFixture();
  MemberFixture(const MemberFixture&) = delete;
  MemberFixture& operator=(const MemberFixture&) = delete;

  // One duel frame, then the member's state step.
  void Step();
  // Frames until the next even (logic) duel frame has been stepped.
  void StepToLogicFrame();
  // The member's animation ends, then frames up to the next logic frame.
  void EndAnimationAndStep();
  // Puts a do-nothing action under `id` of `player` and makes it current.
  static bool Act(kxPlayer& player, int32_t id);
  std::string State() const { return member_->GetStandState().c_str(); }

  TestMemberOwner& Owner() { return *owner_; }
  TestMember& Member() { return *member_; }
  // The second member (only with `second`).
  TestMember& Second() { return *second_; }
  DuelFrame& Frame() { return frame_; }

 private:
  DuelFrame frame_;
  ScopedCollisionManager collision_;
  kxCharacterManager manager_;
  kxCharacterManager* previous_ = nullptr;
  TestMemberOwner* owner_ = nullptr;
  TestMember* member_ = nullptr;
  TestMember* second_ = nullptr;
};

}  // namespace testsupport
