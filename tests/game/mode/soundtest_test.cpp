// The gallery's sound test over its generated layouts: the list cursor's
// edge hold, wrap and window; the music player's play, pause, resume and
// stop, the end of a track, the situations of numbers 1 and 200, the grey,
// lock and new marks; the voice test's character choice and voice list;
// the sound-test menu and its frame, run as scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "file/zokxfilemountmanager.h"
#include "middleware/sound.h"
#include "sound/kxsoundsystem.h"
#include "sound/zokxcriadx2manager.h"
#include "sound/zokxsoundsys.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "galleryparambuilder.h"
#include "gateduifactory.h"
#include "menupadqueue.h"
#include "gamesoundbuilder.h"
#include "sharedsoundfiles.h"
#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxscenemanager.h"
#include "kxtaskmanager.h"
#include "messagefilebuilder.h"
#include "mode/gallery/soundtest/kxscenegallerysoundtest.h"
#include "mode/gallery/soundtest/kxscenesoundtestbgmplayer.h"
#include "mode/gallery/soundtest/kxscenesoundtestvoiceplayer.h"
#include "mode/gallery/soundtest/kxsoundtestitems.h"
#include "mode/gallery/soundtest/kxsoundtestlist.h"
#include "mode/gallery/soundtest/kxsoundtestparam.h"
#include "mode/gallery/soundtest/kxuicmngallery.h"
#include "mode/gallery/soundtest/kxuigallerysoundtest.h"
#include "mode/gallery/soundtest/kxuisoundtestbgmplayer.h"
#include "mode/gallery/soundtest/kxuisoundtestselectchar.h"
#include "mode/gallery/soundtest/kxuisoundtestvoiceplayer.h"
#include "savedata/kxsaveitem.h"
#include "saverecord.h"
#include "soundtestbuilder.h"
#include "kxscreeninputmanager.h"
#include "app/scene/kxscenefactory.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/kxuiclassfactories.h"
#include "ui/kxuiclump.h"
#include "ui/kxuianm.h"
#include "ui/kxuiloader.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"

namespace {

// ---- the list cursor

struct ListMoveCase {
  const char* name;
  int32_t count, cursor, windowRow, edgeHold;
  // Frames of one direction: +1 down, -1 up; `fresh` marks a new press.
  std::vector<std::pair<int32_t, bool>> moves;
  int32_t wantCursor, wantWindowRow;
};

TEST(SoundTestList, MovesHoldsAtTheEndsAndWrapsOnAFreshPress) {
  const ListMoveCase cases[] = {
      {"one row ignores down", 1, 0, 0, 0, {{1, true}, {1, false}}, 0, 0},
      {"one row ignores up", 1, 0, 0, 0, {{-1, true}}, 0, 0},
      {"held down from row 5 of 10 scrolls and stops at the last row",
       10,
       5,
       5,
       0,
       {{1, true}, {1, false}, {1, false}, {1, false}, {1, false}, {1, false}},
       9,
       6},
      {"a fresh press at the last row jumps to the top", 10, 9, 6, 1, {{1, true}}, 0, 0},
      {"a held key at the last row stays", 10, 9, 6, 1, {{1, false}}, 9, 6},
      {"a fresh press up at the top jumps to the last page", 10, 0, 0, 1, {{-1, true}}, 9, 6},
      {"up from the middle walks the window row", 10, 4, 2, 0, {{-1, false}, {-1, false}, {-1, false}}, 1, 0},
  };
  for (const ListMoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    kxSoundTestList list;
    list.Reset(c.count);
    list.cursor = c.cursor;
    list.windowRow = c.windowRow;
    list.edgeHold = c.edgeHold;
    for (const auto& [delta, fresh] : c.moves)
      list.MoveByPad(delta, fresh ? (delta > 0 ? kxSoundTestList::kPadDown : kxSoundTestList::kPadUp) : 0u);
    EXPECT_EQ(list.cursor, c.wantCursor);
    EXPECT_EQ(list.windowRow, c.wantWindowRow);
    EXPECT_EQ(list.FirstVisible(), c.wantCursor - c.wantWindowRow);
  }
}

TEST(SoundTestList, ReopenedWindowShowsAFullLastPageWithTheCursorOnIt) {
  const struct {
    int32_t count, cursor, windowRow;
  } cases[] = {{3, 2, 2}, {3, 0, 0}, {10, 8, 5}, {10, 2, 0}, {7, 6, 6}, {1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " rows, cursor " << c.cursor);
    kxSoundTestList list;
    list.Reset(c.count);
    list.cursor = c.cursor;
    list.PlaceWindowForCursor();
    EXPECT_EQ(list.windowRow, c.windowRow);
    EXPECT_GE(list.windowRow, 0);
    EXPECT_LT(list.windowRow, list.visibleRows);
  }
}

// ---- the screens, run as scenes

// The sound interface's calls in order ("cue 93", "situation 24", ...),
// with the music player's status and the voice player's state set by the
// test.
class SoundTestRecorder : public testsupport::UiSoundRecorder {
 public:
  bool IsBgmPlaying(int32_t) const override { return voicePlaying; }
  void StopBgm(int32_t player) override { Log("stop voice " + std::to_string(player)); }
  int32_t PlayBgm(int32_t sheet, int32_t cue, int32_t player, float) override {
    Log("voice " + std::to_string(sheet) + " " + std::to_string(cue) + " on " + std::to_string(player));
    voicePlaying = true;
    return 1;
  }
  void PlaySceneBgm(int32_t situation, int32_t) override { Log("situation " + std::to_string(situation)); }
  void PauseCategories() override { Log("pause music"); }
  void ResumeCategories() override { Log("resume music"); }
  int32_t PlayBgmCue(int32_t music, int32_t player) override {
    Log("cue " + std::to_string(music) + " on " + std::to_string(player));
    status = 2;
    return 1;
  }
  void StopBgmSlot(int32_t player) override {
    Log("stop music " + std::to_string(player));
    status = 0;
  }
  int32_t GetBgmPlayerStatus(int32_t, int32_t) const override { return status; }
  void PauseVoicePlayer() override { Log("pause voice"); }
  void ResumeVoicePlayer() override { Log("resume voice"); }
  float GetCueLength(int32_t, int32_t, int32_t) const override { return 0.4f; }

