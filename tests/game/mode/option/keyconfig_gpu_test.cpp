// The key configuration page drawn over the generated common files on the
// OpenGL device (llvmpipe), 1280 x 720 so that UI units are pixels: the two
// panels' windows stand at their anchors, and the keyboard list's key bar
// moves one glyph column (60) right after a right press; the keyboard
// list's glyphs are the bound keys' caps.
// Set QEL_TEST_FRAME_OUT to a path to get the frames as PPM pictures
// (suffixed "panels", "bar", "bar1" and "caps").
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxkeyconfig.h"
#include "cmnuibuilder.h"
#include "cmnuigpufixture.h"
#include "icontablebuilder.h"
#include "input/input.h"
#include "input/rxkeyboard.h"
#include "kxpadinput.h"
#include "memory/zokxmemory.h"
#include "messagefilebuilder.h"
#include "mode/option/kxkeyconfighooks.h"
#include "mode/option/kxuioptionsettingkeyconfig.h"
#include "mode/option/kxuioptionsettingkeyconfigwindow.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "ui/kxuiclump.h"
#include "system/ui/draw/kxuifontapp.h"
#include "optionkeyconfigbuilder.h"
#include "os/os.h"
#include "saverecord.h"
#include "scriptedinputdevices.h"
#include "sys/kxconfigini.h"
#include "app/kxkeyconfigdefaults.h"
#include "app/kxkeyconfighooks.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "testtempdir.h"
#include "ui/kxuitransition.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

class KeyConfigPageGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    const std::vector<testsupport::GameDataFile> caps = testsupport::BuildKeyIconFiles();
    ASSERT_FALSE(caps.empty());
    ASSERT_TRUE(sys_->Write(testsupport::kKeyIconFile, caps.front().bytes));
    resources_.RequestLoad(testsupport::kKeyIconFile, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(testsupport::kKeyIconFile), 2u);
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
    system_->SetupInput(8, 7);
    for (int p = 0; p < 8; ++p) system_->SetPlayerDevice(p, p);
    dev_.connected[0] = true;
    system_->SetInputOwner(kxPadInput::kInputOwner);
    kxGame::Get().owned.duelManager = &duel_;
    save_ = std::make_unique<ScopedSaveRecord>();
  }
  void ReleaseWindow() override {
    if (page_ != nullptr) kxDelete(page_);
    page_ = nullptr;
    save_.reset();
    kxGame::Get().owned.duelManager = nullptr;
    for (int p = 0; p < kKeyBindingProfiles; ++p)
      for (int s = 0; s < kKeyBindingSets; ++s)
        std::memcpy(GetKeyboardBindings(p, s), savedBindings_[p][s], sizeof savedBindings_[p][s]);
    ResetKeyConfigState();
    kxSetKeyConfigHooks(nullptr);
    EXPECT_EQ(chdir(cwd_.c_str()), 0);
    ResetConfigIniPath();
  }
  void Frame() {
    clock_.AdvanceMilliseconds(16);
    system_->MarkInputChanged();
    system_->UpdateInput();
    page_->Ctrl();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  void Press(uint32_t buttons) {
    dev_.Hold(0, buttons, buttons);
    dev_.pads[0].repeat = buttons;
    Frame();
    dev_.Hold(0, 0, 0);
    dev_.pads[0].repeat = 0;
    Frame();
  }
  // Texels within 8 of the colour (0xRRGGBBAA) in the box.
  static int Count(const std::vector<uint32_t>& px, uint32_t rgba, int x0, int y0, int x1, int y1, double* meanX) {
    int n = 0;
    double sum = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const uint32_t p = At(px, uint32_t(x), uint32_t(y));
        if (std::abs(int(p & 0xFF) - int(rgba >> 24)) > 8 ||
            std::abs(int(p >> 8 & 0xFF) - int(rgba >> 16 & 0xFF)) > 8 ||
            std::abs(int(p >> 16 & 0xFF) - int(rgba >> 8 & 0xFF)) > 8)
          continue;
        ++n;
        sum += x;
      }
    }
    if (meanX != nullptr) *meanX = n > 0 ? sum / n : -1.0;
    return n;
  }
  std::vector<uint32_t> Draw(const char* suffix) {
    const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { page_->Draw(); });
    SaveFrame(px, suffix);
    return px;
  }

  os::FakeClock clock_{1000000};
  testsupport::ScriptedInputDevices dev_;
  testsupport::TestTempDir dir_;
  std::string cwd_;
  int32_t savedBindings_[kKeyBindingProfiles][kKeyBindingSets][kKeyBindingButtons];
  std::vector<uint8_t> textPayload_;
  kxDuelManager duel_;
  std::unique_ptr<ScopedSaveRecord> save_;
  kxUiOptionSettingKeyConfig* page_ = nullptr;
};

