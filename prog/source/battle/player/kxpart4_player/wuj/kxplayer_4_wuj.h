#pragma once
// The satellite fighter WUJ of source group 4 (character id 31), without a
// Stand or a style. Three satellites, small skill objects, float around it
// in the attack or the defence formation (its HUD meter reads the
// formation); its animations' motion commands launch them at the opponent
// ("COLLECT_L/M/H": they fly toward the camera, wait above the opponent and
// strike), use them up and bring them back, switch the formation and run a
// held skill object on a 60-frame timer. Its decorators gate moves on the
// formation and on the number of idle satellites; as a support character
// it answers its first hit of a round with its seventh special move.

#include <cstdint>

#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/kxskillattacksource.h"
#include "std/zokxstring.h"

class kxGameObjectSkill;

class kxPlayer_4_WUJ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 31;
  static constexpr int32_t kSatelliteCount = 3;
  // Skill slots of the game's list: the satellite, its strikes by kind and
  // the held skill's attacks by level.
  static constexpr int32_t kSatelliteSkill = 627;
  static constexpr int32_t kStrikeSkill = 629;      // 629-631, kinds 0-2
  static constexpr int32_t kHeldAttackSkill = 640;  // 640-642, levels 0-2
  static constexpr int32_t kHeldSkillFrames = 60;
  static constexpr float kFormationRadius = 60.0f;
  static constexpr int32_t kFormationSound = 71;
  static constexpr int32_t kRestoreEffect = 51;
  static constexpr int32_t kSupportCounterAction = 73;

  // States of a satellite.
  enum SatelliteState : int32_t {
    kJoining = 0,
    kIdle = 1,
    kUsedUp = 4,
    kFollowing = 6,
    kLaunched = 9,
    kAbove = 10,
    kStrike = 11,
  };

  struct Satellite {
    int32_t index = 0;
    int32_t strikeKind = 0;
    int32_t state = kJoining;
    float framesInState = 0.0f;
    int32_t objectId = -1;
    zokxVector3 position;
    zokxVector3 direction;
    int32_t visible = 1;
    kxPlayer_4_WUJ* owner = nullptr;
    kxSkillAttackSource source;

    // The state change: nothing when already there; leaving the used-up
    // state with `show` shows it; a launch takes the fighter's current
    // action as its source.
    void ChangeState(int32_t newState, bool show);
    void Hide();
    void Show();
    // One step toward the formation point at `speed` (units per duel frame).
    void MoveToFormation(float speed);
    // The skill object follows the satellite (made again when it vanished).
    void ApplyToObject();
    void Update();
    kxGameObjectSkill* FindObject() const;
    // Where a launched satellite flies: the eye of screen 0's camera (the
    // opponent without a camera) at the satellite's own height.
    zokxVector3 LaunchTarget() const;
  };

  explicit kxPlayer_4_WUJ(kxCharacterManager& manager);
  kxPlayer_4_WUJ();
  ~kxPlayer_4_WUJ() override;

  // ---- The satellites.
  Satellite& GetSatellite(int32_t index) { return *satellites[index]; }
  const Satellite& GetSatellite(int32_t index) const { return *satellites[index]; }
  // Where satellite `index` floats in the current formation.
  zokxVector3 GetFormationPoint(int32_t index) const;
  // Satellites in state 1 (a support character counts as three).
  int32_t GetIdleCount() const;
  void UseUp(int32_t count);
  void Restore(int32_t count);
  void ResetSatellites();
  void Launch(const char* command);
  void SetFormation(int32_t mode);
  void ShowAll();
  void HideAll();
  void UpdateSatellites();

  // ---- The held skill.
  void StartHeldSkill(int32_t level);
  void EndHeldSkill();
  void FireHeldSkill();

  // ---- The player's operations.
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void SetEnemy(kxPlayer* other) override;
  void ResetDamageState() override;
  void ResetStatusForRound() override;
  void ResetForRound() override;
  void Ctrl() override;
  void Appear() override;
  void Disappear() override;
  void Show() override;
  void Hide() override;
  void GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const override;
  void OnActionChanged(const kxPlayerActionRequest& previous, const kxPlayerActionRequest& current) override;
  void OnRoundBegin() override;
  void Halt() override;
  void OnBattleEndScene() override;
  void OnSituationFinishEnd(int32_t step) override;
  bool HasSnailsAnm() override;
  bool EndSnails() override;
  void RegisterActions(kxPlayer* opponent) override;
  void StartGhhaFollow() override;
  int32_t PlayVoiceSlotOnce(int32_t id) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void ApplySupportHitResult(kxDamageInfo& hit) override;

  // The fighter's words, in this order.
  int32_t formationMode = 1;
  Satellite* satellites[kSatelliteCount] = {};
  int32_t heldSkillActive = 0;
  int32_t heldSkillLevel = 0;
  kxDuelTimer heldSkillTimer;
  int32_t heldSkillObjectId = -1;
  int32_t supportHit = 0;
  int32_t supportActionDone = 0;
  kxSkillAttackSource heldSkillSource;

 private:
  void Construct();
  // The text of the character string table's `kind` for this fighter.
  static bool IsCommand(const zokxString& text, const char* kind);
};