  void Log(const std::string& call) { calls.push_back(call); }
  bool Logged(const std::string& call) const {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }
  std::vector<std::string> calls;
  int32_t status = 0;
  bool voicePlaying = false;
};

// Characters by id with their codes, all selectable.
class SoundTestCharas : public kxPlayerParam {
 public:
  void Add(int32_t id, const std::string& code) {
    kxPlayerParamRow row;
    kxPlayerParam::MakeDefaultRow(&row);
    row.availability = 1;
    row.version = 100;
    rows_[id] = row;
    codes_[id] = code;
  }
  const kxPlayerParamRow* GetRowById(int32_t id) const override {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : &it->second;
  }
  const char* GetCodeById(int32_t id) const override {
    auto it = codes_.find(id);
    return it == codes_.end() ? nullptr : it->second.c_str();
  }
  int32_t GetIdByCode(const char* code) const override {
    for (const auto& [id, c] : codes_)
      if (code != nullptr && c == code) return id;
    return 0;
  }

 private:
  std::map<int32_t, kxPlayerParamRow> rows_;
  std::map<int32_t, std::string> codes_;
};

// A track or a voice of the test's table: its save word, unlock kind,
// repeat flag and what its title's message record plays.
struct SoundTestItem {
  uint32_t state;
  int32_t kind = 2;
  int32_t repeat = 1;
  int32_t cue = 93;
  std::string code = "1qel";
};

constexpr uint32_t kOwned = 0x40 | kItemUntouched;
constexpr uint32_t kOwnedNew = 0x20 | kItemUntouched;
constexpr uint32_t kKnown = 0x2 | kItemUntouched;
constexpr uint32_t kUntouched = kItemUntouched;

class SoundTestScenes : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    for (const testsupport::GameDataFile& file : testsupport::BuildSoundTestFiles()) {
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    kxSndSys::SetInstance(&recorder_);
    testsupport::InstallKernelManagers(false);
    RegisterScenes();
    kxRegisterUiClassFactories();
    BuildUiFactoryMap();
    charas_.Add(1, "1qel");
    kxGame::Get().owned.playerParam = &charas_;
    save_ = std::make_unique<ScopedSaveRecord>();
    kxSoundTestParam::Create();
  }
  void TearDown() override {
    Scenes().ScenePopAll();
    Scenes().Update();
    testsupport::RemoveKernelManagers();
    ReleaseUiFactoryMap();
    kxSoundTestParam::Destroy();
    save_.reset();
    kxGame::Get().owned.playerParam = nullptr;
    kxSndSys::SetInstance(nullptr);
    UiWindowFixture::TearDown();
  }

  kxSceneManager& Scenes() { return *kxFramework::Get().sceneManager; }

  // The table of tracks and voices (save item i for the i-th of each), the
  // words in the save record and the titles' message records.
  void Install(const std::vector<SoundTestItem>& tracks, const std::vector<SoundTestItem>& voices = {}) {
    testsupport::SoundTestParamBuilder table;
    std::vector<testsupport::MessageRecordSpec> records;
    // Each install names its texts apart: message tables added earlier stay.
    ++installs_;
    const auto add = [&](const SoundTestItem& item, int32_t i, bool voice) {
      const std::string n = std::string(voice ? "voice" : "track") + std::to_string(i) +
                            (installs_ > 1 ? "_" + std::to_string(installs_) : std::string());
      testsupport::SoundTestRow row;
      row.name = n;
      row.list = voice ? 1 : 0;
      row.repeat = item.repeat;
      row.info.code = item.code;
      row.info.kind = item.kind;
      row.info.id = i;
      row.info.nameText = n + "_name";
      row.info.subText = n + "_title";
      table.Add(row);
      for (const std::string& id : {n + "_name", n + "_title"}) {
        testsupport::MessageRecordSpec r;
        r.id = id;
        r.text = id;
        if (id == n + "_title") {
          r.bgmId = 0;
          r.bgmCue = static_cast<int16_t>(item.cue);
        }
        records.push_back(r);
      }
      kxSaveItemEntry* word =
          voice ? save_->Get().collection.GetSoundItemEntry(i) : save_->Get().collection.GetMusicEntry(i);
      word->state = item.state;
    };
    for (size_t i = 0; i < tracks.size(); ++i) add(tracks[i], static_cast<int32_t>(i), false);
    for (size_t i = 0; i < voices.size(); ++i) add(voices[i], static_cast<int32_t>(i), true);
    // Every payload stays alive: the tables read them in place.
    payloads_.push_back(table.Build());
    GetSoundTestParam()->LoadPayload(payloads_.back().data(), payloads_.back().size());
    payloads_.push_back(testsupport::BuildMessagePayload(records));
    const std::string name = "messageSoundTest" + std::to_string(payloads_.size());
    messages_.AddTablePayload(NameCrc32String(name.c_str()), name.c_str(), -1, payloads_.back().data(),
                              static_cast<uint32_t>(payloads_.back().size()));
  }

