#pragma once
// The four shop lists: art (the gallery art table, file order), music (the
// sound test's tracks), models (the character viewer's costumes, character
// by character) and voices (one set per unlocked character, priced at the
// sum of its entries, on one page). Each item of art, music and models is
// listed on the page of its leading integer; a music entry of page 0 whose
// character code is "dmy01" goes to page 9. Price 0 is never listed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mode/gallery/shop/kxgalleryshopselectbase.h"

struct kxSaveItemEntry;
struct kxSoundTestEntry;

class kxGalleryShopSelectArt : public kxGalleryShopSelectBase {
 protected:
  void Fill() override;
  bool PageTitle(int32_t pageId, std::string* out) const override { return ShopPageTitleText(pageId, out); }
  bool Name(const kxGalleryShopItem& item, std::string* out) const override;
  bool Description(const kxGalleryShopItem& item, std::string* out) const override;
  bool Thumbnail(const kxGalleryShopItem& item, std::string* file, std::string* node) const override;
  int32_t Price(const kxGalleryShopItem& item) const override;
  bool Bought(const kxGalleryShopItem& item) const override;
  void MarkBought(const kxGalleryShopItem& item, bool bought) override;
  bool New(const kxGalleryShopItem& item) const override;
  void MarkNew(const kxGalleryShopItem& item, bool isNew) override;
  bool Locked(const kxGalleryShopItem& item) const override;
};

class kxGalleryShopSelectBgm : public kxGalleryShopSelectBase {
 protected:
  void Fill() override;
  bool PageTitle(int32_t pageId, std::string* out) const override { return ShopPageTitleText(pageId, out); }
  bool Name(const kxGalleryShopItem& item, std::string* out) const override;
  bool Description(const kxGalleryShopItem& item, std::string* out) const override;
  int32_t Price(const kxGalleryShopItem& item) const override;
  bool Bought(const kxGalleryShopItem& item) const override;
  void MarkBought(const kxGalleryShopItem& item, bool bought) override;
  bool New(const kxGalleryShopItem& item) const override;
  void MarkNew(const kxGalleryShopItem& item, bool isNew) override;
  bool Locked(const kxGalleryShopItem& item) const override;
};

class kxGalleryShopSelectModel : public kxGalleryShopSelectBase {
 protected:
  void Fill() override;
  bool PageTitle(int32_t pageId, std::string* out) const override { return ShopPageTitleText(pageId, out); }
  bool Name(const kxGalleryShopItem& item, std::string* out) const override;
  bool Description(const kxGalleryShopItem& item, std::string* out) const override;
  bool Thumbnail(const kxGalleryShopItem& item, std::string* file, std::string* node) const override;
  int32_t Price(const kxGalleryShopItem& item) const override;
  bool Bought(const kxGalleryShopItem& item) const override;
  void MarkBought(const kxGalleryShopItem& item, bool bought) override;
  bool New(const kxGalleryShopItem& item) const override;
  void MarkNew(const kxGalleryShopItem& item, bool isNew) override;
  bool Locked(const kxGalleryShopItem& item) const override;
};

// A set is bought when every entry is owned, new when any is, locked when
// any entry of display rule 2 is not yet revealed. A character without
// voice entries is not listed.
class kxGalleryShopSelectVoice : public kxGalleryShopSelectBase {
 protected:
  void Fill() override;
  bool PageTitle(int32_t pageId, std::string* out) const override;
  bool Name(const kxGalleryShopItem& item, std::string* out) const override;
  bool Description(const kxGalleryShopItem& item, std::string* out) const override;
  int32_t Price(const kxGalleryShopItem& item) const override;
  bool Bought(const kxGalleryShopItem& item) const override;
  void MarkBought(const kxGalleryShopItem& item, bool bought) override;
  bool New(const kxGalleryShopItem& item) const override;
  void MarkNew(const kxGalleryShopItem& item, bool isNew) override;
  bool Locked(const kxGalleryShopItem& item) const override;
};

// The list of a shop category: 1 music, 2 models, 3 voices, any other id art.
std::unique_ptr<kxGalleryShopSelectBase> CreateShopList(int32_t category);

// The characters unlocked in the save record, in character-table order.
std::vector<int32_t> CollectUnlockedCharacters();
