#include "mode/tutorial/kxtutorialparam.h"

#include "database/kxparampayload.h"

#include <cmath>
#include <cstring>
#include <string>

#include "cmn/kxstringtable.h"
#include "memory/zokxmemory.h"
#include "mode/kxnamedrowtable.h"
#include "zokxhash.h"

namespace {

TutorialParam* g_tutorialParam = nullptr;

template <class T>
T TutorialRead(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The zero-terminated text whose offset lies at `field`, counted from the
// field; "" for offset 0, a text starting outside the payload or one
// without its terminator inside it.
std::string TutorialText(const uint8_t* data, size_t size, size_t field) {
  const char* text = kxNamedRowTable::RowName(data, size, field);
  return text != nullptr ? std::string(text) : std::string();
}

// A text field whose offset is set but names no whole text inside the
// payload: a damaged offset, read as an empty text.
bool TutorialTextDamaged(const uint8_t* data, size_t size, size_t field) {
  return TutorialRead<uint64_t>(data + field) != 0 && kxNamedRowTable::RowName(data, size, field) == nullptr;
}

// A size or offset of an element: a value that is no number on the screen
// (a damaged word) is read as the field's default.
float TutorialPlacement(const uint8_t* p, float fallback, bool* damaged) {
  const float v = TutorialRead<float>(p);
  if (std::fabs(v) <= TutorialParam::kMaxPlacement) return v;
  *damaged = true;
  return fallback;
}

}  // namespace

uint32_t TutorialParam::GetTextColour(int32_t index) {
  switch (index) {
    case 0: return 0xFFFFFFFFu;
    case 2: return 0xFFFF00FFu;
    case 3: return 0xC52828FFu;
    case 4: return 0x000000FFu;
    case 5: return 0x310CA8FFu;
    default: return 0x332600FFu;
  }
}

void TutorialParam::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  tutorials_.clear();
  if (data == nullptr || size <= 0) return;
  kxReportRowsBeyondPayload(kPath, data, static_cast<size_t>(size), kRecordSize);
  LoadPayload(data, static_cast<size_t>(size), kPath);
}

void TutorialParam::LoadPayload(const uint8_t* data, size_t size, const char* file) {
  tutorials_.clear();
  if (data == nullptr || size < 16) return;
  const uint32_t count = TutorialRead<uint32_t>(data + 4);
  const uint64_t offset = TutorialRead<uint64_t>(data + 8);
  if (offset == 0 || offset >= size - 8) return;
  const size_t first = 8 + static_cast<size_t>(offset);
  TutorialPage* current = nullptr;
  for (uint32_t r = 0; r < count; ++r) {
    const size_t at = first + static_cast<size_t>(r) * kRecordSize;
    // A record that does not fit ends the load; the earlier ones stay.
    if (at > size || size - at < kRecordSize) break;
    const uint8_t* rec = data + at;
    // The first damage found is said, once per file.
    const auto damaged = [&](const char* what) {
      const std::string line = "record " + std::to_string(r) + " is damaged: " + what;
      kxReportDamagedFile(file, line.c_str());
    };
    for (size_t field : {size_t{0}, size_t{8}, size_t{24}, size_t{32}})
      if (TutorialTextDamaged(data, size, at + field)) {
        damaged("a text lies outside the table; it reads as empty");
        break;
      }
    const std::string name = TutorialText(data, size, at);
    if (!name.empty()) {
      std::map<uint32_t, TutorialPage>& pages = tutorials_[NameCrc32String(name.c_str())];
      TutorialPage& page = pages[static_cast<uint32_t>(pages.size())];
      page.layoutFile = TutorialText(data, size, at + 8);
      page.layoutNode = TutorialText(data, size, at + 24);
      current = &page;
      continue;
    }
    // An element before any page has nowhere to go.
    if (current == nullptr) continue;
    TutorialElement e;
    e.file = TutorialText(data, size, at + 8);
    e.kind = TutorialRead<int32_t>(rec + 16);
    e.name = TutorialText(data, size, at + 24);
    e.target = TutorialText(data, size, at + 32);
    e.anchor = TutorialRead<int32_t>(rec + 40);
    e.colour = TutorialRead<int32_t>(rec + 44);
    e.styleCjk = TutorialRead<int32_t>(rec + 48);
    bool placement = false;
    e.sizeCjk = TutorialPlacement(rec + 52, 0.0f, &placement);
    e.outline = TutorialPlacement(rec + 56, -1.0f, &placement);
    e.offsetX = TutorialPlacement(rec + 60, 0.0f, &placement);
    e.offsetY = TutorialPlacement(rec + 64, 0.0f, &placement);
    e.style = TutorialRead<int32_t>(rec + 72);
    e.size = TutorialPlacement(rec + 76, 0.0f, &placement);
    e.verticalAlign = TutorialRead<int32_t>(rec + 80);
    if (e.kind != TutorialElement::kText && e.kind != TutorialElement::kPicture)
      damaged("an element of neither kind, text or picture; it is not shown");
    else if (placement)
      damaged("a size or offset beyond the screen; it is read as its default");
    // The other words (anchor, colour, styles, alignment) are choices with
    // a default of their own for a value beyond them: a damaged one shows
    // its element in another of the looks, where it stands.
    current->elements.push_back(e);
  }
}

uint32_t TutorialParam::GetPageCount(uint32_t key) const {
  const auto it = tutorials_.find(key);
  return it != tutorials_.end() ? static_cast<uint32_t>(it->second.size()) : 0;
}

const TutorialPage* TutorialParam::FindPage(uint32_t key, uint32_t page) const {
  const auto it = tutorials_.find(key);
  if (it == tutorials_.end()) return nullptr;
  const auto p = it->second.find(page);
  return p != it->second.end() ? &p->second : nullptr;
}

TutorialParam* CreateTutorialParam() {
  DestroyTutorialParam();
  g_tutorialParam = ZOKX_NEW TutorialParam();
  return g_tutorialParam;
}

void DestroyTutorialParam() {
  if (g_tutorialParam == nullptr) return;
  zokxDestroy(g_tutorialParam);
  g_tutorialParam = nullptr;
}

TutorialParam* GetTutorialParam() { return g_tutorialParam; }
