// The key configuration page over the generated common files, with scripted
// pads and keyboard and a config.ini in a fresh current directory: which
// panels an opening makes, the pad and keyboard captures, the set column,
// return to default, the menu pages, the device switch, and what leaving
// writes (presets, binding store, config.ini, the running input).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "owntexts.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxkeyconfig.h"
#include "gamedatafolder.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscene.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "messagefilebuilder.h"
#include "mode/option/kxkeyconfighooks.h"
#include "mode/option/kxkeyconfigtables.h"
#include "mode/option/kxuioptionsettingkeyconfig.h"
#include "mode/option/kxuioptionsettingkeyconfigwindow.h"
#include "option/kxoptionpages.h"
#include "optionkeyconfigbuilder.h"
#include "os/os.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveoptions.h"
#include "saverecord.h"
#include "scriptedinputdevices.h"
#include "sys/kxconfigini.h"
#include "app/kxinputdevices.h"
#include "app/kxkeyconfighooks.h"
#include "app/kxkeyconfigdefaults.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "testtempdir.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuitransition.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

constexpr uint32_t kKcPadA = 0x8000, kKcPadB = 0x1000, kKcPadC = 0x2000, kKcPadL1 = 0x400, kKcPadR1 = 0x800,
                   kKcPadStart = 0x8;
constexpr uint32_t kKcRight = 0x20, kKcLeft = 0x80;
constexpr int32_t kKcKeyQ = 20, kKcKeyZ = 29, kKcKeyBackspace = 42;

class KeyConfigPauseScene : public kxScene {
 public:
  void Begin(const char*) override { BeginBase(); }
  void Update() override {}
  void End() override { EndBase(); }
};
kxScene* MakeKeyConfigScene(const char*, int32_t) { return kxNew<KeyConfigPauseScene>(); }

