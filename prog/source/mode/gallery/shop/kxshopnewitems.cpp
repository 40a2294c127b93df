#include "mode/gallery/shop/kxshopnewitems.h"

#include <cstdint>

#include "mode/gallery/imageviewer/kxgalleryparam.h"

bool IsAnyShopArtNew() {
  const kxGalleryParam* table = GetGalleryParam();
  if (table == nullptr) return false;
  for (int32_t i = 0; i < table->GetCount(); ++i) {
    const kxGalleryArtEntry* art = table->GetByIndex(i);
    if (art != nullptr && art->unlock.shopValueB > 0 && IsArtInShop(i) && IsArtNewInShop(i)) return true;
  }
  return false;
}

bool HasNewShopItems() { return IsAnyShopArtNew(); }
