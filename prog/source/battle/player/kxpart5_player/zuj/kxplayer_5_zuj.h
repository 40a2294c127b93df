#pragma once
// The Stand fighter of character id 20 with its Stand JUW (id 51), whose own
// mechanic is Zovidad: the super attack's release starts it (200 gauge
// back, then the gauge drains in its timed mode by "decGauge"); while it
// runs the fighter plays the Zovidad body (id 21, model "5vaz01") and the
// Stand shows the fighter's own body, the step dashes and the command
// lists of the moves its data names ("zovidad", the Zovidad rush) are
// exchanged, the Stand stays out and cannot be toggled, and the fighter is
// in crisis. An empty gauge asks for the end move ("5zuj_endZovidadSpm"),
// which the fighter plays on the ground once it is free to act; a lock, a
// throw or the opponent's super attack suspend Zovidad and resume it at
// their end; every round starts outside it.

#include <cstdint>

#include "battle/player/kxplayer/kxinputcommand.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "std/zokxvector.h"

class kxCharaFileSet;
class kxGameObjDraw;
class kxStand_5_JUW;
struct kxMotionRow;

// A second body model of `code` (the loaded body "data/spc/" + code +
// "bod1.tgbin"), made into `*out` unless it already holds one: the
// character id, the motion rows, the draw owner, the mirror animation from
// the face file (with `faceFlag`, falling back to the body document) and
// the colour pattern `variant` (when not 0).
// 1 when made; 0 when `*out` already held a model or the body is not
// loaded (reported, `*out` left null).
int32_t CreateSubModel(kxGameObjDraw** out, const char* code, int32_t charaId, int32_t faceFlag, kxMotionRow* motions,
                       int32_t motionCount, kxCharacterBase* drawOwner, int32_t variant);

