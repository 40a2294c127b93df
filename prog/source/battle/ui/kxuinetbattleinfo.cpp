#include "battle/ui/kxuinetbattleinfo.h"

#include "ui/kxuianm.h"

kxUiNetBattleInfo::kxUiNetBattleInfo(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                     const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

void kxUiNetBattleInfo::SetupBattle(int32_t side, kxUiObject* anchor, const char* node) {
  side_ = side;
  if (plate_ != nullptr) return;
  plate_ = elements.CreateAnmAttached(kFile, kLayout, node, anchor, "matrix");
  if (plate_ != nullptr) plate_->SetVisible(1);
}

void kxUiNetBattleInfo::SetPlayerName(const kxDuelInput* /*settings*/) {}
