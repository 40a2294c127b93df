#include <gtest/gtest.h>

#include "render/zokxlibraryinitparam.h"

namespace {

TEST(LibraryInitParam, Defaults) {
  const zokxLibraryInitParam p;
  struct Row {
    const char* name;
    uint64_t value, expected;
  };
  const Row rows[] = {
      {"GPU ring capacity", p.rings.gpuRingCapacity, 0xF00000},
      {"ring growth", p.rings.ringGrowth, 0x100000},
      {"size A", p.engine.renderEngineSizeA, 0x4300000},
      {"size B", p.engine.renderEngineSizeB, 0xF900000},
      {"CPU ring capacity", p.engine.cpuRingCapacity, 0x1766666},
      {"setting 1", p.engine.setting1, 7},
      {"setting 2", p.engine.setting2, 0xC00000},
      {"setting 3", p.engine.setting3, 0},
      {"setting 4", p.engine.setting4, 3200},
      {"setting 5", p.engine.setting5, 0x1800000},
      {"setting 6", p.engine.setting6, 6400},
      {"setting 7", p.engine.setting7, 0x31C28F},
      {"setting 8", p.engine.setting8, 511},
      {"setting 9", p.engine.setting9, 0x800002},
      {"setting 10", p.engine.setting10, 0x200000},
      {"reserved", p.engine.reserved, 0},
      {"setting 11", p.engine.setting11, 0},
      {"texture-id block", p.engine.textureIdBlockSize, 1024},
      {"load channels", p.engine.loadChannelCount, 1},
      {"load heap", p.engine.loadHeapId, 0},
      {"spare", p.bridgeSpareValue, 0x100000},
      {"size C", p.renderEngineSizeC, 0},
      {"flag 1", p.flag1, 1},
      {"mode", p.mode, 2},
      {"region", static_cast<uint64_t>(static_cast<int64_t>(p.region)), static_cast<uint64_t>(-1)},
      {"flag 2", p.flag2, 1},
  };
  for (const Row& row : rows) EXPECT_EQ(row.value, row.expected) << row.name;
  for (uint8_t b : p.engine.keystreamSeed) EXPECT_EQ(b, 0);
  EXPECT_EQ(p.titleId, "TEST00000");
  EXPECT_EQ(p.titleName, "Orvaline5TitleName");
  EXPECT_EQ(p.version, "01.00");
}

}  // namespace
