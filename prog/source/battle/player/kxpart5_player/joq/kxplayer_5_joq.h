#pragma once
// The revolver fighter of character id 8. Its gun holds six bullets (the
// magazine); six small companions float beside it. The style button (or
// the style action) sends an idle companion into the cylinder, where it
// waits for the next shot and rides the bullet out; riders of an unsteered
// bullet jump off it on the next press and hang in the air, as companions
// the placement moves put out do. A steered bullet flies to the first, the
// last or the nearest of the hanging companions, and each one it passes
// within reach kicks it on to the next one that has not kicked it yet, the
// last one on to the opponent's chest. Its move classes live in
// actioncommand/; the HUD meter reads the magazine, the companions' states
// and whether a reload move runs.

#include <cstdint>

#include "battle/player/kxplayer.h"
#include "std/zokxlist.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxGameObjectSkill;

class kxPlayer_5_JOQ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 8;
  static constexpr int32_t kYovCount = 6;
  static constexpr int32_t kMaxBullets = 6;
  // The gauge kind of a guard's gain and the command the HUD is told of.
  static constexpr int32_t kGuardGaugeKind = 3;
  static constexpr int32_t kGuardCommand = 15;
  // HUD commands of the style button: a companion called, riders dropped.
  static constexpr int32_t kCallCommand = 1;
  static constexpr int32_t kDropCommand = 2;
  // Effect numbers: companion i's own is kYovEffect + i.
  static constexpr int32_t kYovEffect = 93;
  static constexpr int32_t kKickEffect = 99;
  static constexpr int32_t kYovInEffect = 157;
  static constexpr int32_t kYovDeadEffect = 158;
  static constexpr int32_t kDefEffect = 51;
  // The gauge the super-attack start spends.
  static constexpr float kGhaConsumption = 200.0f;
  // The known-name entry of the muzzle skill every steered shot starts.
  static constexpr int32_t kMuzzleSkillIndex = 719;
  // Reaches: a companion loads closer than this to the cylinder; a hanging
  // companion kicks a bullet this close; riders cannot jump above this.
  static constexpr float kArrivalReach = 5.0f;
  static constexpr float kKickReach = 60.0f;
  static constexpr float kDropCeiling = 850.0f;
  static constexpr const char* kCylinderCoord = "w5joq01t0 pistol_cylinder";
  static constexpr const char* kRightHandCoord = "r hand";
  static constexpr const char* kLeftHandCoord = "l hand";
  static constexpr const char* kBreastCoord = "breast";
  static constexpr const char* kMuzzleCoord = "ecmn_dmy_fire001";
  static constexpr const char* kYovGroup = "YOV_ALL";

  enum YovState : int32_t {
    kYovNone = 0,
    kYovIdle = 1,
    kYovToGun = 2,
    kYovLoaded = 3,
    kYovRiding = 4,
    kYovPlaced = 5,
    kYovKicking = 6,
    kYovGhaHold = 7,
    kYovHhaLoaded = 8,
    kYovHhaToGun = 9,
  };

  struct YovSlot {
    int32_t effectNumber = 0;
    zokxVector3 position;
    zokxVector3 direction{1.0f, 0.0f, 0.0f};
    int32_t state = kYovNone;
    zokxVector3 target;
    zokxVector3 targetDirection;
    int32_t riddenBulletId = -1;
  };

  // Bullet types: 0 unsteered (its riders may jump off), 1 first, 2 last,
  // 3 nearest hanging companion, 4 a shot nobody boards that uses no
  // bullet, 5 and above straight at the opponent.
  struct BulletRecord {
    int32_t skillId = -1;
    int32_t bulletType = 0;
    int32_t riders = 0;
    int32_t used[kYovCount] = {};
    int32_t lastAimedIndex = -1;
  };

  explicit kxPlayer_5_JOQ(kxCharacterManager& manager);
  kxPlayer_5_JOQ() = default;
  ~kxPlayer_5_JOQ() override;

  // ---- Queries of the HUD, the moves and the tests.
  int32_t GetMagazine() const { return magazine; }
  int32_t GetLoadedCount() const { return loadedCount; }
  int32_t CountIdleYovs() const;
  // 0 (None) for an index outside 0-5.
  int32_t GetYovState(int32_t index) const;
  bool IsReloadAction() const;
  void AddReloadMoveId(int32_t id) { reloadMoveIds.push_back(id); }
  // The effect name of companion i; empty outside 0-5.
  static const zokxString& GetYovName(int32_t index);
  static zokxVector3 HomeOffset(int32_t index);
  void InitYovSlots();

  // ---- Companion effects.
  bool StartYovEffect(int32_t index);
  bool PlayYovInEffect(int32_t index);
  bool PlayYovDeadEffect(int32_t index);
  void PauseYovEffects();
  void ResumeYovEffects();
  void HideYovEffects();
  void ShowYovEffects();
  bool IsAnyYovEffectPlaying() const;
  // Its Stand or one of its companions shows.
  bool HasCompanionOut() const override;

  // ---- Companions.
  void CtrlYovs();
  void UpdateYovMotion(bool snap);
  void UpdateYovArrival();
  bool CallYovToGun();
  bool PlaceYovs(int32_t count);
  void ResetYovs(bool forced);
  void StartGhaYovs();
  void StartHhaYovs();
  void RemoveAllYovs();
  bool HasIdleYov() const;
  bool HasIdleYovs(int32_t count) const;
  bool IsAnyYovPlaced() const;
  // The examined action (the pending request's with `pending`, else the
  // current one) lets the riders jump / a companion be called.
  bool CanDropRiders(bool pending) const;
  bool CanCallYov(bool pending) const;

  // ---- Bullets.
  bool CanShoot(int32_t bulletType) const;
  void OnBulletFired(int32_t bulletType, int32_t skillId);
  int32_t SelectPlacedYov(const zokxVector3& position, const BulletRecord& record) const;
  zokxVector3 GetAimPoint(const zokxVector3& position, const BulletRecord& record) const;
  void CtrlBullets();
  void PruneBullets();
  void CheckBulletsNearPlaced();
  void RedirectBullet(kxGameObjectSkill* skill, BulletRecord& record, int32_t index);
  bool DropRiders();
  bool HasRiddenBullet() const;
  // The live skill object of a record; null once it is gone or turned to
  // the other side.
  kxGameObjectSkill* FindBullet(const BulletRecord& record) const;
  // The opponent's chest (zero without an opponent).
  zokxVector3 EnemyChest() const;

  // ---- The fighter's overrides.
  void UpdateBookPages(int32_t arg) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetDamageState() override;
  void ResetStatusForRound() override;
  void ResetForRound() override;
  // Battle begin and every round start: the companions home and idle, the
  // magazine full, no bullet followed.
  void ResetMoveState() override;
  void RegisterActions(kxPlayer* opponent) override;
  // A positive guard gain (kind 3) with four bullets in the magazine,
  // outside a time stop of the side: the meter's guard notice, the HUD
  // told of command 15, and the amount taken off instead of added; then
  // the base test.
  int32_t AddGauge(float amount, int32_t kind) override;
  void Ctrl() override;
  void EnterReadyState() override;
  void LeaveReadyState() override;
  void Appear() override;
  void Disappear() override;
  void Revive() override;
  void OnBattleEndScene() override;
  void OnSituationFinishEnd(int32_t step) override;
  bool HasSnailsAnm() override;
  bool EndSnails() override;
  void OnEvent(const kxEventRecord* event) override;
  void ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) override;
  int32_t DecideAction() override;
  void SetDead() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;

  // ---- The fighter's words.
  YovSlot yovSlots[kYovCount];
  zokxList<BulletRecord> bullets;
  int32_t magazine = kMaxBullets;
  // Companions waiting in the cylinder.
  int32_t loadedCount = 0;
  // The meter's reload countdown (the reload moves' animations show the
  // reload; nothing of the fighter counts it down).
  int32_t reloadCounter = 0;
  zokxVector<int32_t> reloadMoveIds;
  int32_t placementPattern = 0;

 private:
  // The duel frame (x along the duel axis, y across it, z up); false
  // without a duel.
  bool DuelFrame(zokxVector3* x, zokxVector3* y, zokxVector3* z) const;
  zokxVector3 InDuelFrame(const zokxVector3& offset, bool* applied) const;
  bool CylinderPoint(zokxVector3* out, bool fallback) const;
  zokxVector3 HomePlace(int32_t index) const;
  bool IsTimeStopWindow() const;
};
