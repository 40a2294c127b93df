// The post-battle story demo (scene 83) over stand-ins of the staff roll
// (81), the automatic save (2) and the battle end menu (11): what each
// battle result leads to, the messages and the prize picture it shows, the
// prize wait and its skip, and the demo entered without a battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "galleryparambuilder.h"
#include "gateduifactory.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"
#include "kxeventmanager.h"
#include "mainmodeparambuilder.h"
#include "menupadqueue.h"
#include "messagefilebuilder.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mainmodeboardbuilder.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/mainmode/kxscenemainmode.h"
#include "mode/mainmode/kxscenemainmoderoot.h"
#include "mode/mainmode/kxuimainmode.h"
#include "mode/mainmode/kxuirewardnoticewindow.h"
#include "mode/story/kxscenestorydemo.h"
#include "mode/story/kxuistorydemo.h"
#include "saverecord.h"
#include "storydemobuilder.h"
#include "tgbinloadsystem.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/kxuiclassfactories.h"
#include "ui/kxuiloader.h"
#include "ui/kxuisprite.h"
#include "ui/kxuitransition.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"

namespace {

// A scene that pops on its first frame unless it is the base, after the
// step the test gave its id, if any (a step that answers true has made its
// own request).
class StoryDemoStandIn : public kxScene {
 public:
  static std::function<bool()>& StepFor(int32_t id) {
    static std::function<bool()> steps[128];
    return steps[id & 127];
  }
  void Begin(const char* /*previousName*/) override {}
  void Update() override {
    if (popped_ || GetSceneId() == 1) return;
    popped_ = true;
    if (const std::function<bool()>& step = StepFor(GetSceneId()); step && step()) return;
    kxFramework::Get().sceneManager->ScenePop();
  }
  void End() override {}

