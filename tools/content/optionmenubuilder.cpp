#include "optionmenubuilder.h"

#include <string>

#include "optionpagebuilder.h"
#include "uifilebuilder.h"
#include "versusmenubuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kOptionPass = 1500;  // half a second

using OptionBox = UiFileBuilder::Box;

OptionBox OptionRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return {{x0, y0, z}, {x1, y1, z}, colour};
}

void AddOptionAnm(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords,
                  const OptionBox* box, uint32_t end, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, end, loop);
}

float OptionBarY(int32_t row) { return kOptionBarTop + kOptionBarPitch * static_cast<float>(row); }

const char* const kOptionRowTexts[6] = {"option_txt_top_select_game",     "option_txt_top_select_key_battle",
                                        "option_txt_top_select_key_menu", "option_txt_top_select_draw",
                                        "option_txt_top_select_save",     "option_txt_top_select_term"};

}  // namespace

void AddOptionMenuParts(UiFileBuilder& option) {
  const OptionBox figure = OptionRect(880, 180, 1120, 600, 70, 0x3A7A6AFFu);
  AddOptionAnm(option, "option_top_char00_in", {{"root"}}, &figure, kOptionPass, false);
  AddOptionAnm(option, "option_top_char00_loop", {{"root"}}, &figure, 3000, true);
  AddOptionAnm(option, "option_top_char00_out", {{"root"}}, &figure, kOptionPass, false);
}

void AddOptionMenuPlatParts(UiFileBuilder& optionPlat) {
  std::vector<UiFileBuilder::Coord> nodes = {{"root"}, {"dmy_bar00", 0, {kOptionBarX, OptionBarY(0), 0}}};
  for (int32_t row = 0; row < 6; ++row)
    nodes.push_back({"dmy_bar0" + std::to_string(row + 1), 0, {kOptionBarX, OptionBarY(row), 0}});
  AddOptionAnm(optionPlat, "dmy_gallery_top_bar00_in", nodes, nullptr, kOptionPass, false);
}

void AddOptionMenuTextParts(UiFileBuilder& optionText) {
  for (int32_t row = 0; row < 6; ++row) {
    const float width = 180.0f + 24.0f * static_cast<float>((row * 2) % 5);
    const OptionBox strip = OptionRect(0, -10, width, 10, 50, 0xE8ECF8FFu);
    AddOptionAnm(optionText, kOptionRowTexts[row], {{"root"}}, &strip, 100, false);
  }
  const OptionBox title = OptionRect(0, -16, 260, 16, 50, 0xB0E8D0FFu);
  optionText.AddClump("option_title_txt", {{"root"}}, &title, 0);
}

std::vector<GameDataFile> BuildOptionMenuFiles() {
  std::vector<GameDataFile> files;
  UiFileBuilder option(kOptionFile);
  AddOptionMenuParts(option);
  // The dimming "option_bg_black00_in" the menu and the setting pages share.
  AddOptionPageParts(option);
  files.push_back({kOptionFile, option.Write()});
  UiFileBuilder plat(kOptionPlatFile);
  AddOptionMenuPlatParts(plat);
  files.push_back({kOptionPlatFile, plat.Write()});
  UiFileBuilder text(kOptionTextFile);
  AddOptionMenuTextParts(text);
  text.WriteInto(&files);
  return files;
}

std::string OptionMenuPointerSetXml() {
  std::string xml = "<set><name>kxSceneOptionMenuTitleWin</name><_array num=\"6\">";
  for (int32_t row = 0; row < 6; ++row)
    xml += "<collision><name>MenuList</name><x>" + std::to_string(static_cast<int32_t>(kOptionBarX)) + "</x><y>" +
           std::to_string(static_cast<int32_t>(OptionBarY(row) - kVersusBarHeight / 2)) + "</y><w>" +
           std::to_string(static_cast<int32_t>(kVersusBarWidth)) + "</w><h>" +
           std::to_string(static_cast<int32_t>(kVersusBarHeight)) + "</h></collision>";
  xml += "</_array></set>";
  return xml;
}

