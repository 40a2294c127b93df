#include "tgbin/zokxchunkbinary.h"

#include <cstring>

#include "memory/zokxmemory.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbin/zokxbinarystream.h"

zokxChunkBinary::~zokxChunkBinary() {
  if (!inPlace_) zokxDelete(data);
}

uint32_t zokxChunkBinary::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t) {
  uint8_t word[4];
  uint32_t got = stream->Read(word, 4);
  if (got != 4) return got;
  if (parser->IsScrambled()) parser->GetKeystream().Apply(word, word, 4);
  const uint32_t size = zokxReadBE32(word);
  // The size comes from the file: it must fit in what is left of it.
  if (size > parser->GetRemaining()) {
    parser->Fail();
    return got;
  }
  // Where the load allows it, the payload stays where it was read.
  if (uint8_t* at = parser->ReadPayloadInPlace(size)) {
    data = at;
    inPlace_ = true;
    if (parser->IsScrambled()) parser->GetKeystream().Apply(data, data, size);
    dataSize = size;
    return got + size;
  }
  data = static_cast<uint8_t*>(zokxMemAlloc(size ? size : 1, kZokxAllocRaw, __FILE__, __LINE__));
  if (!data) {
    parser->Fail();
    return got;
  }
  const uint32_t n = stream->Read(data, size);
  if (n == size && parser->IsScrambled()) parser->GetKeystream().Apply(data, data, size);
  dataSize = n;
  return got + n;
}

bool zokxChunkBinary::OwnPayload() {
  if (!inPlace_) return true;
  auto* own = static_cast<uint8_t*>(zokxMemAlloc(dataSize ? dataSize : 1, kZokxAllocRaw, __FILE__, __LINE__));
  if (!own) return false;
  if (dataSize) std::memcpy(own, data, dataSize);
  data = own;
  inPlace_ = false;
  return true;
}