class KeyConfigPage : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    cwd_ = buffer;
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    ResetConfigIniPath();
    ResetKeyConfigState();
    for (int p = 0; p < kKeyBindingProfiles; ++p)
      for (int s = 0; s < kKeyBindingSets; ++s)
        std::memcpy(savedBindings_[p][s], GetKeyboardBindings(p, s), sizeof savedBindings_[p][s]);
    kxKeyConfig::ResetToDefault(0);
    // The game's view of the duel, the binding store and config.ini.
    kxInstallKeyConfigHooks();

    std::vector<testsupport::MessageRecordSpec> records;
    for (const testsupport::KeyConfigText& t : testsupport::KeyConfigTexts()) {
      testsupport::MessageRecordSpec r;
      r.id = t.id;
      r.text = t.english;
      records.push_back(r);
    }
    textPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageKeyConfig"), "messageKeyConfig", -1, textPayload_.data(),
                              static_cast<uint32_t>(textPayload_.size()));

    system_->SetupInput(8, 7);
    for (int p = 0; p < 8; ++p) {
      names_[p] = "PAD " + std::to_string(p);
      dev_.padNames[p] = names_[p].c_str();
      system_->SetPlayerDevice(p, p);
    }
    dev_.connected[0] = true;
    system_->SetInputOwner(kxPadInput::kInputOwner);
    kApplyBindings();
    kxGame::Get().owned.duelManager = &duel_;
    kxVersusModeManager::Destroy();
    kxVersusModeManager::CreateInstance();
    save_ = std::make_unique<ScopedSaveRecord>();
  }
  void TearDown() override {
    if (page_ != nullptr) kxDelete(page_);
    page_ = nullptr;
    if (scenes_ != nullptr) {
      scenes_->DeleteAllScenes();
      kxFramework::Get().sceneManager = nullptr;
      scenes_.reset();
    }
    save_.reset();
    kxVersusModeManager::Destroy();
    kxGame::Get().owned.duelManager = nullptr;
    for (int p = 0; p < kKeyBindingProfiles; ++p)
      for (int s = 0; s < kKeyBindingSets; ++s)
        std::memcpy(GetKeyboardBindings(p, s), savedBindings_[p][s], sizeof savedBindings_[p][s]);
    ResetKeyConfigState();
    kxSetKeyConfigHooks(nullptr);
    EXPECT_EQ(chdir(cwd_.c_str()), 0);
    ResetConfigIniPath();
    UiWindowFixture::TearDown();
  }
  static void kApplyBindings() { kxApplyKeyBindings(); }

  // The battle pause on the scene stack.
  void PushPause() {
    scenes_ = std::make_unique<kxSceneManager>();
    scenes_->ClearScenes();
    kxFramework::Get().sceneManager = scenes_.get();
    for (const auto& [id, name] : {std::pair<int32_t, const char*>{1, "SceneRoot"}, {15, "kxSceneBattlePause"}}) {
      kxSceneRegistration record;
      record.factory = &MakeKeyConfigScene;
      std::snprintf(record.className, sizeof record.className, "%s", name);
      scenes_->RegisterScene(id, record);
    }
    scenes_->SceneChange(1);
    scenes_->Update();
    scenes_->SceneChange(15);
    scenes_->Update();
    ASSERT_TRUE(scenes_->IsSceneInStack(15));
  }
  // One tournament match: entrant 0 on pad 0, entrant 1 on the given pad
  // (none for -1).
  void SetTournament(int32_t pad1) {
    kxVersusTournamentState& t = kxVersusModeManager::GetInstance()->GetTournament();
    t.entrants.clear();
    t.matches.clear();
    for (int32_t i = 0; i < 2; ++i) {
      kxTournamentEntrant e;
      e.controller = i;
      e.padIndex = static_cast<uint8_t>(i == 0 ? 0 : (pad1 < 0 ? 255 : pad1));
      t.entrants.push_back(e);
    }
    t.matches.push_back(kxTournamentMatch{0, 1, 0});
    t.currentMatch = 0;
  }
  void SetCpu(int32_t side, int32_t cpu) { duel_.GetDuelParam().GetPlayerParam(side)->SetCpuFlag(cpu); }

  void Open(int32_t noGroupGiven, int32_t menuKeys) {
    page_ = kxNew<kxUiOptionSettingKeyConfig>(noGroupGiven, menuKeys);
    page_->Reset();
    page_->RequestOpenClose(0);
    for (int i = 0; i < 10 && page_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Frame();
    ASSERT_EQ(page_->GetState(), kxUiCmnBase::kCmnOpen);
  }
  // One frame: the devices are read, then the page steps.
  void Frame() {
    clock_.AdvanceMilliseconds(16);
    system_->MarkInputChanged();
    system_->UpdateInput();
    page_->Ctrl();
  }
  // Frames until the panel reaches the state.
  bool RunUntil(kxKeyConfigPanel* panel, int32_t state) {
    for (int i = 0; i < 120 && panel->GetState() != state; ++i) Frame();
    return panel->GetState() == state;
  }
  // A press of pad buttons for one frame, then the pad let go.
  void Press(int pad, uint32_t buttons) {
    dev_.Hold(pad, buttons, buttons);
    dev_.pads[pad].repeat = buttons;
    Frame();
    dev_.Hold(pad, 0, 0);
    dev_.pads[pad].repeat = 0;
    Frame();
  }
  // Waits until the panel browses with its list window open.
  void Browse(kxKeyConfigPanel* panel) {
    ASSERT_TRUE(RunUntil(panel, kxKeyConfigPanel::kBrowse));
    for (int i = 0; i < 60 && panel->GetWindow()->GetPhase() != kxUiTransition::kOpened; ++i) Frame();
    ASSERT_EQ(panel->GetWindow()->GetPhase(), kxUiTransition::kOpened);
  }
  kxUiSelectListApp* List(kxKeyConfigPanel* panel) { return panel->GetWindow()->GetList(); }
  // The cursor to an item, with down presses.
  void MoveTo(kxKeyConfigPanel* panel, int32_t item) {
    for (int i = 0; i < 20 && List(panel)->cursor != item; ++i) Press(0, List(panel)->cursor < item ? 0x40 : 0x10);
    ASSERT_EQ(List(panel)->cursor, item);
  }
  // Confirm on the cursor row, then the capture's press.
  void CapturePadButton(kxKeyConfigPanel* panel, uint32_t buttons) {
    Press(0, kKcPadC);
    ASSERT_TRUE(RunUntil(panel, kxKeyConfigPanel::kKeyWaitOpen));
    for (int i = 0; i < 60 && panel->GetKeyWaitPrompt()->GetPhase() != kxUiTransition::kOpened; ++i) Frame();
    Press(0, buttons);
    ASSERT_TRUE(RunUntil(panel, kxKeyConfigPanel::kBrowse));
  }
  void CaptureKey(kxKeyConfigPanel* panel, int32_t code) {
    Press(0, kKcPadC);
    ASSERT_TRUE(RunUntil(panel, kxKeyConfigPanel::kKeyWaitOpen));
    for (int i = 0; i < 60 && panel->GetKeyWaitPrompt()->GetPhase() != kxUiTransition::kOpened; ++i) Frame();
    dev_.keys[0] = static_cast<uint16_t>(code);
    dev_.firstPressedKey = static_cast<uint16_t>(code);
    Frame();
    dev_.keys[0] = 0;
    dev_.firstPressedKey = 0;
    ASSERT_TRUE(RunUntil(panel, kxKeyConfigPanel::kBrowse));
  }
  // Panel 0 to the keyboard list (device row, then right).
  void SwitchToKeyboard(kxKeyConfigPanel* panel) {
    MoveTo(panel, 0);
    Press(0, kKcRight);
    ASSERT_EQ(panel->IsKeyboardList(), 1);
  }
  int32_t Value(kxKeyConfigPanel* panel, int32_t item) { return List(panel)->GetSelectedValueId(item); }
  std::string ValueText(kxKeyConfigPanel* panel, int32_t item) {
    const kxUiSelectListApp::Item* it = List(panel)->GetItem(item);
    return it != nullptr && it->values[0].text != nullptr ? it->values[0].text : "";
  }
  // The sections of config.ini in file order.
  std::vector<std::string> Sections() {
    std::ifstream in(dir_.path() + "/config.ini");
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line))
      if (!line.empty() && line[0] == '[') out.push_back(line.substr(1, line.find(']') - 1));
    return out;
  }
  // Leaves panel 0 with cancel until the page closes.
  void Leave() {
    Press(0, kCancel);
    for (int i = 0; i < 120 && page_->GetState() != kxUiCmnBase::kCmnClosed; ++i) Frame();
    ASSERT_EQ(page_->GetState(), kxUiCmnBase::kCmnClosed);
  }

  os::FakeClock clock_{1000000};
  testsupport::ScriptedInputDevices dev_;
  testsupport::TestTempDir dir_;
  std::string cwd_;
  std::string names_[8];
  int32_t savedBindings_[kKeyBindingProfiles][kKeyBindingSets][kKeyBindingButtons];
  std::vector<uint8_t> textPayload_;
  kxDuelManager duel_;
  std::unique_ptr<ScopedSaveRecord> save_;
  std::unique_ptr<kxSceneManager> scenes_;
  kxUiOptionSettingKeyConfig* page_ = nullptr;
};

