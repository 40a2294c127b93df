// The customisation menu scene (34) over the generated customisation
// layouts inside the common menu frame: the cursor's wrap and edge hold,
// where each item leads, the tutorial on the first visit and on the tips
// button, the card mark; the character files the menu scene loads for the
// selected character; and the ghost settings screen's questions and save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "battle/player/param/kxplayerloadparam.h"
#include "customizemenubuilder.h"
#include "customizeparambuilder.h"
#include "fightertablebuilder.h"
#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"
#include "letteringcatalogbuilder.h"
#include "messagefilebuilder.h"
#include "namedrowtablebuilder.h"
#include "playercardbuilder.h"
#include "playercardmodebuilder.h"
#include "mode/kxplayercolorparam.h"
#include "memory/zokxmemory.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/customcard/kxscenecardlist.h"
#include "mode/customcard/kxuicarddetail.h"
#include "mode/customcard/kxuicardlist.h"
#include "mode/customcard/kxuimedal.h"
#include "mode/customcard/kxuiselectlistscroll.h"
#include "mode/customcard/kxuiselectwindowscroll.h"
#include "mode/customize/kxcustomizeselection.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "zokxsystem.h"
#include "mode/mainmode/kxuixowindow.h"
#include "network/kxsavemanager.h"
#include "savedata/kxsaveutil.h"
#include "gameservice/gameservice.h"
#include "testtempdir.h"
#include "ui/kxuiclump.h"
#include "mode/customize/kxcustomizedefaultparam.h"
#include "mode/customize/kxscenecustomize.h"
#include "mode/customize/kxscenecustomizeghost.h"
#include "mode/customize/kxscenecustomizemenu.h"
#include "mode/customize/kxuicustomize.h"
#include "mode/customize/kxuicustomizeghost.h"
#include "mode/customize/kxuicustomizemenu.h"
#include "mode/customize/kxcustomizecommandtable.h"
#include "mode/customize/kxscenecustomizepreview.h"
#include "mode/customize/kxuicustomizepreview.h"
#include "mode/customize/kxuicustomizesoundeffect.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/param/kxanimationid.h"
#include "motionparambuilder.h"
#include "mode/guide/kxuiguide.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/playercard/kxplayercardedittitlename.h"
#include "mode/playercard/kxplayercardmanager.h"
#include "mode/playercard/kxplayercardtopstate.h"
#include "mode/playercard/kxscenebrowseplayercard.h"
#include "mode/tutorial/kxuitutorial.h"
#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "savedata/kxsaveitem.h"
#include "saverecord.h"
#include "app/scene/kxscenefactory.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "system/ui/kxuiclassfactories.h"
#include "tgbin/zokxfileloadlist.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuiloader.h"
#include "gateduifactory.h"
#include "menupadqueue.h"
#include "uiwindowfixture.h"
#include "animation/zokxanmbase.h"
#include "icontablebuilder.h"
#include "kxframework.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "versusmenubuilder.h"

namespace {

using testsupport::Bytes;

// A scene opened above the menu that stays until the test pops it.
class CustomizeAboveScene : public kxScene {
 public:
  void Begin(const char*) override { BeginBase(); }
  void Update() override {}
  void End() override { EndBase(); }
};

// The characters of the test's database: a plain one, one with its colour
// 10 (43), the two pairs with a fixed partner and a fighter whose colour
// file is missing.
struct CustomizeChara {
  int32_t id;
  const char* code;
  int32_t slot;
};
constexpr CustomizeChara kCharas[] = {{10, "1ten", 0}, {11, "1elv", 1},  {43, "4jev", 2},  {93, "9aaa", 3},
                                      {94, "9bbb", 4}, {102, "Xccc", 5}, {104, "Xddd", 6}, {17, "1svn", 7}};

class CustomizeScenes : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(InstallCharacters());
    for (const testsupport::GameDataFile& file : testsupport::BuildCustomizeMenuFiles()) Put(file.path, file.bytes);
    for (const testsupport::GameDataFile& file : testsupport::BuildCmnMenuFiles()) {
      Put(file.path, file.bytes);
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    for (const testsupport::GameDataFile& file : testsupport::BuildLetteringFiles()) Put(file.path, file.bytes);
    // The menu's UI files resident, as the loader leaves them.
    for (const char* path : {"data/ui/duel/gion/gion.tgbin", "data/param/battle/gion/gion.bin.tgbin",
                             testsupport::kCustomizeLayoutFile, testsupport::kCustomizeTextFile}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    for (const char* path : {"data/effect/ecmn.tgbin", "data/spc/0cmn01bod1.tgbin", "data/spc/1cmn01bod1.tgbin"})
      Put(path, Empty());
    std::vector<testsupport::MessageRecordSpec> records;
    for (const testsupport::CustomizeText& t : testsupport::CustomizeMenuTexts()) {
      testsupport::MessageRecordSpec r;
      r.id = t.id;
      r.text = t.english;
      records.push_back(r);
    }
    for (const char* id : {"MSG_ReturnToDefaultConfirm", "MSG_GAME_Yes", "MSG_GAME_No"}) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = id;
      records.push_back(r);
    }
    texts_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("customizeTexts"), "customizeTexts", -1, texts_.data(),
                              static_cast<uint32_t>(texts_.size()));
    std::string areas = testsupport::PointerAreasXml();
    ASSERT_EQ(screenInput_.LoadAreasFromMemory(areas.data(), static_cast<int32_t>(areas.size())), 1);
    testsupport::InstallKernelManagers(false);
    RegisterScenes();
    for (int32_t id : {29, 30, 32}) testsupport::RegisterTestScene(id, &CreateScene<CustomizeAboveScene>, "above");
    kxRegisterUiClassFactories();
    BuildUiFactoryMap();
    save_ = std::make_unique<ScopedSaveRecord>();
    for (const CustomizeChara& c : kCharas) save_->Get().collection.charas[c.slot].state = kItemObtainedSeen | 0x8000u;
    menus_ = new kxCmnMenuManager();
    kxGame::Get().owned.cmnMenuManager = menus_;
    menus_->ApplySceneAction(49);
    ASSERT_NE(kxCmnMenuManager::CurrentMenu(), nullptr);
  }
  void TearDown() override {
    Scenes().ScenePopAll();
    Scenes().Update();
    ResetCustomizeSelection();
    *GetCustomizeSelection() = kxCustomizeSelection{};
    kxGame::Get().owned.cmnMenuManager = nullptr;
    delete menus_;
    testsupport::RemoveKernelManagers();
    ReleaseUiFactoryMap();
    save_.reset();
    kxGame::Get().owned.playerParam = nullptr;
    kxGame::Get().owned.playerLoadParam = nullptr;
    UiWindowFixture::TearDown();
  }

  static Bytes Empty() { return testsupport::TableContainer({{"x", Bytes{0, 0, 0, 0}}}); }
  void Put(const std::string& path, const std::vector<uint8_t>& bytes) { ASSERT_TRUE(sys_.Write(path, bytes)); }

  // The character codes and rows, and two load lists: the plain fighter's
  // (a model, a motion, a colour texture, a file of a kind the loader never
  // takes and a path with a placeholder no character fills) and 43's.
  void InstallCharacters() {
    kxGame::Get().owned.playerParam = &table_;
    kxGame::Get().owned.playerLoadParam = &lists_;
    std::vector<testsupport::CharaCodeSpec> codes;
    std::vector<std::pair<std::string, Bytes>> rows;
    for (const CustomizeChara& c : kCharas) {
      codes.push_back({c.id, c.code});
      testsupport::PlayerParamRowSpec row;
      row.motionCode = std::string(c.code) + "m";
      row.modelCodes = {std::string(c.code) + "00"};
      row.listIndexB = c.slot;
      rows.push_back({std::string(c.code) + "prm_bas", testsupport::PlayerParamRow(row)});
    }
    Put(kxPlayerParam::kCharaCodePath,
        testsupport::TableContainer({{"characode", testsupport::CharaCodePayload(codes)}}));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kCharaCodePath, false), nullptr);
    table_.LoadCharaCode();
    Put(kxPlayerParam::kDuelPlayerParamPath, testsupport::TableContainer(rows));
    ASSERT_TRUE(table_.RequestDuelPlayerParam());
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kxPlayerParam::kDuelPlayerParamPath), 2u);
    table_.LoadDuelPlayerParam();
    table_.ReleaseDuelPlayerParamDocument();
    const std::vector<testsupport::LoadRowSpec> plain = {
        {"spc", "<codeModel>", 9}, {"spc", "<codeMotion>mot", 3}, {"spc", "<code>tex<col>", 15},
        {"spc", "<code>skip", 6},  {"spc", "<unknown>x", 3},
    };
    Put("data/spc/1tenprm_load.bin.tgbin",
        testsupport::TableContainer({{"1tenprm_load", testsupport::LoadListPayload(plain)}}));
    const std::vector<testsupport::LoadRowSpec> jev = {{"spc", "<code>tex<col>", 15}};
    Put("data/spc/4jevprm_load.bin.tgbin",
        testsupport::TableContainer({{"4jevprm_load", testsupport::LoadListPayload(jev)}}));
    lists_.RequestFiles();
    for (const char* path : {"data/spc/1tenprm_load.bin.tgbin", "data/spc/4jevprm_load.bin.tgbin"})
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
    lists_.Load();
    for (const char* f :
         {"1ten00col0",   "1tenacc1col0", "1ten00",      "1tenmmot",     "1tentexcol0",   "1tenskip",     "<unknown>x",
          "1elvacc1col0", "4jev00col0",   "4jev00col10", "4jevacc1col0", "4jevacc1col10", "4jevtexcol10", "6jev01col0",
          "6jev01bod1",   "9aaa00col0",   "9bbb00col0",  "Xccc00col0",   "Xccc00col10",   "Xddd00col0"})
      Put(std::string("data/spc/") + f + ".tgbin", Empty());
  }

  kxSceneManager& Scenes() { return *kxFramework::Get().sceneManager; }
  void Frame(uint32_t triggered = 0, uint32_t repeat = 0) {
    // The files asked for in the frame before have arrived, however busy the
    // machine, so a case runs the same number of frames every time.
    testsupport::TgbinLoadSystem::WaitIdle();
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(repeat | triggered, 0, triggered, 0, repeat | triggered);
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.eventManager->Update();
    fw.sceneManager->Update();
    fw.taskManager->RunTasks(2, 79, true);
    fw.taskManager->RunTasks(85, -1, true);
  }
  template <class Done>
  bool RunUntil(Done done, int32_t limit = 300) {
    for (int32_t i = 0; i < limit; ++i) {
      if (done()) return true;
      SilenceGuide();
      Frame();
    }
    return done();
  }
  static void SilenceGuide() {
    if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu())
      if (menu->GetGuide() != nullptr) menu->GetGuide()->Hide();
  }
  kxSceneCustomizeMenu* Scene() {
    const int level = Scenes().FindSceneLevel(kxSceneCustomizeMenu::kSceneId);
    return level < 0 ? nullptr : dynamic_cast<kxSceneCustomizeMenu*>(Scenes().GetSceneAt(level));
  }
  kxUiCustomizeMenu* Menu() { return Scene() != nullptr ? Scene()->GetMenu() : nullptr; }
  int32_t Current() const { return kxFramework::Get().sceneManager->GetCurrentSceneId(); }
  bool MenuTakesInput() {
    return Menu() != nullptr && Scene()->GetState() == kxSceneCustomizeMenu::kMenu && Menu()->IsInputEnabled();
  }

  // Scene 34 entered with its menu taking input.
  void OpenMenu(bool tutorialSeen = true) {
    if (tutorialSeen) SetTutorialShown(save_->Get().tutorial.shown, kxSceneCustomizeMenu::kTutorialEntry, 1);
    Scenes().SceneChange(kxSceneCustomizeMenu::kSceneId);
    ASSERT_TRUE(RunUntil([&] { return MenuTakesInput(); }))
        << "scene " << Current() << " state " << (Scene() != nullptr ? Scene()->GetState() : -9) << " menu "
        << (Menu() != nullptr ? Menu()->GetState() : -9) << " failed "
        << (Scene() != nullptr && Scene()->GetUiFiles()->GetFailedPath() != nullptr
                ? Scene()->GetUiFiles()->GetFailedPath()
                : "-")
        << Loaded();
  }
  std::string Loaded() {
    std::string out;
    if (Scene() == nullptr) return out;
    for (const char* path : {"data/ui/duel/gion/gion.tgbin", "data/param/battle/gion/gion.bin.tgbin",
                             "data/ui/customize/customize.tgbin", "data/ui/customize/LANG/customize_txt.tgbin"})
      out += std::string(" ") + path + "=" + std::to_string(Scene()->GetUiFiles()->IsFileLoaded(path));
    return out;
  }
  void CloseAll() {
    Scenes().ScenePopAll();
    Scenes().Update();
  }

  std::vector<uint8_t> texts_;
  kxPlayerParam table_;
  kxPlayerLoadParam lists_;
  std::unique_ptr<ScopedSaveRecord> save_;
  kxCmnMenuManager* menus_ = nullptr;
};