class kxPlayer_5_ZUJ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 20;
  static constexpr int32_t kZovidadCharaId = 21;
  static constexpr int32_t kStandCharaId = 51;
  static constexpr const char* kZovidadModel = "5vaz01";
  static constexpr const char* kStandModel = "5juw01";
  // The motion-row set the Zovidad body plays from.
  static constexpr int32_t kZovidadMotionSet = 2;
  static constexpr float kZovidadGaugeRefill = 200.0f;
  static constexpr int32_t kZovidadVoice = 8339;
  // The battle-support entry whose Zovidad the gauge never ends.
  static constexpr int32_t kUnlimitedSupportId = 65;
  static constexpr float kDefaultCounterRate = 3.0f;
  // The source kind of the records the counter shape builds.
  static constexpr int32_t kCounterShapeKind = 1;
  // The slow watch: while a staged event waits, the opponent slowed
  // (condition 32) by side 1's health mark (condition 31) and neither the
  // fighter nor its Stand attacking (motion event 18) until the mark ends
  // tells the event "SCM_5ZUJ_HHA_SLOW_NOT_ATK".
  static constexpr int32_t kSlowCondition = 32;
  static constexpr int32_t kHealthMarkCondition = 31;
  static constexpr int32_t kAttackMotionEvent = 18;
  static constexpr const char* kSlowNotAttackedScm = "SCM_5ZUJ_HHA_SLOW_NOT_ATK";

  // One command the Zovidad start installs or withdraws.
  struct CommandEntry {
    int32_t actionId = 0;
    kxInputCommand command;
    int32_t value = 0;
  };

  explicit kxPlayer_5_ZUJ(kxCharacterManager& manager);
  kxPlayer_5_ZUJ();
  ~kxPlayer_5_ZUJ() override;

  kxStand_5_JUW* GetJuw() const;
  bool IsZovidad() const { return m_isZovidad != 0; }
  kxGameObjDraw* GetZovidadModel() const { return m_zovidadModel; }
  kxGameObjDraw* GetOwnModel() const { return m_ownModel; }

  // ---- Zovidad.
  // Enters the mode (also the resume after a suspension).
  void StartZovidad();
  // Leaves it: the Stand is sent off with `standOffFlag`; with
  // `keepCrisis` 1 the crisis stays.
  void EndZovidad(int32_t standOffFlag, int32_t keepCrisis = 0);
  // Fighter and Stand take the look opposite to the current mode.
  void SwapZovidadLook();
  // The motion commands "REQ_ON" / "REQ_OFF".
  void PlayZovidadOnEffect();
  void PlayZovidadOffEffect();
  // An empty gauge asks for the end (never while unlimited).
  void CheckZovidadGauge();
  // The forced end of the resets: no round begins in Zovidad.
  void ResetZovidad();
  // The super attack released its target: Zovidad starts, with the gauge
  // refilled and draining unless unlimited.
  void StartZovidadFromSuperAttack();
  // A lock, a throw or a super attack holds the fighter: Zovidad ends with
  // the crisis kept and the Zovidad hair on, the Stand hidden; the resume
  // starts it again with the Stand out.
  void SuspendZovidad();
  void ResumeZovidad();
  // The opponent's super attack let go of the fighter.
  void EndGhhaFollow();
  void AddZovidadCommand(int32_t actionId, const kxInputCommand& command, int32_t value);
  void AddWithdrawnCommand(int32_t actionId, const kxInputCommand& command, int32_t value);
  const zokxVector<CommandEntry>& GetZovidadCommands() const { return m_zovidadCommands; }
  const zokxVector<CommandEntry>& GetWithdrawnCommands() const { return m_withdrawnCommands; }
  // The hair of the Zovidad look or of the own look on the model of
  // `target` (this fighter or its Stand showing its body).
  static void UpdateHairParts(kxCharacterBase* target, int32_t charaId, int32_t variant, bool zovidadLook);
  bool IsZovidadLook() const;
  void GetHeadPosition(zokxVector3* out) const;
  // The matchup super-attack motion file against `opponentId`.
  static const char* MatchupMotionFile(int32_t opponentId);
  // The battle loading's file hook of id 20: that file joins the
  // fighter's motion files when the data holds it.
  static void AddMatchupMotionFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                    int32_t side, int32_t isSupport);

  // ---- Overrides.
  float GetSpeedRate() const override;
  void UpdateBookPages(int32_t arg) override;
  // The super attack's clone wears the hair of the current look.
  void OnCloneAnm(kxGameObjAttachDraw* clone) override;
  // A countered hit leaves its counter value, times "zibuCounterRate"
  // (3.0 by default), for the fighter's later counter-shape records.
  void ApplyCounteredResult(kxDamageInfo& hit) override;
  void AdjustAttackRecord(kxDamageInfo* record) override;
  void OnEvent(const kxEventRecord* event) override;
  // The stage's sleep fells the fighter; in Zovidad it vanishes with the
  // off-effect (Zovidad goes on) and shows again at the gimmick's end.
  void ForceDeadDown() override;
  void NotifyMotionEvent(int32_t kind, int32_t argument) override;
  // Whether `player` (the fighter or its Stand's owner) on side 0 keeps a
  // slow watch for a waiting staged event with its opponent slowed.
  static bool IsSlowWatchOpen(const kxPlayer* player);
  int32_t OnME_STAND_APPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_STAND_DISAPPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void ResetDamageState() override;
  void ResetStatusForRound() override;
  void OnRoundBegin() override;
  void OnGaugeEmpty() override;
  void OnTimeModeExpired() override;
  void CancelStyleMode() override;
  void PreCtrl() override;
  void Ctrl() override;
  void OnActionChanged(const kxPlayerActionRequest& previous, const kxPlayerActionRequest& current) override;
  void GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const override;
  void CtrlComboWeightStep() override;
  void StartGhhaFollow() override;
  int32_t SetGhaDamageLevel(int32_t level) override;
  void SetDead() override;
  int32_t DecideAction() override;
  bool HasSnailsAnm() override;
  void RegisterActions(kxPlayer* opponent) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  // A throw that resumed Zovidad leaves the Stand out.
  void OnThrownEnd() override {
    if (m_isZovidad == 0) kxPlayer_StandStyle::OnThrownEnd();
  }
  bool IsInMode() const override { return m_isZovidad != 0; }
  bool IsStandCallBlocked() const override { return m_isZovidad != 0; }
  bool TurnsStandOffWhenDown() const override { return m_isZovidad == 0; }
  bool WithdrawsStandAfterBlownSpin(int32_t nextId, kxPlayerActionCommand* next) const override {
    (void)nextId, (void)next;
    return m_isZovidad == 0;
  }

  // ---- Fields.
  int32_t m_endZovidadActId = 0;
  int32_t m_isZovidad = 0;
  int32_t m_zovidadEndRequested = 0;
  float m_counterValue = 0.0f;
  int32_t m_zovidadEffectShown = 0;
  int32_t m_ghhaFollowSuspended = 0;
  int32_t m_slowWatch = 1;
  int32_t m_keepZovidadLook = 0;
  int32_t m_zovidadUnlimited = 0;
  SpmEntry zovidadSpmEntries[kStandOnSpmCount];

 private:
  void Construct(kxCharacterManager* manager);
  void LoadZovidadParams();
  // The HUD-free forced end of the resets and the special-mode cancel.
  void EndZovidadAndTimeMode();

  zokxVector<CommandEntry> m_zovidadCommands;
  zokxVector<CommandEntry> m_withdrawnCommands;
  kxGameObjDraw* m_zovidadModel = nullptr;
  kxGameObjDraw* m_ownModel = nullptr;
};
