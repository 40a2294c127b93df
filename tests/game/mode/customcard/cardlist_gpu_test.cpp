// The card shop scene (30) drawn on the OpenGL device (llvmpipe), 1280 x 720
// so that UI units are pixels, over the generated customisation layouts,
// medal icons and common files, pushed from a test menu scene through the
// real scene stack: the grid shows the medal icons and the gold window its
// number; after buying the medal under the cursor it shows its GET mark.
// Set QEL_TEST_FRAME_OUT to a path to get the two frames as PPM pictures
// (suffixed 0 and 1).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "cardlistbuilder.h"
#include "cmnuigpufixture.h"
#include "customizemenubuilder.h"
#include "customizeparambuilder.h"
#include "database/kxplayerparam.h"
#include "fightertablebuilder.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscene.h"
#include "kxscenemanager.h"
#include "kxtaskmanager.h"
#include "mainmoderewardbuilder.h"
#include "memory/zokxmemory.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/customcard/kxscenecardlist.h"
#include "mode/customcard/kxuicardlist.h"
#include "mode/customcard/kxuimedal.h"
#include "mode/customize/kxcustomizeselection.h"
#include "mode/mainmode/kxuixowindow.h"
#include "namedrowtablebuilder.h"
#include "savedata/kxsaveitem.h"
#include "saverecord.h"
#include "app/scene/kxscenefactory.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/kxuiclassfactories.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "ui/kxuiloader.h"
#include "ui/kxuitransition.h"
#include "uiwindowfixture.h"

