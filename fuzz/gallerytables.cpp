// The gallery's art and dictionary tables: any payload loads the entries
// that lie inside it into either table, and every lookup answers from them
// or nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mode/gallery/dictionary/kxdictionaryparam.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxGalleryParam* art = kxGalleryParam::Create();
  art->LoadPayload(data, size);
  for (int32_t i = -1; i <= art->GetCount(); ++i) (void)art->GetByIndex(i);
  (void)art->FindByName("");
  kxGalleryParam::Destroy();
  kxDictionaryParam* dictionary = kxDictionaryParam::Create();
  dictionary->LoadPayload(data, size);
  for (int32_t i = -1; i <= dictionary->GetCount(); ++i) (void)dictionary->GetByIndex(i);
  (void)dictionary->GetTitleTextId("");
  std::vector<const kxDictionaryEntry*> group;
  dictionary->CollectByGroup(&group, "");
  kxDictionaryParam::Destroy();
  return 0;
}
