#include "model/zokxmodel.h"

#include "tgbin/zokxobjecttable.h"

zokxModel::zokxModel(zokxChunkMapEntry* model, zokxObjectTable* table, zokxChunkMapEntry* entry)
    : modelEntry(model), owner(table) {
  if (table) table->Add(entry ? entry : model, this);
}
