// The agreement windows over the generated documents: the page counter,
// paging and its arrows, the language list, the confirmation and its
// cancel, the decline that ends the window after its close and 20
// frames, and pages whose terms a reader can read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "owntexts.h"
#include "gamedatafolder.h"
#include "gpu/gpublocks.h"
#include "kxframework.h"
#include "mode/agreement/kxuiagreement.h"
#include "renderbridge/zokxzotformat.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuiicontext.h"
#include "zokxfont2param.h"
#include "system/ui/kxagreementtable.h"
#include "kxscreeninputmanager.h"
#include "titlebuilder.h"
#include "truetypefontbuilder.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxuisprite.h"
#include "uiwindowfixture.h"
#include "versusmenubuilder.h"
#include "zokxsystem.h"

namespace {

class AgreementTest : public testsupport::UiWindowFixture {
 protected:
  static constexpr uint32_t kLeft = 0x80, kRight = 0x20;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    for (const testsupport::GameDataFile& file : testsupport::BuildAgreementFiles()) {
      if (file.path.find("/_jpn/") == std::string::npos && file.path.find("/_eng/") == std::string::npos) continue;
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    zokxSystem::Get()->SelectLanguage(0);
  }
  // One frame with these buttons newly pressed.
  void Step(kxUiAgreementBase& window, uint32_t buttons = 0) {
    Press(buttons);
    window.Ctrl();
    Press(0);
  }
  // Frames until the window stands in `state` (at most `limit`).
  bool StepUntil(kxUiAgreementBase& window, int32_t state, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (window.GetState() == state) return true;
      Step(window);
    }
    return window.GetState() == state;
  }
  // Frames until its selection window stands open.
  bool SelectOpen(kxUiAgreementBase& window) {
    for (int i = 0; i < 200; ++i) {
      const kxUiSelectWindowApp* select = window.GetSelectWindow();
      if (select != nullptr && select->GetCurrentPhase() == kxUiTransition::kOpened) return true;
      Step(window);
    }
    return false;
  }
  // The texels (R, G, B, A bytes) of the texture the page element shows, as the
  // texture services were given it; empty when none was.
  std::vector<uint8_t> PageTexels(const kxUiSprite& page, int* width, int* height) {
    for (testsupport::FakeTextureServices::Creation& made : gpu_.creations) {
      if (made.baseId != page.textureId) continue;
      zokxZotRecord record;
      if (!zokxZotLocateRecord(made.container.data(), static_cast<uint32_t>(made.container.size()), 0, &record))
        return {};
      if (record.format != 0) return {};  // the pages are BC1 blocks
      *width = record.width;
      *height = record.height;
      std::vector<uint8_t> rgba(size_t(record.width) * record.height * 4);
      if (!gpu::decodeBlocks(gpu::Format::BC1Unorm, record.Data(), (record.width + 3) / 4 * 8, record.width,
                             record.height, rgba.data(), record.width * 4))
        return {};
      return rgba;
    }
    return {};
  }
  std::vector<uint8_t> names_;  // message texts a case adds
};