  void Frame(uint32_t triggered = 0, uint32_t repeat = 0) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(repeat | triggered, 0, triggered, 0, repeat | triggered);
    // The pointer counts as moved only in the frame it moved.
    screenInput_.Ctrl();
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
      Frame();
    }
    return done();
  }
  int32_t Current() const { return kxFramework::Get().sceneManager->GetCurrentSceneId(); }
  template <class T>
  T* SceneOf(int32_t id) {
    const int level = Scenes().FindSceneLevel(id);
    return level < 0 ? nullptr : dynamic_cast<T*>(Scenes().GetSceneAt(level));
  }
  kxSceneGallerySoundTest* Menu() { return SceneOf<kxSceneGallerySoundTest>(44); }
  kxUiSoundTestBgmPlayer* Player() {
    kxSceneSoundTestBgmPlayer* scene = SceneOf<kxSceneSoundTestBgmPlayer>(79);
    return scene != nullptr ? scene->GetScreen() : nullptr;
  }

  // Scene 44 opened, its menu taking input.
  void OpenSoundTest() {
    Scenes().SceneChange(44);
    ASSERT_TRUE(RunUntil(
        [&] { return Menu() != nullptr && Menu()->GetMenu() != nullptr && Menu()->GetMenu()->IsInputEnabled(); }));
  }
  // Then the music player, its list taking input.
  void OpenMusicPlayer() {
    ASSERT_NO_FATAL_FAILURE(OpenSoundTest());
    Frame(kDecide);
    ASSERT_TRUE(RunUntil([&] { return Player() != nullptr && Player()->IsInputEnabled(); }));
    recorder_.calls.clear();
    recorder_.played.clear();
  }
  uint32_t MusicWord(int32_t i) { return save_->Get().collection.GetMusicEntry(i)->state; }
  // One frame with the pointer over visible row `row` of the list window
  // (its number at (320, 190 + 48 row), the scroll bar at x 780).
  void PointerOnRow(int32_t row, uint32_t buttons = 0) {
    Pointer().x = 400.0f;
    Pointer().y = 190.0f + 48.0f * static_cast<float>(row) + 10.0f;
    Pointer().triggered = Pointer().held = buttons;
    Frame();
    Pointer().triggered = Pointer().held = 0;
  }
  static std::vector<SoundTestItem> OwnedTracks(int32_t n) {
    std::vector<SoundTestItem> tracks;
    for (int32_t i = 0; i < n; ++i) tracks.push_back({kOwned, 2, 1, 93 + i % 3});
    return tracks;
  }

  SoundTestRecorder recorder_;
  SoundTestCharas charas_;
  std::unique_ptr<ScopedSaveRecord> save_;
  std::vector<std::vector<uint8_t>> payloads_;
  int32_t installs_ = 0;
};

TEST_F(SoundTestScenes, DecidePlaysThenPausesAndResumesBackStopsThenLeaves) {
  Install({{kOwned, 2, 1, 93}, {kOwned, 2, 1, 94}});
  ASSERT_NO_FATAL_FAILURE(OpenMusicPlayer());
  kxUiSoundTestBgmPlayer* player = Player();
  Frame(kDecide);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_TRUE(recorder_.Logged("cue 93 on 0"));
  EXPECT_EQ(player->GetNowPlayingRow(), 0);
  EXPECT_EQ(player->GetTitle(), "track0_title");
  EXPECT_TRUE(player->GetMascot().IsPlayingLook());
  Frame(kDecide);
  EXPECT_TRUE(player->IsPaused());
  EXPECT_TRUE(recorder_.Logged("pause music"));
  EXPECT_FALSE(player->GetMascot().IsPlayingLook());
  Frame(kDecide);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(recorder_.calls.back(), "resume music");
  recorder_.calls.clear();
  Frame(kCancel);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(player->IsPaused());
  EXPECT_TRUE(recorder_.Logged("stop music 0"));
  EXPECT_TRUE(recorder_.Logged("situation 24"));
  EXPECT_EQ(Current(), 79) << "the first back only stops";
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] { return Current() == 44; }));
  EXPECT_EQ(recorder_.played, (std::vector<int32_t>{1, 1, 1, 2, 2}));
}

