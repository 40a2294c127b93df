// The creators of the game's text element: the font file of the language
// (through the path token or with the code put in), the per-language
// metrics of the text object, and an element without a text object when
// the font file is missing. Font files come from the content builder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "asciifontbuilder.h"
#include "faketextureservices.h"
#include "kxframework.h"
#include "std/zokxreplacepathmanager.h"
#include "system/ui/draw/kxfontlanguage.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuiicontext.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"
#include "ui/kxuiresourcemanager.h"
#include "zokxsystem.h"
#include "zokxtext.h"

namespace {

class FontLanguage : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxTextureIdManager::Create(32);
    zokxTextInitialize();
    if (zokxSystem::Get() == nullptr) ownSystem_ = zokxSystem::Create();
    zokxReplacePathManager::Create();
    resources_.Init();
    kxFramework::Get().uiResources = &resources_;
    kxInstallFontAppMaker();
  }
  void TearDown() override {
    elements_.clear();
    kxFramework::Get().uiResources = nullptr;
    zokxReplacePathManager::Destroy();
    zokxSystem::Get()->SelectLanguage(0);
    if (ownSystem_ != nullptr) zokxSystem::Destroy();
    testsupport::TgbinLoadSystem::ReleaseDocuments();
    zokxTextTerminate();
    zokxTextureIdManager::Destroy();
  }
  // Writes a font file under its literal path and loads `requested` (the
  // same path, or one whose token resolves to it).
  void Provide(const std::string& file, const std::string& chunk, const char* requested) {
    testsupport::TgbinWriter w;
    w.AddChunk("zokxChunkFont", chunk, testsupport::BuildAsciiFontChunkPayload({}), 0, file);
    ASSERT_TRUE(sys_.Write(file, w.Write()));
    resources_.RequestLoad(requested, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(requested), 2u) << requested;
  }
  void Language(int32_t language, const char* code) {
    zokxSystem::Get()->SelectLanguage(language);
    zokxReplacePathManager::Get()->Clear();
    zokxReplacePathManager::Get()->AddReplacement("%LANG_FONT%", code);
  }
  kxUiFontApp* Keep(kxUiFontApp* element) {
    elements_.emplace_back(element);
    return element;
  }

  testsupport::FakeTextureServices gpu_;
  testsupport::TgbinLoadSystem sys_;
  kxUiResourceManager resources_;
  zokxSystem* ownSystem_ = nullptr;
  std::vector<std::unique_ptr<kxUiFontApp>> elements_;
};

TEST_F(FontLanguage, CreatorsPickTheFontAndMetricsOfTheLanguage) {
  Language(9, "kor");
  Provide("data/ui/font/_SPEC/tggame_cmn_kor.tgbin", "tggame_cmn", kxCommonFontPath);
  Provide("data/ui/font/_SPEC/tggame_cmn_cmn.tgbin", "tggame_cmn", "data/ui/font/_SPEC/tggame_cmn_cmn.tgbin");
  Provide("data/ui/font/lang_select/_SPEC/tglang_kor.fnt.tgbin", "tglang_kor",
          "data/ui/font/lang_select/_SPEC/tglang_kor.fnt.tgbin");
  Language(0, "jpn");
  Provide("data/ui/font/WIN64/tggame_all_jpn.tgbin", "tggame_all", kxAllFontPath);

  struct Case {
    const char* name;
    int32_t language;
    int kind;  // 0 CreateText (-1), 1 CreateText (2), 2 CreateAllText, 3 CreateLangSelectText (9)
    float glyphScale, offset, textScale;
  };
  const Case cases[] = {
      {"common font in Korean, through the token", 9, 0, 0.85f, -4.0f, 0.8f / 1.5f},
      {"common font of French, by its code", 9, 1, 0.84f, 0.0f, 0.8f / 1.5f},
      {"full font in Japanese takes English metrics", 0, 2, 0.84f, 0.0f, 0.8f},
      {"Korean selection font in English", 1, 3, 0.85f, 0.0f, 0.8f / 1.5f},
  };
  for (const Case& c : cases) {
    zokxSystem::Get()->SelectLanguage(c.language);
    kxUiFontApp* e = Keep(c.kind == 0   ? kxUiFontApp::CreateText(0, 5, -1)
                          : c.kind == 1 ? kxUiFontApp::CreateText(0, 5, 2)
                          : c.kind == 2 ? kxUiFontApp::CreateAllText(0, 5)
                                        : kxUiFontApp::CreateLangSelectText(9, 5));
    ASSERT_NE(e, nullptr) << c.name;
    ASSERT_NE(e->GetTextObject(), nullptr) << c.name;
    EXPECT_FLOAT_EQ(e->GetTextObject()->glyphScale, c.glyphScale) << c.name;
    EXPECT_FLOAT_EQ(e->GetTextObject()->baselineShift, c.offset) << c.name;
    EXPECT_FLOAT_EQ(e->GetTextObject()->sizeScale, c.textScale) << c.name;
    EXPECT_EQ(e->GetLayerIndex(), 5) << c.name;
  }
  EXPECT_EQ(std::string(elements_[1]->GetFontFile()), "data/ui/font/_SPEC/tggame_cmn_cmn.tgbin");

  // A missing font: an element without a text object, on which the setters
  // that need one do nothing.
  kxUiFontApp* missing = Keep(kxUiFontApp::CreateLangSelectText(11, 5));
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetTextObject(), nullptr);
  missing->SetLineSpacing(9);
  missing->SetText("x");
  EXPECT_FLOAT_EQ(missing->GetLineSpacing(), 0.0f);
  EXPECT_FLOAT_EQ(missing->GetTextWidth(), 0.0f);
  missing->Draw();
}

TEST_F(FontLanguage, LanguageTables) {
  struct Case {
    int32_t language;
    bool cjk;
    const char* code;
    const char* select;
  };
  for (const Case& c : {Case{0, true, "jpn", "tglang_jpn"}, Case{1, false, "cmn", "tglang_oth"},
                        Case{9, true, "kor", "tglang_kor"}, Case{10, true, "cht", "tglang_cht"},
                        Case{11, true, "chs", "tglang_chs"}, Case{17, false, "cmn", "tglang_oth"}}) {
    EXPECT_EQ(kxIsCjkLanguage(c.language), c.cjk) << c.language;
    EXPECT_EQ(kxIsSpaceSeparatedLanguage(c.language), !c.cjk) << c.language;
    EXPECT_EQ(std::string(kxGetLangFontCode(c.language)), c.code) << c.language;
    EXPECT_EQ(std::string(kxGetLangSelectFontName(c.language).c_str()), c.select) << c.language;
  }
  EXPECT_EQ(std::string(kxMakeLangFontPath(9).c_str()), "data/ui/font/_SPEC/tggame_cmn_kor.tgbin");
  zokxSystem::Get()->SelectLanguage(10);
  EXPECT_FLOAT_EQ(kxGetLangFontGlyphOffset(-1), -2.0f);
  EXPECT_FLOAT_EQ(kxUiFontApp::GetLineRatio(), 1.0f / 1.5f);
}

}  // namespace
