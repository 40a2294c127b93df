#include "mode/guide/kxguidecharparam.h"

#include "database/kxparampayload.h"

#include <cstring>

#include "cmn/kxstringtable.h"
#include "memory/zokxmemory.h"
#include "mode/kxnamedrowtable.h"
#include "zokxhash.h"

namespace {

GuideCharParam* g_guideCharParam = nullptr;

template <class T>
T GuideRead(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The zero-terminated text whose offset lies at `field`, counted from the
// field; "" for offset 0, a text starting outside the payload or one
// without its terminator inside it.
std::string GuideText(const uint8_t* data, size_t size, size_t field) {
  const char* text = kxNamedRowTable::RowName(data, size, field);
  return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

void GuideCharParam::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  kxReportRowsBeyondPayload(kPath, data, static_cast<size_t>(size), kRecordSize);
  LoadPayload(data, static_cast<size_t>(size));
}

void GuideCharParam::LoadPayload(const uint8_t* data, size_t size) {
  if (data == nullptr || size < 16) return;
  const uint32_t count = GuideRead<uint32_t>(data + 4);
  const uint64_t offset = GuideRead<uint64_t>(data + 8);
  if (offset == 0 || offset >= size - 8) return;
  const size_t first = 8 + static_cast<size_t>(offset);
  for (uint32_t r = 0; r < count; ++r) {
    const size_t at = first + static_cast<size_t>(r) * kRecordSize;
    // A record that does not fit ends the load; the earlier ones stay.
    if (at > size || size - at < kRecordSize) break;
    GuideCharEntry entry;
    entry.name = GuideText(data, size, at);
    if (entry.name.empty()) continue;
    const int32_t key = static_cast<int32_t>(NameCrc32String(entry.name.c_str()));
    if (entries_.count(key) != 0) continue;
    entry.file = kGuideFile;
    entry.chara = GuideText(data, size, at + 8);
    for (int32_t i = 0; i < GuideCharEntry::kLineCount; ++i) {
      entry.lines[i].nameTextId = GuideText(data, size, at + 16 + 16 * static_cast<size_t>(i));
      entry.lines[i].speechTextId = GuideText(data, size, at + 24 + 16 * static_cast<size_t>(i));
    }
    entry.side = GuideRead<int32_t>(data + at + 80);
    entry.stay = GuideRead<int32_t>(data + at + 84);
    entry.keepBubble = GuideRead<int32_t>(data + at + 88);
    entries_.emplace(key, entry);
  }
}

const GuideCharEntry* GuideCharParam::Find(uint32_t key) const {
  const auto it = entries_.find(static_cast<int32_t>(key));
  return it != entries_.end() ? &it->second : nullptr;
}

GuideCharParam* CreateGuideCharParam() {
  if (g_guideCharParam == nullptr) g_guideCharParam = ZOKX_NEW GuideCharParam();
  return g_guideCharParam;
}

void DestroyGuideCharParam() {
  if (g_guideCharParam == nullptr) return;
  zokxDestroy(g_guideCharParam);
  g_guideCharParam = nullptr;
}

GuideCharParam* GetGuideCharParam() { return g_guideCharParam; }
