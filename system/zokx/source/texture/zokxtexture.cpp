#include "texture/zokxtexture.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "file/zokxfilepathcheck.h"
#include "memory/zokxmemory.h"
#include "memory/zokxmemoryblock.h"
#include "memory/zokxmemoryblockmanager.h"
#include "texture/zokxmakezot.h"
#include "texture/zokxtextureidmanager.h"
#include "texture/zokxtextureservices.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbin/zokxbinarystream.h"

const char kZokxCelShadeTextureName[] = "celshade";

namespace {

// The heap id that a container of `size` bytes is read into: the texture
// heap when it exists and is large enough, else the current heap.
int32_t ContainerHeap(uint32_t size) {
  const zokxMemoryBlockManager* m = GetMemoryBlockManager();
  if (m && m->textureHeapId >= 0) {
    zokxMemoryBlock* h = m->GetHeap(m->textureHeapId);
    if (h && h->GetSize() >= size) return m->textureHeapId;
  }
  return CurrentHeapId();
}

// One stderr line for the first damaged texture of a file (a file's other
// textures say nothing more): `what` is wrong, the texture is not made.
void SayDamagedTexture(const zokxChunkMapEntry* entry, const char* what) {
  const char* path = entry != nullptr ? entry->GetPath() : nullptr;
  if (path == nullptr) return;
  static std::mutex lock;
  static std::set<std::string> said;
  {
    std::lock_guard<std::mutex> hold(lock);
    if (!said.insert(path).second) return;
  }
  const char* name = entry->GetName();
  std::fprintf(stderr, "data: %s: texture \"%s\" %s; it is not drawn\n", zokxShownDataPath(path),
               name != nullptr ? name : "", what);
}

}  // namespace

zokxChunkTexture::~zokxChunkTexture() {
  zokxDelete(ownedBuffer);
  ownedBuffer = nullptr;
  if (registered && entry) {
    if (zokxTextureIdManager* m = zokxTextureIdManager::Get()) m->Release(entry->GetPath(), entry->GetName());
  }
}

uint32_t zokxChunkTexture::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t) {
  uint8_t head[12];
  uint32_t got = stream->Read(head, 12);
  if (got != 12) return got;
  const uint32_t size = zokxReadBE32(head + 8);
  // The container must be in what is left of the file.
  if (size > parser->GetRemaining() || size < kZotHeaderSize) return got;

  const int32_t heap = ContainerHeap(size);
  PushHeapId(heap);
  auto* container = static_cast<uint8_t*>(zokxMemAlloc(size, kZokxAllocRaw, __FILE__, __LINE__));
  PopHeapId();
  if (!container) return got;
  const uint32_t n = stream->Read(container, size);
  got += n;
  auto freeContainer = [&] {
    PushHeapId(heap);
    zokxDelete(container);
    PopHeapId();
  };
  if (n != size) {
    freeContainer();
    return got;
  }
  // The container carries no checksum: its records and level layout are
  // checked below, damaged texels are drawn as the other colours they read
  // as (the picture changes, nothing reads past its data).
  // The records are checked against the container before any is read: a
  // record or block past it, or a level count outside 1..16, is refused.
  if (!zokxZotConvertToNative(container, size)) {
    SayDamagedTexture(entry, "is damaged: a record lies past its container or has a level count outside 1..16");
    freeContainer();
    return got;
  }
  const uint8_t count = static_cast<uint8_t>(zokxZotRecordCount(container, size));
  zokxZotRecord first;
  if (count == 0 || !zokxZotLocateRecord(container, size, 0, &first)) {
    SayDamagedTexture(entry, "is damaged: its container holds no whole record");
    freeContainer();
    return got;
  }

  const char* name = entry ? entry->GetName() : nullptr;
  const char* path = entry ? entry->GetPath() : nullptr;
  uint32_t createFlags = 1;  // ids are base id + record index
  if (name && std::strcmp(name, kZokxCelShadeTextureName) == 0) {
    first.SetTextureId(kZokxTextureIdCelShade);
    baseId = kZokxTextureIdCelShade;
  } else if (first.TextureId() == 0) {
    zokxTextureIdManager* m = zokxTextureIdManager::Get();
    baseId = m ? m->Register(path, name, count == 1 ? 2 : 3) : kZokxTextureIdFailed;
    if (baseId != kZokxTextureIdFailed) {
      registered = 1;
      for (uint32_t i = 1; i < count; ++i) {
        zokxZotRecord r;
        if (zokxZotLocateRecord(container, size, i, &r) && r.TextureId() == 0) r.SetTextureId(baseId + i);
      }
    }
  } else {
    // The file names its own ids: every record keeps its id.
    baseId = first.TextureId();
    createFlags = 0;
  }

  uint8_t* repaired = nullptr;
  uint32_t repairedSize = 0;
  const bool hasRepair = zokxZotRepairMips(container, size, &repaired, &repairedSize);

  headerByte = head[0];
  headerValue2 = zokxReadBE16(head + 2);
  headerValue4 = zokxReadBE16(head + 4);
  textureCount = count;
  containerSize = size;
  currentId = baseId;
  currentIndex = 0;
  zokxTgbinDocument* doc = parser->GetDocument();
  documentTextureFlags = doc ? doc->GetTextureFlags() : 0;

  if (baseId != kZokxTextureIdFailed) {
    zokxSetThreadTextureGroup(parser->GetTextureGroupId());
    uint64_t sizes[3];
    const int32_t made =
        zokxCreateTexturesFromContainer(hasRepair ? repaired : container, hasRepair ? repairedSize : size, baseId,
                                        createFlags, documentTextureFlags, sizes);
    if (made < 0) SayDamagedTexture(entry, "cannot be made: its levels need more pixels than its data holds");
    if (made < 0 && doc) doc->MarkTextureError(1);
    if (doc) doc->AddTextureUsage(sizes);
  }

  if (hasRepair) {
    const zokxMemoryBlockManager* m = GetMemoryBlockManager();
    PushHeapId(m && m->textureHeapId >= 0 ? m->textureHeapId : 0);
    zokxDelete(repaired);
    PopHeapId();
  }
  freeContainer();
  return got;
}

bool zokxChunkTexture::SetIndex(uint32_t index) {
  if (index > 0xFF || baseId == 0 || baseId == kZokxTextureIdFailed) return false;
  if (!zokxSetTextureAlias(0, baseId, baseId + index)) return false;
  currentIndex = index;
  currentId = baseId + index;
  return true;
}

bool zokxChunkTexture::ShiftColour(int32_t delta) {
  if (baseId == 0 || baseId == kZokxTextureIdFailed) return false;
  const int64_t shifted = static_cast<int64_t>(baseId & 0xFF) + delta;
  if (shifted < 0 || shifted > 0xFF) return false;
  return zokxSetTextureAlias(0, static_cast<uint32_t>(static_cast<int64_t>(baseId) + delta), baseId);
}