TEST_F(CustomizeScenes, TheCursorStopsAtTheEndsWhenHeldAndWrapsOnAFreshPress) {
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, uint32_t>> frames;  // (triggered, repeat)
    int32_t want;
  };
  const Case cases[] = {
      {"held down stops at item 2", {{kDown, kDown}, {0, kDown}, {0, kDown}, {0, kDown}}, 2},
      {"a fresh down at item 2 wraps to 0", {{kDown, kDown}, {0, kDown}, {kDown, kDown}}, 0},
      {"a fresh up at item 0 wraps to 2", {{kUp, kUp}}, 2},
      {"held up at item 0 stays", {{0, kUp}, {0, kUp}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    for (const auto& [triggered, repeat] : c.frames) Frame(triggered, repeat);
    EXPECT_EQ(Menu()->GetSelectedItem(), c.want);
    Frame();
    for (int32_t i = 0; i < kxUiCustomizeMenu::kItemCount; ++i)
      EXPECT_EQ(Menu()->Part(kxUiCustomizeMenu::kBar0 + i)->GetTime(),
                i == c.want ? kxUiCustomizeMenu::kHighlightTime : 0)
          << "bar " << i;
    CloseAll();
  }
}

// Moves made while the customise menu loads and comes in, at ten frames a
// second, move its cursor once it takes input, in their order.
TEST_F(CustomizeScenes, TheMovesMadeWhileTheMenuLoadsAndComesInMoveItsCursor) {
  SetTutorialShown(save_->Get().tutorial.shown, kxSceneCustomizeMenu::kTutorialEntry, 1);
  system_->SetFrameRate(10);
  struct Case {
    const char* name;
    std::vector<int32_t> downAt;  // frames after the scene's entry
  };
  const Case cases[] = {
      {"a move the frame after the entry", {0}},
      {"a move as the menu is asked to open", {1}},
      {"a move while the menu comes in", {2}},
      {"two moves a frame apart", {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::MenuPadQueueStep padStep(manager_);
    Scenes().SceneChange(kxSceneCustomizeMenu::kSceneId);
    padStep.Frame();
    ASSERT_EQ(Current(), kxSceneCustomizeMenu::kSceneId);
    int32_t open = 0;
    for (int32_t t = 0; t < 300 && (t <= c.downAt.back() || open < 10); ++t) {
      SilenceGuide();
      const bool down = std::find(c.downAt.begin(), c.downAt.end(), t) != c.downAt.end();
      if (down) {
        ASSERT_FALSE(MenuTakesInput()) << "the move comes before the menu takes input";
      }
      padStep.Frame(down ? kDown : 0);
      if (MenuTakesInput()) ++open;
    }
    ASSERT_TRUE(MenuTakesInput());
    EXPECT_EQ(Menu()->GetSelectedItem(), static_cast<int32_t>(c.downAt.size()) % kxUiCustomizeMenu::kItemCount);
    EXPECT_EQ(padStep.pad.GetHeldPressCount(), 0);
    CloseAll();
  }
}

TEST_F(CustomizeScenes, EachItemLeadsToItsSceneAndBackLeavesTheMode) {
  struct Case {
    const char* name;
    uint32_t down;  // presses before the decision
    uint32_t press;
    int32_t wantScene;
    bool menuBelow;
  };
  const Case cases[] = {
      {"item 0 enters character customisation", 0, kDecide, 32, true},
      {"item 1 opens the card list above the menu", 1, kDecide, 30, true},
      {"item 2 opens the player card above the menu", 2, kDecide, 29, true},
      {"back pops the menu", 0, kCancel, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    for (uint32_t i = 0; i < c.down; ++i) Frame(kDown, kDown);
    Frame(c.press);
    ASSERT_TRUE(RunUntil([&] { return Scene() == nullptr || Current() != kxSceneCustomizeMenu::kSceneId; }));
    EXPECT_EQ(Scene() != nullptr, c.menuBelow);
    if (c.menuBelow) {
      EXPECT_EQ(Current(), c.wantScene);
      EXPECT_EQ(Scene()->GetNextScene(), c.wantScene);
    } else {
      EXPECT_EQ(Menu(), nullptr);
      EXPECT_EQ(Scene(), nullptr);
    }
    CloseAll();
  }
}

TEST_F(CustomizeScenes, ThePointerMovesTheCursorAndAClickOnABarChoosesIt) {
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  const auto bar = [](int32_t i, float* x, float* y) {
    *x = testsupport::kCustomizeBarX + 40.0f;
    *y = testsupport::kCustomizeBarTop + testsupport::kCustomizeBarPitch * static_cast<float>(i);
  };
  float x = 0.0f, y = 0.0f;
  sound_.played.clear();
  bar(2, &x, &y);
  PointerFrame(x, y, 0);
  Frame();
  EXPECT_EQ(Menu()->GetSelectedItem(), 2);
  EXPECT_EQ(std::count(sound_.played.begin(), sound_.played.end(), 0), 1) << "the cursor tone";
  EXPECT_EQ(Current(), kxSceneCustomizeMenu::kSceneId) << "hovering chooses nothing";
  bar(1, &x, &y);
  PointerFrame(x, y, kxScreenInputManager::kLeftButton);
  Frame();
  PointerFrame(x, y, 0);
  ASSERT_TRUE(RunUntil([&] { return Current() != kxSceneCustomizeMenu::kSceneId; }));
  EXPECT_EQ(Current(), 30) << "the card list, item 1";
}

TEST_F(CustomizeScenes, TheMenuOpensAgainOnItsItemWhenTheSceneAbovePops) {
  for (const bool resume : {true, false}) {
    SCOPED_TRACE(resume ? "with the resume value" : "without it: the scene starts over");
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    Frame(kDown, kDown);
    Frame(kDecide);
    ASSERT_TRUE(RunUntil([&] { return Current() == 30; }));
    // The screen above stands where the menu's bars were: they are not
    // drawn under it; the title stays.
    auto shown = [&](int32_t part) { return Menu()->GetPart(part) != nullptr && Menu()->GetPart(part)->visible != 0; };
    EXPECT_TRUE(shown(kxUiCustomizeMenu::kTitle));
    for (int32_t i = 0; i < kxUiCustomizeMenu::kItemCount; ++i) {
      EXPECT_FALSE(shown(kxUiCustomizeMenu::kBar0 + i)) << "bar " << i << " under the screen above";
      EXPECT_FALSE(shown(kxUiCustomizeMenu::kLabel0 + i)) << "label " << i << " under the screen above";
    }
    if (resume) {
      Scenes().ScenePop(kxSceneHelperChangeParam(1));
    } else {
      Scenes().ScenePop();
    }
    ASSERT_TRUE(RunUntil([&] { return MenuTakesInput(); }));
    for (int32_t i = 0; i < kxUiCustomizeMenu::kItemCount; ++i) {
      EXPECT_TRUE(shown(kxUiCustomizeMenu::kBar0 + i)) << "bar " << i;
      EXPECT_TRUE(shown(kxUiCustomizeMenu::kLabel0 + i)) << "label " << i;
    }
    EXPECT_EQ(Menu()->GetSelectedItem(), 1);
    EXPECT_EQ(Scene()->GetTutorial(), nullptr);
    CloseAll();
  }
}

TEST_F(CustomizeScenes, TheTutorialShowsOnTheFirstVisitOnlyAndAgainOnTheTipsButton) {
  ASSERT_FALSE(IsTutorialShown(save_->Get().tutorial.shown, kxSceneCustomizeMenu::kTutorialEntry));
  Scenes().SceneChange(kxSceneCustomizeMenu::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return Scene() != nullptr && Scene()->GetTutorial() != nullptr; }));
  kxUiTutorial* tutorial = Scene()->GetTutorial();
  EXPECT_EQ(tutorial->GetTutorialKey(), NameCrc32String("CUSTOMIZE"));
  EXPECT_TRUE(IsTutorialShown(save_->Get().tutorial.shown, kxSceneCustomizeMenu::kTutorialEntry));
  ASSERT_TRUE(RunUntil([&] { return tutorial->GetState() == kxUiCmnBase::kCmnOpen; }));
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] { return MenuTakesInput(); }));
  EXPECT_EQ(Scene()->GetTutorial(), nullptr);

  // The tips button: the tutorial again, the menu open under it.
  Frame(kxUiCustomizeMenu::kTipsBit);
  ASSERT_TRUE(RunUntil([&] { return Scene()->GetTutorial() != nullptr; }, 5));
  EXPECT_EQ(Menu()->GetState(), kxUiCmnBase::kCmnOpen);
  EXPECT_FALSE(Menu()->IsInputEnabled());
  tutorial = Scene()->GetTutorial();
  ASSERT_TRUE(RunUntil([&] { return tutorial->GetState() == kxUiCmnBase::kCmnOpen; }));
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] { return MenuTakesInput(); }));
  EXPECT_FALSE(Menu()->IsTutorialRequested());
  CloseAll();

  // The next visit goes straight to the menu.
  Scenes().SceneChange(kxSceneCustomizeMenu::kSceneId);
  bool shown = false;
  ASSERT_TRUE(RunUntil([&] {
    shown = shown || (Scene() != nullptr && Scene()->GetTutorial() != nullptr);
    return MenuTakesInput();
  }));
  EXPECT_FALSE(shown);
}

TEST_F(CustomizeScenes, TheCardMarkFollowsANewCollectedCardButNotANewKindEightOne) {
  kxCustomCardParam* cards =
      kxCustomCardParam::Get() != nullptr ? kxCustomCardParam::Get() : kxCustomCardParam::Create();
  testsupport::CustomCardParamBuilder builder;
  testsupport::CustomCardRow taunt;
  taunt.name = "CARD_TAUNT";
  taunt.kind = 3;
  taunt.info.id = 40;
  testsupport::CustomCardRow base = taunt;
  base.name = "CARD_BASE_LINES";
  base.kind = 8;
  base.info.id = 41;
  builder.Add(taunt).Add(base);
  const std::vector<uint8_t> payload = builder.Build();
  cards->LoadPayload(payload.data(), payload.size());
  struct Case {
    const char* name;
    uint32_t tauntState, baseState;
    bool mark;
  };
  const Case cases[] = {
      {"a new taunt card", kItemObtainedNew | 0x8000u, 0, true},
      {"a seen taunt card", kItemObtainedSeen | 0x8000u, 0, false},
      {"only a new kind-8 card", 0, kItemObtainedNew | 0x8000u, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save_->Get().cards.records[40].state = c.tauntState;
    save_->Get().cards.records[41].state = c.baseState;
    EXPECT_EQ(HasNewCustomCard(), c.mark);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    EXPECT_EQ(Menu()->IsNewMarkShown(1), c.mark);
    EXPECT_FALSE(Menu()->IsNewMarkShown(0)) << "item 0 never shows a mark";
    CloseAll();
  }
  kxCustomCardParam::Destroy();
}

// ---- the character files

class CustomizeCharaFiles : public CustomizeScenes {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CustomizeScenes::SetUp());
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    BuildCustomizeCharaList();
    StartCustomizeCharaLoad();
  }
  int32_t IndexOf(int32_t charaId) {
    for (int32_t i = 0; i < GetCustomizeCharaCount(); ++i)
      if (GetCustomizeCharaId(i) == charaId) return i;
    return -1;
  }
  zokxFileLoadList* Files() { return Scene()->GetCharaFiles(); }
  bool Listed(const char* name) {
    return Files()->GetLoadRecord((std::string("data/spc/") + name + ".tgbin").c_str()) != nullptr;
  }
  // The request is taken and the files it asked for have arrived.
  void Settle() {
    ASSERT_TRUE(RunUntil([&] { return GetCustomizeSelection()->loadRequest == 0 && Files()->AreAllDone(); }));
  }
};

TEST_F(CustomizeCharaFiles, TheSelectedCharacterAndItsPartnerBringTheirFiles) {
  struct Case {
    const char* name;
    int32_t charaId;
    std::vector<const char*> listed, notListed;
  };
  const Case cases[] = {
      {"a plain fighter: colour, accessory, model, motion, extra colour",
       10,
       {"1ten00col0", "1tenacc1col0", "1ten00", "1tenmmot", "1tentexcol0"},
       {"1tenskip", "<unknown>x"}},
      {"43 takes colour 10",
       43,
       {"4jev00col10", "4jevacc1col10", "4jevtexcol10", "6jev01col0", "6jev01bod1"},
       {"4jev00col0", "4jevacc1col0"}},
      {"93 brings 94", 93, {"9aaa00col0", "9bbb00col0"}, {}},
      {"102 takes colour 10 and brings 104", 102, {"Xccc00col10", "Xddd00col0"}, {"Xccc00col0"}},
      {"a missing colour file is left out", 11, {"1elvacc1col0"}, {"1elv00col0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t index = IndexOf(c.charaId);
    ASSERT_GE(index, 0);
    GetCustomizeSelection()->ForceSelectChara(index);
    ASSERT_NO_FATAL_FAILURE(Settle());
    for (const char* name : c.listed) EXPECT_TRUE(Listed(name)) << name;
    for (const char* name : c.notListed) EXPECT_FALSE(Listed(name)) << name;
    EXPECT_EQ(Files()->GetCount(), c.listed.size());
  }
  EXPECT_TRUE(IsCustomizeCharaLoaded());
}

TEST_F(CustomizeCharaFiles, TheSameCharacterAgainRequestsNothingWhileAForcedChoiceReloads) {
  const int32_t index = IndexOf(10);
  GetCustomizeSelection()->SelectChara(index);
  ASSERT_NO_FATAL_FAILURE(Settle());
  ASSERT_TRUE(Listed("1ten00"));
  Files()->Remove("data/spc/1ten00.tgbin");
  GetCustomizeSelection()->SelectChara(index);
  EXPECT_EQ(GetCustomizeSelection()->loadRequest, 0);
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_FALSE(Listed("1ten00")) << "nothing was asked for";
  GetCustomizeSelection()->ForceSelectChara(index);
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_TRUE(Listed("1ten00"));
}

TEST_F(CustomizeCharaFiles, NoSelectionOrAnEmptyListLoadsNothing) {
  GetCustomizeSelection()->ForceSelectChara(IndexOf(10));
  ASSERT_NO_FATAL_FAILURE(Settle());
  ASSERT_GT(Files()->GetCount(), 0u);
  GetCustomizeSelection()->ForceSelectChara(-1);
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_EQ(Files()->GetCount(), 0u) << "index -1";
  ResetCustomizeSelection();
  for (const CustomizeChara& c : kCharas) save_->Get().collection.charas[c.slot].state = 0;
  BuildCustomizeCharaList();
  ASSERT_EQ(GetCustomizeCharaCount(), 0);
  EXPECT_EQ(GetCustomizeChara(0).charaId, 0);
  EXPECT_STREQ(GetCustomizeChara(0).shortName, "");
  GetCustomizeSelection()->ForceSelectChara(0);
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_EQ(Files()->GetCount(), 0u) << "an empty list";
}

TEST_F(CustomizeCharaFiles, ThePartnersAreFixedForTwoPairsAndTheRowsOtherwise) {
  EXPECT_EQ(GetCustomizePartnerId(93), 94);
  EXPECT_EQ(GetCustomizePartnerId(102), 104);
  EXPECT_EQ(GetCustomizePartnerId(10), 0);
}

// ---- the ghost settings

class CustomizeGhost : public CustomizeScenes {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CustomizeScenes::SetUp());
    BuildCustomizeCharaList();
    // Two colours of costume 0 for every character.
    testsupport::NamedRowTableBuilder colours = testsupport::NamedRowTableBuilder::PlayerColors();
    for (const CustomizeChara& c : kCharas) colours.AddColour(c.code, 0, 255, 0, 0).AddColour(c.code, 0, 0, 0, 255);
    const std::vector<uint8_t> payload = colours.Build();
    kxPlayerColorParam::Create()->LoadPayload(payload.data(), payload.size());
  }
  void TearDown() override {
    if (ghost_ != nullptr) kxDelete(ghost_);
    ghost_ = nullptr;
    kxPlayerColorParam::Destroy();
    CustomizeScenes::TearDown();
  }
  kxSaveGhostSettings& Saved() { return *GetGhostSettings(); }
  // The screen open, the setting window taking input.
  void OpenGhost() {
    ghost_ = kxNew<kxUiCustomizeGhost>();
    ghost_->Open();
    ghost_->RequestOpenClose(0);
    ASSERT_TRUE(RunUntil([&] {
      return ghost_->GetGhostState() == kxUiCustomizeGhost::kEditing &&
             ghost_->GetSettingWindow()->GetPhase() == kxUiTransition::kOpened;
    }));
  }
  // The open message box answered with its first (yes) or second row.
  void Answer(bool yes) {
    ASSERT_TRUE(RunUntil([&] {
      return ghost_->GetMessageBox() != nullptr && ghost_->GetMessageBox()->GetPhase() == kxUiTransition::kOpened;
    }));
    if (!yes) Frame(kDown, kDown);
    Frame(kDecide);
  }
  // Frames until `done`, noting whether the automatic save scene came up.
  template <class Done>
  bool RunWatchingSave(Done done) {
    return RunUntil([&] {
      saveSeen_ = saveSeen_ || Scenes().FindSceneLevel(2) >= 0;
      return done();
    });
  }
  kxUiCustomizeGhost* ghost_ = nullptr;
  bool saveSeen_ = false;
};

