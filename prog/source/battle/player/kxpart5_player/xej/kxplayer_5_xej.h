#pragma once
// The Stand fighter of character id 27 with its Stand KIQ (id 56), which
// fires virus capsules from a magazine of six (kxstand_5_kiq.h). The
// fighter's motions reload the Stand's magazine ("RELOAD_ALL",
// "RELOAD_HALF") and distort it ("START_DISTORTION"); while the Stand is
// distorted the fighter carries condition bit 0x100 and its virus condition
// scales by "VirusDamperDistortion" instead of "VirusDamper". Its moves
// decorated "Ffff01" are allowed by the Stand's form; the computer knows
// whether the magazine is empty ("CUPSULE_NON") or not ("CUPSULE_HAVE").
// The fighter wears both of the Stand's bodies as face parts. Crisis mode
// begins at a fifth of its life.

#include <cstdint>

#include "battle/player/kxpart5_player/xej/kxstand_5_kiq.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxPlayer_5_XEJ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 27;
  static constexpr int32_t kStandCharaId = kxStand_5_KIQ::kCharaId;
  // The condition bit of a distorted Stand.
  static constexpr uint32_t kDistortedCondition = 0x100u;

  explicit kxPlayer_5_XEJ(kxCharacterManager& manager);
  kxPlayer_5_XEJ();
  ~kxPlayer_5_XEJ() override;

  // Its own Stand (null without one).
  kxStand_5_KIQ* GetKiq() const { return IsKindOf<kxStand_5_KIQ>(GetStandCharacter()); }
  // The Stand (given through the Stand accessor) is in its distorted form;
  // false without one.
  bool IsStandDistorted() const {
    const kxStand_5_KIQ* kiq = IsKindOf<const kxStand_5_KIQ>(GetStand());
    return kiq != nullptr && kiq->distortion != 0;
  }

  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  // "Ffff01" (the whole name): the move allowed by the Stand's form; other
  // names go to the Stand style.
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;

 private:
  void Construct(kxCharacterManager* manager);
  // The Stand of the accessor when it is KIQ.
  kxStand_5_KIQ* Kiq() const { return IsKindOf<kxStand_5_KIQ>(GetStand()); }
};