TEST_F(KeyConfigPage, OpeningsMakeThePanelsOfTheirPlayers) {
  // A panel starts browsing when its pad is the menus' one (from the pause)
  // or it is panel 0 (from the option menu); the other waits for a device.
  struct Case {
    const char* name;
    int32_t pause, mode, cpu0, cpu1, practiceWord0, entrantPad1, menuPad;
    bool panel0, panel1;
    int32_t state1;
  } const cases[] = {
      {"option menu: two", 0, 0, 0, 0, 0, -1, 0, true, true, kxKeyConfigPanel::kAssertOpen},
      {"practice: one", 1, 3, 0, 1, 0, -1, 0, true, false, -1},
      {"practice, word 0 is 4: two", 1, 3, 0, 1, 4, -1, 0, true, true, kxKeyConfigPanel::kAssertOpen},
      {"pause, side 0 CPU: side 1's only, at index 1", 1, 1, 1, 0, 0, -1, 1, false, true, kxKeyConfigPanel::kBrowse},
      {"pause, side 1 CPU: side 0's only", 1, 1, 0, 1, 0, -1, 0, true, false, -1},
      {"tournament, entrant 1 on pad 5: none for it", 1, 14, 0, 0, 0, 5, 0, true, false, -1},
      {"tournament, entrant 1 on pad 1", 1, 14, 0, 0, 0, 1, 0, true, true, kxKeyConfigPanel::kAssertOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager_.padInput->UseOnlySlot(c.menuPad);
    manager_.padInput->lastStartPad = c.menuPad;
    if (c.pause != 0) {
      ASSERT_NO_FATAL_FAILURE(PushPause());
    }
    duel_.GetDuelParam().SetMode(c.mode);
    SetCpu(0, c.cpu0);
    SetCpu(1, c.cpu1);
    (*save_)->options.practice.words0[0] = static_cast<uint32_t>(c.practiceWord0);
    SetTournament(c.entrantPad1);
    ASSERT_NO_FATAL_FAILURE(Open(c.pause != 0 ? 1 : 0, 0));
    EXPECT_EQ(page_->GetPanel(0) != nullptr, c.panel0);
    EXPECT_EQ(page_->GetPanel(1) != nullptr, c.panel1);
    if (kxKeyConfigPanel* p = page_->GetPanel(0)) {
      EXPECT_EQ(p->GetState(), kxKeyConfigPanel::kBrowse);
    }
    if (kxKeyConfigPanel* p = page_->GetPanel(1)) {
      EXPECT_EQ(p->GetSide(), 1);
      EXPECT_EQ(p->GetIndex(), 1);
      EXPECT_EQ(p->GetState(), c.state1);
    }
    kxDelete(page_);
    page_ = nullptr;
    if (scenes_ != nullptr) {
      scenes_->DeleteAllScenes();
      kxFramework::Get().sceneManager = nullptr;
      scenes_.reset();
    }
  }
}

TEST_F(KeyConfigPage, TheSecondPanelWaitsForADeviceAndLeavingTheFirstSavesAndCloses) {
  ASSERT_NO_FATAL_FAILURE(Open(0, 0));
  kxKeyConfigPanel* second = page_->GetPanel(1);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->GetState(), kxKeyConfigPanel::kAssertOpen);
  ASSERT_NE(second->GetConnectPrompt(), nullptr);
  EXPECT_NE(second->GetConnectPrompt()->GetPhase(), kxUiTransition::kClosed);
  // The prompt's device rotates every second over the candidates: the
  // keyboard (standing on player slot 0) and pad 2 once it is connected.
  EXPECT_EQ(second->GetRotationCursor(), 0);
  dev_.connected[2] = true;
  for (int i = 0; i < 70; ++i) Frame();
  EXPECT_EQ(second->GetRotationCursor(), 2);
  for (int i = 0; i < 70; ++i) Frame();
  EXPECT_EQ(second->GetRotationCursor(), 0);

  ASSERT_NO_FATAL_FAILURE(Browse(page_->GetPanel(0)));
  ASSERT_NO_FATAL_FAILURE(Leave());
  EXPECT_EQ(second->GetState(), kxKeyConfigPanel::kAssertOpen);
  EXPECT_EQ(Sections(), (std::vector<std::string>{"controlSettingKB", "controlSettingKB01", "controlSettingKB20",
                                                  "controlSettingKB21"}));
}

