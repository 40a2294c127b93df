// The cutscene's sound, stage, title, message and movie tracks, stepped the
// way the demo state steps them (current frame, then a run), with the
// recording slot sound, the speaking-line manager, the stage object manager
// and the movie control.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "faketextureservices.h"
#include "recordingpassops.h"
#include "sys/kxmovie.h"
#include "texture/zokxtextureidmanager.h"
#include "adventure/base/kxadvbaseanm.h"
#include "adventure/system/kxadvmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "database/kxstoryparam.h"
#include "demo/message/kxdemomessagestate.h"
#include "demo/scene/kxdemomoviestate.h"
#include "demo/scene/kxdemoscenekinds.h"
#include "demo/scene/kxdemosoundstate.h"
#include "demo/scene/kxdemostagestate.h"
#include "demo/scene/kxdemotitlestate.h"
#include "demo/system/kxdemoctrl.h"
#include "demo/system/kxdemosound.h"
#include "demo/system/kxlodemodemostate.h"
#include "demo/system/kxlodemowait.h"
#include "memory/zokxmemory.h"
#include "messagefilebuilder.h"
#include "middleware/mwfs.h"
#include "movie/zokxcrisofdec2manager.h"
#include "moviewriter.h"
#include "slotsound.h"
#include "system/message/kxspeakinglinemanager.h"
#include "system/stage/kxstageclump.h"
#include "system/stage/kxstageinfo.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuiobject.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"

namespace {

// A character track of the tests: its character stands at `position`.
class DemoSceneCharaTrack : public kxDemoTrackBase {
 public:
  DemoSceneCharaTrack() : kxDemoTrackBase(kRows, 1) {}
  bool GetCharacterPosition(zokxVector3* out) const override {
    *out = position;
    return true;
  }
  zokxVector3 position{1.0f, 2.0f, 3.0f};
  static const State kRows[1];
};
const kxStateTableTask::State DemoSceneCharaTrack::kRows[1] = {{"INIT", nullptr, nullptr, nullptr, nullptr}};

bool g_demoSceneDecide = false;
bool DemoSceneDecide() { return g_demoSceneDecide; }

class DemoSceneTracksTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    kxSndSys::SetInstance(&sound_);
    kxDemoRegisterSceneKinds();
    savedInfo_ = kxGame::Get().owned.demoInfo;
    kxGame::Get().owned.demoInfo = &info_;
    ctrl_ = ZOKX_NEW kxDemoCtrl();
    demo_ = ZOKX_NEW kxLoDemoDemoState();
    ctrl_->demoState = demo_;
    kxSpeakingLineManager::Create();
    kxLoDemoSetDecideSource(&DemoSceneDecide);
    g_demoSceneDecide = false;
    std::vector<testsupport::MessageRecordSpec> records;
    struct Text {
      const char* id;
      const char* text;
      int16_t bgmId, bgmCue;
    } const texts[] = {{"ADV_LINE_A", "First line", 40, 3},
                       {"ADV_LINE_MUTE", "No voice", -1, -1},
                       {"ADV_WINDOW", "Hello <string />", 0, -1},
                       {"ADV_NAME", "there", 0, -1},
                       {"ADV_PLAIN", "Plain window", 0, -1}};
    for (const Text& t : texts) {
      testsupport::MessageRecordSpec r;
      r.id = t.id;
      r.text = t.text;
      r.bgmId = t.bgmId;
      r.bgmCue = t.bgmCue;
      records.push_back(r);
    }
    payload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageDemoScene"), "messageDemoScene", -1, payload_.data(),
                              static_cast<uint32_t>(payload_.size()));
    kxGame::GetDrawEnv().SetBrightnessRate(1.0f);
  }
  void TearDown() override {
    ctrl_->demoState = nullptr;
    zokxDestroy(demo_);
    zokxDestroy(ctrl_);
    kxGame::Get().owned.demoInfo = savedInfo_;
    kxLoDemoSetDecideSource(nullptr);
    kxSpeakingLineManager::Destroy();
    kxStageObjectManager::Destroy();
    kxDemoUnregisterSceneKinds();
    kxGame::GetDrawEnv().SetBrightnessRate(1.0f);
    kxSndSys::SetInstance(nullptr);
    UiWindowFixture::TearDown();
  }

  // The demo state's step of one track: its current frame, then a run.
  static void RunAt(kxDemoTrackBase& track, int32_t frame) {
    track.currentFrame = frame;
    track.RunStates();
  }
  static bool LineIdle() { return kxSpeakingLineManager::Get()->IsIdle(); }

  testsupport::SlotSound sound_;
  kxDemoInfo info_;
  kxDemoInfo* savedInfo_ = nullptr;
  kxDemoCtrl* ctrl_ = nullptr;
  kxLoDemoDemoState* demo_ = nullptr;
  std::vector<uint8_t> payload_;
};

