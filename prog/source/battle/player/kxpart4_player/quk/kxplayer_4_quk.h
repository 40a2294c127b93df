#pragma once
// The Stand fighter QUK (character id 11) with its Stand ZIQ (id 46). Its
// own provoke answers the opponent's: provoked and not having provoked
// since, QUK plays its special poses, speaks its counter line and gains 20
// gauge. Going down it ends the opponent's conditions 6, 7 and 8 and its
// style seal. Against QIJ (id 41) its voice 8260 plays as 8300. Its
// normal attacks need no Stand; only the Stand-on chain of EasyBeat has
// entries.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxStand_4_ZIQ;

class kxPlayer_4_QUK : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 11;
  static constexpr int32_t kSwapOpponent = 41;
  static constexpr int32_t kSwappedVoice = 8260;
  static constexpr int32_t kSwapVoice = 8300;
  static constexpr int32_t kProvokeId = 144;

  explicit kxPlayer_4_QUK(kxCharacterManager& manager);
  kxPlayer_4_QUK();
  ~kxPlayer_4_QUK() override;

  kxStand_4_ZIQ* GetZiq() const;

  void DropItemOnKnockDown() override;
  void RegisterActions(kxPlayer* opponent) override;
  int32_t PlayVoiceSlotOnce(int32_t id) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;

 private:
  void Construct(kxCharacterManager* manager);
};
