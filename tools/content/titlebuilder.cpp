#include "titlebuilder.h"

#include <cstdio>

#include "asciifontbuilder.h"
#include "moviewriter.h"
#include "tgbinwriter.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

// Animation lengths in units of 3000 a second.
constexpr uint32_t kTitleLogoEnd = 2400;    // the logo plays 24 frames of 30
constexpr uint32_t kTitlePromptEnd = 4000;  // loops to 30, ends at 40
constexpr uint32_t kTitleSlideEnd = 600;    // the call character slides in
constexpr uint32_t kTitleStillEnd = 100;

std::vector<uint8_t> TitleLayout() {
  UiFileBuilder b("data/ui/title/title.tgbin");
  const UiFileBuilder::Box screen{{0, 0, 0}, {1280, 720, 0}, kTitleBackgroundColour};
  const uint32_t all = b.AddClump("title_all",
                                  {{"root"},
                                   {"dmy_title_logo", 0, {640, 300, -1}},
                                   {"dmy_title_copyright", 0, {640, 690, -1}},
                                   {"dmy_title_pressstart", 0, {640, 560, -1}}},
                                  &screen, 0);
  b.AddAnm("title_all", {all}, kTitleStillEnd, false);
  const UiFileBuilder::Box glow{{0, 250, -0.5f}, {1280, 350, -0.5f}, 0x304878FFu};
  b.AddAnm("title_bg_eff", {b.AddClump("title_bg_eff", {{"root"}}, &glow, 0)}, kTitleStillEnd, false);
  const uint32_t bar =
      b.AddClump("title_dlc_bar",
                 {{"root"}, {"dmy_title_txt_dlc_l", 0, {-300, 120, 0}}, {"dmy_title_txt_dlc_r", 0, {300, 120, 0}}});
  b.AddAnm("title_dlc_bar", {bar}, kTitleStillEnd, false);
  const uint32_t call = b.AddClump("dmy_title_call_char00_in", {{"root"},
                                                                {"dmy_char_img", 0, {1040, 420, -2}},
                                                                {"dmy_txt_voice", 0, {1040, 640, -2}},
                                                                {"dmy_txt_char_name", 0, {1040, 600, -2}}});
  b.AddAnm("dmy_title_call_char00_in", {call}, kTitleSlideEnd, false);
  return b.Write();
}

std::vector<uint8_t> TitleBackdrop() {
  UiFileBuilder b("data/ui/title/title_bg_char.tgbin");
  const UiFileBuilder::Box pattern{{0, 600, -0.2f}, {1280, 720, -0.2f}, 0x182440FFu};
  b.AddAnm("title_bg_pattern", {b.AddClump("title_bg_pattern", {{"root"}}, &pattern, 0)}, kTitleStillEnd, false);
  const UiFileBuilder::Box figure{{-420, -200, -0.8f}, {-300, 200, -0.8f}, 0x506090FFu};
  b.AddAnm("title_bg_char00", {b.AddClump("title_bg_char00", {{"root"}}, &figure, 0)}, kTitleStillEnd, false);
  return b.Write();
}

std::vector<uint8_t> TitleLogo(const std::string& path) {
  UiFileBuilder b(path);
  const UiFileBuilder::Box logo{{-360, -90, -1}, {360, 90, -1}, kTitleLogoColour};
  b.AddAnm("title_logo", {b.AddClump("title_logo", {{"root"}}, &logo, 0)}, kTitleLogoEnd, false);
  return b.Write();
}

std::vector<uint8_t> TitleLines(const std::string& path) {
  UiFileBuilder b(path);
  const UiFileBuilder::Box copyright{{-240, -8, -1}, {240, 8, -1}, 0xA0A0A8FFu};
  b.AddClump("title_copyright", {{"root"}}, &copyright, 0);
  const UiFileBuilder::Box prompt{{-160, -18, -1}, {160, 18, -1}, 0xF0F0F0FFu};
  b.AddAnm("title_pressstart", {b.AddClump("title_pressstart", {{"root"}}, &prompt, 0)}, kTitlePromptEnd, false);
  return b.Write();
}