TEST_F(CustomizeGhost, DecideAndCancelAskOnlyWhenSomethingChangedAndOnlyYesToSaveWrites) {
  struct Case {
    const char* name;
    bool change;
    uint32_t press;
    bool yes;
    const char* question;  // null: none
    bool closes, saved;
  };
  const Case cases[] = {
      {"decide unchanged closes at once", false, kDecide, true, nullptr, true, false},
      {"cancel unchanged closes at once", false, kCancel, true, nullptr, true, false},
      {"a change, decide and yes saves", true, kDecide, true, "ghost_h000", true, true},
      {"a change, decide and no edits on", true, kDecide, false, "ghost_h000", false, false},
      {"a change, cancel and yes discards", true, kCancel, true, "ghost_h001", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGhostSettings(&Saved());
    const kxSaveGhostSettings before = Saved();
    ASSERT_NO_FATAL_FAILURE(OpenGhost());
    if (c.change) kxGhostSettingSetRow(ghost_->GetSettingWindow(), 4, 2);
    saveSeen_ = false;
    Frame(c.press);
    ASSERT_TRUE(RunWatchingSave([&] { return ghost_->GetGhostState() != kxUiCustomizeGhost::kEditing; }));
    if (c.question != nullptr) {
      ASSERT_TRUE(RunUntil([&] { return ghost_->GetMessageBox() != nullptr; }));
      EXPECT_EQ(ghost_->GetMessageBox()->messageText, kxGetText(c.question));
      ASSERT_NO_FATAL_FAILURE(Answer(c.yes));
    }
    ASSERT_TRUE(RunWatchingSave([&] {
      return ghost_->IsClosed() ||
             (ghost_->GetGhostState() == kxUiCustomizeGhost::kEditing && ghost_->GetMessageBox() == nullptr &&
              ghost_->GetSettingWindow()->GetPhase() == kxUiTransition::kOpened);
    }));
    EXPECT_EQ(ghost_->IsClosed(), c.closes);
    if (c.question == nullptr) {
      EXPECT_EQ(ghost_->GetMessageBox(), nullptr);
    }
    if (c.saved) {
      EXPECT_EQ(Saved().settings[4], 2u);
      EXPECT_EQ(Saved().model, before.model);
    } else {
      EXPECT_EQ(std::memcmp(&Saved(), &before, sizeof before), 0) << "the record byte for byte";
    }
    EXPECT_EQ(saveSeen_, c.saved) << "the automatic save";
    CloseAll();
    kxDelete(ghost_);
    ghost_ = nullptr;
  }
}

TEST_F(CustomizeGhost, AChangedCharacterSavedWritesAllSixWordsAndOneAutomaticSave) {
  ResetGhostSettings(&Saved());
  ASSERT_NO_FATAL_FAILURE(OpenGhost());
  Frame(kxUiCustomizeGhost::kCharacterBit);
  ASSERT_TRUE(RunUntil([&] {
    return ghost_->GetCharaWindow() != nullptr && ghost_->GetCharaWindow()->GetPhase() == kxUiTransition::kOpened;
  }));
  // The cursor starts on the ghost's character (17); the first entry is
  // chosen.
  int32_t index17 = -1;
  for (int32_t i = 0; i < GetCustomizeCharaCount(); ++i)
    if (GetCustomizeCharaId(i) == 17) index17 = i;
  EXPECT_EQ(ghost_->GetCharaWindow()->GetList()->cursor, index17);
  ghost_->GetCharaWindow()->GetList()->SetCursor(0, 0);
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] {
    return ghost_->GetCharaWindow() == nullptr && ghost_->GetSettingWindow()->GetPhase() == kxUiTransition::kOpened &&
           ghost_->GetGhostState() == kxUiCustomizeGhost::kEditing;
  }));
  EXPECT_EQ(ghost_->GetCharaId(), GetCustomizeCharaId(0));
  Frame(kDecide);
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  saveSeen_ = false;
  ASSERT_TRUE(RunWatchingSave([&] { return ghost_->IsClosed(); }));
  EXPECT_TRUE(saveSeen_) << "the automatic save";
  EXPECT_EQ(Saved().model, static_cast<uint32_t>(GetCustomizeCharaId(0)));
  for (int32_t i = 0; i < 5; ++i)
    EXPECT_EQ(Saved().settings[i], static_cast<uint32_t>(kxGhostSettingGetRow(ghost_->GetSettingWindow(), i)))
        << "word " << i + 1;
}

// The character list opens with its character on the middle row (three
// of seven), or as near it as the list's ends let it be, every row filled.
TEST_F(CustomizeGhost, TheCharacterListOpensWithItsCharacterOnTheMiddleRow) {
  ASSERT_EQ(GetCustomizeCharaCount(), 8);
  struct Case {
    int32_t index;
    int32_t wantFirst, wantRow;  // the first item shown, the cursor's row
  };
  const Case cases[] = {{0, 0, 0}, {2, 0, 2}, {3, 0, 3}, {4, 1, 3}, {7, 1, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    kxUiSelectWindowApp* window = OpenCustomizeCharaWindow(c.index);
    ASSERT_NE(window, nullptr);
    const kxUiSelectListApp* list = window->GetList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->cursor, c.index);
    EXPECT_EQ(list->cursor - list->windowRow, c.wantFirst);
    EXPECT_EQ(list->windowRow, c.wantRow);
    EXPECT_LE(list->cursor - list->windowRow + list->GetRowCount(), list->itemCount) << "a row left empty";
    kxDelete(window);
  }
}

TEST_F(CustomizeGhost, CancellingTheCharacterListKeepsTheCharacter) {
  ResetGhostSettings(&Saved());
  ASSERT_NO_FATAL_FAILURE(OpenGhost());
  Frame(kxUiCustomizeGhost::kCharacterBit);
  ASSERT_TRUE(RunUntil([&] {
    return ghost_->GetCharaWindow() != nullptr && ghost_->GetCharaWindow()->GetPhase() == kxUiTransition::kOpened;
  }));
  ghost_->GetCharaWindow()->GetList()->SetCursor(0, 0);
  Frame(kCancel);
  ASSERT_TRUE(RunUntil(
      [&] { return ghost_->GetCharaWindow() == nullptr && ghost_->GetGhostState() == kxUiCustomizeGhost::kEditing; }));
  EXPECT_EQ(ghost_->GetCharaId(), kxUiCustomizeGhost::kDefaultChara);
  EXPECT_FALSE(ghost_->IsModified());
}

TEST_F(CustomizeGhost, ReturnToDefaultAnsweredYesGivesCharacter17AndItsSound) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    ResetGhostSettings(&Saved());
    Saved().model = 10;
    const kxSaveGhostSettings before = Saved();
    ASSERT_NO_FATAL_FAILURE(OpenGhost());
    ASSERT_EQ(ghost_->GetCharaId(), 10);
    sound_.played.clear();
    Frame(kxUiCustomizeGhost::kDefaultBit);
    ASSERT_TRUE(RunUntil([&] { return ghost_->GetMessageBox() != nullptr; }));
    EXPECT_EQ(ghost_->GetMessageBox()->messageText, kxGetText("MSG_ReturnToDefaultConfirm"));
    ASSERT_NO_FATAL_FAILURE(Answer(yes));
    ASSERT_TRUE(RunUntil(
        [&] { return ghost_->GetMessageBox() == nullptr && ghost_->GetGhostState() == kxUiCustomizeGhost::kEditing; }));
    EXPECT_EQ(ghost_->GetCharaId(), yes ? 17 : 10);
    EXPECT_EQ(std::count(sound_.played.begin(), sound_.played.end(), 86), yes ? 1 : 0);
    EXPECT_EQ(ghost_->IsModified(), yes);
    EXPECT_EQ(std::memcmp(&Saved(), &before, sizeof before), 0) << "nothing saved yet";
    kxDelete(ghost_);
    ghost_ = nullptr;
  }
}

// The player card mode (29) entered from the menu's third item: with the
// screen's files resident the manager is made at once; back from its top
// menu asks for one automatic save and returns with the resume value 1.
TEST_F(CustomizeScenes, ThePlayerCardModeRunsAboveTheMenuAndSavesOnceOnItsWayBack) {
  for (const testsupport::GameDataFile& file : testsupport::BuildPlayerCardFiles()) Put(file.path, file.bytes);
  Put("data/ui/online/online_cmn.tgbin", Empty());
  kxSetPlayerCardManagerFiles(&kxPlayerCardAddManagerFiles);
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  Frame(kDown, kDown);
  Frame(kDown, kDown);
  Frame(kDecide);
  const auto card = [&]() -> kxSceneBrowsePlayerCard* {
    const int level = Scenes().FindSceneLevel(kxSceneBrowsePlayerCard::kSceneId);
    return level < 0 ? nullptr : dynamic_cast<kxSceneBrowsePlayerCard*>(Scenes().GetSceneAt(level));
  };
  ASSERT_TRUE(RunUntil([&] { return card() != nullptr && card()->GetManager() != nullptr; }));
  kxPlayerCardManager* manager = card()->GetManager();
  ASSERT_NE(manager->GetCard(), nullptr);
  const auto top = [&] { return dynamic_cast<kxPlayerCardTopState*>(manager->GetStateScreen()); };
  ASSERT_TRUE(RunUntil([&] { return top() != nullptr && top()->GetStep() == kxPlayerCardTopState::kSelectTop; }));
  Frame(kCancel);
  // The automatic save (scene 2) runs above the card scene before it pops.
  int32_t saves = 0;
  int32_t last = Current();
  for (int32_t i = 0; i < 300 && card() != nullptr; ++i) {
    Frame();
    if (Current() == 2 && last != 2) ++saves;
    last = Current();
  }
  EXPECT_EQ(card(), nullptr);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(Current(), kxSceneCustomizeMenu::kSceneId);
  kxSetPlayerCardManagerFiles(nullptr);
}

// Moves made while the player card mode loads its files (at ten frames a
// second), as they arrive and while its first screen comes in move that
// screen's cursor once each when it takes input, and none is left held after.
TEST_F(CustomizeScenes, TheMovesMadeWhileThePlayerCardLoadsAndComesInMoveItsCursor) {
  for (const testsupport::GameDataFile& file : testsupport::BuildPlayerCardFiles()) Put(file.path, file.bytes);
  Put("data/ui/online/online_cmn.tgbin", Empty());
  kxSetPlayerCardManagerFiles(&kxPlayerCardAddManagerFiles);
  constexpr int32_t kLoadFrames = 5;
  struct Case {
    const char* name;
    std::vector<int32_t> downAt;  // frames after the scene's entry
  };
  const Case cases[] = {
      {"a move the frame after the entry", {0}},     {"a move while the files load", {3}},
      {"a move as the files arrive", {kLoadFrames}}, {"a move as the card is made", {kLoadFrames + 1}},
      {"three moves three frames apart", {0, 3, 6}},
  };
  const auto card = [&]() -> kxSceneBrowsePlayerCard* {
    const int level = Scenes().FindSceneLevel(kxSceneBrowsePlayerCard::kSceneId);
    return level < 0 ? nullptr : dynamic_cast<kxSceneBrowsePlayerCard*>(Scenes().GetSceneAt(level));
  };
  const auto top = [&]() -> kxPlayerCardTopState* {
    kxPlayerCardManager* manager = card() != nullptr ? card()->GetManager() : nullptr;
    return manager != nullptr ? dynamic_cast<kxPlayerCardTopState*>(manager->GetStateScreen()) : nullptr;
  };
  const auto taking = [&] { return top() != nullptr && top()->GetStep() == kxPlayerCardTopState::kSelectTop; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_->SetFrameRate(60);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    Frame(kDown, kDown);
    Frame(kDown, kDown);
    system_->SetFrameRate(10);
    testsupport::GatedUiFactory gate(kxPlayerCardManager::kLoaderName);
    testsupport::MenuPadQueueStep padStep(manager_);
    padStep.Frame(kDecide);
    for (int32_t i = 0; i < 100 && card() == nullptr; ++i) {
      SilenceGuide();
      padStep.Frame();
    }
    ASSERT_NE(card(), nullptr);
    testsupport::PressWhileItLoads(padStep, gate, kLoadFrames, c.downAt, kDown, taking, [&] { SilenceGuide(); });
    ASSERT_TRUE(taking());
    EXPECT_EQ(top()->GetCursor(), static_cast<int32_t>(c.downAt.size()) % 2) << "two items, wrapping";
    EXPECT_EQ(padStep.pad.GetHeldPressCount(), 0);
    CloseAll();
  }
  kxSetPlayerCardManagerFiles(nullptr);
}

// The scene below the settings scene: the resume value it was given back.
class GhostParentScene : public kxScene {
 public:
  static int32_t resumed;
  void Begin(const char*) override { BeginBase(); }
  void Update() override {}
  void End() override { EndBase(); }
  void OnSceneChanged(kxSceneChangeParamBase* param) override {
    const auto* helper = IsKindOf<kxSceneHelperChangeParam>(param);
    resumed = helper != nullptr ? helper->value : -9;
  }
};
int32_t GhostParentScene::resumed = 0;
// An id the scene table leaves free.
constexpr int32_t kGhostParent = 250;

TEST_F(CustomizeGhost, TheSettingsScenePushedDirectlyPopsWithResumeValueOneOnceItsScreenCloses) {
  testsupport::RegisterTestScene(kGhostParent, &CreateScene<GhostParentScene>, "parent");
  Scenes().SceneChange(kGhostParent);
  ASSERT_TRUE(RunUntil([&] { return Current() == kGhostParent; }));
  GhostParentScene::resumed = 0;
  // The setting window class's one file (its colours are installed above).
  Put("data/param/battle/PlayerColorParam.bin.tgbin", Empty());
  // Opened above the parent.
  Scenes().SceneChange(kxSceneCustomizeGhost::kSceneId);
  const auto scene = [&]() -> kxSceneCustomizeGhost* {
    const int level = Scenes().FindSceneLevel(kxSceneCustomizeGhost::kSceneId);
    return level < 0 ? nullptr : dynamic_cast<kxSceneCustomizeGhost*>(Scenes().GetSceneAt(level));
  };
  ASSERT_TRUE(RunUntil([&] {
    return scene() != nullptr && scene()->GetScreen() != nullptr &&
           scene()->GetScreen()->GetGhostState() == kxUiCustomizeGhost::kEditing &&
           scene()->GetScreen()->GetSettingWindow()->GetPhase() == kxUiTransition::kOpened;
  })) << "scene "
      << Current() << " state " << (scene() != nullptr ? scene()->GetState() : -9) << " screen "
      << (scene() != nullptr && scene()->GetScreen() != nullptr ? scene()->GetScreen()->GetGhostState() : -9);
  EXPECT_EQ(scene()->GetState(), kxSceneCustomizeGhost::kRun);
  EXPECT_EQ(GhostParentScene::resumed, 0) << "still above its parent";
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] { return Current() == kGhostParent; }))
      << "current " << Current() << " resumed " << GhostParentScene::resumed << " state "
      << (scene() != nullptr ? scene()->GetState() : -9) << " screen "
      << (scene() != nullptr && scene()->GetScreen() != nullptr ? scene()->GetScreen()->GetGhostState() : -9) << " "
      << (scene() != nullptr && scene()->GetScreen() != nullptr ? scene()->GetScreen()->GetState() : -9);
  EXPECT_EQ(scene(), nullptr);
  EXPECT_EQ(GhostParentScene::resumed, 1);
  EXPECT_GE(Scenes().FindSceneLevel(kGhostParent), 0) << "the parent stays";
  CloseAll();
}

