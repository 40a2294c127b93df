// The pause menu's command-list table: any payload reads into entries or
// into none, for every character and for the duel's characters alone.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/ui/command/kxcommandlistparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<uint8_t> payload(data, data + size);
  for (bool allCharacters : {true, false}) {
    kxCommandListParam::Create();
    kxCommandListParam* table = kxCommandListParam::Get();
    if (table == nullptr) __builtin_trap();
    table->LoadPayload(payload.data(), payload.size(), allCharacters);
    for (const char* code : {"", "1qel", "2qel", "dummy"}) {
      for (const kxCommandListEntry* entry : table->GetList(code))
        if (entry == nullptr) __builtin_trap();
      (void)GetCommandListEntry(code, 0);
      (void)GetCommandListEntry(code, -1);
      (void)FindCommandListEntry(code, 0);
    }
    (void)table->GetListByKey(0);
    kxCommandListParam::Destroy();
  }
  return 0;
}
