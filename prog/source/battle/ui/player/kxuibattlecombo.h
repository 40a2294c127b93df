#pragma once
// One side's combo counter: from the second hit of a combo the side's
// fighter is performing, a label with up to four digits; when the combo
// ends, a praise text chosen by its length with its sound, then the label
// closes. The HUD builds it on its combo cut-in layout.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxUiAnm;

class kxUiBattleCombo : public kxUiBattleObject {
 public:
  enum State : int32_t { kIdle = 5, kCounting = 6, kPraise = 7, kClosing = 8 };
  enum Part : int32_t {
    kLabel = 0,
    kOnes = 1,
    kTens = 2,
    kHundreds = 3,
    kThousands = 4,
    kPraise1 = 5,
    kPraise2 = 6,
    kPraise3 = 7,
    kPartCount = 8,
  };
  // The label opens by this time and starts closing from the other.
  static constexpr int32_t kLabelOpenTime = 5 * kUnitsPerFrame;
  static constexpr int32_t kLabelCloseTime = 25 * kUnitsPerFrame;
  // The largest count shown.
  static constexpr int32_t kMaxCount = 1000;
  static int32_t GetMaxCount() { return kMaxCount; }

  kxUiBattleCombo() = default;

  // Builds the side's label, digits and praise texts under `parent` (the
  // HUD's combo cut-in layout).
  void Build(int32_t side, kxUiObject* parent);
  // The counter's update first, then the elements.
  void Ctrl() override;
  // The slots, then the digits, then the state.
  void UpdateAll(int32_t force) override;
  // The praise level of the shown count: 0 from 5 hits, 1 from 10, 2 from
  // 15; -1 below 5.
  int32_t GetLevel() const;

  int32_t GetSide() const { return side_; }
  int32_t GetComboState() const { return comboState_; }
  int32_t GetShownCount() const { return shownCount_; }
  kxUiAnm* GetAnm(int32_t part) const;

 private:
  void UpdateState();
  void UpdateDigits();
  void SetState(int32_t state);
  void ShowPraise(bool on);
  int32_t FighterHits() const;

  int32_t side_ = 0;
  int32_t comboState_ = kIdle;
  int32_t shownCount_ = 0;
  int32_t praiseLevel_ = -1;
  float digitWidth_ = 0.0f;
};
