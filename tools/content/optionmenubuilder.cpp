#include "optionmenubuilder.h"

#include <string>
#include <tuple>

#include "optionpagebuilder.h"
#include "fighterportraitbuilder.h"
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
  // The character: the guide's figure standing right of the bars, as on
  // the mode select.
  const FighterPicture& guide = GuidePortraitsDrawn().figure;
  option.AddTexture("option_top_char00_pic", guide.width, guide.height, guide.texels);
  const OptionBox figure = OptionRect(880, 180, 1120, 600, 70, 0xFFFFFFFFu);
  for (const auto& [name, end, loop] :
       {std::tuple<const char*, uint32_t, bool>{"option_top_char00_in", kOptionPass, false},
        {"option_top_char00_loop", 3000, true},
        {"option_top_char00_out", kOptionPass, false}})
    option.AddAnm(name, {option.AddPictureClump(name, {{"root"}}, figure, "option_top_char00_pic", 0)}, end, loop);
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
      {"option_h042", "Change the graphics settings.", "グラフィックの設定を変更します。"},
      {"option_h030", "Return every setting to its default.", "すべての設定を初期設定に戻します。"},
      {"option_t034", "Licences", "ライセンス"},
      {"option_t035", "Licences of the free software used", "使用しているフリーソフトウェアのライセンス"},
      // The libraries the game links and the fonts its data is baked from,
      // each line short enough for the licence window's width.
      {"oss_license",
       "This game is built with the following free software.\n"
       "SDL 2 - zlib licence.\n"
       "  Copyright (C) 1997-2023 Sam Lantinga.\n"
       "libglvnd (EGL, OpenGL) - MIT-style licence.\n"
       "  Copyright (C) 2013 NVIDIA Corporation.\n"
       "glslang - BSD 3-clause and Apache Licence 2.0.\n"
       "  Copyright (C) The Khronos Group Inc.\n"
       "SPIRV-Cross - Apache Licence 2.0.\n"
       "  Copyright (C) Arm Limited and the Khronos Group.\n"
       "Lua 5.1 - MIT licence.\n"
       "  Copyright (C) 1994-2012 Lua.org, PUC-Rio.\n"
       "pugixml - MIT licence.\n"
       "  Copyright (C) 2006-2022 Arseny Kapoulkine.\n"
       "RapidXml - Boost Software Licence 1.0 or MIT licence.\n"
       "  Copyright (C) 2006, 2009 Marcin Kalicinski.\n"
       "msgpack-c - Boost Software Licence 1.0.\n"
       "Recast and Detour - zlib licence.\n"
       "  Copyright (C) 2009 Mikko Mononen.\n"
       "libcurl - curl licence (MIT-style).\n"
       "  Copyright (C) Daniel Stenberg and contributors.\n"
       "OpenSSL 3 - Apache Licence 2.0.\n"
       "  Copyright (C) The OpenSSL Project Authors.\n"
       "SQLite - public domain.\n"
       "zlib - zlib licence.\n"
       "  Copyright (C) 1995-2022 Jean-loup Gailly and Mark Adler.\n"
       "FFmpeg libavcodec (loaded when present) - LGPL 2.1 or later.\n"
       "stb - public domain (unlicense) or MIT licence, Sean Barrett.\n"
       "DejaVu fonts - Bitstream Vera licence, changes public domain.\n"
       "Droid Sans Fallback - Apache Licence 2.0.\n"
       "  Copyright (C) Google Inc.\n"
       "Alee Bangwool font - Artistic Licence.\n"
       "  Copyright (C) 2004-2008 A Lee.\n"
       "\n"
       "The zlib licence:\n"
       "This software is provided as-is, without any express or implied\n"
       "warranty. Permission is granted to anyone to use it for any\n"
       "purpose, including commercial applications, and to alter and\n"
       "redistribute it freely, subject to these restrictions: the origin\n"
       "must not be misrepresented; altered versions must be plainly marked\n"
       "as such; this notice may not be removed or altered.\n"
       "\n"
       "The MIT licence:\n"
       "Permission is hereby granted, free of charge, to any person\n"
       "obtaining a copy of the software, to deal in it without\n"
       "restriction, provided that the copyright notice and this\n"
       "permission notice are included in all copies or substantial\n"
       "portions of the software. The software is provided as is,\n"
       "without warranty of any kind.\n"
       "\n"
       "The Boost Software Licence 1.0:\n"
       "Permission is granted to use, copy, change and distribute the\n"
       "software, provided the copyright notices and this licence are\n"
       "kept in its source copies. The software is provided as is,\n"
       "without warranty of any kind.\n"
       "\n"
       "The Apache Licence 2.0:\n"
       "Licensed under the Apache Licence, Version 2.0; the software may\n"
       "be used only in compliance with the licence, a copy of which is\n"
       "at http://www.apache.org/licenses/LICENSE-2.0. It is distributed\n"
       "on an \"as is\" basis, without warranties or conditions of any kind.\n"
       "\n"
       "The GNU Lesser General Public Licence 2.1:\n"
       "libavcodec is a separate library the game loads at run time; it\n"
       "may be replaced by any compatible version. Its source is at\n"
       "https://ffmpeg.org.",
       "このゲームは次のフリーソフトウェアを使用しています。\n"
       "SDL 2 - zlibライセンス\nlibglvnd - MITライセンス\nglslang - BSD / Apache License 2.0\n"
       "SPIRV-Cross - Apache License 2.0\nLua 5.1 - MITライセンス\npugixml - MITライセンス\n"
       "RapidXml - Boost Software License 1.0 / MITライセンス\nmsgpack-c - Boost Software License 1.0\n"
       "Recast / Detour - zlibライセンス\nlibcurl - curlライセンス\nOpenSSL 3 - Apache License 2.0\n"
       "SQLite - パブリックドメイン\nzlib - zlibライセンス\nFFmpeg libavcodec - LGPL 2.1\n"
       "stb - パブリックドメイン / MITライセンス\nDejaVuフォント - Bitstream Veraライセンス\n"
       "Droid Sans Fallback - Apache License 2.0\nAlee Bangwool - Artistic License"},
  };
  return texts;
}

}  // namespace testsupport
