#pragma once
// The rush clash display: while two rushes clash and both players mash the
// rush button, a gauge opens at the screen's centre with each side's
// button prompt (the pad or the keyboard look, and the key's own glyph),
// two fire gauges that meet where the contest's balance stands, a flash of
// a side's bar on every press, the clash lettering, and when the clash is
// decided a cut-in of both fighters. Against the computer only the human
// side's prompt shows, in the centre; two human players get a prompt each,
// 100 units left and right of it.
//
// Child 3 of the battle UI manager; the rush contest drives it through
// kxUiBattleManager::GetRushDisplay.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxUiAnm;

class kxUiBattleRushCompare : public kxUiBattleObject {
 public:
  static constexpr const char* kButtonFile = "data/ui/duel/btn/PLAT/btl_cmn_btn.tgbin";
  static constexpr const char* kLetteringFile = "data/ui/duel/gion/gion.tgbin";
  static constexpr const char* kKeyFile = "data/ui/cmn/PLAT/cmn_key.tgbin";
  // The parts.
  static constexpr int32_t kGauge = 0;
  static constexpr int32_t kCutin = 1;
  static constexpr int32_t kCutinFace0 = 2, kCutinFace1 = 3;  // each side's face on the cut-in
  // One side's prompt: side 0 from 4, side 1 from 9 (kPromptStride on).
  static constexpr int32_t kPadIn = 4;
  static constexpr int32_t kPadPush = 5;
  static constexpr int32_t kKeyIn = 6;
  static constexpr int32_t kKeyPush = 7;
  static constexpr int32_t kPressEffect = 8;
  static constexpr int32_t kFire0 = 14, kFire1 = 15;
  static constexpr int32_t kBar0 = 16, kBar1 = 17;
  static constexpr int32_t kSpark = 18;
  static constexpr int32_t kLettering = 19;
  static constexpr int32_t kKeyGlyph0 = 20, kKeyGlyph1 = 21;
  static constexpr int32_t kPartCount = 22;
  static constexpr int32_t kPromptStride = 5;
  // The state word's bits.
  static constexpr uint32_t kOpening = 1, kClosing = 2, kRunning = 4;
  // The gauge opens to frame 10, the prompts come in to frame 8.
  static constexpr int32_t kGaugeOpenTime = 10 * 3000 / 30;
  static constexpr int32_t kPromptInTime = 8 * 3000 / 30;
  // The key-help kind of the rush button whose glyph the prompts show.
  static constexpr int32_t kRushButton = 3;
  // How far apart the two prompts of two human players stand from the
  // centre.
  static constexpr float kPromptSpread = 100.0f;
  // How much of the way to the contest's balance the shown balance moves a
  // frame.
  static constexpr float kBalanceFollow = 0.8f;

  kxUiBattleRushCompare() = default;

  // Creates the parts (the faces only for sides with a cut-in file) and
  // reads the sides.
  void Build(kxUiObject* parent);
  // The clash starts (1: the gauge opens) or is torn down (0: it closes
  // and everything hides once the gauge is back at its start).
  void SetActive(int32_t on);
  // The clash is decided (1): the cut-in plays with both faces; 0 hides it.
  void ShowCutin(int32_t on);
  // A counted press of the side: its bar flashes anew once the last flash
  // has ended (only while the clash runs).
  void FlashPress(int32_t side);
  // The part slots, then the opening, the balance, the closing and the
  // prompts.
  void UpdateAll(int32_t arg) override;
  // The screen step; online the local side's device follows its input.
  void Ctrl() override;

  uint32_t GetState() const { return state_; }
  float GetBalance() const { return balance_; }
  float GetDirection() const { return direction_; }
  int32_t GetLayoutFlag() const { return layoutFlag_; }
  int32_t IsBothHuman() const { return bothHuman_; }
  int32_t GetShownSide() const { return shownSide_; }
  // 1 keyboard, 0 pad.
  int32_t GetDeviceKind(int32_t side) const { return deviceKind_[side & 1]; }
  int32_t GetPadIndex(int32_t side) const { return padIndex_[side & 1]; }
  // The glyph the side's key cap shows (its model pattern).
  int32_t GetKeyPattern(int32_t side) const { return keyPattern_[side & 1]; }
  static int32_t PromptPart(int32_t side, int32_t part) { return part + (side == 0 ? 0 : kPromptStride); }

 private:
  kxUiAnm* Anm(int32_t part) const;
  void ReadSides();
  void PlaceLayout();
  void UpdatePrompts();
  void SetFireScales(float fire0, float fire1);

  float balance_ = 0.0f;
  float direction_ = 1.0f;
  int32_t layoutFlag_ = 1;
  int32_t bothHuman_ = 0;
  int32_t shownSide_ = 0;
  int32_t deviceKind_[2] = {0, 0};
  int32_t padIndex_[2] = {0, 0};
  int32_t keyPattern_[2] = {0, 0};
  uint32_t state_ = 0;
};
