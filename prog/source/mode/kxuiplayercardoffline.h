#pragma once
// The player card of the offline versus and arcade menus, in its least
// form: it keeps the page it shows (the mode whose records it would list)
// and that page's title text, and follows the node of its owner's part it
// is attached to. The card's records and pictures come with the player
// card screens.

#include <cstdint>

#include "system/ui/kxuiobjectbase.h"

class kxUiPlayerCardOffline : public kxUiObjectBase {
 public:
  static constexpr int32_t kPageCount = 5;

  kxUiPlayerCardOffline(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                        int32_t drawPriority, uint32_t drawMask)
      : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}
  ~kxUiPlayerCardOffline() override = default;

  // Page 0-4: free battle, team battle, tournament, arcade, endless; other
  // values keep the page.
  void SetMode(int32_t page);
  void Show() { shown_ = 1; }
  void AttachTo(kxUiObject* owner, const char* node);

  int32_t GetMode() const { return page_; }
  // "versus_t000" ... by page.
  const char* GetTitleId() const;
  bool IsShown() const { return shown_ != 0; }
  kxUiObject* GetOwnerElement() const { return owner_; }

 private:
  int32_t page_ = 0;
  int32_t shown_ = 0;
  kxUiObject* owner_ = nullptr;
};
