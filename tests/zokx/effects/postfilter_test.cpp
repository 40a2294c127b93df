// The post-effect manager and the post filter stack on recording pass
// operations: which shaders, parameters, targets and sequences the passes
// ask of the render bridge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw/rxbridgecommands.h"
#include "device/rxdevice.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayermotionblur.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxpostfilter.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxview.h"
#include "faketextureservices.h"
#include "file/zokxfilemountmanager.h"
#include "memory/zokxmemory.h"
#include "renderbridge/zokxzotformat.h"
#include "posteffecttexturebuilder.h"
#include "recordingpassops.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxtexturemanager.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using testsupport::RecordingPassOps;

zokxSceneTargets g_targets;
zokxSceneTargets Targets() { return g_targets; }

class PostFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    targetOps_.create = [](int32_t, uint32_t, uint32_t, uint32_t, uint32_t) {};
    targetOps_.createAlias = [](int32_t, uint32_t, uint32_t, uint32_t, uint32_t, int32_t) {};
    targetOps_.createMulti = [](uint32_t, const int32_t*, int32_t, uint32_t, uint32_t, uint32_t, uint32_t) {};
    targetOps_.destroy = [](int32_t) {};
    targetOps_.setSampleCount = [](int32_t, uint32_t) {};
    targetOps_.freeVideoMemory = []() -> uint64_t { return 0; };
    zokxSetRenderTargetOps(&targetOps_);
    zokxRenderTextureManager::Initialize();
    textures_ = zokxRenderTextureManager::GetInstance();
    // Scene and velocity targets of the system's usage, never lent.
    g_targets = zokxSceneTargets{};
    g_targets.scene = textures_->CreateMultiTexture(2, 0, 1280, 720, 0x20001, 0, 2);
    g_targets.velocity = textures_->CreateMultiTexture(1, 0, 1280, 720, 0x20001, 0, 2);
    g_targets.screenWidth = g_targets.renderWidth = 1280;
    g_targets.screenHeight = g_targets.renderHeight = 720;
    zokxSetSceneTargetSource(&Targets);
    env_ = zokxDrawEnv::CreateForThread();

    // What the manager's start-up leaves when the pack cannot be read: the
    // filter stack, without work textures or glare atlas; the atlas is laid
    // out here as a start-up with the pack does, so that no test depends on
    // one run before it.
    post_ = zokxPostEffectManager::GetInstance();
    zokxPostEffectManager::Shutdown();
    *post_ = zokxPostEffectManager{};
    EXPECT_FALSE(zokxPostEffectManager::Initialize());
    ASSERT_NE(post_->GetFilterStack(), nullptr);
    zokxPostFilterStack::SetGlareAreas(1280, 720);
    AddWorkTextures(3, 1);
    AddWorkTextures(2, 3);
    post_->SetCamera(&view_);
    rec_.Clear();
  }
  void TearDown() override {
    zokxPostEffectManager::Shutdown();
    *post_ = zokxPostEffectManager{};
    zokxSetSceneTargetSource(nullptr);
    zokxRenderTextureManager::Shutdown();
    zokxSetRenderTargetOps(nullptr);
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
  }
  void AddWorkTextures(int count, uint32_t format) {
    for (int i = 0; i < count; ++i) textures_->CreateTexture(1280, 720, format, 0, 1);
  }
  zokxPostFilterStack& Stack() { return *post_->GetFilterStack(); }
  int32_t Scene() const { return g_targets.scene->GetTargetId(0); }

  // Shader ids of the sprites drawn, in order.
  std::vector<int32_t> Shaders() const {
    std::vector<int32_t> ids;
    for (const zokxLayerSpriteDesc& s : rec_.sprites) ids.push_back(s.shader);
    return ids;
  }
  int Drew(int32_t shader) const {
    const std::vector<int32_t> ids = Shaders();
    return static_cast<int>(std::count(ids.begin(), ids.end(), shader));
  }
  std::vector<float> ParamX(int32_t shader, const std::string& name) const {
    std::vector<float> xs;
    for (const auto& p : rec_.paramLog)
      if (p.shader == shader && p.name == name) xs.push_back(p.values[0]);
    return xs;
  }
  // Every work texture is back after a pass.
  void ExpectAllReturned() const {
    for (uint32_t n = 0; n < textures_->GetCount(); ++n) EXPECT_EQ(textures_->GetAt(n)->inUse, 0) << "texture " << n;
  }

  RecordingPassOps rec_;
  zokxRenderTargetOps targetOps_{};
  zokxRenderTextureManager* textures_ = nullptr;
  zokxDrawEnv* env_ = nullptr;
  zokxPostEffectManager* post_ = nullptr;
  zokxView view_{1};
};