TEST_F(KeyConfigPageGpu, PanelsStandAtTheirAnchorsAndTheKeyBarFollowsTheColumn) {
  page_ = kxNew<kxUiOptionSettingKeyConfig>(0, 0);
  page_->Reset();
  page_->RequestOpenClose(0);
  for (int i = 0; i < 60; ++i) Frame();
  kxKeyConfigPanel* panel = page_->GetPanel(0);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(page_->GetPanel(1), nullptr);
  ASSERT_EQ(panel->GetWindow()->GetPhase(), kxUiTransition::kOpened);
  ASSERT_EQ(page_->GetPanel(1)->GetConnectPrompt()->GetPhase(), kxUiTransition::kOpened);

  // The windows' centre colour around both anchors, none between them.
  const std::vector<uint32_t> px = Draw("panels");
  const uint32_t frame = testsupport::kMenuWindowCentreColour;
  EXPECT_GT(Count(px, frame, 250, 300, 450, 420, nullptr), 2000) << "panel 0";
  EXPECT_GT(Count(px, frame, 830, 330, 1030, 390, nullptr), 2000) << "panel 1";
  EXPECT_EQ(Count(px, frame, 620, 300, 660, 420, nullptr), 0) << "between the panels";

  // The keyboard list, the cursor on the first key row: the bar moves one
  // column right.
  Press(0x20);
  ASSERT_EQ(panel->IsKeyboardList(), 1);
  for (int i = 0; i < 6; ++i) Press(0x40);
  for (int i = 0; i < 4; ++i) Frame();
  ASSERT_GT(panel->GetWindow()->GetList()->cursor, 0);
  double before = 0, after = 0;
  const int n0 = Count(Draw("bar"), testsupport::kKeyBarColour, 0, 0, 640, 720, &before);
  Press(0x20);
  for (int i = 0; i < 2; ++i) Frame();
  ASSERT_EQ(panel->GetWindow()->shownSet, 1);
  const int n1 = Count(Draw("bar1"), testsupport::kKeyBarColour, 0, 0, 640, 720, &after);
  EXPECT_GT(n0, 200);
  EXPECT_NEAR(n1, n0, n0 / 10);
  EXPECT_NEAR(after - before, 60.0, 2.0);
}

// The battle keys in the keyboard list: each bound key is drawn as its key
// cap, the picture of the key-icon set the key's icon number picks, the
// key's name printed on the cap's face. A key the layout names outside
// ASCII (the German board's "ß" on the key right of 0) has its cap too.
TEST_F(KeyConfigPageGpu, KeyboardListDrawsTheBoundKeysCaps) {
  struct GermanNames {
    platform::input::ScriptedKeyNames names;
    GermanNames() { platform::input::SetKeyNameSource(&names); }
    ~GermanNames() { platform::input::SetKeyNameSource(nullptr); }
  } layout;
  const uint32_t minusScan = platform::input::ScanCodeFromDeviceUsage(45);
  layout.names.names[minusScan] = u"\u00DF";
  // The light attack's second set on that key (row 4; its first set is R).
  const int32_t sharpS = static_cast<int32_t>(rxKeyUsageFromScanCode(minusScan));
  ASSERT_NE(sharpS, 0);
  GetKeyboardBindings(0, 1)[kxKeyConfig::GetRowKeySlot(0, 4)] = sharpS;
  page_ = kxNew<kxUiOptionSettingKeyConfig>(0, 0);
  page_->Reset();
  page_->RequestOpenClose(0);
  for (int i = 0; i < 60; ++i) Frame();
  kxKeyConfigPanel* panel = page_->GetPanel(0);
  ASSERT_NE(panel, nullptr);
  Press(0x20);
  ASSERT_EQ(panel->IsKeyboardList(), 1);
  for (int i = 0; i < 4; ++i) Frame();
  kxUiOptionSettingKeyConfigWindow* window = panel->GetWindow();
  const std::vector<uint32_t> px = Draw("caps");
  const float dy = 0.575f * window->GetRowTextHeight();
  struct Case {
    const char* name;
    int32_t column, row, item;
    int32_t cap;  // the key-icon number of the bound key
  } const cases[] = {
      {"up: the up arrow key", 0, 0, 1, 53},
      {"up, second set: W", 1, 0, 1, 76 + ('W' - 'A')},
      {"light attack: R", 0, 4, 5, 76 + ('R' - 'A')},
      {"light attack, second set: the key named \u00DF", 1, 4, 5, 123},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiClump* glyph = window->GetGlyph(c.column, c.row);
    ASSERT_NE(glyph, nullptr);
    EXPECT_NE(glyph->visible, 0u);
    ASSERT_NE(glyph->GetClump(), nullptr);
    std::vector<uint32_t> patterns;
    glyph->GetClump()->ForEachModel([&](const zokxModel* m) { patterns.push_back(m->pattern); });
    ASSERT_FALSE(patterns.empty());
    for (uint32_t p : patterns) EXPECT_EQ(p, static_cast<uint32_t>(c.cap));
    // On the screen: the cap's face colour (its commonest texel) fills much
    // of the glyph's box, and its white lettering stands on it.
    zokxVector2 at;
    ASSERT_TRUE(window->GetKeyAnchor(c.item, &at));
    const int x = int(at.x + float(c.column) * kxUiOptionSettingKeyConfigWindow::kColumnStep), y = int(at.y + dy);
    std::map<uint32_t, int> texels;
    for (uint32_t t : testsupport::KeyCapTexels(c.cap))
      if ((t & 0xFF) == 0xFF) ++texels[t];
    ASSERT_FALSE(texels.empty());
    const uint32_t face = std::max_element(texels.begin(), texels.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                          })->first;
    int faceTexels = 0, lettering = 0;
    for (int ty = y - 12; ty < y + 12; ++ty)
      for (int tx = x - 12; tx < x + 12; ++tx) {
        const uint32_t p = At(px, uint32_t(tx), uint32_t(ty));
        bool near = true;
        for (int k = 0; k < 3; ++k)
          near = near && std::abs(int(p >> (8 * k) & 0xFF) - int(face >> (24 - 8 * k) & 0xFF)) <= 10;
        if (near) ++faceTexels;
        if ((p & 0xFF) >= 0xC0 && (p >> 8 & 0xFF) >= 0xC0 && (p >> 16 & 0xFF) >= 0xC0) ++lettering;
      }
    EXPECT_GT(faceTexels, 150) << "the cap's face";
    EXPECT_GT(lettering, 5) << "the cap's lettering";
  }
}

}  // namespace
