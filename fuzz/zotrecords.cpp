// ".zot" texture records: conversion to native order, record walking and the
// mip repair either refuse the container or stay inside it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "memory/zokxmemory.h"
#include "texture/zokxmakezot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  const uint32_t n = static_cast<uint32_t>(bytes.size());
  zokxZotContainerKind(bytes.data(), n);
  if (!zokxZotConvertToNative(bytes.data(), n, true)) return 0;
  const uint16_t count = zokxZotRecordCount(bytes.data(), n);
  volatile uint32_t sink = 0;
  for (uint32_t i = 0; i < count; ++i) {
    zokxZotRecord r;
    if (!zokxZotLocateRecord(bytes.data(), n, i, &r)) break;
    sink = sink + r.TextureId() + r.width + r.height;
    zokxZotFormatInfo info;
    zokxZotFormat(zokxZotContainerKind(bytes.data(), n), r.format, &info);
  }
  uint8_t* repaired = nullptr;
  uint32_t repairedSize = 0;
  if (zokxZotRepairMips(bytes.data(), n, &repaired, &repairedSize)) zokxDelete(repaired);
  return 0;
}