// A picture of the character: a plate in a colour of its code with a
// lighter band where a face would be.
std::vector<uint8_t> CallCharaPicture(const std::string& code) {
  constexpr uint16_t kSize = 64;
  uint32_t hash = 2166136261u;
  for (char c : code) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  const uint32_t plate = (hash & 0x7F7F7F00u) | 0x404040FFu;
  std::vector<uint32_t> texels(size_t(kSize) * kSize, plate);
  for (uint16_t y = 12; y < 28; ++y)
    for (uint16_t x = 20; x < 44; ++x) texels[size_t(y) * kSize + x] = 0xE8D0B0FFu;
  UiFileBuilder b("data/ui/title/call_char/title_call_char_" + code);
  b.AddTexture("title_call_char_" + code, kSize, kSize, texels);
  return b.Write();
}

// A page of a document: paper with a header bar of the document's colour,
// page + 1 marks in it, and lines of "text" below.
std::vector<uint32_t> AgreementPage(int32_t document, int32_t page, uint16_t w, uint16_t h) {
  constexpr uint32_t kPaper = 0xF4F0E6FFu, kInk = 0x30343CFFu;
  const uint32_t header[3] = {0x3858A0FFu, 0x389058FFu, 0xA07038FFu};
  std::vector<uint32_t> texels(size_t(w) * h, kPaper);
  for (uint16_t y = 2; y < 8; ++y)
    for (uint16_t x = 2; x < w - 2; ++x) texels[size_t(y) * w + x] = header[document % 3];
  for (int32_t mark = 0; mark <= page && 4 + mark * 3 < w - 2; ++mark)
    for (uint16_t y = 3; y < 7; ++y) texels[size_t(y) * w + 4 + mark * 3] = kPaper;
  for (uint16_t y = 12; y + 1 < h - 2; y += 4)
    for (uint16_t x = 4; x < w - 4; ++x)
      if (((x / 7) + y + page) % 5 != 0) texels[size_t(y) * w + x] = kInk;
  return texels;
}

}  // namespace

std::vector<GameDataFile> BuildAgreementFiles() {
  std::vector<GameDataFile> files;
  const char* const fileFormats[3] = {"data/ui/agreement/%s/eula_other/eula.tgbin",
                                      "data/ui/agreement/%s/privacy_policy.tgbin",
                                      "data/ui/agreement/%s/data_analysis.tgbin"};
  const char* const textureFormats[3] = {"eula_%03d", "Privacy_Policy_%03d", "data_analysis_%03d"};
  for (const AgreementLanguageSpec& language : AgreementLanguageSpecs()) {
    for (int32_t document = 0; document < 3; ++document) {
      char path[256];
      std::snprintf(path, sizeof path, fileFormats[document], language.suffix);
      UiFileBuilder b(path);
      for (int32_t page = 0; page < language.pages[document]; ++page) {
        char texture[64];
        std::snprintf(texture, sizeof texture, textureFormats[document], page);
        b.AddTexture(texture, kAgreementPageWidth, kAgreementPageHeight,
                     AgreementPage(document, page, kAgreementPageWidth, kAgreementPageHeight));
      }
      files.push_back({path, b.Write()});
    }
  }
  return files;
}

const std::vector<AgreementLanguageSpec>& AgreementLanguageSpecs() {
  static const std::vector<AgreementLanguageSpec> specs = {
      {"_eng", {18, 6, 2}}, {"_fre", {21, 7, 2}}, {"_ita", {21, 7, 2}}, {"_ger", {22, 7, 2}}, {"_spa", {22, 7, 2}},
      {"_jpn", {27, 1, 2}}, {"_cht", {17, 7, 2}}, {"_chs", {17, 7, 2}}, {"_kor", {23, 8, 2}}, {"_ara", {24, 8, 1}},
      {"_pbr", {19, 7, 1}}, {"_pol", {22, 7, 1}}, {"_rus", {24, 7, 2}}, {"_tai", {21, 7, 2}},
  };
  return specs;
}