// The customisation scene (32) over the menu with its screen: character 10
// has three taunt cards (the third not owned), two win cards of pose A and
// one of pose B, a lettering card and a word card with eight taunt lines;
// character 11 has six taunt poses.
class CustomizeScreen : public CustomizeScenes {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CustomizeScenes::SetUp());
    testsupport::RegisterTestScene(kxSceneCustomize::kSceneId, &CreateScene<kxSceneCustomize>, "kxSceneCustomize");
    testsupport::RegisterTestScene(kxUiCustomize::kPreviewScene, &CreateScene<CustomizeAboveScene>, "preview");
    previousLetterings_ = kxGame::Get().owned.uiSoundEffect;
    kxGame::Get().owned.uiSoundEffect = &letterings_;
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(testsupport::kLetteringCataloguePath, false), nullptr);
    letterings_.Load();
    ASSERT_TRUE(letterings_.IsLoaded());
    for (const CustomizeChara& c : kCharas) {
      Put(testsupport::LetteringCataloguePath(c.code),
          testsupport::BuildLetteringContainer(testsupport::BuildLetteringPayload({}, 2), c.code));
      Put(std::string("data/ui/duel/gion/gion_") + c.code + ".tgbin", Empty());
    }
    Card("1ten", kCustomCardTaunt, "A").tauntLine1 = 1;
    rows_.back().tauntLine0 = 0;
    Card("1ten", kCustomCardTaunt, "B");
    Card("1ten", kCustomCardTaunt, "C", false);
    Card("1ten", kCustomCardWinPose, "A").winLine0 = 0;
    Card("1ten", kCustomCardWinPose, "A").winLine0 = 1;
    Card("1ten", kCustomCardWinPose, "B");
    testsupport::CustomCardRow& gion = Card("1ten", kCustomCardLettering, "A");
    gion.letteringNames[0] = "GION_DON";
    gion.letteringNames[1] = "GION_BAN";
    Card("1ten", kCustomCardWord, "").tauntLine0 = 8;
    for (const char* letter : {"A", "B", "C", "D", "E", "F"}) Card("1elv", kCustomCardTaunt, letter);
    cardsMade_ = kxCustomCardParam::Get() == nullptr;
    testsupport::CustomCardParamBuilder cards;
    for (const testsupport::CustomCardRow& row : rows_) cards.Add(row);
    cardPayload_ = cards.Build();
    kxCustomCardParam::Create()->LoadPayload(cardPayload_.data(), cardPayload_.size());
    for (int32_t id : owned_) save_->Get().GetCardRecord(id)->state = kItemObtainedSeen | 0x8000u;
    defaultsMade_ = kxCustomizeDefaultParam::Get() == nullptr;
    testsupport::CustomizeDefaultParamBuilder defaults;
    defaults.Add({"1ten", 0, 100.0f, 110.0f, 0, 0.5f})
        .Add({"1ten", 1, 200.0f, 210.0f, 0, 1.5f})
        .Add({"1ten", 2, 300.0f, 310.0f, 0, 2.0f});
    defaultPayload_ = defaults.Build();
    kxCustomizeDefaultParam::Create()->LoadPayload(defaultPayload_.data(), defaultPayload_.size());
  }
  void TearDown() override {
    CloseAll();
    if (kxCustomCardParam* table = kxCustomCardParam::Get()) {
      table->Clear();
      if (cardsMade_) kxCustomCardParam::Destroy();
    }
    if (defaultsMade_) kxCustomizeDefaultParam::Destroy();
    letterings_.RemoveAllInstances();
    kxGame::Get().owned.uiSoundEffect = previousLetterings_;
    CustomizeScenes::TearDown();
  }
  testsupport::CustomCardRow& Card(const char* code, int32_t kind, const char* letter, bool owned = true) {
    testsupport::CustomCardRow row;
    row.name = "CARD_" + std::to_string(rows_.size());
    row.kind = kind;
    row.variation = letter;
    row.info.code = code;
    row.info.id = static_cast<int32_t>(rows_.size()) + 300;
    if (owned) owned_.push_back(row.info.id);
    rows_.push_back(row);
    return rows_.back();
  }

  kxSceneCustomize* Custom() {
    const int level = Scenes().FindSceneLevel(kxSceneCustomize::kSceneId);
    return level < 0 ? nullptr : dynamic_cast<kxSceneCustomize*>(Scenes().GetSceneAt(level));
  }
  kxUiCustomize* Screen() { return Custom() != nullptr ? Custom()->GetScreen() : nullptr; }
  bool ScreenTakesInput() {
    return Screen() != nullptr && Custom()->GetState() == kxSceneCustomize::kEdit &&
           Screen()->GetState() == kxUiCmnBase::kCmnOpen && Screen()->IsInputEnabled() && !Screen()->IsLoading();
  }
  static int32_t IndexOf(int32_t charaId) {
    for (int32_t i = 0; i < GetCustomizeCharaCount(); ++i)
      if (GetCustomizeCharaId(i) == charaId) return i;
    return -1;
  }
  // Scene 32 from the menu's first item, up to its character window.
  void OpenCharaList() {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    Frame(kDecide);
    ASSERT_TRUE(RunUntil([&] {
      return Custom() != nullptr && Custom()->GetCharaWindow() != nullptr &&
             Custom()->GetCharaWindow()->GetPhase() == kxUiTransition::kOpened;
    })) << "scene "
        << Current();
  }
  // The screen of `charaId` taking input in its top menu.
  void OpenScreen(int32_t charaId = 10) {
    ASSERT_NO_FATAL_FAILURE(OpenCharaList());
    ASSERT_GE(IndexOf(charaId), 0);
    Custom()->GetCharaWindow()->GetList()->SetCursor(IndexOf(charaId), 0);
    Frame(kDecide);
    ASSERT_TRUE(RunUntil([&] { return ScreenTakesInput(); }))
        << "scene state " << (Custom() != nullptr ? Custom()->GetState() : -9) << " screen "
        << (Screen() != nullptr ? Screen()->GetState() : -9);
    ASSERT_EQ(Screen()->GetCharaId(), charaId);
  }
  // Presses that walk the screen from the top menu to a state.
  void Press(std::initializer_list<uint32_t> presses) {
    for (uint32_t p : presses) Frame(p, p);
  }
  // The open question or notice of the screen answered with its first row.
  void AnswerScreen() {
    ASSERT_TRUE(RunUntil([&] {
      return Screen()->GetQuestionWindow() != nullptr &&
             Screen()->GetQuestionWindow()->GetPhase() == kxUiTransition::kOpened;
    }));
    Frame(kDecide);
  }
  void AnswerScene(bool yes) {
    ASSERT_TRUE(RunUntil([&] {
      return Custom() != nullptr && Custom()->GetQuestion() != nullptr &&
             Custom()->GetQuestion()->GetPhase() == kxUiTransition::kOpened;
    })) << "scene state "
        << (Custom() != nullptr ? Custom()->GetState() : -9);
    if (!yes) Frame(kDown, kDown);
    Frame(kDecide);
  }
  kxSaveCharaRecord& Saved(int32_t slot = 0) { return save_->Get().collection.charas[slot]; }

  static constexpr uint32_t kRight = kxUiCustomize::kRightBit, kLeft = kxUiCustomize::kLeftBit;
  kxUiSoundEffectManager letterings_;
  kxUiSoundEffectManager* previousLetterings_ = nullptr;
  std::vector<testsupport::CustomCardRow> rows_;
  std::vector<int32_t> owned_;
  Bytes cardPayload_, defaultPayload_;
  bool cardsMade_ = false, defaultsMade_ = false;
};

TEST_F(CustomizeScreen, AListCursorStopsOnTheLastRowWhenHeldAndAFreshPressWrapsWithItsTopRow) {
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, uint32_t>> frames;  // (pressed, repeat) in the taunt line list
    int32_t cursor, top;
  };
  // Ten taunt lines: 0 and 1 of the first taunt card, 10 to 17 of the word
  // card; the slot's line 0 puts the cursor on the first.
  const std::vector<std::pair<uint32_t, uint32_t>> toEnd(12, {0, kDown});
  std::vector<std::pair<uint32_t, uint32_t>> heldPastEnd = {{kDown, kDown}};
  heldPastEnd.insert(heldPastEnd.end(), toEnd.begin(), toEnd.end());
  std::vector<std::pair<uint32_t, uint32_t>> freshAtEnd = heldPastEnd;
  freshAtEnd.push_back({kDown, kDown});
  const Case cases[] = {
      {"held down stays on the last row", heldPastEnd, 9, 3},
      {"a fresh press at the end goes to row 0, top row 0", freshAtEnd, 0, 0},
      {"a fresh up at row 0 goes to the last row", {{kUp, kUp}}, 9, 3},
      {"held up at row 0 stays", {{0, kUp}, {0, kUp}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    Press({kDecide, kDecide, kDecide});
    ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntLine);
    ASSERT_EQ(Screen()->GetListSize(), 10);
    for (const auto& [pressed, repeat] : c.frames) Frame(pressed, repeat);
    EXPECT_EQ(Screen()->GetListCursor(), c.cursor);
    EXPECT_EQ(Screen()->GetListTop(), c.top);
    EXPECT_TRUE(Screen()->IsElementShown(kxUiCustomize::kTextCursor0 + c.cursor - c.top)) << "the cursor's row";
    for (int32_t k = 0; k < kxUiCustomize::kVisibleRows; ++k)
      EXPECT_EQ(Screen()->IsTextScrolling(8 + k), k == c.cursor - c.top) << "only the cursor's row scrolls: " << k;
    EXPECT_FALSE(Screen()->IsTextScrolling(1)) << "the slot's line stops while its list is open";
    CloseAll();
  }
  // The two win lines: a list shorter than the window keeps top row 0.
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  Press({kDown, kDecide, kDecide, kDecide});
  ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kVictoryLine);
  for (const uint32_t p : {kUp, kDown, kDown}) {
    Frame(p, p);
    EXPECT_EQ(Screen()->GetListTop(), 0);
  }
}

TEST_F(CustomizeScreen, ListsShowCardsNotOwnedInGreyRefuseThemAndKeepFiveMedals) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  const kxCustomizeLists& lists = Screen()->GetLists();
  EXPECT_EQ(lists.victoryPoses.size(), 2u) << "two cards of pose A give one item";
  // The win pose list shows the win medals.
  Press({kDown, kDecide, kDecide, kDown, kDecide});
  ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kVictoryPose);
  const auto* medal = IsKindOf<kxUiAnm>(Screen()->GetPart(kxUiCustomize::kMedal0 + 1));
  ASSERT_NE(medal, nullptr);
  EXPECT_STREQ(medal->nodeName.c_str(), "customize_icon_victory_b");
  EXPECT_FALSE(Screen()->IsElementShown(kxUiCustomize::kMedal0 + 2)) << "two poses, two medals";
  Press({kCancel, kCancel, kCancel});
  ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTop);
  Frame(kUp, kUp);
  ASSERT_EQ(lists.tauntPoses.size(), 3u);
  EXPECT_EQ(lists.tauntPoses[2].available, 0);
  // The taunt pose list: the third medal carries its "off" mark; deciding
  // it plays sound 5 and leaves the slot alone.
  Press({kDecide, kDecide, kDown, kDecide});
  ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntPose);
  EXPECT_TRUE(Screen()->IsElementShown(kxUiCustomize::kMedalWindow));
  EXPECT_FALSE(Screen()->IsElementShown(kxUiCustomize::kTextWindow));
  EXPECT_TRUE(Screen()->IsElementShown(kxUiCustomize::kMedalOff0 + 2));
  EXPECT_FALSE(Screen()->IsElementShown(kxUiCustomize::kMedalOff0 + 1));
  EXPECT_TRUE(Screen()->IsMedalPictureShown());
  EXPECT_EQ(Screen()->GetMedalPictureNode(), "medal_img_provocation_1ten_a");
  Press({kRight, kRight});
  ASSERT_EQ(Screen()->GetListCursor(), 2);
  EXPECT_EQ(Screen()->GetMedalPictureNode(), "medal_img_provocation_1ten_c") << "the picture follows the cursor";
  EXPECT_EQ(Screen()->GetShownColour(15), kxUiCustomize::kGrey);
  sound_.played.clear();
  Frame(kDecide);
  EXPECT_EQ(std::count(sound_.played.begin(), sound_.played.end(), 5), 1);
  EXPECT_EQ(std::count(sound_.played.begin(), sound_.played.end(), 1), 0);
  EXPECT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntPose);
  EXPECT_EQ(Screen()->GetWorkingCopy()->GetPose(10, true, 0), 0);
  CloseAll();

  // Six taunt poses: five medals, and the screen has no element past 74.
  ASSERT_NO_FATAL_FAILURE(OpenScreen(11));
  Press({kDecide, kDecide, kDown, kDecide});
  ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntPose);
  EXPECT_EQ(Screen()->GetListSize(), 5);
  EXPECT_EQ(Screen()->GetPartCount(), kxUiCustomize::kElementCount);
  for (int32_t k = 0; k < kxUiCustomize::kMedalPlaces; ++k)
    EXPECT_TRUE(Screen()->IsElementShown(kxUiCustomize::kMedal0 + k)) << "medal " << k;
  EXPECT_TRUE(Screen()->IsElementShown(kxUiCustomize::kMedalBar)) << "the bar after the medals";
  for (int32_t i = 0; i < 5; ++i) Frame(kRight, kRight);
  EXPECT_EQ(Screen()->GetListCursor(), 0) << "five positions, wrapped";
}

TEST_F(CustomizeScreen, ThePreviousCharacterButtonCyclesThroughEveryCharacterAndWraps) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  const int32_t count = GetCustomizeCharaCount();
  ASSERT_GT(count, 2);
  int32_t index = Screen()->GetCharaIndex();
  Press({kDecide});
  ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntSlot);
  for (int32_t step = 0; step < count; ++step) {
    sound_.played.clear();
    Frame(0, kxUiCustomize::kPrevCharaBit);
    ASSERT_TRUE(RunUntil([&] { return !Screen()->IsLoading(); }));
    index = (index - 1 + count) % count;
    EXPECT_EQ(Screen()->GetCharaIndex(), index) << "step " << step;
    EXPECT_EQ(GetCustomizeSelection()->charaIndex, index);
    EXPECT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTop) << "a switch goes back to the top menu";
    EXPECT_EQ(sound_.played.empty() ? -1 : sound_.played.front(), 0);
    EXPECT_EQ(Screen()->GetShownText(0), GetCustomizeChara(index).shortName);
  }
  EXPECT_EQ(GetCustomizeCharaId(Screen()->GetCharaIndex()), 10) << "round to the first";
}

// The list window's texts go with the window: backing out of the item row
// (the window closes) leaves no title or row drawn over the slot
// selection, and coming back shows the same list again.
TEST_F(CustomizeScreen, BackingOutOfTheItemRowTakesTheListTextsWithTheWindow) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  Press({kDecide, kDecide});
  ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntItem);
  const std::string title = Screen()->GetShownText(7);
  ASSERT_FALSE(title.empty());
  const int32_t listSize = Screen()->GetListSize();
  ASSERT_GT(listSize, 0);
  Frame(kCancel);
  ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntSlot);
  EXPECT_FALSE(Screen()->IsElementShown(kxUiCustomize::kTextWindow));
  for (int32_t i = 7; i < kxUiCustomize::kTextCount; ++i)
    EXPECT_EQ(Screen()->GetShownText(i), "") << "text " << i << " without its window";
  Frame(kDecide);
  ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntItem);
  EXPECT_EQ(Screen()->GetShownText(7), title);
  EXPECT_EQ(Screen()->GetListSize(), listSize);
  EXPECT_TRUE(Screen()->IsElementShown(kxUiCustomize::kTextWindow));
}

TEST_F(CustomizeScreen, CancellingTheCharacterWindowReturnsToTheStateItWasOpenedIn) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  Press({kDecide, kRight, kDecide, kDown});
  ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntItem);
  Frame(kxUiCustomize::kCharaListBit);
  ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kCharaWindow);
  ASSERT_TRUE(RunUntil([&] {
    return Screen()->GetCharaWindow() != nullptr && Screen()->GetCharaWindow()->GetPhase() == kxUiTransition::kOpened;
  }));
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] { return Screen()->GetCharaWindow() == nullptr; }));
  EXPECT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntItem);
  EXPECT_EQ(Screen()->GetSlot(true), 1);
  EXPECT_EQ(Screen()->GetItemRow(true), kxUiCustomize::kPoseRow);
  EXPECT_EQ(Screen()->GetCharaId(), 10);
}

TEST_F(CustomizeScreen, ResetOnTheTauntRowAnsweredYesResetsAllFourSlotsThenShowsTheNotice) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  kxCustomizeWorkingCopy* copy = Screen()->GetWorkingCopy();
  for (int32_t i = 0; i < 4; ++i) {
    copy->SetPose(10, true, i, 2);
    copy->SetLine(10, true, i, 11);
    copy->SetSoundEffect(10, true, i, 3);
    copy->SetPose(10, false, i, 1);
  }
  sound_.played.clear();
  Frame(kxUiCustomize::kResetBit);
  ASSERT_EQ(Screen()->GetQuestionKind(), kxUiCustomize::kResetQuestion);
  kxUiKeyHelpApp* keys = kxCmnMenuManager::CurrentMenu()->GetKeyHelp();
  ASSERT_NE(keys, nullptr);
  const size_t editingKeys = keys->GetEntries().size();
  EXPECT_GT(editingKeys, 2u) << "confirm, back, the character and reset keys";
  Frame();
  EXPECT_EQ(keys->GetEntries().size(), 2u) << "confirm and cancel while asking";
  EXPECT_EQ(Screen()->GetCurrentItemName(), kxGetText("customize_t021") != nullptr ? kxGetText("customize_t021") : "");
  ASSERT_NO_FATAL_FAILURE(AnswerScreen());
  ASSERT_TRUE(RunUntil([&] { return Screen()->GetQuestionKind() != kxUiCustomize::kResetQuestion; }));
  EXPECT_EQ(Screen()->GetQuestionKind(), kxUiCustomize::kResetNotice);
  EXPECT_NE(Screen()->GetNotice(), nullptr);
  Frame();
  EXPECT_EQ(keys->GetEntries().size(), 1u) << "one key while the notice shows";
  EXPECT_EQ(std::count(sound_.played.begin(), sound_.played.end(), 86), 1);
  const float variants[4][2] = {{200, 210}, {100, 110}, {200, 210}, {100, 110}};
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("taunt slot " + std::to_string(i));
    EXPECT_EQ(copy->GetPose(10, true, i), i % 2);
    EXPECT_EQ(copy->GetLine(10, true, i), i % 2);
    EXPECT_EQ(copy->GetSoundEffect(10, true, i), 9);
    EXPECT_FLOAT_EQ(copy->GetSlot(10, true, i)->position[0], variants[i][0]);
    EXPECT_FLOAT_EQ(copy->GetSlot(10, true, i)->position[1], variants[i][1]);
    EXPECT_EQ(copy->GetPose(10, false, i), 1) << "the victory slots stay";
  }
}

