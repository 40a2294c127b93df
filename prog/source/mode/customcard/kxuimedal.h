#pragma once
// One medal of the card shop: the icon of a custom card item with its five
// marks (NEW, GET, the sold-out effect, the off plate and the lock). The
// icon is an animation for taunts, win poses and letterings and a model
// for the other kinds; a medal without an item shows only its frame.

#include <cstdint>
#include <string>

#include "mode/story/kxuiobjectbaseforstory.h"
#include "ui/kxuiclump.h"

struct kxCustomCardItem;

class kxUiMedal : public kxUiClump {
  KX_DECLARE_TYPEINFO()

 public:
  enum Mark : int32_t { kNew = 0, kGet = 1, kEffect = 2, kOff = 3, kLock = 4, kMarkCount = 5 };
  static constexpr const char* kFile = "data/ui/customize/customize.tgbin";
  static constexpr const char* kNode = "dmy_medal";

  explicit kxUiMedal(int32_t layerIndex);
  ~kxUiMedal() override;

  void Ctrl() override;
  void Draw() override;
  // The marks and the icon go.
  void ReleaseChild() override;

  // Builds the marks and the item's icon; null shows the marks only.
  void Show(const kxCustomCardItem* item);
  // "customize_icon_" + the kind's word, the variation's letter and the
  // "_special" suffix; empty for kinds without an icon.
  static std::string IconName(const kxCustomCardItem& item);

  void SetMarkShown(int32_t mark, bool on);
  bool IsMarkShown(int32_t mark) const;
  // Replays the effect mark from its start.
  void ReplayEffect();
  // 0 plain, 0.4 darkened (a medal too dear for the owned gold).
  void SetDarken(float weight);
  float GetDarken() const { return darken_; }

  const kxCustomCardItem* GetItem() const { return item_; }
  kxUiObject* GetIcon() const { return icon_; }
  const std::string& GetIconName() const { return iconName_; }

  bool inUse = false;

 private:
  kxUiObjectBaseForStory marks_;
  const kxCustomCardItem* item_ = nullptr;
  kxUiObject* icon_ = nullptr;
  std::string iconName_;
  bool shown_[kMarkCount] = {};
  float darken_ = 0.0f;
};
