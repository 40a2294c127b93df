// The practice and move overlays of the battle HUD over the generated
// layouts, in a practice battle whose HUD the battle scene holds: the
// command notation and its mirroring, the practice command overlay with
// the move names, the hit-level marks, the input history, the damage
// readout, the recording information, the online name plate, the match
// notice and the pictures of the marks and numbers they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayercombo.h"
#include "battle/scene/kxscenebattle.h"
#include "battle/ui/command/kxcommandlistparam.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/kxuinetbattleinfo.h"
#include "battle/ui/player/kxuibattledamageinfo.h"
#include "battle/ui/player/kxuibattlehhggauge.h"
#include "battle/ui/player/kxuibattlehitmark.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "battle/ui/player/kxuibattleinputhistory.h"
#include "battle/ui/player/kxuibattlelifebar.h"
#include "battle/ui/player/kxuibattlematchnotice.h"
#include "battle/ui/player/kxuibattlepracticecommand.h"
#include "battle/ui/player/kxuibattlerecordinginfo.h"
#include "battle/ui/player/kxuibattlesituation.h"
#include "battle/ui/player/kxuibattlestatusicon.h"
#include "battlehudbuilder.h"
#include "characterdatabuilder.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "cmntypeinfo.h"
#include "commandlistbuilder.h"
#include "fightertablebuilder.h"
#include "hudbattlescene.h"
#include "effects/zokxlayer.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxview.h"
#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"
#include "messagefilebuilder.h"
#include "partpictures.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "practiceoverlaybuilder.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "saverecord.h"
#include "savedata/kxsavedata.h"
#include "app/scene/kxscenefactory.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "testfighter.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"

namespace {

using namespace testsupport;

constexpr const char* kCode = "1qel";

// A fighter with a damage component of its own, a combo counter and a
// facing the test sets.
class PracticeFighter : public TestFighter {
 public:
  PracticeFighter() { m_playerDamage = kxNew<kxPlayerDamage>(this); }
  kxPlayerCombo* GetCombo() override { return &combo; }
  const kxPlayerCombo* GetCombo() const override { return &combo; }
  const char* GetCharaCode() const override { return kCode; }
  void Face(int32_t facing) { m_facing = facing; }
  // The defender takes every hit over (result 15) while set.
  bool TestTakeover(const kxDamageInfo&) override { return takeover; }
  kxPlayerCombo combo{this};
  bool takeover = false;
};

class PauseScene : public kxScene {
 public:
  void Begin(const char*) override { BeginBase(); }
  void Update() override {}
  void End() override { EndBase(); }
};

// The online manager of a practice played while waiting for a match.
class WaitingNet : public kxNetManager {};

CommandListRecord Move(const std::string& name, int32_t first, int32_t second) {
  CommandListRecord r;
  r.code = kCode;
  r.name = name;
  r.notation = name + "_cmd";
  r.description = "desc";
  r.actionIds[0] = first;
  r.actionIds[1] = second;
  return r;
}

class PracticeOverlayTest : public UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    // The kernel managers; the fixture's UI resource manager stays.
    InstallKernelManagers(false);
    std::vector<GameDataFile> files = BuildBattleHudFiles();
    for (GameDataFile& f : BuildBattleHudFighterFiles(kCode)) files.push_back(std::move(f));
    for (const GameDataFile& f : files) ASSERT_TRUE(sys_.Write(f.path, f.bytes));
    chars_ = std::make_unique<CharacterDataBuilder>(sys_);
    chars_->Add({1, kCode, {}, {}, {}});
    ASSERT_TRUE(chars_->Install());
    for (const char* path :
         {kxUiBattleObject::kCommonFile, kxUiBattleObject::kCommonTextFile, "data/ui/duel/btl_cmn_130.tgbin",
          "data/ui/duel/LANG/btl_cmn_txt_170.tgbin", kInputIconFile, kOnlineCmnFile})
      Load(path);