TEST_F(CustomizeScreen, PreviewTakesTheItemUnderTheCursorAndTheResumedScreenKeepsIt) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  // The taunt pose list, cursor on the second pose (B).
  Press({kDecide, kDecide, kDown, kDecide, kRight});
  ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntPose);
  ASSERT_EQ(Screen()->GetListCursor(), 1);
  const int32_t pose = Screen()->GetLists().tauntPoses[1].id;
  Frame(kxUiCustomize::kPreviewBit);
  ASSERT_TRUE(RunUntil([&] { return Current() == kxUiCustomize::kPreviewScene; }));
  const kxCustomizeSelection* selection = GetCustomizeSelection();
  EXPECT_EQ(selection->firstAnimationId, 546 + 3 * pose);
  EXPECT_EQ(selection->lastAnimationId, 547 + 3 * pose);
  EXPECT_EQ(selection->kind, 1);
  EXPECT_EQ(selection->tauntSlot, 0);
  EXPECT_EQ(selection->letteringId, Screen()->GetWorkingCopy()->GetSoundEffect(10, true, 0));
  EXPECT_EQ(Screen()->GetWorkingCopy()->GetPose(10, true, 0), 0) << "the slot itself unchanged";
  Scenes().ScenePop(kxSceneHelperChangeParam(1));
  ASSERT_TRUE(RunUntil([&] { return ScreenTakesInput(); }));
  EXPECT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntPose);
  EXPECT_EQ(Screen()->GetListCursor(), 1);
  EXPECT_TRUE(Screen()->IsElementShown(kxUiCustomize::kMedalWindow));
}

TEST_F(CustomizeScreen, APreviewOfAnotherLetteringStartsFromThatLetteringsDefaultPlacement) {
  struct Case {
    const char* name;
    bool otherEffect;
    float x, y, scale;
  };
  const Case cases[] = {
      {"the slot's own lettering keeps the slot's placement", false, 200, 210, 1.5f},
      {"another lettering starts free", true, 640, 360, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    Screen()->GetWorkingCopy()->ResetSlot(10, true, 0);
    Press({kDecide, kDecide, kDown, kDown, kDecide});
    ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntEffect);
    const std::vector<kxCustomizeListItem>& effects = Screen()->GetLists().soundEffects;
    int32_t want = 9;
    if (c.otherEffect) {
      int32_t at = -1;
      for (size_t i = 0; i < effects.size(); ++i)
        if (effects[i].id != 9 && effects[i].id != 0) at = static_cast<int32_t>(i);
      ASSERT_GE(at, 0);
      while (Screen()->GetListCursor() != at) Frame(kDown, kDown);
      want = effects[static_cast<size_t>(at)].id;
      Frame(kxUiCustomize::kPreviewBit);
    } else {
      Press({kCancel, kCancel});
      ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntSlot);
      Frame(kxUiCustomize::kPreviewBit);
    }
    ASSERT_TRUE(RunUntil([&] { return Current() == kxUiCustomize::kPreviewScene; }));
    const kxCustomizePreviewEdit& edit = Screen()->GetPreviewEdit();
    EXPECT_EQ(edit.chara, 10);
    EXPECT_EQ(edit.isTaunt, 1);
    EXPECT_EQ(edit.slotIndex, 0);
    EXPECT_EQ(edit.slot.effectId, want);
    EXPECT_FLOAT_EQ(edit.slot.position[0], c.x);
    EXPECT_FLOAT_EQ(edit.slot.position[1], c.y);
    EXPECT_FLOAT_EQ(edit.slot.scale, c.scale);
    EXPECT_EQ(GetCustomizeSelection()->letteringId, want);
    CloseAll();
  }
}

TEST_F(CustomizeScreen, BackFromTheCharacterListPopsAtOnceWithoutAQuestion) {
  ASSERT_NO_FATAL_FAILURE(OpenCharaList());
  // Published for the screens above it while it runs.
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->Find(kxSceneCustomize::kRegistryName)->Get<kxSceneCustomize>(), Custom());
  Frame(kCancel);
  bool asked = false;
  ASSERT_TRUE(RunUntil([&] {
    asked = asked || (Custom() != nullptr && Custom()->GetQuestion() != nullptr);
    return Custom() == nullptr;
  }));
  EXPECT_FALSE(asked);
  EXPECT_EQ(Current(), kxSceneCustomizeMenu::kSceneId);
  EXPECT_EQ(shared->Find(kxSceneCustomize::kRegistryName)->Get<kxSceneCustomize>(), nullptr);
}

TEST_F(CustomizeScreen, LeavingTheScreenAsksOnlyWhenChangedAndOnlySavingWrites) {
  struct Case {
    const char* name;
    bool change;
    std::vector<bool> answers;  // q000, then q003
    int32_t wantState;          // the scene's state once settled; -1 popped
    bool written;
  };
  const Case cases[] = {
      {"unchanged goes back to the character list", false, {}, kxSceneCustomize::kCharaChoice, false},
      {"no, then yes to leaving discards", true, {false, true}, -1, false},
      {"no, then no returns to editing", true, {false, false}, kxSceneCustomize::kEdit, false},
      {"yes saves", true, {true}, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kxSaveCharaRecord before = Saved();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    // Taunt slot 0's pose: the second medal.
    if (c.change) {
      Press({kDecide, kDecide, kDown, kDecide, kRight, kDecide, kCancel, kCancel});
      ASSERT_EQ(Screen()->GetWorkingCopy()->GetPose(10, true, 0), 1);
    }
    Frame(kCancel);
    bool saving = false;
    for (size_t i = 0; i < c.answers.size(); ++i) {
      ASSERT_NO_FATAL_FAILURE(AnswerScene(c.answers[i]));
      if (c.answers[i] && i == 0) {
        ASSERT_TRUE(RunUntil([&] { return Custom()->GetState() != kxSceneCustomize::kSaveQuestion; }));
        saving = Custom()->GetState() == kxSceneCustomize::kSave;
        // The auto-save scene's return arrives while saving: ignored.
        kxSceneHelperChangeParam none(0);
        Custom()->OnSceneChanged(&none);
        EXPECT_EQ(Custom()->GetState(), kxSceneCustomize::kSave);
      }
    }
    ASSERT_TRUE(RunUntil([&] {
      if (c.wantState < 0) return Custom() == nullptr;
      return Custom()->GetState() == c.wantState && (c.wantState != kxSceneCustomize::kEdit || ScreenTakesInput()) &&
             (c.wantState != kxSceneCustomize::kCharaChoice || Custom()->GetCharaWindow() != nullptr);
    }));
    EXPECT_EQ(saving, c.written);
    if (c.written) {
      EXPECT_EQ(Saved().effects[0].byte0, 1) << "the new pose byte";
      EXPECT_EQ(std::memcmp(&Saved().effects[1], &before.effects[1], sizeof before.effects[1]), 0);
    } else {
      EXPECT_EQ(std::memcmp(&Saved(), &before, sizeof before), 0) << "the record byte for byte";
    }
    if (c.wantState == kxSceneCustomize::kEdit) {
      EXPECT_TRUE(Screen()->IsModified()) << "the edits kept";
      EXPECT_EQ(Screen()->GetWorkingCopy()->GetPose(10, true, 0), 1);
    }
    if (c.wantState < 0) {
      EXPECT_EQ(Current(), kxSceneCustomizeMenu::kSceneId);
    }
    CloseAll();
  }
}

// Back from one character's screen to the character list, then another
// character whose own lettering files are not in the data folder: its
// screen opens and takes input (it does not wait for ever behind the
// loading icon), it names its character, and nothing is saved.
TEST_F(CustomizeScreen, ACharacterWhoseLetteringFilesAreMissingOpensItsScreenAndSavesNothing) {
  struct Case {
    const char* name;
    bool layout, catalogue;  // which of character 11's files are taken out
  };
  const Case cases[] = {
      {"its layout missing", true, false},
      {"its catalogue missing", false, true},
      {"both missing", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string layout = "data/ui/duel/gion/gion_1elv.tgbin";
    const std::string catalogue = testsupport::LetteringCataloguePath("1elv");
    if (c.layout) std::remove((sys_.Dir() / layout).c_str());
    if (c.catalogue) std::remove((sys_.Dir() / catalogue).c_str());
    const kxSaveCharaRecord before = Saved();
    bool saving = false;
    auto watch = [&] { saving = saving || Custom()->GetState() == kxSceneCustomize::kSave || Current() == 2; };
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    Frame(kCancel);
    ASSERT_TRUE(RunUntil([&] {
      watch();
      return Custom()->GetState() == kxSceneCustomize::kCharaChoice && Custom()->GetCharaWindow() != nullptr &&
             Custom()->GetCharaWindow()->GetPhase() == kxUiTransition::kOpened;
    }));
    ASSERT_GE(IndexOf(11), 0);
    Custom()->GetCharaWindow()->GetList()->SetCursor(IndexOf(11), 0);
    Frame(kDecide);
    ASSERT_TRUE(RunUntil([&] {
      watch();
      return ScreenTakesInput();
    })) << "scene state "
        << Custom()->GetState() << ", the screen " << (Screen()->IsLoading() ? "still loading" : "not taking input");
    EXPECT_EQ(Screen()->GetCharaId(), 11);
    EXPECT_FALSE(saving) << "no save";
    EXPECT_EQ(std::memcmp(&Saved(), &before, sizeof before), 0) << "the record byte for byte";
    CloseAll();
    Put(layout, Empty());
    Put(catalogue, testsupport::BuildLetteringContainer(testsupport::BuildLetteringPayload({}, 2), "1elv"));
  }
}

TEST_F(CustomizeScreen, ThePointerChoosesTheRowItIsOverAndAPressThereDecides) {
  struct Case {
    const char* name;
    int32_t window;  // the "Set" area's window
    bool press;
    int32_t wantRow, wantState;
  };
  const Case cases[] = {
      {"over the victory window selects its row", 1, false, 1, kxUiCustomize::kTop},
      {"a press there decides it", 1, true, 1, kxUiCustomize::kVictorySlot},
      {"a press on the taunt window decides taunts", 0, true, 0, kxUiCustomize::kTauntSlot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    const float x = testsupport::kCustomizeWindowX + testsupport::kCustomizeRowX;
    const float y =
        testsupport::kCustomizeWindowTop + testsupport::kCustomizeWindowPitch * static_cast<float>(c.window) + 20;
    PointerFrame(x, y, c.press ? kxScreenInputManager::kLeftButton : 0);
    Frame();
    PointerFrame(x, y, 0);
    EXPECT_EQ(Screen()->GetTopRow(), c.wantRow);
    EXPECT_EQ(Screen()->GetScreenState(), c.wantState);
    CloseAll();
  }
}

TEST_F(CustomizeScreen, ThePreviewPlacementResetReturnsToItsLetteringsDefault) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  Screen()->GetWorkingCopy()->ResetSlot(10, true, 2);
  Press({kDecide, kRight, kRight});
  ASSERT_EQ(Screen()->GetSlot(true), 2);
  Frame(kxUiCustomize::kPreviewBit);
  ASSERT_TRUE(RunUntil([&] { return Current() == kxUiCustomize::kPreviewScene; }));
  kxCustomizePreviewEdit& edit = Screen()->PreviewEdit();
  edit.slot.position[0] = 5.0f;
  edit.slot.scale = 3.0f;
  sound_.played.clear();
  Screen()->ResetPreviewPlacement();
  EXPECT_FLOAT_EQ(edit.slot.position[0], 200.0f) << "taunt slot 2 takes variant 1";
  EXPECT_FLOAT_EQ(edit.slot.scale, 1.5f);
  EXPECT_EQ(sound_.played, std::vector<int32_t>{86});
  // Back in the screen the placement goes into the slot.
  edit.slot.position[0] = 7.0f;
  Scenes().ScenePop(kxSceneHelperChangeParam(1));
  ASSERT_TRUE(RunUntil([&] { return ScreenTakesInput(); }));
  EXPECT_FLOAT_EQ(Screen()->GetWorkingCopy()->GetSlot(10, true, 2)->position[0], 7.0f);
  EXPECT_EQ(Screen()->GetPreviewEdit().isTaunt, -1) << "the preview record cleared";
}

// The preview scene over the screen: it plays the move, starts the
// lettering and the line at their command frames, lets the placement be
// edited only after the line, replays on decide and, on back, pops with the
// resume value 1 so that the moved lettering lands in the slot.
TEST_F(CustomizeScreen, ThePreviewScenePlaysTheMoveThenLetsTheLetteringBePlaced) {
  kxConstParamTable anmIds;
  anmIds.AddAnimationNames();
  kxGame::Get().owned.anmIdTable = &anmIds;
  testsupport::RegisterTestScene(kxSceneCustomizePreview::kSceneId, &CreateScene<kxSceneCustomizePreview>,
                                 "kxSceneCustomizePreview");
  // Every move of the test fighter fires its lettering at 3 and its line at 5.
  testsupport::MotionParamBuilder params(kxCustomizeCommandTables::MotionParamChunk("1ten"));
  for (int32_t id = 500; id < 672; ++id) {
    testsupport::MotionRowSpec row(kxGetAnimationNameOfId(id), "move");
    testsupport::MotionEventSpec lettering, line;
    lettering.kind = 164;
    lettering.frame = 3;
    line.kind = 216;
    line.frame = 5;
    row.events = {lettering, line};
    params.AddRow(row);
  }
  Put(kxCustomizeCommandTables::MotionParamPath("1ten"), params.Build());
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  Screen()->GetWorkingCopy()->ResetSlot(10, true, 0);
  // A stored scale of 0 and a turn of one degree.
  Screen()->GetWorkingCopy()->GetSlot(10, true, 0)->scale = 0.0f;
  Screen()->GetWorkingCopy()->GetSlot(10, true, 0)->angle = 1.0f;
  Press({kDecide, kDecide, kDown, kDown, kDecide, kCancel, kCancel});
  ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntSlot);
  Frame(kxUiCustomize::kPreviewBit);
  auto preview = [&]() -> kxSceneCustomizePreview* {
    const int level = Scenes().FindSceneLevel(kxSceneCustomizePreview::kSceneId);
    return level < 0 ? nullptr : dynamic_cast<kxSceneCustomizePreview*>(Scenes().GetSceneAt(level));
  };
  ASSERT_TRUE(RunUntil([&] {
    return preview() != nullptr && preview()->GetState() == kxSceneCustomizeSoundEffect::kRun &&
           preview()->GetScreen() != nullptr && preview()->GetScreen()->IsInputEnabled();
  })) << "scene "
      << Current();
  kxSceneCustomizePreview* scene = preview();
  const int32_t rate = zokxSystem::Get()->GetFrameRate();
  EXPECT_EQ(scene->GetLetteringFrame(), 3 * rate / 30);
  EXPECT_EQ(scene->GetLineFrame(), 5 * rate / 30);
  EXPECT_FALSE(scene->GetTables().GetMap().empty()) << "the move's records";
  ASSERT_NE(scene->GetPreview(), nullptr);
  EXPECT_EQ(scene->GetPreview()->GetLine(), GetCustomizeSelection()->lineTextId);
  kxUiCustomizeSoundEffect* placement = scene->GetScreen();
  EXPECT_FLOAT_EQ(placement->GetScale(), 1.0f) << "a stored scale of 0 reads 1";
  EXPECT_EQ(placement->GetRotation(), 182);
  // Until the line is spoken the placement ignores the pad.
  ASSERT_LE(scene->GetCounter(), scene->GetLineFrame());
  EXPECT_FALSE(placement->IsEditing());
  EXPECT_EQ(scene->GetPreview()->GetSpokenCount(), 0);
  ASSERT_TRUE(RunUntil([&] { return placement->IsEditing(); }));
  EXPECT_EQ(scene->GetPreview()->GetSpokenCount(), 1);
  EXPECT_GT(scene->GetCounter(), scene->GetLineFrame());
  const float x = Screen()->GetPreviewEdit().slot.position[0];
  Frame(0, kxUiCustomizeSoundEffect::kRightBit);
  Frame();
  EXPECT_FLOAT_EQ(Screen()->GetPreviewEdit().slot.position[0], x + 10.0f) << "written back into the edit record";
  EXPECT_FLOAT_EQ(Screen()->GetPreviewEdit().slot.angle, 0.9997559f);
  EXPECT_FLOAT_EQ(Screen()->GetPreviewEdit().slot.scale, 1.0f);
  // The pointer areas: the cross's right, the scale pair's larger, the turn
  // pair's back; then the reset to the slot's default.
  struct Click {
    const char* name;
    float x, y;
  };
  const float d = testsupport::kPlacementCrossStep;
  for (const Click& c : {Click{"cross right", testsupport::kPlacementCrossX + d, testsupport::kPlacementCrossY},
                         Click{"scale up", testsupport::kPlacementPairX + 2 * d, testsupport::kPlacementScaleY},
                         Click{"turn back", testsupport::kPlacementPairX, testsupport::kPlacementRotateY}}) {
    SCOPED_TRACE(c.name);
    PointerFrame(c.x, c.y, kxScreenInputManager::kLeftButton);
    Frame();
    PointerFrame(c.x, c.y, 0);
  }
  EXPECT_FLOAT_EQ(Screen()->GetPreviewEdit().slot.position[0], x + 20.0f);
  EXPECT_FLOAT_EQ(Screen()->GetPreviewEdit().slot.scale, 1.025f);
  EXPECT_EQ(placement->GetRotation(), 82);
  sound_.played.clear();
  PointerFrame(testsupport::kPlacementVisibleX, testsupport::kPlacementResetY, kxScreenInputManager::kLeftButton);
  Frame();
  PointerFrame(0, 0, 0);
  EXPECT_EQ(std::count(sound_.played.begin(), sound_.played.end(), 86), 1);
  EXPECT_FLOAT_EQ(Screen()->GetPreviewEdit().slot.position[0], 200.0f) << "taunt slot 0 takes defaults row 1";
  const float placed = 200.0f;
  // Decide replays the move and takes the placement away until the line.
  Frame(kDecide);
  Frame();
  EXPECT_LE(scene->GetCounter(), 2);
  EXPECT_FALSE(placement->IsEditing());
  ASSERT_TRUE(RunUntil([&] { return placement->IsEditing(); }));
  EXPECT_EQ(scene->GetPreview()->GetSpokenCount(), 2);
  // Back returns to the screen, which carries on with the moved lettering.
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] { return ScreenTakesInput(); })) << "scene " << Current();
  EXPECT_EQ(preview(), nullptr);
  EXPECT_FLOAT_EQ(Screen()->GetWorkingCopy()->GetSlot(10, true, 0)->position[0], placed);
  CloseAll();
  kxGame::Get().owned.anmIdTable = nullptr;
}