const std::vector<TitleText>& TitleTexts() {
  static const std::vector<TitleText> texts = {
      {"title_t001", "Let the battle begin!", "勝負だ！"},
      {"MSG_GameStartFirstConfirm", "Play the first battle", "はじめてのバトル"},
      {"MSG_GameStartOptionConfirm", "Options", "オプション"},
      {"MSG_GameStartConfirm", "Start the first battle?", "はじめてのバトルを始めますか？"},
      {"MSG_WaitMoment", "Please wait a moment.", "しばらくお待ちください。"},
      {"modeselect_demo_prize", "A bonus for playing the demo!", "体験版プレイ特典！"},
      {"unit_num_gold", "<string /> G", "<string /> G"},
      {"network_agreement_language_change", "Language", "言語切替"},
      {"network_agreement_ok", "Agree", "同意する"},
      {"network_agreement_ng", "Decline", "同意しない"},
      {"network_agreement_select", "Do you agree to the terms above?", "上記の内容に同意しますか？"},
      {"language_select_eng", "English", "English"},
      {"language_select_fre", "Francais", "Francais"},
      {"language_select_ita", "Italiano", "Italiano"},
      {"language_select_ger", "Deutsch", "Deutsch"},
      {"language_select_spa", "Espanol", "Espanol"},
      {"language_select_jpn", "Japanese", "日本語"},
      {"language_select_cht", "Chinese (Traditional)", "繁體中文"},
      {"language_select_chs", "Chinese (Simplified)", "简体中文"},
      {"language_select_kor", "Korean", "한국어"},
      {"language_select_ara", "Arabic", "Arabic"},
      {"language_select_pbr", "Portugues (Brasil)", "Portugues (Brasil)"},
      {"language_select_pol", "Polski", "Polski"},
      {"language_select_rus", "Russian", "Russian"},
      {"language_select_tai", "Thai", "Thai"},
  };
  return texts;
}

std::vector<uint8_t> BuildOpeningMovie() {
  MovieSpec spec;
  spec.width = kOpeningMovieWidth;
  spec.height = kOpeningMovieHeight;
  spec.frames = 60;
  spec.frameMicroseconds = 33333;
  spec.fill = [](uint32_t frame, uint8_t* y, uint8_t* u, uint8_t* v) {
    auto yuv = [](uint32_t rgba) { return MovieYuvOfRgb(rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF); };
    const MovieYuv left = yuv(kOpeningMovieLeftColour), right = yuv(kOpeningMovieRightColour);
    const MovieYuv white = MovieYuvOfRgb(255, 255, 255);
    const uint32_t w = kOpeningMovieWidth, h = kOpeningMovieHeight;
    const uint32_t barTop = (frame % kOpeningMovieBarSteps) * kOpeningMovieBarRows;
    for (uint32_t row = 0; row < h; ++row) {
      const bool bar = row >= barTop && row < barTop + kOpeningMovieBarRows;
      for (uint32_t x = 0; x < w; ++x) {
        const MovieYuv& c = bar ? white : x < w / 2 ? left : right;
        y[row * w + x] = c.y;
        if (row % 2 == 0 && x % 2 == 0) {
          u[(row / 2) * (w / 2) + x / 2] = c.u;
          v[(row / 2) * (w / 2) + x / 2] = c.v;
        }
      }
    }
  };
  spec.tracks.push_back(KitToneCue("opening", kOpeningMovieToneHz, 2000, 8000.0));
  return BuildMovie(spec);
}

std::vector<GameDataFile> BuildTitleFiles(const std::vector<std::string>& fighterCodes) {
  std::vector<GameDataFile> files;
  files.push_back({"data/ui/title/title.tgbin", TitleLayout()});
  files.push_back({"data/ui/title/title_bg_char.tgbin", TitleBackdrop()});
  for (const std::string& path : ExpandGameDataPath("data/ui/title/LANG/title_txt_logo.tgbin"))
    files.push_back({path, TitleLogo(path)});
  for (const std::string& path : ExpandGameDataPath("data/ui/title/LANG/PLAT/title_txt.tgbin"))
    files.push_back({path, TitleLines(path)});
  for (const std::string& code : fighterCodes)
    files.push_back({"data/ui/title/call_char/title_call_char_" + code, CallCharaPicture(code)});
  for (const char* code : {"jpn", "kor", "cht", "chs", "oth"}) {
    const std::string path = std::string("data/ui/font/lang_select/_SPEC/raveza_") + code + ".fnt.tgbin";
    for (const std::string& expanded : ExpandGameDataPath(path)) {
      TgbinWriter w;
      w.AddChunk("zokxChunkFont", std::string("raveza_") + code, BuildAsciiFontChunkPayload(AsciiFontOptions{}), 0,
                 expanded);
      files.push_back({expanded, w.Write()});
    }
  }
  for (GameDataFile& file : BuildAgreementFiles()) files.push_back(std::move(file));
  files.push_back({kOpeningMoviePath, BuildOpeningMovie()});
  return files;
}

}  // namespace testsupport
