// What the key configuration page adds to the generated data: the key bar
// "cmn_key_bar00" of "data/ui/cmn/cmn.tgbin" (an amber frame of four thin
// boxes that the page's list window scales by (0.5, 0.475) and places 83
// units right of a row's key anchor, so that it rings the glyph of the
// edited binding set) and the page's texts: the row labels and prompts "option_btlkey_*",
// the 14 x 10 menu-key row texts "option_menukey_<button>_<page>" with the
// page titles "option_menukey_title_00" ... "13" and the filler, the two
// headings "option_t030" / "option_t031", the help lines "option_h016" /
// "option_h041".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "texttranslation.h"

namespace testsupport {

class UiFileBuilder;

constexpr uint32_t kKeyBarColour = 0xFFB020FFu;
// The frame before the window's scale: 120 x 92 outside, 8 thick, centred
// 130 units left of its node, so that at half scale it rings a glyph (36
// wide from the key anchor) 83 units left of the bar's place.
constexpr float kKeyBarHalfWidth = 60.0f, kKeyBarHalfHeight = 46.0f, kKeyBarCentreX = -130.0f, kKeyBarThickness = 8.0f;

void AddKeyConfigParts(UiFileBuilder& file);

struct KeyConfigText {
  std::string id;
  std::string english;
  std::string japanese;
};
std::vector<KeyConfigText> KeyConfigTexts();
// The button settings' texts in every language folder, by their English.
const std::vector<TextTranslation>& KeyConfigTranslations();

}  // namespace testsupport