// The placement screen's own parts, guide window and help line show only
// while editing is on; its cursor takes the lettering's matrix and blinks;
// the win-pose tag shows for a victory pose only. The preview screen's
// title follows its frame's node, and back waits for the frame to play out.
TEST_F(CustomizeScreen, ThePreviewScreensShowTheirOwnPartsOnlyWhileThePlacementTakesInput) {
  kxConstParamTable anmIds;
  anmIds.AddAnimationNames();
  kxGame::Get().owned.anmIdTable = &anmIds;
  testsupport::RegisterTestScene(kxSceneCustomizePreview::kSceneId, &CreateScene<kxSceneCustomizePreview>,
                                 "kxSceneCustomizePreview");
  testsupport::MotionParamBuilder params(kxCustomizeCommandTables::MotionParamChunk("1ten"));
  for (int32_t id = 500; id < 672; ++id) {
    testsupport::MotionRowSpec row(kxGetAnimationNameOfId(id), "move");
    testsupport::MotionEventSpec line;
    line.kind = 216;
    line.frame = 5;
    row.events = {line};
    params.AddRow(row);
  }
  Put(kxCustomizeCommandTables::MotionParamPath("1ten"), params.Build());
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  Screen()->GetWorkingCopy()->ResetSlot(10, true, 0);
  Press({kDecide});
  ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntSlot);
  Frame(kxUiCustomize::kPreviewBit);
  kxSceneCustomizePreview* scene = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    const int level = Scenes().FindSceneLevel(kxSceneCustomizePreview::kSceneId);
    scene = level < 0 ? nullptr : dynamic_cast<kxSceneCustomizePreview*>(Scenes().GetSceneAt(level));
    return scene != nullptr && scene->GetState() == kxSceneCustomizeSoundEffect::kRun &&
           scene->GetScreen() != nullptr && scene->GetScreen()->IsInputEnabled();
  }));
  kxUiCustomizeSoundEffect* placement = scene->GetScreen();
  using Placement = kxUiCustomizeSoundEffect;
  ASSERT_FALSE(placement->IsEditing());
  ASSERT_EQ(placement->GetPartCount(), static_cast<int32_t>(Placement::kPartTotal));
  for (int32_t i = 0; i < Placement::kPartTotal; ++i) ASSERT_NE(placement->GetPart(i), nullptr) << "part " << i;
  auto drawn = [&](int32_t part) { return placement->GetPart(part)->drawRequested != 0; };
  auto guidePhase = [&] { return placement->GetGuideWindow()->GetPhase(); };
  ASSERT_NE(placement->GetGuideWindow(), nullptr);
  ASSERT_NE(placement->GetHelpText(), nullptr);
  // Editing off: nothing of the screen's own is drawn.
  placement->Draw();
  for (int32_t i = 0; i < Placement::kPartTotal; ++i) EXPECT_FALSE(drawn(i)) << "part " << i;
  EXPECT_EQ(placement->GetHelpText()->shown, 0);
  EXPECT_TRUE(guidePhase() == kxUiTransition::kClosing || guidePhase() == kxUiTransition::kClosed);
  EXPECT_EQ(placement->GetPart(Placement::kVictoryPart)->visible, 0) << "a taunt hides the win-pose tag";

  ASSERT_TRUE(RunUntil([&] { return placement->IsEditing(); }));
  Frame(0, kxUiCustomizeSoundEffect::kRightBit);
  placement->Draw();
  for (int32_t i : {Placement::kFramePart, Placement::kTitlePart, Placement::kPanelPart, Placement::kCursorFramePart,
                    Placement::kCursorCrossPart})
    EXPECT_TRUE(drawn(i)) << "part " << i;
  EXPECT_EQ(placement->GetPart(Placement::kVictoryPart)->visible, 0);
  EXPECT_EQ(placement->GetHelpText()->shown, 1);
  EXPECT_STREQ(placement->GetHelpText()->string.c_str(), kxGetText(Placement::kHelpTextId));
  EXPECT_TRUE(guidePhase() == kxUiTransition::kOpening || guidePhase() == kxUiTransition::kOpened);
  // The title stands on the carrier's title node.
  const zokxVector3 title =
      static_cast<kxUiAnm*>(placement->GetPart(Placement::kTitlePart))->GetMatrix().GetTranslation();
  EXPECT_FLOAT_EQ(title.x, testsupport::kPlacementTitleX);
  EXPECT_FLOAT_EQ(title.y, testsupport::kPlacementTitleY);
  // The cursor pieces carry the moved lettering's matrix and blink.
  ASSERT_NE(placement->GetLettering(), nullptr);
  const zokxMatrix44& lettering = placement->GetLettering()->GetElement()->GetMatrix();
  EXPECT_FLOAT_EQ(lettering.GetTranslation().x, placement->GetX());
  for (int32_t i : {Placement::kCursorFramePart, Placement::kCursorCrossPart}) {
    SCOPED_TRACE(i);
    const auto* cursor = static_cast<kxUiAnm*>(placement->GetPart(i));
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(cursor->GetMatrix().m[r][c], lettering.m[r][c]);
    EXPECT_FLOAT_EQ(cursor->GetAlpha(), kxUiSelectWindowApp::CursorPulse(placement->GetBlinkCounter()));
  }
  // The guide button hides the window and brings it back.
  Frame(kxUiCustomizeSoundEffect::kGuideBit);
  EXPECT_FALSE(placement->IsGuideShown());
  EXPECT_TRUE(guidePhase() == kxUiTransition::kClosing || guidePhase() == kxUiTransition::kClosed);
  Frame(kxUiCustomizeSoundEffect::kGuideBit);
  EXPECT_TRUE(guidePhase() == kxUiTransition::kOpening || guidePhase() == kxUiTransition::kOpened);

  // A victory pose's screen keeps the tag.
  {
    kxCustomizeSelection* selection = GetCustomizeSelection();
    const int32_t kind = selection->kind;
    selection->kind = 0;
    kxUiCustomizeSoundEffect victory;
    victory.Open();
    ASSERT_NE(victory.GetPart(Placement::kVictoryPart), nullptr);
    EXPECT_EQ(victory.GetPart(Placement::kVictoryPart)->visible, 1);
    selection->kind = kind;
  }

  // The preview screen: the title on the frame's node, the plate behind.
  kxUiCustomizePreview* shown = scene->GetPreview();
  ASSERT_EQ(shown->GetPartCount(), static_cast<int32_t>(kxUiCustomizePreview::kPartTotal));
  const auto* previewTitle = static_cast<kxUiAnm*>(shown->GetPart(kxUiCustomizePreview::kTitlePart));
  const auto* frame = static_cast<kxUiAnm*>(shown->GetPart(kxUiCustomizePreview::kFramePart));
  const auto* plate = static_cast<kxUiAnm*>(shown->GetPart(kxUiCustomizePreview::kTextPart));
  ASSERT_NE(previewTitle, nullptr);
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(plate, nullptr);
  EXPECT_FLOAT_EQ(previewTitle->GetMatrix().GetTranslation().y,
                  (testsupport::kPreviewBandTop + testsupport::kPreviewBandBottom) / 2);
  EXPECT_FLOAT_EQ(plate->GetMatrix().GetTranslation().z, kxUiCustomizePreview::kTextDepth);
  EXPECT_EQ(frame->visible, 1);
  // Back plays the frame out backward before the screen closes.
  Frame(kCancel);
  EXPECT_EQ(shown->GetState(), kxUiCmnBase::kCmnClosing);
  EXPECT_LT(frame->GetSpeed(), 0.0f);
  ASSERT_TRUE(RunUntil([&] { return ScreenTakesInput(); })) << "scene " << Current();
  CloseAll();
  kxGame::Get().owned.anmIdTable = nullptr;
}

// The lettering file of the character is asked for only while it is not
// resident, and its layout only with it.
TEST_F(CustomizeScreen, AResidentLetteringFileIsRequestedNeitherAgainNorWithItsLayout) {
  testsupport::RegisterTestScene(kxSceneCustomizePreview::kSceneId, &CreateScene<kxSceneCustomizePreview>,
                                 "kxSceneCustomizePreview");
  const std::string param = testsupport::LetteringCataloguePath("1ten");
  const std::string layout = "data/ui/duel/gion/gion_1ten.tgbin";
  for (bool resident : {false, true}) {
    SCOPED_TRACE(resident ? "resident" : "not loaded");
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    // The screen's own load leaves the file resident.
    const zokxTgbinDocument* held = zokxTgbinDocManager::Get().LoadAndWait(param.c_str(), false);
    ASSERT_NE(held, nullptr);
    if (!resident)
      for (int32_t i = 0; i < 8 && kxGetLoadedDocument(param.c_str()) != nullptr; ++i)
        zokxTgbinDocManager::Get().Release(param.c_str());
    Press({kDecide});
    ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntSlot);
    Frame(kxUiCustomize::kPreviewBit);
    kxSceneCustomizePreview* scene = nullptr;
    ASSERT_TRUE(RunUntil([&] {
      const int level = Scenes().FindSceneLevel(kxSceneCustomizePreview::kSceneId);
      scene = level < 0 ? nullptr : dynamic_cast<kxSceneCustomizePreview*>(Scenes().GetSceneAt(level));
      return scene != nullptr && scene->GetFiles() != nullptr && scene->GetFiles()->GetCount() > 0;
    }));
    EXPECT_EQ(scene->GetFiles()->GetLoadRecord(param.c_str()) != nullptr, !resident);
    EXPECT_EQ(scene->GetUiFiles()->Contains(layout.c_str()) != 0, !resident);
    EXPECT_NE(scene->GetFiles()->GetLoadRecord(kxCustomizeCommandTables::MotionParamPath("1ten").c_str()), nullptr);
    CloseAll();
    if (resident) zokxTgbinDocManager::Get().Release(param.c_str());
  }
}

// The player card mode pushed from a test menu scene with its files
// resident: the manager is made in the scene's first update; the top menu's
// help line reads the mode's line until the cursor moves, then the entry's;
// one pointer click on a bar moves the cursor there and decides it; while
// the manager waits to leave, the top menu keeps running; back out of the
// mode its parent is given the resume value 1.
TEST_F(CustomizeScenes, ThePlayerCardModeFromAMenuSceneShowsItsHelpTakesAClickAndResumesItsParentWithOne) {
  for (const testsupport::GameDataFile& file : testsupport::BuildPlayerCardFiles()) Put(file.path, file.bytes);
  Put("data/ui/online/online_cmn.tgbin", Empty());
  for (const testsupport::GameDataFile& file : testsupport::BuildPlayerCardFiles()) {
    resources_.RequestLoad(file.path.c_str(), nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
  }
  resources_.RequestLoad("data/ui/online/online_cmn.tgbin", nullptr);
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone("data/ui/online/online_cmn.tgbin"), 2u);
  std::vector<testsupport::MessageRecordSpec> records;
  for (const testsupport::CustomizeText& t : testsupport::PlayerCardModeTexts()) {
    testsupport::MessageRecordSpec r;
    r.id = t.id;
    r.text = t.english;
    records.push_back(r);
  }
  const std::vector<uint8_t> cardTexts = testsupport::BuildMessagePayload(records);
  messages_.AddTablePayload(NameCrc32String("cardTexts"), "cardTexts", -1, cardTexts.data(),
                            static_cast<uint32_t>(cardTexts.size()));
  kxSetPlayerCardManagerFiles(&kxPlayerCardAddManagerFiles);
  testsupport::RegisterTestScene(kGhostParent, &CreateScene<GhostParentScene>, "parent");
  Scenes().SceneChange(kGhostParent);
  ASSERT_TRUE(RunUntil([&] { return Current() == kGhostParent; }));
  GhostParentScene::resumed = 0;

  const auto card = [&]() -> kxSceneBrowsePlayerCard* {
    const int level = Scenes().FindSceneLevel(kxSceneBrowsePlayerCard::kSceneId);
    return level < 0 ? nullptr : dynamic_cast<kxSceneBrowsePlayerCard*>(Scenes().GetSceneAt(level));
  };
  Scenes().SceneChange(kxSceneBrowsePlayerCard::kSceneId);
  int32_t updates = 0;
  while (card() == nullptr && updates < 10) {
    Frame();
    ++updates;
  }
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(updates, 1);
  EXPECT_NE(card()->GetManager(), nullptr) << "made in the scene's first update";
  ASSERT_TRUE(RunUntil([&] { return card() != nullptr && card()->GetManager() != nullptr; }));
  kxPlayerCardManager* manager = card()->GetManager();
  const auto top = [&] { return dynamic_cast<kxPlayerCardTopState*>(manager->GetStateScreen()); };
  ASSERT_TRUE(RunUntil([&] { return top() != nullptr && top()->GetStep() == kxPlayerCardTopState::kSelectTop; }));

  kxUiCmnMenu* frame = kxCmnMenuManager::CurrentMenu();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(frame->GetHelpLine(), nullptr);
  const auto help = [&] { return std::string(frame->GetHelpLine()->string.c_str()); };
  EXPECT_EQ(help(), kxGetText("customize_h025"));
  Frame();
  EXPECT_EQ(help(), kxGetText("customize_h025")) << "until the cursor moves";
  Frame(kDown, kDown);
  EXPECT_EQ(top()->GetCursor(), 1);
  EXPECT_EQ(help(), kxGetText("customize_h032"));
  Frame(kUp, kUp);
  EXPECT_EQ(help(), kxGetText("customize_h028"));
  Frame(kDown, kDown);
  ASSERT_EQ(top()->GetCursor(), 1);

  // One frame of a click on bar 0: the cursor moves there and the title
  // choice is asked for (no title table: the choice lists nothing itself).
  PointerFrame(testsupport::kPlayerCardBarX + 40.0f, testsupport::kPlayerCardBarTop, kxScreenInputManager::kLeftButton);
  Frame();
  PointerFrame(testsupport::kPlayerCardBarX + 40.0f, testsupport::kPlayerCardBarTop, 0);
  EXPECT_EQ(top()->GetCursor(), 0);
  EXPECT_EQ(manager->GetStateId(), kxPlayerCardManager::kEditTitle);

  // Back from the title choice, then out of the mode.
  PointerFrame(0.0f, 0.0f, 0);
  ASSERT_TRUE(RunUntil([&] {
    const auto* edit = dynamic_cast<kxPlayerCardEditTitleName*>(manager->GetStateScreen());
    return edit != nullptr && edit->GetPhase() == kxPlayerCardEditStateBase::kActive;
  }));
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] { return top() != nullptr && top()->GetStep() == kxPlayerCardTopState::kSelectTop; }));
  EXPECT_EQ(top()->GetCursor(), 0) << "back from the title choice";
  // While the manager waits to leave, the top menu keeps running: its
  // intro part plays backwards frame by frame until it is done.
  Frame(kCancel);
  ASSERT_EQ(manager->GetStateId(), kxPlayerCardManager::kLeave);
  ASSERT_NE(top()->Part(kxPlayerCardTopState::kRoot), nullptr);
  std::vector<int32_t> times;
  for (int32_t i = 0; i < 200 && !manager->IsClosed(); ++i) {
    times.push_back(top()->Part(kxPlayerCardTopState::kRoot)->GetTime());
    Frame();
  }
  ASSERT_TRUE(manager->IsClosed());
  ASSERT_GE(times.size(), 3u);
  EXPECT_GT(times.front(), times.back()) << "the part ran backwards while waiting";
  ASSERT_TRUE(RunUntil([&] { return Current() == kGhostParent && card() == nullptr; }));
  EXPECT_EQ(GhostParentScene::resumed, 1);
  kxSetPlayerCardManagerFiles(nullptr);
  CloseAll();
}

