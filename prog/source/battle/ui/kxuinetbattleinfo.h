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
  // The large plates of the select screens, side 0 and side 1, with their
  // icon and name nodes.
  static constexpr const char* kPlate1p = "online_cmn00_platelayout_1p";
  static constexpr const char* kPlate2p = "online_cmn00_platelayout_2p";
  static constexpr const char* kVoiceIcon = "online_cmn00_icon_voice";
  // The icon shows the connection level's frame (0-3) anew this often.
  static constexpr int64_t kRefreshMicroseconds = 3000000;

  kxUiNetBattleInfo(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                    int32_t drawPriority, uint32_t drawMask);

  // Makes the plate on `node` of `anchor` and shows it; on this machine's
  // side also the connection icon; and the name text.
  void SetupBattle(int32_t side, kxUiObject* anchor, const char* node);
  // The large plate of the select screens ("online_cmn00_platelayout_1p" or
  // "_2p") on `node` of `parent`: the connection icon only on this
  // machine's side and with `connection` set, the voice icon with `voice`
  // set, and the name text (kind 1: scaled to 0.8125 and 2 lower; `shift`
  // moves side 0's text 40 to the right).
  virtual void SetupPlate(int32_t side, kxUiObject* parent, const char* node, int32_t textKind, int32_t connection,
                          int32_t voice, int32_t shift);
  // For side 0 and 1 with a parent: a new plate set up as a select plate
  // (text kind 1, connection icon, no voice icon) with the side's player
  // name.
  static void CreateForBothSides(kxUiNetBattleInfo* (&slots)[2], kxUiObject* const (&parents)[2],
                                 const char* const (&nodes)[2]);
  // Deletes the plate of each slot and clears the slot.
  static void DeleteBothSides(kxUiNetBattleInfo* (&slots)[2]);
  // Adds (0, 0, z) to the name text's and the connection icon's offsets.
  void SetDepth(float z) { AddDepthOffset(z); }
  kxUiAnm* GetVoiceIcon() const { return voice_; }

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
  kxUiAnm* voice_ = nullptr;
  int64_t sinceRefresh_ = 0;  // frames
};
