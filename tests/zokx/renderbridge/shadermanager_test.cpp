#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "draw/rxbridgecommands.h"
#include "command/rxenginecommands.h"
#include "device/rxdevice.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxtexturemanager.h"
#include "texture/rxtexture.h"
#include "zop4builder.h"

namespace {

// Our compiled test shaders (tests/shaders/bridgeparams.fx): constant buffer
// b0 {g_matWorldViewProj, color} read by both stages, b1 {alphaTestVal,
// tint} of the pixel stage, texture "diffuse" at t0 with its sampler at s0.
struct Code {
  std::vector<uint8_t> vs = Zop4ReadFile(QEL_TEST_SHADER_DIR "/out/bridgeparamsVS.fxo");
  std::vector<uint8_t> ps = Zop4ReadFile(QEL_TEST_SHADER_DIR "/out/bridgeparamsPS.fxo");
};
const Code& TestCode() {
  static const Code code;
  return code;
}

std::vector<uint8_t> Package(const std::vector<uint32_t>& ids, bool withPixel = true) {
  Zop4Builder b;
  for (uint32_t id : ids) b.shaders.push_back({id, TestCode().vs, withPixel ? TestCode().ps : std::vector<uint8_t>{}});
  return b.Build();
}

// Commands of a list in execution order: (short name, command).
std::vector<std::pair<std::string, rxDrawCommand*>> Commands(rxCommandList* list) {
  std::vector<std::pair<std::string, rxDrawCommand*>> out;
  for (auto* n = list->FirstRun(); n; n = list->NextRun(n))
    for (rxDrawCommand* c = n->command; c; c = c->next) out.emplace_back(c->GetName(), c);
  return out;
}

// Shaders on a null device that is the process's current device; the calling
// thread records into its own list.
class ShaderManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(TestCode().vs.empty());
    ASSERT_FALSE(TestCode().ps.empty());
    rxSetDeviceBackend(gpu::Backend::Null);
    rxWindowParams p;
    p.width = 16;
    p.height = 16;
    ASSERT_EQ(dev.Create(nullptr, p), kRxOk);
    ASSERT_EQ(rxStartDeviceServices(&dev), kRxOk);  // the sampler pool
    zorxCreateTextureManager();
    zorxCreateShaderManager();
    m = zorxGetShaderManager();
    list = pool.AcquireList();
    zorxGetThreadDrawContext()->commandList = list;
  }
  void TearDown() override {
    zorxGetThreadDrawContext()->commandList = nullptr;
    zorxDestroyShaderManager();
    zorxDestroyTextureManager();
    pool.Reset();
    rxStopDeviceServices(&dev);
  }
  rxDeviceD3D11 dev;
  rxCommandListPool pool{256 * 1024};
  rxCommandList* list = nullptr;
  zorxShaderManager* m = nullptr;
};

TEST_F(ShaderManagerTest, SlotsIdsAndUnload) {
  const std::vector<uint8_t> package = Package({7, 8, 9});
  ASSERT_EQ(zorxLoadShaders(package.data(), package.size(), 200, 1, 5), 3);
  ASSERT_EQ(zorxGetShaderCount(5), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(zorxGetShaderIdAt(5, i), 200 + i);
    EXPECT_EQ(m->ShaderAt(5, i)->Position(), i);
    EXPECT_EQ(zorxFindShader(200 + i), m->ShaderAt(5, i));
  }
  // The same ids in slot 6: the later shaders are the ones found.
  ASSERT_EQ(zorxLoadShaders(package.data(), package.size(), 200, 1, 6), 3);
  EXPECT_EQ(zorxFindShader(201), m->ShaderAt(6, 1));
  EXPECT_EQ(zorxUnloadShaders(6), 3);
  EXPECT_EQ(zorxFindShader(201), nullptr);
  EXPECT_EQ(zorxGetShaderCount(6), 0);
  EXPECT_EQ(zorxUnloadShaders(6), 0);
  EXPECT_EQ(zorxGetShaderCount(5), 3);
  // Without flag bit 0 the stored ids count.
  ASSERT_EQ(zorxLoadShaders(package.data(), package.size(), 200, 0, 7), 3);
  EXPECT_EQ(zorxFindShader(8), m->ShaderAt(7, 1));
  EXPECT_EQ(zorxGetShaderIdAt(7, 3), -1);
}

