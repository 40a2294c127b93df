#pragma once
// The record the application hands to the framework root's initialisation,
// with three development settings that an optional XML file may set
// (language, frame rate, camera-mode controller number).

#include <cstdint>

#include "kxscenemanager.h"
#include "math/kxcollisionmanagerparam.h"

namespace rapidxml {
template <class Ch>
class xml_node;
}

class kxFwInitParam {
 public:
  static constexpr const char* kDefaultPath = "sim:data/no_release/fw_init.xml";
  static constexpr int32_t kLanguageCount = 18;

  kxFwInitParam() = default;
  virtual ~kxFwInitParam() = default;

  // Applies every "Debug" child of the file's root element; a missing, empty
  // or unreadable file changes nothing.
  void Load(const char* path);
  // Applies the settings of one "Debug" element; null is ignored.
  virtual void ReadDebug(rapidxml::xml_node<char>* node);

  // The language index of a name ("german" -> 4), or -1.
  static int32_t FindLanguage(const char* name);

  int32_t language = 0;
  int32_t frameRate = 30;
  kxSceneRegistration rootScene;
  int32_t zSortQueueCount = 8;
  kxCollisionManagerParam collision;
  int32_t cameraModeControllerNo = 1;
};
