#pragma once
// The sound test's menu: two bars (the music player and the voice test)
// with their labels and new marks. Decide leaves with the row's scene,
// cancel with 0. A held key stops at either end; a fresh press wraps. The
// done flag is set when the menu starts leaving.

#include <cstdint>

#include "system/ui/kxuicmnbase.h"

class kxUiAnm;

class kxUiGallerySoundTest : public kxUiCmnBase {
 public:
  static constexpr const char* kClassName = "kxUiGallerySoundTest";
  enum Part : int32_t {
    kTitleIn = 0,
    kTopIn = 1,
    kTitleText = 2,
    kBar0 = 3,
    kBar1 = 4,
    kLabel0 = 5,
    kLabel1 = 6,
    kNew0 = 7,
    kNew1 = 8,
    kPartCount = 10,
  };
  static constexpr int32_t kItemCount = 2;
  static constexpr uint32_t kGuideOpen = 0xEB228B6Bu, kGuideBack = 0xFA2C7708u;
  // Reopen kinds beside open (0): a return from a player.
  static constexpr int32_t kRequestReopen = 3;

  kxUiGallerySoundTest();
  ~kxUiGallerySoundTest() override;

  static kxUiGallerySoundTest* GetInstance() { return instance_; }
  // The scene of a row, 0 for none.
  static int32_t GetItemScene(int32_t row);

  // The parts, the icons, cursor 0 and the selection.
  void ResetState() override;
  // 0 and 3 replay the intro from the start; other kinds go to the base.
  void RequestOpenClose(int32_t kind) override;
  kxUiTransition* GetKeyHelpTransition() const override;
  kxUiTransition* GetWindowTransition() const override;

  // The bars and labels of the cursor at frame 1, the others at 0; the
  // description line of the cursor's item.
  void UpdateSelection();
  // The new marks from the music and voice tests, then the selection.
  void UpdateNewIcons();

  int32_t GetCursor() const { return cursor_; }
  bool IsNewIconShown(int32_t row) const { return row >= 0 && row < kItemCount && newShown_[row] != 0; }

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;
  void WhileClosed() override {}

 private:
  kxUiAnm* Part(int32_t index) const;
  void Leave(int32_t result);

  static kxUiGallerySoundTest* instance_;
  int32_t cursor_ = 0;
  int32_t count_ = kItemCount;
  int32_t wrap_ = 1;
  int32_t newShown_[kItemCount] = {};
};
