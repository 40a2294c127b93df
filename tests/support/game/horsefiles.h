// The files of a test horse of model "9hrs00": its body with further root
// coordinates (stirrups, reins, the saddle "ride_d"), its motion file and
// its motion rows "9hrsprm_mot", each written to a load system and loaded.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "characterdatabuilder.h"
#include "charactermodelbuilder.h"
#include "motionparambuilder.h"
#include "tgbinloadsystem.h"

namespace testsupport {

struct HorseFiles {
  static constexpr const char* kCode = "9hrs";
  static constexpr const char* kModel = "9hrs00";
  static constexpr const char* kMotionPath = "data/spc/9hrs00mot.tgbin";

  // Body coordinates beyond the standard ones, with their offsets (the
  // origin for those without one).
  std::vector<std::string> extraParts;
  std::vector<std::array<float, 3>> extraPartOffsets;
  // One motion a row: the motion's length and loop, the row's animation id
  // name and events.
  std::vector<CharacterMotion> motions;
  std::vector<MotionRowSpec> rows;

  // The horse's row of the character table under `id`.
  static CharacterSpec Character(int32_t id);
  // Adds a motion "9hrs00_<name>" of one second and its row.
  HorseFiles& Motion(const std::string& anmIdName, const std::string& name, bool loop = false);
  // Writes and loads the three files; false (with a test failure) when a
  // write or load fails.
  bool Install(TgbinLoadSystem& sys) const;
};

}  // namespace testsupport
