#include "onlinemenubuilder.h"

#include "onlinemissionscreenbuilder.h"
#include "onlinerankingbuilder.h"
#include "onlinesessionbuilder.h"

#include "uifilebuilder.h"

namespace testsupport {

namespace {

// The screens' layout functions, in the order their nodes are written.
constexpr OnlineMenuLayoutPart kOnlineMenuLayoutParts[] = {
    &AddOnlineSelectLayouts,
    &AddOnlineSessionLayouts,
    &AddOnlineAwaitLayouts,
};

// The screens' pointer areas.
using OnlinePointerPart = std::string (*)();
constexpr OnlinePointerPart kOnlinePointerParts[] = {
    &OnlineSelectPointerAreasXml,
    &RankingPointerAreasXml,
    &OnlineMissionPointerAreasXml,
};

}  // namespace

std::vector<GameDataFile> BuildOnlineMenuFiles() {
  UiFileBuilder online(kOnlineMenuFile);
  UiFileBuilder text(kOnlineMenuTextFile);
  for (const OnlineMenuLayoutPart part : kOnlineMenuLayoutParts) part(online, text);
  std::vector<GameDataFile> files;
  files.push_back({kOnlineMenuFile, online.Write()});
  text.WriteInto(&files);
  UiFileBuilder mission(kOnlineMissionFile);
  UiFileBuilder missionText(kOnlineMissionTextFile);
  AddOnlineMissionScreenLayouts(mission, missionText);
  files.push_back({kOnlineMissionFile, mission.Write()});
  missionText.WriteInto(&files);
  return files;
}

std::string OnlineMenuPointerSetXml() {
  std::string areas;
  int32_t count = 0;
  for (const OnlinePointerPart part : kOnlinePointerParts) {
    const std::string xml = part();
    for (size_t at = xml.find("<collision>"); at != std::string::npos; at = xml.find("<collision>", at + 1)) ++count;
    areas += xml;
  }
  return std::string("<set><name>") + kOnlineMenuPointerLayout + "</name><_array num=\"" + std::to_string(count) +
         "\">" + areas + "</_array></set>";
}

}  // namespace testsupport
