#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

#include "command/rxdrawcommand.h"
#include "device/rxdevice.h"
#include "file/rxfilesystem.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxtexturemanager.h"
#include "texture/rxtexture.h"
#include "ztp3builder.h"

namespace {

// A creator that counts its calls and answers as told; it makes no texture.
struct FakeCreator final : zorxTextureCreator {
  explicit FakeCreator(bool ok = true) : ok(ok) {}
  bool Create(zorxTextureEntry*) override {
    ++calls;
    return ok;
  }
  bool ok;
  int calls = 0;
};

// A creator that blocks inside Create until released.
struct GateCreator final : zorxTextureCreator {
  explicit GateCreator(bool ok) : ok(ok) {}
  bool Create(zorxTextureEntry*) override {
    std::unique_lock<std::mutex> l(m);
    entered = true;
    cv.notify_all();
    cv.wait(l, [&] { return open; });
    return ok;
  }
  void WaitEntered() {
    std::unique_lock<std::mutex> l(m);
    cv.wait(l, [&] { return entered; });
  }
  void Open() {
    std::lock_guard<std::mutex> l(m);
    open = true;
    cv.notify_all();
  }
  bool ok;
  std::mutex m;
  std::condition_variable cv;
  bool entered = false, open = false;
};

// The manager on a null device that is the process's current device.
class TextureManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxSetDeviceBackend(gpu::Backend::Null);
    rxWindowParams p;
    p.width = 16;
    p.height = 16;
    ASSERT_EQ(dev.Create(nullptr, p), kRxOk);
    zorxBridgeFlags = 7;
    zorxSetTextureIdBase(0);
    zorxSetTextureGroup(-1);
    zorxCreateTextureManager();
    m = zorxGetTextureManager();
  }
  void TearDown() override {
    zorxDestroyTextureManager();
    zorxBridgeFlags = 0;
  }
  rxDeviceD3D11 dev;
  zorxTextureManager* m = nullptr;
};

Ztp3Texture Texture(uint32_t id, uint16_t size = 4) {
  Ztp3Texture t;
  t.format = 14;
  t.width = t.height = size;
  t.id = id;
  t.pixels = Ztp3SolidChain(t, {0x10, 0x20, 0x30, 0xFF});
  return t;
}

TEST_F(TextureManagerTest, SharedRegistrationCountsUsesAndReferences) {
  FakeCreator a, b;
  ASSERT_EQ(m->Register(&a, 5, -1, nullptr), 1);
  ASSERT_EQ(m->Register(&b, 5, -1, nullptr), 1);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 0);
  EXPECT_EQ(m->UseCount(5), 2);
  EXPECT_EQ(m->RefCount(5), 2);
  zorxTextureEntry* e = m->Find(5);
  ASSERT_NE(e, nullptr);
  // A second id on the same entry (as render targets share attachments).
  FakeCreator unused;
  ASSERT_EQ(m->Register(&unused, 0x20000000, -1, e), 1);
  EXPECT_EQ(unused.calls, 0);
  EXPECT_EQ(m->Find(0x20000000), e);
  EXPECT_EQ(m->RefCount(5), 3);

  EXPECT_TRUE(m->Release(5));
  EXPECT_EQ(m->Find(5), e);
  EXPECT_TRUE(m->Release(5));
  EXPECT_EQ(m->Find(5), nullptr);
  EXPECT_FALSE(m->Release(5));
  EXPECT_EQ(m->Find(0x20000000), e);  // still referenced by the second id
  EXPECT_TRUE(m->Release(0x20000000));
}

TEST_F(TextureManagerTest, FailedCreatorLeavesTheIdFree) {
  FakeCreator bad(false), good;
  EXPECT_EQ(m->Register(&bad, 9, 3, nullptr), 0);
  EXPECT_EQ(m->Find(9), nullptr);
  EXPECT_EQ(m->GroupSize(3), 0u);
  EXPECT_EQ(m->Register(&good, 9, 3, nullptr), 1);
  EXPECT_EQ(good.calls, 1);
  EXPECT_NE(m->Find(9), nullptr);
}

