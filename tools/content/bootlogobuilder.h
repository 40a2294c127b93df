// The boot logo layout "data/ui/boot/boot_logo.tgbin": one texture chunk per
// logo node, each a synthetic 1920 x 1080 picture (block-compressed: a dark
// plate with a light frame and a band of the logo's own colour, with a
// bar of blocks telling the logos apart), drawn fitted to the 1280 x 720 UI
// screen.
#pragma once

#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

constexpr const char* kBootLogoFile = "data/ui/boot/boot_logo.tgbin";
constexpr uint16_t kBootLogoWidth = 1920;
constexpr uint16_t kBootLogoHeight = 1080;

// `nodes` in order; node i takes colour i of a fixed palette.
GameDataFile BuildBootLogoFile(const std::vector<std::string>& nodes);

}  // namespace testsupport