TEST_F(KeyConfigPage, PadCaptureSwapsRowsAndIgnoresWhatIsNotOneButton) {
  // Row 4 (attack L) starts without a button.
  FindKeyConfigProfile(&save_->Get(), 0, 0, nullptr)->assignment[1] = -1;
  ASSERT_NO_FATAL_FAILURE(Open(0, 0));
  kxKeyConfigPanel* panel = page_->GetPanel(0);
  ASSERT_NO_FATAL_FAILURE(Browse(panel));
  ASSERT_EQ(panel->IsKeyboardList(), 0);
  ASSERT_EQ(Value(panel, 1), -1);
  EXPECT_EQ(ValueText(panel, 1), "None");
  ASSERT_EQ(Value(panel, 2), 1);

  ASSERT_NO_FATAL_FAILURE(MoveTo(panel, 1));
  // B is row 5's button: row 4 takes it and row 5 is left with none.
  ASSERT_NO_FATAL_FAILURE(CapturePadButton(panel, kKcPadB));
  EXPECT_EQ(Value(panel, 1), 1);
  EXPECT_EQ(ValueText(panel, 1), " ");
  EXPECT_EQ(Value(panel, 2), -1);
  EXPECT_EQ(ValueText(panel, 2), "None");
  // A, which no row holds now, on row 4: only row 4 changes.
  ASSERT_NO_FATAL_FAILURE(CapturePadButton(panel, kKcPadA));
  EXPECT_EQ(Value(panel, 1), 0);
  EXPECT_EQ(Value(panel, 2), -1);

  struct Case {
    const char* name;
    uint32_t buttons;
  } const ignored[] = {{"two buttons at once", kKcPadA | kKcPadB}, {"a direction", 0x10}};
  for (const Case& c : ignored) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> before;
    for (int32_t item = 1; item < kxKeyConfigTables::kPadItems; ++item) before.push_back(Value(panel, item));
    ASSERT_NO_FATAL_FAILURE(CapturePadButton(panel, c.buttons));
    for (int32_t item = 1; item < kxKeyConfigTables::kPadItems; ++item)
      EXPECT_EQ(Value(panel, item), before[static_cast<size_t>(item - 1)]) << item;
  }

  // Leaving writes the twelve words of pad slot 0's preset and the running
  // translation follows: B now fires attack L.
  ASSERT_NO_FATAL_FAILURE(Leave());
  const kxKeyConfigProfile* stored = FindKeyConfigProfile(&save_->Get(), 0, 0, nullptr);
  EXPECT_EQ(stored->assignment[1], 0);
  EXPECT_EQ(stored->assignment[2], -1);
  EXPECT_EQ(MapToLogical(stored, kKcPadA), kKcPadA);
  EXPECT_EQ(MapToLogical(stored, kKcPadB), 0u) << "B is assigned to nothing";
}

