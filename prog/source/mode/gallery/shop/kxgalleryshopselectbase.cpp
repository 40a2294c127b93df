#include "mode/gallery/shop/kxgalleryshopselectbase.h"

#include <algorithm>
#include <cstdio>

#include "ui/kxmessagetext.h"

bool ShopPageTitleText(int32_t pageId, std::string* out) {
  if (out == nullptr) return false;
  char id[32];
  if (pageId >= 0 && pageId <= 8)
    std::snprintf(id, sizeof(id), "cmn_part_title_%02d", static_cast<int>(pageId));
  else if (pageId == 9)
    std::snprintf(id, sizeof(id), "gallery_shop_sys008");
  else if (pageId == kxGalleryShopSelectBase::kAllPageId)
    std::snprintf(id, sizeof(id), "gallery_shop_sys004");
  else
    return false;
  const char* text = kxGetText(id);
  *out = text != nullptr ? text : "";
  return true;
}

std::string ReplaceShopString(const char* text, const std::string& value) {
  std::string s = text != nullptr ? text : "";
  static const std::string kMarker = "<string />";
  const size_t at = s.find(kMarker);
  if (at != std::string::npos) s.replace(at, kMarker.size(), value);
  return s;
}

int32_t kxGalleryShopSelectBase::Build() {
  Clear();
  Fill();
  for (Page& page : pages_)
    for (size_t i = 0; i < page.items.size(); ++i) page.items[i].order = static_cast<int32_t>(i);
  return 0;
}

void kxGalleryShopSelectBase::Sort(int32_t /*mode*/) {
  for (Page& page : pages_) {
    for (kxGalleryShopItem& item : page.items) item.sortKey = item.order;
    std::stable_sort(page.items.begin(), page.items.end(),
                     [](const kxGalleryShopItem& x, const kxGalleryShopItem& y) { return x.sortKey < y.sortKey; });
  }
}

int32_t kxGalleryShopSelectBase::GetItemCount(int32_t page) const {
  return page >= 0 && page < GetPageCount() ? static_cast<int32_t>(pages_[page].items.size()) : 0;
}

int32_t kxGalleryShopSelectBase::GetPageId(int32_t page) const {
  return page >= 0 && page < GetPageCount() ? pages_[page].id : -1;
}

const kxGalleryShopItem* kxGalleryShopSelectBase::GetItem(int32_t page, int32_t item) const {
  if (item < 0 || item >= GetItemCount(page)) return nullptr;
  return &pages_[page].items[item];
}

bool kxGalleryShopSelectBase::GetPageTitle(int32_t page, std::string* out) const {
  if (page < 0 || page >= GetPageCount() || out == nullptr) return false;
  return PageTitle(pages_[page].id, out);
}

bool kxGalleryShopSelectBase::PageTitle(int32_t /*pageId*/, std::string* /*out*/) const { return false; }

bool kxGalleryShopSelectBase::Thumbnail(const kxGalleryShopItem& /*item*/, std::string* file, std::string* node) const {
  file->clear();
  node->clear();
  return false;
}

bool kxGalleryShopSelectBase::GetName(int32_t page, int32_t item, std::string* out) const {
  const kxGalleryShopItem* it = GetItem(page, item);
  return it != nullptr && out != nullptr && Name(*it, out);
}

bool kxGalleryShopSelectBase::GetDescription(int32_t page, int32_t item, std::string* out) const {
  const kxGalleryShopItem* it = GetItem(page, item);
  return it != nullptr && out != nullptr && Description(*it, out);
}

bool kxGalleryShopSelectBase::GetThumbnail(int32_t page, int32_t item, std::string* file, std::string* node) const {
  const kxGalleryShopItem* it = GetItem(page, item);
  return it != nullptr && file != nullptr && node != nullptr && Thumbnail(*it, file, node);
}

int32_t kxGalleryShopSelectBase::GetPrice(int32_t page, int32_t item) const {
  const kxGalleryShopItem* it = GetItem(page, item);
  return it != nullptr ? Price(*it) : 0;
}

bool kxGalleryShopSelectBase::IsBought(int32_t page, int32_t item) const {
  const kxGalleryShopItem* it = GetItem(page, item);
  return it != nullptr && Bought(*it);
}

bool kxGalleryShopSelectBase::IsNew(int32_t page, int32_t item) const {
  const kxGalleryShopItem* it = GetItem(page, item);
  return it != nullptr && New(*it);
}

bool kxGalleryShopSelectBase::IsLocked(int32_t page, int32_t item) const {
  const kxGalleryShopItem* it = GetItem(page, item);
  return it != nullptr && Locked(*it);
}

void kxGalleryShopSelectBase::SetBought(int32_t page, int32_t item, bool bought) {
  const kxGalleryShopItem* it = GetItem(page, item);
  if (it != nullptr) MarkBought(*it, bought);
}

void kxGalleryShopSelectBase::SetNew(int32_t page, int32_t item, bool isNew) {
  const kxGalleryShopItem* it = GetItem(page, item);
  if (it != nullptr) MarkNew(*it, isNew);
}

void kxGalleryShopSelectBase::StartPages() {
  pages_.assign(kPageIdCount, Page{});
  for (int32_t i = 0; i < kPageIdCount; ++i) pages_[i].id = kPageIdOrder[i];
}

void kxGalleryShopSelectBase::AddToPage(int32_t pageId, int32_t a, int32_t b) {
  // The all page's own id and ids outside the buckets have no page.
  if (pageId == kAllPageId) return;
  for (Page& page : pages_) {
    if (page.id != pageId) continue;
    kxGalleryShopItem item;
    item.a = a;
    item.b = b;
    page.items.push_back(item);
    return;
  }
}

void kxGalleryShopSelectBase::FinishPages() {
  std::vector<kxGalleryShopItem> all;
  for (const Page& page : pages_)
    if (page.id != kAllPageId) all.insert(all.end(), page.items.begin(), page.items.end());
  for (Page& page : pages_)
    if (page.id == kAllPageId) page.items = std::move(all);
  pages_.erase(std::remove_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.items.empty(); }),
               pages_.end());
}

void kxGalleryShopSelectBase::AddSinglePage(int32_t pageId, std::vector<kxGalleryShopItem> items) {
  if (items.empty()) return;
  Page page;
  page.id = pageId;
  page.items = std::move(items);
  pages_.push_back(std::move(page));
}
