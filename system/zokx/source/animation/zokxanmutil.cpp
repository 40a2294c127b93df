#include "animation/zokxanmutil.h"

#include "animation/zokxchunkanm.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "tgbin/zokxobjectalias.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

// The transform node of an entry, checked against the lists and the
// object's class: the index pair comes from the file.
zokxTransformNode* LinkSide(zokxAnmEntryList& entries, uint16_t entry, uint16_t object) {
  if (entry >= entries.size()) return nullptr;
  zokxAnmEntry& e = entries[entry];
  if (e.clump == nullptr || object >= e.objects.size()) return nullptr;
  return zokxTransformNode::FromObject(e.objects[object]);
}

bool SameName(const zokxChunkMapEntry* a, const zokxChunkMapEntry* b) {
  if (a == nullptr || b == nullptr) return false;
  const zokxChunkKey& x = a->GetNameKey();
  const zokxChunkKey& y = b->GetNameKey();
  return x.set == y.set && x.hash == y.hash;
}

}  // namespace

void zokxAnmUtil::ResetEntries(uint32_t count, zokxAnmEntryList& entries) {
  for (zokxAnmEntry& e : entries) {
    if (e.borrowed != 0 || e.table == nullptr) continue;
    if (e.clump != nullptr && !e.table->Holds(e.clump)) zokxDestroy(e.clump);
    e.table->Clear();
    zokxDestroy(e.table);
  }
  entries.clear();
  entries.resize(count);
}

void zokxAnmUtil::BuildEntries(zokxObjectTable* owner, zokxAnmEntryList& entries, zokxChunkAnm* anm, bool hide,
                               bool unposed) {
  if (owner != nullptr) owner->Clear();
  // A chunk whose clump references name other chunks binds nothing.
  const bool bindable = anm != nullptr && anm->CheckClumpReferences();
  ResetEntries(bindable ? static_cast<uint32_t>(anm->clumpEntries.size()) : 0u, entries);
  if (!bindable) return;
  for (size_t j = 0; j < entries.size(); ++j) {
    const zokxChunkAnmClumpEntry& source = anm->clumpEntries[j];
    zokxChunkClump* chunk = zokxChunkAnm::ClumpChunkOf(source.clumpRef);
    if (chunk == nullptr) continue;
    zokxAnmEntry& e = entries[j];
    e.table = ZOKX_NEW zokxObjectTable();
    e.table->parent = owner;
    if (unposed) {
      e.clump = ZOKX_NEW zokxClump();
      if (e.clump != nullptr) e.clump->BuildUnposed(chunk, e.table);
    } else {
      e.clump = static_cast<zokxClump*>(chunk->CreateInstance(e.table));
    }
    if (e.clump == nullptr) continue;
    e.clump->boundEntry = source.clumpRef;
    if (hide) e.clump->HideModels();
    e.objects.assign(source.objectRefs.size(), nullptr);
    for (size_t k = 0; k < source.objectRefs.size(); ++k) {
      zokxChunkMapEntry* named = source.objectRefs[k];
      void* object = zokxAnmFindClumpObject(e.clump, zokxAnmOwnRef(named));
      if (object == nullptr) continue;
      if (owner != nullptr) ZOKX_NEW zokxObjectAlias(named, object, owner);
      static_cast<zokxChunkObject*>(object)->boundEntry = named;
      e.objects[k] = object;
    }
    for (zokxChunkMapEntry* named : source.attachedRefs) {
      zokxChunkMapEntry* own = zokxAnmOwnRef(named);
      if (own == nullptr) continue;
      zokxChunkObject* object = e.table->Find(own->GetType(), own->GetPathKey());
      // The clump's models are filed in its own table.
      if (object == nullptr && e.clump->objects != nullptr)
        object = e.clump->objects->Find(own->GetType(), own->GetPathKey());
      if (object != nullptr && own->GetType() == &zokxChunkTypeModel)
        static_cast<zokxModel*>(object)->flags &= ~zokxModel::kHidden;
    }
  }
}

void zokxAnmUtil::ApplyLinks(zokxAnmEntryList& entries, zokxChunkAnm* anm) {
  if (anm == nullptr) return;
  for (const zokxChunkAnmCoordLink& link : anm->coordLinks) {
    zokxTransformNode* parent = LinkSide(entries, link.parentEntry, link.parentObject);
    zokxTransformNode* child = LinkSide(entries, link.childEntry, link.childObject);
    if (parent == nullptr || child == nullptr) continue;
    child->SetParent(parent);
    // The entry's first object standing for the clump itself: the clump
    // hangs on the parent too.
    zokxClump* clump = entries[link.childEntry].clump;
    if (link.childObject == 0 && clump != nullptr && clump->entry != nullptr &&
        (SameName(child->entry, clump->entry) || (child->owner != nullptr && child->owner->clump != nullptr &&
                                                  SameName(child->owner->clump->entry, clump->entry))))
      clump->SetParent(parent);
  }
}

void zokxAnmUtil::ApplyControllers(zokxAnmEntryList& entries, zokxAnmBindingList& bindings, int32_t frame) {
  const float at = static_cast<float>(frame);
  for (zokxAnmCtrlBinding& b : bindings)
    if (b.controller != nullptr && b.target != nullptr) b.controller->Apply(b.target, at);
  UpdateClumps(entries);
}

void zokxAnmUtil::UpdateClumps(zokxAnmEntryList& entries) {
  for (zokxAnmEntry& e : entries)
    if (e.clump != nullptr) e.clump->UpdateMatrices();
}
