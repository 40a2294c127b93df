#include "battle/duelmanager/kxcharafileset.h"

#include "file/zokxfileloadlist.h"

kxCharaFileSet::kxCharaFileSet() : loadList(new zokxFileLoadList()) {}

kxCharaFileSet::~kxCharaFileSet() {
  loadList->Clear();
  delete loadList;
}

void kxCharaFileSet::Clear() {
  effectiveColour = -1;
  charaId = 0;
  colour = 0;
  for (int32_t g = 0; g < kxCharaFileTable::kGroups; ++g) {
    for (int32_t i = 0; i < fileTable.groupCount[g]; ++i) {
      fileTable.paths[g][i].clear();
      fileTable.pathChara[g][i] = 0;
    }
    fileTable.groupCount[g] = 0;
  }
  loadList->Clear();
}

bool kxCharaFileSet::IsLoaded() const { return loadList->IsLoaded(); }
