#pragma once
// The bomb fighter QIJ (character id 41) with its Stand WIJ02 (id 70), on
// JOX's fighter base. Every motion command of the fighter pushes the
// Stand's live bomb to its phase 2 and, below phase 4, has it throw the
// skill named by the character text "EF_NAME" toward the opponent; a
// request out of special moves 1 to 4 for anything but another ordinary
// special move removes the bomb silently. Its super attack rewinds: the
// opponent released, both fighters go back behind their start points, the
// fighter recovers "GHALifeRcvVal" of life and the round
// "GHATimeRcvCnt" seconds, and "ResetPowerUp" is posted. Its decorators:
// the guard "4wij02_guardDeco" and the orbit change "4qij_orbitChange";
// voices against three opponents; its computer reads three bomb kinds and
// the guard.

#include <cstdint>

#include "battle/player/kxpart4_player/jox/kxplayer_4_jox_base.h"

class kxStand_4_WIJ02;

class kxPlayer_4_QIJ : public kxPlayer_4_JOX_Base {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 41;
  // The bomb kinds of its computer by skill id hash; only first bombs end
  // when the fighter goes down.
  static constexpr uint32_t kAirBombHashes[1] = {0x075DE8C4u};
  static constexpr uint32_t kStoneBombHashes[3] = {0x66F1B1F1u, 0x6230AC46u, 0x75F5C72Du};
  static constexpr uint32_t kFirstBombHashes[3] = {0x7A5913EAu, 0x7E980E5Du, 0x695D6536u};
  // 0 air, 1 stone, 2 first bomb, -1 none.
  static int32_t BombKind(uint32_t hash);

  explicit kxPlayer_4_QIJ(kxCharacterManager& manager);
  kxPlayer_4_QIJ();
  ~kxPlayer_4_QIJ() override;

  kxStand_4_WIJ02* GetWij02() const { return wij02; }
  // The Stand's bomb exists and is below its phase 4.
  bool HasLiveBomb() const;

  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void OnActionRequested(const kxPlayerActionRequest& pending) override;
  void RegisterActions(kxPlayer* opponent) override;
  int32_t PlayVoiceSlotOnce(int32_t id) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  // After the super-attack start the Stand is always put away.
  void RestoreStandAfterSuperAttack() override;

  kxStand_4_WIJ02* wij02 = nullptr;

 private:
  void Construct(kxCharacterManager* manager);
};
