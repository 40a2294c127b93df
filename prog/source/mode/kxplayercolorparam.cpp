#include "mode/kxplayercolorparam.h"

#include "cmn/kxstringtable.h"
#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "memory/zokxmemory.h"
#include "mode/kxnamedrowtable.h"
#include "zokxhash.h"

namespace {

kxPlayerColorParam* g_playerColorParam = nullptr;

uint32_t ColourChannel(int32_t value) { return static_cast<uint32_t>(value < 0 ? 0 : (value > 255 ? 255 : value)); }

}  // namespace

kxPlayerColorParam* kxPlayerColorParam::Get() { return g_playerColorParam; }

kxPlayerColorParam* kxPlayerColorParam::Create() {
  Destroy();
  g_playerColorParam = ZOKX_NEW kxPlayerColorParam();
  return g_playerColorParam;
}

void kxPlayerColorParam::Destroy() {
  if (g_playerColorParam == nullptr) return;
  zokxDestroy(g_playerColorParam);
  g_playerColorParam = nullptr;
}

void kxPlayerColorParam::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  kxReportRowsBeyondPayload(kPath, data, static_cast<size_t>(size), kRowSize);
  LoadPayload(data, static_cast<size_t>(size));
}

void kxPlayerColorParam::LoadPayload(const uint8_t* data, size_t size) {
  kxNamedRowTable::ForEachRow(data, size, kRowSize, [&](int32_t, const uint8_t* row, const char* code) {
    const int32_t costume = kxNamedRowTable::ReadI32(row + 8);
    if (costume < 0 || costume > kMaxCostume) return;
    const uint32_t packed = ((ColourChannel(kxNamedRowTable::ReadI32(row + 12)) * 256u +
                              ColourChannel(kxNamedRowTable::ReadI32(row + 16))) *
                                 256u +
                             ColourChannel(kxNamedRowTable::ReadI32(row + 20))) *
                                256u +
                            255u;
    Entry entry;
    entry.codeHash = code[0] != '\0' ? NameCrc32String(code) : 0;
    entry.costume = costume;
    zokxColor::FromRgba8(entry.colour, packed);
    entries_.push_back(entry);
  });
}

void kxPlayerColorParam::GetColors(zokxVector<ColourList>* out, int32_t charaId) const {
  out->clear();
  const char* code = GetCharaCode(charaId);
  const uint32_t hash = code != nullptr && code[0] != '\0' ? NameCrc32String(code) : 0;
  int32_t highest = 0;
  if (hash != 0)
    for (const Entry& e : entries_)
      if (e.codeHash == hash && e.costume > highest) highest = e.costume;
  out->resize(static_cast<size_t>(highest) + 1);
  if (hash == 0) return;
  for (const Entry& e : entries_)
    if (e.codeHash == hash) (*out)[static_cast<size_t>(e.costume)].push_back(e.colour);
}
