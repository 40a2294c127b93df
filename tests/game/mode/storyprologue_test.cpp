// The story prologue over the generated common menu, cutscene title card
// and story title files: the page element (paging, the counter, where the
// pages end), the chapter card's rows and closing waits, the prize
// picture, and the prologue scene (87) over stand-ins of the staff roll,
// the automatic save and the battle end menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "advtitlecardbuilder.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "cmnmenubuilder.h"
#include "database/kxstoryparam.h"
#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"
#include "messagefilebuilder.h"
#include "mode/story/kxscenestoryprologue.h"
#include "battleselectbuilder.h"
#include "cmnuibuilder.h"
#include "mode/story/kxuistorybattleloading.h"
#include "mode/story/kxuistoryframe.h"
#include "uifilebuilder.h"
#include "mode/story/kxuistoryprologue.h"
#include "saverecord.h"
#include "storydemobuilder.h"
#include "storyframebuilder.h"
#include "app/scene/kxscenefactory.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "tgbinloadsystem.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/kxuiclassfactories.h"
#include "ui/kxuiloader.h"
#include "ui/kxuisprite.h"
#include "ui/kxuitransition.h"
#include "uiwindowfixture.h"
#include "system/stage/kxstageid.h"
#include "zokxhash.h"

namespace {

// The sound recorder that also keeps the music started on a player.
class PrologueSound : public testsupport::UiSoundRecorder {
 public:
  int32_t PlayMusic(int32_t music, int32_t player) override {
    music_.push_back({music, player});
    return -1;
  }
  std::vector<std::pair<int32_t, int32_t>> music_;
};

class PrologueScene : public kxScene {
 public:
  void Begin(const char* /*previousName*/) override {}
  void Update() override {
    if (popped_ || GetSceneId() == 1) return;
    popped_ = true;
    kxFramework::Get().sceneManager->ScenePop();
  }
  void End() override {}

 private:
  bool popped_ = false;
};
kxScene* CreatePrologueStandIn(const char* className, int32_t /*sceneId*/) {
  kxScene* scene = new (__FILE__, __LINE__) PrologueScene();
  scene->SetName(className);
  return scene;
}
std::vector<int32_t>* g_prologueEntered = nullptr;
void RecordPrologueEntry(int32_t id, const char* /*name*/) {
  if (g_prologueEntered != nullptr) g_prologueEntered->push_back(id);
}

class StoryPrologueTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    std::vector<testsupport::GameDataFile> files;
    for (testsupport::GameDataFile& file : testsupport::BuildCmnMenuFiles())
      if (file.path == testsupport::kCmnMenuFile) files.push_back(std::move(file));
    files.push_back(testsupport::BuildStoryTextFile());
    for (testsupport::GameDataFile& file : testsupport::BuildAdvTitleCardFiles()) files.push_back(std::move(file));
    for (const testsupport::GameDataFile& file : files) {
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    for (const testsupport::GameDataFile& file : testsupport::BuildStoryDemoFiles())
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    kxSndSys::SetInstance(&music_);
    created_ = kxStoryParam::Get() == nullptr;
    kxStoryParam::Create()->Clear();
    kxGame::Get().owned.duelManager = &duel_;
    duel_.GetDuelParam().SetStoryPosition(1, 0, 0);
    AddTexts({{"story_t003", "Story"}, {"MSG_Next", "Next"}, {"cmn_ratio", "<string 1 />/<string 2 />"}});
  }
  void TearDown() override {
    DestroyStoryFrame();
    kxGame::Get().owned.duelManager = nullptr;
    kxStoryParam::Get()->Clear();
    if (created_) kxStoryParam::Destroy();
    UiWindowFixture::TearDown();
  }
  void AddTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
    std::vector<testsupport::MessageRecordSpec> records;
    for (const auto& [id, text] : texts) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = text;
      r.bgmId = 7;
      r.bgmCue = static_cast<int16_t>(records.size());
      records.push_back(r);
    }
    payloads_.push_back(std::make_unique<std::vector<uint8_t>>(testsupport::BuildMessagePayload(records)));
    const std::string name = "messagePrologue" + std::to_string(payloads_.size());
    messages_.AddTablePayload(NameCrc32String(name.c_str()), name.c_str(), -1, payloads_.back()->data(),
                              static_cast<uint32_t>(payloads_.back()->size()));
  }
  // A record at (part, index) with pages under "pro".
  kxStoryRecord* AddRecord(int32_t part, int32_t index, int32_t groupCode = 1) {
    kxStoryRecord record;
    record.groupCode = groupCode;
    record.pagePrefix = "pro";
    record.altPagePrefix = "alt";
    record.endingKind = 0;
    kxStoryParam::Get()->Insert(part, static_cast<uint32_t>(part * 100 + index + 1), &record);
    return const_cast<kxStoryRecord*>(kxStoryParam::Get()->Find(part, kxStoryParam::Get()->GetCount(part) - 1));
  }
  // A page element over the page plate, its texts made.
  std::unique_ptr<kxUiStoryPrologueText> PageElement() {
    auto text = std::make_unique<kxUiStoryPrologueText>(5);
    text->Load(kxUiStoryPrologue::kMenuFile, kxUiStoryPrologue::kPageNode);
    text->CreateTexts();
    return text;
  }
  int32_t Count(int32_t sound) const {
    int32_t n = 0;
    for (int32_t id : music_.played) n += id == sound ? 1 : 0;
    return n;
  }

  PrologueSound music_;
  kxDuelManager duel_;
  std::vector<std::unique_ptr<std::vector<uint8_t>>> payloads_;
  bool created_ = false;
};

