// The session list's and the lobby's nodes of the online menu files
// "data/ui/online/PLAT/online.tgbin" and
// "data/ui/online/LANG/online_txt.tgbin", and their texts. The two layout
// functions take the two files of the online menus' container builder
// (onlinemenubuilder.cpp).
#pragma once

#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kOnlineSessionPlatFile = "data/ui/online/PLAT/online.tgbin";
constexpr const char* kOnlineSessionTextFile = "data/ui/online/LANG/online_txt.tgbin";

// The session list: row r's bar node at (kSessionRowX, kSessionRowTop + r x
// kSessionRowPitch), kSessionRowWidth wide and kSessionRowHeight high.
constexpr float kSessionRowX = 140.0f, kSessionRowTop = 220.0f, kSessionRowPitch = 80.0f;
constexpr float kSessionRowWidth = 1000.0f, kSessionRowHeight = 64.0f;
// The lobby: the cards' nodes of sides 0 and 1.
constexpr float kLobbyCardX[2] = {320.0f, 960.0f};
constexpr float kLobbyCardY = 380.0f;
// Animation lengths (1/3000 s): the screen's passes and the effects.
constexpr uint32_t kSessionPass = 1500;

void AddOnlineSessionLayouts(UiFileBuilder& online, UiFileBuilder& text);
void AddOnlineAwaitLayouts(UiFileBuilder& online, UiFileBuilder& text);

struct OnlineSessionText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<OnlineSessionText>& OnlineSessionTexts();

}  // namespace testsupport
