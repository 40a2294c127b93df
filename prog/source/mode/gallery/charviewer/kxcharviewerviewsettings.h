#pragma once
// The presentation settings of the model the character viewer shows: the
// model object fills the record from the current viewer entry and hands its
// address to the animation controller, which reads it every frame (colour
// slot, camera set-up, extra models, accessory pairs, node lists).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct kxCharViewerViewSettings {
  static constexpr int32_t kViewValues = 8;

  int32_t mode = 0;        // set to 0 again when a model is set up
  int32_t flag = 1;        // not changed after construction
  int32_t cameraFlag = 0;  // non-zero: an animation's own camera may take over
  int32_t spare = 0;
  int32_t colourPage = 0;   // 0 or 1; flips when the colour cycle passes slot 0
  int32_t colourIndex = 0;  // 0 to 3: the colour slot applied to the model
  int32_t kind = 2;
  // Eye offset z, eye y, look-at z, look-at y, target z, target y, minimum
  // pitch, initial yaw.
  float viewValues[kViewValues] = {100.0f, -530.0f, -20.0f, 25.0f, 100.0f, 0.0f, 0.0f, 0.0f};
  float viewMin = 20.0f;  // smallest field of view
  float viewMax = 90.0f;  // largest field of view
  std::string viewString1;
  std::string viewString2;
  std::vector<std::pair<std::string, std::string>> viewPairs;
  // Nodes hidden when prefixed by the model code, nodes hidden, nodes shown
  // when prefixed by the model code, nodes shown.
  std::vector<std::string> viewList1, viewList2, viewList3, viewList4;
  std::string viewString3;
  std::string viewString4;
};