// The card shop (30) opened from the menu's second item over a card table
// of seven items for the first character: 2 taunts, 2 win poses, 2 colours
// and a word set.
class CardListScene : public CustomizeScenes {
 protected:
  static constexpr uint32_t kRight = 32, kLeft = 128, kDetail = 0x1000, kLb = 0x400, kRb = 0x800;
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CustomizeScenes::SetUp());
    testsupport::RegisterTestScene(kxSceneCardList::kSceneId, &CreateScene<kxSceneCardList>, "kxSceneCardList");
    for (const char* path :
         {"data/ui/cmn/PLAT/cmn_button00.tgbin", "data/ui/customize/img_medal/medal_img_gion.tgbin",
          "data/ui/customize/img_medal/medal_img_word.tgbin", "data/param/battle/PlayerColorParam.bin.tgbin"})
      Put(path, Empty());
    created_ = kxCustomCardParam::Get() == nullptr;
    cards_ = kxCustomCardParam::Create();
    testsupport::CustomCardParamBuilder b;
    testsupport::CustomCardRow tauntA = Item("SHOP_TAUNT_A", kCustomCardTaunt, "A", 20, 100);
    tauntA.tauntLine0 = 3;
    b.Add(tauntA).Add(Item("SHOP_TAUNT_B", kCustomCardTaunt, "B", 21, 100));
    b.Add(Item("SHOP_WIN_A", kCustomCardWinPose, "A", 22, 300));
    b.Add(Item("SHOP_WIN_B", kCustomCardWinPose, "B", 23, 999999));
    b.Add(Item("SHOP_COLOUR_A", kCustomCardColour, "A", 24, 10))
        .Add(Item("SHOP_COLOUR_B", kCustomCardColour, "B", 25, 10));
    testsupport::CustomCardRow word = Item("SHOP_WORDS", kCustomCardWord, "", 26, 10);
    word.winLine0 = 2;
    word.tauntLine0 = 1;
    b.Add(word);
    payload_ = b.Build();
    cards_->LoadPayload(payload_.data(), payload_.size());
    std::vector<testsupport::MessageRecordSpec> records;
    const auto add = [&](const std::string& id, const std::string& text) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    };
    add("unit_num_gold", "<string /> G");
    add("customize_t029", "SOLD OUT");
    for (int32_t line = 0; line < 16; ++line) {
      char id[32];
      std::snprintf(id, sizeof id, "1ten_provoke_%02d", line);
      add(id, id);
      std::snprintf(id, sizeof id, "1ten_btlwin_%02d", line);
      add(id, id);
    }
    shopTexts_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("shopTexts"), "shopTexts", -1, shopTexts_.data(),
                              static_cast<uint32_t>(shopTexts_.size()));
  }
  void TearDown() override {
    CloseAll();
    cards_->Clear();
    if (created_) kxCustomCardParam::Destroy();
    CustomizeScenes::TearDown();
  }
  static testsupport::CustomCardRow Item(const char* name, int32_t kind, const char* letter, int32_t id,
                                         int32_t price) {
    testsupport::CustomCardRow row;
    row.name = name;
    row.kind = kind;
    row.variation = letter;
    row.info.code = "1ten";
    row.info.id = id;
    row.info.shopValueB = price;
    return row;
  }
  kxSceneCardList* Shop() {
    const int level = Scenes().FindSceneLevel(kxSceneCardList::kSceneId);
    return level < 0 ? nullptr : dynamic_cast<kxSceneCardList*>(Scenes().GetSceneAt(level));
  }
  kxUiCardList* Screen() { return Shop() != nullptr ? Shop()->GetScreen() : nullptr; }
  bool GridTakesInput() {
    kxUiCardList* s = Screen();
    return s != nullptr && s->GetScreenState() == kxUiCmnBase::kCmnOpen && s->IsInputEnabled() && !s->IsLoading() &&
           s->subMode == kxUiCardList::kGrid && s->GetSubWindow() == nullptr;
  }
  bool WindowOpened(const kxUiSelectWindowApp* w) { return w != nullptr && w->GetPhase() == kxUiTransition::kOpened; }
  // Scene 30 above the menu, its character window answered with the first
  // character and the grid taking input.
  void OpenShop() {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    Frame(kDown, kDown);
    Frame(kDecide);
    ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr && WindowOpened(Screen()->GetSubWindow()); }))
        << "scene " << Current() << " state " << (Shop() != nullptr ? Shop()->GetState() : -9);
    Frame(kDecide);
    ASSERT_TRUE(RunUntil([&] { return GridTakesInput(); }))
        << "screen state " << (Screen() != nullptr ? Screen()->GetScreenState() : -9);
  }
  int32_t Plays(int32_t id) const {
    return static_cast<int32_t>(std::count(sound_.played.begin(), sound_.played.end(), id));
  }

  kxCustomCardParam* cards_ = nullptr;
  std::vector<uint8_t> payload_;
  std::vector<uint8_t> shopTexts_;
  bool created_ = false;
};

// Moves made while the card list loads its files (on a machine whose reads
// take frames, at ten frames a second), as they arrive and while its
// character window comes in move the window's cursor once each when it
// opens, and none is left held after.
TEST_F(CardListScene, TheMovesMadeWhileTheListLoadsAndItsCharacterWindowComesInMoveItsCursor) {
  constexpr int32_t kLoadFrames = 5;
  struct Case {
    const char* name;
    std::vector<int32_t> downAt;  // frames after the scene's entry
  };
  const Case cases[] = {
      {"a move the frame after the entry", {0}},
      {"a move while the files load", {3}},
      {"a move as the files arrive", {kLoadFrames}},
      {"a move as the screen is made and asks for its window", {kLoadFrames + 1}},
      {"three moves three frames apart", {0, 3, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    Frame(kDown, kDown);
    system_->SetFrameRate(10);
    testsupport::GatedUiFactory gate(kxUiCardList::kLoaderName);
    testsupport::MenuPadQueueStep padStep(manager_);
    padStep.Frame(kDecide);
    for (int32_t i = 0; i < 100 && Shop() == nullptr; ++i) {
      SilenceGuide();
      padStep.Frame();
    }
    ASSERT_NE(Shop(), nullptr);
    const auto taking = [&] { return Screen() != nullptr && WindowOpened(Screen()->GetSubWindow()); };
    testsupport::PressWhileItLoads(padStep, gate, kLoadFrames, c.downAt, kDown, taking, [&] { SilenceGuide(); });
    ASSERT_TRUE(taking());
    const kxUiSelectListApp* list = Screen()->GetSubWindow()->GetList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->cursor, static_cast<int32_t>(c.downAt.size()));
    EXPECT_EQ(padStep.pad.GetHeldPressCount(), 0);
    system_->SetFrameRate(60);
    CloseAll();
  }
}

TEST_F(CardListScene, TheGridMovesBuysAndRefusesAndItsDetailWindowKeepsInputWhenEmpty) {
  save_->Put(60692, 300);
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  kxUiCardList* s = Screen();
  ASSERT_EQ(s->medalCount, 7);
  EXPECT_EQ(s->charaCount, static_cast<int32_t>(std::size(kCharas)));
  const char* const icons[7] = {"customize_icon_provocation_a", "customize_icon_provocation_b",
                                "customize_icon_victory_a",     "customize_icon_victory_b",
                                "customize_icon_color_c",       "customize_icon_color_d",
                                "customize_icon_word"};
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(s->GetMedal(i)->GetIconName(), icons[i]) << i;
  EXPECT_FALSE(s->GetMedal(7)->inUse);
  EXPECT_FLOAT_EQ(s->GetMedal(3)->GetDarken(), 0.4f) << "too dear for 300 gold";
  EXPECT_FLOAT_EQ(s->GetMedal(2)->GetDarken(), 0.0f);

  // Moves through the pad: a change plays the cursor sound, a refused move
  // none.
  struct Move {
    const char* name;
    uint32_t press;
    int32_t want;
    int32_t sounds;
  } const moves[] = {{"down to the lone medal", kDown, 6, 1},          {"right on the last medal stays", kRight, 6, 0},
                     {"down wraps to the top", kDown, 0, 1},           {"left wraps to the row's end", kLeft, 5, 1},
                     {"right wraps to the row's first", kRight, 0, 1}, {"up from 3 finds no medal", 0, 0, 0}};
  for (const Move& m : moves) {
    sound_.played.clear();
    if (m.press != 0) Frame(m.press, m.press);
    EXPECT_EQ(s->grid.cursor, m.want) << m.name;
    EXPECT_EQ(Plays(0), m.sounds) << m.name;
  }
  Frame(kRight, kRight);
  Frame(kRight, kRight);
  ASSERT_EQ(s->grid.cursor, 2);
  EXPECT_EQ(s->GetText(kxUiCardList::kState), "300 G");

  // Buying with exactly the price.
  sound_.played.clear();
  Frame(kDecide);
  EXPECT_EQ(Plays(1), 1);
  ASSERT_TRUE(RunUntil([&] { return WindowOpened(s->GetConfirmWindow()); }));
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] { return s->GetConfirmWindow() == nullptr; }));
  EXPECT_EQ(kxUiXoWindow::GetGold(), 0);
  EXPECT_EQ(save_->Get().GetCardCount(22), 1);
  EXPECT_TRUE(s->GetMedal(2)->IsMarkShown(kxUiMedal::kGet));
  EXPECT_TRUE(s->GetMedal(2)->IsMarkShown(kxUiMedal::kEffect)) << "sold out under the cursor";
  EXPECT_EQ(s->GetText(kxUiCardList::kState), "SOLD OUT");
  // Sold out now: decide is refused.
  sound_.played.clear();
  Frame(kDecide);
  EXPECT_EQ(Plays(5), 1);
  EXPECT_EQ(s->GetConfirmWindow(), nullptr);

  // The detail window of the first taunt lists its one line; the second
  // taunt has none, so no window opens and the grid keeps its input.
  Frame(kLeft, kLeft);
  Frame(kLeft, kLeft);
  ASSERT_EQ(s->grid.cursor, 0);
  Frame(kDetail);
  auto* detail = dynamic_cast<kxUiSelectWindowScroll*>(s->GetSubWindow());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(s->subMode, kxUiCardList::kDetail);
  ASSERT_NE(detail->GetScrollList(), nullptr);
  EXPECT_EQ(detail->GetScrollList()->GetRowTexts(), (std::vector<std::string>{"1ten_provoke_03"}));
  EXPECT_EQ(detail->GetListScrollBar(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return WindowOpened(s->GetSubWindow()); }));
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] { return GridTakesInput(); }));
  Frame(kRight, kRight);
  ASSERT_EQ(s->grid.cursor, 1);
  Frame(kDetail);
  EXPECT_EQ(s->GetSubWindow(), nullptr);
  EXPECT_EQ(s->subMode, kxUiCardList::kGrid);
  Frame(kRight, kRight);
  EXPECT_EQ(s->grid.cursor, 2) << "the grid still takes input";
}

TEST_F(CardListScene, LbAndRbWrapTheCharactersAndLeavingSavesOnceAndResumesTheMenu) {
  kxSaveItemEntry* fresh = save_->Get().GetCardRecord(21);
  fresh->state = kItemObtainedNew | 0x8000u;
  fresh->value = 1;
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  kxUiCardList* s = Screen();
  // An owned, new medal: seen once the cursor lands on it, its mark gone
  // when the cursor leaves and after the next rebuild.
  EXPECT_TRUE(s->GetMedal(1)->IsMarkShown(kxUiMedal::kNew));
  Frame(kRight, kRight);
  ASSERT_EQ(s->grid.cursor, 1);
  EXPECT_FALSE(save_->Get().IsCardNew(21));
  EXPECT_TRUE(save_->Get().IsCardObtained(21));
  Frame(kLeft, kLeft);
  EXPECT_FALSE(s->GetMedal(1)->IsMarkShown(kxUiMedal::kNew));
  const int32_t last = s->charaCount - 1;
  Frame(kLb, kLb);
  EXPECT_EQ(s->charaIndex, last) << "LB on the first selects the last";
  ASSERT_TRUE(RunUntil([&] { return GridTakesInput(); }));
  EXPECT_EQ(s->medalCount, 0) << "the last character has no items";
  Frame(kRb, kRb);
  EXPECT_EQ(s->charaIndex, 0) << "RB on the last selects the first";
  ASSERT_TRUE(RunUntil([&] { return GridTakesInput(); }));
  EXPECT_EQ(s->medalCount, 7);
  EXPECT_FALSE(s->GetMedal(1)->IsMarkShown(kxUiMedal::kNew)) << "rebuilt, the seen medal shows no NEW mark";
  EXPECT_TRUE(s->GetMedal(1)->IsMarkShown(kxUiMedal::kGet));
  Frame(kRb, kRb);
  ASSERT_TRUE(RunUntil([&] { return GridTakesInput(); }));
  ASSERT_EQ(s->charaIndex, 1);

  // Cancel goes back to the character window; its cancel leaves.
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr && WindowOpened(Screen()->GetSubWindow()); }));
  EXPECT_EQ(Screen()->GetScreenState(), kxUiCardList::kCharaWindow);
  Frame(kCancel);
  int32_t saves = 0;
  int32_t previous = Current();
  bool checkedSelection = false;
  for (int32_t i = 0; i < 300 && Shop() != nullptr; ++i) {
    Frame();
    if (Shop() != nullptr && Shop()->GetState() == kxSceneCardList::kEnd && !checkedSelection) {
      checkedSelection = true;
      EXPECT_EQ(Shop()->GetScreen(), nullptr);
      EXPECT_EQ(GetCustomizeSelection()->charaIndex, 1) << "the screen's character";
      EXPECT_EQ(GetCustomizeSelection()->loadRequest, 0) << "with its changed flag clear";
    }
    if (Current() == 2 && previous != 2) ++saves;
    previous = Current();
  }
  EXPECT_TRUE(checkedSelection);
  EXPECT_EQ(Shop(), nullptr);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(Current(), kxSceneCustomizeMenu::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return MenuTakesInput(); })) << "the menu resumes from the value 1";
}