TEST_F(SoundTestScenes, ATrackThatEndsReturnsToStoppedUnlessItRepeats) {
  const struct {
    const char* name;
    int32_t repeat;
    bool stillPlaying;
  } cases[] = {{"repeat keeps playing", 1, true}, {"a single play ends", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Install({{kOwned, 2, c.repeat, 94}});
    ASSERT_NO_FATAL_FAILURE(OpenMusicPlayer());
    Frame(kDecide);
    ASSERT_TRUE(Player()->IsPlaying());
    EXPECT_EQ(Player()->GetRepeat(), c.repeat);
    EXPECT_EQ(Player()->GetPanel().IsRepeatIconShown(), c.repeat != 0);
    recorder_.calls.clear();
    recorder_.status = 3;  // the player reached the cue's end
    Frame();
    EXPECT_EQ(Player()->IsPlaying(), c.stillPlaying);
    EXPECT_EQ(recorder_.Logged("situation 24"), !c.stillPlaying) << "the gallery music comes back";
    Scenes().ScenePopAll();
    Scenes().Update();
    recorder_.status = 0;
  }
}

TEST_F(SoundTestScenes, NumbersOneAndTwoHundredPlayThroughTheirSituations) {
  const struct {
    int32_t number;
    const char* call;
  } cases[] = {{1, "situation 10"}, {200, "situation 13"}, {95, "cue 95 on 0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    Install({{kOwned, 2, 1, c.number}});
    ASSERT_NO_FATAL_FAILURE(OpenMusicPlayer());
    Frame(kDecide);
    EXPECT_TRUE(recorder_.Logged(c.call));
    EXPECT_EQ(Player()->GetPlayingCue(), c.number);
    Scenes().ScenePopAll();
    Scenes().Update();
  }
}

TEST_F(SoundTestScenes, ListShowsOwnedKnownAndLockedTracksAndRefusesTheNotOwned) {
  Install({{kOwned}, {kKnown}, {kUntouched, 6}, {kUntouched, 2}, {kKnown, 6}});
  ASSERT_NO_FATAL_FAILURE(OpenMusicPlayer());
  kxUiSoundTestBgmPlayer* player = Player();
  ASSERT_EQ(player->GetList().count, 4) << "an untouched track of another kind is not listed";
  const struct {
    const char* name;
    int32_t selectable, lock;
    float grey;
  } rows[] = {{"owned", 1, 0, 1.0f},
              {"known: grey without a lock", 0, 0, 0.5f},
              {"kind 6 not owned: grey with a lock", 0, 1, 0.5f},
              {"known kind 6: grey with a lock", 0, 1, 0.5f}};
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(player->GetRow(i).selectable, rows[i].selectable);
    EXPECT_EQ(player->GetRow(i).lockShown, rows[i].lock);
    EXPECT_FLOAT_EQ(player->GetRow(i).grey, rows[i].grey);
    EXPECT_EQ(player->GetRow(i).number, i + 1);
  }
  EXPECT_EQ(player->GetRow(4).number, 0);
  Frame(0, kDown);
  Frame(kDecide);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(recorder_.played.back(), 5);
  for (const std::string& call : recorder_.calls) EXPECT_EQ(call.rfind("cue", 0), std::string::npos) << call;
}

TEST_F(SoundTestScenes, ANewTrackLosesItsMarkWhenPlayedLeftOrClosedOn) {
  const struct {
    const char* name;
    uint32_t triggered, repeat;
    bool closes;
  } cases[] = {{"played", kDecide, 0, false}, {"left", 0, kDown, false}, {"closed on", kCancel, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Install({{kOwnedNew}, {kOwned}});
    EXPECT_TRUE(IsAnyMusicNew());
    ASSERT_NO_FATAL_FAILURE(OpenMusicPlayer());
    EXPECT_EQ(Player()->GetRow(0).newShown, 1);
    Frame(c.triggered, c.repeat);
    if (c.closes) {
      ASSERT_TRUE(RunUntil([&] { return Current() == 44; }));
    } else {
      EXPECT_EQ(Player()->GetRow(0).newShown, 0);
    }
    EXPECT_EQ(MusicWord(0), kOwned) << "seen";
    EXPECT_FALSE(IsAnyMusicNew());
    Scenes().ScenePopAll();
    Scenes().Update();
  }
}

TEST_F(SoundTestScenes, MenuHoldsAtTheLastItemAndBackClosesTheFrameToo) {
  Install({{kOwned}});
  ASSERT_NO_FATAL_FAILURE(OpenSoundTest());
  kxUiGallerySoundTest* menu = Menu()->GetMenu();
  Frame(0, kDown);
  EXPECT_EQ(menu->GetCursor(), 1);
  for (int32_t i = 0; i < 5; ++i) Frame(0, kDown);
  EXPECT_EQ(menu->GetCursor(), 1) << "a held key stops at the end";
  Frame(kDown, kDown);
  EXPECT_EQ(menu->GetCursor(), 0) << "a fresh press wraps";
  kxUiCmnGallery* frame = Menu()->GetFrame();
  ASSERT_TRUE(RunUntil([&] { return frame->GetDoneFlag() != 0; }));
  Frame(kCancel);
  Frame();
  EXPECT_EQ(frame->GetState(), kxUiCmnBase::kCmnClosing);
  ASSERT_TRUE(RunUntil([&] { return Scenes().FindSceneLevel(44) < 0; }));
}

// Moves made while the sound test loads its menu's files (on a machine
// whose reads take frames, at ten frames a second) and while the menu comes
// in move its cursor once it takes input: one down goes to the second item,
// each fresh press after it wraps.
TEST_F(SoundTestScenes, TheMovesMadeWhileTheMenuLoadsAndComesInMoveItsCursor) {
  Install({{kOwned}});
  system_->SetFrameRate(10);
  struct Case {
    const char* name;
    std::vector<int32_t> downAt;  // frames after the scene's entry
    int32_t cursor;
  };
  constexpr int32_t kLoadFrames = 5;
  const Case cases[] = {
      {"a move the frame after the entry", {0}, 1},
      {"a move while the files load", {3}, 1},
      {"a move as the files arrive", {kLoadFrames}, 1},
      {"a move as the menu is asked to open", {kLoadFrames + 1}, 1},
      {"a move while the menu comes in", {kLoadFrames + 3}, 1},
      {"three moves three frames apart", {1, 4, 7}, 1},
      {"two moves three frames apart", {2, 5}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::GatedUiFactory gate(kxUiGallerySoundTest::kClassName);
    testsupport::MenuPadQueueStep padStep(manager_);
    Scenes().SceneChange(44);
    padStep.Frame();
    ASSERT_EQ(Current(), 44);
    int32_t open = 0;
    for (int32_t t = 0; t < 300 && (t <= c.downAt.back() || open < 10); ++t) {
      gate.open = t >= kLoadFrames;
      const bool down = std::find(c.downAt.begin(), c.downAt.end(), t) != c.downAt.end();
      kxUiGallerySoundTest* menu = Menu() != nullptr ? Menu()->GetMenu() : nullptr;
      if (down) {
        ASSERT_FALSE(menu != nullptr && menu->IsInputEnabled()) << "the move comes before the menu takes input";
      }
      padStep.Frame(down ? kDown : 0);
      if (menu != nullptr && menu->IsInputEnabled()) ++open;
    }
    ASSERT_NE(Menu(), nullptr);
    kxUiGallerySoundTest* menu = Menu()->GetMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsInputEnabled());
    EXPECT_EQ(menu->GetCursor(), c.cursor);
    EXPECT_EQ(padStep.pad.GetHeldPressCount(), 0);
    Scenes().ScenePopAll();
    Scenes().Update();
  }
}

// Moves made while the voice player loads its files (at ten frames a
// second), as they arrive and while its character list comes in move the
// list's cursor once each when it takes input, and none is left held after.
TEST_F(SoundTestScenes, TheMovesMadeWhileTheVoicePlayerLoadsAndComesInMoveItsCursor) {
  std::vector<SoundTestItem> voices;
  for (int32_t n = 1; n <= 4; ++n) {
    const std::string code = std::to_string(n) + "qel";
    if (n > 1) charas_.Add(n, code.c_str());
    SoundTestItem voice{kOwned, 2, 0, 10 + n};
    voice.code = code;
    voices.push_back(voice);
  }
  Install({{kOwned}}, voices);
  constexpr int32_t kLoadFrames = 5;
  struct Case {
    const char* name;
    std::vector<int32_t> downAt;  // frames after the scene's entry
  };
  const Case cases[] = {
      {"a move the frame after the entry", {0}},
      {"a move while the files load", {3}},
      {"a move as the files arrive", {kLoadFrames}},
      {"a move as the list is asked to open", {kLoadFrames + 1}},
      {"a move while the list comes in", {kLoadFrames + 2}},
      {"three moves three frames apart", {0, 3, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_->SetFrameRate(60);
    ASSERT_NO_FATAL_FAILURE(OpenSoundTest());
    Frame(0, kDown);
    system_->SetFrameRate(10);
    testsupport::GatedUiFactory gate(kxUiSoundTestVoicePlayer::kClassName);
    testsupport::MenuPadQueueStep padStep(manager_);
    padStep.Frame(kDecide);
    for (int32_t i = 0; i < 100 && Current() != 80; ++i) padStep.Frame();
    ASSERT_EQ(Current(), 80);
    const auto taking = [] {
      const kxUiSoundTestSelectChar* choice = kxUiSoundTestSelectChar::GetInstance();
      return choice != nullptr && choice->IsInputEnabled();
    };
    testsupport::PressWhileItLoads(padStep, gate, kLoadFrames, c.downAt, kDown, taking, [] {});
    ASSERT_TRUE(taking());
    EXPECT_EQ(kxUiSoundTestSelectChar::GetInstance()->GetList().cursor, static_cast<int32_t>(c.downAt.size()));
    EXPECT_EQ(padStep.pad.GetHeldPressCount(), 0);
    Scenes().ScenePopAll();
    Scenes().Update();
  }
}

// The menu and the players each hang their title on the node "dmy_title" of
// one carrier of the layout, at one place: the open menu's title stands on
// the screen, and once a player opens over it the closed menu's stands above
// the screen, so that the player's heading covers no other title.
TEST_F(SoundTestScenes, TheClosedMenusTitleStandsAboveTheScreenUnderAnOpenPlayer) {
  Install({{kOwned}});
  auto titleY = [](kxUiObject* part) {
    zokxMatrix44 world;
    kxUiAnm* anm = IsKindOf<kxUiAnm>(part);
    return anm != nullptr && anm->GetNodeWorldMatrix(&world, zokxChunkKey::Make("dmy_title")) != 0 ? world.m[1][3]
                                                                                                   : -1.0e6f;
  };
  ASSERT_NO_FATAL_FAILURE(OpenSoundTest());
  kxUiGallerySoundTest* menu = Menu()->GetMenu();
  ASSERT_TRUE(RunUntil([&] { return titleY(menu->GetPart(kxUiGallerySoundTest::kTitleIn)) > 0.0f; }))
      << "the open menu's title is on the screen";
  const float shown = titleY(menu->GetPart(kxUiGallerySoundTest::kTitleIn));
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] { return Player() != nullptr && Player()->IsInputEnabled(); }));
  EXPECT_LT(titleY(menu->GetPart(kxUiGallerySoundTest::kTitleIn)), 0.0f) << "the closed menu's title left the screen";
  EXPECT_FLOAT_EQ(titleY(Player()->GetPart(0)), shown) << "the player's heading stands where the menu's title stood";
}

TEST_F(SoundTestScenes, AfterANewTrackWasPlayedTheMusicIconIsOffOnReturn) {
  Install({{kOwnedNew}});
  ASSERT_NO_FATAL_FAILURE(OpenSoundTest());
  EXPECT_TRUE(Menu()->GetMenu()->IsNewIconShown(0));
  EXPECT_TRUE(IsSoundTestNew());
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] { return Player() != nullptr && Player()->IsInputEnabled(); }));
  Frame(kDecide);
  Frame(kCancel);
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] { return Current() == 44 && Menu()->GetMenu()->IsInputEnabled(); }));
  EXPECT_FALSE(Menu()->GetMenu()->IsNewIconShown(0));
  EXPECT_FALSE(IsSoundTestNew());
  EXPECT_EQ(Menu()->GetMenu()->GetCursor(), 0);
  EXPECT_TRUE(recorder_.Logged("situation 24"));
}