// The generated gradient and normal textures, read as the loader reads them
// (file order converted to the machine's), hold blue, green, red, alpha: a
// grey ramp from black to white, fully opaque, and the flat normal
// (128, 128, 255).
TEST(PostEffectTextures, TexelsLoadInBlueGreenRedAlphaOrder) {
  struct Case {
    const char* path;
    uint32_t x;
    uint8_t bgra[4];
  } cases[] = {
      {"data/system/grd00.tex.tgbin", 0, {0x00, 0x00, 0x00, 0xFF}},
      {"data/system/grd00.tex.tgbin", 255, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"data/system/grd00.tex.tgbin", 51, {51, 51, 51, 0xFF}},
      {"data/system/nml00.tex.tgbin", 2, {0xFF, 0x80, 0x80, 0xFF}},
  };
  const std::vector<testsupport::GameDataFile> files = testsupport::BuildPostEffectTextureFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " x " + std::to_string(c.x));
    auto file = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.path == c.path; });
    ASSERT_NE(file, files.end());
    std::vector<uint8_t> bytes = file->bytes;
    const char magic[4] = {'Z', 'T', 'P', '3'};
    auto at = std::search(bytes.begin(), bytes.end(), magic, magic + 4);
    ASSERT_NE(at, bytes.end());
    uint8_t* container = &*at;
    const uint32_t size = static_cast<uint32_t>(bytes.end() - at);
    ASSERT_TRUE(zokxZotConvertToNative(container, size));
    zokxZotRecord record;
    ASSERT_TRUE(zokxZotLocateRecord(container, size, 0, &record));
    ASSERT_EQ(record.format, 14);
    ASSERT_LT(c.x, record.width);
    const uint8_t* texel = record.Data() + c.x * 4;
    EXPECT_EQ(std::vector<uint8_t>(texel, texel + 4), std::vector<uint8_t>(c.bgra, c.bgra + 4));
  }
}

TEST_F(PostFilterTest, GlareAreasLayACellGridOverTheScreen) {
  struct Row {
    const char* name;
    uint32_t w, h;
    float cellW, cellH;
    float xs[3], ys[3];
  };
  const Row rows[] = {
      {"1280x720", 1280, 720, 320, 180, {80, 480, 880}, {45, 270, 495}},
      {"1920x1080, gaps 120 and 67", 1920, 1080, 480, 270, {120, 720, 1320}, {67, 404, 741}},
  };
  for (const Row& r : rows) {
    zokxPostFilterStack::SetGlareAreas(r.w, r.h);
    for (uint32_t cell = 0; cell < 9; ++cell) {
      EXPECT_EQ(zokxGetGlareArea(cell, 0), r.xs[cell % 3]) << r.name << " cell " << cell;
      EXPECT_EQ(zokxGetGlareArea(cell, 1), r.ys[cell / 3]) << r.name << " cell " << cell;
      EXPECT_EQ(zokxGetGlareArea(cell, 2), r.cellW) << r.name;
      EXPECT_EQ(zokxGetGlareArea(cell, 3), r.cellH) << r.name;
    }
  }
  EXPECT_EQ(zokxGetGlareArea(9, 0), 0.0f);
  EXPECT_EQ(zokxGetGlareArea(0, 4), 0.0f);
  EXPECT_EQ(zokxGetGlareArea(0xFFFFFFFFu, 0), 0.0f);
}

