#pragma once
// The gallery's top menu inside the common menu frame: five bars (shop,
// character viewer, image viewer, sound test, dictionary) and a sixth, the
// staff roll, while the staff-roll item is owned. Each bar carries a new
// mark from the content test of the screen it opens. Decide leaves with the
// bar's scene, cancel with 0; the tips button asks the scene for the
// tutorial. A held key stops at either end; a fresh press wraps.

#include <cstdint>
#include <vector>

#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiCmnMenu;
struct kxSaveItemEntry;

class kxUiGallery : public kxUiCmnBase {
 public:
  static constexpr const char* kClassName = "kxUiGallery";
  static constexpr int32_t kPartCount = 24;
  static constexpr int32_t kMaxItems = 6;
  static constexpr int32_t kStaffRollItem = 5;
  enum Part : int32_t {
    kTopIn = 0,
    kBar0 = 1,
    kLabel0 = 7,
    kTitle = 13,
    kCharIn = 14,
    kCharLoop = 15,
    kCharOut = 16,
    kDecision = 17,
    kNew0 = 18,
  };
  enum SubState : int32_t { kChoosing = 0, kDecided = 1, kLeaving = 2 };
  static constexpr uint32_t kTipsBit = 0x08u, kUpBit = 0x10u, kDownBit = 0x40u;
  static constexpr uint32_t kGuideDecide = 0xEA943BF8u, kGuideBack = 0xF390FAEAu;

  struct Item {
    int32_t scene;
    const char* label;
    const char* description;
    uint32_t guideLine;
  };
  static const Item kItems[kMaxItems];

  kxUiGallery();
  ~kxUiGallery() override;

  static kxUiGallery* GetInstance() { return instance_; }
  // The staff-roll collection item of the save record (null without one).
  static kxSaveItemEntry* StaffRollItem();
  static bool IsStaffRollOwned();
  static bool IsStaffRollNew();
  // Whether the item's screen has anything new.
  static bool IsItemNew(int32_t item);

  // The base reset, cursor 0, five or six items, the parts and the title.
  void Setup();
  // 0 requests the opening; other kinds go to the base.
  void RequestOpenClose(int32_t kind) override;
  // On: Back, Confirm and tips in the common key-help bar, shown; off hides
  // the bar.
  void SetInputEnabled(int32_t on) override;
  // The item's bar and label on (frame 1, lifted) or off; on shows its
  // description line, off marks the staff roll seen when it is that item.
  void SetHighlight(int32_t item, int32_t on);
  // The staff-roll item turns from new to seen and its mark hides.
  void MarkStaffRollSeen(int32_t item);
  void UpdateNewIcons();
  // The new marks hidden while a screen of the gallery opens above the
  // menu; the menu's opening shows them again.
  void HideNewIcons();

  int32_t GetCursor() const { return cursor_; }
  int32_t GetItemCount() const { return count_; }
  int32_t GetSubState() const { return subState_; }
  bool IsTipsRequested() const { return tipsRequested_ != 0; }
  void ClearTipsRequest() { tipsRequested_ = 0; }
  kxUiAnm* Part(int32_t index) const;
  bool IsNewIconShown(int32_t item) const;

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;
  void WhileClosed() override { subState_ = kChoosing; }

 private:
  void HandleInput();
  void StartDecision();
  void StartLeave();
  bool IsWatched(int32_t part) const;

  static kxUiGallery* instance_;
  int32_t tipsRequested_ = 0;
  int32_t cursor_ = 0;
  int32_t count_ = 5;
  int32_t wrap_ = 1;
  std::vector<int32_t> watch_;
  int32_t subState_ = kChoosing;
};
