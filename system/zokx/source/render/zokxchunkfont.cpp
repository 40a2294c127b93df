#include "render/zokxchunkfont.h"

#include <cstring>

#include "file/zokxtexturegroupidpool.h"
#include "memory/zokxmemory.h"
#include "renderbridge/zokxzotformat.h"
#include "texture/zokxtextureidmanager.h"
#include "texture/zokxtextureservices.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "renderbridge/zorxbridgeflags.h"
#include "tgbin/zokxbinarystream.h"
#include "zokxfontglyph.h"

namespace {
// Bit of the bridge's option word: glyph tables are already native.
constexpr uint32_t kGlyphTablesNative = 2;

void Swap32(uint8_t* p) { zorxByteSwap32Array(p, 1); }
}  // namespace

int32_t zokxFontBinding::Bind(zokxFontBinding* binding, uint8_t* table, uint32_t size) {
  if (!binding || !table || size < kZokxGlyphTableHeader) return -1;
  const bool swap = !(zorxBridgeFlags.load() & kGlyphTablesNative);
  const uint32_t count = swap ? zokxReadBE32(table + 8) : zokxGlyphTableCount(table);
  // The records the count announces must all be in the table.
  if (kZokxGlyphTableHeader + uint64_t(count) * kZokxGlyphRecordSize > size) return -1;
  if (swap) {
    Swap32(table + 4);
    Swap32(table + 8);
    zorxByteSwap32Array(table + 80, 256);
    for (uint32_t g = 0; g < count; ++g) {
      uint8_t* r = table + kZokxGlyphTableHeader + g * kZokxGlyphRecordSize;
      Swap32(r);
      zokxByteSwap16Array(r + 4, 8);
    }
  }
  binding->glyphTable = table;
  binding->textureIndex = -1;
  return 0;
}

void zokxFontBinding::Release(zokxFontBinding* binding) {
  if (binding && binding->textureIndex >= 0) zokxReleaseTextureGroup(binding->textureIndex);
}

zokxChunkFont::~zokxChunkFont() {
  if (textureHandle && entry)
    if (zokxTextureIdManager* m = zokxTextureIdManager::Get()) m->Release(entry->GetPath(), entry->GetName());
  zokxFontBinding::Release(&fontBinding);
  fontBinding = zokxFontBinding();
  if (textureIndex >= 0) zokxTextureGroupIdPool::Instance().Give(textureIndex);
  zokxDelete(glyphTable);
}

uint32_t zokxChunkFont::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t) {
  uint8_t head[8];
  uint32_t got = stream->Read(head, 8);
  if (got != 8) return got;
  const uint32_t a = zokxReadBE32(head), b = zokxReadBE32(head + 4);
  if (uint64_t(a) + b > parser->GetRemaining()) {
    parser->Fail();
    return got;
  }
  glyphTable = static_cast<uint8_t*>(zokxMemAlloc(a ? a : 1, kZokxAllocRaw, __FILE__, __LINE__));
  if (!glyphTable) {
    parser->Fail();
    return got;
  }
  uint32_t n = stream->Read(glyphTable, a);
  got += n;
  if (n != a) return got;
  glyphTableSize = a;
  auto* container = static_cast<uint8_t*>(zokxMemAlloc(b ? b : 1, kZokxAllocRaw, __FILE__, __LINE__));
  if (!container) {
    parser->Fail();
    return got;
  }
  n = stream->Read(container, b);
  got += n;
  if (n != b || !zokxZotConvertToNative(container, b)) {
    zokxDelete(container);
    return got;
  }

  const int32_t bound = zokxFontBinding::Bind(&fontBinding, glyphTable, a);
  textureIndex = zokxTextureGroupIdPool::Instance().Take();
  bool ok = bound == 0;
  if (textureIndex >= 0 && ok) {
    zokxZotRecord first;
    ok = zokxZotLocateRecord(container, b, 0, &first);
    fontBinding.textureIndex = textureIndex;
    zokxTextureIdManager* m = zokxTextureIdManager::Get();
    const uint32_t handle = ok && m ? m->Register(entry ? entry->GetPath() : nullptr,
                                                  entry ? entry->GetName() : nullptr, zokxZotRecordCount(container, b))
                                    : kZokxTextureIdFailed;
    ok = ok && handle != kZokxTextureIdFailed;
    if (ok) {
      textureHandle = handle;
      const uint32_t count = zokxGlyphTableCount(glyphTable);
      for (uint32_t g = 0; g < count; ++g)
        std::memcpy(glyphTable + kZokxGlyphTableHeader + g * kZokxGlyphRecordSize, &handle, 4);
      zokxSetThreadTextureGroup(textureIndex);
      uint64_t sizes[3];
      ok = zokxCreateTexturesFromContainer(container, b, handle, 1, textureIndex, sizes) >= 0;
      zokxSetThreadTextureGroup(parser->GetTextureGroupId());
    }
    if (ok) {
      const float size = static_cast<float>(zokxGlyphTableFontSize(glyphTable));
      halfSize = size * 0.5f;
      sizeA = sizeB = sizeC = size;
      fontValue = 0;
    }
  }
  if (!ok && parser->GetDocument()) parser->GetDocument()->MarkTextureError(1);
  zokxDelete(container);
  return got;
}

zokxChunkNub::~zokxChunkNub() { zokxDelete(nubData); }

uint32_t zokxChunkNub::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t) {
  uint8_t word[4];
  uint32_t got = stream->Read(word, 4);
  if (got != 4) return got;
  const uint32_t size = zokxReadBE32(word);
  if (size > parser->GetRemaining()) {
    parser->Fail();
    return got;
  }
  nubData = static_cast<uint8_t*>(zokxMemAlloc(size ? size : 1, kZokxAllocRaw, __FILE__, __LINE__));
  if (!nubData) {
    parser->Fail();
    return got;
  }
  const uint32_t n = stream->Read(nubData, size);
  nubSize = n;
  return got + n;
}
