// For every shader id of the material shader pack, which of the 69 standard
// shader constants the shader uses (a 128-bit mask keyed by the id with its
// variant bits 24-27 cleared). Built during start-up, read afterwards.
#pragma once

#include <cstdint>
#include <map>

#include "std/zokxstlallocator.h"

struct zokxShaderMask {
  uint64_t words[2];
  bool Test(uint32_t bit) const { return bit < 128 && (words[bit / 64] >> (bit % 64)) & 1; }
};

struct zokxShaderPackStats {
  uint64_t sizes[3];
};

class zokxShaderParamTbl : public zokxStlAllocator {
 public:
  static constexpr uint32_t kVariantMask = 0x0F000000;

  static void Create();
  static void Destroy();
  static zokxShaderParamTbl* Get();

  // Adds the mask of every shader of the pack whose base id is not in the
  // table yet; a shader the bridge does not know adds nothing.
  void AddPack(const void* pack, uint32_t size);
  // True with the id's mask; all ones and false for an unknown id.
  bool GetMask(uint32_t shaderId, zokxShaderMask* out) const;
  const zokxShaderMask* Find(uint32_t shaderId) const;
  static uint32_t Variant(uint32_t shaderId) { return (shaderId & kVariantMask) >> 24; }
  // Creates the pack's shaders `variants` times in `group`: pass i adds the
  // pack to the table and raises the ids created in it by i x idStep. The
  // number of shaders created.
  uint32_t LoadShaderPack(const void* pack, uint32_t size, int32_t group, uint32_t idStep, uint32_t variants,
                          zokxShaderPackStats* stats);
  uint32_t Count() const { return static_cast<uint32_t>(masks_.size()); }

  zokxShaderParamTbl();
  ~zokxShaderParamTbl() override;

 private:
  using Map = std::map<uint32_t, zokxShaderMask, std::less<uint32_t>,
                       zokxStdAllocator<std::pair<const uint32_t, zokxShaderMask>>>;
  Map masks_;
};
