// What the key configuration page adds to the generated data: the key bar
// "cmn_key_bar00" of "data/ui/cmn/cmn.tgbin" (a translucent amber box that
// the page's list window scales by (0.5, 0.475) and places 83 units right
// of a row's key anchor, so that it frames the glyph of the edited binding
// set) and the page's texts: the row labels and prompts "option_btlkey_*",
// the 14 x 10 menu-key row texts "option_menukey_<button>_<page>" with the
// page titles "option_menukey_title_00" ... "13" and the filler, the two
// headings "option_t030" / "option_t031", the help lines "option_h016" /
// "option_h041" and the return-to-default question.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class UiFileBuilder;

constexpr uint32_t kKeyBarColour = 0xFFB020FFu;
// The bar's box before the window's scale: 120 x 80, centred 166 units
// left of its node, so that it stands centred on the glyph column.
constexpr float kKeyBarHalfWidth = 60.0f, kKeyBarHalfHeight = 40.0f, kKeyBarCentreX = -166.0f;

void AddKeyConfigParts(UiFileBuilder& file);

struct KeyConfigText {
  std::string id;
  std::string english;
  std::string japanese;
};
std::vector<KeyConfigText> KeyConfigTexts();

}  // namespace testsupport
