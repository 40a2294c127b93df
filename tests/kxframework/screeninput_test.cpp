#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kxscreeninputmanager.h"
#include "kxtgbinaccess.h"
#include "ui/kxuiobject.h"
#include "zokxrapidxml.h"

namespace {

using Area = kxScreenInputManager::Area;

// The pointer record and cursor calls the fake system object serves.
struct FakePointer {
  bool present = true;
  kxPointerRecord record;
  int32_t frameRate = 60;
  std::vector<bool> cursorCalls;
};
FakePointer g_fake;

constexpr uint32_t kConfirm = 0x10;
constexpr uint32_t kCancel = 0x20;

class ScreenInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_fake = FakePointer{};
    kxScreenInputHooks hooks;
    hooks.getPointerRecord = [](int32_t owner, kxPointerRecord* record) {
      if (!g_fake.present || owner != kxScreenInputManager::kInputOwner) return false;
      *record = g_fake.record;
      return true;
    };
    hooks.getFrameRate = [] { return g_fake.frameRate; };
    hooks.getConfirmMask = [] { return kConfirm; };
    hooks.getCancelMask = [] { return kCancel; };
    hooks.showCursor = [](bool show) { g_fake.cursorCalls.push_back(show); };
    kxSetScreenInputHooks(&hooks);
  }
  void TearDown() override { kxSetScreenInputHooks(nullptr); }

  // One frame with the pointer at (x, y) and the given buttons going down.
  void Frame(float x, float y, uint32_t triggered = 0) {
    g_fake.record.x = x;
    g_fake.record.y = y;
    g_fake.record.triggered = triggered;
    input.Ctrl();
  }

  kxScreenInputManager input;
};

struct HitCase {
  const char* label;
  Area area;
  int32_t px, py;
  int64_t expected;  // squared distance from the centre, -1 for a miss
};

Area MakeArea(int32_t type, int32_t x, int32_t y, int32_t w, int32_t h) {
  Area a;
  a.type = type;
  a.x = x;
  a.y = y;
  a.w = w;
  a.h = h;
  return a;
}

TEST(ScreenInputHitTest, AreaShapes) {
  const Area rect = MakeArea(kxScreenInputManager::kRectangle, 10, 10, 100, 50);  // centre (60, 35)
  const Area circle = MakeArea(kxScreenInputManager::kCircle, 0, 0, 100, 40);     // centre (50, 20), r 20
  const Area poly = MakeArea(kxScreenInputManager::kPolygon, 100, 100, 100, 50);  // default offsets
  // Polygon corners: (100, 100), (210, 90), (200, 150), (90, 160); centre (150, 125).
  const HitCase cases[] = {
      {"rect top-left corner", rect, 10, 10, 3125},
      {"rect bottom-right corner", rect, 110, 60, 2500 + 625},
      {"rect one right of the edge", rect, 111, 60, -1},
      {"rect one above the edge", rect, 60, 9, -1},
      {"circle on its radius", circle, 50, 40, 400},
      {"circle one past its radius", circle, 50, 41, -1},
      {"circle radius is half the height", circle, 0, 20, -1},
      {"polygon centre", poly, 150, 125, 0},
      {"polygon top-right corner past the rectangle", poly, 205, 95, 55 * 55 + 30 * 30},
      {"polygon corner point", poly, 100, 100, -1},
      {"polygon on the top edge", poly, 111, 99, -1},
      {"polygon just inside the top edge", poly, 111, 100, 39 * 39 + 25 * 25},
      {"polygon on the bottom edge", poly, 189, 151, -1},
      {"polygon left of the left edge", poly, 95, 110, -1},
      {"unknown type", MakeArea(7, 0, 0, 100, 100), 50, 50, -1},
  };
  for (const HitCase& c : cases) {
    EXPECT_EQ(kxScreenInputManager::HitTest(c.area, c.px, c.py), c.expected) << c.label;
  }
}

constexpr char kLayout[] =
    "<info><_array num=\"2\">"
    "<set><name>Title</name><_array num=\"3\">"
    "<collision><name>Item</name><x>0</x><y>0</y><w>100</w><h>40</h></collision>"
    "<collision><name>Back</name><x>0</x><y>100</y></collision>"
    "<collision><name>Item</name><type>1</type><x>200</x><y>0</y><w>300</w><h>40</h></collision>"
    "</_array></set>"
    "<set><name>Other</name><_array num=\"1\">"
    "<collision><name>Item</name><x>500</x><y>500</y></collision>"
    "</_array></set>"
    "</_array></info>";

