#include "titlebuilder.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "anmchunkwriter.h"
#include "asciifontbuilder.h"
#include "fighterportraitbuilder.h"
#include "moviewriter.h"
#include "tgbinwriter.h"
#include "truetypefontbuilder.h"
#include "uifilebuilder.h"
#include "wordpicturebuilder.h"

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
  // The prompt loops to frame 30; once a button is pressed it plays on from
  // frame 35 and shrinks away by its end, so that it stays gone under the
  // windows that follow (the agreements, the first battle's question).
  const std::vector<float> on = {1, 1, 1}, off = {0, 0, 0};
  const UiFileBuilder::CoordCurves away{
      0, 0, {AnmFrameCurve(2, 6, {{0, on}, {3500, on}, {kTitlePromptEnd, off}, {0xFFFFFFFFu, off}})}};
  b.AddAnm("title_pressstart", {b.AddClump("title_pressstart", {{"root"}}, &prompt, 0)}, kTitlePromptEnd, false,
           {away});
  return b.Write();
}

// The character's picture: its figure standing (the character select's,
// facing the screen's right), which the title shows at two thirds of its
// size beside the character's name.
std::vector<uint8_t> CallCharaPicture(const std::string& code) {
  const FighterPicture& figure = FighterPortraitsOf(code).figure;
  UiFileBuilder b("data/ui/title/call_char/title_call_char_" + code + ".tgbin");
  b.AddTexture("title_call_char_" + code, figure.width, figure.height, figure.texels);
  return b.Write();
}

// The documents' generated terms: each page holds two numbered sections,
// their texts taken in turn from the document's list.
struct AgreementDocumentText {
  const char* title;
  std::vector<std::pair<const char*, const char*>> sections;  // heading, text
};

const AgreementDocumentText& AgreementText(int32_t document) {
  static const AgreementDocumentText kTexts[3] = {
      {"Licence Agreement",
       {{"Grant of licence",
         "The publisher grants you a personal, non-exclusive licence to install and play this game on the machines "
         "you own. The game is licensed to you, not sold; every right not granted here stays with the publisher."},
        {"What you may not do",
         "You may not copy, rent, resell or lend the game, take it apart or change its files, or remove any notice of "
         "its authors, except where the law of your country allows it in spite of this agreement."},
        {"Online play",
         "Online battles need an account and a connection. Treat other players with respect: cheating, abuse and "
         "the use of tools that change the battle may end your access to online play."},
        {"Updates",
         "The publisher may offer updates that mend faults or add content. Some updates are needed to keep playing "
         "online; the game tells you before it installs one."},
        {"Game content and saves",
         "Characters, stages, music and texts belong to their authors. Your save data is yours to keep; it may not "
         "be sold or used to give anyone an unfair lead in ranked battles."},
        {"Warranty",
         "The game is provided as it is, to the extent the law allows. The publisher does not promise that it runs "
         "without faults on every machine or that online play is never interrupted."},
        {"Liability",
         "To the extent the law allows, the publisher is not liable for any loss of data or profit that comes from "
         "playing the game, beyond the price you paid for it."},
        {"Ending this licence",
         "This licence ends when you break its terms. You then remove the game from your machines. The sections on "
         "content, warranty and liability stay in force."},
        {"Changes and the law",
         "The publisher may change these terms and shows the new ones before you play again. The laws of the "
         "country where you bought the game apply to this agreement."}}},
      {"Privacy Policy",
       {{"What we collect",
         "When you play online we receive your player name, your account id, your match results and the address "
         "your game connects from. Offline play sends us nothing."},
        {"Why we collect it",
         "We use this information to find opponents of your level, to keep the rankings, to stop cheating and to "
         "answer you when you ask for help."},
        {"Who sees it",
         "Other players see your player name, your card and your ranking. We share nothing else with anyone, except "
         "where the law requires it."},
        {"How long we keep it",
         "Match results are kept while the rankings of their season are shown. Everything else is removed a year "
         "after your last online battle."},
        {"Your choices",
         "You can ask to see the information we hold about you, to have it corrected or removed, and to stop playing "
         "online at any time. Removing it also removes your rankings."},
        {"Children",
         "Players under the age their country sets need the consent of a parent before playing online. We do not "
         "knowingly keep information about younger children."},
        {"Security",
         "Your information travels sealed between your game and our servers, and only the staff who run the "
         "servers can read what is kept there."},
        {"Changes to this policy",
         "When this policy changes, the game shows the new one and asks again whether you agree before you play "
         "online."}}},
      {"Data Analysis",
       {{"What is measured",
         "With your consent the game counts which modes, fighters and stages you play, how long your battles last "
         "and how often they end in each way. It never records what you type or say."},
        {"Why it is measured",
         "These counts tell the developers which fighters need balancing and which screens players find hard, so "
         "that later updates can mend them."},
        {"Your answer",
         "You can play every mode whichever answer you give. You can change it at any time in the options, under "
         "the data analysis setting."},
        {"How it is kept",
         "The counts are sent without your name or account and are kept only as totals over many players."}}},
  };
  return kTexts[document % 3];
}