TEST_F(PostFilterTest, GlareWithoutIntensityAndNoDepthIsOneBlit) {
  post_->glareOn = 1;
  post_->SetParam(2, 0.0f);  // intensity
  const int32_t input = 777, mask = 778;
  Stack().SetGlareEnabled(1);
  Stack().Draw(Scene(), input, mask);
  const std::vector<std::string> blit = {
      "target " + std::to_string(Scene()), "begin", "push", "identity", "sprite", "pop", "next", "default-target"};
  EXPECT_EQ(rec_.log, blit);
  ASSERT_EQ(rec_.sprites.size(), 1u);
  EXPECT_EQ(rec_.sprites[0].shader, -1);
  EXPECT_EQ(rec_.sprites[0].textureId, static_cast<uint32_t>(input));

  // With intensity the bright pass, the levels and the composite run, and
  // every work texture comes back.
  rec_.Clear();
  post_->SetParam(2, 1.0f);
  Stack().Draw(Scene(), input, mask);
  EXPECT_EQ(Drew(kZokxShaderGlareBrightPass), 1);
  EXPECT_EQ(Drew(kZokxShaderGlareLevels), 1);
  EXPECT_EQ(Drew(kZokxShaderGlareComposite), 1);
  EXPECT_EQ(rec_.sprites.back().shader, kZokxShaderGlareComposite);
  // Levels 0 and 1 in the atlas, 2 and 3 in the second format-3 texture.
  EXPECT_EQ(rec_.Param(kZokxShaderGlareLevels, "param")[2], 1.5f);
  ExpectAllReturned();
}

TEST_F(PostFilterTest, DepthOfFieldShaderBySwitchesAndChannelSeven) {
  struct Row {
    const char* name;
    int32_t dof, softFocus;
    float channel7;
    int32_t shader;
    bool coefficientPass;
  };
  const Row rows[] = {
      {"depth of field", 1, 0, 0.25f, kZokxShaderDof, true},
      {"depth of field, skip", 1, 0, 0.0f, kZokxShaderDofSkip, false},
      {"both", 1, 1, 0.25f, kZokxShaderSoftFocusDof, true},
      {"both, skip", 1, 1, 0.0f, kZokxShaderSoftFocusDofSkip, false},
      {"soft focus alone", 0, 1, 0.25f, kZokxShaderSoftFocus, false},
  };
  for (const Row& r : rows) {
    rec_.Clear();
    post_->dofOn = r.dof;
    post_->softFocusOn = r.softFocus;
    post_->SetParam(8, 0.5f);
    post_->SetParam(7, r.channel7);
    post_->Draw();
    EXPECT_EQ(Drew(r.shader), 1) << r.name;
    EXPECT_EQ(Drew(kZokxShaderDofCoefficient), r.coefficientPass ? 1 : 0) << r.name;
    // Cells 7 and 8 are blurred in every case; the coefficients twice more.
    EXPECT_EQ(Drew(0x1100000a), r.coefficientPass ? 4 : 2) << r.name;
    ExpectAllReturned();
  }
  // Depth of field off and soft focus without strength: nothing to blur.
  rec_.Clear();
  post_->dofOn = 0;
  post_->SetParam(8, 0.0f);
  post_->Draw();
  EXPECT_EQ(Drew(kZokxShaderSoftFocus), 0);
}

