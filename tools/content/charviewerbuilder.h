// The character viewer's model files of the synthetic fighter (the bodies
// and colour files of its three costumes are the fighter's own, written
// with its body files): the viewer file "1qel_viewer" whose animation chunks are
// named by the viewer entries' motion names: a face animation (slot 0),
// the standing pose (slot 1, "nut0f") and its loop, and one further pose of
// three steps; and the shop's picture of each costume.
#pragma once

#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

constexpr const char* kCharViewerFile = "data/spc_viewer/1qel_viewer.tgbin";
constexpr const char* kCharViewerFileName = "1qel_viewer";
// Slots 0-5 of the entries' motion names.
constexpr const char* kCharViewerMotions[6] = {"1qel_face00", "1qel_nut0f",     "1qel_stand_lp",
                                               "1qel_pose01", "1qel_pose01_lp", "1qel_pose01_ed"};
// The second costume's model; its clothes are red.
constexpr const char* kCharViewerSecondModel = "1qel02";
constexpr uint32_t kCharViewerSecondColour = 0xC03030FFu;
// The costume on sale in the gallery shop (costume index 2); its training
// clothes are green.
constexpr const char* kCharViewerShopModel = "1qel03";
constexpr uint32_t kCharViewerShopColour = 0x3A8A48FFu;
// The shop's pictures of the costumes: a figure in each costume's colours,
// named "thumb_" + the viewer entry's name.
constexpr const char* kCharViewerThumbFile = "data/ui/gallery/charviewer/gallery_model_thumb.tgbin";
constexpr uint16_t kCharViewerThumbWidth = 96, kCharViewerThumbHeight = 128;
// Frames (1/3000 s) of the viewer's animations: the face's is shorter than
// the body's, so the two wrap apart.
constexpr uint32_t kCharViewerBodyLength = 3000;
constexpr uint32_t kCharViewerFaceLength = 1000;

std::vector<GameDataFile> BuildCharViewerFiles();
// The viewer entries' names, in table order, and their costumes' colours.
constexpr int32_t kCharViewerCostumes = 3;
std::string CharViewerEntryName(int32_t costume);

struct CharViewerRow;
// The viewer's default camera set-up (eye 530 in front and 100 above a
// target 100 up) as the row's view values.
void SetCharViewerDefaultView(CharViewerRow* row);

}  // namespace testsupport
