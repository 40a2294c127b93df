// The title screen and the title scene over the generated title files: the
// logo's sound and the call character, the buttons that decide, the hold
// after a decision, the idle timeout; and the title scene's journeys through
// the scene manager with the save manager writing to a temporary folder:
// the first boot to the first battle and the mode select, a save that has
// played it, the options from the game-start choice, the timeout back to
// the boot root, and the opening movie that cannot play.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "cmn/kxgame.h"
#include "gameservice/gameservice.h"
#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxtaskmanager.h"
#include "mode/agreement/kxuiagreement.h"
#include "model/zokxtransformnode.h"
#include "mode/title/kxuititle.h"
#include "network/kxsavemanager.h"
#include "savedata/kxsaveachievement.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveutil.h"
#include "saverecord.h"
#include "boot/kxsceneautoload.h"
#include "app/scene/kxscenefactory.h"
#include "boot/kxsceneopeningmovie.h"
#include "app/scene/kxscenetitle.h"
#include "system/stage/kxstageid.h"
#include "system/ui/cmn/kxsavemessage.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "render/zokxchunkfont.h"
#include "system/ui/draw/kxuiicontext.h"
#include "system/ui/kxuiclassfactories.h"
#include "app/kxgamerootsequence.h"
#include "testtempdir.h"
#include "titlebuilder.h"
#include "gamedatafolder.h"
#include "ui/kxuianm.h"
#include "ui/kxuiloader.h"
#include "uiwindowfixture.h"
#include "tgbinloadsystem.h"

namespace gs = platform::gameservice;

namespace {

// Keeps the sounds, the voice cues and answers whether a cue still plays.
class TitleSound : public testsupport::UiSoundRecorder {
 public:
  int32_t PlayEx(int32_t soundId, float, float volume, float pitch, int32_t) override {
    played.push_back(soundId);
    exVolume = volume;
    exPitch = pitch;
    return -1;
  }
  int32_t PlayCue(const char* name, int32_t channel, int32_t) override {
    cues.push_back(name);
    cueChannel = channel;
    return static_cast<int32_t>(cues.size());
  }
  bool IsCuePlaying(int32_t id) const override { return id != 0 && cuePlaying; }
  std::vector<std::string> cues;
  int32_t cueChannel = -1;
  bool cuePlaying = false;
  float exVolume = 0.0f, exPitch = 0.0f;
};

// A scene that stays until the test pops it, or pops at once; the values it
// is handed back and the duel it was entered with.
struct TitleStandInLog {
  std::vector<int32_t> entered;
  std::vector<int32_t> returned;
  int32_t duelMode = -1;
  int32_t charas[2] = {-1, -1};
  int32_t cpu[2] = {-1, -1};
  int32_t supports[2] = {-1, -1};
  int32_t rounds = -1, timeLimit = -1, stage = -1;
};
TitleStandInLog& StandInLog() {
  static TitleStandInLog log;
  return log;
}

class TitleStandInScene : public kxScene {
 public:
  void Begin(const char*) override {
    const int32_t id = GetSceneId();
    StandInLog().entered.push_back(id);
    if (id == kxSceneTitle::kBattleRootScene) {
      if (kxDuelManager* duel = kxGame::Get().owned.duelManager) {
        kxDuelParam& p = duel->GetDuelParam();
        TitleStandInLog& log = StandInLog();
        log.duelMode = p.GetMode();
        for (int32_t side = 0; side < 2; ++side) {
          log.charas[side] = p.GetPlayerParam(side)->GetCharaId();
          log.cpu[side] = p.GetPlayerParam(side)->IsCpu() ? 1 : 0;
          log.supports[side] = p.GetPlayerParam(side)->GetSupportId();
        }
        log.rounds = p.GetRule().roundCount;
        log.timeLimit = p.GetRule().timeLimit;
        log.stage = p.GetStageId();
      }
      // The first battle was played.
      if (kxSaveData* save = GetSaveData()) save->collection.firstBattleFlag = 1;
    }
  }
  void Update() override {
    const int32_t id = GetSceneId();
    if (id == kxSceneTitle::kBattleRootScene || id == kxSceneTitle::kOptionScene) {
      if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
    }
  }
  void End() override {}
  void OnSceneChanged(kxSceneChangeParamBase* param) override {
    if (const auto* helper = IsKindOf<kxSceneHelperChangeParam>(param)) StandInLog().returned.push_back(helper->value);
  }
};

kxScene* CreateTitleStandIn(const char*, int32_t) { return kxNew<TitleStandInScene>(); }

// Token paths as the tests ask for them (no path tokens are replaced).
std::string TokenPath(std::string path) {
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"/eng/", "/LANG/"}, {"/WIN64/", "/PLAT/"}, {"/HIGH_SPEC/", "/_SPEC/"}}) {
    const size_t at = path.find(from);
    if (at != std::string::npos) path.replace(at, from.size(), to);
  }
  return path;
}

