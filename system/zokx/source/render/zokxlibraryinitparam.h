#pragma once
// Start-up parameters of the engine library: render-engine memory sizes, the
// sizes of the render bridge's dynamic buffer rings, load-channel and
// texture-id settings, the title strings and the region. The game's main
// routine builds one, overwrites what it needs and passes it to the engine
// library start, which hands parts of it on.

#include <cstdint>

#include "std/zokxstring.h"

struct zokxLibraryInitParam {
  // The two ring sizes that lead the block.
  struct RingPart {
    RingPart();
    uint32_t gpuRingCapacity;
    uint32_t ringGrowth;
  };
  // Render-engine sizes and the engine system's settings.
  struct EnginePart {
    EnginePart();
    uint32_t renderEngineSizeA;
    uint32_t renderEngineSizeB;
    uint32_t cpuRingCapacity;
    uint32_t setting1;
    uint32_t setting2;
    uint32_t setting3;  // texture manager creation
    uint32_t setting4;  // texture manager creation
    uint32_t setting5;  // render model manager creation
    uint32_t setting6;  // render model manager creation
    uint32_t setting7;  // shader manager creation
    uint32_t setting8;
    uint32_t setting9;         // also the controller-vibration service's
    uint32_t setting10;        // draw-environment set-up of the effects
    uint8_t keystreamSeed[8];  // container keystream seed; the game supplies its own
    uint64_t reserved;
    uint32_t setting11;
    uint32_t textureIdBlockSize;
    uint32_t loadChannelCount;
    uint32_t loadHeapId;
  };

  zokxLibraryInitParam();
  ~zokxLibraryInitParam();

  RingPart rings;
  EnginePart engine;
  uint32_t bridgeSpareValue;
  uint32_t renderEngineSizeC;  // 0: the render engine's default
  zokxString titleId;
  zokxString titleName;
  zokxString version;
  uint32_t flag1;
  uint32_t mode;
  int32_t region;  // -1 until the game sets 0 JP, 1 NA, 2 EU, 3 CH
  uint32_t flag2;
};
