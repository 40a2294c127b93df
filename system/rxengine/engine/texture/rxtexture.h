// The device-side texture: a device texture with its views and an optional
// CPU copy, created as a render target or depth-stencil target, loaded from
// DDS files or memory, or made from an engine image description. Also the
// DDS helpers: the size limit that drops the largest mip levels and the
// mapping of a legacy DDS pixel format to a DXGI format code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/rxholder.h"
#include "base/rxresult.h"
#include "device/rxdrawtypes.h"
#include "gpu/gpu.h"
#include "text/rxstring.h"

class rxCommandList;
class rxDeviceD3D11;

// DXGI format codes used by DDS files.
enum : uint32_t {
  kDxgiUnknown = 0,
  kDxgiR32G32B32A32Float = 2,
  kDxgiR16G16B16A16Float = 10,
  kDxgiR16G16B16A16Unorm = 11,
  kDxgiR16G16B16A16Snorm = 13,
  kDxgiR32G32Float = 16,
  kDxgiR10G10B10A2Unorm = 24,
  kDxgiR8G8B8A8Unorm = 28,
  kDxgiR16G16Float = 34,
  kDxgiR16G16Unorm = 35,
  kDxgiR32Float = 41,
  kDxgiR8G8Unorm = 49,
  kDxgiR16Float = 54,
  kDxgiR16Unorm = 56,
  kDxgiR8Unorm = 61,
  kDxgiA8Unorm = 65,
  kDxgiR8G8B8G8Unorm = 68,
  kDxgiG8R8G8B8Unorm = 69,
  kDxgiBC1Unorm = 71,
  kDxgiBC2Unorm = 74,
  kDxgiBC3Unorm = 77,
  kDxgiBC4Unorm = 80,
  kDxgiBC4Snorm = 81,
  kDxgiBC5Unorm = 83,
  kDxgiBC5Snorm = 84,
  kDxgiB5G6R5Unorm = 85,
  kDxgiB5G5R5A1Unorm = 86,
  kDxgiB8G8R8A8Unorm = 87,
  kDxgiB8G8R8X8Unorm = 88,
  kDxgiYUY2 = 107,
  kDxgiB4G4R4A4Unorm = 115,
};

// The 32-byte pixel-format record of a DDS header.
struct rxDdsPixelFormat {
  uint32_t size = 32, flags = 0, fourCC = 0, rgbBitCount = 0;
  uint32_t rMask = 0, gMask = 0, bMask = 0, aMask = 0;
};

// Engine image description: kind (1 one-dimensional, 2 and 3 two-
// dimensional, 4 three-dimensional, 5 cube), size, mip count, engine format
// and the pixel data (every mip of every slice, largest first, slice after
// slice).
struct rxImageDesc {
  uint32_t kind = 2;
  uint32_t width = 0, height = 0, depth = 1;
  uint8_t mipCount = 1;
  uint32_t format = 0;
  const void* pixels = nullptr;
  size_t byteSize = 0;  // bytes behind pixels; 0: not checked
};

// The device texture, its views and the engine format are the device-side
// fields the device reads.
class rxTexture : public rxDeviceTexture {
 public:
  enum Kind : uint32_t { kNone = 0, k1D = 1, k2D = 2, k3D = 4, kCube = 5 };

  explicit rxTexture(rxDeviceD3D11* device = nullptr);
  ~rxTexture() override;
  rxTexture(const rxTexture&) = delete;
  rxTexture& operator=(const rxTexture&) = delete;

  void Release() override { ReleaseViews(); }
  // Clears name and fields (flags -1, sample count 1) and releases the views.
  void Reset();
  // Releases the texture, its views and the CPU copy.
  void ReleaseViews();
  rxResult LoadFromFile(const char* path, uint32_t usage, uint32_t bind, bool keepCpuCopy, uint32_t mipSkip);
  rxResult LoadFromMemory(const void* data, size_t size, uint32_t usage, uint32_t bind, bool keepCpuCopy,
                          uint32_t mipSkip);
  rxResult CreateFromImage(const rxImageDesc& image, uint32_t usage, uint32_t bind, bool keepCpuCopy, uint32_t mipSkip);
  // A colour render target (also shader-readable with bind flag 0x04).
  rxResult Create(uint32_t width, uint32_t height, uint32_t format, uint32_t sampleCount, uint32_t usage, uint32_t bind,
                  bool keepCpuCopy);
  // A depth-stencil target of engine format 15, 29 or 38.
  rxResult CreateDepthStencil(uint32_t width, uint32_t height, uint32_t format, uint32_t sampleCount, uint32_t usage,
                              uint32_t bind, bool keepCpuCopy);
  // Queues a re-creation with a new sample count for the next frame swap.
  void RequestSampleCount(uint32_t sampleCount);
  // Creates the target again with its stored size, format, usage and flags.
  rxResult Recreate(uint32_t sampleCount);
  void OnRequest(uint8_t argument) override { Recreate(argument); }
  // Makes the views of a texture the DDS loader created; on success the name
  // is "MEMORY". The texture takes ownership of the device texture.
  rxResult FinishCreate(gpu::TextureHandle resource, uint32_t usage, uint32_t bind);
  // depth x height x (bits per pixel x width / 8), six times for a cube.
  uint32_t ByteSize() const;