TEST_F(SoundTestScenes, FrameClosedDuringItsOpeningTakesAsLongAsTheOpeningRan) {
  kxUiCmnGallery frame;
  frame.ResetState();
  ASSERT_NE(frame.GetBackdrop(), nullptr);
  frame.RequestOpenClose(0);
  int32_t opening = 0;
  for (; opening < 10; ++opening) frame.Ctrl();
  EXPECT_EQ(frame.GetState(), kxUiCmnBase::kCmnOpening);
  frame.RequestOpenClose(1);
  int32_t closing = 0;
  while (frame.GetState() != kxUiCmnBase::kCmnClosed && closing < 100) {
    frame.Ctrl();
    ++closing;
  }
  EXPECT_NEAR(closing, opening, 2);
  EXPECT_EQ(frame.GetDoneFlag(), 0);
}

TEST_F(SoundTestScenes, TheScrollBarShowsTheWindowOverTheListOnceTheScreenOpens) {
  const struct {
    const char* name;
    int32_t tracks, downs;
    bool knob;
    float position;
  } cases[] = {{"three tracks fit: no knob", 3, 2, false, 0.0f},
               {"ten tracks at the top", 10, 0, true, 0.0f},
               {"ten tracks, the cursor on the last", 10, 9, true, 3.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Install(OwnedTracks(c.tracks));
    Scenes().SceneChange(44);
    ASSERT_TRUE(RunUntil(
        [&] { return Menu() != nullptr && Menu()->GetMenu() != nullptr && Menu()->GetMenu()->IsInputEnabled(); }));
    Frame(kDecide);
    ASSERT_TRUE(RunUntil([&] { return Player() != nullptr; }));
    const kxUiScrollBarApp* bar = Player()->GetControls().GetScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(Player()->GetControls().IsScrollBarShown()) << "hidden until the screen opens";
    ASSERT_TRUE(RunUntil([&] { return Player()->IsInputEnabled(); }));
    EXPECT_TRUE(Player()->GetControls().IsScrollBarShown());
    EXPECT_FLOAT_EQ(bar->total, static_cast<float>(c.tracks));
    ASSERT_NE(bar->knob, nullptr);
    const float knobAtTop = bar->knob->GetMatrix().GetTranslation().y;
    for (int32_t i = 0; i < c.downs; ++i) Frame(kDown, kDown);
    Frame();
    EXPECT_EQ(Player()->GetList().cursor, c.downs);
    EXPECT_EQ(bar->knob->visible != 0, c.knob);
    EXPECT_FLOAT_EQ(bar->position, c.position);
    if (c.position > 0.0f) {
      EXPECT_GT(bar->knob->GetMatrix().GetTranslation().y, knobAtTop) << "the knob moved down the track";
    } else {
      EXPECT_FLOAT_EQ(bar->knob->GetMatrix().GetTranslation().y, knobAtTop);
    }
    // The window's scroll-bar nodes stand at y 170 and 500.
    EXPECT_NEAR(bar->length, 330.0f, 0.5f) << "from the window's scroll-bar top to its bottom";
    Scenes().ScenePopAll();
    Scenes().Update();
  }
}

TEST_F(SoundTestScenes, ThePointerMovesTheCursorToItsRowAndAClickPlaysThatRow) {
  Install(OwnedTracks(10));
  ASSERT_NO_FATAL_FAILURE(OpenMusicPlayer());
  kxUiSoundTestBgmPlayer* player = Player();
  PointerOnRow(2);
  EXPECT_EQ(player->GetList().cursor, 2);
  EXPECT_EQ(player->GetList().windowRow, 2);
  EXPECT_EQ(recorder_.played, std::vector<int32_t>{0});
  EXPECT_FALSE(player->IsPlaying()) << "hovering does not decide";
  Frame();
  EXPECT_EQ(player->GetList().cursor, 2) << "a pointer at rest leaves the cursor alone";
  Frame(0, kDown);
  EXPECT_EQ(player->GetList().cursor, 3) << "the pad moves on from the pointer's row";

  // The window scrolled to rows 3..9: the top visible row is list row 3.
  for (int32_t i = 0; i < 6; ++i) Frame(kDown, kDown);
  ASSERT_EQ(player->GetList().cursor, 9);
  ASSERT_EQ(player->GetList().FirstVisible(), 3);
  recorder_.calls.clear();
  PointerOnRow(1, kxScreenInputManager::kLeftButton);
  EXPECT_EQ(player->GetList().cursor, 4);
  EXPECT_EQ(player->GetList().FirstVisible(), 3) << "the window stays";
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(player->GetNowPlayingRow(), 4);
  EXPECT_TRUE(recorder_.Logged("cue 94 on 0")) << "the clicked row's track";
  EXPECT_EQ(Player()->GetControls().GetScrollBar()->position, 3.0f);
}

TEST_F(SoundTestScenes, APointerBelowAShortListOrOffTheRowsChangesNothing) {
  Install(OwnedTracks(3));
  ASSERT_NO_FATAL_FAILURE(OpenMusicPlayer());
  kxUiSoundTestBgmPlayer* player = Player();
  for (int32_t row : {3, 6}) {
    SCOPED_TRACE(row);
    PointerOnRow(row, kxScreenInputManager::kLeftButton);
    EXPECT_EQ(player->GetList().cursor, 0);
    EXPECT_FALSE(player->IsPlaying());
  }
  Pointer().x = 900.0f;  // right of the scroll bar, on row 1's height
  Pointer().y = 248.0f;
  Pointer().triggered = Pointer().held = kxScreenInputManager::kLeftButton;
  Frame();
  Pointer().triggered = Pointer().held = 0;
  EXPECT_EQ(player->GetList().cursor, 0);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_TRUE(recorder_.played.empty());
}

// ---- the voice test

TEST_F(SoundTestScenes, AKnownButNotOwnedCharacterIsTintedChosenAndPlaysNothing) {
  // "2qel" has a voice in the table that is neither owned nor known.
  charas_.Add(2, "2qel");
  SoundTestItem hidden{kUntouched, 2, 0, 5};
  hidden.code = "2qel";
  Install({{kOwned}}, {{kKnown, 2, 0, 3}, {kKnown, 2, 0, 4}, hidden});
  ASSERT_NO_FATAL_FAILURE(OpenSoundTest());
  Frame(0, kDown);
  Frame(kDecide);
  kxUiSoundTestSelectChar* choice = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    choice = kxUiSoundTestSelectChar::GetInstance();
    return choice != nullptr && choice->IsInputEnabled();
  }));
  ASSERT_EQ(choice->GetList().count, 2);
  EXPECT_EQ(choice->GetRow(0).tint, kxUiSoundTestSelectChar::kNoneOwnedTint);
  EXPECT_FLOAT_EQ(choice->GetRow(0).grey, 1.0f) << "known voices are listed";
  EXPECT_FLOAT_EQ(choice->GetRow(1).grey, 0.5f) << "no listed voice";
  Frame(kDown, kDown);
  recorder_.played.clear();
  Frame(kDecide);
  EXPECT_EQ(recorder_.played, std::vector<int32_t>{5}) << "refused";
  EXPECT_TRUE(choice->IsInputEnabled());
  Frame(kUp, kUp);
  ASSERT_EQ(choice->GetList().cursor, 0);
  Frame(kDecide);
  kxSceneSoundTestVoicePlayer* scene = SceneOf<kxSceneSoundTestVoicePlayer>(80);
  ASSERT_TRUE(RunUntil([&] { return scene->GetVoices() != nullptr && scene->GetVoices()->IsInputEnabled(); }));
  kxUiSoundTestVoicePlayer* voices = scene->GetVoices();
  EXPECT_EQ(scene->GetChosenCode(), "1qel");
  ASSERT_EQ(voices->GetList().count, 2);
  EXPECT_EQ(voices->GetRow(0).selectable, 0);
  EXPECT_EQ(voices->GetRow(1).selectable, 0);
  recorder_.calls.clear();
  Frame(kDecide);
  EXPECT_FALSE(voices->IsPlaying());
  EXPECT_EQ(recorder_.played.back(), 5);
  for (const std::string& call : recorder_.calls) EXPECT_EQ(call.rfind("voice 0", 0), std::string::npos) << call;
}