TEST_F(CardListScene, TheDetailListScrollsOnlyItsCursorRowAndAddsABarFromEightRows) {
  struct Case {
    const char* name;
    int32_t winLines, tauntLines;
    bool bar;
  } const cases[] = {{"seven rows", 4, 3, false}, {"eight rows", 5, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxCustomCardItem word;
    word.name = "SHOP_WORDS";
    cards_->Clear();
    testsupport::CustomCardParamBuilder b;
    testsupport::CustomCardRow row = Item("SHOP_WORDS", kCustomCardWord, "", 26, 10);
    row.winLine0 = c.winLines;
    row.tauntLine0 = c.tauntLines;
    b.Add(row);
    payload_ = b.Build();
    cards_->LoadPayload(payload_.data(), payload_.size());
    const kxCustomCardItem* item = cards_->FindById(26);
    ASSERT_NE(item, nullptr);
    kxUiSelectWindowScroll* window = kxOpenCardDetailWindow(item, 10);
    ASSERT_NE(window, nullptr);
    kxUiSelectListScroll* list = window->GetScrollList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetPlainRowCount(), c.winLines + c.tauntLines);
    EXPECT_EQ(window->GetListScrollBar() != nullptr, c.bar);
    EXPECT_FLOAT_EQ(list->GetRowWidth(), 400.0f);
    for (int32_t i = 0; i < 30 && window->GetPhase() != kxUiTransition::kOpened; ++i) Frame();
    ASSERT_EQ(window->GetPhase(), kxUiTransition::kOpened);
    Frame();
    ASSERT_EQ(list->GetRowElementCount(), kxUiSelectListScroll::kVisibleRows);
    for (int32_t k = 0; k < list->GetRowElementCount(); ++k) EXPECT_EQ(list->IsRowScrolling(k), k == 0) << k;
    EXPECT_EQ(list->GetShownText(1), "1ten_btlwin_11");
    Frame(kDown, kDown);
    for (int32_t k = 0; k < list->GetRowElementCount(); ++k) EXPECT_EQ(list->IsRowScrolling(k), k == 1) << k;
    kxDelete(window);
  }
}

// The LB and RB icons take the model pattern of the controller's buttons 5
// and 4 (two different caps), each on every model of its animation.
TEST_F(CardListScene, TheLbAndRbIconsShowTheControllersOwnButtons) {
  for (const testsupport::GameDataFile& file : testsupport::BuildKeyIconFiles()) Put(file.path, file.bytes);
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  kxUiCardList* s = Screen();
  const kxUiManager* ui = kxFramework::Get().uiManager;
  ASSERT_NE(ui, nullptr);
  const int32_t lb = ui->GetKeyIconNumber(5, 0, 1, -1, -1, 1, 0, nullptr);
  const int32_t rb = ui->GetKeyIconNumber(4, 0, 1, -1, -1, 1, 0, nullptr);
  ASSERT_NE(lb, rb);
  const int32_t want[2] = {lb, rb};
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side == 0 ? "LB" : "RB");
    const kxUiAnm* icon = static_cast<const kxUiAnm*>(s->GetKeyIcon(side));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->GetPlayer(), nullptr);
    int32_t models = 0;
    for (const zokxAnmEntry& entry : icon->GetPlayer()->entries)
      if (entry.clump != nullptr)
        entry.clump->ForEachModel([&](const zokxModel* m) {
          ++models;
          EXPECT_EQ(m->pattern, static_cast<uint32_t>(want[side]));
        });
    EXPECT_GT(models, 0);
  }
}

// Opening the purchase window brings a key-help bar that is coming in or
// shown in again from the start of its opening; a hidden bar stays hidden.
TEST_F(CardListScene, ThePurchaseWindowBringsAShownKeyHelpBarInAgainButLeavesAHiddenOne) {
  save_->Put(60692, 300);
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  kxUiCardList* s = Screen();
  kxUiKeyHelpApp* bar = kxSoundTestKeyHelp();
  ASSERT_NE(bar, nullptr);
  struct Case {
    const char* name;
    bool hide;
    int32_t want;
  } const cases[] = {{"shown", false, kxUiTransition::kOpening}, {"hidden", true, kxUiTransition::kClosed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.hide) bar->Close();
    const int32_t before = c.hide ? kxUiTransition::kClosed : kxUiTransition::kOpened;
    ASSERT_TRUE(RunUntil([&] { return bar->GetPhase() == before; }));
    ASSERT_TRUE(GridTakesInput());
    Frame(kDecide);
    ASSERT_NE(s->GetConfirmWindow(), nullptr);
    EXPECT_EQ(bar->GetPhase(), c.want);
    EXPECT_FLOAT_EQ(bar->position.z, -220.0f);
    ASSERT_TRUE(RunUntil([&] { return WindowOpened(s->GetConfirmWindow()); }));
    Frame(kCancel);
    ASSERT_TRUE(RunUntil([&] { return s->GetConfirmWindow() == nullptr && GridTakesInput(); }));
  }
}

// The detail window: the plate's nine pieces stretched to the window's
// width, the title printed 0.65 of its height below the plate's centre, and
// the wide list centred with its rows on the middle of their lines, where a
// plain list's rows hang from the top.
TEST_F(CardListScene, TheDetailWindowStretchesItsPlateLowersItsTitleAndCentresAWideList) {
  const kxCustomCardItem* item = cards_->FindById(26);
  ASSERT_NE(item, nullptr);
  kxUiSelectWindowScroll* detail = kxOpenCardDetailWindow(item, 10);
  ASSERT_NE(detail, nullptr);
  kxUiSelectWindowScroll* plain =
      kxNew<kxUiSelectWindowScroll>("kxBattleEndMenu::Ctrl", 28, 0u, "kxBattleEndMenu::Draw", 115, 0u);
  ASSERT_NE(plain, nullptr);
  plain->CreateDefault();
  plain->kxUiTransition::Open();
  kxUiSelectListScroll* plainList = new kxUiSelectListScroll();
  plainList->AddRow("row a", 0, 0);
  plainList->AddRow("row b", 0, 0);
  plain->AttachList(plainList);
  plain->SetScrollTitle("plain");
  for (int32_t i = 0; i < 30 && !(WindowOpened(detail) && WindowOpened(plain)); ++i) Frame();
  ASSERT_TRUE(WindowOpened(detail));
  ASSERT_TRUE(WindowOpened(plain));
  Frame();

  // The plate.
  EXPECT_EQ(detail->GetFramePiecesFound(), kxUiSelectWindowScroll::kFramePieces);
  kxUiClump* plate = detail->GetTitlePlate();
  ASSERT_NE(plate, nullptr);
  const float d = detail->GetCenterScaleX();
  EXPECT_GT(std::abs(d - 1.0f), 0.01f) << "the window is not the plate's own width";
  struct Piece {
    int32_t index;
    int32_t column;
    float want;
  } const pieces[] = {{0, 0, d},        {1, 0, d},        {2, 0, d},        {3, 3, 1.0f - d}, {4, 3, 1.0f - d},
                      {5, 3, 1.0f - d}, {6, 3, d - 1.0f}, {7, 3, d - 1.0f}, {8, 3, d - 1.0f}};
  for (const Piece& p : pieces) {
    const zokxTransformNode* node =
        plate->FindNode(zokxChunkKey::Make(kxUiSelectWindowScroll::kFramePieceNames[p.index]));
    ASSERT_NE(node, nullptr) << kxUiSelectWindowScroll::kFramePieceNames[p.index];
    EXPECT_NEAR(node->local.m[0][p.column], p.want, 1e-4f) << kxUiSelectWindowScroll::kFramePieceNames[p.index];
  }

  // The title: printed by the window once, low on its plate.
  plain->SetTitleHeight(20.0f);
  Frame();
  EXPECT_TRUE(plain->GetTitle().empty()) << "the plate's own title line stays empty";
  EXPECT_EQ(plain->GetScrollTitle(), "plain");
  zokxVector2 extra;
  kxUiSelectWindowApp::GetTitleTextOffset(&extra);
  ASSERT_NE(plain->GetTitlePlate(), nullptr);
  const zokxMatrix44& at = plain->GetTitlePlate()->GetMatrix();
  EXPECT_NEAR(plain->GetTitlePosition().x, at.m[0][3] + extra.x, 1e-3f);
  EXPECT_NEAR(plain->GetTitlePosition().y, at.m[1][3] - 0.65f * 20.0f + extra.y, 1e-3f);

  // Wide and plain rows.
  struct List {
    const char* name;
    kxUiSelectWindowScroll* window;
    int32_t fontAnchor;  // -1: the window's own
    int32_t rowAnchor;
  } const lists[] = {{"wide", detail, 4, 1}, {"plain", plain, -1, 0}};
  for (const List& l : lists) {
    SCOPED_TRACE(l.name);
    ASSERT_NE(l.window->GetMessage(), nullptr);
    if (l.fontAnchor >= 0) {
      EXPECT_EQ(l.window->GetMessage()->GetAnchor(), l.fontAnchor);
    }
    kxUiSelectListScroll* list = l.window->GetScrollList();
    ASSERT_GT(list->GetRowElementCount(), 1);
    for (int32_t k = 0; k < list->GetRowElementCount(); ++k)
      EXPECT_EQ(list->GetRowElement(k)->GetText()->GetAnchor(), l.rowAnchor) << k;
  }
  kxDelete(plain);
  kxDelete(detail);
}

// The same shop with the save manager writing to a temporary save folder:
// the image the automatic save writes on the way out holds the bought item.
class CardListSaved : public CardListScene {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CardListScene::SetUp());
    platform::gameservice::SetStorageFolder((dir_ / "save").c_str());
    ASSERT_TRUE(saveManager_.Startup());
    kxFramework::Get().saveManager = &saveManager_;
    kxSaveRequestParam::Set(0, 0, 0);
    kxSaveUtil::SetSaveDataReady(1);
    util_ = std::make_unique<kxSaveUtil>();
    kxGame::Get().owned.saveUtil = util_.get();
  }
  void TearDown() override {
    CloseAll();
    kxGame::Get().owned.saveUtil = nullptr;
    util_.reset();
    kxFramework::Get().saveManager = nullptr;
    saveManager_.Shutdown();
    platform::gameservice::SetStorageFolder(nullptr);
    kxSaveRequestParam::Set(0, 0, 0);
    CardListScene::TearDown();
  }
  testsupport::TestTempDir dir_;
  kxSaveManager saveManager_;
  std::unique_ptr<kxSaveUtil> util_;
};

TEST_F(CardListSaved, TheAutomaticSavesImageHoldsTheBoughtItemAndTheGoldLeft) {
  save_->Put(60692, 500);
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  kxUiCardList* s = Screen();
  Frame(kRight, kRight);
  Frame(kRight, kRight);
  ASSERT_EQ(s->grid.cursor, 2);
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] { return WindowOpened(s->GetConfirmWindow()); }));
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] { return s->GetConfirmWindow() == nullptr; }));
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr && WindowOpened(Screen()->GetSubWindow()); }));
  Frame(kCancel);
  for (int32_t i = 0; i < 600 && Shop() != nullptr; ++i) {
    saveManager_.WaitUntilIdle();
    Frame();
  }
  ASSERT_EQ(Shop(), nullptr);
  std::vector<uint8_t> stored;
  ASSERT_EQ(platform::gameservice::StorageRead(kxSaveUtil::kFileName, kxSaveData::kImageSize, stored),
            platform::gameservice::kStorageOk);
  ASSERT_EQ(stored.size(), kxSaveData::kImageSize);
  ScrambleSaveBuffer(stored.data(), stored.size());
  auto image = std::make_unique<kxSaveData>();
  std::memcpy(static_cast<void*>(image.get()), stored.data(), stored.size());
  EXPECT_EQ(image->collection.gold, 200u) << "500 less the price of 300";
  EXPECT_EQ(image->GetCardRecord(22)->value, 1u);
  EXPECT_TRUE(IsItemObtained(image->GetCardRecord(22)->state));
}

}  // namespace

TEST_F(CustomizeScreen, EveryElementStaysHiddenUntilTheFirstLoadEnds) {
  ASSERT_NO_FATAL_FAILURE(OpenCharaList());
  Custom()->GetCharaWindow()->GetList()->SetCursor(IndexOf(10), 0);
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr && Screen()->IsLoading(); }));
  ASSERT_TRUE(Screen()->IsFirstLoadPending());
  for (int32_t i = 0; i < kxUiCustomize::kElementCount; ++i)
    EXPECT_FALSE(Screen()->IsElementShown(i)) << "element " << i << " while loading";
  ASSERT_TRUE(RunUntil([&] { return !Screen()->IsFirstLoadPending(); }));
  for (int32_t i : {0, 2, 7, 8, 11}) EXPECT_TRUE(Screen()->IsElementShown(i)) << "element " << i << " after the load";
  for (int32_t i : {16, 44, 51, 58, 65})
    EXPECT_FALSE(Screen()->IsElementShown(i)) << "element " << i << " keeps its hidden start";
}

TEST_F(CustomizeScreen, TheListScrollBarFollowsTheListWindowAndItsTopRow) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  const kxUiScrollBarApp* bar = Screen()->GetScrollBar();
  ASSERT_NE(bar, nullptr);
  Frame(0);
  EXPECT_EQ(bar->knob != nullptr ? bar->knob->GetAlpha() : -1.0f, 0.0f) << "no list, no bar";
  // The ten taunt lines, then up to the last row (top row 3).
  Press({kDecide, kDecide, kDecide});
  ASSERT_EQ(Screen()->GetScreenState(), kxUiCustomize::kTauntLine);
  Frame(kUp, kUp);
  Frame(0);
  EXPECT_EQ(bar->total, 10.0f);
  EXPECT_EQ(bar->visible, 7.0f);
  EXPECT_EQ(bar->position, 3.0f);
  EXPECT_GT(bar->length, 0.0f) << "as long as the window's two scroll-bar nodes are apart";
  Frame(kDown, kDown);
  Frame(0);
  EXPECT_EQ(bar->position, 0.0f);
}

TEST_F(CustomizeScreen, TextsGetTheirScrollWidthsStylesAndTheRaisedLineOfCjkLanguages) {
  zokxSystem* system = zokxSystem::Get();
  ASSERT_NE(system, nullptr);
  const int32_t previous = system->GetLanguage();
  struct Case {
    int32_t language;
    float offsetY;
  };
  const Case cases[] = {{kxGame::kJapanese, -2.0f},
                        {kxGame::kKorean, -2.0f},
                        {kxGame::kTraditionalChinese, -2.0f},
                        {kxGame::kSimplifiedChinese, -2.0f},
                        {1, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    system->SelectLanguage(c.language);
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    // Text 0 (the name) is never moved: the others are measured from it, as
    // the font's own offset differs by language.
    const float unmoved = Screen()->GetTextObject(0)->GetText()->GetOffset().y;
    for (int32_t i = 1; i <= 15; ++i) {
      const kxUiFontApp* glyphs = Screen()->GetTextObject(i)->GetText();
      ASSERT_NE(glyphs, nullptr);
      // Text 15, the medal window's item name, sits 5 under its node in
      // every language.
      EXPECT_EQ(glyphs->GetOffset().y - unmoved, i <= 14 ? c.offsetY : -5.0f) << "text " << i;
    }
    CloseAll();
  }
  system->SelectLanguage(previous);
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  // Slot texts take 0.9 of their row's bar, the title 0.8 of the list
  // window, the list rows 350.
  struct Width {
    int32_t text, element;
    float share;
  };
  for (const Width& w : {Width{1, 19, 0.9f}, Width{3, 21, 0.9f}, Width{4, 33, 0.9f}, Width{6, 35, 0.9f}}) {
    kxUiClump* bar = IsKindOf<kxUiClump>(Screen()->GetPart(w.element));
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->GetWidth(), 0.0f);
    EXPECT_FLOAT_EQ(Screen()->GetTextObject(w.text)->areaWidth, w.share * bar->GetWidth()) << "text " << w.text;
  }
  kxUiClump* window = IsKindOf<kxUiClump>(Screen()->GetPart(kxUiCustomize::kTextWindow));
  ASSERT_NE(window, nullptr);
  EXPECT_FLOAT_EQ(Screen()->GetTextObject(7)->areaWidth, 0.8f * window->GetWidth());
  for (int32_t i = 8; i <= 14; ++i) EXPECT_EQ(Screen()->GetTextObject(i)->areaWidth, 350.0f) << "row " << i;
  EXPECT_TRUE(Screen()->GetTextObject(0)->GetText()->IsOutline());
  EXPECT_FALSE(Screen()->GetTextObject(8)->GetText()->IsOutline());
}
