#pragma once
// What the session list and the lobby write into the running duel's
// parameters besides the rule: the list row of the joined session and the
// player card each side showed. Defined with the duel; nothing happens
// without a duel manager.

#include <cstdint>

void kxOnlineDuelSetJoinedListIndex(int32_t index);
// Up to the side's card area (120 bytes) of `size` bytes.
void kxOnlineDuelSetPlayerCard(int32_t side, const void* bytes, uint32_t size);
