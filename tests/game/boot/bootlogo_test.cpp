#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bootlogobuilder.h"
#include "faketextureservices.h"
#include "gamedatafolder.h"
#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"
#include "scriptedinputdevices.h"
#include "cmn/kxgame.h"
#include "boot/kxscenebootlogo.h"
#include "boot/kxscenebootlogodemo.h"
#include "app/scene/kxscenefactory.h"
#include "system/ui/kxuisimpledraw.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbinloadsystem.h"
#include "ui/kxuifade.h"
#include "ui/kxuiobject.h"
#include "ui/kxuisprite.h"
#include "zokxinputstate.h"
#include "zokxsystem.h"

namespace {

constexpr uint32_t kConfirm = kZokxButtonA;

// The logo scene over a loaded layout file, with the engine's input records
// fed by scripted devices and the fade stepped once per frame (30 frames a
// second: a fade of 700 ms takes 21 frames, a logo of 2000 ms 60).
class BootLogoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = zokxSystem::Create();
    system_->SetupInput(8, 7);
    system_->SetInputOwner(2);
    system_->confirmMask = kConfirm;
    kxFramework& fw = kxFramework::Get();
    testsupport::InstallKernelManagers();
    fw.fade = &fade;
    fade.Init();
    kxGame::Get().owned.uiObjectList = &elements_;
    Register(25, &CreateScene<kxSceneBootLogo>, "kxSceneBootLogo");
    Register(26, &CreateScene<kxSceneBootLogoDemo>, "kxSceneBootLogoDemo");
    ASSERT_TRUE(load_.Write(kxSceneBootLogo::kLayoutFile, testsupport::BuildPlaceholderContainer("boot_logo")));
  }

  void TearDown() override {
    kxFramework& fw = kxFramework::Get();
    fw.sceneManager->ScenePopAll();
    fw.sceneManager->Update();
    kxGame::Get().owned.uiObjectList = nullptr;
    testsupport::RemoveKernelManagers();
    fw.fade = nullptr;
    testsupport::TgbinLoadSystem::WaitIdle();
    zokxSystem::Destroy();
  }

  void Register(int32_t id, kxSceneRegistration::Factory factory, const char* name) {
    testsupport::RegisterTestScene(id, factory, name);
  }
  kxSceneManager& Scenes() { return *kxFramework::Get().sceneManager; }
  kxSceneBootLogo* Logo() { return dynamic_cast<kxSceneBootLogo*>(Scenes().GetSceneAt(Scenes().GetTop())); }

  // One frame: the input read, the scenes, the fade.
  void Frame() {
    system_->MarkInputChanged();
    system_->UpdateInput();
    Scenes().Update();
    fade.Update();
  }
  // Starts the scene and runs until its layout file is there and the first
  // logo is up.
  void Start(int32_t id) {
    Scenes().SceneChange(id);
    Frame();
    ASSERT_NE(testsupport::TgbinLoadSystem::WaitDone(kxSceneBootLogo::kLayoutFile), 99u);
    for (int i = 0; i < 10 && Logo() != nullptr && Logo()->GetState() == 0; ++i) Frame();
    ASSERT_NE(Logo(), nullptr);
    ASSERT_NE(Logo()->GetState(), 0);
  }
  // Runs until the scene has popped itself; the logo states in order with
  // the frames each lasted.
  std::vector<std::pair<int32_t, int>> RunToEnd() {
    std::vector<std::pair<int32_t, int>> shown;
    for (int frame = 0; frame < 20000 && Scenes().GetCurrentSceneId() != 0; ++frame) {
      const int32_t state = Logo() != nullptr ? Logo()->GetState() : -1;
      if (state > 0 && state < kxSceneBootLogo::kEndState) {
        if (shown.empty() || shown.back().first != state) shown.push_back({state, 0});
        ++shown.back().second;
      }
      Frame();
    }
    return shown;
  }
  static std::vector<int32_t> States(const std::vector<std::pair<int32_t, int>>& shown) {
    std::vector<int32_t> states;
    for (const auto& logo : shown) states.push_back(logo.first);
    return states;
  }
  // Presses the confirm button on pad 0 for one frame.
  void Press() {
    devices_.Hold(0, kConfirm, kConfirm);
    Frame();
    devices_.Hold(0, 0, 0);
  }

  // Rings large enough for the generated logo file (eight 1920 x 1080
  // pictures).
  testsupport::TgbinLoadSystem load_{2, 16u << 20};
  testsupport::ScriptedInputDevices devices_;
  zokxSystem* system_ = nullptr;
  kxUiFade fade;
  // The game's default element list, which the logo display makes its
  // element in.
  kxUiObjectList elements_;
};

