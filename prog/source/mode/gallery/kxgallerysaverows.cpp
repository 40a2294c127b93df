#include "mode/gallery/kxgallerysaverows.h"

#include "mode/playertitle/kxunlockiteminfo.h"

kxSaveContentRow kxGallerySaveRow(const std::string& name, const kxUnlockItemInfo& unlock) {
  kxSaveContentRow row;
  row.name = name;
  row.kind = unlock.kind;
  row.releaseKind = unlock.contentCode;
  row.requiredVersion = unlock.requiredVersion;
  row.initialState = unlock.initialFlags;
  row.saveIndex = unlock.id;
  row.charaId = unlock.charaId;
  return row;
}
