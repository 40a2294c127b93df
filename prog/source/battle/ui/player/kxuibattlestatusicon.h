#pragma once
// Up to four status-condition icons on one side's life frame. Twelve icon
// kinds are tested on the side fighter's status conditions every frame; an
// icon keeps its slot while its kind lasts, ended ones drop out and the
// rest move up, and free slots take the other active kinds in kind order.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxPlayer;

class kxUiBattleStatusIcon : public kxUiBattleObject {
 public:
  static constexpr int32_t kSlotCount = 4;
  static constexpr int32_t kKindCount = 12;
  // Parts 0-3 show kinds 0-10 (frame = kind), parts 4-7 kind 11.
  static constexpr int32_t kFirstIcon = 0;
  static constexpr int32_t kFirstIcon2 = 4;
  static constexpr int32_t kPartCount = 8;
  static constexpr int32_t kIcon2Kind = 11;
  static constexpr const char* kFile170 = "data/ui/duel/LANG/btl_cmn_txt_170.tgbin";

  kxUiBattleStatusIcon() = default;

  // Builds the icons on `parent`, the side's life frame.
  void Build(int32_t side, kxUiObject* parent);
  void UpdateAll(int32_t force) override;
  // Whether an icon kind shows for the fighter now.
  static bool IsKindActive(const kxPlayer& player, int32_t kind);

  int32_t GetSide() const { return side_; }
  // The kind in a slot, -1 when empty.
  int32_t GetSlot(int32_t slot) const { return slot >= 0 && slot < kSlotCount ? slots_[slot] : -1; }

 private:
  int32_t side_ = 0;
  int32_t slots_[kSlotCount] = {-1, -1, -1, -1};
};