TEST_F(KeyConfigPage, KeyboardCaptureMovesTheOldKeyToWhereTheNewOneWas) {
  ASSERT_NO_FATAL_FAILURE(Open(0, 0));
  kxKeyConfigPanel* panel = page_->GetPanel(0);
  ASSERT_NO_FATAL_FAILURE(Browse(panel));
  ASSERT_NO_FATAL_FAILURE(SwitchToKeyboard(panel));
  const int32_t slot4 = kxKeyConfig::GetRowKeySlot(0, 4), slot0 = kxKeyConfig::GetRowKeySlot(0, 0);
  int32_t* side0set0 = page_->GetKeyboardArray(0, 0);
  int32_t* side0set1 = page_->GetKeyboardArray(0, 1);
  int32_t* side1set0 = page_->GetKeyboardArray(1, 0);
  const int32_t keyR = side0set0[slot4], keyO = side1set0[slot0], keyW = side0set1[slot0];
  ASSERT_NE(keyR, 0);
  ASSERT_NE(keyO, 0);
  ASSERT_EQ(side0set1[slot4], 0);

  ASSERT_NO_FATAL_FAILURE(MoveTo(panel, 5));  // row 4
  // Side 1's up key: side 1's row 0 gets R.
  ASSERT_NO_FATAL_FAILURE(CaptureKey(panel, keyO));
  EXPECT_EQ(side0set0[slot4], keyO);
  EXPECT_EQ(side1set0[slot0], keyR);
  // The alternate column (right), unbound, takes the set-1 up key W: that
  // slot is left unbound.
  Press(0, kKcRight);
  EXPECT_EQ(panel->GetWindow()->shownSet, 1);
  ASSERT_NO_FATAL_FAILURE(CaptureKey(panel, keyW));
  EXPECT_EQ(side0set1[slot4], keyW);
  EXPECT_EQ(side0set1[slot0], 0);
  Press(0, kKcLeft);
  EXPECT_EQ(panel->GetWindow()->shownSet, 0);

  // A code the key-name table does not know changes nothing.
  int32_t unnamed = 1;
  for (bool named = true; named && unnamed < 255; ++unnamed) {
    named = false;
    for (int i = 0; i < kKeyNameCount; ++i) named = named || GetKeyNameTable()[i].code == unnamed;
    if (!named) break;
  }
  ASSERT_NO_FATAL_FAILURE(CaptureKey(panel, unnamed));
  EXPECT_EQ(side0set0[slot4], keyO);

  // The menus' confirm key (Backspace on keyboard A here) starts the wait
  // and is still held: it is not taken; the next key that goes down is.
  dev_.keys[0] = kKcKeyBackspace;
  dev_.firstPressedKey = kKcKeyBackspace;
  Frame();
  dev_.firstPressedKey = 0;
  ASSERT_TRUE(RunUntil(panel, kxKeyConfigPanel::kKeyWaitOpen));
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(panel->GetState(), kxKeyConfigPanel::kKeyWaitOpen);
  dev_.firstPressedKey = kKcKeyZ;
  Frame();
  dev_.firstPressedKey = 0;
  dev_.keys[0] = 0;
  ASSERT_TRUE(RunUntil(panel, kxKeyConfigPanel::kBrowse));
  EXPECT_EQ(side0set0[slot4], kKcKeyZ);

  // Left and right on the device row switch the device, not the column.
  ASSERT_NO_FATAL_FAILURE(MoveTo(panel, 0));
  Press(0, kKcLeft);
  EXPECT_EQ(panel->IsKeyboardList(), 0);
  EXPECT_EQ(panel->GetWindow()->shownSet, 0);

  // Leaving writes the four sections of the battle keys, and the engine's
  // keyboards read the new bindings at once.
  ASSERT_NO_FATAL_FAILURE(Leave());
  EXPECT_EQ(GetKeyboardBindings(0, 0)[slot4], kKcKeyZ);
  EXPECT_EQ(GetKeyboardBindings(2, 0)[slot0], keyR);
  EXPECT_TRUE(kxKeyBindingsApplied());
  EXPECT_EQ(system_->InputConfig().GetKeyBindings(0, 0)[slot4], kKcKeyZ);
  EXPECT_EQ(Sections(), (std::vector<std::string>{"controlSettingKB", "controlSettingKB01", "controlSettingKB20",
                                                  "controlSettingKB21"}));
  EXPECT_EQ(GetKeyboardBindings(1, 0)[kxKeyConfig::GetRowKeySlot(1, 0)], kxKeyConfig::GetDefaultKey(1, 0, 0))
      << "the menu keys are untouched";
}