    std::vector<MessageRecordSpec> records;
    auto text = [&](const std::string& id, const std::string& value) {
      MessageRecordSpec r;
      r.id = id;
      r.text = value;
      records.push_back(r);
    };
    for (const PracticeOverlayText& t : PracticeOverlayTexts()) text(t.id, t.english);
    text("jab", "Jab");
    text("jab_cmd", "<icon arr_r><icon arr_rd><icon arr_d><icon btn_L>");
    text("kick", "Kick");
    text("kick_cmd", "<icon btn_M>");
    text("none", "Nothing");
    text("none_cmd", "<icon btn_H>");
    textPayload_ = BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messagePractice"), "messagePractice", -1, textPayload_.data(),
                              static_cast<uint32_t>(textPayload_.size()));
    kxCommandListParam::Create();
    const std::vector<uint8_t> moves =
        ListParamBuilder::BuildCommandList({Move("jab", 100, 101), Move("kick", 200, -1), Move("none", -1, -1)});
    kxCommandListParam::Get()->LoadPayload(moves.data(), moves.size(), true);

    // Damage rows for the hits: a plain hit and a throw.
    std::vector<DamageRowSpec> rows(2);
    rows[0].name = "HIT";
    rows[0].reactionKind = 1;
    rows[1].name = "THROW";
    rows[1].reactionKind = 7;
    const Bytes damagePayload = DamageParamPayload({DamageGroupSpec{rows, -1}});
    if (damageTable_.GetCount() == 0) damageTable_.BuildFromPayload(damagePayload.data(), damagePayload.size());
    kxGame::Get().owned.damageParam = &damageTable_;
    kxGame::Get().owned.duelManager = &duel_;
    duel_.GetDuelParam().SetMode(3);
    SeatFighters(duel_, &fighters_[0], &fighters_[1]);
    for (int32_t side = 0; side < 2; ++side) duel_.GetDuelParam().GetPlayerParam(side)->SetCharaId(1);
    save_.Put(kxUiBattleHitMark::kOptionOffset, 1);
    save_.Put(kxUiBattleInputHistory::kOptionOffset, 1);
  }
  void TearDown() override {
    kxNetManager::SetInstance(nullptr);
    kxFramework& fw = kxFramework::Get();
    fw.sceneManager->ScenePopAll();
    fw.sceneManager->Update();
    UnseatFighters(duel_, &fighters_[0], &fighters_[1]);
    kxGame::Get().owned.duelManager = nullptr;
    kxGame::Get().owned.damageParam = nullptr;
    kxCommandListParam::Destroy();
    chars_.reset();
    RemoveKernelManagers();
    UiWindowFixture::TearDown();
  }
  void Load(const char* path) {
    resources_.RequestLoad(path, nullptr);
    ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u) << path;
  }
  // The battle scene on the stack with its HUD built.
  kxUiBattleManager* StartHud() { return StartBattleHud(); }
  kxUiBattleHud* Hud(int32_t side) { return kxUiBattleManager::GetSideHud(side); }
  template <class T>
  T* Child(int32_t side, int32_t index) {
    kxUiBattleHud* hud = Hud(side);
    return hud != nullptr ? static_cast<T*>(hud->GetChild(index)) : nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) kxUiBattleManager::Get()->Ctrl();
  }
  void NextDuelFrame() { ++duel_.GetTimerManager().allFrames; }
  // A hit of side 0 on side 1 made the defender's current hit of this duel
  // frame.
  void Hit(float damage, std::initializer_list<int32_t> bits, int32_t sourceKind = 0, const char* row = "HIT") {
    kxDamageInfo h;
    h.damageId = damageTable_.FindIndex(row);
    h.damage = damage;
    h.lowerLimit = 0.01f;
    h.sourceKind = sourceKind;
    h.attackerSide = 0;
    h.attackerObjectId = static_cast<int32_t>(fighters_[0].GetId());
    h.senderObjectId = h.attackerObjectId;
    h.attackerActionStartFrame = nextStart_++;
    for (int32_t b : bits) h.attributes.Set(b);
    kxPlayerDamage& d = *fighters_[1].GetDamage();
    d.QueueDamage(h);
    d.JudgeIncoming();
    d.ResolveDamage();
    d.ClearIncoming();
  }
  static int32_t Visible(kxUiObject* element) { return element != nullptr ? element->visible : -1; }
  static std::string TextOf(kxUiFontApp* text) { return text != nullptr ? text->GetText().c_str() : "<none>"; }

  std::unique_ptr<CharacterDataBuilder> chars_;
  std::vector<uint8_t> textPayload_;
  kxDamageParam damageTable_;
  kxDuelManager duel_;
  PracticeFighter fighters_[2];
  ScopedSaveRecord save_;
  int32_t nextStart_ = 100;
};

// ---- command notation

TEST(CommandNotation, MirroringSwapsRightAndLeftOnly) {
  struct Case {
    const char* name;
    const char* written;
    const char* mirrored;
  } const cases[] = {
      {"forward, down-forward, down", "<icon arr_r><icon arr_rd><icon arr_d>", "<icon arr_l><icon arr_ld><icon arr_d>"},
      {"right and left swap in one text", "<icon arr_r> or <icon arr_l><icon arr_lu>",
       "<icon arr_l> or <icon arr_r><icon arr_ru>"},
      {"hits fewer than 8 apart: only the first", "arr_r>arr_r><icon arr_d_r>", "arr_l>arr_r><icon arr_d_l>"},
      {"merged motions and buttons stay", "<icon arr_r_d_rd><icon arr_l_d_r><icon btn_L>",
       "<icon arr_r_d_rd><icon arr_l_d_r><icon btn_L>"},
      {"no arrows", "<icon btn_L><icon btn_M>", "<icon btn_L><icon btn_M>"},
  };
  for (const Case& c : cases) {
    zokxString out;
    kxUiBattlePracticeCommand::MirrorCommandText(c.written, &out);
    EXPECT_STREQ(out.c_str(), c.mirrored) << c.name;
  }
}

TEST(CommandNotation, InputWordsBecomeButtonTextsInOrder) {
  kxPlayerInput input;
  input.SetupButtons(0);
  ASSERT_NE(input.m_btnAttackL, 0u);
  struct Case {
    const char* name;
    uint32_t held;  // pad bits, held for two frames
    uint32_t directions;
    std::vector<std::string> texts;
  } const cases[] = {
      {"L, M and H: no C",
       input.m_btnAttackL | input.m_btnAttackM | input.m_btnAttackH,
       0,
       {"<icon btn_L>", "<icon btn_M>", "<icon btn_H>"}},
      {"C alone", input.m_btnGaugeCancel, 0, {"<icon btn_C>"}},
      {"down-forward and L", input.m_dirDown | input.m_dirRight | input.m_btnAttackL, 0x4, {"<icon btn_L>"}},
      {"neutral", 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input.ClearHistory();
    for (int i = 0; i < 2; ++i) {
      input.m_held = c.held;
      input.PushFrame(c.held);
    }
    const uint32_t word = kxUiBattleInputHistory::BuildInputWord(input, 0);
    EXPECT_EQ(word & 0x1FFu & ~0x10u, c.directions);
    const char* texts[kxUiBattleInputHistory::kMaxButtonTexts];
    const int32_t n = kxUiBattleInputHistory::GetButtonTexts(word, texts);
    EXPECT_EQ(std::vector<std::string>(texts, texts + n), c.texts);
  }
}

// ---- which side gets which overlay

TEST_F(PracticeOverlayTest, PracticeObjectsOnlyInThePracticeLayout) {
  struct Case {
    const char* name;
    int32_t mode, playKind;
    bool practice;
  } const cases[] = {{"practice", 3, 0, true}, {"practice, play kind 4", 3, 4, false}, {"versus", 1, 0, false}};
  const int32_t side0[] = {kxUiBattleHud::kInputHistory, kxUiBattleHud::kDamageReadout, kxUiBattleHud::kHitMark};
  const int32_t side1[] = {kxUiBattleHud::kRecordingInfo, kxUiBattleHud::kMatchNotice};
  const int32_t savedPlayKind = kxGame::Get().playKind;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    duel_.GetDuelParam().SetMode(c.mode);
    kxGame::Get().playKind = c.playKind;
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
    ASSERT_NE(StartHud(), nullptr);
    for (int32_t side = 0; side < 2; ++side) {
      EXPECT_NE(Hud(side)->GetPracticeCommand(), nullptr) << side;
      for (int32_t index : side0) EXPECT_EQ(Hud(side)->GetChild(index) != nullptr, c.practice && side == 0) << index;
      for (int32_t index : side1) EXPECT_EQ(Hud(side)->GetChild(index) != nullptr, c.practice && side == 1) << index;
    }
    EXPECT_EQ(kxUiBattleManager::GetMatchNotice() != nullptr, c.practice);
  }
  kxGame::Get().playKind = savedPlayKind;
}

