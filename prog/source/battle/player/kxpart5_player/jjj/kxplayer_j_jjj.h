#pragma once
// The Stand fighter JJJ (id 105), whose Stand KKK (id 106) replays its
// special moves: the motion command "REPLAY_SAVE" of a special move records
// it with the Stand, "REPLAY_START" makes the Stand perform the move saved
// before the latest one on its own. The fighter wears the parts of two other
// fighters ("5joq01" and "5yux01") in colours apart from theirs on the other
// side; its move "Jjjj1" runs without the Stand copying its animations. Its
// own action registrations are the gauge cancel, the stylish stance, the
// throw and the super attack's start and leader.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxCharaFileSet;
struct kxCollisionContact;
class kxStand_K_KKK;

class kxPlayer_J_JJJ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 105;
  static constexpr int32_t kStandCharaId = 106;
  // The fighters whose parts it wears, and their model codes.
  static constexpr int32_t kJoqCharaId = 8;
  static constexpr int32_t kYuxCharaId = 33;
  static constexpr const char* kJoqModel = "5joq01";
  static constexpr const char* kYuxModel = "5yux01";

  // The fighter makes its Stand and hands it over (with a character
  // manager; the plain constructor leaves that to the caller).
  explicit kxPlayer_J_JJJ(kxCharacterManager& manager);
  kxPlayer_J_JJJ();
  ~kxPlayer_J_JJJ() override;

  // ---- The borrowed looks.
  // The colour of the parts of fighter `charaId` on `side`: the side's own
  // support colour when its support character is that fighter; else colour
  // 1 when the other side shows it in colour 0 (its support's colour
  // first), 0 otherwise; on side 1 against another JJJ, 1 when the other
  // side does not show it.
  static int32_t GetBorrowedColour(int32_t charaId, int32_t side);
  // The loading control's hooks of id 105 (nothing for a support
  // character): the borrowed colour textures, then the borrowed bodies, face
  // and accessories that exist.
  static void RequestBorrowedColours(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                     int32_t colour, int32_t side, int32_t isSupport);
  static void RequestBorrowedModels(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                    int32_t side, int32_t isSupport);
  // The borrowed parts' clumps of the fighter's and the Stand's models take
  // their patterns (a pattern of -1 is left out).
  void ApplyBorrowedPatterns();

  // ---- Set-up and resets.
  // The Stand style's set-up, then (not for a support character) the
  // borrowed parts' patterns. The fighter wears a body of its own under the
  // borrowed parts, so its mirror animation stays the one its body's face
  // file binds as the body loads.
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  // Also clears the contact flag.
  void ResetMoveState() override;

  // ---- Contacts and hit immunity.
  // Each contact sets the contact flag anew: 1 when the other side's groups
  // meet both the first and the sixth of the character groups (the body of
  // a Stand on side 1), else 0. Then the character's contact reactions.
  void OnCollision(kxCollisionContact* contact) override;
  void SetContactFlag(const kxCollisionContact& contact);
  // No hit immunity while the contact flag is set, the fighter runs along
  // the duel axis and its Stand replays; otherwise the player's answer.
  bool HasHitImmunity() const override;

  // ---- Animation: while "Jjjj1" runs the Stand is not told; the borrowed
  // patterns follow every start.
  void SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                      int32_t privateRow) override;
  bool SetAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag, uint32_t conditionFlags,
              int32_t privateRow) override;

  // "REPLAY_SAVE" (during a special move) and "REPLAY_START", then the
  // Stand style's commands.
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  // During the super attack's start and leader the Stand-out bit follows
  // the Stand as it was when the attack began.
  void GetConditionFlags(uint32_t* flags) const override;
  // While the Stand replays the fighter neither guards a hit nor evades it
  // (the guard decision and the evasion test answer false).
  bool TryStylishGuard(const kxDamageInfo& hit, int32_t* value) override;
  bool CanStartStylishGuard(const kxDamageInfo& hit) override;
  // After the super attack a Stand that was in goes without its vanishing
  // effect; one that was out comes back.
  void RestoreStandAfterSuperAttack() override;
  // A lock, and the end of a throw's hold on the fighter, first send the
  // Stand to its neutral action, then dismiss it.
  void OnLockBegin() override;
  void OnThrownEnd() override;

  // The Stand style's actions, then 141 "GaugeCancel", 137
  // "StylishGuardNut", 127 "Throw", the super-attack start "GHHA" inside
  // its gauge decorator as 124 (priority 6 each), and the combo weight of
  // the second special move.
  void RegisterActions(kxPlayer* opponent) override;
  // "Jjjj1" is the move the Stand does not copy; else the Stand style's.
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  // The Stand style's decorator; every call also registers a new leader as
  // 125 (the previous one is deleted).
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  // "EC_REPLAY_ON" while a KKK Stand replays, "EC_REPLAY_OFF" while it does
  // not, then the Stand style's keys.
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;

  // Effect 318 at the KKK Stand's "trall", in the "5yux01" parts' colour
  // pattern; nothing when time was stopped on the Stand's super form, or
  // without a KKK Stand.
  void PlaySuperEndEffect();

  // Whether the KKK Stand replays a move now.
  bool IsStandReplaying() const;

  static constexpr int32_t kSuperEndEffect = 318;

  // The colour patterns of the "5yux01" and "5joq01" parts (-1: none).
  int32_t yuxPattern = -1;
  int32_t joqPattern = -1;
  // Set while the move "Jjjj1" runs.
  int32_t noSync = 0;
  // The last contact met a side-1 Stand's body (see SetContactFlag).
  int32_t contactFlag = 0;

 private:
  void Construct(kxCharacterManager* manager);
  // The Stand the fighter made itself (null without a character manager).
  kxStand_K_KKK* ownStand_ = nullptr;
};