class TitleTest : public testsupport::UiWindowFixture {
 public:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    kxSndSys::SetInstance(&titleSound_);
    // A left click confirms, a right click cancels.
    kxScreenInputHooks hooks;
    hooks.getPointerRecord = [](int32_t, kxPointerRecord* record) {
      *record = Pointer();
      return true;
    };
    hooks.getConfirmMask = [] { return static_cast<uint32_t>(kDecide); };
    hooks.getCancelMask = [] { return static_cast<uint32_t>(kCancel); };
    kxSetScreenInputHooks(&hooks);
    for (const testsupport::GameDataFile& file : testsupport::BuildTitleFiles({"1qel"})) {
      const std::string path = TokenPath(file.path);
      if (path.find("/jpn/") != std::string::npos || path.find("/fre/") != std::string::npos) continue;
      ASSERT_TRUE(sys_.Write(path, file.bytes)) << path;
    }
    for (const char* path : {kxTitleUiFile, kxTitleBgCharUiFile, kxTitleLogoUiFile, kxTitleTextUiFile}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    std::vector<testsupport::MessageRecordSpec> records;
    for (const char* id : {"MSG_SaveNow", "MSG_SaveFinish", "MSG_SaveWarn", "MSG_GameStartFirstConfirm",
                           "MSG_GameStartOptionConfirm", "MSG_GameStartConfirm", "title_t001"}) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = id;
      records.push_back(r);
    }
    titlePayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageTitle"), "messageTitle", -1, titlePayload_.data(),
                              static_cast<uint32_t>(titlePayload_.size()));
  }
  void TearDown() override {
    if (scenesInstalled_) {
      Scenes().ScenePopAll();
      Scenes().Update();
      kxGame::Get().owned.saveUtil = nullptr;
      util_.reset();
      testsupport::RemoveKernelManagers();
      kxFramework::Get().saveManager = nullptr;
      saveManager_.Shutdown();
      gs::SetStorageFolder(nullptr);
      ReleaseUiFactoryMap();
      kxGame::Get().owned.duelManager = nullptr;
    }
    kxSaveRequestParam::Set(0, 0, 0);
    kxSaveUtil::SetSaveDataReady(1);
    SetPlayTimeCounting(1);
    StandInLog() = TitleStandInLog{};
    UiWindowFixture::TearDown();
  }

  // The scenes, the screen classes, the save manager on a temporary folder
  // and the duel manager.
  // From the boot root to the title, open, and one press of decide on it.
  void PressOnTheOpenTitle() {
    Scenes().SceneChange(27);
    Frame();
    Scenes().SceneChange(kxSceneTitle::kSceneId);
    ASSERT_GE(RunUntil([&] { return TitleOpen(); }), 0);
    Frame(kDecide);
  }
  // `save` written as the save file the boot loads, the record emptied.
  void StoreSave(kxSaveData& save) {
    save.UpdateChecksum();
    std::vector<uint8_t> file(kxSaveData::kImageSize);
    std::memcpy(file.data(), static_cast<const void*>(&save), file.size());
    ScrambleSaveBuffer(file.data(), file.size());
    ASSERT_TRUE(dir_.WriteFile("save/MIRUQEL.S", file));
    record_.Reset();
  }
  void InstallScenes() {
    testsupport::InstallKernelManagers(false);
    // The stand-ins first: the table's own rows of these ids are then
    // refused.
    for (int32_t id : {kxSceneTitle::kBattleRootScene, kxSceneTitle::kModeSelectScene, kxSceneTitle::kOptionScene, 27})
      testsupport::RegisterTestScene(id, &CreateTitleStandIn, "TitleStandInScene");
    RegisterScenes();
    kxRegisterUiClassFactories();
    BuildUiFactoryMap();
    gs::SetStorageFolder((dir_ / "save").c_str());
    ASSERT_TRUE(saveManager_.Startup());
    kxFramework::Get().saveManager = &saveManager_;
    util_ = std::make_unique<kxSaveUtil>();
    kxGame::Get().owned.saveUtil = util_.get();
    kxGame::Get().owned.duelManager = &duel_;
    scenesInstalled_ = true;
  }

  kxSceneManager& Scenes() { return *kxFramework::Get().sceneManager; }

  // Each frame starts with the save requests and the file loads done, so
  // that a busy machine's slow loads do not run the frame bounds out.
  void Frame(uint32_t buttons = 0) {
    if (scenesInstalled_) saveManager_.WaitUntilIdle();
    testsupport::TgbinLoadSystem::WaitIdle();
    Press(buttons);
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.eventManager->Update();
    fw.sceneManager->Update();
    fw.taskManager->RunTasks(2, 79, true);
    fw.taskManager->RunTasks(85, -1, true);
    Press(0);
  }

  kxSceneTitle* Title() {
    const int level = Scenes().FindSceneLevel(kxSceneTitle::kSceneId);
    return level < 0 ? nullptr : dynamic_cast<kxSceneTitle*>(Scenes().GetSceneAt(level));
  }
  // Frames until `done` (at most `limit`); the frames run.
  template <class Done>
  int RunUntil(Done done, int limit = 4000, uint32_t buttons = 0) {
    for (int frame = 1; frame <= limit; ++frame) {
      if (done()) return frame - 1;
      Frame(buttons);
    }
    return done() ? limit : -1;
  }
  // The screen standing open, ready for a press.
  bool TitleOpen() {
    kxSceneTitle* title = Title();
    return title != nullptr && Scenes().GetCurrentSceneId() == kxSceneTitle::kSceneId &&
           title->GetState() == kxSceneTitle::kTitleScreen && title->GetTitleScreen() != nullptr &&
           title->GetTitleScreen()->GetState() == kxUiCmnBase::kCmnOpen;
  }
  // Agrees to a document the title shows: decide on the page, then the
  // preselected "agree".
  void AgreeToDocuments() {
    kxSceneTitle* title = Title();
    kxUiAgreementBase* window = title != nullptr ? title->GetAgreementWindow() : nullptr;
    if (window == nullptr || Scenes().GetCurrentSceneId() != kxSceneTitle::kSceneId) return;
    if (window->GetState() == kxUiAgreementBase::kMain) {
      Frame(kDecide);
    } else if (window->GetState() == kxUiAgreementBase::kConfirm) {
      Answer(window->GetSelectWindow(), false);
    }
  }
  // Answers a select window once it stands open: `up` first when asked.
  bool Answer(kxUiSelectWindowApp* window, bool up) {
    if (window == nullptr || window->GetCurrentPhase() != kxUiTransition::kOpened) return false;
    if (up) Frame(kUp);
    Frame(kDecide);
    return true;
  }

  testsupport::TestTempDir dir_;
  kxSaveManager saveManager_;
  ScopedSaveRecord record_;
  std::unique_ptr<kxSaveUtil> util_;
  kxDuelManager duel_;
  TitleSound titleSound_;
  std::vector<uint8_t> titlePayload_;
  bool scenesInstalled_ = false;
};