// What tesseract reads in a picture, enlarged twice (its letters are a
// page's small print), with runs of white space made one space.
std::string ReadPicture(const std::vector<uint8_t>& rgba, int w, int h) {
  char path[] = "/tmp/qel-agreement-page-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return "(no temporary file)";
  FILE* out = fdopen(fd, "wb");
  std::fprintf(out, "P6\n%d %d\n255\n", 2 * w, 2 * h);
  for (int y = 0; y < 2 * h; ++y)
    for (int x = 0; x < 2 * w; ++x) {
      std::fwrite(&rgba[(size_t(y / 2) * w + x / 2) * 4], 1, 3, out);
    }
  std::fclose(out);
  std::string read;
  if (FILE* ocr = popen((std::string("tesseract ") + path + " stdout 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, ocr)) > 0;) read.append(buffer, n);
    pclose(ocr);
  }
  std::remove(path);
  std::string words;
  for (char c : read) {
    const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
    if (space && (words.empty() || words.back() == ' ')) continue;
    words += space ? ' ' : c;
  }
  return words;
}

TEST_F(AgreementTest, CounterAndPagingStopAtBothEnds) {
  kxUiAgreementEula window;
  window.Open();
  ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
  Step(window);
  EXPECT_EQ(window.GetPageCountNow(), 27) << "the Japanese licence";
  EXPECT_STREQ(window.GetCounterText(), " 1/27");
  EXPECT_FALSE(window.IsLeftArrowDrawn());
  EXPECT_TRUE(window.IsRightArrowDrawn());
  ASSERT_NE(window.GetPageElement(), nullptr);
  sound_.played.clear();
  Step(window, kLeft);
  EXPECT_EQ(window.GetPage(), 0) << "stops at the first page";
  EXPECT_TRUE(sound_.played.empty());
  Step(window, kRight);
  Step(window, kRight);
  Step(window);
  EXPECT_STREQ(window.GetCounterText(), " 3/27");
  EXPECT_EQ(sound_.played, (std::vector<int32_t>{0, 0}));
  for (int i = 0; i < 60; ++i) Step(window, i % 2 == 0 ? kRight : 0);
  Step(window);
  EXPECT_EQ(window.GetPage(), 26) << "stops at the last page";
  EXPECT_STREQ(window.GetCounterText(), "27/27");
  EXPECT_TRUE(window.IsLeftArrowDrawn());
  EXPECT_FALSE(window.IsRightArrowDrawn());
}

TEST_F(AgreementTest, ALeftClickOnAnArrowAreaPagesAndElsewhereDoesNothing) {
  const std::string areas = testsupport::PointerAreasXml();
  ASSERT_EQ(screenInput_.LoadAreasFromMemory(areas.data(), static_cast<int32_t>(areas.size())), 1);
  kxUiAgreementEula window;
  window.Open();
  ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
  Step(window);
  const auto click = [&](float x, float y) {
    PointerFrame(x, y, kxScreenInputManager::kLeftButton);
    Step(window);
    PointerFrame(x, y, 0);
  };
  click(1140, 335);
  click(1140, 335);
  EXPECT_EQ(window.GetPage(), 2) << "two clicks on the right arrow";
  click(140, 335);
  EXPECT_EQ(window.GetPage(), 1) << "one on the left arrow";
  click(640, 335);
  PointerFrame(1140, 335, 0);
  Step(window);
  EXPECT_EQ(window.GetPage(), 1) << "a click beside the arrows, or a pointer resting on one, pages nothing";
}

TEST_F(AgreementTest, JapanesePrivacyPolicyHasOnePageAndNoArrow) {
  kxUiAgreementPp window;
  window.Open();
  ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
  Step(window, kRight);
  Step(window);
  EXPECT_STREQ(window.GetCounterText(), " 1/ 1");
  EXPECT_FALSE(window.IsLeftArrowDrawn());
  EXPECT_FALSE(window.IsRightArrowDrawn());
}

TEST_F(AgreementTest, LanguageListKeepsThePageForTheSameLanguageAndRestartsForAnother) {
  struct Row {
    const char* name;
    uint32_t move;  // pressed on the open list before deciding
    int32_t language;
    int32_t page;
    int32_t pages;
  };
  // The list starts on Japanese (row 5); up reaches Spanish (row 4).
  const Row rows[] = {{"same language", 0, 0, 2, 27}, {"another language", kUp, 3, 0, 22}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kxUiAgreementEula window;
    window.Open();
    ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
    Step(window, kRight);
    Step(window, kRight);
    Step(window, kxUiAgreementBase::kLanguageButton);
    ASSERT_TRUE(SelectOpen(window));
    if (row.move != 0) Step(window, row.move);
    Step(window, kDecide);
    ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
    EXPECT_EQ(window.GetLanguage(), row.language);
    EXPECT_EQ(window.GetPage(), row.page);
    EXPECT_EQ(window.GetPageCountNow(), row.pages);
  }
}

// The characters a text object draws: those of its glyph runs, a
// character the font lacks left out or drawn as its stand-in.
std::string DrawnCharacters(const zokxText& text) {
  std::string drawn;
  for (const zokxFont2Param* run : text.GetRuns())
    if (run != nullptr && run->kind == 1 && run->glyph != nullptr) drawn += run->text;
  return drawn;
}

// In Japanese the language list names each language in its own script,
// each in that language's generated list font, which must hold every
// character of the name: a character the font lacks is left out of the
// drawn name.
TEST_F(AgreementTest, JapaneseLanguageListDrawsEveryNameWhole) {
  // Under the path the list asks for (the fixture resolves no "_SPEC").
  for (const testsupport::GameDataFile& file : testsupport::BuildLangSelectFontFiles()) {
    const size_t spec = file.path.find("/HIGH_SPEC/");
    if (spec == std::string::npos) continue;
    const std::string path = file.path.substr(0, spec) + "/_SPEC/" + file.path.substr(spec + 11);
    ASSERT_TRUE(sys_.Write(path, file.bytes));
    resources_.RequestLoad(path.c_str(), nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path.c_str()), 2u) << path;
  }
  std::vector<testsupport::MessageRecordSpec> records;
  for (const testsupport::TitleText& t : testsupport::TitleTexts()) {
    testsupport::MessageRecordSpec r;
    r.id = t.id;
    r.text = t.japanese;
    records.push_back(r);
  }
  names_ = testsupport::BuildMessagePayload(records);
  messages_.AddTablePayload(NameCrc32String("messageTitle"), "messageTitle", -1, names_.data(),
                            static_cast<uint32_t>(names_.size()));
  kxUiAgreementEula window;
  window.Open();
  ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
  Step(window, kxUiAgreementBase::kLanguageButton);
  ASSERT_TRUE(SelectOpen(window));
  auto* list = dynamic_cast<kxUiSelectListAppRowTexts*>(window.GetSelectWindow()->GetList());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(static_cast<int32_t>(list->rowTexts.size()), kxAgreementLanguageCount);
  int32_t scripts = 0;
  for (int32_t i = 0; i < kxAgreementLanguageCount; ++i) {
    const std::string name = list->GetRow(i)->text;
    SCOPED_TRACE(name);
    kxUiFontApp* text = list->rowTexts[i];
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetTextObject(), nullptr);
    text->GetTextObject()->SetString(name.c_str());
    const std::vector<uint32_t> codes = testsupport::CodesOf(name);
    if (std::any_of(codes.begin(), codes.end(), [](uint32_t c) { return c > 0x7F; })) ++scripts;
    EXPECT_EQ(DrawnCharacters(*text->GetTextObject()), name);
  }
  EXPECT_GE(scripts, 4) << "the names in their own scripts";
}

