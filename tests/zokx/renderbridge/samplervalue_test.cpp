#include <gtest/gtest.h>

#include "renderbridge/zorxsamplervalue.h"
#include "state/rxrenderstatedesc.h"
#include "state/rxstatecache.h"

namespace {

uint64_t Value(uint32_t u, uint32_t v, uint32_t w, uint32_t mag, uint32_t min, uint32_t mip, uint32_t aniso,
               uint32_t compare) {
  return uint64_t{u} | uint64_t{v} << 4 | uint64_t{w} << 8 | uint64_t{mag} << 12 | uint64_t{min} << 16 |
         uint64_t{mip} << 20 | uint64_t{aniso} << 24 | uint64_t{compare} << 32;
}

// The device sampler a value selects, through the render engine's mapping.
gpu::SamplerDesc Device(uint64_t value, float bias = 0) {
  rxSamplerDesc d;
  zorxDecodeSamplerValue(value, bias, &d);
  return rxToSamplerDesc(d);
}

TEST(SamplerValue, ZeroIsLinearWrapNeverAnisotropyOne) {
  const gpu::SamplerDesc s = Device(0, 0.5f);
  EXPECT_EQ(s.min, gpu::Filter::Linear);
  EXPECT_EQ(s.mag, gpu::Filter::Linear);
  EXPECT_EQ(s.mip, gpu::Filter::Linear);
  EXPECT_FALSE(s.anisotropic);
  EXPECT_FALSE(s.comparison);
  EXPECT_EQ(s.u, gpu::Address::Wrap);
  EXPECT_EQ(s.v, gpu::Address::Wrap);
  EXPECT_EQ(s.w, gpu::Address::Wrap);
  EXPECT_EQ(s.compare, gpu::Compare::Never);
  EXPECT_EQ(s.maxAnisotropy, 1u);
  EXPECT_EQ(s.mipLodBias, 0.5f);
  EXPECT_EQ(s.minLod, 0.0f);
  EXPECT_EQ(s.maxLod, 16.0f);
}

TEST(SamplerValue, FilterCodesCombineIntoOneMode) {
  struct Case {
    const char* name;
    uint32_t mag, min, mip;
    uint32_t mode;
  } cases[] = {
      {"all zero: linear", 0, 0, 0, 3},
      {"point with linear mip", 1, 1, 0, 1},
      {"2 normalises to 1", 2, 2, 0, 1},
      {"linear with point mip", 0, 0, 1, 2},
      {"mip code 2 normalises to 1", 0, 0, 2, 2},
      {"magnification 1 with minification 0", 1, 0, 0, 0},
      {"anisotropic", 3, 3, 0, 4},
      {"comparison point", 5, 5, 5, 5},
      {"6 normalises to 5", 6, 6, 6, 5},
      {"comparison point, linear mip", 5, 5, 4, 6},
      {"comparison linear, point mip", 4, 4, 5, 7},
      {"comparison linear", 4, 4, 4, 8},
      {"comparison anisotropic", 7, 7, 0, 9},
      {"unnamed combination", 1, 3, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(zorxSamplerFlagsFromValue(Value(0, 0, 0, c.mag, c.min, c.mip, 0, 0)) & 0xF, c.mode) << c.name;
}

TEST(SamplerValue, AddressAnisotropyAndComparisonFields) {
  const std::pair<uint32_t, gpu::Address> address[] = {
      {0, gpu::Address::Wrap},   {1, gpu::Address::Mirror}, {2, gpu::Address::Clamp},  {3, gpu::Address::Clamp},
      {4, gpu::Address::Mirror}, {5, gpu::Address::Mirror}, {6, gpu::Address::Border}, {7, gpu::Address::Mirror},
      {8, gpu::Address::Wrap},   {15, gpu::Address::Wrap}};
  for (auto [code, mode] : address) {
    const gpu::SamplerDesc s = Device(Value(code, code, code, 0, 0, 0, 0, 0));
    EXPECT_EQ(s.u, mode) << code;
    EXPECT_EQ(s.v, mode) << code;
    EXPECT_EQ(s.w, mode) << code;
  }
  const std::pair<uint32_t, uint32_t> aniso[] = {{0, 1}, {1, 2},  {2, 2},   {3, 4},  {6, 4},
                                                 {7, 8}, {14, 8}, {15, 16}, {16, 1}, {255, 1}};
  for (auto [field, max] : aniso) EXPECT_EQ(Device(Value(0, 0, 0, 3, 3, 0, field, 0)).maxAnisotropy, max) << field;
  const gpu::SamplerDesc a = Device(Value(0, 0, 0, 3, 3, 0, 15, 0));
  EXPECT_TRUE(a.anisotropic);
  EXPECT_EQ(a.maxAnisotropy, 16u);

  const std::pair<uint32_t, gpu::Compare> compare[] = {
      {0, gpu::Compare::Never},        {1, gpu::Compare::Less},    {2, gpu::Compare::Equal},
      {3, gpu::Compare::LessEqual},    {4, gpu::Compare::Greater}, {5, gpu::Compare::NotEqual},
      {6, gpu::Compare::GreaterEqual}, {7, gpu::Compare::Always},  {8, gpu::Compare::Never}};
  for (auto [code, func] : compare) EXPECT_EQ(Device(Value(0, 0, 0, 4, 4, 4, 0, code)).compare, func) << code;
  // Bits 36 and up are not read.
  EXPECT_EQ(zorxSamplerFlagsFromValue(~uint64_t{0} << 36), zorxSamplerFlagsFromValue(0));
}

}  // namespace
