#pragma once
// The fighter of character id 84, a team-style fighter that fights with two
// companions, the first member (id 85) and the second member (id 86), one of
// which at a time is its partner (the style's Stand); the other comes out
// only for a swap. The style index names the partner: 0 the second member
// ("STYLE_TATTOO"), 1 the first ("STYLE_ORIENTAL"). Every round start,
// revival and damage reset makes the second member the partner again.
//
// The fighter owns both members: it makes them with itself, stores them in
// the character manager and removes them there when it goes. It throws a
// projectile with its seventh special move and catches it when the
// projectile comes back.

#include <cstdint>

#include "battle/player/kxplayer_team/kxplayer_teamstyle.h"

class kxCharacter_Member;
class kxPlayer_1_QUF01;
class kxPlayer_1_QUF02;

class kxPlayer_1_KOQ : public kxPlayer_TeamStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 84;
  static constexpr int32_t kFirstMemberId = 85;
  static constexpr int32_t kSecondMemberId = 86;
  // The extra model of costumes other than 0.
  static constexpr const char* kExtraModel = "silkhat1";
  // The positioned events whose offset a mirrored model flips.
  static constexpr const char* kSlotNames[3] = {"1KOQ_SLOT_01", "1KOQ_SLOT_02", "1KOQ_SLOT_03"};

  explicit kxPlayer_1_KOQ(kxCharacterManager& manager);
  kxPlayer_1_KOQ() = default;
  // Removes the members it still holds from the character manager.
  ~kxPlayer_1_KOQ() override;

  // ---- The member switch.
  // The first member becomes the partner (style 1), or the second (style
  // 0). Forced: the switch animations play and a switch to the current
  // partner does nothing; not forced: the incoming member appears at once.
  void SwitchToFirstMember(int32_t forced);
  void SwitchToSecondMember(int32_t forced);
  // The second member comes back as the partner after the snails state.
  void ReturnSecondMember(int32_t forced);
  // The projectile has come back: on the ground the fighter catches it.
  virtual void StartCatch();
  int32_t GetStyleIndex() const { return styleIndex; }
  kxPlayer_1_QUF01* GetFirstMember() const { return firstMember; }
  kxPlayer_1_QUF02* GetSecondMember() const { return secondMember; }

  // ---- The team style's operations.
  void ChangeMember(int32_t animated) override;
  kxCharacter_Stand* GetMember(int32_t index) const override;
  void GetConditionFlags(uint32_t* flags) const override;
  // A member going also leaves the fighter's own slots.
  void ForgetStand(const kxCharacter_Stand* value) override;

  // ---- The fighter's normal parameters whether a member is out or not.
  float GetParamF388() const override { return kxPlayer::GetParamF388(); }
  float GetParamF392() const override { return kxPlayer::GetParamF392(); }
  float GetParamFlag() const override { return kxPlayer::GetParamFlag(); }
  float GetParamF400() const override { return kxPlayer::GetParamF400(); }
  float GetParamWord404() const override { return kxPlayer::GetParamWord404(); }
  bool GetParamPair408(int32_t* a, int32_t* b) const override { return kxPlayer::GetParamPair408(a, b); }
  bool GetParamPair416(int32_t* a, int32_t* b) const override { return kxPlayer::GetParamPair416(a, b); }
  // Always the fighter's own auto-combo entry.
  void GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const override {
    kxPlayer::GetEasyBeatStep(actionId, kind, argument);
  }

  // ---- Fighter operations.
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void RegisterActions(kxPlayer* opponent) override;
  void ResetMoveState() override;
  void ResetDamageState() override;
  void Revive() override;
  int32_t ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void OnSkillEvent(int32_t kind, kxGameObjectSkill* skill) override;
  // The partner goes out before the fighter turns into a snail.
  bool HasSnailsAnm() override;
  bool EndSnails() override;
  // The stock's drop; a partner still showing its second special pose
  // moves on to its third.
  void DropItemOnKnockDown() override;
  void PostDrawBody() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  // The partner's motion events do not reach the fighter's action during
  // its super attacks.
  bool OnPartnerMotionEvent(int32_t kind, int32_t argument) override;

  // ---- Shared by the two members.
  // After the member's set-up: its default placement beside its owner, the
  // first two offsets scaled by its "drawScale" (1.0 without it), made
  // current.
  static void PlaceMemberDefault(kxCharacter_Member& member);
  // "SPM_JUMP_ON" / "SPM_JUMP_OFF": the member's airborne word.
  static void ExecMemberJumpCommand(kxCharacter_Member& member, const kxMotionEventRecord* event);
  // The member's owner as this fighter, or null.
  static const kxPlayer_1_KOQ* OwnerOf(const kxCharacter_Member& member);

  // ---- Fields.
  int32_t firstMemberId = kFirstMemberId;
  kxPlayer_1_QUF01* firstMember = nullptr;
  int32_t secondMemberId = kSecondMemberId;
  kxPlayer_1_QUF02* secondMember = nullptr;
  int32_t styleIndex = 0;
  // Set while the projectile move runs.
  int32_t projectileMoveRunning = 0;

 private:
  // `incoming` becomes the partner and the style index `incomingStyle`.
  void SwitchMember(kxCharacter_Member* incoming, int32_t incomingId, kxCharacter_Member* outgoing, int32_t outgoingId,
                    int32_t incomingStyle, int32_t forced);
  void ForgetMembers();
};
