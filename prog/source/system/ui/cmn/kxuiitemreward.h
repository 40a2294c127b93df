#pragma once
// The window that announces an item, a medal or a bonus the player has
// obtained: it slides in over the current screen and dims it, shows an
// icon, a title by reward kind, a message, the item's name (scrolling when
// long) and a second line, waits for the confirm button and slides out. Its
// flow is a phase table of four phases: 0 opening, 1 shown, 2 closing,
// 3 closed.
//
// kxSceneItemReward (scene 46) shows the window on top of the scene stack
// and pops itself once the window has closed; kxSceneItemRewardChangeParam
// tells it the kind and whether to show the key guide.

#include <cstdint>

#include "system/ui/cmn/kxuirewardwindow.h"

class kxUiAnm;
class kxUiFontApp;
class kxUiScrollFontApp;

// What a caller puts into the window; null texts leave their element alone.
struct kxUiItemRewardContent {
  int32_t kind = 0;
  const char* message = nullptr;
  const char* itemName = nullptr;
  const char* secondLine = nullptr;
};

class kxUiItemReward : public kxUiRewardWindow {
 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kWindowNode = "cmn_menu_getwindow00_itemget_in";
  static constexpr const char* kIconNode = "cmn_menu_getwindow_icon_item00";
  static constexpr int32_t kOpenSound = 3;
  enum Phase : int32_t { kOpening = 0, kShown = 1, kClosing = 2, kClosed = 3 };

  // No frame tasks: an owner drives the window.
  kxUiItemReward();
  kxUiItemReward(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                 int32_t drawPriority, uint32_t drawMask);
  ~kxUiItemReward() override;

  // Start, then kind, icon, title and the content's texts.
  virtual void SetContent(const kxUiItemRewardContent& content);
  // Start, then kind, icon and title.
  virtual void SetKind(const int32_t* kind);
  // Builds the parts (anew when built before; a key-help bar stays) and
  // starts opening.
  void Start() override;
  // Deletes every part and child; a borrowed key-help bar gets its depth
  // back.
  void Release() override;

  // A key-help bar of the window's own, hidden until the window is shown.
  void CreateKeyHelp();
  // The kind, the icon of its frame and its title.
  void ApplyKind(int32_t kind);
  // The title's text id of a kind; "" for a kind without one.
  static const char* GetTitleId(int32_t kind);

  kxUiAnm* GetIcon() const { return icon; }
  kxUiFontApp* GetTitle() const { return title; }
  kxUiFontApp* GetMessage() const { return message; }
  kxUiFontApp* GetItemLine() const { return itemLine; }
  kxUiFontApp* GetSecondLine() const { return getLine; }
  kxUiScrollFontApp* GetItemName() const { return itemName; }

  int32_t kind = 0;
  kxUiAnm* icon = nullptr;
  kxUiFontApp* title = nullptr;
  kxUiFontApp* message = nullptr;
  kxUiFontApp* itemLine = nullptr;
  kxUiFontApp* getLine = nullptr;
  kxUiScrollFontApp* itemName = nullptr;

 private:
  friend class kxUiItemRewardPhases;

  // Forgets every part; the elements list and the children own them.
  void ClearPartPointers();
  // Deletes the elements and the scroller, keeping the key-help bar.
  void ReleaseParts();
  void OpenWindow();
  void ShowConfirmKey();
};

// The scene-change parameter of scene 46.
class kxSceneItemRewardChangeParam : public kxSceneChangeParamBase {
  KX_DECLARE_TYPEINFO()

 public:
  kxSceneItemRewardChangeParam() = default;
  kxSceneItemRewardChangeParam(int32_t k, int32_t keyHelp) : kind(k), withKeyHelp(keyHelp) {}

  int32_t kind = 0;
  int32_t withKeyHelp = 0;
};

class kxSceneItemReward : public kxSceneRewardWindow {
 public:
  static constexpr int32_t kSceneId = 46;

  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxUiItemReward* GetWindow() const { return static_cast<kxUiItemReward*>(Window()); }

 protected:
  kxUiRewardWindow* MakeWindow() override;
};
