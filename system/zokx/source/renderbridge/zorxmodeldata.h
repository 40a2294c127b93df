// The render bridge's preparation of a model's ZOD block before its GPU
// objects are made: strip joining. The GPU objects draw each mesh as one
// plain triangle strip, so a block whose strips use the restart index 0xFFFF
// is copied with every mesh's strips joined by degenerate triangles.
#pragma once

#include <cstdint>

class zokxZod;

// Joined length of one mesh's indices, and the joined indices written to out
// (when not null). A restart becomes the index before it and the index after
// it, plus the index after it once more when the count so far is then odd
// (which keeps the winding of the next strip). Restarts at the first or last
// position, and repeated restarts, have no strip on one side and are dropped.
uint32_t zorxJoinMeshIndices(const uint16_t* indices, uint32_t count, uint16_t* out);

// A new block (C runtime heap, the caller frees it) whose section 1 holds
// every mesh's joined indices from its start, mesh after mesh in group and
// record order, with the data behind them moved by the change in size; its
// size goes to outSize. Null when no mesh uses the restart index, when a
// joined mesh would need more than 65535 indices, or when no memory is left.
// The indexed block is not changed.
uint8_t* zorxJoinStrips(const zokxZod* index, uint32_t* outSize);