TEST_F(StoryPrologueTest, PagesStepWithinTheirRangeAndCountThemselves) {
  AddRecord(1, 0);
  AddTexts({{"proa_001", "one"}, {"proa_002", "two"}, {"proa_003", "three"}});
  struct Case {
    const char* name;
    int32_t from;  // pages stepped forward first
    int32_t delta;
    int32_t page;
    int32_t sound;
    std::string counter;
  } const cases[] = {
      {"back on page 0 stays", 0, -1, 0, 5, "1/3"},
      {"forward on the last page stays", 2, 1, 2, 5, "3/3"},
      {"forward turns the page", 0, 1, 1, 0, "2/3"},
      {"a long step stops at the last page", 0, 7, 2, 0, "3/3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto text = PageElement();
    text->LoadPages(kxUiStoryPrologueText::kNormalPages);
    ASSERT_EQ(text->GetPageCount(), 3);
    EXPECT_EQ(std::string(text->GetCounter()->GetText().c_str()), "1/3");
    for (int32_t i = 0; i < c.from; ++i) text->StepPage(1);
    music_.played.clear();
    text->StepPage(c.delta);
    EXPECT_EQ(text->GetPage(), c.page);
    EXPECT_EQ(music_.played, std::vector<int32_t>{c.sound});
    EXPECT_EQ(std::string(text->GetCounter()->GetText().c_str()), c.counter);
  }
}

TEST_F(StoryPrologueTest, PagesEndAtTheFirstMissingTextAndFollowTheMode) {
  AddRecord(1, 0);
  AddTexts({{"proa_001", "a1"},
            {"proa_002", "a2"},
            {"proa_004", "a4"},
            {"prob_001", "b1"},
            {"alt_001", "x1"},
            {"alt_002", "x2"},
            {"alt_003", "x3"}});
  struct Case {
    const char* name;
    int32_t mode;
    std::vector<std::string> pages;
  } const cases[] = {
      {"normal pages stop before the gap", kxUiStoryPrologueText::kNormalPages, {"a1", "a2"}},
      {"end pages", kxUiStoryPrologueText::kEndPages, {"b1"}},
      {"the loading screen's pages", kxUiStoryPrologueText::kAltPages, {"x1", "x2", "x3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto text = PageElement();
    text->LoadPages(c.mode);
    std::vector<std::string> pages;
    for (const kxUiStoryPrologueText::Page& page : text->GetPages()) pages.emplace_back(page.text);
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(text->GetMode(), c.mode);
    EXPECT_FALSE(text->ArePagesFinished());
  }
  // At most 100 pages are read.
  std::vector<std::pair<std::string, std::string>> many;
  for (int32_t n = 1; n <= 101; ++n) {
    char id[16];
    std::snprintf(id, sizeof id, "alt_%03d", n);
    if (n > 3) many.push_back({id, "more"});
  }
  AddTexts(many);
  auto text = PageElement();
  text->LoadPages(kxUiStoryPrologueText::kAltPages);
  EXPECT_EQ(text->GetPageCount(), 100);
}

TEST_F(StoryPrologueTest, AnElementWithoutPagesIsFinishedAtOnce) {
  // No record at all, and a record whose page texts are missing: the
  // element stays idle and a screen waiting on it may go on.
  for (bool record : {false, true}) {
    SCOPED_TRACE(record ? "record without texts" : "no record");
    if (record) AddRecord(1, 0);
    auto text = PageElement();
    text->LoadPages(kxUiStoryPrologueText::kNormalPages);
    EXPECT_EQ(text->GetMode(), kxUiStoryPrologueText::kNoPages);
    EXPECT_TRUE(text->ArePagesFinished());
    music_.played.clear();
    text->StepPage(1);
    EXPECT_TRUE(music_.played.empty()) << "no paging without pages";
  }
}

TEST_F(StoryPrologueTest, PagesFadeInShowTheirMusicAndFadeOutWhenLeft) {
  AddRecord(1, 0);
  AddTexts({{"proa_001", "one"}});
  auto text = PageElement();
  text->LoadPages(kxUiStoryPrologueText::kNormalPages);
  EXPECT_EQ(text->GetPhase(), kxUiStoryPrologueText::kOpen);
  for (int i = 0; i < 200 && text->GetPhase() != kxUiStoryPrologueText::kShowing; ++i) text->Ctrl();
  ASSERT_EQ(text->GetPhase(), kxUiStoryPrologueText::kShowing);
  EXPECT_FLOAT_EQ(text->GetTextAlpha(), 1.0f);
  ASSERT_FALSE(music_.voices.empty());
  EXPECT_EQ(music_.voices.back().first, 7) << "the page's music id";
  text->done = 1;
  int32_t frames = 0;
  while (!text->ArePagesFinished() && frames < 100) {
    text->Ctrl();
    ++frames;
  }
  EXPECT_TRUE(text->ArePagesFinished());
  EXPECT_EQ(frames, 21) << "one frame to start leaving, twenty to fade out";
}

TEST(StoryChapter, TheChapterNumberFollowsTheKind) {
  struct Case {
    int32_t kind, index, frame;
  } const cases[] = {{0, 4, 4}, {1, 4, 9}, {2, 4, 10}, {3, 4, 10}};
  for (const Case& c : cases) EXPECT_EQ(kxUiStoryPrologue::GetChapterFrame(c.kind, c.index), c.frame) << c.kind;
}

TEST_F(StoryPrologueTest, TheChapterKindComesFromTheGroup) {
  AddRecord(2, 0, 5);
  AddRecord(2, 1, 5);
  AddRecord(3, 0, 10003);
  AddRecord(3, 1, 10004);
  struct Case {
    int32_t part, index, kind;
  } const cases[] = {{2, 0, 0}, {2, 1, 1}, {3, 0, 2}, {3, 1, 3}, {4, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(kxUiStoryPrologue::GetChapterKind(c.part, c.index), c.kind) << c.part << "," << c.index;
}

TEST_F(StoryPrologueTest, TheEndTextFollowsThePartButPartEightHasNone) {
  struct Case {
    int32_t part;
    int32_t endMode;
    const char* endNode;  // null: no row
    bool chapter;
  } const cases[] = {
      {1, 1, "story_demo_txt_end_01", false},
      {8, 1, nullptr, false},
      {1, 0, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    duel_.GetDuelParam().SetStoryPosition(static_cast<int8_t>(c.part), 0, 0);
    kxUiStoryPrologue screen;
    screen.endMode = c.endMode;
    screen.Reset();
    const kxUiPartDesc& end = screen.GetRows()[kxUiStoryPrologue::kEndTextRow];
    if (c.endNode == nullptr) {
      EXPECT_EQ(end.file, nullptr);
      EXPECT_EQ(screen.GetPart(kxUiStoryPrologue::kEndTextRow), nullptr);
    } else {
      ASSERT_NE(end.file, nullptr);
      EXPECT_STREQ(end.node, c.endNode);
      EXPECT_NE(screen.GetPart(kxUiStoryPrologue::kEndTextRow), nullptr);
    }
    EXPECT_EQ(screen.GetPart(kxUiStoryPrologue::kChapterRow) != nullptr, c.chapter);
    EXPECT_EQ(screen.GetState(), kxUiCmnBase::kCmnOpening);
    DestroyStoryFrame();
  }
}

TEST_F(StoryPrologueTest, TheClosingCardsWaitSixtyFramesAfterTheirEnd) {
  // End mode with an ending kind and no end pages: the card plays, then
  // the screen waits 60 frames before it closes.
  for (int32_t kind : {0, 1}) {
    SCOPED_TRACE(kind);
    kxStoryParam::Get()->Clear();
    AddRecord(1, 0)->endingKind = kind;
    kxUiStoryPrologue screen;
    screen.endMode = 1;
    screen.Reset();
    int32_t frames = 0;
    while (screen.GetStep() != kxUiStoryPrologue::kFinalWait && frames < 400) {
      if (GetStoryFrame() != nullptr) GetStoryFrame()->Ctrl();
      screen.Ctrl();
      ++frames;
    }
    ASSERT_EQ(screen.GetStep(), kxUiStoryPrologue::kFinalWait);
    EXPECT_EQ(Count(kxUiStoryPrologue::kEndingSound), 1);
    int32_t waited = 0;
    while (screen.GetState() != kxUiCmnBase::kCmnClosed && waited < 100) {
      screen.Ctrl();
      ++waited;
    }
    EXPECT_EQ(waited, 60);
    music_.played.clear();
    DestroyStoryFrame();
  }
  // Without an ending kind, and without any record (the container the game
  // leaves empty), an end screen closes at once instead of waiting on pages
  // that never come.
  for (bool record : {true, false}) {
    SCOPED_TRACE(record ? "no ending kind" : "no record");
    kxStoryParam::Get()->Clear();
    if (record) AddRecord(1, 0)->endingKind = -1;
    kxUiStoryPrologue screen;
    screen.endMode = 1;
    screen.Reset();
    for (int i = 0; i < 100 && screen.GetState() != kxUiCmnBase::kCmnClosed; ++i) {
      if (GetStoryFrame() != nullptr) GetStoryFrame()->Ctrl();
      screen.Ctrl();
    }
    EXPECT_EQ(screen.GetState(), kxUiCmnBase::kCmnClosed);
    DestroyStoryFrame();
  }
}

TEST_F(StoryPrologueTest, ThePrizePictureCoversTheScreen) {
  duel_.GetDuelParam().SetStoryPosition(1, 0, 0);
  resources_.RequestLoad(testsupport::StoryPrizePath(1).c_str(), nullptr);
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(testsupport::StoryPrizePath(1).c_str()), 2u);
  kxUiStoryPrologue screen;
  screen.Reset();
  screen.CreateProloguePrize();
  ASSERT_NE(screen.GetPrize(), nullptr);
  EXPECT_EQ(screen.GetPrize()->size.x, 1280.0f);
  EXPECT_EQ(screen.GetPrize()->size.y, 720.0f);
  EXPECT_EQ(screen.GetElements().GetCount(), 1u);
  EXPECT_EQ(screen.GetPart(kxUiStoryPrologue::kBackRow), nullptr) << "the card's rows went with the list";
}

// ---- the story battle's loading screen

TEST(StoryLoadingPicture, TheStageChoosesThePicture) {
  struct Case {
    const char* stage;
    int32_t first, second;
  } const cases[] = {{"STAGE_1_YEKCASTLE", 1, 1},
                     {"STAGE_3_ZEMBU", 3, 1},
                     {"STAGE_3_YEKCASTLE", 3, 2},
                     {"STAGE_8_QIX", 8, 1},
                     {"STAGE_9_NONE", 0, 0}};
  for (const Case& c : cases) {
    int32_t first = -1, second = -1;
    GetStoryLoadingPicture(kxStageKeyToId(c.stage), &first, &second);
    EXPECT_EQ(first, c.first) << c.stage;
    EXPECT_EQ(second, c.second) << c.stage;
  }
  EXPECT_FALSE(AddStoryLoadingFiles(nullptr));
}

class StoryBattleLoadingTest : public StoryPrologueTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StoryPrologueTest::SetUp());
    testsupport::UiFileBuilder text(testsupport::kCmnTextFile);
    testsupport::AddBattleLoadingTextParts(text);
    ASSERT_TRUE(sys_.Write(testsupport::kCmnTextFile, text.Write()));
    resources_.RequestLoad(testsupport::kCmnTextFile, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(testsupport::kCmnTextFile), 2u);
  }
};

TEST_F(StoryBattleLoadingTest, TheCounterShowsOnlyTheDigitsItNeeds) {
  kxUiStoryBattleLoading screen;
  screen.Reset();
  kxUiBattleLoadingAnm* counter = screen.GetCounter();
  ASSERT_NE(counter, nullptr);
  struct Case {
    int32_t percent;
    int32_t visible[3];
    int32_t time[3];
  } const cases[] = {
      {5, {1, 0, 0}, {500, 0, 0}},
      {50, {1, 1, 0}, {0, 500, 0}},
      {100, {1, 1, 1}, {0, 0, 100}},
      {0, {1, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    counter->ShowPercent(c.percent);
    for (int32_t i = 0; i < 3; ++i) {
      kxUiAnm* digit = counter->GetDigit(i);
      ASSERT_NE(digit, nullptr) << i;
      EXPECT_EQ(digit->visible, c.visible[i]) << i;
      if (c.visible[i] != 0) {
        EXPECT_EQ(digit->GetTime(), c.time[i]) << i;
      }
    }
  }
}

TEST_F(StoryBattleLoadingTest, PagingWaitsForTheOpenScreen) {
  AddRecord(1, 0);
  AddTexts({{"alt_001", "x1"}, {"alt_002", "x2"}, {"alt_003", "x3"}});
  kxUiStoryBattleLoading screen;
  screen.Reset();
  kxUiStoryPrologueText* pages = screen.GetPages();
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->GetPageCount(), 3);
  for (int i = 0; i < 3; ++i) {
    Press(kxUiStoryBattleLoading::kPageForward);
    screen.Ctrl();
  }
  EXPECT_EQ(pages->GetPage(), 0) << "not open yet";
  screen.RequestOpenClose(kxUiObjectBase::kRequestOpen);
  for (int i = 0; i < 5 && screen.GetState() != kxUiCmnBase::kCmnOpen; ++i) {
    Press(0);
    screen.Ctrl();
  }
  ASSERT_EQ(screen.GetState(), kxUiCmnBase::kCmnOpen);
  Press(kxUiStoryBattleLoading::kPageForward);
  screen.Ctrl();
  EXPECT_EQ(pages->GetPage(), 1);
  Press(kxUiStoryBattleLoading::kPageBack);
  screen.Ctrl();
  EXPECT_EQ(pages->GetPage(), 0);
}

TEST_F(StoryBattleLoadingTest, TheScreenTakesTheStoryFrameWithItEvenAnotherOne) {
  CreateStoryFrame();
  kxUiStoryFrame* before = GetStoryFrame();
  ASSERT_NE(before, nullptr);
  {
    kxUiStoryBattleLoading screen;
    screen.Reset();
    EXPECT_EQ(GetStoryFrame(), before) << "the frame that was there is used";
    EXPECT_TRUE(GetStoryFrame()->IsShown());
  }
  EXPECT_EQ(GetStoryFrame(), nullptr);
}

// ---- the prologue scene

class StoryPrologueSceneTest : public StoryPrologueTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StoryPrologueTest::SetUp());
    testsupport::InstallKernelManagers(false);
    testsupport::RegisterTestScene(kxSceneStoryPrologue::kSceneId, &CreateScene<kxSceneStoryPrologue>,
                                   "kxSceneStoryPrologue");
    for (int32_t id : {1, 2, 11, 81}) testsupport::RegisterTestScene(id, &CreatePrologueStandIn, "PrologueStandIn");
    kxRegisterUiClassFactories();
    kxSetStoryPrologueFiles(&kxUiStoryPrologue::AddLoadFiles);
    BuildUiFactoryMap();
    g_prologueEntered = &entered_;
    kxSceneManager::SetEnterObserver(&RecordPrologueEntry);
    kxFramework& fw = kxFramework::Get();
    ASSERT_TRUE(fw.sharedObjects->AttachOwner(ownerFlags_, owner_));
    fw.sharedObjects->Set(owner_, "storySelResult", &selResult_);
  }
  void TearDown() override {
    kxFramework& fw = kxFramework::Get();
    fw.sceneManager->ScenePopAll();
    fw.sceneManager->Update();
    kxSceneManager::SetEnterObserver(nullptr);
    g_prologueEntered = nullptr;
    fw.sharedObjects->Remove(owner_, "storySelResult");
    fw.sharedObjects->DetachOwner(ownerFlags_, owner_);
    // The frame's tasks go before the task manager.
    DestroyStoryFrame();
    testsupport::RemoveKernelManagers();
    ReleaseUiFactoryMap();
    kxSetStoryPrologueFiles(nullptr);
    StoryPrologueTest::TearDown();
  }
  // Each frame starts with the file loads done, so that a busy machine's
  // slow loads do not run the frame bounds out (the staff roll's files).
  void Frame(uint32_t buttons = 0) {
    testsupport::TgbinLoadSystem::WaitIdle();
    Press(buttons);
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.eventManager->Update();
    fw.sceneManager->Update();
    fw.taskManager->RunTasks(2, 79, true);
    fw.taskManager->RunTasks(85, -1, true);
  }
  kxSceneStoryPrologue* Prologue() {
    kxSceneManager* scenes = kxFramework::Get().sceneManager;
    return static_cast<kxSceneStoryPrologue*>(scenes->GetSceneAt(scenes->FindSceneLevel(87)));
  }
  void Enter(bool afterBattle) {
    kxSceneManager* scenes = kxFramework::Get().sceneManager;
    scenes->SceneChange(1);
    Frame();
    entered_.clear();
    if (afterBattle)
      scenes->SceneChange(87, kxSceneHelperChangeParam(1));
    else
      scenes->SceneChange(87);
    Frame();
  }
  // Runs until the scene has nothing left to do; a message window is
  // closed with decide once open.
  void RunOut() {
    for (int i = 0; i < 900; ++i) {
      kxSceneStoryPrologue* scene = Prologue();
      if (scene == nullptr || (scene->GetState() == -1 && kxFramework::Get().sceneManager->GetCurrentSceneId() == 87))
        break;
      uint32_t buttons = 0;
      if (kxUiDialogApp* window = scene->GetWindow())
        if (window->GetCurrentPhase() == kxUiTransition::kOpened) {
          if (messages.empty() || messages.back() != scene->GetMessage()) messages.push_back(scene->GetMessage());
          buttons = kDecide;
        }
      Frame(buttons);
    }
    for (int i = 0; i < 3; ++i) Frame();
  }

  kxSharedOwnerFlags ownerFlags_;
  kxSharedOwnerRecord owner_;
  int32_t selResult_ = 0;
  std::vector<int32_t> entered_;
  std::vector<std::string> messages;
  ScopedSaveRecord save_;
};