// The page bodies lettered so far, by document and page.
using AgreementBodies = std::map<std::pair<int32_t, int32_t>, WordPicture>;

// A page of a document: paper with a header bar of the document's colour
// that names the document, its language and the page, and two numbered
// sections of its terms below in dark ink.

std::vector<uint32_t> AgreementPage(int32_t document, const AgreementLanguageSpec& language, int32_t page,
                                    AgreementBodies* bodies) {
  constexpr uint16_t w = kAgreementPageWidth, h = kAgreementPageHeight;
  constexpr uint32_t kPaper = 0xF4F0E6FFu, kEdge = 0xC8C0B0FFu, kInk = 0x30343CFFu;
  constexpr int kHeaderHeight = 44, kMargin = 20, kBodyTop = 56;
  const uint32_t header[3] = {0x3858A0FFu, 0x389058FFu, 0xA07038FFu};
  std::vector<uint32_t> texels(size_t(w) * h, kPaper);
  for (uint16_t y = 0; y < h; ++y)
    for (uint16_t x = 0; x < w; ++x) {
      if (y < kHeaderHeight) texels[size_t(y) * w + x] = header[document % 3];
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) texels[size_t(y) * w + x] = kEdge;
    }
  const AgreementDocumentText& text = AgreementText(document);
  // The header's words in white on its bar, the page number at its right.
  std::string error;
  WordPicture title, number;
  char pageLine[48];
  std::snprintf(pageLine, sizeof pageLine, "Page %d of %d", page + 1, language.pages[document]);
  PaintRunningText({std::string(text.title) + " (" + language.name + ")"}, WordFont::kLatin, 22, 26, 0xFFFFFFFFu, 460,
                   kHeaderHeight - 10, &title, &error);
  PaintRunningText({pageLine}, WordFont::kLatin, 18, 22, 0xFFFFFFFFu, 150, kHeaderHeight - 14, &number, &error);
  PutWordPicture(title, kMargin, 8, w, &texels);
  PutWordPicture(number, w - kMargin - WordInkBox(number)[2], 12, w, &texels);
  // The body of a page number is the same in every language: lettered once.
  WordPicture& body = (*bodies)[{document % 3, page}];
  if (body.texels.empty()) {
    std::vector<std::string> paragraphs;
    const int32_t count = static_cast<int32_t>(text.sections.size());
    for (int32_t n = 2 * page; n < 2 * page + 2; ++n) {
      const auto& [heading, terms] = text.sections[n % count];
      paragraphs.push_back(std::to_string(n + 1) + ". " + heading);
      paragraphs.push_back(terms);
      paragraphs.push_back("");
    }
    PaintRunningText(paragraphs, WordFont::kLatin, 17, 21, kInk, w - 2 * kMargin, h - kBodyTop - 8, &body, &error);
  }
  PutWordPicture(body, kMargin, kBodyTop, w, &texels);
  return texels;
}

}  // namespace

const std::vector<GameDataFile>& BuildAgreementFiles() {
  // Some 400 lettered pages: written once per process.
  static const std::vector<GameDataFile> built = [] {
    std::vector<GameDataFile> files;
    AgreementBodies bodies;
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
          b.AddOpaqueTexture(texture, kAgreementPageWidth, kAgreementPageHeight,
                             AgreementPage(document, language, page, &bodies));
        }
        files.push_back({path, b.Write()});
      }
    }
    return files;
  }();
  return built;
}

