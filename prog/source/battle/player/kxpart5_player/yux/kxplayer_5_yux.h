#pragma once
// The Stand fighter of character id 33 with its flying Stand QUZ (id 72,
// kxstand_5_quz.h). It wears goggles (the model parts "5yux01t0 mcl1" and
// "5yux01t0 mcl1 wing" with the glow "ACC_EF" on "mcl1") while its Stand is
// out, and takes them off while the Stand is in, in stand rush or during a
// super attack's own actions (only the glow). Its loop move (decorated
// "5yuxLoopSpm") runs at most three times in one chain of special moves,
// its finishing move ("5yuxFinishSpm") closes the chain; the first action
// that is no special move opens a new one. The computer reads the
// opponent's running, hit and air-hit states, its own hit state, and the
// jump-attack range of 180 to 300.

#include <cstdint>

#include "battle/player/kxpart5_player/yux/kxstand_5_quz.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxPlayer_5_YUX : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 33;
  static constexpr int32_t kStandCharaId = kxStand_5_QUZ::kCharaId;
  static constexpr int32_t kMaxLoops = 3;
  static constexpr int32_t kGogglesEffectId = 155;
  static constexpr const char* kGogglesEffect = "ACC_EF";
  static constexpr const char* kGogglesCoord = "mcl1";
  static constexpr const char* kGogglesParts[2] = {"5yux01t0 mcl1", "5yux01t0 mcl1 wing"};
  // The opponent's distance of the jump attack, both ends included.
  static constexpr float kJumpAttackNear = 180.0f;
  static constexpr float kJumpAttackFar = 300.0f;

  explicit kxPlayer_5_YUX(kxCharacterManager& manager);
  kxPlayer_5_YUX();
  ~kxPlayer_5_YUX() override;

  // Its own Stand (null without one).
  kxStand_5_QUZ* GetQuz() const { return IsKindOf<kxStand_5_QUZ>(GetStandCharacter()); }
  // The chain allows another loop move / the finishing move.
  bool CanLoop() const { return finished == 0 && loopCount < kMaxLoops; }
  bool CanFinish() const { return finished == 0; }
  // The Stand exists and its shots are switched on.
  bool IsStandShootEnabled() const;
  // The goggles' glow on (started anew unless it already plays) or off.
  void SetGogglesEffect(int32_t on);
  // Both goggle parts shown or hidden.
  void ShowGoggles(bool shown);
  // A command of the body model: "DISPLAY_GOGGLES" shows the goggles,
  // "ENABLE_GOGGLES_EFF" lights them while the Stand is out; true for
  // those two.
  bool ExecModelCommand(const char* command);
  // A new chain reads the loop count.
  void NoteLoop() { ++loopCount; }
  void NoteFinish() { finished = 1; }

  void UpdateBookPages(int32_t arg) override;
  // The Stand style's commands, then the goggles' and "EXEC_LOOP_SPM".
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  // An action that is no special move (ids outside 67..111) ends the chain.
  void ResetForAction(int32_t id) override;
  // The Stand style's names first; then "5yuxLoopSpm" and "5yuxFinishSpm"
  // (the whole names).
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  // The battle is over: the goggles' glow and the Stand's looping effects
  // stop (none of them may outlive the battle's effect data).
  void OnBattleEndScene() override;

  // Loop moves run in the current chain of special moves.
  int32_t loopCount = 0;
  // Set once the finishing move has begun in the chain.
  int32_t finished = 0;

 private:
  void Construct(kxCharacterManager* manager);
};