TEST_F(ShaderManagerTest, AssignedAndChangedIdsRepointTheOldId) {
  // The package stores 300 twice; assigning 400, 401 moves the stored id
  // away from both, and the older slot-4 shader with id 300 takes it back.
  const std::vector<uint8_t> old = Package({300});
  ASSERT_EQ(zorxLoadShaders(old.data(), old.size(), 0, 0, 4), 1);
  zorxShader* keeper = zorxFindShader(300);
  const std::vector<uint8_t> twice = Package({300, 300});
  ASSERT_EQ(zorxLoadShaders(twice.data(), twice.size(), 400, 1, 5), 2);
  EXPECT_EQ(zorxFindShader(300), keeper);
  zorxShader* a = zorxFindShader(400);
  ASSERT_NE(a, nullptr);

  a->SetId(400);  // unchanged
  EXPECT_EQ(zorxFindShader(400), a);
  a->SetId(300);
  EXPECT_EQ(zorxFindShader(300), a);
  EXPECT_EQ(zorxFindShader(400), nullptr);  // no other shader had 400
  a->SetId(500);
  EXPECT_EQ(zorxFindShader(300), keeper);  // re-pointed to the other shader with 300
  EXPECT_EQ(zorxFindShader(500), a);
}

TEST_F(ShaderManagerTest, RejectedPackagesLoadNothing) {
  Zop4Builder b;
  b.version = 2;
  b.shaders = {{1, TestCode().vs, TestCode().ps}};
  std::vector<uint8_t> v2 = b.Build();
  EXPECT_EQ(zorxLoadShaders(v2.data(), v2.size(), 0, 0, 1), -2);
  std::vector<uint8_t> cut = Package({1});
  EXPECT_EQ(zorxLoadShaders(cut.data(), cut.size() - 1, 0, 0, 1), -2);
  EXPECT_EQ(zorxGetShaderCount(1), 0);
  EXPECT_EQ(zorxFindShader(1), nullptr);
}