namespace {

constexpr int32_t kMenuScene = 250;
constexpr int32_t kCharaId = 10;
constexpr uint32_t kRight = 0x20;

class CardListMenuScene : public kxScene {
 public:
  void Begin(const char*) override { BeginBase(); }
  void Update() override {}
  void End() override { EndBase(); }
};

class CardListGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    testsupport::InstallKernelManagers(false);
    RegisterScenes();
    testsupport::RegisterTestScene(kMenuScene, &CreateScene<CardListMenuScene>, "menu");
    testsupport::RegisterTestScene(kxSceneCardList::kSceneId, &CreateScene<kxSceneCardList>, "kxSceneCardList");
    kxRegisterUiClassFactories();
    BuildUiFactoryMap();
    for (const testsupport::GameDataFile& file : testsupport::BuildCustomizeMenuFiles())
      ASSERT_TRUE(sys_->Write(file.path, file.bytes));
    for (const testsupport::GameDataFile& file : testsupport::BuildCardListFiles())
      ASSERT_TRUE(sys_->Write(file.path, file.bytes));
    const std::vector<uint8_t> empty = testsupport::TableContainer({{"x", {0, 0, 0, 0}}});
    for (const char* path : {"data/ui/cmn/PLAT/cmn_button00.tgbin", "data/param/battle/PlayerColorParam.bin.tgbin"})
      ASSERT_TRUE(sys_->Write(path, empty));
    // One character with a save record that makes it selectable.
    kxGame::Get().owned.playerParam = &table_;
    testsupport::PlayerParamRowSpec row;
    row.motionCode = "1tenm";
    row.modelCodes = {"1ten00"};
    row.listIndexB = 0;
    ASSERT_TRUE(
        sys_->Write(kxPlayerParam::kCharaCodePath,
                    testsupport::TableContainer({{"characode", testsupport::CharaCodePayload({{kCharaId, "1ten"}})}})));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kCharaCodePath, false), nullptr);
    table_.LoadCharaCode();
    ASSERT_TRUE(sys_->Write(kxPlayerParam::kDuelPlayerParamPath,
                            testsupport::TableContainer({{"1tenprm_bas", testsupport::PlayerParamRow(row)}})));
    ASSERT_TRUE(table_.RequestDuelPlayerParam());
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kxPlayerParam::kDuelPlayerParamPath), 2u);
    table_.LoadDuelPlayerParam();
    table_.ReleaseDuelPlayerParamDocument();
    save_ = std::make_unique<ScopedSaveRecord>();
    save_->Get().collection.charas[0].state = kItemObtainedSeen | 0x8000u;
    save_->Put(60692, 500);
    // Two taunts for sale: the second (under the cursor after one right
    // press) costs 300.
    created_ = kxCustomCardParam::Get() == nullptr;
    cards_ = kxCustomCardParam::Create();
    testsupport::CustomCardParamBuilder b;
    for (const auto& [name, letter, id, price] : std::vector<std::tuple<const char*, const char*, int32_t, int32_t>>{
             {"GPU_TAUNT_A", "A", 30, 100}, {"GPU_TAUNT_B", "B", 31, 300}}) {
      testsupport::CustomCardRow item;
      item.name = name;
      item.kind = kCustomCardTaunt;
      item.variation = letter;
      item.info.code = "1ten";
      item.info.id = id;
      item.info.shopValueB = price;
      b.Add(item);
    }
    payload_ = b.Build();
    cards_->LoadPayload(payload_.data(), payload_.size());
    kxSndSys::SetInstance(&sound_);
    testsupport::MessageRecordSpec gold;
    gold.id = "unit_num_gold";
    gold.text = "<string /> G";
    goldText_ = testsupport::BuildMessagePayload({gold});
    messages_.AddTablePayload(NameCrc32String("messageShop"), "messageShop", -1, goldText_.data(),
                              static_cast<uint32_t>(goldText_.size()));
  }
  void ReleaseWindow() override {
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
    ResetCustomizeSelection();
    testsupport::RemoveKernelManagers();
    ReleaseUiFactoryMap();
    cards_->Clear();
    if (created_) kxCustomCardParam::Destroy();
    save_.reset();
    kxGame::Get().owned.playerParam = nullptr;
    kxSndSys::SetInstance(nullptr);
  }
  void Frame(uint32_t buttons = 0) {
    testsupport::TgbinLoadSystem::WaitIdle();
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(buttons, 0, buttons, 0, buttons);
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.sceneManager->Update();
    fw.taskManager->RunTasks(2, 79, true);
    manager_.padInput->ClearMasks();
  }
  std::vector<uint32_t> Draw() {
    return DrawFrame(0.0f, [] { kxFramework::Get().taskManager->RunTasks(85, -1, true); });
  }
  kxUiCardList* Screen() {
    kxSceneManager* scenes = kxFramework::Get().sceneManager;
    const int level = scenes->FindSceneLevel(kxSceneCardList::kSceneId);
    auto* scene = level < 0 ? nullptr : dynamic_cast<kxSceneCardList*>(scenes->GetSceneAt(level));
    return scene != nullptr ? scene->GetScreen() : nullptr;
  }
  template <class Done>
  bool RunUntil(Done done) {
    for (int32_t i = 0; i < 200; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  static bool Near(uint32_t pixel, uint32_t rgba, int tolerance = 14) {
    const int r = int(rgba >> 24), g = int(rgba >> 16 & 0xFF), b = int(rgba >> 8 & 0xFF);
    return std::abs(int(pixel & 0xFF) - r) < tolerance && std::abs(int(pixel >> 8 & 0xFF) - g) < tolerance &&
           std::abs(int(pixel >> 16 & 0xFF) - b) < tolerance;
  }
  // Pixels of a colour in the box around (x, y).
  static int Count(const std::vector<uint32_t>& px, float x, float y, int half, uint32_t rgba) {
    int n = 0;
    for (int dy = -half; dy <= half; ++dy)
      for (int dx = -half; dx <= half; ++dx) {
        const int cx = int(x) + dx, cy = int(y) + dy;
        if (cx < 0 || cy < 0 || cx >= int(kWidth) || cy >= int(kHeight)) continue;
        n += Near(At(px, uint32_t(cx), uint32_t(cy)), rgba) ? 1 : 0;
      }
    return n;
  }

  kxPlayerParam table_;
  std::unique_ptr<ScopedSaveRecord> save_;
  kxCustomCardParam* cards_ = nullptr;
  std::vector<uint8_t> payload_;
  std::vector<uint8_t> goldText_;
  bool created_ = false;
  testsupport::UiSoundRecorder sound_;
};

TEST_F(CardListGpu, TheGridDrawsItsMedalsAndGoldAndABoughtMedalItsGetMark) {
  kxSceneManager& scenes = *kxFramework::Get().sceneManager;
  scenes.SceneChange(kMenuScene);
  Frame();
  scenes.SceneChange(kxSceneCardList::kSceneId);
  ASSERT_TRUE(RunUntil([&] {
    return Screen() != nullptr && Screen()->GetSubWindow() != nullptr &&
           Screen()->GetSubWindow()->GetPhase() == kxUiTransition::kOpened;
  }));
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] {
    kxUiCardList* s = Screen();
    return s != nullptr && s->GetScreenState() == kxUiCmnBase::kCmnOpen && !s->IsLoading() && s->IsInputEnabled();
  }));
  kxUiCardList* s = Screen();
  ASSERT_EQ(s->medalCount, 2);
  Frame(kRight);
  ASSERT_EQ(s->grid.cursor, 1);
  for (int32_t i = 0; i < 20; ++i) Frame();

  const float medalX = testsupport::kCardListMedalX, medalY = testsupport::kCardListMedalY;
  const float secondX = medalX + testsupport::kCardListMedalPitch;
  const std::vector<uint32_t> before = Draw();
  SaveFrame(before, "0");
  EXPECT_GT(Count(before, medalX, medalY, 12, testsupport::kCardListIconColour), 300) << "the first medal's icon";
  EXPECT_EQ(Count(before, secondX, medalY + 28.0f, 6, testsupport::kCardListGetColour), 0) << "not bought yet";
  // The gold window's plate at its offset, its number in white glyphs.
  EXPECT_GT(Count(before, 1100.0f, 50.0f, 10, testsupport::kXoWindowColour), 100) << "the gold window";
  int white = 0;
  for (int x = 1100; x < 1260; ++x)
    for (int y = 36; y < 64; ++y) white += Near(At(before, uint32_t(x), uint32_t(y)), 0xFFFFFFFFu, 40) ? 1 : 0;
  EXPECT_GT(white, 10) << "the number's glyphs";

  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] {
    return s->GetConfirmWindow() != nullptr && s->GetConfirmWindow()->GetPhase() == kxUiTransition::kOpened;
  }));
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] { return s->GetConfirmWindow() == nullptr; }));
  EXPECT_EQ(kxUiXoWindow::GetGold(), 200);
  EXPECT_EQ(save_->Get().GetCardCount(31), 1);
  for (int32_t i = 0; i < 10; ++i) Frame();
  const std::vector<uint32_t> after = Draw();
  SaveFrame(after, "1");
  EXPECT_GT(Count(after, secondX, medalY + 28.0f, 6, testsupport::kCardListGetColour), 60) << "the GET mark";
}

}  // namespace