// ---- practice command overlay

TEST_F(PracticeOverlayTest, TheCommandShownFollowsTheFighterFacing) {
  ASSERT_NE(StartHud(), nullptr);
  auto* command = Hud(0)->GetPracticeCommand();
  ASSERT_NE(command, nullptr);
  ASSERT_NE(command->GetCommandText(), nullptr);
  kxUiBattleManager::ShowSideCommand(0, 0);
  EXPECT_EQ(kxUiBattleManager::GetSideCommandId(0), 0);
  EXPECT_EQ(TextOf(command->GetTitleText()), "Jab");
  fighters_[0].Face(0);
  Frames(1);
  // Mirrored, and the button tag shown as the side's pad icon.
  EXPECT_STREQ(command->GetCommandText()->string.c_str(), "<icon arr_l><icon arr_ld><icon arr_d><icon btn_rl_btl>");
  fighters_[0].Face(1);
  Frames(1);
  // Written for the left side: down, down-forward, forward merge into one
  // arrow; the button tag becomes the side's pad icon.
  EXPECT_EQ(command->GetCommandText()->string.find("arr_l"), zokxString::npos);
  EXPECT_EQ(command->GetCommandText()->string.find("btn_L"), zokxString::npos);
  // Side 1 shows move names only.
  EXPECT_EQ(Hud(1)->GetPracticeCommand()->GetCommandText(), nullptr);
}

