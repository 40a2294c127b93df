#include "model/zokxmodel.h"

#include "tgbin/zokxobjecttable.h"

zokxModel::zokxModel(zokxChunkMapEntry* model, zokxObjectTable* table, zokxChunkMapEntry* own)
    : modelEntry(model), owner(table) {
  entry = own ? own : model;
  if (table) table->Add(this);
}
