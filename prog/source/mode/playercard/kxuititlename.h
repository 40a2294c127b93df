#pragma once
// The two plates a player card carries on its model. The title plate shows
// a player title's text (scrolling when it is longer than the plate) and the
// short name of the character the title belongs to, either on a card or in
// the title list. The rank plate shows the picture of the rank's group of
// five, one star per rank inside the group and the rank's name. Each plate
// is a clump element that keeps its own small elements in a part container
// and runs them from its own steps.

#include <cstdint>

#include "mode/story/kxuiobjectbaseforstory.h"
#include "ui/kxuiclump.h"

class kxUiFontApp;
class kxUiObjectBase;
class kxUiObjectList;
class kxUiScrollFontApp;
class kxUiScrollFontEx;

class kxUiTitleName : public kxUiClump {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kStyleCard = 0;
  static constexpr int32_t kStyleList = 1;
  static constexpr float kDefaultWidth = 100.0f;

  explicit kxUiTitleName(int32_t layerIndex);
  // The container (with the name text), then the clump; the title text
  // goes with the owner's child screens, or here when there is no owner.
  ~kxUiTitleName() override;

  void Ctrl() override;
  void Draw() override;

  // Measures the plate and makes its two texts in the style.
  void Setup(int32_t style);
  // Show 1: stores the index, shows the plate and fills both texts from
  // the title at that index. Show 0: hides the plate and its texts and
  // keeps the stored index.
  void SetTitle(int32_t index, int32_t show);
  void SetScrollActive(int32_t flag);
  void SetNameStyleBit4(int32_t flag);
  // The plate measured again after its card moved.
  void Relayout();

  int32_t GetTitleIndex() const { return titleIndex_; }
  int32_t GetStyle() const { return style_; }
  float GetPlateWidth() const { return plateWidth_; }
  kxUiFontApp* GetNameText() const { return nameText_; }
  kxUiScrollFontEx* GetTitleText() const { return titleText_; }
  void SetOwner(kxUiObjectBase* owner) { owner_ = owner; }

 private:
  void MeasureWidth();

  kxUiObjectBaseForStory container_;
  int32_t titleIndex_ = 0;
  int32_t style_ = kStyleCard;
  kxUiFontApp* nameText_ = nullptr;
  kxUiScrollFontEx* titleText_ = nullptr;
  int32_t ownsTitleText_ = 0;
  float plateWidth_ = kDefaultWidth;
  kxUiObjectBase* owner_ = nullptr;
};

class kxUiRankPlate : public kxUiClump {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kMaxRank = 29;
  static constexpr int32_t kRanksPerGroup = 5;
  static constexpr int32_t kStarCount = 5;

  explicit kxUiRankPlate(int32_t layerIndex);
  // The rank text, then the container, then the clump.
  ~kxUiRankPlate() override;

  void Ctrl() override;
  void Draw() override;

  // The plate picture, the five stars and the rank text.
  void Setup();
  // The rank of the points in the online rank table (0 while there is
  // none) and its name.
  void SetRank(uint32_t points);
  // The pictures and stars of a rank, clamped to 0-29.
  void ShowRank(int32_t rank);

  int32_t GetPlateGroup() const { return plateGroup_; }
  int32_t GetStars() const { return stars_; }
  kxUiObject* GetPart(int32_t row) const { return container_.GetPart(row); }
  kxUiScrollFontApp* GetRankText() const { return rankText_; }
  void SetOwner(kxUiObjectBase* owner) { owner_ = owner; }

 private:
  kxUiObjectBaseForStory container_;
  kxUiScrollFontApp* rankText_ = nullptr;
  int32_t plateGroup_ = 0;
  int32_t stars_ = 1;
  kxUiObjectBase* owner_ = nullptr;
};

// With file and node: the plate made in the list's heap from (file, node),
// appended to the list, given its owner and stored in *out; with a bind
// node and a parent it follows that node of the parent in the mode. Null
// without file or node (or when the allocation failed).
kxUiTitleName* kxUiPlayerCardCreateTitleName(kxUiObjectBase* owner, kxUiTitleName** out, kxUiObjectList* list,
                                             const char* file, const char* node, const char* bindNode,
                                             kxUiObject* parent, const char* mode);
kxUiRankPlate* kxUiPlayerCardCreateRankPlate(kxUiObjectBase* owner, kxUiRankPlate** out, kxUiObjectList* list,
                                             const char* file, const char* node, const char* bindNode,
                                             kxUiObject* parent, const char* mode);

// The online rank of rank points and its name. The online rank table is not
// part of this program yet: every point count is rank 0 without a name.
int32_t kxPlayerCardRankOfPoints(uint32_t points);
const char* kxPlayerCardRankName(uint32_t points);
