#include "render/zokxlibraryinitparam.h"

zokxLibraryInitParam::RingPart::RingPart() : gpuRingCapacity(0xF00000), ringGrowth(0x100000) {}

zokxLibraryInitParam::EnginePart::EnginePart()
    : renderEngineSizeA(0x4300000),
      renderEngineSizeB(0xF900000),
      cpuRingCapacity(0x1766666),
      setting1(7),
      setting2(0xC00000),
      setting3(0),
      setting4(3200),
      setting5(0x1800000),
      setting6(6400),
      setting7(0x31C28F),
      setting8(511),
      setting9(0x800002),
      setting10(0x200000),
      keystreamSeed{},
      reserved(0),
      setting11(0),
      textureIdBlockSize(1024),
      loadChannelCount(1),
      loadHeapId(0) {}

zokxLibraryInitParam::zokxLibraryInitParam()
    : bridgeSpareValue(0x100000), renderEngineSizeC(0), flag1(1), mode(2), region(-1), flag2(1) {
  titleId = "TEST00000";
  titleName = "Orvaline5TitleName";
  version = "01.00";
}

// The strings release their storage in reverse order of declaration.
zokxLibraryInitParam::~zokxLibraryInitParam() = default;