TEST_F(ScreenInputTest, NamedAreasFromALayout) {
  ASSERT_EQ(input.LoadAreasFromMemory(kLayout, static_cast<int32_t>(std::strlen(kLayout))), 1);
  EXPECT_EQ(input.GetAreaSetCount(), 2);
  struct Case {
    const char* label;
    float x, y;
    const char* layout;
    const char* area;
    int32_t expected;
  };
  const Case cases[] = {
      {"first Item", 50, 20, "Title", "Item", 0},
      {"second Item (circle)", 350, 20, "Title", "Item", 1},
      {"circle radius from h", 350, 41, "Title", "Item", -1},
      {"Back takes default size", 100, 200, "Title", "Back", 0},
      {"Item of the other set", 550, 550, "Other", "Item", 0},
      {"other set's area not in Title", 550, 550, "Title", "Item", -1},
      {"unknown layout", 50, 20, "Nope", "Item", -1},
      {"layout name is exact", 50, 20, "title", "Item", -1},
  };
  for (const Case& c : cases) {
    Frame(c.x, c.y);
    EXPECT_EQ(input.HitTestArea(c.layout, c.area), c.expected) << c.label;
  }
  // A layout nested past what the reader takes is no layout.
  std::string deep;
  for (int32_t i = 0; i <= zokxXmlDocument::kMaxDepth; ++i) deep += "<info>";
  kxScreenInputManager other;
  EXPECT_EQ(other.LoadAreasFromMemory(deep.data(), static_cast<int32_t>(deep.size())), 0);
  EXPECT_EQ(other.GetAreaSetCount(), 0);
}

TEST_F(ScreenInputTest, LayoutFromAContainerChunk) {
  static const std::string layout = kLayout;
  static int releases;
  releases = 0;
  kxTgbinAccess access;
  access.loadAndWait = [](const char* path) { return std::strcmp(path, "ui/title.tgbin") == 0; };
  access.findBinaryChunk = [](const char*, const char* name, const uint8_t** data, int32_t* size) {
    if (std::strcmp(name, "info") != 0) return false;
    *data = reinterpret_cast<const uint8_t*>(layout.data());
    *size = static_cast<int32_t>(layout.size());
    return true;
  };
  access.release = [](const char*) { ++releases; };
  kxSetTgbinAccess(&access);
  EXPECT_EQ(input.LoadAreasFromTgbin("ui/title.tgbin", 0), 0);  // disabled
  EXPECT_EQ(input.LoadAreasFromTgbin("ui/missing.tgbin", 1), 0);
  EXPECT_EQ(releases, 1);  // a failed load's record goes too
  EXPECT_EQ(input.LoadAreasFromTgbin("ui/title.tgbin", 1), 1);
  EXPECT_EQ(releases, 2);
  EXPECT_EQ(input.GetAreaSetCount(), 2);
  kxSetTgbinAccess(nullptr);
}

TEST_F(ScreenInputTest, PointerIsConvertedAndTruncatedToTheReferenceSpace) {
  kxScreenInputHooks hooks;
  hooks.getPointerRecord = [](int32_t, kxPointerRecord* record) {
    *record = g_fake.record;
    return true;
  };
  hooks.windowToReference = [](float x, float y, float* ox, float* oy) {  // a 2560 x 1440 window
    *ox = x * 0.5f;
    *oy = y * 0.5f;
  };
  kxSetScreenInputHooks(&hooks);
  Frame(2559.0f, 3.0f);
  EXPECT_EQ(input.GetPointerX(), 1279);
  EXPECT_EQ(input.GetPointerY(), 1);
  EXPECT_EQ(input.IsInRect(1279, 1, 1279, 1), 1);
  EXPECT_EQ(input.IsInRect(0, 2, 1280, 720), 0);
  EXPECT_EQ(input.GetTestedRectCount(), 2);
  input.Draw();
  EXPECT_EQ(input.GetTestedRectCount(), 0);
}

