#include "titlebuilder.h"

#include "asciifontbuilder.h"
#include "moviewriter.h"
#include "tgbinwriter.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

// Animation lengths in units of 3000 a second.
constexpr uint32_t kTitleLogoEnd = 2400;     // the logo plays 24 frames of 30
constexpr uint32_t kTitlePromptEnd = 4000;   // loops to 30, ends at 40
constexpr uint32_t kTitleSlideEnd = 600;     // the call character slides in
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
  const uint32_t bar = b.AddClump(
      "title_dlc_bar", {{"root"}, {"dmy_title_txt_dlc_l", 0, {-300, 120, 0}}, {"dmy_title_txt_dlc_r", 0, {300, 120, 0}}});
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

}  // namespace

const std::vector<TitleText>& TitleTexts() {
  static const std::vector<TitleText> texts = {
      {"title_t001", "Let the battle begin!", "勝負だ！"},
      {"MSG_GameStartFirstConfirm", "Play the first battle", "はじめてのバトル"},
      {"MSG_GameStartOptionConfirm", "Options", "オプション"},
      {"MSG_GameStartConfirm", "Start the first battle?", "はじめてのバトルを始めますか？"},
  };
  return texts;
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
  // Two seconds of a small movie at 30 frames a second.
  files.push_back({kOpeningMoviePath, BuildMovie(64, 36, 60, 33333)});
  return files;
}

}  // namespace testsupport