TEST_F(TitleTest, LogoSoundAndCallCharacterComeOnTheirFrames) {
  kxUiTitle screen;
  screen.Setup();
  screen.SetCallChara(0);
  kxUiAnm* logo = IsKindOf<kxUiAnm>(screen.GetPart(kxUiTitle::kLogo));
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(screen.GetPart(kxUiTitle::kDlcBar), nullptr);
  EXPECT_EQ(screen.GetPart(kxUiTitle::kDlcBar)->visible, 0) << "the bar never shows";
  screen.RequestOpenClose(0);
  kxUiAnm* slide = IsKindOf<kxUiAnm>(screen.GetPart(kxUiTitle::kCallChara));
  ASSERT_NE(slide, nullptr);
  int soundFrame = -1, slideFrame = -1;
  for (int frame = 0; frame < 200 && screen.GetState() != kxUiCmnBase::kCmnOpen; ++frame) {
    const int32_t time = logo->GetTime();
    const size_t sounds = titleSound_.played.size();
    const int32_t slideTime = slide->GetTime();
    screen.Ctrl();
    if (titleSound_.played.size() != sounds) soundFrame = time;
    if (slideFrame < 0 && slide->GetTime() != slideTime) slideFrame = time;
  }
  EXPECT_EQ(titleSound_.played, std::vector<int32_t>{kxUiTitle::kLogoSound}) << "once";
  EXPECT_EQ(soundFrame, kxUiTitle::kLogoSoundTime);
  EXPECT_FLOAT_EQ(titleSound_.exVolume, 0.9f);
  EXPECT_FLOAT_EQ(titleSound_.exPitch, 200.0f);
  EXPECT_EQ(slideFrame, kxUiTitle::kCallCharaTime) << "the call character slides in at frame 15";
  // Neither character 0 nor the stand-in 17 has a code in this table: no
  // line plays.
  EXPECT_TRUE(titleSound_.cues.empty());
  EXPECT_EQ(screen.GetState(), kxUiCmnBase::kCmnOpen);
}