TEST_F(PostFilterTest, RadialBlurChannels) {
  post_->blurOn = 1;
  post_->SetParam(15, 1.5f);  // stored as 1.0
  post_->SetParam(16, 2.0f);  // three steps
  post_->SetParam(17, 0.04f);
  post_->Draw();
  EXPECT_EQ(Drew(kZokxShaderHalfCopy), 1);
  EXPECT_EQ(Drew(kZokxShaderRadialBlurStep), 3);
  const std::vector<float> steps = ParamX(kZokxShaderRadialBlurStep, "param");
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_FLOAT_EQ(steps[0], -0.0004f);
  EXPECT_FLOAT_EQ(steps[1], -0.0002f);
  EXPECT_FLOAT_EQ(steps[2], -0.0001f);
  const zokxLayerSpriteDesc& composite = rec_.sprites.back();
  EXPECT_EQ(composite.flags, 0x661u);
  EXPECT_EQ(composite.colour[3], 1.0f);
  ExpectAllReturned();
  for (float strength : {0.25f, 3.0f}) {
    rec_.Clear();
    post_->SetParam(15, strength);
    post_->Draw();
    EXPECT_EQ(rec_.sprites.back().colour[3], std::min(strength, 1.0f)) << strength;
  }

  // The kind: 1.0 gives the first directional variant, 2.6 leaves it,
  // -0.5 gives the radial kind again.
  struct Row {
    float value;
    int32_t shader;
  };
  for (const Row& r : {Row{1.0f, kZokxShaderDirectionalBlur1}, Row{2.6f, kZokxShaderDirectionalBlur1},
                       Row{2.49f, kZokxShaderDirectionalBlur2}, Row{-0.5f, kZokxShaderRadialBlurStep}}) {
    rec_.Clear();
    post_->SetParam(12, r.value);
    post_->Draw();
    EXPECT_EQ(Drew(r.shader), 3) << r.value;
  }

  // Strength -1.0 stores 0: the pass is off.
  rec_.Clear();
  post_->SetParam(15, -1.0f);
  post_->Draw();
  EXPECT_EQ(Drew(kZokxShaderHalfCopy), 0);
}

TEST_F(PostFilterTest, ColourConversionModes) {
  post_->colorConvertOn = 1;
  struct Row {
    const char* name;
    float channel18;
    int32_t shader;
    bool param;
  };
  const Row rows[] = {
      {"0", 0.0f, kZokxShaderColorConvert0, false},
      {"0.5 rounds up", 0.5f, kZokxShaderColorConvert1, false},
      {"2", 2.2f, kZokxShaderColorConvert2, false},
      {"3 with its values", 3.0f, kZokxShaderColorConvert3, true},
      {"4.49 gives 4", 4.49f, kZokxShaderColorConvert4, true},
      {"4.5 leaves 4", 4.5f, kZokxShaderColorConvert4, true},
  };
  for (const Row& r : rows) {
    rec_.Clear();
    post_->SetParam(18, r.channel18);
    post_->Draw();
    EXPECT_EQ(Drew(r.shader), 1) << r.name;
    EXPECT_EQ(rec_.params.count({r.shader, "param"}), r.param ? 1u : 0u) << r.name;
  }
  // Channels 20 and 21 write the second and third values.
  rec_.Clear();
  post_->SetParam(20, 0.3f);
  post_->SetParam(21, 0.7f);
  post_->Draw();
  EXPECT_EQ(rec_.Param(kZokxShaderColorConvert4, "param")[0], 0.3f);
  EXPECT_EQ(rec_.Param(kZokxShaderColorConvert4, "param")[1], 0.7f);

  // A mode outside 0-4 falls back to greyscale, without values.
  rec_.Clear();
  Stack().SetColorConvertMode(7);
  post_->Draw();
  EXPECT_EQ(Drew(kZokxShaderColorConvert0), 1);
  EXPECT_EQ(rec_.params.count({kZokxShaderColorConvert0, "param"}), 0u);
  // Strength 0 draws nothing.
  rec_.Clear();
  post_->SetParam(19, 0.0f);
  post_->Draw();
  EXPECT_EQ(Drew(kZokxShaderColorConvert0), 0);
}

