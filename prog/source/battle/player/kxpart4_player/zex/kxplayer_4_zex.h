#pragma once
// The Stand fighter ZEX (character id 10) with its Stand VOJ (id 45). The
// fighter carries the Stand's model "4voj01" as an extra part; against ZUK
// (id 30) its voice 8260 plays as 8296. Its light and medium attacks need
// no Stand.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxStand_4_VOJ;

class kxPlayer_4_ZEX : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 10;
  static constexpr int32_t kSwapOpponent = 30;
  static constexpr int32_t kSwappedVoice = 8260;
  static constexpr int32_t kSwapVoice = 8296;

  explicit kxPlayer_4_ZEX(kxCharacterManager& manager);
  kxPlayer_4_ZEX();
  ~kxPlayer_4_ZEX() override;

  kxStand_4_VOJ* GetVoj() const;

  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  int32_t PlayVoiceSlotOnce(int32_t id) override;

 private:
  void Construct(kxCharacterManager* manager);
};