 private:
  bool popped_ = false;
};
kxScene* CreateStoryDemoStandIn(const char* className, int32_t /*sceneId*/) {
  kxScene* scene = new (__FILE__, __LINE__) StoryDemoStandIn();
  scene->SetName(className);
  return scene;
}

std::vector<int32_t>* g_storyDemoEntered = nullptr;
void RecordStoryDemoEntry(int32_t id, const char* /*name*/) {
  if (g_storyDemoEntered != nullptr) g_storyDemoEntered->push_back(id);
}

class StoryDemoTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    for (const testsupport::GameDataFile& file : testsupport::BuildStoryDemoFiles())
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    std::vector<testsupport::MessageRecordSpec> records;
    for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{{"story_re014", "COMPLETE"},
                                                                                   {"main_mode_re007", "PART REWARD"},
                                                                                   {"story_re004", "NEW PICTURE"},
                                                                                   {"art_181", "Part one"},
                                                                                   {"art_189", "Extra part"}}) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    }
    textPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageDemo"), "messageDemo", -1, textPayload_.data(),
                              static_cast<uint32_t>(textPayload_.size()));
    testsupport::InstallKernelManagers(false);
    testsupport::RegisterTestScene(kxSceneStoryDemo::kSceneId, &CreateScene<kxSceneStoryDemo>, "kxSceneStoryDemo");
    for (int32_t id : {1, 2, 11, 81}) testsupport::RegisterTestScene(id, &CreateStoryDemoStandIn, "StoryDemoStandIn");
    kxRegisterUiClassFactories();
    kxSetStoryDemoFiles(&kxUiStoryDemo::AddLoadFiles);
    BuildUiFactoryMap();
    g_storyDemoEntered = &entered_;
    kxSceneManager::SetEnterObserver(&RecordStoryDemoEntry);
    kxGame::Get().owned.duelManager = &duel_;

    kxFramework& fw = kxFramework::Get();
    ASSERT_TRUE(fw.sharedObjects->AttachOwner(ownerFlags_, owner_));
    fw.sharedObjects->Set(owner_, "MainmodeReturnBattleResult", &battleResult_);
    fw.sharedObjects->Set(owner_, "storySelResult", &selResult_);

    createdPanels_ = kxMainModeParam::Get() == nullptr;
    testsupport::MainModeParamBuilder panels;
    for (const auto& [id, part, board] : std::vector<std::tuple<const char*, int32_t, int32_t>>{
             {"PANEL_01_01", 1, 1}, {"PANEL_01_02", 1, 1}, {"PANEL_DLC_01", 1, 12}}) {
      testsupport::MainModePanelRow row;
      row.panelId = id;
      row.part = part;
      row.board = board;
      panels.Add(row);
    }
    const std::vector<uint8_t> payload = panels.Build();
    kxMainModeParam::Create()->LoadPayload(payload.data(), payload.size());

    createdGallery_ = GetGalleryParam() == nullptr;
    testsupport::GalleryArtParamBuilder arts;
    for (int32_t id : {180, 181, 189}) {
      testsupport::GalleryArtRow art;
      art.name = "ART_" + std::to_string(id);
      art.info.id = id;
      art.info.nameText = "art_" + std::to_string(id);
      arts.Add(art);
    }
    artPayload_ = arts.Build();
    kxGalleryParam::Create()->LoadPayload(artPayload_.data(), artPayload_.size());
    SetMainModeCursor(0, 1);
  }
  void TearDown() override {
    for (int32_t id : {2, 11, 16, 81}) StoryDemoStandIn::StepFor(id) = nullptr;
    kxFramework& fw = kxFramework::Get();
    fw.sceneManager->ScenePopAll();
    fw.sceneManager->Update();
    kxSceneManager::SetEnterObserver(nullptr);
    g_storyDemoEntered = nullptr;
    fw.sharedObjects->Remove(owner_, "MainmodeReturnBattleResult");
    fw.sharedObjects->Remove(owner_, "storySelResult");
    fw.sharedObjects->DetachOwner(ownerFlags_, owner_);
    testsupport::RemoveKernelManagers();
    ReleaseUiFactoryMap();
    kxSetStoryDemoFiles(nullptr);
    GetGalleryParam()->Clear();
    if (createdGallery_) kxGalleryParam::Destroy();
    kxMainModeParam::Get()->Clear();
    if (createdPanels_) kxMainModeParam::Destroy();
    kxGame::Get().owned.duelManager = nullptr;
    UiWindowFixture::TearDown();
  }
  // One frame as the frame loop runs it, with these menu buttons pressed.
  void Frame(uint32_t buttons = 0) {
    // The files asked for in the frame before have arrived, however busy the
    // machine, so a case runs the same number of frames every time.
    testsupport::TgbinLoadSystem::WaitIdle();
    Press(buttons);
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.eventManager->Update();
    fw.sceneManager->Update();
    fw.taskManager->RunTasks(2, 79, true);
    fw.taskManager->RunTasks(85, -1, true);
  }
  int32_t Top() const { return kxFramework::Get().sceneManager->GetCurrentSceneId(); }
  kxSceneStoryDemo* Demo() const {
    kxSceneManager* scenes = kxFramework::Get().sceneManager;
    return static_cast<kxSceneStoryDemo*>(scenes->GetSceneAt(scenes->FindSceneLevel(kxSceneStoryDemo::kSceneId)));
  }
  // Enters the demo above the base, after a battle when `afterBattle`.
  void Enter(bool afterBattle) {
    kxSceneManager* scenes = kxFramework::Get().sceneManager;
    scenes->SceneChange(1);
    Frame();
    entered_.clear();
    if (afterBattle)
      scenes->SceneChange(kxSceneStoryDemo::kSceneId, kxSceneHelperChangeParam(1));
    else
      scenes->SceneChange(kxSceneStoryDemo::kSceneId);
    Frame();
  }
  // Runs the demo until it has nothing left to do, closing each message
  // with the decide button once it is open; the messages and the prize
  // picture's texture it showed are recorded.
  void RunOut() {
    for (int i = 0; i < 600; ++i) {
      kxSceneStoryDemo* demo = Demo();
      if (demo == nullptr || (demo->GetState() == -1 && Top() == kxSceneStoryDemo::kSceneId)) break;
      uint32_t buttons = 0;
      if (kxUiRewardNoticeWindow* window = demo->GetWindow()) {
        if (window->GetPhase() == kxUiTransition::kOpened) {
          if (messages.empty() || messages.back() != demo->GetMessage()) messages.push_back(demo->GetMessage());
          buttons = kDecide;
        }
      }
      if (demo->GetScreen() != nullptr && demo->GetScreen()->GetPrize() != nullptr && prize == nullptr) {
        prize = demo->GetScreen()->GetPrize();
        prizeSize = prize->size;
      }
      Frame(buttons);
    }
    // The last request (the menu above, or the pop) takes effect.
    for (int i = 0; i < 3; ++i) Frame();
  }

  ScopedSaveRecord save_;
  kxDuelManager duel_;
  kxSharedOwnerFlags ownerFlags_;
  kxSharedOwnerRecord owner_;
  int32_t battleResult_ = 0;
  int32_t selResult_ = 0;
  std::vector<uint8_t> textPayload_, artPayload_;
  bool createdPanels_ = false, createdGallery_ = false;
  std::vector<int32_t> entered_;
  std::vector<std::string> messages;
  const kxUiSprite* prize = nullptr;
  zokxVector2 prizeSize{0, 0};
};

