// Feeds arbitrary bytes to the container parser, copying the payloads and
// reading them in place, then builds the run-time object of every loaded
// chunk that has one and exercises the clumps and billboards.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "memory/zokxmemory.h"
#include "model/zokxcamera.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "animation/zokxanm.h"
#include "animation/zokxchunkbillboard.h"
#include "model/zokxclump.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbin/zokxbinarystream.h"

namespace {
void BuildObjects(zokxTgbinDocument* doc) {
  zokxObjectTable table;
  std::vector<zokxStlAllocator*> objects;
  zokxCamera camera;
  for (uint32_t i = 0; i < doc->GetEntryCount(); ++i) {
    zokxChunkMapEntry* e = doc->GetEntry(i);
    zokxChunk* c = e->GetOwnChunk();
    if (!c) continue;
    // An animation player owns the table it is given and deletes it with
    // itself: it gets one of its own.
    const bool animation = e->GetType() == &zokxChunkTypeAnm;
    void* object = c->CreateInstance(animation ? ZOKX_NEW zokxObjectTable() : &table);
    if (!object) continue;
    if (animation) {
      auto* player = static_cast<zokxAnm*>(object);
      player->Step(10);
      player->Apply();
    }
    if (e->GetType() == &zokxChunkTypeClump) {
      auto* clump = static_cast<zokxClump*>(object);
      clump->UpdateMatrices();
      clump->Draw();
      clump->FinishFrame();
    } else if (e->GetType() == &zokxChunkTypeBillboard) {
      auto* b = static_cast<zokxBillboard*>(object);
      b->Update(true);
      b->Advance(1000);
      zokxMatrix44 m;
      b->faceCamera = 1;
      b->ComputeMatrix(m, camera);
      b->Draw();
    }
    objects.push_back(static_cast<zokxStlAllocator*>(object));
  }
  // The table deletes what it holds; the rest (unnamed objects, dropped
  // duplicates) is ours.
  for (size_t i = objects.size(); i-- > 0;)
    if (!table.Holds(objects[i])) zokxDestroy(objects[i]);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = [] {
    zokxChunkTypeManager::Create();
    zokxChunkTypeManager::Get()->RegisterEngineTypes();
    return true;
  }();
  (void)registered;
  if (size > (1u << 24)) return 0;
  zokxBinStreamMemory source(data, static_cast<uint32_t>(size));
  zokxTgbinParser parser;
  zokxTgbinDocument* doc = parser.Parse(&source);
  // The same bytes again with the payloads read where they lie, in a copy
  // the parser may descramble: the result must be the same, payload for
  // payload.
  std::vector<uint8_t> copy(data, data + size);
  zokxBinStreamMemory inPlaceSource(copy.data(), static_cast<uint32_t>(size));
  zokxTgbinParser inPlaceParser;
  inPlaceParser.SetPayloadsInPlace(true);
  zokxTgbinDocument* inPlace = inPlaceParser.Parse(&inPlaceSource);
  if ((doc == nullptr) != (inPlace == nullptr)) std::abort();
  if (doc) {
    if (doc->GetEntryCount() != inPlace->GetEntryCount()) std::abort();
    for (uint32_t i = 0; i < doc->GetEntryCount(); ++i) {
      auto* a = dynamic_cast<zokxChunkBinary*>(doc->GetEntry(i)->GetOwnChunk());
      auto* b = dynamic_cast<zokxChunkBinary*>(inPlace->GetEntry(i)->GetOwnChunk());
      if ((a == nullptr) != (b == nullptr)) std::abort();
      if (a && (a->dataSize != b->dataSize || (a->dataSize && std::memcmp(a->data, b->data, a->dataSize) != 0)))
        std::abort();
    }
    zokxDestroy(inPlace);
    zokxChunkList list;
    zokxTgbinDocument::FindChunksByPattern(doc, &zokxChunkTypeBinary, "*", &list);
    BuildObjects(doc);
    zokxDestroy(doc);
  }
  return 0;
}
