#include "onlinemenubuilder.h"

#include "uifilebuilder.h"

namespace testsupport {

namespace {

// The screens' layout functions, in the order their nodes are written.
constexpr OnlineMenuLayoutPart kOnlineMenuLayoutParts[] = {
    &AddOnlineSelectLayouts,
};

// The screens' pointer areas.
using OnlinePointerPart = std::string (*)();
constexpr OnlinePointerPart kOnlinePointerParts[] = {
    &OnlineSelectPointerAreasXml,
};

}  // namespace

std::vector<GameDataFile> BuildOnlineMenuFiles() {
  UiFileBuilder online(kOnlineMenuFile);
  UiFileBuilder text(kOnlineMenuTextFile);
  for (const OnlineMenuLayoutPart part : kOnlineMenuLayoutParts) part(online, text);
  std::vector<GameDataFile> files;
  files.push_back({kOnlineMenuFile, online.Write()});
  files.push_back({kOnlineMenuTextFile, text.Write()});
  // The online missions' screens bring their own nodes.
  for (const char* path : {kOnlineMissionFile, kOnlineMissionTextFile}) {
    UiFileBuilder none(path);
    files.push_back({path, none.Write()});
  }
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
