#pragma once
// The customisation mode's menu inside the common menu frame: three bars
// (character customisation, the card list, the player card). Choosing one
// closes the screen with that item's scene as its result, back with 0; the
// tips button asks the scene to show the tutorial again and leaves the
// screen open. A held key stops at either end, a fresh press wraps. The
// card and player-card bars carry a "new" mark.

#include <cstdint>

#include "system/ui/kxuicmnbase.h"

class kxUiAnm;

class kxUiCustomizeMenu : public kxUiCmnBase {
 public:
  static constexpr int32_t kPartCount = 14;
  static constexpr int32_t kItemCount = 3;
  enum Part : int32_t {
    kTitle = 0,
    kCharIn = 1,
    kCharLoop = 2,
    kCharOut = 3,
    kFrame = 4,
    kBar0 = 5,
    kLabel0 = 8,
    kNew0 = 11,
  };
  // A highlighted bar and label are held at this time, the others at 0.
  static constexpr int32_t kHighlightTime = 100;
  static constexpr uint32_t kTipsBit = 0x08u, kUpBit = 0x10u, kDownBit = 0x40u;
  static constexpr uint32_t kGuideDecide = 0x87FA8DCEu, kGuideBack = 0xE8FDA5AAu;

  struct Item {
    const char* titleTextId;
    uint32_t guideLine;
    int32_t scene;
  };
  static const Item kItems[kItemCount];

  kxUiCustomizeMenu();
  ~kxUiCustomizeMenu() override;

  // The base control step, then the highlight of the selected item.
  void Ctrl() override;
  // The base reset, item 0, the parts, the title on the common menu's
  // title node, no tutorial request, the new marks.
  void Setup();
  // 0 replays the opening from the selected item; other kinds go to the
  // base.
  void RequestOpenClose(int32_t kind) override;
  // The card list's mark follows the custom cards, the player card's its
  // content.
  void RefreshNewMarks();

  int32_t GetSelectedItem() const { return selected_; }
  bool IsTutorialRequested() const { return tutorialRequest_ != 0; }
  void ClearTutorialRequest() { tutorialRequest_ = 0; }
  kxUiAnm* Part(int32_t index) const;
  bool IsNewMarkShown(int32_t item) const;

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  void MoveCursor(int32_t delta);
  void Leave(int32_t result, uint32_t guideLine);

  int32_t tutorialRequest_ = 0;
  int32_t selected_ = 0;
  int32_t count_ = kItemCount;
  int32_t wrap_ = 1;
  int32_t introPlayed_ = 0;
};
