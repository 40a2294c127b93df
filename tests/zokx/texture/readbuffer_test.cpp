// Texture read buffers: a texture made from a one-texture container in
// memory and filled by the program.
#include <gtest/gtest.h>

#include <vector>

#include "faketextureservices.h"
#include "texture/zokxcritexturebuffer.h"
#include "renderbridge/zokxzotformat.h"
#include "texture/zokxtextureidmanager.h"

using testsupport::FakeTextureServices;

namespace {
class ReadBufferTest : public ::testing::Test {
 protected:
  void SetUp() override { zokxTextureIdManager::Create(8); }
  void TearDown() override { zokxTextureIdManager::Destroy(); }
  FakeTextureServices gpu;
};
}  // namespace

TEST_F(ReadBufferTest, BytesPerPixelByFormat) {
  struct Case {
    int32_t format;
    uint8_t bytes;
  };
  for (const Case& c : {Case{5, 1}, Case{6, 2}, Case{13, 2}, Case{14, 4}, Case{18, 4}, Case{19, 8}, Case{20, 16},
                        Case{0, 0}, Case{4, 0}, Case{21, 0}, Case{-1, 0}})
    EXPECT_EQ(zokxCriTextureBuffer::BytesPerPixel(c.format), c.bytes) << c.format;
}

TEST_F(ReadBufferTest, CreateUploadRelease) {
  zokxCriTextureBuffer b;
  ASSERT_EQ(b.GetFormat(), -1);
  // The fake gives the id a pixel buffer once it is created.
  gpu.createResult = 1;
  const uint32_t expectId = zokxTextureIdManager::Get()->Register(kZokxCriTextureBufferPath, "movie", 1);
  zokxTextureIdManager::Get()->Release(kZokxCriTextureBufferPath, "movie");
  gpu.pixels[expectId].assign(320 * 240 * 4, 0);
  ASSERT_TRUE(b.Create("movie", 14, 320, 240, 0));
  EXPECT_EQ(b.GetPixelBytes(), 307200u);
  EXPECT_EQ(b.GetTextureHandle(), expectId);
  EXPECT_GE(b.GetTextureGroup(), 0);
  ASSERT_EQ(gpu.creations.size(), 1u);
  const auto& c = gpu.creations[0];
  EXPECT_EQ(c.baseId, expectId);
  EXPECT_EQ(c.group, b.GetTextureGroup());
  zokxZotRecord r;
  std::vector<uint8_t> container = c.container;
  ASSERT_TRUE(zokxZotLocateRecord(container.data(), static_cast<uint32_t>(container.size()), 0, &r));
  EXPECT_EQ(r.format, 14);
  EXPECT_EQ(r.width, 320);
  EXPECT_EQ(r.dataSize, 307200u);
  EXPECT_EQ(r.Data()[307199], 0xFF);
  EXPECT_EQ(gpu.pixels[expectId][1000], 0xFF) << "filled after creation";
  EXPECT_TRUE(b.Create("other", 5, 4, 4, 0)) << "an existing texture stays";
  EXPECT_EQ(gpu.creations.size(), 1u);

  // Uploads never write past the texture.
  std::vector<uint8_t> frame(400000, 7);
  gpu.pixels[expectId].resize(307200);
  gpu.pixels[expectId].shrink_to_fit();
  EXPECT_TRUE(b.Upload(frame.data(), static_cast<uint32_t>(frame.size())));
  EXPECT_EQ(gpu.pixels[expectId][307199], 7);

  const int32_t group = b.GetTextureGroup();
  b.Release();
  EXPECT_EQ(b.GetTextureHandle(), 0u);
  EXPECT_EQ(zokxTextureIdManager::Get()->Find(kZokxCriTextureBufferPath, "movie"), 0u);
  ASSERT_EQ(gpu.releasedGroups.size(), 1u);
  EXPECT_EQ(gpu.releasedGroups[0], group);
  EXPECT_FALSE(b.Upload(frame.data(), 4));
}

TEST_F(ReadBufferTest, UnknownFormatAndFailedCreation) {
  zokxCriTextureBuffer unknown;
  gpu.createResult = -1;
  EXPECT_FALSE(unknown.Create("u", 3, 16, 16, 0));
  EXPECT_EQ(unknown.GetBytesPerPixel(), 0);
  EXPECT_EQ(unknown.GetPixelBytes(), 0u);
  EXPECT_EQ(unknown.GetTextureHandle(), 0u);
  EXPECT_EQ(zokxTextureIdManager::Get()->Find(kZokxCriTextureBufferPath, "u"), 0u) << "nothing stays registered";
  EXPECT_EQ(gpu.releasedGroups.size(), 1u);
}
