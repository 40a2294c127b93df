// The common UI files the loading icon draws from: "data/ui/cmn/cmn.tgbin"
// with the looping animation "cmn_load_icon" (a 64 x 64 amber square whose
// node "dmy_cmn_txt_load" stands 110 to the left of its centre) and
// "data/ui/cmn/LANG/cmn_txt.tgbin" of every language folder with the caption
// "cmn_txt_load_save" (a 120 x 16 light bar centred on its root, standing in
// for the lettering).
#pragma once

#include <cstdint>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

constexpr const char* kCmnUiFile = "data/ui/cmn/cmn.tgbin";
constexpr const char* kCmnTextFile = "data/ui/cmn/LANG/cmn_txt.tgbin";
constexpr uint32_t kLoadIconColour = 0xFFB020FFu;  // 0xRRGGBBAA
constexpr float kLoadIconHalfSize = 32.0f;
constexpr float kLoadCaptionOffset = -110.0f;

std::vector<GameDataFile> BuildCommonUiFiles();

}  // namespace testsupport