const std::vector<OptionMenuText>& OptionMenuTexts() {
  static const std::vector<OptionMenuText> texts = {
      {"option_h001", "Change the battle settings.", "バトルの設定を変更します。"},
      {"option_h002", "Change the keys used in battle.", "バトルで使うボタンを変更します。"},
      {"option_h041", "Change the keys used in the menus.", "メニューで使うボタンを変更します。"},
      {"option_h042", "Change the graphics settings.", "グラフィックの設定を変更します。"},
      {"option_h030", "Return every setting to its default.", "すべての設定を初期設定に戻します。"},
      {"option_t038", "Look up the terms of the game.", "ゲームの用語を調べます。"},
      {"option_t034", "Licences", "ライセンス"},
      {"option_t035", "Licences of the free software used", "使用しているフリーソフトウェアのライセンス"},
      {"MSG_ReturnToDefaultConfirm", "Return every setting to its default?", "すべての設定を初期設定に戻しますか？"},
      {"oss_license",
       "This game is built with the following free software.\n"
       "SDL 2 - zlib licence. Copyright (C) 1997-2023 Sam Lantinga.\n"
       "Lua 5.1 - MIT licence. Copyright (C) 1994-2012 Lua.org, PUC-Rio.\n"
       "pugixml - MIT licence. Copyright (C) 2006-2022 Arseny Kapoulkine.\n"
       "RapidXml - Boost Software Licence 1.0 or MIT licence. Copyright (C) 2006, 2009 Marcin Kalicinski.\n"
       "msgpack-c - Boost Software Licence 1.0.\n"
       "Recast and Detour - zlib licence. Copyright (C) 2009 Mikko Mononen.\n"
       "libcurl - curl licence. Copyright (C) Daniel Stenberg and contributors.\n"
       "OpenSSL 3 - Apache Licence 2.0. Copyright (C) The OpenSSL Project Authors.\n"
       "zlib - zlib licence. Copyright (C) 1995-2022 Jean-loup Gailly and Mark Adler.\n"
       "glslang - BSD 3-clause and Apache 2.0 licences. Copyright (C) The Khronos Group Inc.\n"
       "SPIRV-Cross - Apache Licence 2.0. Copyright (C) Arm Limited and the Khronos Group.\n"
       "stb_easy_font - public domain (unlicense), Sean Barrett.\n"
       "DejaVu fonts - Bitstream Vera licence and public domain changes.\n"
       "Droid Sans Fallback - Apache Licence 2.0. Copyright (C) Google Inc.\n"
       "Mesa - MIT licence. Copyright (C) The Mesa 3D authors.\n"
       "The zlib licence: this software is provided as-is, without any express or implied warranty. Permission is "
       "granted to anyone to use it for any purpose, including commercial applications, and to alter and "
       "redistribute it freely, subject to the following restrictions: the origin must not be misrepresented; "
       "altered versions must be plainly marked as such; this notice may not be removed or altered.\n"
       "The MIT licence: permission is hereby granted, free of charge, to any person obtaining a copy of the "
       "software, to deal in it without restriction, provided that the copyright notice and this permission notice "
       "are included in all copies or substantial portions of the software. The software is provided as is, "
       "without warranty of any kind.",
       "このゲームは次のフリーソフトウェアを使用しています。\n"
       "SDL 2 - zlibライセンス\nLua 5.1 - MITライセンス\npugixml - MITライセンス\n"
       "RapidXml - Boost Software License 1.0 / MITライセンス\nmsgpack-c - Boost Software License 1.0\n"
       "Recast / Detour - zlibライセンス\nlibcurl - curlライセンス\nOpenSSL 3 - Apache License 2.0\n"
       "zlib - zlibライセンス\nglslang - BSD / Apache License 2.0\nSPIRV-Cross - Apache License 2.0\n"
       "stb_easy_font - パブリックドメイン\nDejaVuフォント - Bitstream Veraライセンス\n"
       "Droid Sans Fallback - Apache License 2.0\nMesa - MITライセンス"},
  };
  return texts;
}

}  // namespace testsupport
