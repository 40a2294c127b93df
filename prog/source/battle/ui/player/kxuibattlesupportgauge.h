#pragma once
// A side's support character in the head-up display. The gauge is a frame
// with the support character's face, a darkened copy of the face that
// covers it while the support cannot be called (its colour tells the
// support's state) and is cut back from the top by a screen rectangle as
// the charge fills, and two rows of stock icons for the two kinds of call
// (bom and rev). The mark puts the side's "btl_support_mark_%dp" over the
// support character on the stage. Both do nothing for a side without a
// support character.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxUiBattleSupportGauge : public kxUiBattleObject {
 public:
  enum Part : int32_t {
    kFrame = 0,
    kFace = 1,
    kFaceOverlay = 2,
    kBomOn = 3,
    kBomOff = 4,
    kRevOn = 5,
    kRevOff = 6,
    kBomEffect = 7,   // 7-9, one per bom slot
    kRevEffect = 10,  // 10-11, one per rev slot
    kPartCount = 12,
  };
  static constexpr int32_t kBomSlots = 3;
  static constexpr int32_t kRevSlots = 2;
  // The face top table's character ids: 0-110.
  static constexpr int32_t kFaceTopCount = 111;

  kxUiBattleSupportGauge() = default;
  // Deleting the gauge with its HUD switches the charge rectangles off too.
  ~kxUiBattleSupportGauge() override;

  // Reads the side's support character (its id, code and four stocks) and,
  // with a code, builds the parts under `parent` (the HUD root).
  void Build(int32_t side, kxUiObject* parent);
  // The shown stocks (a negative count becomes 0): the on-row shows frame
  // count - 1 and hides at 0.
  void SetStocks(int32_t bom, int32_t rev);
  void SetMaxStocks(int32_t bomMax, int32_t revMax);
  // A call spent n stock: the row drops and the emptied slots' effects
  // play. Nothing at 0 stock.
  void UseBomStock(int32_t n);
  void UseRevStock(int32_t n);
  // A call was taken back: the slots' effects are hidden and the stock
  // grows by n.
  void RefundBomStock(int32_t n);
  void RefundRevStock(int32_t n);
  // The face overlay shows exactly while the support cannot be called.
  void SetCallable(int32_t callable);
  // Adds z to the depth of the frame and the stock rows; -z restores them.
  void AddDepthOffset(float z);
  // Switches both sides' charge rectangles off, then releases the parts.
  void ReleaseAll() override;
  // The slots, then the overlay colour and the charge rectangle.
  void UpdateAll(int32_t arg) override;

  int32_t GetSide() const { return side_; }
  int32_t IsValid() const { return valid_; }
  int32_t GetBomStock() const { return bomStock_; }
  int32_t GetRevStock() const { return revStock_; }
  int32_t GetBomMax() const { return bomMax_; }
  int32_t GetRevMax() const { return revMax_; }

  // The face top of a character id: how far below the face's top the
  // charge rectangle starts, -1 for no rectangle (also for an id outside
  // 0-110, which online comes from the peer's settings).
  static int32_t GetFaceTop(int32_t charaId);
  // The charge rectangle of a side: 3 for side 0, 2 for side 1.
  static int32_t GetChargeRect(int32_t side) { return side == 0 ? 3 : 2; }

 private:
  // Shows or hides one effect slot: played from frame 0, or hidden.
  void ShowEffect(int32_t part, bool show);
  void ApplyOverlayColour();
  static void ClearChargeRects();
  // In practice with the support gauge switch at 0 the gauge shows full
  // and plain.
  static bool IsPlainPractice();

  int32_t side_ = 0;
  int32_t supportId_ = 0;
  int32_t bomStock_ = 0, bomMax_ = 0, revStock_ = 0, revMax_ = 0;
  int32_t valid_ = 0;
};

class kxUiBattleSupportMark : public kxUiBattleObject {
 public:
  // The mark stands this far above the support character's position.
  static constexpr float kMarkHeight = 205.0f;

  kxUiBattleSupportMark() = default;

  // Makes the mark (hidden) when the side has a support character.
  void Build(int32_t side, kxUiObject* parent);
  // 0 shows the mark, 1 hides it; other modes and an invalid mark change
  // nothing.
  void SetShown(int32_t mode);
  // Puts the mark at the screen projection of the support character's
  // position plus its character's mark offset, then draws.
  void Draw() override;

  int32_t GetSide() const { return side_; }
  int32_t IsValid() const { return valid_; }

 private:
  int32_t side_ = 0;
  int32_t valid_ = 0;
};