TEST_F(PostFilterTest, StepConversionAndAntiAliasing) {
  post_->stepConvertOn = 1;
  post_->Draw();
  EXPECT_EQ(Drew(kZokxShaderStepConvert), 0);  // both alphas 0
  rec_.Clear();
  post_->SetParam(63, 1.0f);  // alpha of colour 2
  post_->Draw();
  EXPECT_EQ(Drew(kZokxShaderStepConvert), 1);
  EXPECT_EQ(rec_.Param(kZokxShaderStepConvert, "color2")[3], 1.0f);

  // Selector 0: no anti-alias pass and no copy back; 1 and 2 pick a shader
  // and copy the result back into the scene.
  struct Row {
    int32_t selector;
    int32_t shader;
  };
  post_->stepConvertOn = 0;
  for (const Row& r : {Row{0, -2}, Row{1, kZokxShaderAntiAlias1}, Row{2, kZokxShaderAntiAlias2}}) {
    rec_.Clear();
    post_->antiAliasSelector = r.selector;
    post_->Draw();
    EXPECT_EQ(Drew(kZokxShaderAntiAlias1) + Drew(kZokxShaderAntiAlias2), r.selector != 0 ? 1 : 0);
    // Without glare, depth of field and motion blur the scene's copy into
    // the scratch texture and back is left out; with anti-aliasing its pass
    // and the copy back.
    EXPECT_EQ(rec_.sprites.size(), r.selector != 0 ? 2u : 0u) << r.selector;
    if (r.selector != 0) {
      EXPECT_EQ(Drew(r.shader), 1);
      EXPECT_EQ(rec_.sprites.back().shader, -1);
      const auto last = std::find_if(rec_.log.rbegin(), rec_.log.rend(),
                                     [](const std::string& e) { return e.rfind("target ", 0) == 0; });
      ASSERT_NE(last, rec_.log.rend());
      EXPECT_EQ(*last, "target " + std::to_string(Scene()));
    }
  }
  ExpectAllReturned();
}

TEST_F(PostFilterTest, SunShaftsNeedTheSunBeyondTheNearPlane) {
  view_.projection = zokxMatrix44();
  view_.view = zokxMatrix44();
  post_->sunShaftsOn = 1;
  post_->SetParam(31, 0.5f);
  post_->SetParam(32, 0.25f);
  post_->SetParam(33, 5.0f);
  struct Row {
    const char* name;
    float nearZ;
    int sprites;
  };
  for (const Row& r : {Row{"on the near plane", 5.0f, 0}, Row{"beyond it", 1.0f, 1}}) {
    rec_.Clear();
    view_.nearZ = r.nearZ;
    post_->Draw();
    EXPECT_EQ(Drew(kZokxShaderSunShaftMask), r.sprites) << r.name;
    EXPECT_EQ(Drew(kZokxShaderRadialBlurStep), 3 * r.sprites) << r.name;
  }
  // The sun's screen position: x (0.5 + 1) / 2, y 1 - (0.25 + 1) / 2.
  const auto pos = rec_.Param(kZokxShaderSunShaftMask, "sunProjPos");
  EXPECT_FLOAT_EQ(pos[0], 0.75f);
  EXPECT_FLOAT_EQ(pos[1], 0.375f);
  ExpectAllReturned();
}

TEST_F(PostFilterTest, ChannelsOutsideTheTableChangeNothing) {
  post_->glareOn = post_->dofOn = post_->blurOn = post_->colorConvertOn = post_->stepConvertOn = 1;
  post_->brightnessContrastOn = post_->colorMaskOn = 1;
  post_->SetParam(63, 1.0f);
  post_->Draw();
  const std::vector<std::string> log = rec_.log;
  const auto params = rec_.params;
  for (int32_t channel : {123, 200, -1}) {
    rec_.Clear();
    for (float value : {0.0f, 3.0f, -7.0f}) post_->SetParam(channel, value);
    post_->Draw();
    EXPECT_EQ(rec_.log, log) << channel;
    EXPECT_EQ(rec_.params, params) << channel;
  }
}

struct LogNode : zokxDrawNode {
  explicit LogNode(std::vector<std::string>* l) : log(l) {}
  void Draw(zokxLayer*) override { log->push_back("node"); }
  std::vector<std::string>* log;
};

