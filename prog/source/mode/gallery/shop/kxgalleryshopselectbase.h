#pragma once
// The items one shop category sells, grouped into pages. Every list but the
// voices distributes its items over eleven pages in the fixed page-id order
// 10, 1, 2, 3, 4, 5, 6, 7, 8, 0, 9; page 10 is the all page that collects
// the whole category in page order, and empty pages are dropped. An item
// whose page id has no bucket of its own (10, or outside 0..10) is not
// listed. The per-item operations take (page, item) and answer false or 0,
// changing nothing, for a missing item.

#include <cstdint>
#include <string>
#include <vector>

struct kxGalleryShopItem {
  // Art and music: 0; models: character viewer group; voices: character id.
  int32_t a = 0;
  // Art index, music entry index or costume; 0 for voices.
  int32_t b = 0;
  int32_t sortKey = 0;
  // Position in its page at build time.
  int32_t order = 0;
};

// The shop's state-word tests and writes (the first word of an item's save
// record).
constexpr bool IsShopWordRevealed(uint32_t w) { return (w & 0x3u) != 0 && (w & 0xC00u) == 0; }
constexpr bool IsShopWordNew(uint32_t w) { return IsShopWordRevealed(w) && (w & 0x1u) != 0; }
constexpr bool IsShopWordOwned(uint32_t w) { return (w & 0x60u) != 0 && (w & 0xC00u) == 0 && (w & 0x38000u) != 0; }
constexpr uint32_t ShopWordBought(uint32_t w, bool bought) { return (w & ~0x63u) | (bought ? 0x20u : 0x2u); }
constexpr uint32_t ShopWordNew(uint32_t w, bool isNew) { return (w & ~0x63u) | (isNew ? 0x1u : 0x2u); }

class kxGalleryShopSelectBase {
 public:
  static constexpr int32_t kPageIdCount = 11;
  static constexpr int32_t kAllPageId = 10;
  static constexpr int32_t kPageIdOrder[kPageIdCount] = {10, 1, 2, 3, 4, 5, 6, 7, 8, 0, 9};

  virtual ~kxGalleryShopSelectBase() = default;

  // Fills the pages, then numbers each page's items in page order. 0.
  int32_t Build();
  void Clear() { pages_.clear(); }
  // Every item's sort key becomes its order and each page is sorted by it.
  void Sort(int32_t mode);

  int32_t GetPageCount() const { return static_cast<int32_t>(pages_.size()); }
  int32_t GetItemCount(int32_t page) const;
  int32_t GetPageId(int32_t page) const;
  const kxGalleryShopItem* GetItem(int32_t page, int32_t item) const;

  bool GetPageTitle(int32_t page, std::string* out) const;
  bool GetName(int32_t page, int32_t item, std::string* out) const;
  bool GetDescription(int32_t page, int32_t item, std::string* out) const;
  bool GetThumbnail(int32_t page, int32_t item, std::string* file, std::string* node) const;
  int32_t GetPrice(int32_t page, int32_t item) const;
  bool IsBought(int32_t page, int32_t item) const;
  bool IsNew(int32_t page, int32_t item) const;
  bool IsLocked(int32_t page, int32_t item) const;
  void SetBought(int32_t page, int32_t item, bool bought);
  void SetNew(int32_t page, int32_t item, bool isNew);

 protected:
  struct Page {
    int32_t id = -1;
    std::vector<kxGalleryShopItem> items;
  };
  // Appends the category's items to their pages.
  virtual void Fill() = 0;
  virtual bool PageTitle(int32_t pageId, std::string* out) const;
  virtual bool Name(const kxGalleryShopItem& item, std::string* out) const = 0;
  virtual bool Description(const kxGalleryShopItem& item, std::string* out) const = 0;
  virtual bool Thumbnail(const kxGalleryShopItem& item, std::string* file, std::string* node) const;
  virtual int32_t Price(const kxGalleryShopItem& item) const = 0;
  virtual bool Bought(const kxGalleryShopItem& item) const = 0;
  virtual void MarkBought(const kxGalleryShopItem& item, bool bought) = 0;
  virtual bool New(const kxGalleryShopItem& item) const = 0;
  virtual void MarkNew(const kxGalleryShopItem& item, bool isNew) = 0;
  virtual bool Locked(const kxGalleryShopItem& item) const = 0;

  // The eleven buckets in page-id order; items go in with AddToPage, and
  // FinishPages copies every bucket into the all page and drops the empty
  // ones.
  void StartPages();
  void AddToPage(int32_t pageId, int32_t a, int32_t b);
  void FinishPages();
  // One page of its own (the voices).
  void AddSinglePage(int32_t pageId, std::vector<kxGalleryShopItem> items);

 private:
  std::vector<Page> pages_;
};

// The title of a page id: "cmn_part_title_NN" for 0..8, "gallery_shop_sys008"
// for 9, "gallery_shop_sys004" for the all page.
bool ShopPageTitleText(int32_t pageId, std::string* out);
// "<string />" in a text replaced by a value.
std::string ReplaceShopString(const char* text, const std::string& value);