// The caption and the name under the call character are drawn 18 units
// tall whatever the font's cell (a text left at the font's own size grows
// with a font baked at a bigger cell, over the agreement window above it).
TEST_F(TitleTest, TheCallCharacterTextsAreEighteenUnitsTall) {
  kxUiTitle screen;
  screen.Setup();
  for (kxUiFontApp* text : {screen.GetCaptionText(), screen.GetNameText()}) {
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetTextObject(), nullptr);
    ASSERT_NE(text->GetFont(), nullptr);
    const float cellScale = text->GetTextObject()->sizeScale;
    EXPECT_NEAR(text->GetCharWidth() * cellScale * text->GetFont()->sizeA, 18.0f, 1e-3f);
    EXPECT_NEAR(text->GetCharHeight() * cellScale * text->GetFont()->sizeB, 18.0f, 1e-3f);
    EXPECT_EQ(text->IsOutline(), 0);
    EXPECT_EQ(text->GetAnchor(), 7);
  }
}

// Each language folder's title says its call under the call character in
// that folder's own language, from the generated message table.
TEST_F(TitleTest, EveryLanguageShowsItsOwnCall) {
  const struct {
    int32_t language;
    const char* folder;
  } cases[] = {
      {kxGame::kEnglish, "eng"},
      {kxGame::kJapanese, "jpn"},
      {kxGame::kFrench, "fre"},
      {kxGame::kSpanish, "spa"},
      {kxGame::kGerman, "ger"},
      {kxGame::kItalian, "ita"},
      {kxGame::kKorean, "kor"},
      {kxGame::kTraditionalChinese, "cht"},
      {kxGame::kSimplifiedChinese, "chs"},
  };
  messages_.RemoveTable("messageTitle");
  std::vector<uint8_t> table;
  std::vector<std::string> calls;
  for (const auto& c : cases) {
    system_->SelectLanguage(c.language);
    messages_.RemoveTable("messageInfo");
    table = testsupport::BuildMessagePayload(
        testsupport::GameMessageTable(std::string("data/message/WIN64/") + c.folder + "/messageInfo.bin.tgbin"));
    messages_.AddTablePayload(NameCrc32String("messageInfo"), "messageInfo", -1, table.data(),
                              static_cast<uint32_t>(table.size()));
    kxUiTitle screen;
    screen.Setup();
    ASSERT_NE(screen.GetCaptionText(), nullptr) << c.folder;
    calls.push_back(screen.GetCaptionText()->GetText().c_str());
    SCOPED_TRACE(c.folder);
    EXPECT_FALSE(calls.back().empty());
    if (calls.size() > 1) {
      EXPECT_NE(calls.back(), calls.front()) << "said in English";
    }
  }
  system_->SelectLanguage(kxGame::kEnglish);
}