TEST_F(StoryPrologueSceneTest, WithoutARecordTheEyeCatchRunsAndTheSceneReports) {
  Enter(false);
  ASSERT_NE(Prologue(), nullptr);
  RunOut();
  EXPECT_TRUE(music_.music_.empty()) << "no record, no music";
  EXPECT_EQ(Count(kxUiStoryPrologue::kEyeCatchSound), 1);
  EXPECT_EQ(entered_, (std::vector<int32_t>{87}));
  EXPECT_EQ(kxFramework::Get().sceneManager->GetCurrentSceneId(), 1);
  EXPECT_EQ(selResult_, 1) << "the screen ran";
}

TEST_F(StoryPrologueSceneTest, AfterABattleThePrologueGoesOnToTheBattleEndMenu) {
  struct Case {
    const char* name;
    int32_t part, index;
    std::vector<int32_t> entered;
  } const cases[] = {
      {"a chapter", 1, 0, {87, 2, 11}},
      {"the last chapter goes through the staff roll", 8, 7, {87, 81, 2, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    duel_.GetDuelParam().SetStoryPosition(static_cast<int8_t>(c.part), static_cast<int8_t>(c.index), 0);
    music_.played.clear();
    Enter(true);
    ASSERT_NE(Prologue(), nullptr);
    EXPECT_EQ(Prologue()->IsAfterBattle(), 1);
    RunOut();
    EXPECT_EQ(entered_, c.entered);
    EXPECT_EQ(Count(kxSceneStoryPrologue::kPrizeSound), 1);
    EXPECT_EQ(GetStoryFrame(), nullptr) << "the frame went after the battle";
    kxFramework::Get().sceneManager->ScenePopTo(1);
    Frame();
  }
}

}  // namespace