TEST_F(SoundTestScenes, ANewVoicePlaysStopsAtItsEndAndTheIconFollowsOnReturn) {
  Install({{kOwned}}, {{kOwnedNew, 2, 0, 7}, {kOwned, 2, 0, 8}});
  EXPECT_TRUE(HasNewVoice("1qel"));
  ASSERT_NO_FATAL_FAILURE(OpenSoundTest());
  EXPECT_TRUE(Menu()->GetMenu()->IsNewIconShown(1));
  Frame(0, kDown);
  Frame(kDecide);
  ASSERT_TRUE(RunUntil([&] {
    kxUiSoundTestSelectChar* c = kxUiSoundTestSelectChar::GetInstance();
    return c != nullptr && c->IsInputEnabled();
  }));
  EXPECT_EQ(kxUiSoundTestSelectChar::GetInstance()->GetRow(0).newShown, 1);
  EXPECT_EQ(kxUiSoundTestSelectChar::GetInstance()->GetRow(0).tint, 0xFFFFFFFFu);
  Frame(kDecide);
  kxSceneSoundTestVoicePlayer* scene = SceneOf<kxSceneSoundTestVoicePlayer>(80);
  ASSERT_TRUE(RunUntil([&] { return scene->GetVoices() != nullptr && scene->GetVoices()->IsInputEnabled(); }));
  Frame(kDecide);
  EXPECT_TRUE(recorder_.Logged("voice 0 7 on 0"));
  EXPECT_TRUE(scene->GetVoices()->IsPlaying());
  EXPECT_FLOAT_EQ(scene->GetVoices()->GetCueSeconds(), 0.4f);
  EXPECT_FALSE(HasNewVoice("1qel"));
  recorder_.voicePlaying = false;  // the voice reached its end
  Frame();
  EXPECT_FALSE(scene->GetVoices()->IsPlaying());
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] {
    kxUiSoundTestSelectChar* c = kxUiSoundTestSelectChar::GetInstance();
    return c != nullptr && c->IsInputEnabled();
  }));
  EXPECT_EQ(kxUiSoundTestSelectChar::GetInstance()->GetRow(0).newShown, 0);
  EXPECT_EQ(kxUiSoundTestSelectChar::GetInstance()->GetList().cursor, 0);
  Frame(kCancel);
  ASSERT_TRUE(RunUntil([&] { return Current() == 44 && Menu()->GetMenu()->IsInputEnabled(); }));
  EXPECT_FALSE(Menu()->GetMenu()->IsNewIconShown(1));
  EXPECT_EQ(Menu()->GetMenu()->GetCursor(), 1) << "the menu's cursor is kept";
}

