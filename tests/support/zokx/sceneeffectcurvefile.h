// Scene-effect curve files: a container of Binary chunks named base name +
// slot suffix (for example "stage01_dof"), each holding one curve text.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// suffixes: {slot suffix, curve text} pairs.
std::vector<uint8_t> SceneEffectCurveFile(const std::string& baseName,
                                          const std::vector<std::pair<std::string, std::string>>& curves);

}  // namespace testsupport
