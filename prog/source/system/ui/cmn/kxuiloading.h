#pragma once
// The loading icon: an animated icon at the bottom right of the screen with
// the caption "cmn_txt_load_save" following its node, shown while the game
// loads. One object lives for the whole run in the game's state; two
// permanent frame tasks run its Ctrl and Draw.

#include <cstdint>

#include "math/zokxvector.h"
#include "ui/kxuiobject.h"

class kxUiAnm;
class kxUiIconFader;

class kxUiLoading {
 public:
  static constexpr const char* kIconFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kIconNode = "cmn_load_icon";
  static constexpr const char* kCaptionFile = "data/ui/cmn/LANG/cmn_txt.tgbin";
  static constexpr const char* kCaptionNode = "cmn_txt_load_save";
  static constexpr const char* kCaptionAnchor = "dmy_cmn_txt_load";
  // Where the icon stands (x, y of the 1280 x 720 screen, depth).
  static const zokxVector3 kDefaultPosition;

  // The icon's element is made in `sharedList` (the game's default element
  // list); the caption lives in the icon's own list.
  explicit kxUiLoading(kxUiObjectList* sharedList);
  virtual ~kxUiLoading();
  kxUiLoading(const kxUiLoading&) = delete;
  kxUiLoading& operator=(const kxUiLoading&) = delete;

  // Makes what is missing, the icon (hidden until shown) and its caption.
  void Show();
  // 1 unless the icon exists and is fully showing.
  int32_t IsHidden() const;
  // Flag 0 shows the icon again at full opacity; other flags do nothing.
  void Restart(int32_t flag);
  // Shown at full opacity with one animation pass to finish before a fade.
  void StartShowing();
  // A showing icon starts fading; any other is hidden at once.
  void StartHiding();
  // 0 showing, 1 fading, 2 hidden (also without an icon).
  int32_t GetState() const;
  void Release();
  void Ctrl();
  void Draw();

  kxUiIconFader* GetIcon() const { return icon_; }
  kxUiAnm* GetCaption() const { return caption_; }

 private:
  kxUiObjectList* sharedList_;
  // The heap current at construction, which the icon object lives in.
  int32_t heapId_;
  kxUiIconFader* icon_ = nullptr;
  kxUiAnm* caption_ = nullptr;
  kxUiObjectList elements_;
};
