#pragma once
// The team fighter of character id 93. It fights beside one of two
// partners it makes itself: its member ZEV (id 94, member mode, partner
// mode 1) or its Stand QEW (id 95, Stand mode, partner mode 0). In member
// mode it plays by the team style's rules, in Stand mode by the Stand
// style's. The member's trap move leaves a trap object that the fighter
// keeps while its hold button is held; the partner cannot be changed
// meanwhile.
//
// It ages its opponent: status condition 53 on the opponent raises the
// aging level (0..3) and refills the aging gauge, which drains while the
// opponent acts; an empty gauge or a knock-down lowers or ends the aging.
// The HUD meter reads the level and the gauge; the string bind (action 42)
// reads stringHold.

#include <cstdint>

#include "battle/player/damage/kxclampedgauge.h"
#include "battle/player/kxplayer_team/kxplayer_teamstyle.h"

class kxCharaFileSet;
class kxPlayer_5_ZEV;
class kxStand_5_QEW;

class kxPlayer_5_WOJ : public kxPlayer_TeamStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 93;
  static constexpr int32_t kMemberId = 94;
  static constexpr int32_t kStandId = 95;
  static constexpr int32_t kAgingCondition = 53;
  static constexpr int32_t kAgingMaxLevel = 3;
  // The button kind a computer's trap is held with.
  static constexpr int32_t kCpuTrapButton = 7;

  explicit kxPlayer_5_WOJ(kxCharacterManager& manager);
  kxPlayer_5_WOJ();
  // Releases the member and the Stand before the style goes.
  ~kxPlayer_5_WOJ() override;

  // ---- Partner switches. Animated: a switch to the current mode does
  // nothing; not animated: the incoming partner appears at once.
  void SwitchToStand(int32_t withOwnAnimation, int32_t animated);
  void SwitchToStandKeepMember(int32_t animated);
  void SwitchToMember(int32_t withOwnAnimation, int32_t animated);
  // The member comes back as the partner; a support action then leaves it
  // out instead of dismissing it.
  void CallMemberBack(int32_t animated);
  void TogglePartner();
  // 0 the member, 1 the Stand, else null.
  kxCharacter_Stand* GetPartnerByIndex(int32_t index) const;
  int32_t GetPartnerMode() const { return partnerMode; }
  kxPlayer_5_ZEV* GetZev() const { return zev; }
  // The current partner when it is the member; null with the Stand in front
  // or without a partner.
  kxPlayer_5_ZEV* GetZevPartner() const;
  // The string holds `opponent`: it is in the string bind (action 42) with
  // no other action pending. No opponent counts as held.
  static bool IsHeldByString(const kxPlayer* opponent);
  kxStand_5_QEW* GetQew() const { return qew; }
  // The battle loading's entries of id 93: the member's colour set and its
  // files (id 94, colour 0).
  static void RequestMemberSet(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t colour,
                               int32_t side, int32_t isSupport);
  static void RequestMemberFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t side,
                                 int32_t isSupport);

  // ---- Aging.
  void SetAgingLevel(int32_t level);
  void RaiseAgingLevel();
  void LowerAgingLevel();
  void ResetAging();
  void CheckAgingGaugeEmpty();
  bool IsEnemyMoving() const;
  bool IsEnemyAttacking() const;
  bool IsAgingHeld() const;
  float GetAgingStep(int32_t kind) const {
    return kind == 0 ? agingDecStepNormal : kind == 1 ? agingDecStepActMild : agingDecStepActMassive;
  }

  // ---- Trap.
  void StartTrap(int32_t skillObjectId, int32_t holdButton);
  void MarkTrapPulled() { trapPulled = 1; }
  int32_t GetTrapSkillId() const { return trapSkillId; }
  bool IsTrapActive() const { return trapHoldButton != 0; }
  void UpdateTrap();
  bool IsInSpm1Loop() const;
  bool IsInTrapBreakingScene() const;

  // ---- The partner's release: a partner kept back comes out again; the
  // idle action consumes the request (the partner's hold word set first).
  void ConsumePartnerReleaseRequest();
  // The member is kept back, dismissed, until the release brings it out.
  void HoldMember();

  // ---- The team style's operations.
  void ChangeMember(int32_t animated) override;
  kxCharacter_Stand* GetMember(int32_t index) const override;
  void GetConditionFlags(uint32_t* flags) const override;
  void ForgetStand(const kxCharacter_Stand* value) override;

  // ---- Mode-dependent answers: the normal block in member mode, the
  // Stand-out block in Stand mode.
  float GetParamF388() const override;
  float GetParamF392() const override;
  float GetParamFlag() const override;
  float GetParamF400() const override;
  float GetParamWord404() const override;
  bool GetParamPair408(int32_t* a, int32_t* b) const override;
  bool GetParamPair416(int32_t* a, int32_t* b) const override;
  void GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const override;
  // The nine normal attack animations stay themselves in member mode.
  int32_t MapStandAnimation(int32_t* outId, int32_t inId) const override;

  // ---- Fighter operations.
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void RegisterActions(kxPlayer* opponent) override;
  // The snail form's table with the fighter's idle and down landing.
  void RegisterDefaultMoveActions() override;
  // In Stand mode the Stand may always take the fighter's special move.
  bool IsMemberSpmExecutable() const override;
  // The partner's appearance events: the team style's in member mode, the
  // Stand style's in Stand mode.
  int32_t OnME_STAND_APPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_STAND_DISAPPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  // The member is not drawn during a presentation of kind 14.
  void PostDrawBody() override;
  void ResetMoveState() override;
  void ResetDamageState() override;
  void ResetStatusForRound() override;
  void Revive() override;
  void Ctrl() override;
  void CtrlGauge() override;
  void DropItemOnKnockDown() override;
  void StartGhhaFollow() override;
  void OnEvent(const kxEventRecord* event) override;
  // Hits on the fighter: the style of the mode, then in member mode the
  // member's flinch and the trap's break.
  void ApplyAttackResult(kxDamageInfo& hit) override;
  // A hit on one of its partners' bodies, reported to the fighter.
  void ApplyCounteredResult(kxDamageInfo& hit) override;
  // As a support character: in member mode the member flinches, and after a
  // blow away it plays its loop once more and walks back.
  void ApplySupportHitResult(kxDamageInfo& hit) override;
  // Away at once; in Stand mode (not as a support character nor as a
  // snail) the member takes over, kept back.
  void StandOffAtOnce(int32_t withEffect) override;
  // The super attack's start puts the partner away without the member
  // taking over: in Stand mode the start calls the member in itself.
  void HideStandForSuperAttack() override;
  // In member mode the Stand's hold word is cleared first.
  void RestoreWithdrawnStand(int32_t effect, int32_t throughIn) override;
  // The idle pose by the style of the mode.
  void StartBaseNeutralAnimation() override;
  // Member mode: the fighter's own effect; Stand mode: the Stand's too.
  void StopCoordEffect() override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  // The fighter's string-bind loop, then its four decorators by name.
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  bool HasSnailsAnm() override;
  bool EndSnails() override;

  // ---- Fields.
  int32_t memberId = kMemberId;
  kxPlayer_5_ZEV* zev = nullptr;
  int32_t standId = kStandId;
  kxStand_5_QEW* qew = nullptr;
  int32_t partnerMode = 1;
  int32_t agingLevel = 1;
  kxClampedGauge agingGauge{0.0f, 0.0f, 100.0f};
  float agingDecStepNormal = 0.0f;
  float agingDecStepActMild = 0.0f;
  float agingDecStepActMassive = 0.0f;
  int32_t telvaDunDerivePending = 0;
  int32_t trapSkillId = -1;
  int32_t trapHoldButton = 0;
  int32_t trapPulled = 0;
  // Set while its string holds the opponent (the string bind, action 42,
  // lasts as long): the string-bind loop keeps it while it runs.
  int32_t stringHold = 0;
  // Set when a partner kept back may come out again.
  int32_t partnerReleaseRequest = 0;

 private:
  void TakeStandAsPartner();
  void Construct(kxCharacterManager& manager);
  void ForgetPartners();
  void EndTrap();
  void RemoveTrapObject();
  // The trap object removed, the trap ended and the hook let go.
  void BreakTrap();
  // Set while a dismissal must not hand over to the member.
  bool keepModeOnDismiss_ = false;
  void PartnerAction(int32_t id);
  void RegisterStandGuardActions();
  void RegisterTeamGuardActions();
  void ReadAgingConstants();
  void ResetAgingForRound();
  void ShootImpact();
  void StartAnimationSceneEffect();
};
