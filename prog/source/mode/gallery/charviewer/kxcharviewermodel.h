#pragma once
// One model the character viewer shows and the list of them (the viewer
// builds one record per viewing): the codes that name its files, the
// further models and files the viewer entry adds, and the derived clump
// name and paths.

#include <cstdint>
#include <string>
#include <vector>

struct kxCharViewerModel {
  std::string charaCode;
  int32_t unused = 0;
  std::string colourName = "white";
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // Whose accessory and effect files are loaded.
  std::string fileCharaCode;
  // Whose model and colour files are loaded.
  std::string modelCode;
  std::vector<std::string> list0;
  std::vector<std::string> extraModelCodes;
  std::vector<std::string> extraFileNames;
  std::string clumpName;
  std::string clumpPath;
  std::string viewerFileName;
  std::string viewerFilePath;

  // The clump name, the clump path and the viewer file's path, each only
  // while it is empty.
  void FillDerivedNames() {
    if (clumpName.empty()) clumpName = modelCode + "bod1";
    if (clumpPath.empty()) clumpPath = "data/spc/" + modelCode + "bod1.tgbin";
    if (viewerFilePath.empty()) viewerFilePath = "data/spc_viewer/" + viewerFileName + ".tgbin";
  }
};

using kxCharViewerModelList = std::vector<kxCharViewerModel>;
