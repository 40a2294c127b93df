// An index buffer: a buffer with its index format, index count and an
// optional CPU copy of the indices.
#pragma once

#include <cstdint>

#include "device/rxdrawtypes.h"
#include "resource/rxbuffer.h"

class rxIndexBuffer : public rxBuffer {
 public:
  ~rxIndexBuffer() override;

  // format: 0 16-bit, 1 32-bit indices. The count is the whole byte length
  // over the index size (no 65,535 limit). Returns 1 on success, else the
  // buffer's failure (a CPU copy left from before is freed).
  rxResult Create(const void* indices, uint32_t byteLength, uint32_t usage, uint32_t bind, bool keepCpuCopy,
                  uint32_t format = 0);
  // Copies the written bytes into the CPU copy (if any); count = bytes / index size.
  void OnUnmap(const Mapping& mapping, uint32_t bytes) override;
  void Release();

  uint32_t Format() const { return format_; }
  uint32_t IndexCount() const { return count_; }
  const uint8_t* CpuCopy() const { return cpu_; }
  // What an indexed draw reads.
  rxIndexStream Stream() const { return rxIndexStream{GpuBuffer(), format_, 0}; }

 private:
  uint32_t format_ = 0;
  uint32_t count_ = 0;
  uint8_t* cpu_ = nullptr;
  uint32_t cpuSize_ = 0;
};
