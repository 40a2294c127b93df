// The option setting pages' content: their part of
// "data/ui/option/option.tgbin" (the black backdrop "option_bg_black00_in",
// a full reference screen in kOptionPageBackdropColour, played in once) and
// their texts (page titles, row titles and helps, choices, the attention
// question and the return-to-default question) for the message table of
// every language folder.
#pragma once

#include <cstdint>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kOptionUiFile = "data/ui/option/option.tgbin";
constexpr uint32_t kOptionPageBackdropColour = 0x080810E0u;  // 0xRRGGBBAA

struct OptionPageText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<OptionPageText>& OptionPageTexts();

// The pages' parts into the option UI file.
void AddOptionPageParts(UiFileBuilder& file);
// "data/ui/option/option.tgbin" with the pages' parts.
GameDataFile BuildOptionUiFile();

}  // namespace testsupport