TEST_F(SoundTestScenes, TheCharacterChoiceTakesAClickOnARowAndShowsItsScrollBar) {
  charas_.Add(2, "2qel");
  SoundTestItem second{kOwned, 2, 0, 9};
  second.code = "2qel";
  Install({{kOwned}}, {{kOwned, 2, 0, 7}, second});
  ASSERT_NO_FATAL_FAILURE(OpenSoundTest());
  Frame(0, kDown);
  Frame(kDecide);
  kxUiSoundTestSelectChar* choice = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    choice = kxUiSoundTestSelectChar::GetInstance();
    return choice != nullptr && choice->IsInputEnabled();
  }));
  ASSERT_EQ(choice->GetList().count, 2);
  EXPECT_TRUE(choice->GetControls().IsScrollBarShown());
  ASSERT_NE(choice->GetControls().GetScrollBar(), nullptr);
  EXPECT_FLOAT_EQ(choice->GetControls().GetScrollBar()->total, 2.0f);
  PointerOnRow(1, kxScreenInputManager::kLeftButton);
  kxSceneSoundTestVoicePlayer* scene = SceneOf<kxSceneSoundTestVoicePlayer>(80);
  ASSERT_TRUE(RunUntil([&] { return scene->GetVoices() != nullptr && scene->GetVoices()->IsInputEnabled(); }));
  EXPECT_EQ(scene->GetChosenCode(), "2qel");
  Frame();
  PointerOnRow(0, kxScreenInputManager::kLeftButton);
  EXPECT_TRUE(scene->GetVoices()->IsPlaying());
  EXPECT_TRUE(recorder_.Logged("voice 0 9 on 0")) << "the voice list takes the click too";
}

