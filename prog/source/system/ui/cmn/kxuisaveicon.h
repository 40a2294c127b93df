#pragma once
// The save icon: the animated "cmn_save_icon" at the bottom right of the
// screen while the save file is read or written. It stays for at least one
// full pass of its animation and then fades out over five frames. The save
// scenes own it and run its Ctrl and Draw from their tasks.

#include "math/zokxvector.h"
#include "ui/kxuiobject.h"

class kxUiIconFader;

class kxUiSaveIcon {
 public:
  static constexpr const char* kIconFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kIconNode = "cmn_save_icon";
  // Where the icon stands (x, y of the 1280 x 720 screen, depth).
  static const zokxVector3 kPosition;

  kxUiSaveIcon() = default;
  ~kxUiSaveIcon();
  kxUiSaveIcon(const kxUiSaveIcon&) = delete;
  kxUiSaveIcon& operator=(const kxUiSaveIcon&) = delete;

  // Makes the icon once, in the game's shared element list, hidden.
  void Create();
  // Shown at full opacity with one animation pass to finish before a fade.
  void Show();
  // A shown icon starts fading; a fading or hidden one is hidden at once.
  void Hide();
  // True without an icon or once it is fully hidden.
  bool IsHidden() const;
  void Ctrl();
  void Draw();

  kxUiIconFader* GetFader() const { return fader_; }

 private:
  kxUiIconFader* fader_ = nullptr;
  kxUiObjectList elements_;
};
