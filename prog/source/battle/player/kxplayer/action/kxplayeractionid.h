#pragma once
// The common action ids 0-160 every fighter shares: their names, the
// cancel-permission bits of the manager's cancel mask, each id's default
// cancel class, and the id predicates.

#include <cstdint>

constexpr int32_t kxActionIdCount = 161;
constexpr int32_t kxActionIdMax = 160;

// The ids the program names.
enum kxActionId : int32_t {
  kPlActNone = 0,
  kPlActNut = 1,
  kPlActNutCrouch = 2,
  kPlActRun = 3,
  kPlActStepFront = 5,
  kPlActStepBack = 6,
  kPlActRunAxis = 7,
  kPlActJmp = 9,
  kPlActJmpPrepare = 10,
  kPlActFall = 11,
  kPlActLand = 12,
  kPlActDmgNormal = 16,
  kPlActDmgAir = 17,
  kPlActDmgThrow = 18,
  kPlActDmgDownLand = 19,
  kPlActDmgDown = 20,
  kPlActDmgToDown = 21,
  kPlActDmgCollapse = 22,
  kPlActDmgTumble = 23,
  kPlActDmgCrashGround = 25,
  kPlActDmgRise = 26,
  kPlActDmgBlown = 27,
  kPlActDmgBlownUp = 28,
  kPlActDmgBlownSpin = 29,
  kPlActDmgSmashDown = 33,
  kPlActDmgRush = 34,
  kPlActDmgBind = 35,
  kPlActDmgLock = 38,
  kPlActRcvAir = 44,
  kPlActRcvDown = 45,
  kPlActAtkL = 49,
  kPlActAtkM = 50,
  kPlActAtkH = 51,
  kPlActNmmFirst = 52,
  kPlActNmmLast = 66,
  kPlActSpmFirst = 67,
  kPlActSpmLast = 111,
  kPlActStyle = 112,
  kPlActAtkAirLanding = 113,
  kPlActHhaFirst = 114,
  kPlActHhaLast = 123,
  kPlActGhhaStart = 124,
  kPlActGhhaLeader = 125,
  kPlActGhhaFollower = 126,
  kPlActThrow = 127,
  kPlActThrowCancel = 128,
  kPlActThrowDefence = 129,
  kPlActGuardHit = 134,
  kPlActGuardHitAir = 135,
  kPlActJustGuard = 136,
  kPlActStylishGuardNut = 137,
  kPlActGaugeCancel = 141,
  kPlActDoNothing = 143,
  kPlActProvoke = 144,
  kPlActWin = 145,
  kPlActBattleBegin = 146,
  kPlActBattleEnd = 147,
  kPlActRushSpeedCompareBegin = 148,
  kPlActUnableAttack = 149,
  kPlActUnableAttackAir = 150,
  kPlActSituationFinishLoser = 151,
  kPlActDeadDuel = 152,
  kPlActDeadDuelBlown = 153,
  kPlActDeadDuelDown = 154,
  kPlActDeadDuelDownLand = 155,
  kPlActRevive = 156,
  kPlActSupportLeave = 160,
};

// Cancel-permission bits: a request of an id is open while the cancel mask
// shares a bit with the id's cancel class.
enum kxCancelBit : uint32_t {
  kCancelAttackL = 0x1,
  kCancelAttackM = 0x2,
  kCancelAttackH = 0x4,
  kCancelMove = 0x8,
  kCancelJump = 0x10,
  kCancelThrow = 0x20,
  kCancelSpecialMove = 0x40,
  kCancelGuard = 0x80,
  kCancelCrouch = 0x100,
  kCancelAxisMove = 0x200,
  kCancelProvoke = 0x400,
  kCancelStyle = 0x800,
  kCancelExtra = 0x1000,
  kCancelNormalMove = 0x2000,
  kCancelStandRush = 0x4000,
  kCancelGuardDecision = 0x8000,
  kCancelGaugeCancel = 0x10000,
  kCancelDecoratorA = 0x20000,
  kCancelDecoratorB = 0x40000,
  kCancelSuperAttack = 0x80000,
  kCancelGhhaStart = 0x100000,
  kCancelGuardDecisionB = 0x200000,
  kCancelStylishGuardNut = 0x400000,
  kCancelFrontStep = 0x800000,
};
// The attack-like cancels under which the combo-weight step runs.
constexpr uint32_t kxCancelComboWeightMask = 0x18AF77;

// "PL_ACT_NONE" ... "PL_ACT_SUPPORT_LEAVE"; null outside 0-160.
const char* kxGetActionIdName(int32_t id);
// The default cancel class of the id (0 = the id has no class, and for ids
// outside 0-160).
uint32_t kxGetDefaultCancelClass(int32_t id);

inline bool kxIsValidActionId(int32_t id) { return id >= 0 && id <= kxActionIdMax; }

inline bool IsAttackActionId(int32_t id) { return (id >= 49 && id <= 111) || (id >= 114 && id <= 124) || id == 127; }
inline bool IsAxisMoveId(int32_t id) { return id == 7; }
inline bool IsNeutralId(int32_t id) { return id == 1 || id == 2; }
inline bool IsJumpPrepareId(int32_t id) { return id == 10; }
inline bool IsNormalAttackId(int32_t id) { return id >= 49 && id <= 51; }
inline bool IsNormalMoveId(int32_t id) { return id >= 52 && id <= 66; }
inline bool IsSpecialMoveId(int32_t id) { return id >= 67 && id <= 111; }
inline bool IsStyleId(int32_t id) { return id == 112; }
inline bool IsHhaId(int32_t id) { return id >= 114 && id <= 123; }
inline bool IsGhhaStartId(int32_t id) { return id == 124; }
inline bool IsThrowId(int32_t id) { return id == 127; }
inline bool IsThrowReplyId(int32_t id) { return id == 128 || id == 129; }
inline bool IsStylishGuardNutId(int32_t id) { return id == 137; }
inline bool IsSupportActionId(int32_t id) { return id >= 157 && id <= 160; }
// The held reactions: Dmg_Throw, Dmg_Lock and the cinematic follower.
inline bool IsGuardReactionId(int32_t id) { return id == 18 || id == 38 || id == 126; }
inline bool IsAirReactionId(int32_t id) { return id == 17 || (id >= 25 && id <= 29) || (id >= 31 && id <= 33); }