const std::vector<AgreementLanguageSpec>& AgreementLanguageSpecs() {
  static const std::vector<AgreementLanguageSpec> specs = {
      {"_eng", {18, 6, 2}, "English"},
      {"_fre", {21, 7, 2}, "French"},
      {"_ita", {21, 7, 2}, "Italian"},
      {"_ger", {22, 7, 2}, "German"},
      {"_spa", {22, 7, 2}, "Spanish"},
      {"_jpn", {27, 1, 2}, "Japanese"},
      {"_cht", {17, 7, 2}, "Traditional Chinese"},
      {"_chs", {17, 7, 2}, "Simplified Chinese"},
      {"_kor", {23, 8, 2}, "Korean"},
      {"_ara", {24, 8, 1}, "Arabic"},
      {"_pbr", {19, 7, 1}, "Brazilian Portuguese"},
      {"_pol", {22, 7, 1}, "Polish"},
      {"_rus", {24, 7, 2}, "Russian"},
      {"_tai", {21, 7, 2}, "Thai"},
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
      {"network_agreement_page", "Page", "ページ送り"},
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

std::vector<GameDataFile> BuildLangSelectFontFiles() {
  // The language list draws each language's name in that language's font:
  // the names of both columns, in English and in the languages' own
  // scripts, and ASCII.
  std::vector<uint32_t> codes = AsciiCodes();
  for (const TitleText& t : TitleTexts()) {
    if (std::string(t.id).rfind("language_select_", 0) != 0) continue;
    for (const char* text : {t.english, t.japanese})
      for (uint32_t c : CodesOf(text)) codes.push_back(c);
  }
  std::vector<uint8_t> western, eastern;
  std::string error;
  if (!BakeTrueTypeFont({kDejaVuSansFile, 32, codes, {}}, &western, &error)) {
    std::fprintf(stderr, "fonts: %s; the stroke font stands in\n", error.c_str());
    western = BuildAsciiFontChunkPayload(AsciiFontOptions{});
  }
  if (!BakeTrueTypeFont({kDroidFallbackFile, 32, codes, EasternFallbackFiles()}, &eastern, &error)) {
    std::fprintf(stderr, "fonts: %s; the stroke font stands in\n", error.c_str());
    eastern = BuildAsciiFontChunkPayload(AsciiFontOptions{});
  }
  std::vector<GameDataFile> files;
  for (const char* code : {"jpn", "kor", "cht", "chs", "oth"}) {
    const std::string path = std::string("data/ui/font/lang_select/_SPEC/tglang_") + code + ".fnt.tgbin";
    for (const std::string& expanded : ExpandGameDataPath(path)) {
      TgbinWriter w;
      w.AddChunk("zokxChunkFont", std::string("tglang_") + code, std::string(code) == "oth" ? western : eastern, 0,
                 expanded);
      files.push_back({expanded, w.Write()});
    }
  }
  return files;
}

std::vector<GameDataFile> BuildTitleFiles(const std::vector<std::string>& fighterCodes) {
  std::vector<GameDataFile> files;
  files.push_back({"data/ui/title/title.tgbin", TitleLayout()});
  files.push_back({"data/ui/title/title_bg_char.tgbin", TitleBackdrop()});
  for (const std::string& path : ExpandGameDataPath("data/ui/title/LANG/title_txt_logo.tgbin"))
    files.push_back({path, TitleLogo(path)});
  for (const std::string& path : ExpandGameDataPath("data/ui/title/LANG/PLAT/title_txt.tgbin"))
    files.push_back({path, TitleLines(path)});
  // The title asks for a picture without its extension; the loader reads
  // the ".tgbin" of that name.
  for (const std::string& code : fighterCodes)
    files.push_back({"data/ui/title/call_char/title_call_char_" + code + ".tgbin", CallCharaPicture(code)});
  for (GameDataFile& file : BuildLangSelectFontFiles()) files.push_back(std::move(file));
  const std::vector<GameDataFile>& agreements = BuildAgreementFiles();
  files.insert(files.end(), agreements.begin(), agreements.end());
  files.push_back({kOpeningMoviePath, BuildOpeningMovie()});
  return files;
}

}  // namespace testsupport
