#include "battle/duelmanager/kxduelspeakingline.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "cmn/kxstringtable.h"
#include "database/kxparampayload.h"
#include "tgbin/zokxfileloadlist.h"
#include "zokxhash.h"

namespace {

constexpr int32_t kMaxCandidates = 256;

int32_t ReadI32(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

int64_t ReadI64(const uint8_t* p) {
  int64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The string a self-relative offset field points at: null for offset 0;
// false when the string does not lie wholly inside the payload (it must end
// with a zero inside it).
bool ResolveString(const uint8_t* data, size_t size, size_t field, const char** out) {
  const int64_t offset = ReadI64(data + field);
  *out = nullptr;
  if (offset == 0) return true;
  // The magnitude in unsigned arithmetic: negating the most negative offset
  // would overflow.
  const uint64_t magnitude = offset < 0 ? uint64_t{0} - static_cast<uint64_t>(offset) : static_cast<uint64_t>(offset);
  if (offset < 0 ? magnitude > field : magnitude >= size - field) return false;
  const size_t at = field + static_cast<size_t>(offset);
  if (std::memchr(data + at, 0, size - at) == nullptr) return false;
  *out = reinterpret_cast<const char*>(data + at);
  return true;
}

bool Given(const char* code) { return code != nullptr && code[0] != '\0'; }
bool Same(const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

void CopyBounded(char* out, size_t size, const char* text) {
  if (out == nullptr || size == 0) return;
  std::snprintf(out, size, "%s", text != nullptr ? text : "");
}

}  // namespace

kxDuelSpeakingLine::kxDuelSpeakingLine() = default;

kxDuelSpeakingLine::~kxDuelSpeakingLine() { Clear(); }

uint32_t kxDuelSpeakingLine::PairKey(const char* a, const char* b) {
  const std::string first = a != nullptr ? a : "";
  const std::string second = b != nullptr ? b : "";
  // Byte-wise comparison (std::string compares as unsigned characters).
  const std::string joined = first.compare(second) <= 0 ? first + second : second + first;
  return NameCrc32String(joined.c_str());
}

uint32_t kxDuelSpeakingLine::LineKey(const char* a, const char* b, uint32_t n) {
  std::string joined = a != nullptr ? a : "";
  joined += b != nullptr ? b : "";
  joined += std::to_string(n);
  return NameCrc32String(joined.c_str());
}

void kxDuelSpeakingLine::ClearMaps() {
  for (int32_t s = 0; s < kSets; ++s) {
    for (int32_t k = 0; k < kKinds; ++k) {
      lines_[s][k].clear();
      counts_[s][k].clear();
    }
  }
}

void kxDuelSpeakingLine::Clear() {
  ClearMaps();
  for (Result& r : results_) r = Result{};
  if (document_ != nullptr) {
    document_->Clear();
    delete document_;
    document_ = nullptr;
  }
}

bool kxDuelSpeakingLine::Load() {
  int32_t bytes = 0;
  const uint8_t* payload = GetTgbinBinaryData(kPath, kChunkName, &bytes);
  if (payload == nullptr || bytes < static_cast<int32_t>(kHeaderSize)) return false;
  if (ReadI32(payload + 4) == 0) return false;
  // The document stays while the entries point into it.
  if (document_ == nullptr) document_ = new zokxFileLoadList();
  document_->AddInCurrentHeap(kPath);
  kxReportRowsBeyondPayload(kPath, payload, static_cast<size_t>(bytes), kRecordSize);
  return LoadFromPayload(payload, static_cast<size_t>(bytes));
}

bool kxDuelSpeakingLine::LoadFromPayload(const uint8_t* data, size_t size) {
  if (data == nullptr || size < kHeaderSize) return false;
  const uint32_t count = static_cast<uint32_t>(ReadI32(data + 4));
  const int64_t arrayOffset = ReadI64(data + 8);
  if (count == 0 || arrayOffset == 0) return false;
  ClearMaps();
  if (arrayOffset < 0 || static_cast<uint64_t>(arrayOffset) >= size - 8) return true;
  const size_t first = 8 + static_cast<size_t>(arrayOffset);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t at = first + static_cast<size_t>(i) * kRecordSize;
    // A record that does not lie wholly inside the payload is skipped.
    if (at > size || size - at < kRecordSize) break;
    const int32_t kind = ReadI32(data + at);
    if (kind < 1 || kind > 5) continue;
    const int32_t set = ReadI32(data + at + 4) == 1 ? 1 : 0;
    Entry entry;
    const char* strings[4];
    bool valid = true;
    for (int32_t s = 0; s < 4 && valid; ++s) valid = ResolveString(data, size, at + 8 + 8 * s, &strings[s]);
    if (!valid) continue;
    entry.codes[0] = strings[0];
    entry.codes[1] = strings[1];
    entry.lines[0] = strings[2];
    entry.lines[1] = strings[3];
    uint32_t& n = counts_[set][kind][PairKey(entry.codes[0], entry.codes[1])];
    entry.key = LineKey(entry.codes[0], entry.codes[1], n);
    ++n;
    lines_[set][kind].emplace(entry.key, entry);
  }
  return true;
}

int32_t kxDuelSpeakingLine::GetLineCount(int32_t set, int32_t kind) const {
  if (set < 0 || set >= kSets || kind < 0 || kind >= kKinds) return 0;
  return static_cast<int32_t>(lines_[set][kind].size());
}

void kxDuelSpeakingLine::CollectCandidates(int32_t set, int32_t kind, const char* x, const char* y, Entry const** out,
                                           int32_t capacity, int32_t* count) const {
  *count = 0;
  if (set < 0 || set >= kSets || kind < 1 || kind > 5) return;
  const LineMap& lines = lines_[set][kind];
  auto add = [&](const Entry* e) {
    if (*count < capacity) out[(*count)++] = e;
  };
  // Equal keys: the first one in key order answers.
  auto first = [&](uint32_t key) -> const Entry* {
    auto it = lines.lower_bound(key);
    return it != lines.end() && it->first == key ? &it->second : nullptr;
  };
  if (Given(x) && Given(y)) {
    const CountMap& counts = counts_[set][kind];
    auto c = counts.find(PairKey(x, y));
    if (c == counts.end()) return;
    for (uint32_t i = 0; i < c->second; ++i) {
      const uint32_t forward = LineKey(x, y, i);
      const uint32_t backward = LineKey(y, x, i);
      if (const Entry* e = first(forward)) add(e);
      if (backward != forward)
        if (const Entry* e = first(backward)) add(e);
    }
  } else if (Given(x) || Given(y)) {
    const char* code = Given(x) ? x : y;
    for (const auto& [key, e] : lines)
      if (Same(e.codes[0], code) || Same(e.codes[1], code)) add(&e);
  }
  std::stable_sort(out, out + *count, [](const Entry* a, const Entry* b) { return a->key < b->key; });
}

kxDuelSpeakingLine::Result kxDuelSpeakingLine::Pick(int32_t kind, const char* x, const char* y, bool useSeed,
                                                    kxCharacterBase* random) const {
  Result result;
  const Entry* candidates[kMaxCandidates];
  int32_t n = 0;
  CollectCandidates(0, kind, x, y, candidates, kMaxCandidates, &n);
  if (n <= 0) return result;
  uint32_t index = 0;
  if (useSeed) {
    index = seed_ % static_cast<uint32_t>(n);
  } else if (random != nullptr) {
    index = random->RandMod(static_cast<uint32_t>(n));
  }
  const Entry& chosen = *candidates[index];
  result.order = Same(x, chosen.codes[0]) ? 0 : 1;
  for (int32_t p = 0; p < 2; ++p) {
    CopyBounded(result.participants[p].code, kCodeSize, chosen.codes[p]);
    CopyBounded(result.participants[p].line, kLineSize, chosen.lines[p]);
  }
  return result;
}

void kxDuelSpeakingLine::SetPair(const char* code0, const char* code1, kxCharacterBase* random) {
  if (random != nullptr) seed_ = random->Rand();
  results_[1] = Pick(1, code0, code1, true, random);
}

int32_t kxDuelSpeakingLine::GetKindValue(int32_t kind) const {
  if (kind < 1 || kind > 5) return -1;
  return results_[kind].order;
}

int32_t kxDuelSpeakingLine::PickLine(int32_t kind, const char* x, const char* y, int32_t side, bool useSeed,
                                     kxCharacterBase* random, char* out, size_t size) {
  if (kind < 1 || kind > 5) return 0;
  const Result pick = kind == 1 ? results_[1] : Pick(kind, x, y, useSeed, random);
  results_[kind] = Result{};
  const char* line = nullptr;
  if (Same(x, y)) {
    // A mirror pair: the participant of the side's index speaks.
    if (side < 0 || side > 1) return 0;
    line = pick.participants[side].line;
  } else {
    const char* code = side == 0 ? x : y;
    int32_t match = -1;
    if (Same(code, pick.participants[0].code)) {
      match = 0;
    } else if (Same(code, pick.participants[1].code)) {
      match = 1;
    }
    if (match < 0) return 0;
    results_[kind] = pick;
    line = pick.participants[match].line;
  }
  if (line[0] == '\0') return 0;
  results_[kind] = pick;
  CopyBounded(out, size, line);
  return 1;
}

bool kxDuelSpeakingLine::HasLine(int32_t kind, const char* a, const char* b, const char* line) const {
  if (!Given(line)) return false;
  const Entry* candidates[kMaxCandidates];
  int32_t n = 0;
  CollectCandidates(1, kind, a, b, candidates, kMaxCandidates, &n);
  for (int32_t i = 0; i < n; ++i)
    if (Same(candidates[i]->lines[0], line) || Same(candidates[i]->lines[1], line)) return true;
  return false;
}

int32_t kxFormatVoiceLineName(int32_t kind, const char* code, char* out, size_t size) {
  if (out == nullptr || size == 0 || code == nullptr) return 0;
  const char* format = nullptr;
  switch (kind) {
    case 1: format = "%s_btlst_%02d"; break;
    case 2: format = "%s_roundwin_%02d"; break;
    case 3: format = "%s_btlwin_%02d"; break;
    default: return 0;
  }
  std::snprintf(out, size, format, code, 0);
  return 1;
}
