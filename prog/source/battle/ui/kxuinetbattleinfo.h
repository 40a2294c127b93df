#pragma once
// The online player plate of a battle screen: the layout
// "online_cmn00_battlelayout" of "data/ui/online/online_cmn.tgbin" on an
// anchor element's node, with the player's name. Only the plate itself is
// built here; the connection icon and the name text come with the online
// versus screens.

#include <cstdint>

#include "system/ui/kxuiobjectbase.h"

class kxDuelInput;

class kxUiNetBattleInfo : public kxUiObjectBase {
 public:
  static constexpr const char* kFile = "data/ui/online/online_cmn.tgbin";
  static constexpr const char* kLayout = "online_cmn00_battlelayout";

  kxUiNetBattleInfo(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                    int32_t drawPriority, uint32_t drawMask);

  // Makes the plate on `node` of `anchor` and shows it.
  void SetupBattle(int32_t side, kxUiObject* anchor, const char* node);
  // The name of the record's player (nothing yet: no name text).
  void SetPlayerName(const kxDuelInput* settings);

  int32_t GetSide() const { return side_; }
  kxUiObject* GetPlate() const { return plate_; }

 private:
  int32_t side_ = 0;
  kxUiObject* plate_ = nullptr;
};