TEST_F(AgreementTest, CancelReturnsToThePageAndDecliningEndsAfterTheCloseAndTwentyFrames) {
  kxUiAgreementData window;
  window.Open();
  ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
  Step(window, kRight);
  Step(window, kDecide);
  ASSERT_TRUE(SelectOpen(window));
  EXPECT_EQ(window.GetSelectWindow()->GetList()->cursor, 0) << "agree is preselected";
  Step(window, kCancel);
  ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
  EXPECT_EQ(window.GetPage(), 1) << "the same page";

  Step(window, kDecide);
  ASSERT_TRUE(SelectOpen(window));
  Step(window, kDown);
  Step(window, kDecide);
  ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kOut));
  int afterClose = 0;
  for (int i = 0; i < 200 && !window.IsEnded(); ++i) {
    Step(window);
    if (window.GetWindow()->GetPhase() == kxUiTransition::kClosed) ++afterClose;
  }
  ASSERT_TRUE(window.IsEnded());
  EXPECT_EQ(window.GetAgreed(), 0);
  EXPECT_GE(afterClose, 20);
  EXPECT_LE(afterClose, 22);
}

// Each language folder's agreement page names its keys, and its question
// and answers read, in that folder's own language, from the folder's
// generated message table.
TEST_F(AgreementTest, EveryLanguageShowsItsOwnKeysAndQuestion) {
  kxMessageManager messages;
  kxMessageManager* const saved = kxFramework::Get().messages;
  kxFramework::Get().messages = &messages;
  std::vector<uint8_t> table;
  auto shown = [&](const char* folder) {
    messages.RemoveAll();
    table = testsupport::BuildMessagePayload(
        testsupport::GameMessageTable(std::string("data/message/WIN64/") + folder + "/messageInfo.bin.tgbin"));
    messages.AddTablePayload(NameCrc32String("messageInfo"), "messageInfo", -1, table.data(),
                             static_cast<uint32_t>(table.size()));
    std::vector<std::string> texts;
    kxUiAgreementEula window;
    window.Open();
    EXPECT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
    Step(window);
    if (window.GetKeyHelp() != nullptr)
      for (const kxUiKeyHelpEntry* entry : window.GetKeyHelp()->GetEntries())
        texts.push_back(entry->string != nullptr ? entry->string : "(none)");
    Step(window, kDecide);
    EXPECT_TRUE(SelectOpen(window));
    if (const kxUiSelectWindowApp* select = window.GetSelectWindow())
      for (int32_t i = 0; i < select->list->GetPlainRowCount(); ++i)
        texts.push_back(select->list->GetRow(i)->text != nullptr ? select->list->GetRow(i)->text : "(none)");
    return texts;
  };
  const std::vector<std::string> english = shown("eng");
  ASSERT_GE(english.size(), 4u) << "the page and language keys, agree and decline";
  for (const char* folder : {"jpn", "fre", "spa", "ger", "ita", "kor", "cht", "chs"}) {
    SCOPED_TRACE(folder);
    // "OK" is said so in every language, "Page" in French too.
    testsupport::ExpectOwnTexts(folder, shown(folder), english, {{"*", "OK"}, {"fre", "Page"}},
                                [](const std::string& e) { return e == "(none)"; });
  }
  kxFramework::Get().messages = saved;
}

