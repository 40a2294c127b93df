#include "tgbin/zokxobjectalias.h"

#include "tgbin/zokxobjecttable.h"

zokxObjectAlias::zokxObjectAlias(zokxChunkMapEntry* chunkEntry, void* object, zokxObjectTable* table) : target(object) {
  entry = chunkEntry;
  if (table != nullptr) table->Add(this);
}