// Damaged bytes in a package's code (a reflection name, the program text,
// an id) would be read as other code: the package is refused as damaged
// and nothing of it loads, wherever the bytes lie.
TEST_F(ShaderManagerTest, DamagedPackagesAreRefusedByTheirCheckWord) {
  const std::vector<uint8_t> good = Package({1, 2});
  const size_t firstCode = 16 + 8;  // the first entry's id and vertex size
  struct Case {
    const char* name;
    size_t at;
  } cases[] = {{"entry count", 14},
               {"shader id", 16},
               {"vertex code", firstCode + TestCode().vs.size() / 2},
               {"pixel code's end", firstCode + TestCode().vs.size() + 4 + TestCode().ps.size() - 1},
               {"last byte", good.size() - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> damaged = good;
    damaged[c.at] ^= 0xFF;
    const int loaded = zorxLoadShaders(damaged.data(), damaged.size(), 0, 0, 1);
    // (a count beyond the entries is refused as unreadable before its check)
    EXPECT_EQ(loaded, c.at == 14 ? -2 : -3);
    EXPECT_EQ(zorxGetShaderCount(1), 0);
  }
  EXPECT_EQ(zorxLoadShaders(good.data(), good.size(), 0, 0, 1), 2);
}

TEST_F(ShaderManagerTest, ParameterIndicesFromTheMergedReflection) {
  const std::vector<uint8_t> package = Package({10});
  ASSERT_EQ(zorxLoadShaders(package.data(), package.size(), 0, 0, 2), 1);
  zorxShader* s = zorxFindShader(10);
  ASSERT_NE(s, nullptr);
  // b0 once (both stages declare it), then b1.
  ASSERT_EQ(s->ConstantBuffers().size(), 2u);
  EXPECT_EQ(s->ConstantBuffers()[0].slot, 0u);
  EXPECT_EQ(s->ConstantBuffers()[0].size, 80u);
  EXPECT_EQ(s->ConstantBuffers()[1].slot, 1u);
  const int wvp = zorxGetShaderParam(10, "g_matWorldViewProj");
  const int color = zorxGetShaderParam(10, "color");
  const int alpha = zorxGetShaderParam(10, "alphaTestVal");
  const int tint = zorxGetShaderParam(10, "tint");
  EXPECT_EQ(wvp, 0);
  EXPECT_EQ(color, 1);
  EXPECT_EQ(alpha, 2);
  EXPECT_EQ(tint, 3);
  EXPECT_EQ(zorxGetShaderParam(10, "color"), color);          // the same on every call
  EXPECT_EQ(m->ConstantParamAt(tint)->variable->offset, 4u);  // HLSL packing kept
  EXPECT_EQ(s->WellKnownParam(zorxShader::kWorldViewProj), wvp);
  EXPECT_EQ(s->WellKnownParam(zorxShader::kColor), color);
  EXPECT_EQ(s->WellKnownParam(zorxShader::kAlphaTestVal), alpha);
  EXPECT_EQ(s->WellKnownParam(zorxShader::kTransform), -1);
  // Missing names create nothing; the texture gets constant count + 0.
  EXPECT_EQ(zorxGetShaderParam(10, "missing"), -1);
  EXPECT_EQ(zorxGetShaderParam(11, "color"), -1);
  EXPECT_EQ(zorxGetShaderParam(10, "diffuse"), 4);
  EXPECT_EQ(zorxGetShaderParam(10, "diffuse"), 4);
  EXPECT_EQ(s->FindParam("diffuse"), 4);
}

// Apply records SetShader, then per constant buffer its update and bind, then
// a texture bind and a sampler per bound texture, from the calling thread's
// copies only.
TEST_F(ShaderManagerTest, ApplyRecordsTheCallingThreadsValues) {
  const std::vector<uint8_t> package = Package({10});
  ASSERT_EQ(zorxLoadShaders(package.data(), package.size(), 0, 0, 2), 1);
  zorxShader* s = zorxFindShader(10);
  const int color = zorxGetShaderParam(10, "color");
  const int diffuse = zorxGetShaderParam(10, "diffuse");
  const float mine[4] = {1, 2, 3, 4};
  zorxSetShaderParam(color, mine);
  zorxSetShaderTexture(diffuse, 0x10000001, 0, 0.0f);

  // Another thread sets its own value and applies into its own list.
  rxCommandListPool otherPool(64 * 1024);
  std::thread([&] {
    zorxInitThreadDrawState(0);
    zorxRegisterShaderThread();
    zorxGetThreadDrawContext()->commandList = otherPool.AcquireList();
    const float theirs[4] = {9, 9, 9, 9};
    zorxSetShaderParam(color, theirs);
    s->Apply(7);
    const auto cmds = Commands(zorxGetThreadDrawContext()->commandList);
    ASSERT_GE(cmds.size(), 2u);
    auto* update = static_cast<rxDrawCommand_UpdateConstantBuffer*>(cmds[1].second);
    EXPECT_EQ(std::memcmp(static_cast<const uint8_t*>(update->data) + 64, theirs, 16), 0);
    EXPECT_EQ(cmds.size(), 5u);  // no texture bound on this thread
    zorxGetThreadDrawContext()->commandList = nullptr;
    zorxUnregisterShaderThread();
    zorxReleaseThreadDrawState();
  }).join();

  s->Apply(42);
  const auto cmds = Commands(list);
  std::vector<std::string> names;
  for (auto& [name, c] : cmds) {
    names.push_back(name);
    EXPECT_EQ(c->key, 42u) << name;
  }
  const std::vector<std::string> want = {
      "SetShader",          "UpdateConstantBuffer", "BindConstantBuffer",      "UpdateConstantBuffer",
      "BindConstantBuffer", "BindTexture",          "zorxDrawCommand_Function"};
  ASSERT_EQ(names, want);
  auto* setShader = static_cast<rxDrawCommand_SetShader*>(cmds[0].second);
  EXPECT_EQ(setShader->vertexShader, s->VertexShader());
  EXPECT_EQ(setShader->pixelShader, s->PixelShader());
  auto* update = static_cast<rxDrawCommand_UpdateConstantBuffer*>(cmds[1].second);
  ASSERT_EQ(update->bytes, 80u);
  EXPECT_EQ(std::memcmp(static_cast<const uint8_t*>(update->data) + 64, mine, 16), 0);
  EXPECT_EQ(static_cast<rxDrawCommand_BindConstantBuffer*>(cmds[2].second)->slot, 0);
  EXPECT_EQ(static_cast<rxDrawCommand_BindConstantBuffer*>(cmds[4].second)->slot, 1);
  EXPECT_EQ(static_cast<rxDrawCommand_BindTexture*>(cmds[5].second)->slot, 0);
  EXPECT_EQ(cmds[6].second->kind, 13u);
  EXPECT_STREQ(cmds[6].second->GetClassName(), "rxDrawCommand_zorxDrawCommand_Function");

  // Executed on the device, the sampler command binds a sampler at the
  // texture's register of the pixel stage that samples it.
  dev.Gpu()->finish();
  dev.Gpu()->null()->clearLog();
  for (auto& [name, c] : cmds) c->Execute();
  dev.Gpu()->finish();
  int samplerBinds = 0;
  for (const std::string& line : dev.Gpu()->null()->log())
    if (line.rfind("setSampler 1 0 ", 0) == 0 && line != "setSampler 1 0 0") ++samplerBinds;
  EXPECT_EQ(samplerBinds, 1);
}

TEST_F(ShaderManagerTest, TextureBindingsResolveAtApplyAndReset) {
  const std::vector<uint8_t> package = Package({10});
  ASSERT_EQ(zorxLoadShaders(package.data(), package.size(), 0, 0, 2), 1);
  zorxShader* s = zorxFindShader(10);
  const int diffuse = zorxGetShaderParam(10, "diffuse");
  // A texture registered at 0x1007 and bound as 7 with the thread's base.
  struct Creator : zorxTextureCreator {
    bool Create(zorxTextureEntry* e) override { return e->handle->Create(4, 4, 19, 1, 0, 4, false) == kRxOk; }
  } creator;
  zorxTextureManager* tm = zorxGetTextureManager();
  ASSERT_EQ(tm->Register(&creator, 0x1007, -1, nullptr), 1);
  const rxTexture* texture = tm->Find(0x1007)->handle->Texture();
  zorxSetTextureIdBase(0x1000);
  zorxSetShaderTexture(diffuse, 5, 0, 0.0f);
  zorxSetShaderTexture(diffuse, 7, 0x33, 0.0f);  // the second binding wins, listed once
  zorxSetTextureIdBase(0);
  EXPECT_TRUE(s->IsTextureBound(7));
  EXPECT_FALSE(s->IsTextureBound(5));

  auto boundTexture = [&]() -> const rxTexture* {
    pool.Reset();
    list = pool.AcquireList();
    zorxGetThreadDrawContext()->commandList = list;
    s->Apply(1);
    const rxTexture* found = nullptr;
    int binds = 0;
    for (auto& [name, c] : Commands(list))
      if (name == "BindTexture") {
        found = static_cast<rxDrawCommand_BindTexture*>(c)->texture;
        ++binds;
      }
    EXPECT_LE(binds, 1);
    return binds ? found : reinterpret_cast<const rxTexture*>(-1);
  };
  EXPECT_EQ(boundTexture(), texture);
  // Released after the binding: the missing-texture image (here empty), never
  // the released texture.
  ASSERT_TRUE(tm->Release(0x1007));
  EXPECT_EQ(boundTexture(), tm->GetErrorTexture()->Texture());
  // Registered again under the same id: the new texture.
  ASSERT_EQ(tm->Register(&creator, 0x1007, -1, nullptr), 1);
  EXPECT_EQ(boundTexture(), tm->Find(0x1007)->handle->Texture());

  s->ResetThreadParams();
  EXPECT_EQ(boundTexture(), reinterpret_cast<const rxTexture*>(-1));  // no texture bound
  for (auto& [name, c] : Commands(list))
    if (name == "UpdateConstantBuffer") {
      auto* u = static_cast<rxDrawCommand_UpdateConstantBuffer*>(c);
      for (uint32_t i = 0; i < u->bytes; ++i) ASSERT_EQ(static_cast<const uint8_t*>(u->data)[i], 0) << i;
    }
  tm->Release(0x1007);
}

// Threads registered before or after a load get records for every shader;
// a package entry without pixel code gives a shader without a pixel stage.
TEST_F(ShaderManagerTest, ThreadRecordsFollowRegistrationAndLoads) {
  std::promise<void> registered, loaded;
  std::future<void> loadedFuture = loaded.get_future();
  bool before = false, after = false;
  std::thread t([&] {
    zorxRegisterShaderThread();
    registered.set_value();
    loadedFuture.wait();
    before = zorxFindShader(20) && zorxFindShader(20)->ThreadRecord() != nullptr;
    zorxUnregisterShaderThread();
  });
  registered.get_future().wait();
  const std::vector<uint8_t> package = Package({20}, false);
  ASSERT_EQ(zorxLoadShaders(package.data(), package.size(), 0, 0, 3), 1);
  loaded.set_value();
  t.join();
  EXPECT_TRUE(before);
  std::thread([&] {
    zorxRegisterShaderThread();
    after = zorxFindShader(20)->ThreadRecord() != nullptr;
    zorxUnregisterShaderThread();
    EXPECT_EQ(zorxFindShader(20)->ThreadRecord(), nullptr);
  }).join();
  EXPECT_TRUE(after);

  zorxShader* s = zorxFindShader(20);
  EXPECT_NE(s->VertexShader(), nullptr);
  EXPECT_EQ(s->PixelShader(), nullptr);
  s->Apply(3);
  auto* set = static_cast<rxDrawCommand_SetShader*>(Commands(list).at(0).second);
  EXPECT_EQ(set->pixelShader, nullptr);
}

// A drawing thread that registers before the manager is made (the engine's
// draw workers start before the shader pack loads) gets its own records once
// the manager exists: its values reach its own list, not another thread's.
TEST_F(ShaderManagerTest, AThreadRegisteredBeforeTheManagerGetsItsRecords) {
  zorxDestroyShaderManager();
  std::promise<void> registered, loaded;
  std::future<void> loadedFuture = loaded.get_future();
  bool recorded = false, ownValues = false;
  rxCommandListPool otherPool(64 * 1024);
  std::thread t([&] {
    zorxInitThreadDrawState(0);
    zorxRegisterShaderThread();
    registered.set_value();
    loadedFuture.wait();
    zorxShader* shader = zorxFindShader(30);
    recorded = shader != nullptr && shader->ThreadRecord() != nullptr;
    if (shader != nullptr) {
      zorxGetThreadDrawContext()->commandList = otherPool.AcquireList();
      const float theirs[4] = {7, 7, 7, 7};
      zorxSetShaderParam(zorxGetShaderParam(30, "color"), theirs);
      shader->Apply(5);
      const auto cmds = Commands(zorxGetThreadDrawContext()->commandList);
      ownValues =
          cmds.size() >= 2 && cmds[1].first == "UpdateConstantBuffer" &&
          std::memcmp(
              static_cast<const uint8_t*>(static_cast<rxDrawCommand_UpdateConstantBuffer*>(cmds[1].second)->data) + 64,
              theirs, 16) == 0;
      zorxGetThreadDrawContext()->commandList = nullptr;
    }
    zorxUnregisterShaderThread();
    zorxReleaseThreadDrawState();
  });
  registered.get_future().wait();
  zorxCreateShaderManager();
  m = zorxGetShaderManager();
  const std::vector<uint8_t> package = Package({30});
  const int loadedCount = zorxLoadShaders(package.data(), package.size(), 0, 0, 2);
  loaded.set_value();
  t.join();
  ASSERT_EQ(loadedCount, 1);
  EXPECT_TRUE(recorded) << "the early thread's records for the shader";
  EXPECT_TRUE(ownValues) << "the early thread's own value in its own list";
}

}  // namespace