// The page a window shows is drawn at a size a reader reads (not a
// thumbnail), and its picture holds the document's terms as words: its
// title and language, its page number and its numbered sections.
TEST_F(AgreementTest, APageShowsItsDocumentsTermsReadably) {
  struct Row {
    const char* name;
    int document;  // licence, privacy policy, data analysis
    int32_t language;
    int pageTurns;
    std::vector<std::string> words;
  };
  const Row rows[] = {
      {"the English licence's first page",
       0,
       1,
       0,
       {"Licence Agreement (English)", "Page 1 of 18", "1. Grant of licence", "personal, non-exclusive licence"}},
      {"the English privacy policy's third page",
       1,
       1,
       2,
       {"Privacy Policy (English)", "Page 3 of 6", "5. Your choices"}},
      {"the Japanese data analysis's last page",
       2,
       0,
       1,
       {"Data Analysis (Japanese)", "Page 2 of 2", "3. Your answer"}},
  };
  ASSERT_EQ(std::system("command -v tesseract >/dev/null"), 0)
      << "no tesseract (tools/install-deps.sh installs tesseract-ocr)";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    zokxSystem::Get()->SelectLanguage(row.language);
    kxUiAgreementEula licence;
    kxUiAgreementPp privacy;
    kxUiAgreementData data;
    kxUiAgreementBase* const windows[3] = {&licence, &privacy, &data};
    kxUiAgreementBase& window = *windows[row.document];
    window.Open();
    ASSERT_TRUE(StepUntil(window, kxUiAgreementBase::kMain));
    for (int i = 0; i < row.pageTurns; ++i) {
      Step(window, kRight);
      Step(window);
    }
    ASSERT_EQ(window.GetPage(), row.pageTurns);
    const kxUiSprite* page = window.GetPageElement();
    ASSERT_NE(page, nullptr);
    // Its drawn size: nearly half the 1080-unit window's width or more, in
    // the middle of the window (1080 x 600 around 640, 330).
    const zokxVector2 corner = kxUiSprite::GetAnchorOffset(page->anchor, page->size);
    const float x0 = page->position.x + corner.x * page->GetScale().x;
    const float y0 = page->position.y + corner.y * page->GetScale().y;
    const float drawnWidth = page->size.x * page->GetScale().x, drawnHeight = page->size.y * page->GetScale().y;
    EXPECT_GE(drawnWidth, 480.0f);
    EXPECT_GE(drawnHeight, 270.0f);
    EXPECT_NEAR(x0 + drawnWidth / 2, 640.0f, 1.0f) << "left edge " << x0;
    EXPECT_GE(y0, 30.0f);
    EXPECT_LE(y0 + drawnHeight, 630.0f);
    int w = 0, h = 0;
    const std::vector<uint8_t> texels = PageTexels(*page, &w, &h);
    ASSERT_FALSE(texels.empty()) << "no BC1 texture of the page was made";
    EXPECT_EQ(w, static_cast<int>(page->size.x));
    EXPECT_EQ(h, static_cast<int>(page->size.y));
    const std::string read = ReadPicture(texels, w, h);
    for (const std::string& words : row.words)
      EXPECT_NE(read.find(words), std::string::npos) << words << " in: " << read;
  }
}

}  // namespace