TEST_F(TextureManagerTest, RelativeIdsUseTheThreadsBaseExceptForRelease) {
  FakeCreator c;
  ASSERT_EQ(m->Register(&c, 0x1007, -1, nullptr), 1);
  ASSERT_EQ(m->Register(&c, 0x10000000, -1, nullptr), 1);
  zorxTextureEntry* relative = m->Find(0x1007);
  zorxTextureEntry* absolute = m->Find(0x10000000);
  zorxSetTextureIdBase(0x1000);
  EXPECT_EQ(m->Find(7), relative);
  EXPECT_EQ(m->Find(0x10000000), absolute);
  EXPECT_FALSE(m->Release(7));  // no base added
  // Another thread has its own base (0).
  zorxTextureEntry* seen = relative;
  std::thread([&] { seen = m->Find(7); }).join();
  EXPECT_EQ(seen, nullptr);
  EXPECT_TRUE(m->Release(0x1007));
  zorxSetTextureIdBase(0);
}

// A group that lists an id twice releases it twice; an alias whose target is
// released with its group is cleared.
TEST_F(TextureManagerTest, GroupsReleaseEveryListingAndClearAliases) {
  FakeCreator c;
  ASSERT_EQ(m->Register(&c, 10, 1, nullptr), 1);
  ASSERT_EQ(m->Register(&c, 10, 1, nullptr), 1);
  ASSERT_EQ(m->Register(&c, 11, 2, nullptr), 1);
  EXPECT_EQ(m->GroupSize(1), 2u);
  m->SetAlias(10, 20);
  EXPECT_EQ(m->Find(20), m->Find(10));
  m->SetAlias(11, 20);  // re-pointed
  EXPECT_EQ(m->Find(20), m->Find(11));
  m->SetAlias(10, 20);
  m->ReleaseGroup(1);
  EXPECT_EQ(m->Find(10), nullptr);
  EXPECT_EQ(m->UseCount(10), 0);
  EXPECT_EQ(m->Find(20), nullptr);  // alias cleared with its target
  EXPECT_NE(m->Find(11), nullptr);
  m->ReleaseGroup(1);  // unknown now: nothing
  m->ReleaseGroup(2);
  EXPECT_EQ(m->Find(11), nullptr);
}

// A second registration of an id that another thread is creating waits for
// that creation and then takes its reference, or reports its failure.
TEST_F(TextureManagerTest, ConcurrentRegistrationWaitsForTheCreation) {
  for (bool ok : {true, false}) {
    GateCreator gate(ok);
    FakeCreator second;
    int firstResult = -1, secondResult = -1;
    std::thread first([&] { firstResult = m->Register(&gate, 42, -1, nullptr); });
    gate.WaitEntered();
    std::thread other([&] { secondResult = m->Register(&second, 42, -1, nullptr); });
    while (m->Waiting() == 0) std::this_thread::yield();
    // Other ids register meanwhile: creation runs without the manager lock.
    FakeCreator meanwhile;
    EXPECT_EQ(m->Register(&meanwhile, 43, -1, nullptr), 1);
    gate.Open();
    first.join();
    other.join();
    EXPECT_EQ(second.calls, 0) << ok;
    EXPECT_EQ(firstResult, ok ? 1 : 0);
    EXPECT_EQ(secondResult, ok ? 1 : 0);
    EXPECT_EQ(m->UseCount(42), ok ? 2 : 0);
    EXPECT_EQ(m->RefCount(42), ok ? 2 : 0);
    while (m->Release(42)) {
    }
    m->Release(43);
  }
}