TEST_F(KeyConfigPage, AClickRightOfTheFirstColumnPicksTheSecondSet) {
  ASSERT_NO_FATAL_FAILURE(Open(0, 0));
  kxKeyConfigPanel* panel = page_->GetPanel(0);
  ASSERT_NO_FATAL_FAILURE(Browse(panel));
  ASSERT_NO_FATAL_FAILURE(SwitchToKeyboard(panel));
  ASSERT_NO_FATAL_FAILURE(MoveTo(panel, 5));
  for (int i = 0; i < 3; ++i) Frame();
  kxUiOptionSettingKeyConfigWindow* window = panel->GetWindow();
  zokxVector2 anchor;
  ASSERT_TRUE(window->GetKeyAnchor(5, &anchor));
  const float y = anchor.y + 0.575f * window->GetRowTextHeight();
  struct Case {
    const char* name;
    float dx;
    int32_t set;
  } const cases[] = {
      {"at the anchor + 113", kxUiOptionSettingKeyConfigWindow::kSecondSetClickX, 1},
      {"left of it", kxUiOptionSettingKeyConfigWindow::kSecondSetClickX - 20.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointerFrame(anchor.x + c.dx, y, 1);
    Frame();
    PointerFrame(anchor.x + c.dx + 1, y, 0);
    EXPECT_EQ(window->shownSet, c.set);
    // The click starts the capture of that column.
    ASSERT_TRUE(RunUntil(panel, kxKeyConfigPanel::kKeyWaitOpen));
    for (int i = 0; i < 60 && panel->GetKeyWaitPrompt()->GetPhase() != kxUiTransition::kOpened; ++i) Frame();
    dev_.firstPressedKey = kKcKeyQ;
    Frame();
    dev_.firstPressedKey = 0;
    ASSERT_TRUE(RunUntil(panel, kxKeyConfigPanel::kBrowse));
    EXPECT_EQ(page_->GetKeyboardArray(0, c.set)[kxKeyConfig::GetRowKeySlot(0, 4)], kKcKeyQ);
  }
}

TEST_F(KeyConfigPage, StartThenYesReturnsTheSideToItsDefaults) {
  struct Case {
    const char* name;
    int32_t keyboard, answerDown;
    bool reset;
  } const cases[] = {
      {"pad list, yes", 0, 0, true},
      {"pad list, no", 0, 1, false},
      {"keyboard list, yes", 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxKeyConfig::ResetToDefault(0);
    ASSERT_NO_FATAL_FAILURE(Open(0, 0));
    kxKeyConfigPanel* panel = page_->GetPanel(0);
    ASSERT_NO_FATAL_FAILURE(Browse(panel));
    if (c.keyboard != 0) {
      ASSERT_NO_FATAL_FAILURE(SwitchToKeyboard(panel));
    }
    ASSERT_NO_FATAL_FAILURE(MoveTo(panel, c.keyboard != 0 ? 5 : 1));
    if (c.keyboard != 0) {
      ASSERT_NO_FATAL_FAILURE(CaptureKey(panel, kKcKeyQ));
      page_->GetKeyboardArray(0, 1)[kxKeyConfig::GetRowKeySlot(0, 7)] = kKcKeyZ;
    } else {
      ASSERT_NO_FATAL_FAILURE(CapturePadButton(panel, kKcPadB));
    }
    Press(0, kKcPadStart);
    ASSERT_EQ(panel->GetState(), kxKeyConfigPanel::kDefaultConfirm);
    for (int i = 0; i < 60 && panel->GetDefaultDialog()->GetPhase() != kxUiTransition::kOpened; ++i) Frame();
    if (c.answerDown != 0) Press(0, 0x40);
    Press(0, kKcPadC);
    ASSERT_TRUE(RunUntil(panel, kxKeyConfigPanel::kBrowse));
    if (c.keyboard != 0) {
      for (int32_t set = 0; set < 2; ++set)
        for (int32_t row = 0; row < 14; ++row)
          EXPECT_EQ(page_->GetKeyboardArray(0, set)[kxKeyConfig::GetRowKeySlot(0, row)],
                    kxKeyConfig::GetDefaultKey(0, set, row))
              << set << " " << row;
    } else {
      EXPECT_EQ(Value(panel, 1), c.reset ? 0 : 1);
      // Yes also resets the copy; after no it still holds the value the list
      // had when the page opened (the list's edits are kept on leaving).
      EXPECT_EQ(page_->GetPresetCopy(0)->assignment[1], 0);
    }
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(panel->GetState(), kxKeyConfigPanel::kBrowse) << "the list window opens again";
    kxDelete(page_);
    page_ = nullptr;
  }
}

TEST_F(KeyConfigPage, MenuPagesWrapAndKeepTheCursor) {
  ASSERT_NO_FATAL_FAILURE(Open(0, 1));
  kxKeyConfigPanel* panel = page_->GetPanel(0);
  ASSERT_NO_FATAL_FAILURE(Browse(panel));
  ASSERT_NO_FATAL_FAILURE(MoveTo(panel, 3));
  const int32_t windowRow = List(panel)->windowRow;
  kxUiOptionSettingKeyConfigWindow* window = panel->GetWindow();
  ASSERT_EQ(window->rowTextsOn, 1);
  EXPECT_STREQ(window->rowTexts[1], "option_menukey_decide_mode_sel");
  Press(0, kKcPadL1);
  EXPECT_EQ(panel->GetMenuPage(), 13);
  EXPECT_STREQ(window->rowTexts[1], "option_menukey_decide_title");
  EXPECT_STREQ(window->rowTexts[3], "0vuq01_btlcmd_style");
  EXPECT_EQ(List(panel)->cursor, 3);
  EXPECT_EQ(List(panel)->windowRow, windowRow);
  Press(0, kKcPadR1);
  EXPECT_EQ(panel->GetMenuPage(), 0);
  EXPECT_EQ(List(panel)->cursor, 3);
  Press(0, kKcPadR1);
  EXPECT_EQ(panel->GetMenuPage(), 1);
  EXPECT_STREQ(window->rowTexts[4], "option_menukey_ru_char_sel");
  // One scrolling text per visible row, showing the page's texts; only the
  // cursor row's scrolls.
  Frame();
  ASSERT_EQ(window->rowScrollTexts.size(), static_cast<size_t>(kxKeyConfigPanel::kVisibleRows));
  for (size_t i = 0; i < window->rowScrollTexts.size(); ++i) {
    EXPECT_EQ(window->rowScrollTexts[i]->scrollEnabled, i == 3 ? 1 : 0) << i;
    EXPECT_STREQ(window->rowScrollTexts[i]->string.c_str(), kxGetText(window->rowTexts[i])) << i;
  }
  // The edits of the menu keys go to group 1 and its config.ini sections.
  ASSERT_NO_FATAL_FAILURE(Leave());
  // (Side 1's alternate menu set has no key, so its section stays empty.)
  EXPECT_EQ(Sections(), (std::vector<std::string>{"controlSettingKB10", "controlSettingKB11", "controlSettingKB30"}));
}

TEST_F(KeyConfigPage, SwitchingToTheKeyboardKeepsThePadEdits) {
  ASSERT_NO_FATAL_FAILURE(Open(0, 0));
  kxKeyConfigPanel* panel = page_->GetPanel(0);
  ASSERT_NO_FATAL_FAILURE(Browse(panel));
  ASSERT_NO_FATAL_FAILURE(MoveTo(panel, 1));
  ASSERT_NO_FATAL_FAILURE(CapturePadButton(panel, kKcPadB));
  ASSERT_NO_FATAL_FAILURE(SwitchToKeyboard(panel));
  EXPECT_EQ(panel->GetWindow()->shownSet, 0);
  EXPECT_EQ(List(panel)->GetItemRowCount(), kxKeyConfigTables::kKeyboardItems);
  EXPECT_EQ(page_->GetPresetCopy(0)->assignment[1], 1);
  EXPECT_EQ(page_->GetPresetCopy(0)->assignment[2], 0);
  ASSERT_NO_FATAL_FAILURE(Leave());
  EXPECT_EQ(FindKeyConfigProfile(&save_->Get(), 0, 0, nullptr)->assignment[1], 1);
  // Pad slot 1's preset is written too (unchanged).
  EXPECT_EQ(FindKeyConfigProfile(&save_->Get(), 0, 1, nullptr)->assignment[1], 0);
}

TEST_F(KeyConfigPage, GlyphsShowTheAssignedButtonsOnly) {
  FindKeyConfigProfile(&save_->Get(), 0, 0, nullptr)->assignment[2] = -1;
  ASSERT_NO_FATAL_FAILURE(Open(0, 0));
  kxKeyConfigPanel* panel = page_->GetPanel(0);
  ASSERT_NO_FATAL_FAILURE(Browse(panel));
  for (int i = 0; i < 3; ++i) Frame();
  kxUiOptionSettingKeyConfigWindow* window = panel->GetWindow();
  struct Case {
    const char* name;
    int32_t column, row;
    bool shown;
  } const padCases[] = {
      {"pad list: no direction rows", 0, 0, false},
      {"pad list: no direction rows", 0, 3, false},
      {"pad list: row 4", 0, 4, true},
      {"pad list: row 5 unassigned", 0, 5, false},
      {"pad list: row 13", 0, 13, true},
      {"pad list: no second column", 1, 4, false},
  };
  for (const Case& c : padCases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(window->GetGlyph(c.column, c.row), nullptr);
    EXPECT_EQ(window->GetGlyph(c.column, c.row)->visible != 0, c.shown) << c.row;
  }
  ASSERT_NO_FATAL_FAILURE(SwitchToKeyboard(panel));
  for (int i = 0; i < 3; ++i) Frame();
  const Case keyboardCases[] = {
      {"keyboard list: up, set 0", 0, 0, true},
      {"keyboard list: up, set 1", 1, 0, true},
      {"keyboard list: attack L, set 0", 0, 4, true},
  };
  for (const Case& c : keyboardCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(window->GetGlyph(c.column, c.row)->visible != 0, c.shown);
  }
}

TEST_F(KeyConfigPage, ResetToDefaultWritesAllEightSectionsInOrder) {
  GetKeyboardBindings(3, 0)[0] = kKcKeyQ;
  kxKeyConfig::ResetToDefault(0);
  EXPECT_TRUE(Sections().empty());
  EXPECT_EQ(GetKeyboardBindings(3, 0)[0], kxKeyConfig::GetDefaultKey(3, 0, 12));
  // The alternate set of profile 3 has no default key, so its section keeps
  // no key and does not appear.
  kxKeyConfig::ResetToDefault(1);
  EXPECT_EQ(Sections(), (std::vector<std::string>{"controlSettingKB", "controlSettingKB01", "controlSettingKB10",
                                                  "controlSettingKB11", "controlSettingKB20", "controlSettingKB21",
                                                  "controlSettingKB30"}));
}

TEST_F(KeyConfigPage, ATournamentOfEntrantsBeyondTheTwoSidesSavesAndClosesAtOnce) {
  // Entrants on pads 5 and 6: neither side's copies can hold them, so no
  // panel is made and the page leaves as soon as it is open.
  ASSERT_NO_FATAL_FAILURE(PushPause());
  duel_.GetDuelParam().SetMode(14);
  SetTournament(6);
  kxVersusModeManager::GetInstance()->GetTournament().entrants[0].padIndex = 5;
  page_ = kxNew<kxUiOptionSettingKeyConfig>(1, 0);
  page_->Reset();
  EXPECT_EQ(page_->GetPanelCount(), 0);
  page_->RequestOpenClose(0);
  for (int i = 0; i < 20 && page_->GetState() != kxUiCmnBase::kCmnClosed; ++i) Frame();
  EXPECT_EQ(page_->GetState(), kxUiCmnBase::kCmnClosed);
  EXPECT_EQ(Sections(), (std::vector<std::string>{"controlSettingKB", "controlSettingKB01", "controlSettingKB20",
                                                  "controlSettingKB21"}));
}

TEST_F(KeyConfigPage, TheOptionScenesMakeThePageWithTheirGroup) {
  // What scenes 72 and 73 do: make the page, hand the flags, reset, open.
  kxUiCmnBase* made = kxCreateOptionSettingKeyConfigPage();
  page_ = dynamic_cast<kxUiOptionSettingKeyConfig*>(made);
  ASSERT_NE(page_, nullptr);
  kxSetOptionSettingKeyConfigGroups(page_, 0, 1);
  page_->ResetState();
  page_->RequestOpenClose(2);
  page_->RequestOpenClose(0);
  for (int i = 0; i < 10 && page_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Frame();
  ASSERT_EQ(page_->GetState(), kxUiCmnBase::kCmnOpen);
  EXPECT_EQ(page_->GetGroup(), 1);
  EXPECT_EQ(page_->IsNoGroupGiven(), 0);
  ASSERT_NE(page_->GetPanel(0), nullptr);
  EXPECT_EQ(page_->GetPanel(0)->GetWindow()->menuFlag, 1);
}

TEST_F(KeyConfigPage, SideOnesPadCaptureIgnoresKeyboardB) {
  // From the pause with the menus on pad 1: side 1's panel browses.
  ASSERT_NO_FATAL_FAILURE(PushPause());
  duel_.GetDuelParam().SetMode(1);
  manager_.padInput->UseOnlySlot(1);
  dev_.connected[1] = true;
  page_ = kxNew<kxUiOptionSettingKeyConfig>(1, 0);
  page_->Reset();
  page_->RequestOpenClose(0);
  kxKeyConfigPanel* panel = page_->GetPanel(1);
  ASSERT_NE(panel, nullptr);
  ASSERT_NO_FATAL_FAILURE(Browse(panel));
  ASSERT_EQ(panel->IsKeyboardList(), 0);
  for (int i = 0; i < 20 && List(panel)->cursor != 1; ++i) Press(1, 0x40);
  ASSERT_EQ(List(panel)->cursor, 1);
  Press(1, kKcPadC);
  ASSERT_TRUE(RunUntil(panel, kxKeyConfigPanel::kKeyWaitOpen));
  for (int i = 0; i < 60 && panel->GetKeyWaitPrompt()->GetPhase() != kxUiTransition::kOpened; ++i) Frame();
  // A key of keyboard B's menu set (row 4: a button of side 1) is no pad
  // button: the wait goes on.
  const int32_t key = GetKeyboardBindings(3, 0)[kxKeyConfig::GetRowKeySlot(1, 4)];
  ASSERT_NE(key, 0);
  dev_.keys[0] = static_cast<uint16_t>(key);
  Frame();
  dev_.keys[0] = 0;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(panel->GetState(), kxKeyConfigPanel::kKeyWaitOpen);
  EXPECT_EQ(Value(panel, 1), 0);
  Press(1, kKcPadB);
  ASSERT_TRUE(RunUntil(panel, kxKeyConfigPanel::kBrowse));
  EXPECT_EQ(Value(panel, 1), 1);
}

// Each language folder's button settings show that folder's own texts from
// the generated message table: the battle keys' labels and the menu keys'
// page title and rows. A page that showed English in
// another language fails.
TEST_F(KeyConfigPage, EveryLanguageShowsItsOwnTexts) {
  const std::vector<testsupport::LanguageFolder>& cases = testsupport::OtherLanguageFolders();
  // Words a language writes as English does.
  const std::vector<std::pair<std::string, std::string>> same = {
      {"fre", "Arcade"}, {"spa", "Arcade"}, {"ger", "Arcade"},  {"ita", "Arcade"},
      {"fre", "Versus"}, {"spa", "Versus"}, {"ger", "Versus"},  {"ita", "Versus"},
      {"ger", "Online"}, {"ita", "Online"}, {"fre", "Options"}, {"ger", "Details"},
  };
  std::vector<uint8_t> table;
  auto shown = [&](const char* folder, int32_t language) {
    system_->SelectLanguage(language);
    messages_.RemoveTable("messageKeyConfig");
    table = testsupport::BuildMessagePayload(
        testsupport::GameMessageTable(std::string("data/message/WIN64/") + folder + "/messageInfo.bin.tgbin"));
    messages_.AddTablePayload(NameCrc32String("messageKeyConfig"), "messageKeyConfig", -1, table.data(),
                              static_cast<uint32_t>(table.size()));
    std::vector<std::string> texts;
    auto add = [&](const char* text) { texts.push_back(text != nullptr ? text : "(none)"); };
    for (int32_t menuKeys = 0; menuKeys < 2; ++menuKeys) {
      Open(0, menuKeys);
      kxKeyConfigPanel* panel = page_->GetPanel(0);
      if (panel == nullptr) {
        ADD_FAILURE() << "no panel";
        return texts;
      }
      Browse(panel);
      Frame();
      // (The window's title is the device's own name.)
      if (menuKeys == 0) {
        for (int32_t i = 0; i < List(panel)->GetItemRowCount(); ++i) add(List(panel)->GetItem(i)->label);
      } else {
        add(panel->GetWindow()->pageTitle);
        for (const kxUiScrollFontApp* row : panel->GetWindow()->rowScrollTexts) add(row->string.c_str());
      }
      kxDelete(page_);
      page_ = nullptr;
    }
    return texts;
  };
  const std::vector<std::string> english = shown("eng", kxGame::kEnglish);
  ASSERT_GT(english.size(), 10u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    testsupport::ExpectOwnTexts(c.folder, shown(c.folder, c.language), english, same,
                                [](const std::string& e) { return !testsupport::HasLetter(e); });
  }
  system_->SelectLanguage(kxGame::kEnglish);
}

}  // namespace