// ---- sound

TEST_F(DemoSceneTracksTest, SoundKeysFireOncePastTheirTimeAllDueKeysInOneRunInOrder) {
  struct Case {
    const char* name;
    std::vector<kxDemoSoundKey> keys;
    std::vector<int32_t> frames;  // the frames the track is run at
    std::vector<std::string> calls;
    std::vector<size_t> callsAfterRun;  // calls recorded after each run
  } cases[] = {
      {"a key at 10 fires at 11, not 10",
       {{10, 0x101, {}, kxDemoSoundState::kPlaySe}},
       {9, 10, 11, 12},
       {"Play 0x101 -> 0"},
       {0, 0, 1, 1}},
      {"three due keys fire in one run, in key order",
       {{3, 0x201, {}, kxDemoSoundState::kPlaySe},
        {4, 0x202, {}, kxDemoSoundState::kPlaySe},
        {5, 0x203, {}, kxDemoSoundState::kPlaySe}},
       {0, 20, 21},
       {"Play 0x201 -> 0", "Play 0x202 -> 1", "Play 0x203 -> 2"},
       {0, 3, 3}},
      {"music keys only advance without the game's music players",
       {{0, 7, {}, kxDemoSoundState::kPlayBgm},
        {0, 0, {}, kxDemoSoundState::kStopBgm},
        {0, 0x301, {}, kxDemoSoundState::kPlaySe}},
       {1},
       {"Play 0x301 -> 0"},
       {1}},
      {"an empty timeline stays in INIT", {}, {0, 50, 100}, {}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound_.calls.clear();
    for (int32_t& id : sound_.ids) id = -1;
    kxDemoSoundState track;
    for (const kxDemoSoundKey& key : c.keys) track.AddSoundKey(key);
    track.NextKey();
    for (size_t i = 0; i < c.frames.size(); ++i) {
      RunAt(track, c.frames[i]);
      EXPECT_EQ(sound_.calls.size(), c.callsAfterRun[i]) << "after the run at " << c.frames[i];
    }
    EXPECT_EQ(sound_.calls, c.calls);
    // Past the last key the track asks for INIT, entered on its next run.
    RunAt(track, 1000);
    EXPECT_STREQ(track.GetStateName(), "INIT");
  }
}

TEST_F(DemoSceneTracksTest, SoundChannelsPlayOnTheirScheduleAndFreeThemselves) {
  auto* fighter = ZOKX_NEW DemoSceneCharaTrack();
  fighter->nameKey = NameCrc32String("fighter");
  demo_->AddListTrack(kDemoListChara, fighter);
  struct Case {
    const char* name;
    const char* chara;
    std::vector<std::string> calls;  // with the update they came in
  } cases[] = {
      {"a flat channel", "", {"0: Play 0x401 -> 0", "30: Play 0x401 -> 1"}},
      {"at the character of a track", "fighter", {"0: PlayAt 0x401 (1, 2, 3) -> 0", "30: PlayAt 0x401 (1, 2, 3) -> 1"}},
      {"a name without a track plays nothing", "nobody", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound_.calls.clear();
    for (int32_t& id : sound_.ids) id = -1;
    kxDemoSoundState track;
    ASSERT_EQ(track.AddChannel(c.chara, 0x401, {0, 30}), 0);
    std::vector<std::string> seen;
    int32_t freedAt = -1;
    for (int32_t update = 0; update < 40; ++update) {
      const size_t before = sound_.calls.size();
      RunAt(track, 0);
      for (size_t i = before; i < sound_.calls.size(); ++i)
        seen.push_back(std::to_string(update) + ": " + sound_.calls[i]);
      if (freedAt < 0 && track.channels[0].soundId < 0) freedAt = update;
    }
    EXPECT_EQ(seen, c.calls);
    EXPECT_EQ(freedAt, 31) << "the entries are consumed with or without a character, then the channel frees";
    EXPECT_TRUE(track.channels[0].charaName.empty());
  }
}

TEST_F(DemoSceneTracksTest, SoundVoiceKeysSpeakOnlyKnownTexts) {
  struct Case {
    const char* name;
    const char* label;
    bool speaks;
  } cases[] = {{"a known text id", "ADV_LINE_A", true}, {"an unknown text id", "ADV_MISSING", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxSpeakingLineManager::Get()->Stop();
    kxDemoSoundState track;
    track.AddSoundKey({0, -1, zokxString(c.label), kxDemoSoundState::kPlayVoice});
    track.AddSoundKey({0, 0x501, {}, kxDemoSoundState::kPlaySe});
    track.NextKey();
    RunAt(track, 1);
    EXPECT_EQ(!LineIdle(), c.speaks);
    ASSERT_FALSE(sound_.calls.empty());
    EXPECT_EQ(sound_.calls.back().rfind("Play 0x501", 0), 0u) << "the next key is taken either way";
  }
}

// ---- stage

TEST_F(DemoSceneTracksTest, StageBrightnessRowsFadeTheBrightnessRate) {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  struct Probe {
    int32_t frame;
    float rate;
  };
  struct Case {
    const char* name;
    std::vector<kxDemoStageKey> keys;
    float before;
    std::vector<Probe> probes;
    const char* restRow;
  };
  auto key = [](int32_t time, int32_t command, float target, int32_t duration) {
    kxDemoStageKey k;
    k.time = time;
    k.command = command;
    k.brightness = target;
    k.duration = duration;
    return k;
  };
  const Case cases[] = {
      {"a key at 10 acts at 10", {key(10, kxDemoStageState::kInitBright, 0, 0)}, 0.3f, {{9, 0.3f}, {10, 1.0f}}, "INIT"},
      {"SET_BRIGHT of duration 0 sets the target and idles for good",
       {key(0, kxDemoStageState::kSetBright, 0.2f, 0), key(5, kxDemoStageState::kInitBright, 0, 0)},
       1.0f,
       {{0, 0.2f}, {5, 0.2f}, {50, 0.2f}},
       "INIT"},
      {"SET_BRIGHT2 from 1.0 to 0.5 over 20 at 100",
       {key(100, kxDemoStageState::kSetBright2, 0.5f, 20), key(120, kxDemoStageState::kInitBright, 0, 0)},
       1.0f,
       {{99, 1.0f}, {100, 1.0f}, {110, 0.75f}, {119, 0.525f}},
       "SET_BRIGHT2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.SetBrightnessRate(c.before);
    kxDemoStageState track;
    for (const kxDemoStageKey& k : c.keys) track.AddStageKey(k);
    track.NextKey();
    for (const Probe& p : c.probes) {
      RunAt(track, p.frame);
      EXPECT_NEAR(env.GetBrightnessRate(), p.rate, 1e-5f) << "frame " << p.frame;
    }
    RunAt(track, c.probes.back().frame);
    EXPECT_STREQ(track.GetStateName(), c.restRow);
  }
  // The fade's end takes its next key in the same run.
  env.SetBrightnessRate(1.0f);
  kxDemoStageState track;
  track.AddStageKey(key(100, kxDemoStageState::kSetBright2, 0.5f, 20));
  track.AddStageKey(key(120, kxDemoStageState::kSetBright2, 0.25f, 10));
  track.NextKey();
  RunAt(track, 100);
  RunAt(track, 120);
  EXPECT_NEAR(env.GetBrightnessRate(), 0.5f, 1e-6f);
  EXPECT_EQ(track.keyIndex, 2);
  RunAt(track, 130);
  EXPECT_NEAR(env.GetBrightnessRate(), 0.25f, 1e-6f);
}

TEST_F(DemoSceneTracksTest, StageOffsetsComposeAndDisplayHidesTheFirstOfAName) {
  kxStageObjectManager* manager = kxStageObjectManager::Create();
  kxStageObjectList list;
  for (int i = 0; i < 2; ++i) {
    auto* anm = ZOKX_NEW kxStageAnm();
    anm->name.assign("door");
    anm->anm = ZOKX_NEW kxAdvBaseAnm();
    anm->anm->position = zokxVector3(1.0f, 0.0f, 0.0f);
    list.anims.push_back(anm);
  }
  manager->SetStage(7, &list);
  auto* stage = static_cast<kxDemoStageState*>(kxDemoStageState::GetKind().Create(""));
  // The stage track of the running demo state (the display row asks for it).
  demo_->CreateTracks(0);
  ASSERT_NE(demo_->GetSingle(kxLoDemoDemoState::kStage), nullptr);
  kxDemoStageKey turn;
  turn.command = kxDemoStageState::kSetOffset;
  turn.rotation = zokxVector3(0.0f, 90.0f, 0.0f);
  stage->AddStageKey(turn);
  stage->AddStageKey(turn);
  kxDemoStageKey hide;
  hide.command = kxDemoStageState::kStageDisp;
  hide.objectName.assign("door");
  hide.display = 0;
  stage->AddStageKey(hide);
  stage->NextKey();
  RunAt(*stage, 0);
  for (kxStageAnm* anm : list.anims) {
    EXPECT_NEAR(anm->anm->position.x, -1.0f, 1e-5f);
    EXPECT_NEAR(anm->anm->position.y, 0.0f, 1e-5f);
    EXPECT_NEAR(anm->anm->position.z, 0.0f, 1e-5f);
    // The last key's 90-degree turn replaces the rotation.
    zokxVector3 x;
    zokxMatrix44::TransformVector(anm->anm->rotation, x, zokxVector3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(x.x, 0.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(x.z), 1.0f, 1e-5f);
  }
  EXPECT_EQ(list.anims[0]->anm->drawEnabled, 0);
  EXPECT_EQ(list.anims[1]->anm->drawEnabled, 1) << "only the first object of the name";
  manager->SetStage(-1, nullptr);
  zokxDestroy(stage);
}

TEST_F(DemoSceneTracksTest, StageIdsBuildTheCurrentListAndTheTrackClearsItWhenItGoes) {
  kxStageInfoManager infos;
  kxStageInfoManager* savedInfos = kxGame::Get().owned.stageInfoManager;
  kxGame::Get().owned.stageInfoManager = &infos;
  demo_->CreateTracks(0);
  auto* stage = static_cast<kxDemoStageState*>(demo_->GetSingle(kxLoDemoDemoState::kStage));
  ASSERT_NE(stage, nullptr);
  kxDemoStageKey set;
  set.command = kxDemoStageState::kSetStage;
  set.stageId = 12345;
  stage->AddStageKey(set);
  kxGame::GetDrawEnv().SetBrightnessRate(0.4f);
  stage->NextKey();
  RunAt(*stage, 0);
  kxStageObjectManager* manager = kxStageObjectManager::Get();
  ASSERT_NE(manager, nullptr) << "the cutscene makes the manager it shows its stage through";
  EXPECT_EQ(manager->GetObject(0), stage->GetList()) << "an unknown id's empty list still becomes current";
  EXPECT_EQ(manager->GetStageId(), 12345);
  EXPECT_TRUE(stage->GetList()->clumps.empty());
  EXPECT_EQ(kxGame::GetDrawEnv().GetBrightnessRate(), 1.0f);
  // The demo state deletes its stage track last; the track takes its stage
  // out of the manager.
  ctrl_->demoState = nullptr;
  zokxDestroy(demo_);
  demo_ = ZOKX_NEW kxLoDemoDemoState();
  ctrl_->demoState = demo_;
  EXPECT_EQ(manager->GetObject(0), nullptr);
  kxGame::Get().owned.stageInfoManager = savedInfos;
}

// ---- title

TEST_F(DemoSceneTracksTest, TitleCardsNameTheirEpisodeNumberAndPartFrame) {
  kxStoryParam* story = kxStoryParam::Create();
  ASSERT_NE(story, nullptr);
  story->Clear();
  auto record = [](int32_t code) {
    kxStoryRecord r;
    r.groupCode = code;
    r.backgroundFile = "story_bg_01";
    r.backgroundNode = "story_bg_01";
    r.titleFile = "story_title_01";
    r.titleNode = "story_title_01";
    r.voicePrefix = "ADV_TITLE";
    r.voiceNames = {"A", "B"};
    return r;
  };
  // Part 3: three regular episodes and then an extra one.
  for (uint32_t id : {301u, 302u, 303u}) {
    const kxStoryRecord r = record(static_cast<int32_t>(id));
    story->Insert(3, id, &r);
  }
  const kxStoryRecord extra = record(10005);
  story->Insert(3, 10005u, &extra);
  struct Case {
    const char* name;
    int32_t part, episode;
    const char* numberNode;  // null: no card
  } cases[] = {
      {"an inner episode prints its number", 3, 2, "story_demo_txt_tille_num_02"},
      {"the last regular episode prints 10", 3, 3, "story_demo_txt_tille_num_10"},
      {"an extra episode", 3, 4, "story_demo_txt_tille_num_ex"},
      {"no record, no card", 3, 9, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxDemoTitleState track;
    track.AddTitleKey({0, c.part, c.episode, kxDemoTitleState::kPlayCreateTitle});
    track.NextKey();
    RunAt(track, 1);
    std::vector<std::string> nodes;
    const kxUiAnm* partTitle = nullptr;
    for (kxUiObject* element : track.GetList()->GetElements()) {
      nodes.push_back(element->nodeName.c_str());
      if (element->nodeName == "story_select_txt") partTitle = static_cast<kxUiAnm*>(element);
    }
    if (c.numberNode == nullptr) {
      EXPECT_TRUE(nodes.empty());
      continue;
    }
    ASSERT_EQ(nodes.size(), 10u);
    EXPECT_EQ(nodes[8], c.numberNode);
    EXPECT_EQ(nodes[9], "story_title_01");
    ASSERT_NE(partTitle, nullptr);
  }
  // Both delete rows clear the whole list, the caption with the card.
  kxDemoTitleState track;
  track.AddTitleKey({0, 3, 2, kxDemoTitleState::kPlayCreateTitle});
  track.AddTitleKey({10, 3, 2, kxDemoTitleState::kPlayCreateComplete});
  track.AddTitleKey({20, 3, 2, kxDemoTitleState::kPlayDeleteTitle});
  track.NextKey();
  RunAt(track, 1);
  RunAt(track, 11);
  EXPECT_EQ(track.GetList()->GetCount(), 12u);
  EXPECT_EQ(track.GetList()->GetElements().back()->nodeName, "story_demo_txt_end_03");
  RunAt(track, 21);
  EXPECT_EQ(track.GetList()->GetCount(), 0u);
  story->Clear();
}

TEST_F(DemoSceneTracksTest, TitleCallsNeedARecordAndTheAdventureManager) {
  kxStoryParam* story = kxStoryParam::Create();
  story->Clear();
  kxStoryRecord r;
  r.groupCode = 101;
  r.voicePrefix = "ADV_LINE";
  r.voiceNames = {"A"};
  story->Insert(1, 101u, &r);
  struct Case {
    const char* name;
    int32_t episode;
    bool manager;
    bool speaks;
  } cases[] = {{"record and manager", 1, true, true},
               {"without a manager", 1, false, false},
               {"without a record", 2, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxSpeakingLineManager::Get()->Stop();
    if (c.manager) kxAdvManager::Create();
    kxDemoTitleState track;
    track.AddTitleKey({0, 1, c.episode, kxDemoTitleState::kPlayTitleCall});
    track.NextKey();
    RunAt(track, 1);
    // "ADV_LINE" + "_" + "A" names the message "ADV_LINE_A".
    EXPECT_EQ(!LineIdle(), c.speaks);
    kxAdvManager::Destroy();
  }
  story->Clear();
}

// ---- message

TEST_F(DemoSceneTracksTest, MessageLinesStartAtTheirFrameAndEndByTimeOrDecide) {
  kxDemoMessageState track;
  kxDemoMessageKey line;
  line.startFrame = 10;
  line.duration = 30;
  line.textId.assign("ADV_LINE_A");
  line.row = kxDemoMessageState::kCreateAuto;
  line.params.words[2][0] = 1;
  track.AddMessageKey(line);
  kxDemoMessageKey manual;
  manual.startFrame = 40;
  manual.textId.assign("ADV_LINE_A");
  manual.row = kxDemoMessageState::kCreateManual;
  track.AddMessageKey(manual);
  track.NextKey();
  struct Step {
    int32_t frame;
    bool decide;
    bool idle;
    const char* row;
  } const steps[] = {
      {9, false, true, "CREATE_AUTO"},     {10, false, false, "DELETE_AUTO"},   {39, false, false, "DELETE_AUTO"},
      {40, false, false, "CREATE_MANUAL"}, {41, false, false, "DELETE_MANUAL"}, {300, false, false, "DELETE_MANUAL"},
      {301, true, true, "DELETE_MANUAL"},  {302, false, true, "INIT"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.frame);
    g_demoSceneDecide = s.decide;
    RunAt(track, s.frame);
    EXPECT_EQ(LineIdle(), s.idle);
    EXPECT_STREQ(track.GetStateName(), s.row);
  }
  g_demoSceneDecide = false;
}

TEST_F(DemoSceneTracksTest, MessageKindsPickTheLineModeAndWindowsReplaceEachOther) {
  struct Case {
    const char* name;
    const char* textId;
    int32_t kind;
    int32_t mode;
  } cases[] = {{"kind 0 with a voice", "ADV_LINE_A", 0, 0},
               {"kind 0 with both voice fields -1", "ADV_LINE_MUTE", 0, 2},
               {"kind 1 always mode 0", "ADV_LINE_MUTE", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxSpeakingLineManager::Get()->Stop();
    kxDemoMessageState track;
    track.textId.assign(c.textId);
    kxDemoMessageParams params;
    params.words[2][0] = c.kind;
    track.ShowMessage(params);
    EXPECT_FALSE(LineIdle());
    EXPECT_EQ(kxSpeakingLineManager::Get()->GetMode(), c.mode);
    EXPECT_EQ(track.messageKind, c.kind);
  }

  kxDemoMessageState track;
  auto window = [](int32_t frame, const char* text, int32_t kind, const char* replace) {
    kxDemoMessageKey k;
    k.startFrame = frame;
    k.duration = 5;
    k.textId.assign(text);
    k.row = kxDemoMessageState::kCreateAuto;
    k.params.words[2][0] = kind;
    k.replaceId.assign(replace);
    return k;
  };
  track.AddMessageKey(window(0, "ADV_WINDOW", 4, "ADV_NAME"));
  track.AddMessageKey(window(10, "ADV_PLAIN", 5, ""));
  track.NextKey();
  RunAt(track, 0);
  kxUiWindowApp* first = track.GetWindow();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(track.GetKeyHelp(), nullptr);
  kxUiKeyHelpApp* help = track.GetKeyHelp();
  EXPECT_TRUE(track.replaceId.empty()) << "a replacement is used once";
  RunAt(track, 10);
  ASSERT_NE(track.GetWindow(), nullptr);
  EXPECT_EQ(track.GetKeyHelp(), help) << "the key help stays under the second window";
  EXPECT_EQ(track.messageKind, 5);
  for (int32_t f = 11; f < 20; ++f) RunAt(track, f);
  EXPECT_STREQ(track.GetStateName(), "INIT");
  EXPECT_NE(track.GetWindow(), nullptr) << "the window stays after the last key";
}

TEST_F(DemoSceneTracksTest, ATimeWaitEndsOnceTheLineIsOverAndDecideStopsTheLine) {
  demo_->CreateTracks(0);
  auto* message = static_cast<kxDemoMessageState*>(demo_->GetSingle(kxLoDemoDemoState::kMessage));
  ASSERT_NE(message, nullptr);
  auto* wait = static_cast<kxLoDemoWaitTime*>(demo_->GetWait(kDemoWaitTime));
  ASSERT_NE(wait, nullptr);
  wait->targetFrames = 5;
  wait->frames = 10;
  kxDemoPlaySpeakingLine("ADV_LINE_A", 0);
  ASSERT_FALSE(LineIdle());
  EXPECT_EQ(wait->IsEnd(), 0) << "the line still plays";
  g_demoSceneDecide = true;
  EXPECT_EQ(wait->IsEnd(), 0) << "decide skips the line; the wait ends on the next poll";
  g_demoSceneDecide = false;
  EXPECT_TRUE(LineIdle());
  EXPECT_EQ(wait->IsEnd(), 1);
}

// ---- movie

class DemoSceneMovieTest : public DemoSceneTracksTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoSceneTracksTest::SetUp());
    // The load system's file library is up: the movie reads its folder.
    ASSERT_EQ(mwfs::CreateBinder(&binder_), mwfs::kOk);
    int32_t size = 0;
    const char* folder = sys_.Dir().path().c_str();
    ASSERT_EQ(mwfs::GetDirectoryBindWorkSize(binder_, folder, &size), mwfs::kOk);
    bindWork_.resize(static_cast<size_t>(size));
    ASSERT_EQ(mwfs::BindDirectory(binder_, folder, bindWork_.data(), size, &bindId_), mwfs::kOk);
    // The movie's frames go into textures of their own.
    if (zokxTextureIdManager::Get() == nullptr) {
      zokxTextureIdManager::Create(8);
      ownsTextureIds_ = true;
    }
    zokxCriSofdec2Manager::Create();
    zokxCriSofdec2Manager::Get()->SetBinder(binder_);
    ASSERT_TRUE(sys_.Write("data/movie/adv_test_mv.usm", testsupport::BuildMovie(2, 2, 600, 33333)));
    kxGame::InstallDemoMovieCalls();
  }
  void TearDown() override {
    kxGame::RemoveDemoMovieCalls();
    zokxCriSofdec2Manager::Destroy();
    if (ownsTextureIds_) zokxTextureIdManager::Destroy();
    mwfs::Unbind(bindId_);
    mwfs::DestroyBinder(binder_);
    DemoSceneTracksTest::TearDown();
  }
  static mwmovie::Player* Player() { return zokxCriSofdec2Manager::Get()->GetPlayer(); }
  static bool Playing() { return Player() != nullptr && !zokxCriSofdec2Manager::Get()->IsStopped(); }

  std::vector<uint8_t> bindWork_;
  mwfs::Binder* binder_ = nullptr;
  mwfs::BindId bindId_ = 0;
  testsupport::FakeTextureServices textures_;
  bool ownsTextureIds_ = false;
};

kxDemoMovieKey* DemoSceneMovieKey(int32_t frame, int32_t row, int32_t pause = 0) {
  auto* key = ZOKX_NEW kxDemoMovieKey();
  key->startFrame = frame;
  key->name.assign("adv_test_mv");
  key->row = row;
  key->pauseValue = pause;
  return key;
}

TEST_F(DemoSceneMovieTest, KeysStartPauseAndStopTheMovieAndTheTrackStopsItWhenItGoes) {
  auto* track = ZOKX_NEW kxDemoMovieState();
  track->AddMovieKey(DemoSceneMovieKey(10, kxDemoMovieState::kCreate));
  track->AddMovieKey(DemoSceneMovieKey(10, kxDemoMovieState::kPause, 1));
  track->AddMovieKey(DemoSceneMovieKey(12, kxDemoMovieState::kPause, 0));
  track->NextKey();
  struct Step {
    int32_t frame;
    bool playing, paused;
    int32_t keysTaken;
  } const steps[] = {{9, false, false, 1}, {10, true, true, 3}, {11, true, true, 3}, {12, true, false, 3}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.frame);
    RunAt(*track, s.frame);
    EXPECT_EQ(Playing(), s.playing);
    EXPECT_EQ(zokxCriSofdec2Manager::Get()->IsPaused(), s.paused);
    EXPECT_EQ(track->nextKeyIndex, s.keysTaken) << "the keys at 10 act in one run, the one at 12 in the next";
  }
  // The frame the track's end step takes; each of the track's draws shows
  // it with the movie shader.
  UpdateMovie(&kxGetMovieState());
  testsupport::RecordingPassOps passes;
  const uint32_t drawn = zokxCriSofdec2Manager::Get()->GetDrawCount();
  track->RunDraw();
  track->RunDraw();
  EXPECT_EQ(zokxCriSofdec2Manager::Get()->GetDrawCount(), drawn + 2);
  ASSERT_EQ(passes.sprites.size(), 2u);
  EXPECT_EQ(passes.sprites[1].shader, kZokxShaderMovie);
  zokxDestroy(track);
  EXPECT_FALSE(Playing()) << "the movie does not outlive its track";
}

}  // namespace
