#pragma once
// Battle directions: short presentations that take the battle over (intro,
// round and battle end, super-attack cinematics, rush clash, situation
// finish, taunts, time stop...). At most one runs at a time. The battle-wide
// manager knows the running kind and who began it (side 0, side 1 or -1 for
// the battle itself), applies each kind's side effects at its begin and
// reverts some at its end, announces both through "BeginDirection" and
// "EndDirection", and answers the "is a direction running?" questions of
// the fighters, judge, camera, HUD and duel items. The callers (actions,
// scenes, presentations) begin and end directions; the kinds and their side
// effects are a fixed table of 20 records.
//
// Every operation is static and works on the one instance; without an
// instance each does nothing and answers 0, false or -1.

#include <cstdint>

// Light factor of the stage while time is stopped or a fighter dims it (1.0
// normal): the smallest of 1.0 and the two sides' light rates.
extern float kxTimeStopScale;

// Switches of a direction kind, in record order.
struct kxDirectionKindRecord {
  enum Switch : int32_t {
    kBlockUpdate = 0,    // block mask 0x2 pushed at begin
    kBlockDraw,          // block mask 0x20000 pushed at begin
    kEndSkillObjects,    // every skill object told to end at begin
    kResetCameraShake,   // camera shakes of screen 0 cleared at begin
    kShaderOff,          // "BeginShaderOffDirection" / "EndShaderOffDirection"
    kCancelSlowMotion,   // the duel's slow motion cancelled at begin
    kClearFreeze,        // both duel freezes cleared at begin
    kStopRoundTimer,     // the round timer stands
    kHideDuelObjects,    // the duel items hidden at begin
    kKeepCameraFocus,    // the duel reference points keep following
    kAllowSideCheck,     // fighters may re-evaluate their screen side
    kPauseStageSe,       // stage sound effects paused (not kind 12), resumed at end
    kStopOpponentSound,  // the other side's sounds stopped at begin
    kStopActorSound,     // the actor's sounds of group 11 and voices stopped at begin
    kSwitchCount
  };
  int32_t lead = 0;  // not read
  int32_t switches[kSwitchCount] = {};
};

class kxBattleDirectionManager {
 public:
  static constexpr int32_t kKindCount = 20;
  static constexpr uint32_t kCtrlMask = 0xfffdfffd;
  static constexpr int32_t kCtrlPriority = 12;
  static constexpr int32_t kCtrlPostPriority = 24;

  // Makes the instance when there is none (battle loading).
  static void Create();
  // Tears the instance down: the running kind is reverted without an event
  // and, outside an online duel, the whole block-mask stack is emptied.
  static void Destroy();
  static kxBattleDirectionManager* Get();

  // Begins `kind` for `actor`. A kind outside 1-19, or the running kind,
  // changes nothing. The new kind's switches are applied before a running
  // kind is ended.
  static void BeginDirection(int32_t actor, int32_t kind);
  // Ends the running direction when it is of `kind`.
  static void EndDirection(int32_t kind);
  // Reverts the running kind without an event and leaves the manager idle.
  static void Reset();

  static int32_t GetKind();
  static int32_t GetActor();
  // Actor -1: a direction runs; otherwise one runs and `actor` began it.
  static bool IsDirecting(int32_t actor);
  static bool IsDirectionKind(int32_t kind, int32_t actor);
  static bool IsRoundTimerStopped();
  static bool IsCameraFocusKept();
  static bool IsSideCheckAllowed();

  // A super-attack start or cinematic, or a situation finish runs (kinds 4,
  // 6 and 15): battle effects then bring their scene-effect curves.
  static bool IsSpecialDirection();

  static bool IsCinematic();
  static void SetCinematic(int32_t value);
  // The directing flag: set while a direction runs (its start sets it, its
  // end and the reset clear it); a fighter's presentation that is no
  // direction of the table sets and clears it alone.
  static bool IsDirectingFlagSet();
  static void SetDirectingFlag(int32_t value);
  // Set while the online players' plates stand aside (the round-end pose
  // of an online duel); false without a manager.
  static bool IsOnlineInfoOff();
  static void SetOnlineInfoOff(int32_t value);
  static int32_t GetRoundStartFlag();
  static void SetRoundStartFlag();
  static void ClearRoundStartFlag();

  // The side's light factor; kxTimeStopScale becomes the smallest of 1.0 and
  // both factors.
  static void SetLightRate(float value, int32_t side);

  // The record of a kind (kind 0 when `kind` lies outside the table).
  const kxDirectionKindRecord& GetRecord(int32_t kind) const;

  // The side's time rate (1.0 normal): StartSideRateRamp moves it from its
  // current value to `target` in equal steps over `frames` engine frames
  // (at once for 0 or less); 1.0 for a side other than 0-1 or without an
  // instance.
  static void StartSideRateRamp(int32_t side, float target, int32_t frames);
  static float GetSideRate(int32_t side);

  // Frame steps "kxBattleDirectionManager::Ctrl" and "...::CtrlPost": the
  // directions advance through their callers; Ctrl takes one step of each
  // side's running rate ramp.
  void Ctrl();
  void CtrlPost() {}

 private:
  kxBattleDirectionManager();
  ~kxBattleDirectionManager();

  bool Has(int32_t kind, int32_t which) const;
  void Begin(int32_t actor, int32_t kind);
  void End(int32_t kind);
  void ApplyKind(int32_t kind, int32_t actor);
  void UndoKind(int32_t kind);

  int32_t kind_ = 0;
  int32_t actor_ = -1;
  kxDirectionKindRecord records_[kKindCount];
  float lightRates_[2] = {1.0f, 1.0f};
  struct RateRamp {
    float rate = 1.0f;
    float step = 0.0f;
    float target = 1.0f;
    int32_t framesLeft = 0;
  };
  RateRamp sideRates_[2];
  int32_t roundStartFlag_ = 0;
  int32_t cinematicFlag_ = 0;
  int32_t directingFlag_ = 0;
  int32_t onlineInfoOff_ = 0;
};

// Asks every registered skill object of both sides to end.
void kxEndAllSkillObjects();