TEST_F(PostFilterTest, MotionBlurDrawsCameraVelocityBeforeTheLayersItems) {
  zokxLayerMotionBlur layer("BLUR", &view_);
  LogNode node(&rec_.log);
  layer.AddNode(&node);

  // Off: only the switch and the view reach the stack; no target changes.
  layer.Draw();
  EXPECT_EQ(rec_.Count("target " + std::to_string(g_targets.velocity->GetTargetId(0))), 0);
  EXPECT_EQ(rec_.Count("node"), 0);
  EXPECT_TRUE(rec_.sprites.empty());

  rec_.Clear();
  post_->motionBlurOn = 1;
  layer.Draw();
  // The scene depth, the camera velocity, then the items, all into the
  // velocity target; then the depth goes back into the scene target.
  ASSERT_EQ(Shaders(), (std::vector<int32_t>{kZokxShaderVelocityDepth, kZokxShaderCameraVelocity, 0x11000014}));
  const std::string velocity = "target " + std::to_string(g_targets.velocity->GetTargetId(0));
  const auto at = [&](const std::string& entry) {
    return std::find(rec_.log.begin(), rec_.log.end(), entry) - rec_.log.begin();
  };
  EXPECT_EQ(rec_.log.front(), velocity);
  EXPECT_EQ(rec_.Count(velocity), 3);
  const auto node0 = at("node");
  ASSERT_LT(node0, static_cast<long>(rec_.log.size()));
  int spritesBeforeNode = 0;
  for (long i = 0; i < node0; ++i) spritesBeforeNode += rec_.log[i] == "sprite" ? 1 : 0;
  EXPECT_EQ(spritesBeforeNode, 2);
  EXPECT_GT(at("target " + std::to_string(g_targets.scene->GetDepthTargetId())), node0);
  EXPECT_EQ(rec_.sprites[0].textureId, static_cast<uint32_t>(g_targets.scene->GetDepthTargetId()));
  // The motion-blur composite of the next post-effect pass reads the
  // velocity target.
  rec_.Clear();
  post_->Draw();
  EXPECT_EQ(Drew(kZokxShaderMotionBlur), 1);
  const auto velocityTexture = rec_.textures.find({kZokxShaderMotionBlur, "texVelocity"});
  ASSERT_NE(velocityTexture, rec_.textures.end());
  EXPECT_EQ(velocityTexture->second, g_targets.velocity->GetTargetId(0));
}

// On a black scene nothing was drawn into, glare, depth of field and the
// motion blur give the scene back as it is: the chain records nothing, and
// the motion blur only the objects of its own layer. Once a layer has drawn,
// they run again.
TEST_F(PostFilterTest, AnUntouchedBlackSceneSkipsTheChainAndTheMotionBlur) {
  post_->glareOn = 1;
  post_->SetParam(2, 1.0f);  // glare intensity
  post_->dofOn = 1;
  post_->motionBlurOn = 1;
  zokxLayerMotionBlur layer("BLUR", &view_);
  zokxResetSceneDraws(true);
  layer.Draw();
  post_->Draw();
  EXPECT_TRUE(rec_.sprites.empty());

  // The layer's own objects still blur.
  LogNode node(&rec_.log);
  layer.AddNode(&node);
  rec_.Clear();
  layer.Draw();
  EXPECT_EQ(rec_.Count("node"), 1);
  EXPECT_EQ(Drew(kZokxShaderCameraVelocity), 1);
  layer.Clear();

  // Something drawn into the scene: the whole chain.
  zokxCountSceneDraw();
  rec_.Clear();
  layer.Draw();
  post_->Draw();
  EXPECT_EQ(Drew(kZokxShaderCameraVelocity), 1);
  EXPECT_EQ(Drew(kZokxShaderMotionBlur), 1);
  EXPECT_EQ(Drew(kZokxShaderGlareBrightPass), 1);
  zokxResetSceneDraws(false);
}

