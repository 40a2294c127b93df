#pragma once
// The gallery's shop (scene 43): a category window first; art, music,
// models and voices open the shop screen of that category, custom cards
// the card list; closing either returns to the window, whose cursor stays
// on the category chosen last; cancelling the window pops back to the
// gallery. Music situation 38 plays while it runs, 39 stops it.

#include <cstdint>

#include "kxstatetablescene.h"

class kxFileLoadListForUi;
class kxUiCardList;
class kxUiGalleryShop;
class kxUiGalleryShopCategorySelect;

class kxSceneGalleryShop : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 43;
  enum State : int32_t {
    kStartLoad = 0,
    kCategorySelect = 1,
    kWaitFiles = 2,
    kShop = 3,
    kCardList = 4,
    kGoBack = 5,
    kStateCount = 6
  };

  kxSceneGalleryShop();
  ~kxSceneGalleryShop() override;

  void Begin(const char* previousName) override;
  void End() override;

  int32_t GetCategory() const { return category_; }
  kxUiGalleryShop* GetShop() const { return shop_; }
  kxUiGalleryShopCategorySelect* GetCategoryWindow() const { return window_; }
  kxUiCardList* GetCardList() const { return cards_; }

 private:
  static void StartLoadState(kxStateTableScene* scene, int32_t phase);
  static void CategoryState(kxStateTableScene* scene, int32_t phase);
  static void WaitFilesState(kxStateTableScene* scene, int32_t phase);
  static void ShopState(kxStateTableScene* scene, int32_t phase);
  static void CardListState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);
  void DeleteScreens();
  void DeleteCardList();

  kxFileLoadListForUi* files_ = nullptr;
  kxUiGalleryShop* shop_ = nullptr;
  kxUiGalleryShopCategorySelect* window_ = nullptr;
  kxUiCardList* cards_ = nullptr;
  int32_t category_ = 0;
  int32_t left_ = 0;
};