TEST_F(PracticeOverlayTest, SelectingNoneHidesTheWindowsAndTheOkSignal) {
  ASSERT_NE(StartHud(), nullptr);
  auto* command = Hud(0)->GetPracticeCommand();
  struct Case {
    const char* name;
    int32_t index;
    int32_t shown;
    const char* title;
  } const cases[] = {
      {"a move", 1, 1, "Kick"},
      {"none", -1, 0, ""},
      {"past the list", 3, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiBattleManager::ShowSideCommand(0, c.index);
    for (int32_t part : {kxUiBattlePracticeCommand::kOkSignal, kxUiBattlePracticeCommand::kTitleWindow,
                         kxUiBattlePracticeCommand::kCommandWindow})
      EXPECT_EQ(Visible(command->GetPart(part)), c.shown) << part;
    EXPECT_EQ(TextOf(command->GetTitleText()), c.title);
    EXPECT_EQ(command->GetWrittenText().empty(), c.shown == 0);
    EXPECT_EQ(kxUiBattleManager::GetSideCommandId(0), c.shown != 0 ? c.index : -1);
  }
}

TEST_F(PracticeOverlayTest, PerformedMovesShowTheirNameAndTheSelectedOneSignalsOk) {
  ASSERT_NE(StartHud(), nullptr);
  auto* command = Hud(0)->GetPracticeCommand();
  struct Case {
    const char* name;
    int32_t selected;
    int32_t performed;
    const char* moveName;  // null: none shown
    bool ok;
  } const cases[] = {
      {"the selected move by its second id", 0, 101, "Jab", true},
      {"another listed move", 0, 200, "Kick", false},
      {"an id of no record", 1, 999, nullptr, false},
      {"-1 never matches", 2, -1, nullptr, false},
      {"a record whose ids are both -1", 2, 100, "Jab", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiBattleManager::ShowSideCommand(0, c.selected);
    command->GetMoveNameText()->SetText("");
    sound_.played.clear();
    kxUiBattleHud::NotifyActionDone(&fighters_[0], 0, c.performed);
    EXPECT_EQ(TextOf(command->GetMoveNameText()), c.moveName != nullptr ? c.moveName : "");
    auto* ok = IsKindOf<kxUiAnm>(command->GetPart(kxUiBattlePracticeCommand::kOkSignal));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->playState == kxUiAnm::kRunning, c.ok);
    EXPECT_EQ(sound_.played, c.ok ? std::vector<int32_t>{kxUiBattlePracticeCommand::kOkSound} : std::vector<int32_t>{});
  }
  // A character with its HUD notices off is not heard.
  fighters_[0].SetHudNoticeOff(1);
  command->GetMoveNameText()->SetText("");
  kxUiBattleHud::NotifyActionDone(&fighters_[0], 0, 200);
  EXPECT_EQ(TextOf(command->GetMoveNameText()), "");
}

TEST_F(PracticeOverlayTest, MoveNamesAppearHoldAndFadeByTheFrameRate) {
  struct Case {
    uint32_t rate;
    int32_t delay, hold;
  } const cases[] = {{60, 8, 120}, {30, 4, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    system_->SetFrameRate(c.rate);
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
    ASSERT_NE(StartHud(), nullptr);
    auto* command = Hud(1)->GetPracticeCommand();
    ASSERT_NE(command, nullptr);
    kxUiBattleHud::NotifyActionDone(&fighters_[1], 1, 200);
    EXPECT_FLOAT_EQ(command->GetMoveNameText()->GetAlpha(), 0.0f);
    Frames(c.delay - 1);
    EXPECT_FLOAT_EQ(command->GetMoveNameText()->GetAlpha(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(command->GetMoveNameText()->GetAlpha(), 1.0f);
    Frames(c.hold);
    EXPECT_FLOAT_EQ(command->GetMoveNameOpacity(), 1.0f);
    Frames(4);
    EXPECT_GT(command->GetMoveNameText()->GetAlpha(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(command->GetMoveNameText()->GetAlpha(), 0.0f);
  }
}

TEST_F(PracticeOverlayTest, MoveNamesFollowTheDuelSwitch) {
  ASSERT_NE(StartHud(), nullptr);
  auto* command = Hud(0)->GetPracticeCommand();
  kxUiObject* caption = command->GetPart(kxUiBattlePracticeCommand::kCaption);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(Visible(caption), 1);
  duel_.GetDuelParam().GetRule().roundSpare = 1;
  Frames(1);
  EXPECT_EQ(Visible(caption), 0);
  EXPECT_EQ(Visible(command->GetMoveNameText()), 0);
  kxUiBattleHud::NotifyActionDone(&fighters_[0], 0, 200);
  EXPECT_EQ(command->GetMoveNameDelay(), 0);
  EXPECT_EQ(command->GetMoveNameHold(), 0);
}

// ---- hit marks

TEST_F(PracticeOverlayTest, HitMarksShowTheHeightOfEachHit) {
  ASSERT_NE(StartHud(), nullptr);
  auto* marks = Child<kxUiBattleHitMark>(0, kxUiBattleHud::kHitMark);
  ASSERT_NE(marks, nullptr);
  struct Case {
    const char* name;
    std::initializer_list<int32_t> bits;
    int32_t sourceKind;
    std::vector<int32_t> shown;
    const char* row = "HIT";
  } const cases[] = {
      {"guard break wins over a height", {1, 2}, 0, {kxUiBattleHitMark::kGuardBreak}},
      {"high and low together", {2, 4}, 0, {kxUiBattleHitMark::kHigh, kxUiBattleHitMark::kLow}},
      {"middle", {3}, 4, {kxUiBattleHitMark::kMiddle}},
      {"a throw row", {2}, 0, {kxUiBattleHitMark::kThrow}, "THROW"},
      {"a fighter's own damage shows nothing", {2}, 6, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t i = 0; i < kxUiBattleHitMark::kMarkCount; ++i) marks->GetPart(i)->SetVisible(0);
    NextDuelFrame();
    Hit(10.0f, c.bits, c.sourceKind, c.row);
    marks->Ctrl();
    std::vector<int32_t> shown;
    for (int32_t i = 0; i < kxUiBattleHitMark::kMarkCount; ++i)
      if (Visible(marks->GetPart(i)) == 1) shown.push_back(i);
    EXPECT_EQ(shown, c.shown);
  }
  // Resting during a battle direction, and without the option.
  marks->GetPart(kxUiBattleHitMark::kMiddle)->SetVisible(0);
  kxFramework::Get().eventManager->Send(kxEventNameHash("BeginDirection"), -1);
  Hit(10.0f, {3});
  marks->Ctrl();
  EXPECT_EQ(Visible(marks->GetPart(kxUiBattleHitMark::kMiddle)), 0);
  kxFramework::Get().eventManager->Send(kxEventNameHash("EndDirection"), -1);
  save_.Put(kxUiBattleHitMark::kOptionOffset, 0);
  marks->Ctrl();
  EXPECT_EQ(Visible(marks->GetPart(kxUiBattleHitMark::kMiddle)), 0);
  save_.Put(kxUiBattleHitMark::kOptionOffset, 1);
  marks->Ctrl();
  EXPECT_EQ(Visible(marks->GetPart(kxUiBattleHitMark::kMiddle)), 1);
}

TEST_F(PracticeOverlayTest, HitMarksStayInsideTheSafeArea) {
  // Screen 0 projects (x, y, z) to clip space (x, y, z, z) on a 1280 x 720
  // viewport: ui x = 640 + 640 x / z, ui y = 360 - 360 y / z.
  zokxLayerManager::Create();
  zokxRegisterRenderLayers();
  kxCmnScreenManager screens;
  screens.Create(2);
  kxCmnScreen* screen = screens.GetScreen(0);
  screen->SetViewport(0, 0, 1280, 720, 1, 1000);
  zokxView* view = screen->GetView();
  view->view = zokxMatrix44();
  view->projection = zokxMatrix44();
  view->projection.m[3][2] = 1.0f;
  view->projection.m[3][3] = 0.0f;
  SetGameScreenManager(&screens);
  ASSERT_NE(StartHud(), nullptr);
  auto* marks = Child<kxUiBattleHitMark>(0, kxUiBattleHud::kHitMark);
  auto* mark = IsKindOf<kxUiAnm>(marks->GetPart(kxUiBattleHitMark::kMiddle));
  ASSERT_NE(mark, nullptr);
  const float w = mark->GetWidth(), h = mark->GetHeight();
  ASSERT_GT(w, 0.0f);
  struct Case {
    const char* name;
    float uiX, uiY;  // where the opponent projects
    float x, y;      // where the mark stands
  } const cases[] = {
      {"inside", 640.0f, 360.0f, 640.0f + w, 360.0f - 3.0f * h},
      {"past the right edge", 1300.0f - w, 360.0f, 1216.0f - w / 2, 360.0f - 3.0f * h},
      {"past the left edge", -100.0f, 360.0f, 64.0000153f + w / 2, 360.0f - 3.0f * h},
      {"above the top", 640.0f, 10.0f, 640.0f + w, 36.0000076f + h / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fighters_[1].SetGroundPosition(
        zokxVector3((c.uiX - 640.0f) / 640.0f * 5.0f, (360.0f - c.uiY) / 360.0f * 5.0f, 5.0f));
    marks->ShowMark(kxUiBattleHitMark::kMiddle);
    const zokxMatrix44& m = mark->GetMatrix();
    EXPECT_NEAR(m.m[0][3], c.x, 0.01f);
    EXPECT_NEAR(m.m[1][3], c.y, 0.01f);
  }
  kxFramework::Get().sceneManager->ScenePopAll();
  kxFramework::Get().sceneManager->Update();
  SetGameScreenManager(nullptr);
  screens.Destroy();
  zokxReleaseRenderLayers();
  zokxLayerManager::Destroy();
}

// ---- input history

TEST_F(PracticeOverlayTest, TheHistoryAddsARowPerNewInput) {
  ASSERT_NE(StartHud(), nullptr);
  auto* history = Child<kxUiBattleInputHistory>(0, kxUiBattleHud::kInputHistory);
  ASSERT_NE(history, nullptr);
  kxPlayerInput& input = fighters_[0].GetInput();
  input.SetupButtons(0);
  input.ClearHistory();
  const uint32_t l = input.m_btnAttackL;
  auto hold = [&](uint32_t buttons, int frames) {
    for (int i = 0; i < frames; ++i) {
      input.m_held = buttons;
      input.PushFrame(buttons);
      NextDuelFrame();
      history->Ctrl();
    }
  };
  struct Step {
    const char* name;
    uint32_t buttons;
    int frames;
    int32_t rows;  // rows of the history after the step
  } const steps[] = {
      {"L held for a while", l, 20, 1},
      {"everything released", 0, 5, 1},
      {"L again", l, 3, 2},
      {"down-forward and L", l | input.m_dirDown | input.m_dirRight, 3, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    hold(s.buttons, s.frames);
    int32_t rows = 0;
    for (int32_t i = 0; i < history->GetRowElementCount(); ++i)
      if (history->GetRowElementY(i) == kxUiBattleInputHistory::kRowY) ++rows;
    EXPECT_GE(rows, 1);
    // Rows are 32 apart: the oldest row's distance tells the count.
    const float oldest = history->GetRowElementCount() > 0 ? history->GetRowElementY(0) : 0.0f;
    EXPECT_EQ(static_cast<int32_t>((oldest - kxUiBattleInputHistory::kRowY) / 32.0f) + 1, s.rows);
  }
  // The newest row: the arrow at the row's start, then the button.
  const int32_t n = history->GetRowElementCount();
  ASSERT_GE(n, 2);
  EXPECT_NE(IsKindOf<kxUiClump>(history->GetRowElement(n - 2)), nullptr);
  EXPECT_FLOAT_EQ(history->GetRowElementX(n - 2), kxUiBattleInputHistory::kStartX0);
  EXPECT_NE(IsKindOf<kxUiFontApp>(history->GetRowElement(n - 1)), nullptr);
  EXPECT_GT(history->GetRowElementX(n - 1), kxUiBattleInputHistory::kStartX0);

  // The pause clears it.
  kxFramework::Get().eventManager->Send(kxEventNameHash("PauseOn"), -1);
  EXPECT_EQ(history->GetRowElementCount(), 0);
  EXPECT_EQ(history->GetWordCount(), 0);
}

TEST_F(PracticeOverlayTest, TheHistoryKeeps120RowElements) {
  ASSERT_NE(StartHud(), nullptr);
  auto* history = Child<kxUiBattleInputHistory>(0, kxUiBattleHud::kInputHistory);
  kxPlayerInput& input = fighters_[0].GetInput();
  input.SetupButtons(0);
  input.ClearHistory();
  // Alternating L and M each make one row of one element.
  const uint32_t keys[2] = {input.m_btnAttackL, input.m_btnAttackM};
  kxUiObject* first = nullptr;
  for (int row = 0; row < 121; ++row) {
    for (int i = 0; i < 2; ++i) {
      input.m_held = keys[row % 2];
      input.PushFrame(keys[row % 2]);
      NextDuelFrame();
      history->Ctrl();
    }
    if (row == 0) first = history->GetRowElement(0);
    ASSERT_EQ(history->GetRowElementCount(), std::min(row + 1, 120)) << row;
  }
  ASSERT_NE(first, nullptr);
  EXPECT_NE(history->GetRowElement(0), first);
  EXPECT_FALSE(history->GetElements().Contains(first));
  // Rows below the column's end are hidden.
  EXPECT_EQ(Visible(history->GetRowElement(0)), 0);
  EXPECT_EQ(Visible(history->GetRowElement(119)), 1);
  EXPECT_LE(history->GetWordCount(), 120);
}

// ---- damage readout

TEST_F(PracticeOverlayTest, TheReadoutCountsTheSideDamage) {
  ASSERT_NE(StartHud(), nullptr);
  auto* readout = Child<kxUiBattleDamageInfo>(0, kxUiBattleHud::kDamageReadout);
  ASSERT_NE(readout, nullptr);
  // Side 0's label ends at the right edge.
  ASSERT_NE(readout->GetLabelText(), nullptr);
  readout->GetLabelText()->SetSize(24.0f, 24.0f);
  const float w = readout->GetLabelText()->GetTextWidth() + 20.0f;
  readout->GetLabelText()->SetSize(16.0f, 16.0f);
  EXPECT_FLOAT_EQ(readout->GetLabelText()->GetTextPositionX(), 1216.0f - w);
  EXPECT_FLOAT_EQ(readout->GetValueText()->GetTextPositionX(), 1216.0f);

  // The option is off: hidden, but its values follow the fight.
  kxPlayerDamage& d = *fighters_[1].GetDamage();
  struct Case {
    const char* name;
    float damage;
    int32_t sourceKind;
    float comboTotal;  // added to the defender's damage taken
    int32_t hits;      // the attacker's combo count
    bool takenOver;
    int32_t last, maxCombo, maxHits;
  } const cases[] = {
      {"a hit", 30.0f, 0, 30.0f, 1, false, 30, 30, 1},
      // The hit counts 1; the combo's 30.4 counts 30.
      {"a fraction counts 1", 0.4f, 0, 0.4f, 2, false, 1, 30, 2},
      {"a fighter's own damage changes nothing", 50.0f, 6, 0.0f, 2, false, 1, 30, 2},
      {"a hit taken over changes nothing", 50.0f, 0, 0.0f, 2, true, 1, 30, 2},
      {"a new combo's first hit", 5.0f, 0, 5.0f, 1, false, 5, 35, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextDuelFrame();
    fighters_[1].takeover = c.takenOver;
    Hit(c.damage, {}, c.sourceKind);
    d.AddDamageTaken(c.comboTotal);
    fighters_[0].combo.AddDirect(c.hits - fighters_[0].combo.GetCount());
    Frames(1);
    EXPECT_EQ(readout->IsShown(), 0);
    EXPECT_EQ(Visible(readout->GetValueText()), 0);
    EXPECT_EQ(readout->GetLastHitDamage(), c.last);
    EXPECT_EQ(readout->GetMaxComboDamage(), c.maxCombo);
    EXPECT_EQ(readout->GetMaxHits(), c.maxHits);
  }
  // With the option on it shows: last, combo, largest combo and hits.
  save_.Put(kxUiBattleDamageInfo::kOptionOffset, 1);
  Frames(1);
  EXPECT_EQ(readout->IsShown(), 1);
  EXPECT_EQ(Visible(readout->GetWindow()), 1);
  EXPECT_EQ(TextOf(readout->GetValueText()), "    5\n   35\n   35\n    2");
}

// ---- recording information

TEST_F(PracticeOverlayTest, TheRecordingWindowShowsTheRecorder) {
  ASSERT_NE(StartHud(), nullptr);
  auto* info = Child<kxUiBattleRecordingInfo>(1, kxUiBattleHud::kRecordingInfo);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(Child<kxUiBattleRecordingInfo>(0, kxUiBattleHud::kRecordingInfo), nullptr);
  kxPlayerInput& recorder = fighters_[1].GetInput();
  // Slot 4 holds 7 recorded frames.
  recorder.m_recSlot = 4;
  recorder.m_recState = kxPlayerInput::kRecording;
  for (int i = 0; i < 7; ++i) recorder.RecordFrame(kxPadFrame{});
  duel_.GetDuelParam().SetPracticeRecordOption(1);
  system_->SelectLanguage(1);
  struct Case {
    const char* name;
    int32_t state, slot, position;
    const char* title;
    const char* number;
    int32_t icon;
  } const cases[] = {
      {"waiting to record", kxPlayerInput::kRecordCountdown, 0, -30, "Recording soon [Slot 1]", "-30",
       kxUiBattleRecordingInfo::kStopIcon},
      {"recording", kxPlayerInput::kRecording, 4, 0, "Recording [Slot 5]", "7", kxUiBattleRecordingInfo::kRecordIcon},
      {"a slot past the five reads the last", kxPlayerInput::kPlaying, 7, 3, "Playing back [Slot 5]", "3/7",
       kxUiBattleRecordingInfo::kPlayIcon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.m_recState = c.state;
    recorder.m_recSlot = c.slot;
    recorder.m_recPosition = c.position;
    Frames(1);
    EXPECT_EQ(TextOf(info->GetTitleText()), c.title);
    EXPECT_EQ(TextOf(info->GetNumberText()), c.number);
    for (int32_t part = 0; part < kxUiBattleRecordingInfo::kPartCount; ++part)
      EXPECT_EQ(Visible(info->GetPart(part)), part == 0 || part == c.icon ? 1 : 0) << part;
  }
  // Back to idle: the last frame stays as it was.
  recorder.m_recState = kxPlayerInput::kIdle;
  Frames(2);
  EXPECT_EQ(TextOf(info->GetTitleText()), "Playing back [Slot 5]");
  EXPECT_EQ(Visible(info->GetPart(kxUiBattleRecordingInfo::kPlayIcon)), 1);
  // The pause hides it until the next update.
  recorder.m_recState = kxPlayerInput::kRecording;
  kxFramework::Get().eventManager->Send(kxEventNameHash("PauseOn"), -1);
  EXPECT_EQ(Visible(info->GetTitleText()), 0);
  EXPECT_EQ(Visible(info->GetPart(0)), 0);
  Frames(1);
  EXPECT_EQ(Visible(info->GetTitleText()), 1);
  // Playback hidden by its switch.
  recorder.m_recState = kxPlayerInput::kPlaying;
  duel_.GetDuelParam().GetRule().options.values5[4] = 1;
  Frames(1);
  EXPECT_EQ(Visible(info->GetTitleText()), 0);
  duel_.GetDuelParam().GetRule().options.values5[4] = 0;
  // The display switch 0 or -1 hides it every frame.
  for (int32_t off : {0, -1}) {
    duel_.GetDuelParam().SetPracticeRecordOption(off);
    Frames(1);
    EXPECT_EQ(Visible(info->GetTitleText()), 0) << off;
    EXPECT_EQ(Visible(info->GetPart(0)), 0) << off;
  }
}

// The generated files loaded while flat textures are told apart, as the
// screens' capture check sees them.
class PracticeOverlayPictures : public PracticeOverlayTest {
  ScopedPartPictures pictures_;
};

// The recorder's play, record and stop marks are pictures, not boxes of one
// colour.
TEST_F(PracticeOverlayPictures, TheRecorderMarksArePictures) {
  ASSERT_NE(StartHud(), nullptr);
  auto* info = Child<kxUiBattleRecordingInfo>(1, kxUiBattleHud::kRecordingInfo);
  ASSERT_NE(info, nullptr);
  for (int32_t part :
       {kxUiBattleRecordingInfo::kPlayIcon, kxUiBattleRecordingInfo::kRecordIcon, kxUiBattleRecordingInfo::kStopIcon}) {
    ASSERT_NE(info->GetPart(part), nullptr) << part;
    EXPECT_EQ(PartTextureKinds(info->GetPart(part)), std::vector<int>{0}) << "mark " << part;
  }
}

// The online plate's ground and its two icon bases are pictures (a rounded
// plate each), not boxes of one colour, and so is the connection icon on
// them.
TEST_F(PracticeOverlayPictures, TheOnlinePlateAndItsIconBasesArePictures) {
  ASSERT_NE(StartHud(), nullptr);
  auto* info = Child<kxUiBattleRecordingInfo>(1, kxUiBattleHud::kRecordingInfo);
  ASSERT_NE(info, nullptr);
  auto* plate = kxNew<kxUiNetBattleInfo>("kxUiNetBattleInfo::Ctrl", 28, 0u, "kxUiNetBattleInfo::Draw", 115, 0u);
  plate->SetupBattle(0, info->GetPart(0), "dmy_icon");
  const std::vector<int> kinds = PartTextureKinds(plate->GetPlate());
  const std::vector<int> icon = PartTextureKinds(plate->GetIcon());
  kxDelete(plate);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 0), 3) << "the plate's ground and its two icon bases";
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 1) + std::count(kinds.begin(), kinds.end(), 2), 0)
      << "a part of one flat colour";
  EXPECT_EQ(icon, std::vector<int>(4, 0)) << "the connection icon's four levels";
}

// The heart-heat gauge's stock numbers 0 to 3 and the GHA damage
// multiplier's digits (ten frames) are pictures of their digits, not boxes
// of one colour.
TEST_F(PracticeOverlayPictures, TheNumbersArePicturesOfTheirDigits) {
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleHhgGauge* gauge = Hud(0)->GetHhgGauge();
  ASSERT_NE(gauge, nullptr);
  for (int32_t stocks = 0; stocks <= 3; ++stocks) {
    kxUiObject* number = gauge->GetPart(kxUiBattleHhgGauge::kFirstNumber + stocks);
    ASSERT_NE(number, nullptr) << stocks;
    EXPECT_EQ(PartTextureKinds(number), std::vector<int>{0}) << "stock number " << stocks;
  }
  auto* situation = Child<kxUiBattleSituation>(0, kxUiBattleHud::kSituation);
  ASSERT_NE(situation, nullptr);
  for (int32_t part :
       {kxUiBattleSituation::kGhaHundredths, kxUiBattleSituation::kGhaTenths, kxUiBattleSituation::kGhaOnes}) {
    ASSERT_NE(situation->GetPart(part), nullptr) << part;
    EXPECT_EQ(PartTextureKinds(situation->GetPart(part)), std::vector<int>(10, 0)) << "GHA digit part " << part;
  }
}

// The heart-heat gauge's down mark, its seal and its absorption streak are
// pictures, not boxes of one colour.
TEST_F(PracticeOverlayPictures, TheHeartHeatMarksArePictures) {
  ASSERT_NE(StartHud(), nullptr);
  kxUiBattleHhgGauge* gauge = Hud(0)->GetHhgGauge();
  ASSERT_NE(gauge, nullptr);
  for (int32_t part : {kxUiBattleHhgGauge::kDownIcon, kxUiBattleHhgGauge::kSeal, kxUiBattleHhgGauge::kAbsorption}) {
    ASSERT_NE(gauge->GetPart(part), nullptr) << part;
    EXPECT_EQ(PartTextureKinds(gauge->GetPart(part)), std::vector<int>{0}) << "part " << part;
  }
}

// The status marks under the life bar, the eleven frames of the first and
// the gasoline mark, are pictures, not boxes of one colour.
TEST_F(PracticeOverlayPictures, TheStatusMarksArePictures) {
  ASSERT_NE(StartHud(), nullptr);
  auto* status = Child<kxUiBattleStatusIcon>(0, kxUiBattleHud::kStatusIcon);
  ASSERT_NE(status, nullptr);
  for (int32_t part = 0; part < kxUiBattleStatusIcon::kPartCount; ++part) {
    ASSERT_NE(status->GetPart(part), nullptr) << part;
    EXPECT_EQ(PartTextureKinds(status->GetPart(part)), std::vector<int>(part < 4 ? 11 : 1, 0)) << "part " << part;
  }
}

TEST_F(PracticeOverlayTest, SlotLabelsTakeTheLanguageBrackets) {
  char label[kxUiBattleRecordingInfo::kLabelSize];
  kxUiBattleRecordingInfo::MakeSlotLabel(0, 1, label);
  EXPECT_STREQ(label, " [Slot 1]");
  kxUiBattleRecordingInfo::MakeSlotLabel(-2, 0, label);
  EXPECT_STREQ(label, "\xEF\xBC\xBBSlot 1\xEF\xBC\xBD");
  kxUiBattleRecordingInfo::MakeSlotLabel(7, 9, label);
  EXPECT_STREQ(label, "\xEF\xBC\xBBSlot 5\xEF\xBC\xBD");
}

TEST_F(PracticeOverlayTest, ALongSlotLabelIsCutAtAWholeCharacter) {
  // Twenty three-byte characters do not fit with their brackets.
  std::string longLabel;
  for (int i = 0; i < 20; ++i) longLabel += "\xE3\x81\x82";  // "あ"
  MessageRecordSpec r;
  r.id = "practice_t044";
  r.text = longLabel;
  const std::vector<uint8_t> payload = BuildMessagePayload({r});
  kxMessageManager messages;
  messages.AddTablePayload(NameCrc32String("messageLong"), "messageLong", -1, payload.data(),
                           static_cast<uint32_t>(payload.size()));
  kxMessageManager* saved = kxFramework::Get().messages;
  kxFramework::Get().messages = &messages;
  for (int32_t language : {0, 1}) {
    SCOPED_TRACE(language);
    char label[kxUiBattleRecordingInfo::kLabelSize];
    kxUiBattleRecordingInfo::MakeSlotLabel(2, language, label);
    const std::string text = label;
    const std::string open = language == 0 ? "\xEF\xBC\xBB" : " [", close = language == 0 ? "\xEF\xBC\xBD" : "]";
    ASSERT_GE(text.size(), open.size() + close.size());
    EXPECT_LT(text.size(), kxUiBattleRecordingInfo::kLabelSize);
    EXPECT_EQ(text.substr(0, open.size()), open);
    EXPECT_EQ(text.substr(text.size() - close.size()), close);
    const size_t inner = text.size() - open.size() - close.size();
    EXPECT_EQ(inner % 3, 0u);
    EXPECT_EQ(text.substr(open.size(), inner), longLabel.substr(0, inner));
  }
  kxFramework::Get().messages = saved;
}

// ---- match notice

class MatchNoticeTest : public PracticeOverlayTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PracticeOverlayTest::SetUp());
    kxNetManager::SetInstance(&net_);
    ASSERT_NE(StartHud(), nullptr);
    notice_ = kxUiBattleManager::GetMatchNotice();
    ASSERT_NE(notice_, nullptr);
  }
  void Hold(uint32_t buttons, int frames) {
    for (int i = 0; i < frames; ++i) {
      Press(buttons);
      Frames(1);
    }
  }
  // Opens the window and waits until it asks.
  void Open() {
    ASSERT_EQ(notice_->ShowMatchFound("Rival", 42), 1);
    Hold(0, 40);
    ASSERT_EQ(notice_->GetState(), kxUiBattleMatchNotice::kWaiting);
  }
  WaitingNet net_;
  kxNetSession session_;
  kxUiBattleMatchNotice* notice_ = nullptr;
};

TEST_F(MatchNoticeTest, HoldingDecideForASecondAccepts) {
  Open();
  EXPECT_EQ(TextOf(notice_->GetValueText()), "Rival\n42");
  struct Case {
    const char* name;
    uint32_t buttons;
    int state;
  } const cases[] = {
      {"decide", kDecide, kxUiBattleMatchNotice::kDecideHeld},
      {"both buttons: decide first", kDecide | kCancel, kxUiBattleMatchNotice::kDecideHeld},
      {"cancel", kCancel, kxUiBattleMatchNotice::kCancelHeld},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(c.buttons, 54);  // 0.9 seconds
    EXPECT_EQ(notice_->GetState(), c.state);
    Hold(0, 1);
    EXPECT_EQ(notice_->GetState(), kxUiBattleMatchNotice::kWaiting);
    EXPECT_EQ(notice_->GetAnswer(), 0);
    EXPECT_EQ(notice_->GetAnm(kxUiBattleMatchNotice::kDecideGauge)->GetTime(), 0);
  }
  sound_.played.clear();
  Hold(kDecide, 62);
  EXPECT_EQ(notice_->GetState(), kxUiBattleMatchNotice::kAnswered);
  EXPECT_EQ(notice_->GetAnswer(), 1);
  EXPECT_EQ(sound_.played, std::vector<int32_t>{kxUiBattleMatchNotice::kAcceptSound});
  Hold(0, 40);
  EXPECT_EQ(notice_->GetState(), kxUiBattleMatchNotice::kIdle);
  EXPECT_EQ(notice_->GetAnswer(), 1);
  EXPECT_EQ(Visible(notice_->GetPart(kxUiBattleMatchNotice::kWindow)), 0);
}

TEST_F(MatchNoticeTest, TheOpponentLeavingClosesWithoutAnAnswer) {
  net_.session = &session_;
  session_.GetMemberTable().memberCount = 2;
  Open();
  session_.GetMemberTable().memberCount = 1;
  Hold(0, 3);
  EXPECT_EQ(notice_->GetState(), kxUiBattleMatchNotice::kIdle);
  EXPECT_EQ(notice_->GetAnswer(), 0);
  EXPECT_EQ(Visible(notice_->GetTitleText()), 0);
}

TEST_F(MatchNoticeTest, NoWindowOpensDuringThePause) {
  RegisterTestScene(kxUiBattleMatchNotice::kPauseSceneId, &CreateScene<PauseScene>, "kxSceneBattlePause");
  kxFramework::Get().sceneManager->SceneChange(kxUiBattleMatchNotice::kPauseSceneId);
  kxFramework::Get().sceneManager->Update();
  EXPECT_EQ(notice_->ShowMatchFound("Rival", 42), 0);
  EXPECT_EQ(notice_->GetState(), kxUiBattleMatchNotice::kIdle);
  EXPECT_EQ(Visible(notice_->GetPart(kxUiBattleMatchNotice::kWindow)), 0);
}

TEST_F(MatchNoticeTest, ThePlatesShowTheSearchAndTheSessionNumber) {
  net_.session = &session_;
  struct Case {
    const char* name;
    uint64_t id;
    int32_t number;
    const char* side0;
  } const cases[] = {
      {"an id without its upper half", 0x12345678u, 7, ""},
      {"no number", 0x1100000001ull, 0, ""},
      {"a session number", 0x1100000001ull, 1234, "ID 000001234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
    ASSERT_NE(StartHud(), nullptr);
    notice_ = kxUiBattleManager::GetMatchNotice();
    session_.GetMemberTable().memberCount = 1;
    session_.GetMemberTable().members[0].userId = c.id;
    session_.GetMemberTable().members[0].memberNumber = c.number;
    ASSERT_EQ(notice_->ShowSearching("practice_m006"), 1);
    Frames(1);
    EXPECT_EQ(TextOf(notice_->GetPlateText(1)), "Searching for an opponent");
    EXPECT_EQ(Visible(notice_->GetPlate(1)), 1);
    EXPECT_EQ(TextOf(notice_->GetPlateText(0)), c.side0);
    EXPECT_EQ(Visible(notice_->GetPlate(0)), c.side0[0] != '\0' ? 1 : 0);
    EXPECT_EQ(Visible(kxUiBattleManager::GetSideHudPart(0)->GetPart(kxUiBattleLifeBar::kLabel)),
              c.side0[0] != '\0' ? 0 : 1);
  }
}

}  // namespace