TEST_F(TextureManagerTest, LoadContainerRegistersEveryTextureInTheGroup) {
  Ztp3Builder b;
  b.bigEndian = false;
  b.textures = {Texture(0x10000001), Texture(0x10000002), Texture(0x10000003)};
  const std::vector<uint8_t> block = b.Build();

  zorxSetTextureGroup(4);
  EXPECT_EQ(zorxLoadTextures(block.data(), block.size(), 100, 1), 3);
  for (uint32_t id : {100u, 101u, 102u}) {
    zorxTextureEntry* e = m->Find(id);
    ASSERT_NE(e, nullptr) << id;
    ASSERT_NE(e->handle->Texture(), nullptr);
    EXPECT_EQ(e->handle->Texture()->Width(), 4u);
  }
  EXPECT_EQ(m->GroupSize(4), 3u);
  EXPECT_EQ(zorxLoadTexturesToGroup(block.data(), block.size(), 0, 0, 5), 3);
  EXPECT_NE(m->Find(0x10000002), nullptr);
  zorxReleaseTextureGroup(4);
  zorxReleaseTextureGroup(5);
  EXPECT_EQ(m->Find(101), nullptr);
  EXPECT_EQ(m->Find(0x10000003), nullptr);

  Ztp3Builder empty;
  const std::vector<uint8_t> none = empty.Build();
  EXPECT_EQ(zorxLoadTextures(none.data(), none.size(), 0, 0), 0);
  zorxSetTextureGroup(-1);
}

// A texture that cannot be created ends the load with -1; the ones before it
// stay registered, the ones after it are not tried, and the failed id is not
// registered with an empty texture.
TEST_F(TextureManagerTest, LoadContainerStopsAtTheFirstTextureThatIsNotCreated) {
  struct Case {
    const char* name;
    uint8_t format;
    uint16_t width;
  } cases[] = {{"unknown format", 3, 4}, {"zero width", 14, 0}, {"format beyond the table", 30, 4}};
  for (const Case& c : cases) {
    Ztp3Builder b;
    b.bigEndian = false;
    Ztp3Texture bad = Texture(0x10000002);
    bad.format = c.format;
    bad.width = c.width;
    b.textures = {Texture(0x10000001), bad, Texture(0x10000003)};
    const std::vector<uint8_t> block = b.Build();
    EXPECT_EQ(zorxLoadTexturesToGroup(block.data(), block.size(), 0, 0, 6), -1) << c.name;
    EXPECT_NE(m->Find(0x10000001), nullptr) << c.name;
    EXPECT_EQ(m->Find(0x10000002), nullptr) << c.name;
    EXPECT_EQ(m->Find(0x10000003), nullptr) << c.name;
    EXPECT_EQ(m->GroupSize(6), 1u) << c.name;
    zorxReleaseTextureGroup(6);
  }
  // A container cut short is refused before anything is registered.
  Ztp3Builder b;
  b.bigEndian = false;
  b.textures = {Texture(0x10000001)};
  const std::vector<uint8_t> block = b.Build();
  EXPECT_EQ(zorxLoadTextures(block.data(), block.size() - 1, 0, 0), -1);
  EXPECT_EQ(m->Find(0x10000001), nullptr);
}

TEST_F(TextureManagerTest, LockRecordsTheUploadAndUnlockClearsTheFlag) {
  Ztp3Builder b;
  b.bigEndian = false;
  b.textures = {Texture(0x10000001)};
  const std::vector<uint8_t> block = b.Build();
  ASSERT_EQ(zorxLoadTextures(block.data(), block.size(), 0, 0), 1);
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(zorxLockTexture(0x10000099, &out), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(zorxUnlockTexture(0x10000099), 0);
  // With the thread's command list: the upload is recorded under key 0.
  rxCommandListPool pool(64 * 1024);
  rxCommandList* list = pool.AcquireList();
  zorxGetThreadDrawContext()->commandList = list;
  EXPECT_EQ(zorxLockTexture(0x10000001, &out), 1);
  zorxGetThreadDrawContext()->commandList = nullptr;
  EXPECT_NE(out, nullptr);
  EXPECT_TRUE(m->Find(0x10000001)->handle->Locked());
  ASSERT_NE(list->FirstRun(), nullptr);
  EXPECT_STREQ(list->FirstRun()->command->GetName(), "LockTexture");
  EXPECT_EQ(list->FirstRun()->command->key, 0u);
  EXPECT_EQ(zorxUnlockTexture(0x10000001), 1);
  EXPECT_FALSE(m->Find(0x10000001)->handle->Locked());
  zorxTextureMemoryInfo info{1, 1};
  EXPECT_EQ(zorxGetTextureMemoryInfo(&info), 1);
  EXPECT_EQ(info.first, 0u);
  EXPECT_EQ(info.second, 0u);
  EXPECT_TRUE(m->Release(0x10000001));
}

}  // namespace