// The manager's start-up with the shader pack and the two textures in the
// system folder, on the null device.
TEST(PostEffectManagerStartup, LoadsThePackTopsUpWorkTexturesAndLoadsTheTextures) {
  rxSetDeviceBackend(gpu::Backend::Null);
  rxDeviceD3D11 device;
  rxWindowParams params;
  params.width = params.height = 16;
  ASSERT_EQ(device.Create(nullptr, params), kRxOk);
  ASSERT_EQ(rxStartDeviceServices(&device), kRxOk);
  zorxCreateTextureManager();
  zorxCreateShaderManager();
  {
    testsupport::TgbinLoadSystem files;
    zokxFileMountManager::Mount("disc:", files.Dir().path().c_str());
    FILE* f = std::fopen(QEL_BUILD_ROOT "/data/system/zokxPostEffect_dx11.nsh", "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> pack(4 << 20);
    pack.resize(std::fread(pack.data(), 1, pack.size(), f));
    std::fclose(f);
    ASSERT_TRUE(files.Write("data/system/zokxPostEffect_dx11.nsh", pack));
    for (const testsupport::GameDataFile& file : testsupport::BuildPostEffectTextureFiles())
      ASSERT_TRUE(files.Write(file.path, file.bytes));
    zokxTextureIdManager::Create(16);
    {
      testsupport::FakeTextureServices gpu;
      zokxRenderTargetOps targetOps{};
      targetOps.create = [](int32_t, uint32_t, uint32_t, uint32_t, uint32_t) {};
      targetOps.destroy = [](int32_t) {};
      targetOps.freeVideoMemory = []() -> uint64_t { return 0; };
      zokxSetRenderTargetOps(&targetOps);
      zokxRenderTextureManager::Initialize();
      zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
      // Three full-screen format-1 textures already there (the layers' top-up).
      const uint32_t w = static_cast<uint32_t>(zokxViewLogicalWidth());
      const uint32_t h = static_cast<uint32_t>(zokxViewLogicalHeight());
      for (int i = 0; i < 3; ++i) textures->CreateTexture(w, h, 1, 0, 1);

      zokxPostEffectManager* post = zokxPostEffectManager::GetInstance();
      zokxPostEffectManager::Shutdown();
      ASSERT_TRUE(zokxPostEffectManager::Initialize());
      EXPECT_GT(zorxGetShaderCount(zokxPostEffectShaderGroup), 0);
      EXPECT_NE(zorxFindShader(kZokxShaderGlareComposite), nullptr);
      // Only one format-1 and two format-3 textures more, with their resize
      // callback.
      std::vector<uint32_t> added;
      for (uint32_t n = 3; n < textures->GetCount(); ++n) added.push_back(textures->GetAt(n)->format);
      EXPECT_EQ(added, (std::vector<uint32_t>{3, 1, 3}));
      EXPECT_EQ(textures->CountMatching(0, w, h, 1, 1), 4u);
      EXPECT_EQ(post->IsOutlineEnabled(), 1);
      EXPECT_EQ(post->GetOutlineValues()[0], 0.75f);
      EXPECT_EQ(post->GetOutlineValues()[2], 3000.0f);
      // The glare atlas laid out for the render size.
      EXPECT_EQ(zokxGetGlareArea(4, 0), 480.0f);
      EXPECT_GT(post->GetGradientTextureId(), 0);
      EXPECT_GT(post->GetNormalTextureId(), 0);
      EXPECT_NE(post->GetGradientTextureId(), post->GetNormalTextureId());

      // A second start-up replaces the group and holds the documents once.
      const int shaders = zorxGetShaderCount(zokxPostEffectShaderGroup);
      ASSERT_TRUE(zokxPostEffectManager::Initialize());
      EXPECT_EQ(zorxGetShaderCount(zokxPostEffectShaderGroup), shaders);

      zokxPostEffectManager::Shutdown();
      post->SetParam(0, 1.0f);  // nothing without a filter stack
      EXPECT_EQ(zorxGetShaderCount(zokxPostEffectShaderGroup), 0);
      EXPECT_EQ(post->GetFilterStack(), nullptr);
      EXPECT_EQ(zokxTgbinDocManager::Get().GetDocument("disc:data/system/grd00.tex.tgbin"), nullptr);
      EXPECT_EQ(zokxTgbinDocManager::Get().GetDocument("disc:data/system/nml00.tex.tgbin"), nullptr);
      *post = zokxPostEffectManager{};
      zokxRenderTextureManager::Shutdown();
      zokxSetRenderTargetOps(nullptr);
    }
    zokxTextureIdManager::Destroy();
  }
  zorxDestroyShaderManager();
  zorxDestroyTextureManager();
  rxStopDeviceServices(&device);
  rxSetDeviceBackend(gpu::Backend::GL);
}

}  // namespace