TEST_F(BootLogoTest, SequencesByLanguageAndByRegionForTheEventDemo) {
  const struct {
    const char* name;
    int32_t sceneId;
    int32_t language;
    int32_t region;
    std::vector<int32_t> states;
  } cases[] = {
      {"Japanese", 25, 0, 1, {1, 2, 3, 10, 6, 7, 8, 9}}, {"English", 25, 1, 0, {3, 10, 6, 7, 8, 9}},
      {"Korean", 25, 9, 3, {3, 10, 6, 7, 8, 9}},         {"demo region 0", 26, 1, 0, {1, 2, 3, 10, 6, 7}},
      {"demo region 1", 26, 0, 1, {3, 10, 6, 7}},        {"demo region 2", 26, 0, 2, {3, 10, 6, 7}},
      {"demo region 3", 26, 0, 3, {3, 10, 6, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    system_->SelectLanguage(c.language);
    system_->SetRegion(c.region);
    Start(c.sceneId);
    const auto shown = RunToEnd();
    EXPECT_EQ(States(shown), c.states);
    EXPECT_EQ(Scenes().GetCurrentSceneId(), 0);  // popped itself
    EXPECT_TRUE(fade.IsDone());
  }
}

TEST_F(BootLogoTest, EachLogoFadesInStaysForItsTimeAndFadesOut) {
  system_->SelectLanguage(0);
  Start(25);
  std::map<int32_t, int> frames;
  for (const auto& logo : RunToEnd()) frames[logo.first] = logo.second;
  // 21 frames in, the logo's time at 100 units a frame, 21 frames out, plus
  // the frame of each step change.
  EXPECT_EQ(frames[1], 21 + 90 + 21 + 2);   // "cesa", 3000 ms
  EXPECT_EQ(frames[2], 21 + 108 + 21 + 2);  // "cautions", 3600 ms
  EXPECT_EQ(frames[3], 21 + 60 + 21 + 2);   // "plj", 2000 ms
}

TEST_F(BootLogoTest, APressCutsASkippableLogoShortAndTheNextOneSkipsItsFadeIn) {
  system_->SelectLanguage(0);
  Start(25);
  kxSceneBootLogo* logo = Logo();
  // "cesa" cannot be cut short: a press in its stay changes nothing.
  while (logo->GetStep() != 2) Frame();
  Press();
  EXPECT_EQ(logo->GetState(), 1);
  EXPECT_EQ(logo->GetStep(), 2);
  while (logo->GetState() != 3) Frame();  // through "cautions" to "plj"
  while (logo->GetStep() != 2) Frame();
  Press();  // "plj" ends at once; "criware" is up without a fade-in
  EXPECT_EQ(logo->GetState(), 10);
  Frame();
  EXPECT_EQ(logo->GetStep(), 2);
  EXPECT_TRUE(fade.IsClear());
  Press();  // the same for "criware"; "kx5" comes up at once
  EXPECT_EQ(logo->GetState(), 6);
  Frame();
  EXPECT_EQ(logo->GetStep(), 2);
  // A press while "kx5" fades out goes straight to the next logo, again
  // without its fade-in.
  while (logo->GetStep() != 3) Frame();
  Press();
  EXPECT_EQ(logo->GetState(), 7);
  Frame();
  EXPECT_EQ(logo->GetStep(), 2);
  EXPECT_TRUE(fade.IsClear());
  // "dolby_digital" runs out; a press during the next logo's fade-in
  // completes the fade.
  while (logo->GetState() != 8) Frame();
  Frame();
  ASSERT_EQ(logo->GetStep(), 1);
  Press();
  EXPECT_EQ(logo->GetStep(), 1);
  Frame();
  EXPECT_EQ(logo->GetStep(), 2);
}

TEST_F(BootLogoTest, ALayoutThatCannotLoadSkipsTheLogosInsteadOfWaitingForIt) {
  Scenes().SceneChange(25);
  // The file is removed before the list asks for it: the load fails.
  std::remove((load_.Dir().path() + "/" + kxSceneBootLogo::kLayoutFile).c_str());
  testing::internal::CaptureStderr();
  for (int i = 0; i < 30; ++i) Frame();
  testsupport::TgbinLoadSystem::WaitIdle();
  for (int i = 0; i < 30; ++i) Frame();
  const std::string err = testing::internal::GetCapturedStderr();
  // The scene has gone: the boot goes on.
  EXPECT_EQ(Logo(), nullptr);
  EXPECT_NE(Scenes().GetCurrentSceneId(), 25);
  // The failure is named, once.
  const std::string line = "kxSceneBootLogo: cannot load \"data/ui/boot/boot_logo.tgbin\"; the logos are skipped\n";
  EXPECT_NE(err.find(line), std::string::npos) << err;
  EXPECT_EQ(err.find(line, err.find(line) + 1), std::string::npos) << err;
}

// With the generated layout file, every logo
// of the sequence shows as a sprite of its own texture, fitted from the
// 1920 x 1080 picture to the 1280 x 720 UI screen.
TEST_F(BootLogoTest, TheDisplayShowsASpriteOfEachLogosTexture) {
  testsupport::FakeTextureServices textures;
  zokxTextureIdManager::Create(16);
  std::vector<std::string> nodes;
  for (int32_t state = 0; state < kxSceneBootLogo::kStateCount; ++state)
    if (const kxSceneBootLogo::Logo* logo = kxSceneBootLogo::GetLogo(state)) nodes.push_back(logo->node);
  const testsupport::GameDataFile file = testsupport::BuildBootLogoFile(nodes);
  ASSERT_EQ(file.path, kxSceneBootLogo::kLayoutFile);
  ASSERT_TRUE(load_.Write(file.path, file.bytes));

  system_->SelectLanguage(0);
  ASSERT_NO_FATAL_FAILURE(Start(25));
  std::map<std::string, uint32_t> shown;  // node -> texture
  for (int frame = 0; frame < 20000 && Scenes().GetCurrentSceneId() != 0; ++frame) {
    kxSceneBootLogo* logo = Logo();
    const kxSceneBootLogo::Logo* entry = logo != nullptr ? kxSceneBootLogo::GetLogo(logo->GetState()) : nullptr;
    if (entry != nullptr && logo->GetDisplay() != nullptr && logo->GetDisplay()->GetElement() != nullptr) {
      auto* sprite = dynamic_cast<kxUiSprite*>(logo->GetDisplay()->GetElement());
      ASSERT_NE(sprite, nullptr) << entry->node;
      EXPECT_EQ(sprite->sourceKind, 1) << entry->node;
      EXPECT_FLOAT_EQ(sprite->size.x, 1280.0f) << entry->node;
      EXPECT_FLOAT_EQ(sprite->size.y, 720.0f) << entry->node;
      EXPECT_EQ(sprite->colour.a, 1.0f) << entry->node;  // found: not the missing texture's colour
      shown[entry->node] = sprite->textureId;
    }
    Frame();
  }
  // The Japanese sequence shows all eight logos, each its own texture.
  EXPECT_EQ(shown.size(), nodes.size());
  std::set<uint32_t> distinct;
  for (const auto& [node, texture] : shown) distinct.insert(texture);
  EXPECT_EQ(distinct.size(), nodes.size());
  testsupport::TgbinLoadSystem::ReleaseDocuments();
  zokxTextureIdManager::Destroy();
}

}  // namespace