TEST_F(TitleTest, ButtonsThatDecideAndTheHoldAfterwards) {
  struct Row {
    const char* name;
    uint32_t pad;
    uint32_t click;
    bool decides;
  };
  const Row rows[] = {
      {"up", 0x10, 0, false},       {"right", 0x20, 0, false},    {"down", 0x40, 0, false},
      {"left", 0x80, 0, false},     {"bit 0x2", 0x2, 0, false},   {"bit 0x4", 0x4, 0, false},
      {"decide", kDecide, 0, true}, {"cancel", kCancel, 0, true}, {"start", 0x8, 0, true},
      {"select", 0x1, 0, true},     {"shoulder", 0x800, 0, true}, {"left click", 0, 1, true},
      {"right click", 0, 2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    titleSound_.played.clear();
    kxUiTitle screen;
    screen.Setup();
    screen.RequestOpenClose(0);
    for (int i = 0; i < 200 && screen.GetState() != kxUiCmnBase::kCmnOpen; ++i) screen.Ctrl();
    ASSERT_EQ(screen.GetState(), kxUiCmnBase::kCmnOpen);
    titleSound_.played.clear();
    Press(row.pad);
    PointerFrame(100, 100, row.click);
    screen.Ctrl();
    Press(0);
    PointerFrame(100, 100, 0);
    if (!row.decides) {
      EXPECT_EQ(screen.GetState(), kxUiCmnBase::kCmnOpen);
      EXPECT_TRUE(titleSound_.played.empty());
      continue;
    }
    EXPECT_EQ(screen.GetState(), kxUiCmnBase::kCmnClosing);
    EXPECT_EQ(titleSound_.played, std::vector<int32_t>{kxUiTitle::kDecideSound});
    EXPECT_EQ(screen.GetResult(), kxUiTitle::kDecideScene);
    EXPECT_TRUE(screen.IsDecided());
  }

  // After deciding the screen stays a second, and longer while the voice
  // plays.
  kxUiTitle screen;
  screen.Setup();
  screen.RequestOpenClose(0);
  for (int i = 0; i < 200 && screen.GetState() != kxUiCmnBase::kCmnOpen; ++i) screen.Ctrl();
  Press(kDecide);
  screen.Ctrl();
  Press(0);
  EXPECT_EQ(screen.GetHoldCounter(), 60);
  int frames = 0;
  while (screen.GetState() != kxUiCmnBase::kCmnClosed && frames < 1000) {
    screen.Ctrl();
    ++frames;
  }
  EXPECT_GE(frames, 60);
  // The prompt has played out and is gone: it does not stand under the
  // windows that open over the title next.
  kxUiObject* prompt = screen.GetPart(kxUiTitle::kPressStart);
  ASSERT_NE(prompt, nullptr);
  zokxTransformNode* root = prompt->FindNode(zokxChunkKey::Make("title_pressstart"));
  if (root == nullptr) root = prompt->FindNode(zokxChunkKey::Make("root"));
  ASSERT_NE(root, nullptr);
  const zokxMatrix44 world = root->GetWorldMatrix();
  EXPECT_NEAR(world.m[0][0], 0.0f, 1e-3f) << "the prompt's width at its end";
  EXPECT_NEAR(world.m[1][1], 0.0f, 1e-3f) << "the prompt's height at its end";
}

TEST_F(TitleTest, IdleTimeoutGivesTheBootRootAndCountsOnlyWhileOpen) {
  kxUiTitle screen;
  screen.Setup();
  screen.RequestOpenClose(0);
  for (int i = 0; i < 200 && screen.GetState() != kxUiCmnBase::kCmnOpen; ++i) screen.Ctrl();
  // 40 seconds, a decision, then back on the screen: 5 seconds are left.
  for (int i = 0; i < 40 * 60; ++i) screen.Ctrl();
  EXPECT_EQ(screen.GetState(), kxUiCmnBase::kCmnOpen);
  Press(kDecide);
  screen.Ctrl();
  Press(0);
  while (screen.GetState() != kxUiCmnBase::kCmnClosed) screen.Ctrl();
  screen.RequestOpenClose(0);
  int frames = 0;
  while (screen.GetState() != kxUiCmnBase::kCmnClosing && frames < 60 * 60) {
    screen.Ctrl();
    ++frames;
  }
  EXPECT_NEAR(frames, 5 * 60, 3);
  EXPECT_EQ(screen.GetResult(), kxUiTitle::kTimeoutScene);
  EXPECT_FALSE(screen.IsDecided());
}

TEST_F(TitleTest, LongCodesGiveNoNamesInsteadOfOverrunningTheirBuffers) {
  // 40 characters overrun the cue name, 60 the texture name.
  char file[256], texture[64], cue[32];
  EXPECT_FALSE(kxUiTitle::FormatTitleVoiceCue(std::string(40, 'q').c_str(), cue, sizeof cue));
  EXPECT_FALSE(
      kxUiTitle::FormatCallCharaNames(std::string(60, 'q').c_str(), file, sizeof file, texture, sizeof texture));
  EXPECT_FALSE(kxUiTitle::FormatTitleVoiceCue("", cue, sizeof cue));
  ASSERT_TRUE(kxUiTitle::FormatCallCharaNames("1qel", file, sizeof file, texture, sizeof texture));
  EXPECT_STREQ(file, "data/ui/title/call_char/title_call_char_1qel");
  EXPECT_STREQ(texture, "title_call_char_1qel");
  ASSERT_TRUE(kxUiTitle::FormatTitleVoiceCue("1qel", cue, sizeof cue));
  EXPECT_STREQ(cue, "V_title_1qel_03");
}

TEST_F(TitleTest, FirstBootGoesFromTheMovieThroughTheFirstSaveAndBattleToTheModeSelect) {
  ASSERT_NO_FATAL_FAILURE(InstallScenes());
  Scenes().SceneChange(27);
  Frame();
  Scenes().SceneChange(kxSceneTitle::kSceneId, kxSceneHelperChangeParam(kxSceneTitle::kOpeningParam));
  std::vector<int32_t> tops;
  auto track = [&] {
    const int32_t top = Scenes().GetCurrentSceneId();
    if (tops.empty() || tops.back() != top) tops.push_back(top);
  };
  // No movie player here: the movie counts as over and the scene pops.
  ASSERT_GE(RunUntil([&] {
              track();
              return TitleOpen();
            }),
            0);
  EXPECT_EQ(tops, (std::vector<int32_t>{27, 97, 63, 97}));
  EXPECT_EQ(IsPlayTimeCounting(), 0);

  // The press loads: no save, so the warning, the first save and its
  // finish; the title then offers the first battle.
  Frame(kDecide);
  ASSERT_GE(RunUntil([&] {
              track();
              kxSceneAutoLoad* load = Scenes().GetCurrentSceneId() == 3
                                          ? dynamic_cast<kxSceneAutoLoad*>(Scenes().GetSceneAt(Scenes().GetTop()))
                                          : nullptr;
              if (load != nullptr && load->GetState() == kxSceneAutoLoad::kNoFile && load->GetMessage() != nullptr)
                Answer(load->GetMessage()->GetWindow(), false);
              AgreeToDocuments();
              kxSceneTitle* title = Title();
              return title != nullptr && title->GetState() == kxSceneTitle::kGameStartChoice &&
                     Scenes().GetCurrentSceneId() == kxSceneTitle::kSceneId;
            }),
            0);
  EXPECT_TRUE(gs::StorageExists(kxSaveUtil::kFileName));
  EXPECT_EQ(Title()->IsSaveLoaded(), 1);
  // The privacy policy and the data analysis were asked and saved (the
  // licence is agreed in a fresh save).
  EXPECT_TRUE(GetSaveData()->IsEulaAgreed());
  EXPECT_TRUE(GetSaveData()->IsPrivacyPolicyAgreed());
  EXPECT_TRUE(GetSaveData()->IsDataAnalysisAnswered());
  EXPECT_EQ(GetSaveData()->dataAnalysisConsent, 1u);
  EXPECT_FALSE(IsSaveDataChanged()) << "the answers are on disk";
  // "First battle", then "yes" (the cursor starts on it).
  ASSERT_GE(RunUntil([&] { return Answer(Title()->GetChoiceWindow(), false); }), 0);
  ASSERT_GE(RunUntil([&] { return Answer(Title()->GetConfirmWindow(), false); }), 0);
  ASSERT_GE(RunUntil([&] {
              track();
              return Scenes().GetCurrentSceneId() == kxSceneTitle::kModeSelectScene;
            }),
            0)
      << ::testing::PrintToString(tops) << " state " << (Title() ? Title()->GetState() : -9);
  const TitleStandInLog& log = StandInLog();
  EXPECT_EQ(log.entered, (std::vector<int32_t>{27, 16, 49}));
  EXPECT_EQ(log.duelMode, kxSceneTitle::kFirstBattleMode);
  EXPECT_EQ(log.charas[0], 17);
  EXPECT_EQ(log.charas[1], 7);
  EXPECT_EQ(log.cpu[0], 0);
  EXPECT_EQ(log.cpu[1], 1);
  EXPECT_EQ(log.supports[0], 84);
  EXPECT_EQ(log.supports[1], 9);
  EXPECT_EQ(log.rounds, 1);
  EXPECT_EQ(log.timeLimit, 99);
  EXPECT_EQ(log.stage, static_cast<int32_t>(kxStageKeyToId(kxSceneTitle::kFirstBattleStage)));
  EXPECT_EQ(IsPlayTimeCounting(), 1);
  EXPECT_EQ(Scenes().FindSceneLevel(kxSceneTitle::kSceneId), Scenes().GetTop() - 1) << "below the mode select";

  // Back from the mode select the title pops itself to the boot root.
  Scenes().ScenePop();
  ASSERT_GE(RunUntil([&] { return Scenes().GetCurrentSceneId() == 27; }, 200), 0);
  EXPECT_EQ(Title(), nullptr);
}

TEST_F(TitleTest, ASavedFirstBattleGoesFromThePressToTheModeSelect) {
  ASSERT_NO_FATAL_FAILURE(InstallScenes());
  kxSaveData& save = record_.Get();
  save.collection.firstBattleFlag = 1;
  save.SetEulaAgreed();
  save.SetPrivacyPolicyAgreed();
  save.SetDataAnalysisAnswered();
  ASSERT_NO_FATAL_FAILURE(StoreSave(save));

  ASSERT_NO_FATAL_FAILURE(PressOnTheOpenTitle());
  ASSERT_GE(RunUntil([&] { return Scenes().GetCurrentSceneId() == kxSceneTitle::kModeSelectScene; }), 0);
  EXPECT_EQ(StandInLog().entered, (std::vector<int32_t>{27, 49})) << "no movie, no first battle";
  EXPECT_EQ(GetSaveData()->collection.firstBattleFlag, 1);
}

TEST_F(TitleTest, OptionsFromTheGameStartChoiceReturnToTheTitle) {
  ASSERT_NO_FATAL_FAILURE(InstallScenes());
  ASSERT_NO_FATAL_FAILURE(PressOnTheOpenTitle());
  ASSERT_GE(RunUntil([&] {
              if (Scenes().GetCurrentSceneId() == 3) {
                auto* load = dynamic_cast<kxSceneAutoLoad*>(Scenes().GetSceneAt(Scenes().GetTop()));
                if (load != nullptr && load->GetMessage() != nullptr) Answer(load->GetMessage()->GetWindow(), false);
              }
              AgreeToDocuments();
              return Title()->GetState() == kxSceneTitle::kGameStartChoice &&
                     Scenes().GetCurrentSceneId() == kxSceneTitle::kSceneId;
            }),
            0);
  // "Options" (up wraps to the second row): the option scene opens and
  // pops, and the title screen comes back.
  ASSERT_GE(RunUntil([&] { return Answer(Title()->GetChoiceWindow(), true); }, 200), 0);
  ASSERT_GE(RunUntil([&] { return TitleOpen(); }), 0);
  EXPECT_EQ(StandInLog().entered, (std::vector<int32_t>{27, 64}));
  // The next press offers the choice again, without loading again.
  Frame(kDecide);
  ASSERT_GE(RunUntil([&] { return Title()->GetState() == kxSceneTitle::kGameStartChoice; }, 200), 0);
  EXPECT_EQ(Title()->IsSaveLoaded(), 1);
}

TEST_F(TitleTest, DeclinedAgreementsReturnToTheTitle) {
  ASSERT_NO_FATAL_FAILURE(InstallScenes());
  // A save without the licence.
  kxSaveData& save = record_.Get();
  save.eulaMarker = 0;
  ASSERT_NO_FATAL_FAILURE(StoreSave(save));
  Scenes().SceneChange(27);
  Frame();
  Scenes().SceneChange(kxSceneTitle::kSceneId);
  ASSERT_GE(RunUntil([&] { return TitleOpen(); }), 0);

  // Pass 1: the licence is declined: back on the title, nothing saved.
  int loads = 0;
  auto answer = [&](int32_t document, bool agree) {
    return RunUntil([&] {
      if (Scenes().GetCurrentSceneId() == 3) ++loads;
      kxSceneTitle* title = Title();
      kxUiAgreementBase* window = title != nullptr ? title->GetAgreementWindow() : nullptr;
      if (window == nullptr || title->GetState() != document) return false;
      if (window->GetState() == kxUiAgreementBase::kMain) {
        Frame(kDecide);
      } else if (window->GetState() == kxUiAgreementBase::kConfirm && window->GetSelectWindow() != nullptr &&
                 window->GetSelectWindow()->GetCurrentPhase() == kxUiTransition::kOpened) {
        if (!agree) Frame(kDown);
        Frame(kDecide);
        return true;
      }
      return false;
    });
  };
  Frame(kDecide);
  ASSERT_GE(answer(kxSceneTitle::kEulaWindow, false), 0);
  ASSERT_GE(RunUntil([&] { return TitleOpen(); }), 0);
  EXPECT_GT(loads, 0);
  EXPECT_FALSE(GetSaveData()->IsEulaAgreed());

  // Pass 2: no second load; the licence agreed, the privacy policy declined
  // right after it: the licence is saved and the title comes back.
  loads = 0;
  Frame(kDecide);
  ASSERT_GE(answer(kxSceneTitle::kEulaWindow, true), 0);
  ASSERT_GE(answer(kxSceneTitle::kPrivacyWindow, false), 0);
  ASSERT_GE(RunUntil([&] { return TitleOpen(); }), 0);
  EXPECT_EQ(loads, 0) << "the save is loaded once";
  EXPECT_TRUE(GetSaveData()->IsEulaAgreed());
  EXPECT_FALSE(GetSaveData()->IsPrivacyPolicyAgreed());
  EXPECT_FALSE(IsSaveDataChanged()) << "the licence answer is on disk";

  // Pass 3 shows the privacy policy only.
  Frame(kDecide);
  ASSERT_GE(RunUntil([&] {
              kxSceneTitle* title = Title();
              return title->GetState() == kxSceneTitle::kPrivacyWindow ||
                     title->GetState() == kxSceneTitle::kEulaWindow;
            }),
            0);
  EXPECT_EQ(Title()->GetState(), kxSceneTitle::kPrivacyWindow);
}

// A document that fails to load is named once (the game's SYSTEM ERROR
// report) and passed over: the title goes on instead of waiting for it, and
// the save keeps it unanswered for the next start.
TEST_F(TitleTest, AnAgreementThatFailsToLoadIsNamedOnceAndPassedOver) {
  static std::vector<std::string> reports;
  reports.clear();
  kxGameRootSequence::SetErrorReporter([](const char* text) { reports.emplace_back(text); });
  const char* kDamaged = "data/ui/agreement/_eng/privacy_policy.tgbin";
  for (const testsupport::GameDataFile& file : testsupport::BuildTitleFiles({"1qel"})) {
    if (file.path != kDamaged) continue;
    ASSERT_TRUE(
        sys_.Write(file.path, std::vector<uint8_t>(file.bytes.begin(), file.bytes.begin() + file.bytes.size() / 2)));
  }
  ASSERT_NO_FATAL_FAILURE(InstallScenes());
  kxSaveData& save = record_.Get();
  save.collection.firstBattleFlag = 1;
  save.SetEulaAgreed();
  save.SetDataAnalysisAnswered();
  ASSERT_NO_FATAL_FAILURE(StoreSave(save));

  ASSERT_NO_FATAL_FAILURE(PressOnTheOpenTitle());
  ASSERT_GE(RunUntil([&] { return Scenes().GetCurrentSceneId() == kxSceneTitle::kModeSelectScene; }), 0)
      << "state " << (Title() ? Title()->GetState() : -9);
  kxGameRootSequence::SetErrorReporter(nullptr);
  EXPECT_EQ(reports, (std::vector<std::string>{std::string("Failed to load the file \"") + kDamaged + "\"."}));
  EXPECT_EQ(StandInLog().entered, (std::vector<int32_t>{27, 49}));
  EXPECT_FALSE(GetSaveData()->IsPrivacyPolicyAgreed()) << "asked again at the next start";
  EXPECT_TRUE(GetSaveData()->IsEulaAgreed());
}

TEST_F(TitleTest, TheTimeoutReturnsToTheBootRootWithNineteen) {
  ASSERT_NO_FATAL_FAILURE(InstallScenes());
  Scenes().SceneChange(27);
  Frame();
  Scenes().SceneChange(kxSceneTitle::kSceneId);
  ASSERT_GE(RunUntil([&] { return TitleOpen(); }), 0);
  ASSERT_GE(RunUntil([&] { return Scenes().GetCurrentSceneId() == 27; }, 50 * 60), 0)
      << Scenes().GetCurrentSceneId() << " state " << (Title() ? Title()->GetState() : -9) << " screen "
      << (Title() && Title()->GetTitleScreen() ? Title()->GetTitleScreen()->GetState() : -9);
  EXPECT_EQ(StandInLog().returned, std::vector<int32_t>{kxSceneTitle::kTimeoutParam});
  EXPECT_FALSE(gs::StorageExists(kxSaveUtil::kFileName)) << "nothing loaded or saved";
}

}  // namespace