  rxDeviceD3D11* Device() const { return device_; }
  uint32_t GetKind() const { return kind_; }
  const rxString& Name() const { return name_; }
  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  uint32_t Depth() const { return depth_; }
  uint32_t MipLevels() const { return mips_; }
  uint32_t Usage() const { return usage_; }
  uint32_t BindFlags() const { return bind_; }
  uint8_t SampleCount() const { return samples_; }
  uint8_t* CpuCopy() const { return cpu_; }

  static uint32_t FormatFromDdsPixelFormat(const rxDdsPixelFormat& pf);
  static uint32_t MaxSizeForSkippedMips(uint32_t dxgiFormat, uint32_t width, uint32_t height, uint32_t skip,
                                        uint32_t levels);
  // header: the file's first bytes (magic and header); 0 means no limit.
  static uint32_t MaxSizeFromDdsHeader(const void* header, size_t size, uint32_t skip);
  // The device-layer format for a DXGI code; Unknown for formats without a
  // GL equivalent (YUY2, the packed 4:2:2 formats, signed BC4/BC5 ...), which
  // are refused rather than created as something else.
  static gpu::Format DeviceFormatFromDxgi(uint32_t dxgiFormat);

 private:
  rxResult CreateTarget(bool depthStencil, uint32_t width, uint32_t height, uint32_t format, uint32_t sampleCount,
                        uint32_t usage, uint32_t bind, bool keepCpuCopy);
  rxResult Wrap(gpu::TextureHandle resource, uint32_t bind, bool keepCpuCopy);
  bool FillCpuCopy();

  rxDeviceD3D11* device_;
  uint32_t kind_ = 0;
  rxString name_;
  uint32_t width_ = 0, height_ = 0, depth_ = 0, mips_ = 0;
  uint32_t usage_ = 0, bind_ = 0xFFFFFFFFu;
  uint8_t samples_ = 1;
  uint8_t* cpu_ = nullptr;
};

// The handle engine and bridge code hold: owns its texture through a holder.
class rxTextureHandle {
 public:
  rxTextureHandle() = default;
  ~rxTextureHandle() { Release(); }
  rxTextureHandle(const rxTextureHandle&) = delete;
  rxTextureHandle& operator=(const rxTextureHandle&) = delete;

  // Each refuses (0x80000000) when the handle already holds a texture; on a
  // failure the new texture is released and the handle stays empty.
  rxResult Create(uint32_t width, uint32_t height, uint32_t format, uint32_t sampleCount, uint32_t usage, uint32_t bind,
                  bool keepCpuCopy);
  rxResult CreateDepthStencil(uint32_t width, uint32_t height, uint32_t format, uint32_t sampleCount, uint32_t usage,
                              uint32_t bind, bool keepCpuCopy);
  rxResult LoadFromFile(const char* path, uint32_t usage, uint32_t bind, bool keepCpuCopy, uint32_t mipSkip);
  rxResult LoadFromMemory(const void* data, size_t size, uint32_t usage, uint32_t bind, bool keepCpuCopy,
                          uint32_t mipSkip);
  rxResult CreateFromImage(const rxImageDesc& image, uint32_t usage, uint32_t bind, bool keepCpuCopy, uint32_t mipSkip);
  // Records a LockTexture command under the key; the caller writes the whole
  // texture through the returned pointer (the texture's CPU copy when it has
  // one, else ByteSize bytes of the list's memory). Null without a texture.
  void* Lock(rxCommandList* list, uint64_t key, void** out = nullptr);
  void Unlock() { locked_ = false; }
  void Release();
  void RequestSampleCount(uint32_t sampleCount);

  rxTexture* Texture() const { return holder_ ? holder_->object : nullptr; }
  bool Locked() const { return locked_; }

 private:
  template <class Fn>
  rxResult Make(Fn fn);
  rxHolder<rxTexture>* holder_ = nullptr;
  bool locked_ = false;
};
