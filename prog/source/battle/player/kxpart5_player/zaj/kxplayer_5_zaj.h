#pragma once
// The Stand fighter of character id 32 with its Stand YAJ (id 61). Its own
// mechanics:
// - the time skip: its motion commands start ("TIME_SKIP_ON") and end
//   ("TIME_SKIP_OFF") a span in which the opponent's input is switched off
//   with its history cleared, the fighter and its Stand are invincible and
//   run at full speed, the stage's effects are hidden and the duel's
//   time-stop manager plays the time-skip look. The span also ends after
//   "timeSkipFrame" (30 Hz frames, counted on the clock that runs through
//   time stops), when status condition 31 begins or ends on the fighter, and
//   when the opponent's super attack start ends; a round's end and the
//   revive end it without giving the opponent back its input.
// - the Pelmora mode ("HHA_START"): a timed gauge mode named "Pelmora"
//   (rate "PelmoraTimeRate") with its own idle animations, in which hits
//   are accepted by a narrower rule and the guard gauge takes no damage; it
//   ends at the next idle moment on the ground with the follow-up 115.
// Its motion command "DAMAGE_CANCEL" gives back the damage of the hit it is
// taking.
// Against the Zovidad fighter (id 20) in Zovidad the skip cannot start and
// the fighter cannot guard outside a stylish guard or its super attack
// start.

#include <cstdint>

#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxStand_5_YAJ;

class kxPlayer_5_ZAJ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 32;
  static constexpr int32_t kStandCharaId = 61;
  static constexpr const char* kPelmora = "Pelmora";
  static constexpr const char* kPartCode = "5zix01";
  static constexpr float kDefaultTimeSkipFrames = 150.0f;
  static constexpr float kDefaultPelmoraRate = 0.1f;
  // The HUD's command number of the time skip.
  static constexpr int32_t kTimeSkipCommand = 7;
  // Its voice against the Zovidad fighter.
  static constexpr int32_t kVoice = 8260, kVoiceAgainstZovidad = 8300;

  explicit kxPlayer_5_ZAJ(kxCharacterManager& manager);
  kxPlayer_5_ZAJ();
  ~kxPlayer_5_ZAJ() override;

  kxStand_5_YAJ* GetYaj() const;

  // ---- The time skip.
  void BeginTimeSkip();
  void EndTimeSkip();
  // The end of a round's or a revive's: the stage's effects back, the
  // presentation ended, the flag cleared (no events, the opponent's input
  // left as it is).
  void EndTimeSkipReduced();
  // An attack prepared after a skip began: the opponent, when still in the
  // action it was in then, counts one more action in its combo; once.
  void CountSkippedHit();
  // The opponent is the Zovidad fighter in Zovidad.
  bool IsAgainstZovidad() const;
  bool IsTimeSkipActive() const { return m_timeSkipActive != 0; }
  const kxDuelTimer& GetTimeSkipTimer() const { return m_timeSkipTimer; }

  // ---- The Pelmora mode.
  void BeginHha();
  void RequestHhaEnd();
  void EndHha();
  // The mode off, the idle animations back; with `endTimedMode` the gauge's
  // timed mode ends too.
  void ResetHha(bool endTimedMode);

  // ---- Overrides.
  float GetSpeedRate() const override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetStatusForRound() override;
  // No guard-gauge damage in the Pelmora mode.
  void ScaleGuardDamage(float* value) override;
  void OnTimeModeEnd(void* timedRecord) override;
  void CancelStyleMode() override;
  void Ctrl() override;
  void CtrlComboWeightStep() override;
  void Revive() override;
  void OnBattleEndScene() override;
  bool HasSnailsAnm() override;
  bool RestoreStageEffects() override;
  bool IsInvincible() const override;
  bool CanGuard(const kxDamageInfo& hit) const override;
  bool IsHitIgnored(const kxDamageInfo& hit) override;
  void AdjustAttackRecord(kxDamageInfo* record) override;
  void RegisterActions(kxPlayer* opponent) override;
  void OnEvent(const kxEventRecord* event) override;
  void OnGhaTimeTypeEnd() override;
  int32_t PlayVoiceSlotOnce(int32_t id) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;

  // ---- Fields.
  // Also what other fighters read as its powered state.
  int32_t m_hhaActive = 0;
  int32_t m_hhaEndPending = 0;
  int32_t m_timeSkipActive = 0;
  int32_t m_timeSkipWindow = 0;
  int32_t m_enemyActionStart = -1;

 private:
  void Construct(kxCharacterManager* manager);
  void SetIdleAnimations(int32_t first, int32_t loop);
  void ResetOpacity();

  kxDuelTimer m_timeSkipTimer;
};
