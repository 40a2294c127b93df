// The online menus' files: "data/ui/online/PLAT/online.tgbin" with the
// screens' layouts, "data/ui/online/LANG/online_txt.tgbin" with their
// lettering, the online-mission screen's files, the pointer
// areas of the battle-menu scene and the menus' texts. Each screen adds its
// own nodes with a function of the list in onlinemenubuilder.cpp.
#pragma once

#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kOnlineMenuFile = "data/ui/online/PLAT/online.tgbin";
constexpr const char* kOnlineMenuTextFile = "data/ui/online/LANG/online_txt.tgbin";
constexpr const char* kOnlineMissionFile = "data/ui/online/online_mission.tgbin";
constexpr const char* kOnlineMissionTextFile = "data/ui/online/LANG/online_mission_txt.tgbin";
// The pointer layout of the battle-menu scene.
constexpr const char* kOnlineMenuPointerLayout = "kxSceneNetBattleMenu";

// The match select's bars: bar i's node at (kOnlineBarX, kOnlineBarTop + i
// x kOnlineBarPitch), the common menu bar spanning to its right.
constexpr float kOnlineBarX = 120.0f, kOnlineBarTop = 230.0f, kOnlineBarPitch = 80.0f;
// The search conditions' window centre.
constexpr float kOnlineSettingX = 640.0f, kOnlineSettingY = 360.0f;

// One screen's nodes in the two files.
using OnlineMenuLayoutPart = void (*)(UiFileBuilder& online, UiFileBuilder& text);
void AddOnlineSelectLayouts(UiFileBuilder& online, UiFileBuilder& text);

std::vector<GameDataFile> BuildOnlineMenuFiles();
// The battle-menu scene's pointer areas ("<set>" elements).
std::string OnlineMenuPointerSetXml();
std::string OnlineSelectPointerAreasXml();

struct OnlineMenuText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<OnlineMenuText>& OnlineMenuTexts();

}  // namespace testsupport
