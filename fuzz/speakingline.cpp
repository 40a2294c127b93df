// The duel's speaking-line table: any payload reads into line pairs whose
// codes and lines are terminated strings inside it, or into none, and every
// pick answers one of them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "battle/duelmanager/kxduelspeakingline.h"

namespace {

bool Inside(const char* text, const std::vector<uint8_t>& payload) {
  if (text == nullptr) return true;
  const char* begin = reinterpret_cast<const char*>(payload.data());
  if (text < begin || text >= begin + payload.size()) return false;
  return std::memchr(text, 0, static_cast<size_t>(begin + payload.size() - text)) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  // The entries point into the payload: it stays while the table lives.
  std::vector<uint8_t> payload(data, data + size);
  kxDuelSpeakingLine table;
  table.LoadFromPayload(payload.data(), payload.size());
  const char* codes[] = {nullptr, "", "1qel", "2qel"};
  for (int32_t set = 0; set < kxDuelSpeakingLine::kSets; ++set) {
    for (int32_t kind = 0; kind < kxDuelSpeakingLine::kKinds + 1; ++kind) {
      for (const char* x : codes) {
        const kxDuelSpeakingLine::Entry* found[16];
        int32_t count = -1;
        table.CollectCandidates(set, kind, x, "1qel", found, 16, &count);
        if (count < 0 || count > 16) __builtin_trap();
        for (int32_t i = 0; i < count; ++i)
          for (int32_t p = 0; p < 2; ++p)
            if (!Inside(found[i]->codes[p], payload) || !Inside(found[i]->lines[p], payload)) __builtin_trap();
      }
      (void)table.GetLineCount(set, kind);
    }
  }
  table.SetSeed(static_cast<uint32_t>(size));
  table.SetPair("1qel", "2qel", nullptr);
  char line[kxDuelSpeakingLine::kLineSize];
  for (int32_t kind = 0; kind <= kxDuelSpeakingLine::kKinds; ++kind) {
    for (int32_t side = 0; side < 2; ++side) {
      if (table.PickLine(kind, "1qel", "2qel", side, true, nullptr, line, sizeof line) == 1 &&
          std::memchr(line, 0, sizeof line) == nullptr)
        __builtin_trap();
    }
    (void)table.HasLine(kind, "1qel", "2qel", "line");
    (void)table.GetKindValue(kind);
  }
  table.Clear();
  return 0;
}