// ---- the music player on the game's own sound system

// The sound test's scenes over the game's sound system started from the
// generated sound files on the fake audio sink: the kit's music players
// mix the generated cues.
class SoundTestMusicMix : public SoundTestScenes {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SoundTestScenes::SetUp());
    ASSERT_EQ(zokxFileMountManager::Mount("disc:", sys_.Dir().path().c_str()), 0);
    for (const testsupport::GameDataFile& file : testsupport::SharedGameSoundFiles())
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    sound_ = std::make_unique<kxSoundSystem>();
    ASSERT_TRUE(sound_->Initialize());
    kxSndSys::SetInstance(sound_.get());
    sink_.WaitIdle();
    ASSERT_EQ(sound_->LoadSoundSet(0, -1), 1);
    ASSERT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
    sound_->RegisterSoundConfiguration();
    sound_->CreateSoundSet(0);
    ASSERT_NE(zokxCriAdx2Manager::Get(), nullptr);
  }
  void TearDown() override {
    Scenes().ScenePopAll();
    Scenes().Update();
    kxSndSys::SetInstance(nullptr);
    sound_->UnloadAllSoundSets();
    for (int i = 0; i < 50 && sound_->IsReleaseIdle() == 0; ++i) {
      zokxSoundSys::Update();
      sink_.Step(480);
      sink_.WaitIdle();
      sound_->Ctrl();
    }
    sound_->ResetKitSound();
    sink_.SetLost(true);
    sink_.Step(480);
    sound_.reset();
    zokxTgbinDocManager::Get().Release("disc:data/sound/PC/common.tgbin");
    SoundTestScenes::TearDown();
  }
  // The RMS of the left channel over the last 50 ms of a second of the
  // kit's mix.
  double MixedLevel() {
    std::vector<float> mixed(size_t{48000} * 2, 0.0f);
    for (uint32_t at = 0; at < 48000; at += 4800) mwsound::Render(mixed.data() + size_t{at} * 2, 4800, 2, 48000);
    double energy = 0.0;
    for (size_t f = 48000 - 2400; f < 48000; ++f) energy += double{mixed[f * 2]} * mixed[f * 2];
    return std::sqrt(energy / 2400.0);
  }
  // The music player 0's cue is `cue` alone of the gallery's and the
  // track's, and it is heard.
  void ExpectMusic(int32_t cue, int32_t other) {
    const zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
    EXPECT_TRUE(kit->IsCuePlaying(cue)) << cue;
    EXPECT_FALSE(kit->IsCuePlaying(other)) << other;
    EXPECT_GT(MixedLevel(), 1e-3) << "heard";
  }

  platform::audio::FakeSink sink_{platform::audio::Format{48000, 2, 480, platform::audio::SampleType::kFloat32}};
  std::unique_ptr<kxSoundSystem> sound_;
};

TEST_F(SoundTestMusicMix, TheFirstTrackReplacesTheGalleryMusicUntilItIsStopped) {
  const int32_t gallery = testsupport::kGameMusicGalleryCue, track = testsupport::kGameMusicSoundTestCues[0];
  Install({{kOwned, 2, 1, track}});
  ASSERT_NO_FATAL_FAILURE(OpenMusicPlayer());
  {
    SCOPED_TRACE("the gallery music");
    ExpectMusic(gallery, track);
  }
  Frame(kDecide);
  ASSERT_TRUE(Player()->IsPlaying());
  {
    SCOPED_TRACE("the first track");
    ExpectMusic(track, gallery);
  }
  Frame();
  EXPECT_TRUE(Player()->IsPlaying()) << "a repeating track plays on";
  Frame(kCancel);
  EXPECT_FALSE(Player()->IsPlaying());
  SCOPED_TRACE("the gallery music is back");
  ExpectMusic(gallery, track);
}

}  // namespace
