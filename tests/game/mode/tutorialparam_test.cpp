// The tutorial pages' table from the content builder: pages in file order
// per tutorial, elements joining the page before them (and dropped before
// any page), the text colours, and payloads whose counts, offsets and
// strings point past their end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "mode/tutorial/kxtutorialparam.h"
#include "tutorialparambuilder.h"
#include "zokxhash.h"

namespace {

using testsupport::TutorialParamBuilder;
using testsupport::TutorialRow;

TutorialRow Page(const char* name, const char* node) {
  TutorialRow r;
  r.name = name;
  r.file = "data/ui/tutorial/game_tutorial.tgbin";
  r.node = node;
  return r;
}

TutorialRow Text(const char* id, int32_t colour) {
  TutorialRow r;
  r.kind = 1;
  r.node = id;
  r.target = "dmy_txt";
  r.anchor = 4;
  r.colour = colour;
  r.outline = 2.0f;
  return r;
}

TutorialParamBuilder TwoTutorials() {
  TutorialParamBuilder b;
  b.Add(Text("orphan", 0))
      .Add(Page("WELCOME_INTRO", "page_a"))
      .Add(Text("intro_t000", 3))
      .Add(Page("MAIN_MODE", "page_m"))
      .Add(Page("WELCOME_INTRO", "page_b"))
      .Add(Text("intro_t001", 0))
      .Add(Text("intro_t002", 7));
  return b;
}

TEST(TutorialParamTable, PagesInFileOrderWithTheirElements) {
  const std::vector<uint8_t> payload = TwoTutorials().Build();
  TutorialParam table;
  table.LoadPayload(payload.data(), payload.size());
  const uint32_t intro = NameCrc32String("WELCOME_INTRO");
  ASSERT_EQ(table.GetPageCount(intro), 2u);
  EXPECT_EQ(table.GetPageCount(NameCrc32String("MAIN_MODE")), 1u);
  EXPECT_EQ(table.GetPageCount(NameCrc32String("ONLINE")), 0u);
  EXPECT_EQ(table.FindPage(intro, 2), nullptr);
  const TutorialPage* first = table.FindPage(intro, 0);
  const TutorialPage* second = table.FindPage(intro, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->layoutNode, "page_a");
  EXPECT_EQ(first->layoutFile, "data/ui/tutorial/game_tutorial.tgbin");
  EXPECT_EQ(second->layoutNode, "page_b");
  // The orphan before any page is dropped.
  ASSERT_EQ(first->elements.size(), 1u);
  EXPECT_EQ(first->elements[0].name, "intro_t000");
  EXPECT_EQ(first->elements[0].target, "dmy_txt");
  EXPECT_EQ(first->elements[0].kind, TutorialElement::kText);
  EXPECT_EQ(first->elements[0].anchor, 4);
  EXPECT_FLOAT_EQ(first->elements[0].outline, 2.0f);
  ASSERT_EQ(second->elements.size(), 2u);
  EXPECT_EQ(TutorialParam::GetTextColour(first->elements[0].colour), 0xC52828FFu);
  EXPECT_EQ(TutorialParam::GetTextColour(second->elements[1].colour), 0x332600FFu);
  EXPECT_EQ(TutorialParam::GetTextColour(0), 0xFFFFFFFFu);
}

TEST(TutorialParamTable, OutOfBoundsCountsOffsetsAndStringsAreRefused) {
  const std::vector<uint8_t> good = TwoTutorials().Build();
  const uint32_t intro = NameCrc32String("WELCOME_INTRO");
  struct Case {
    const char* name;
    std::vector<uint8_t> payload;
    uint32_t introPages;
  };
  std::vector<Case> cases;
  // More records declared than there are: the ones there stay.
  cases.push_back({"count past the end", TwoTutorials().Build(1000), 2});
  // The first record past the payload: nothing.
  {
    std::vector<uint8_t> p = good;
    const uint64_t far = p.size() + 5;
    std::memcpy(p.data() + 8, &far, sizeof far);
    cases.push_back({"first record outside", p, 0});
  }
  // Cut inside the fourth record: the texts after the records are gone
  // with it, so no record has a name left.
  {
    std::vector<uint8_t> p(good.begin(), good.begin() + 16 + 88 * 4 + 40);
    cases.push_back({"cut inside a record", p, 0});
  }
  // The second intro page's name points outside: an element record now,
  // joining the main-mode page.
  {
    std::vector<uint8_t> p = good;
    const uint64_t far = uint64_t(1) << 40;
    std::memcpy(p.data() + 16 + 88 * 4, &far, sizeof far);
    cases.push_back({"name outside the payload", p, 1});
  }
  // A header too short to hold the offset.
  cases.push_back({"short header", std::vector<uint8_t>(good.begin(), good.begin() + 12), 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialParam table;
    table.LoadPayload(c.payload.data(), c.payload.size());
    EXPECT_EQ(table.GetPageCount(intro), c.introPages);
  }
  // A string without its terminator reads as empty: cut the payload inside
  // the last string (the last element's target node).
  std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  TutorialParam table;
  table.LoadPayload(cut.data(), cut.size());
  const TutorialPage* second = table.FindPage(intro, 1);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->elements.size(), 2u);
  EXPECT_EQ(second->elements[1].target, "");
  EXPECT_EQ(second->elements[1].name, "intro_t002");
  EXPECT_EQ(second->elements[0].target, "dmy_txt");
}

// A damaged record is said once per file, naming the file and the record,
// and read as before: a text outside the payload empty, a size or offset
// that is no number on the screen as the field's default.
TEST(TutorialParamTable, DamagedRecordsAreSaidOnceAndReadWithDefaults) {
  const std::vector<uint8_t> good = TwoTutorials().Build();
  const size_t intro = 16 + 88 * 2;  // "intro_t000", the first page's text
  struct Case {
    const char* name;
    size_t field;
    std::vector<uint8_t> bytes;
    const char* line;  // empty: nothing is said
  };
  const float huge = 1e30f, nan = std::nanf("");
  auto bytesOf = [](float f) {
    std::vector<uint8_t> b(4);
    std::memcpy(b.data(), &f, 4);
    return b;
  };
  const std::vector<Case> cases = {
      {"text offset outside",
       24,
       {0xff, 0xff, 0xff, 0x7f},
       "record 2 is damaged: a text lies outside the table; it reads as empty"},
      {"element of no kind",
       16,
       {9, 0, 0, 0},
       "record 2 is damaged: an element of neither kind, text or picture; it is not shown"},
      {"offset beyond the screen", 60, bytesOf(huge),
       "record 2 is damaged: a size or offset beyond the screen; it is read as its default"},
      {"outline not a number", 56, bytesOf(nan),
       "record 2 is damaged: a size or offset beyond the screen; it is read as its default"},
      {"colour beyond the colours", 44, {7, 0, 0, 0}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> p = good;
    std::memcpy(p.data() + intro + c.field, c.bytes.data(), c.bytes.size());
    const std::string file = std::string("data/param/") + c.name + ".bin.tgbin";
    testing::internal::CaptureStderr();
    TutorialParam table;
    table.LoadPayload(p.data(), p.size(), file.c_str());
    table.LoadPayload(p.data(), p.size(), file.c_str());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, *c.line ? "data: " + file + ": " + c.line + "\n" : std::string()) << "once, naming the file";
    const TutorialPage* first = table.FindPage(NameCrc32String("WELCOME_INTRO"), 0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->elements.size(), 1u);
    const TutorialElement& e = first->elements[0];
    EXPECT_FLOAT_EQ(e.offsetX, 0.0f);
    EXPECT_FLOAT_EQ(e.outline, c.field == 56 ? -1.0f : 2.0f);
    if (c.field == 24) EXPECT_EQ(e.name, "");
  }
}

// The table is the process's, and a game started by an earlier test may own
// it: the case runs in a child process, where that table is put away first.
void TheProcessWideTable() {
  if (GetTutorialParam() != nullptr) DestroyTutorialParam();
  ASSERT_EQ(GetTutorialParam(), nullptr);
  TutorialParam* made = CreateTutorialParam();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(GetTutorialParam(), made);
  // Without the file the table stays empty.
  made->Load();
  EXPECT_EQ(made->GetTutorialCount(), 0u);
  DestroyTutorialParam();
  EXPECT_EQ(GetTutorialParam(), nullptr);
}

TEST(TutorialParamTable, TheProcessWideTable) {
  EXPECT_EXIT(
      {
        TheProcessWideTable();
        std::fflush(stdout);
        _exit(testing::Test::HasFailure() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace

TEST(TutorialParamTable, TheGamesPagesCarryATextAndAPictureEach) {
  // The table the data folder ships: the battle's welcome pages (the
  // greeting, then the keys), the
  // main mode's tutorials, the online missions', the offline and online menus' and the arcade's, each page a text in
  // its own colour and a picture, every text id with a text of its own.
  const std::vector<uint8_t> payload = TutorialParamBuilder::Synthetic().Build();
  TutorialParam table;
  table.LoadPayload(payload.data(), payload.size());
  struct Case {
    const char* name;
    uint32_t pages;
  } const cases[] = {{"WELCOME_INTRO", 3},    {"MAIN_MODE", 3}, {"MAIN_MODE_RULE", 2}, {"MAIN_MODE_SECRET", 1},
                     {"MAIN_MODE_REWARD", 1}, {"GALLERY", 1},   {"CUSTOMIZE", 1},      {"ONLINE_MISSION", 1},
                     {"VERSUS_OFFLINE", 1},   {"ARCADE", 1},    {"ONLINE", 1},         {"CSEL_PLAYER_SETTING", 1},
                     {"CSEL_SUPPORT", 1},     {"PRACTICE", 1},  {"STAGE_SELECT", 1}};
  std::vector<std::string> shown;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t key = NameCrc32String(c.name);
    ASSERT_EQ(table.GetPageCount(key), c.pages);
    uint32_t previousColour = 0;
    for (uint32_t p = 0; p < c.pages; ++p) {
      const TutorialPage* page = table.FindPage(key, p);
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->layoutFile, "data/ui/tutorial/main_tutorial.tgbin");
      ASSERT_EQ(page->elements.size(), 2u);
      const TutorialElement& text = page->elements[0];
      const TutorialElement& picture = page->elements[1];
      EXPECT_EQ(text.kind, TutorialElement::kText);
      EXPECT_EQ(picture.kind, TutorialElement::kPicture);
      EXPECT_FALSE(picture.file.empty());
      const uint32_t colour = TutorialParam::GetTextColour(text.colour);
      if (p > 0) {
        EXPECT_NE(colour, previousColour) << "page " << p;
      }
      previousColour = colour;
      shown.push_back(text.name);
    }
  }
  EXPECT_EQ(shown, TutorialParamBuilder::SyntheticTextIds());
  for (const std::string& id : shown) {
    bool found = false;
    for (const testsupport::TutorialText& t : testsupport::TutorialTexts())
      found = found || (id == t.id && std::strlen(t.english) > 0 && std::strlen(t.japanese) > 0);
    EXPECT_TRUE(found) << id;
  }
}
