#pragma once
// Start-up switches of the application: how content is read (archives or
// loose folders, binding with ids) and a few camera speeds. The values can
// come from an XML file; the game loads without a file and runs with the
// defaults.

#include <cstdint>

namespace rapidxml {
template <class Ch>
class xml_node;
}

class kxAppInitParam {
 public:
  kxAppInitParam() = default;
  virtual ~kxAppInitParam() = default;

  // Nothing for a null path or a file that cannot be opened; otherwise every
  // child of the root element named exactly "Debug" goes to ReadDebug.
  void Load(const char* path);
  // "Camera" children go to ReadCamera, "Data" children to ReadData.
  virtual void ReadDebug(rapidxml::xml_node<char>* node);
  void ReadCamera(rapidxml::xml_node<char>* node);
  void ReadData(rapidxml::xml_node<char>* node);

  int32_t readDrive = 0;  // "HDD" 1, "DEFAULT" 0
  int32_t readCpk = 1;    // 1: mount the archives; else bind the folders
  float moveSpdScale = 200.0f;
  float approachSpdScaleInitial = 200.0f;
  float rotSpeed = 2.0f;
  int32_t speedUp = 1;
  int32_t lsr = 1;
  int32_t bindCpkWithId = 1;  // no element sets it
};
