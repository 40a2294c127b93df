#pragma once
// The online player plate of a battle screen: the layout
// "online_cmn00_battlelayout" of "data/ui/online/online_cmn.tgbin" on an
// anchor element's node, with the player's platform name and, on this
// machine's own side, a connection-quality icon that its control step
// refreshes every three seconds.

#include <cstdint>

#include "system/ui/kxuiobjectbase.h"

class kxDuelInput;
class kxUiAnm;
class kxUiFontApp;

class kxUiNetBattleInfo : public kxUiObjectBase {
 public:
  static constexpr const char* kFile = "data/ui/online/online_cmn.tgbin";
  static constexpr const char* kLayout = "online_cmn00_battlelayout";
  static constexpr const char* kIcon = "online_cmn00_icon_tusin";
  static constexpr const char* kIconNode = "dmy_online_cmn00_battlelayout_icon_tusin";
  static constexpr const char* kNameNode = "dmy_txt_online_cmn00_battlelayout_id";
  // The plate's icon bases: the first stands behind the connection icon,
  // the second is never shown in a battle.
  static constexpr const char* kIconBase = "online_cmnj00_iconbase";
  static constexpr const char* kIconBase01 = "online_cmnj00_iconbase01";
  // The icon shows the connection level's frame (0-3) anew this often.
  static constexpr int64_t kRefreshMicroseconds = 3000000;

  kxUiNetBattleInfo(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                    int32_t drawPriority, uint32_t drawMask);

  // Makes the plate on `node` of `anchor` and shows it; on this machine's
  // side also the connection icon; and the name text.
  void SetupBattle(int32_t side, kxUiObject* anchor, const char* node);
  // The platform name of the record's player; nothing without a name text.
  void SetPlayerName(const kxDuelInput* settings);
  // Adds (0, 0, z) to the icon's extra offset and the name text's place.
  void AddDepthOffset(float z);
  // The elements' step, the icon's refresh and the icon bases.
  void Ctrl() override;

  int32_t GetSide() const { return side_; }
  kxUiObject* GetPlate() const { return plate_; }
  kxUiAnm* GetIcon() const { return icon_; }
  kxUiFontApp* GetNameText() const { return name_; }

 private:
  void RefreshIcon();

  int32_t side_ = 0;
  kxUiObject* plate_ = nullptr;
  kxUiAnm* icon_ = nullptr;
  kxUiFontApp* name_ = nullptr;
  int64_t sinceRefresh_ = 0;  // frames
};
