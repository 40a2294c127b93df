#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "device/rxdevice.h"
#include "resource/rxconstantbuffer.h"

namespace {

class ConstantBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxSetDeviceBackend(gpu::Backend::Null);
    rxWindowParams p;
    p.width = 16;
    p.height = 16;
    ASSERT_EQ(dev.Create(nullptr, p), kRxOk);
  }
  std::vector<std::string> BindLines() {
    std::vector<std::string> out;
    for (const std::string& l : dev.Gpu()->null()->log())
      if (l.rfind("setConstantBuffer", 0) == 0) out.push_back(l);
    return out;
  }
  rxDeviceD3D11 dev;
};

TEST_F(ConstantBufferTest, AFourByteBufferIsSixteenBytesOnTheGpu) {
  rxConstantBuffer cb(&dev);
  ASSERT_EQ(cb.Create(4), kRxOk);
  EXPECT_EQ(cb.Size(), 4u);
  EXPECT_EQ(cb.GpuSize(), 16u);
  EXPECT_EQ(dev.Gpu()->bufferDesc(cb.Buffer())->size, 16u);
  EXPECT_EQ(dev.Gpu()->bufferDesc(cb.Buffer())->bind, uint32_t(gpu::BindConstant));

  auto* p = static_cast<uint8_t*>(cb.Lock());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
  std::memset(p, 0xAB, 16);  // only the requested 4 bytes are uploaded
  cb.Unlock();
  EXPECT_FALSE(cb.Locked());
  EXPECT_EQ(cb.Lock(), p);  // later locks reuse the copy
  std::memset(p, 0, 16);
  cb.Unlock();
  p[0] = 0x11;  // overwritten by the read-back
  ASSERT_EQ(cb.Readback(), p);
  EXPECT_EQ(p[0], 0);

  rxConstantBuffer odd(&dev);
  ASSERT_EQ(odd.Create(20), kRxOk);
  EXPECT_EQ(odd.GpuSize(), 32u);  // whole 16-byte registers
}

TEST_F(ConstantBufferTest, ReadBackReturnsWhatWasUploaded) {
  rxConstantBuffer cb(&dev);
  ASSERT_EQ(cb.Create(8), kRxOk);
  const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::memcpy(cb.Lock(), data, 8);
  cb.Unlock();
  std::memset(cb.Lock(), 0, 8);  // not uploaded: no unlock
  auto* back = static_cast<uint8_t*>(cb.Readback());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(std::memcmp(back, data, 8), 0);
}

TEST_F(ConstantBufferTest, CreationFailureAndUnusedBuffers) {
  rxConstantBuffer cb(&dev);
  dev.Gpu()->null()->failCreations(1);
  EXPECT_EQ(cb.Create(64), kRxFail);
  EXPECT_EQ(cb.Lock(), nullptr);
  EXPECT_EQ(cb.Readback(), nullptr);
}

TEST_F(ConstantBufferTest, ANeverUpdatedBufferIsNotBoundAndNullUnbinds) {
  rxConstantBuffer cb(&dev);
  ASSERT_EQ(cb.Create(16), kRxOk);
  dev.Gpu()->finish();
  dev.Gpu()->null()->clearLog();
  rxBindConstantBuffer(&dev, 7, 3, &cb);
  dev.Gpu()->finish();
  EXPECT_TRUE(BindLines().empty());

  cb.Lock();
  cb.Unlock();
  rxDeviceShader vs, ps;
  vs.masks[rxDeviceShader::kConstantBuffers] = ps.masks[rxDeviceShader::kConstantBuffers] = 1u << 3;
  dev.SetShaders(&vs, &ps);
  rxBindConstantBuffer(&dev, 7, 3, &cb);
  rxBindConstantBuffer(&dev, 2, 3, nullptr);
  dev.Gpu()->finish();
  EXPECT_EQ(BindLines().size(), 5u);  // vertex and pixel, then a null unbinds all three stages
}

}  // namespace