TEST_F(StoryDemoTest, TheBattleResultChoosesStaffRollMessagesAndPrize) {
  struct Case {
    const char* name;
    int32_t result;
    int32_t board;  // the cursor's board index
    std::vector<int32_t> entered;
    std::vector<std::string> messages;
    bool prize;
    int32_t prizeSound;  // times sound 67 played
  } const cases[] = {
      {"nothing to show", 0, 0, {83, 2, 11}, {}, false, 0},
      {"completion only", 0x40, 0, {83, 81, 2, 11}, {"COMPLETE"}, false, 0},
      {"completion and part", 0x60, 0, {83, 81, 2, 11}, {"COMPLETE", "PART REWARD\nNEW PICTURE"}, true, 1},
      {"part of part 1", 0x20, 0, {83, 2, 11}, {"PART REWARD\nNEW PICTURE"}, true, 1},
      {"the downloadable board", 0x20, 11, {83, 2, 11}, {"PART REWARD\nNEW PICTURE"}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    battleResult_ = c.result;
    SetMainModeCursor(c.board, 0);
    messages.clear();
    prize = nullptr;
    sound_.played.clear();
    Enter(true);
    ASSERT_NE(Demo(), nullptr);
    EXPECT_EQ(Demo()->IsAfterBattle(), 1);
    RunOut();
    EXPECT_EQ(entered_, c.entered);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(prize != nullptr, c.prize);
    if (c.prize) {
      // The 64 x 36 picture covers the reference screen.
      EXPECT_EQ(prizeSize.x, 1280.0f);
      EXPECT_EQ(prizeSize.y, 720.0f);
    }
    int32_t prizeSounds = 0;
    for (int32_t id : sound_.played) prizeSounds += id == kxSceneStoryDemo::kPrizeSound ? 1 : 0;
    EXPECT_EQ(prizeSounds, c.prizeSound);
    ASSERT_NE(Demo(), nullptr);
    EXPECT_EQ(Demo()->GetResult(), kxSceneStoryDemo::kScreenRan);
    kxFramework::Get().sceneManager->ScenePopTo(1);
    Frame();
  }
}

TEST_F(StoryDemoTest, ThePrizeComesFromThePartOrTheDownloadableBoard) {
  struct Case {
    const char* name;
    int32_t board;
    const char* file;
    const char* node;
    const char* reward;  // the window's reward text
  } const cases[] = {
      {"part 1", 0, "data/ui/story/demo/LANG/story_prize_img_01.tgbin", "story_prize_img_01", "Part one"},
      {"board 12", 11, "data/ui/story/demo/LANG/story_prize_img_dlc01.tgbin", "story_prize_img_dlc01", "Extra part"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetMainModeCursor(c.board, 0);
    std::string file, node;
    ASSERT_TRUE(kxUiStoryDemo::GetPrizePicture(&file, &node));
    EXPECT_EQ(file, c.file);
    EXPECT_EQ(node, c.node);
    battleResult_ = 0x20;
    Enter(true);
    bool seen = false;
    for (int i = 0; i < 600 && !seen; ++i) {
      kxUiRewardNoticeWindow* window = Demo()->GetWindow();
      if (window != nullptr && window->GetPhase() == kxUiTransition::kOpened) {
        ASSERT_NE(window->GetRewardText(), nullptr);
        EXPECT_STREQ(window->GetRewardText()->GetText().c_str(), c.reward);
        seen = true;
      }
      Frame();
    }
    EXPECT_TRUE(seen);
    kxFramework::Get().sceneManager->ScenePopTo(1);
    Frame();
  }
  // A board without panels has no prize.
  SetMainModeCursor(5, 0);
  std::string file, node;
  EXPECT_FALSE(kxUiStoryDemo::GetPrizePicture(&file, &node));
}

TEST_F(StoryDemoTest, ThePrizeWaitCanBeSkippedOnlyWhileASecondIsLeft) {
  // At 60 frames per second the wait is 180 frames; a press on frame k of
  // the wait ends it at once while at least 60 frames are left.
  struct Case {
    const char* name;
    int32_t pressAt;  // frames into the wait, -1 never
    int32_t framesWaited;
  } const cases[] = {
      {"no press", -1, 180},
      {"a press at once", 0, 1},
      {"a press with a second left", 120, 121},
      {"a press with less than a second left", 121, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    battleResult_ = 0x20;
    SetMainModeCursor(0, 0);
    Enter(true);
    for (int i = 0; i < 600 && Demo()->GetState() != kxSceneStoryDemo::kPrize; ++i) Frame();
    ASSERT_EQ(Demo()->GetState(), kxSceneStoryDemo::kPrize);
    int32_t waited = 0;
    while (Demo()->GetState() == kxSceneStoryDemo::kPrize && waited < 400) {
      Frame(waited == c.pressAt ? kDecide : 0);
      ++waited;
    }
    EXPECT_EQ(waited, c.framesWaited);
    kxFramework::Get().sceneManager->ScenePopTo(1);
    Frame();
  }
}

TEST_F(StoryDemoTest, BeforeABattleTheDemoReportsAndPops) {
  Enter(false);
  ASSERT_NE(Demo(), nullptr);
  EXPECT_EQ(Demo()->IsAfterBattle(), 0);
  battleResult_ = 0x60;  // read only after a battle
  for (int i = 0; i < 600 && Top() != 1; ++i) Frame();
  EXPECT_EQ(Top(), 1);
  EXPECT_EQ(entered_, (std::vector<int32_t>{83}));
  EXPECT_EQ(selResult_, 1);
}

// The main mode's root and board with the real demo above it: the player
// picks the open panel on the board and confirms it, a battle that
// completed part 1 ends with return type 3, the root opens the demo after
// the battle, which shows the prize message over part 1's picture, saves
// and opens the battle end menu, whose choice leads back to the board,
// which the player leaves.
TEST_F(StoryDemoTest, TheRootShowsTheDemoAfterABattleThatCompletedAPart) {
  for (const testsupport::GameDataFile& file : testsupport::BuildMainModeUiFiles()) {
    ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    resources_.RequestLoad(file.path.c_str(), nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
  }
  testsupport::RegisterTestScene(kxSceneMainModeRoot::kSceneId, &CreateScene<kxSceneMainModeRoot>,
                                 "kxSceneMainModeRoot");
  testsupport::RegisterTestScene(kxSceneMainMode::kSceneId, &CreateScene<kxSceneMainMode>, "kxSceneMainMode");
  testsupport::RegisterTestScene(16, &CreateStoryDemoStandIn, "StoryDemoStandIn");
  kxFramework& fw = kxFramework::Get();
  fw.sharedObjects->Remove(owner_, "MainmodeReturnBattleResult");
  fw.sharedObjects->Remove(owner_, "storySelResult");
  kxMainModeFlags::SetState(&save_.Get(), 0, 0, 2);
  StoryDemoStandIn::StepFor(16) = [&] {
    const int32_t completed = 0x20 | 0x02;
    fw.sharedObjects->SetInt("MainmodeReturnBattleResult", &completed);
    kxSceneMainModeRoot::SetStoryReturnType(3);
    return false;
  };
  // The battle end menu's "back to the board" returns to the root.
  StoryDemoStandIn::StepFor(11) = [&] {
    kxSceneMainModeRoot::SetStoryReturnType(0);
    return fw.sceneManager->ScenePopTo(kxSceneMainModeRoot::kSceneId);
  };
  SetMainModeCursor(0, 0);
  fw.sceneManager->SceneChange(1);
  Frame();
  entered_.clear();
  fw.sceneManager->SceneChange(kxSceneMainModeRoot::kSceneId);
  std::string prizeNode;
  int32_t boardVisits = 0, lastTop = -1;
  for (int i = 0; i < 3000 && (Top() != 1 || entered_.size() < 2); ++i) {
    uint32_t buttons = 0;
    if (Top() == kxSceneMainMode::kSceneId && lastTop != Top()) ++boardVisits;
    lastTop = Top();
    // On the board: the panel, then yes, on the first visit; back on the
    // second.
    if (Top() == kxSceneMainMode::kSceneId && i % 8 == 0) buttons = boardVisits == 1 ? kDecide : kCancel;
    if (kxSceneStoryDemo* demo = Demo()) {
      if (kxUiRewardNoticeWindow* window = demo->GetWindow())
        if (window->GetPhase() == kxUiTransition::kOpened) {
          if (messages.empty() || messages.back() != demo->GetMessage()) messages.push_back(demo->GetMessage());
          buttons = kDecide;
        }
      if (demo->GetScreen() != nullptr && demo->GetScreen()->GetPrize() != nullptr)
        prizeNode = demo->GetScreen()->GetPrize()->nodeName.c_str();
    }
    Frame(buttons);
  }
  EXPECT_EQ(entered_, (std::vector<int32_t>{82, 89, 16, 83, 2, 11, 89, 2}));
  EXPECT_EQ(boardVisits, 2);
  EXPECT_EQ(messages, std::vector<std::string>{"PART REWARD\nNEW PICTURE"});
  EXPECT_EQ(prizeNode, "story_prize_img_01");
}

// Moves made while the main mode's board loads its files (on a machine whose
// reads take frames, at ten frames a second), as they arrive and while the
// board comes in move its cursor once each when it takes input, and none is
// left held after.
TEST_F(StoryDemoTest, TheMovesMadeWhileTheBoardLoadsAndComesInMoveItsCursor) {
  for (const testsupport::GameDataFile& file : testsupport::BuildMainModeUiFiles()) {
    ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    resources_.RequestLoad(file.path.c_str(), nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
  }
  testsupport::RegisterTestScene(kxSceneMainModeRoot::kSceneId, &CreateScene<kxSceneMainModeRoot>,
                                 "kxSceneMainModeRoot");
  testsupport::RegisterTestScene(kxSceneMainMode::kSceneId, &CreateScene<kxSceneMainMode>, "kxSceneMainMode");
  // The board's four panels in a row, each the next one's left neighbour.
  testsupport::MainModeParamBuilder panels;
  for (int32_t i = 0; i < 4; ++i) {
    testsupport::MainModePanelRow row;
    row.panelId = "PANEL_01_0" + std::to_string(i + 1);
    row.part = 1;
    row.board = 1;
    if (i < 3) row.neighbourIds[3] = "PANEL_01_0" + std::to_string(i + 2);
    panels.Add(row);
  }
  const std::vector<uint8_t> payload = panels.Build();
  kxMainModeParam::Get()->Clear();
  kxMainModeParam::Get()->LoadPayload(payload.data(), payload.size());
  kxMainModeFlags::SetState(&save_.Get(), 0, 0, 2);
  // The intro tutorial was read on an earlier visit.
  save_.Get().SetTutorialShown(kxSceneMainMode::kIntroTutorial, 1);
  system_->SetFrameRate(10);
  constexpr uint32_t kRight = 0x20;
  constexpr int32_t kLoadFrames = 5;
  struct Case {
    const char* name;
    std::vector<int32_t> rightAt;  // frames after the board's entry
    int32_t cursor;
  };
  const Case cases[] = {
      {"a move the frame after the entry", {0}, 1},
      {"a move while the files load", {3}, 1},
      {"a move as the files arrive and the board starts to come in", {kLoadFrames}, 1},
      {"a move while the board comes in", {kLoadFrames + 1}, 1},
      {"three moves three frames apart", {0, 3, 6}, 3},
      {"two moves three frames apart", {2, 5}, 2},
  };
  kxFramework& fw = kxFramework::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::GatedUiFactory gate(kxSceneMainMode::kBoardClass);
    testsupport::MenuPadQueueStep padStep(manager_);
    SetMainModeCursor(0, 0);
    fw.sceneManager->SceneChange(1);
    padStep.Frame();
    fw.sceneManager->SceneChange(kxSceneMainModeRoot::kSceneId);
    for (int i = 0; i < 20 && Top() != kxSceneMainMode::kSceneId; ++i) padStep.Frame();
    ASSERT_EQ(Top(), kxSceneMainMode::kSceneId);
    const auto scene = [&] {
      const int level = fw.sceneManager->FindSceneLevel(kxSceneMainMode::kSceneId);
      return level < 0 ? nullptr : static_cast<kxSceneMainMode*>(fw.sceneManager->GetSceneAt(level));
    };
    const auto taking = [&] {
      kxSceneMainMode* board = scene();
      return board != nullptr && board->GetState() == kxSceneMainMode::kBoard && board->GetBoard() != nullptr &&
             board->GetBoard()->IsInputEnabled();
    };
    testsupport::PressWhileItLoads(padStep, gate, kLoadFrames, c.rightAt, kRight, taking, [] {});
    ASSERT_TRUE(taking());
    EXPECT_EQ(scene()->GetBoard()->GetCursor(), c.cursor);
    EXPECT_EQ(padStep.pad.GetHeldPressCount(), 0);
    fw.sceneManager->ScenePopAll();
    fw.sceneManager->Update();
  }
}

TEST(StoryPrizeArt, OnlyTheNinePartPrizesAreStoryPrizes) {
  for (int32_t id = 170; id <= 200; ++id) {
    const bool expected = id == 189 || (id >= 181 && id <= 188);
    EXPECT_EQ(IsStoryPrizeArt(id), expected) << id;
  }
}

}  // namespace