TEST_F(ScreenInputTest, ClicksAndSuspension) {
  const uint32_t both = kxScreenInputManager::kLeftButton | kxScreenInputManager::kRightButton;
  Frame(100, 100);
  Frame(100, 100, both);
  g_fake.record.held = both;
  EXPECT_EQ(input.IsActive(), 1);
  EXPECT_EQ(input.IsButtonTriggered(kxScreenInputManager::kRightButton), 1);
  EXPECT_EQ(input.GetButtonTriggers(), kConfirm | kCancel);

  input.SetLeftButtonOnly();  // a right click cancels and is never reported
  EXPECT_EQ(input.IsActive(), 0);
  EXPECT_EQ(input.IsButtonTriggered(kxScreenInputManager::kRightButton), 0);
  EXPECT_EQ(input.GetButtonTriggers(), kConfirm);
  input.ClearLeftButtonOnly();

  input.Suspend();
  Frame(300, 300, both);
  EXPECT_EQ(input.GetPointerX(), -1);
  EXPECT_EQ(input.GetPointerY(), -1);
  EXPECT_EQ(input.IsActive(), 0);
  EXPECT_EQ(input.IsButtonTriggered(both), 0);
  EXPECT_EQ(input.GetButtonTriggers(), 0u);
  EXPECT_EQ(input.IsMouseButtonDown(kxScreenInputManager::kLeftButton), 1);  // held is not suspended
  input.Resume();
  Frame(300, 300);
  EXPECT_EQ(input.GetPointerX(), 300);

  g_fake.present = false;  // no record: nothing is down or inside
  EXPECT_EQ(input.IsMouseButtonDown(both), 0);
  EXPECT_EQ(input.IsInRect(0, 0, 1280, 720), 0);
}

TEST_F(ScreenInputTest, CursorHidesAfterThreeStillSecondsAndReturnsOnActivity) {
  input.SetCursorHideSeconds(3);
  Frame(100, 100);  // the first frame moves the pointer from (0, 0)
  for (int frame = 1; frame < 180; ++frame) Frame(100, 100);
  EXPECT_FALSE(input.IsCursorHidden()) << "179 still frames at 60 per second";
  Frame(100, 100);
  EXPECT_TRUE(input.IsCursorHidden()) << "180 still frames are 3 s";
  EXPECT_EQ(g_fake.cursorCalls, std::vector<bool>{false});

  Frame(101, 100);  // movement shows it at once
  EXPECT_FALSE(input.IsCursorHidden());
  for (int frame = 0; frame < 180; ++frame) Frame(101, 100);
  EXPECT_TRUE(input.IsCursorHidden());
  Frame(101, 100, kxScreenInputManager::kLeftButton);  // so does a click
  EXPECT_FALSE(input.IsCursorHidden());
  EXPECT_EQ(g_fake.cursorCalls, (std::vector<bool>{false, true, false, true}));

  g_fake.frameRate = 30;  // 90 frames at 30 per second
  for (int frame = 0; frame < 89; ++frame) Frame(101, 100);
  EXPECT_FALSE(input.IsCursorHidden());
  Frame(101, 100);
  EXPECT_TRUE(input.IsCursorHidden());
  input.SetCursorHideSeconds(-1);  // never hide: shown at once
  EXPECT_FALSE(input.IsCursorHidden());
  EXPECT_EQ(g_fake.cursorCalls.back(), true);
}

// A user-interface element that records its post-scale.
struct ScaledElement : kxUiObject {
  float scale = 0.0f;
  void SetPostScale(const zokxVector3& s) override { scale = s.x; }
  void Ctrl() override {}
  void Draw() override {}
};

TEST_F(ScreenInputTest, ScaledFormsSetThePostScaleOfTheHitElement) {
  ASSERT_EQ(input.LoadAreasFromMemory(kLayout, static_cast<int32_t>(std::strlen(kLayout))), 1);
  Frame(350, 20);  // over the second "Item" of "Title"
  ScaledElement a, b, c;
  EXPECT_EQ(input.IsInAreaScaled("Title", "Item", &a, 1.0f, 1.2f), 1);
  EXPECT_FLOAT_EQ(a.scale, 1.2f);
  EXPECT_EQ(input.IsInRectScaled(0, 0, 10, 10, &a, 0.9f, 1.1f), 0);
  EXPECT_FLOAT_EQ(a.scale, 0.9f);
  // The list form uses the current scene's layout; there is none here.
  kxUiObject* list[] = {&b, nullptr, &c};
  EXPECT_EQ(input.HitTestAreaScaledList("Item", list, 3, 1.0f, 1.5f), -1);
  EXPECT_FLOAT_EQ(b.scale, 1.0f);
  EXPECT_FLOAT_EQ(c.scale, 1.0f);
}

}  // namespace
