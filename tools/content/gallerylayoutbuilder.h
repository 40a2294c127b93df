// The gallery screens' parts of the gallery layout files: in
// "data/ui/gallery/gallery.tgbin" the top menu's bar carrier
// "dmy_gallery_top_bar00_in" (bar nodes "dmy_gallery_top_bar00" ... "05"),
// the mascot's intro, loop and exit "gallery_top_char00_in" / "_loop" /
// "_out", the dictionary's carrier, window (nine category tab nodes, the
// shoulder and sort nodes, the row, title, body and scroll-bar nodes) and
// its two cursors, the image viewer's carriers, window (fifteen slot
// nodes, arrows, page and title nodes), slot, cursor, overlay and lock;
// in "data/ui/gallery/LANG/gallery_txt.tgbin" the seven bar labels, the
// title plates, the dictionary's tab strips (nine frames, one a category)
// and the image viewer's title; the pointer layouts of the three screens.
#pragma once

#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

// The top menu's bar i stands at (kGalleryBarX, kGalleryBarTop + i *
// kGalleryBarPitch), as wide and high as the common menu bars.
constexpr float kGalleryBarX = 120.0f, kGalleryBarTop = 170.0f, kGalleryBarPitch = 72.0f;
// The dictionary's rows: the first row's top, the tab strip's ends.
constexpr float kGalleryDicRowTop = 255.0f, kGalleryDicTabLeft = 150.0f, kGalleryDicTabRight = 1130.0f;
constexpr float kGalleryDicTabY = 200.0f;
// The image viewer's slot (column c, row r) centre.
constexpr float kGalleryArtSlotX = 260.0f, kGalleryArtSlotY = 250.0f, kGalleryArtSlotPitchX = 190.0f,
                kGalleryArtSlotPitchY = 150.0f;

// The character viewer's on-screen buttons: left ends along the bottom
// row, and the centres of its rotation and movement crosses.
constexpr int32_t kGalleryViewerButtonY = 640, kGalleryViewerScaleX = 60, kGalleryViewerPoseX = 180,
                  kGalleryViewerColourX = 300, kGalleryViewerResetX = 360, kGalleryViewerVisibleX = 420;
constexpr int32_t kGalleryViewerCrossY = 560, kGalleryViewerRotX = 1000, kGalleryViewerMoveX = 1140;

// The character list's name row k stands at (kGalleryCharRowX,
// kGalleryCharRowTop + k * kGalleryCharRowPitch); its pointer rows are
// "CharList" x 8 of "kxSceneGalleryCharViewer".
constexpr float kGalleryCharRowX = 150.0f, kGalleryCharRowTop = 200.0f, kGalleryCharRowPitch = 52.0f;

void AddGalleryScreenLayouts(UiFileBuilder& gallery);
void AddGalleryScreenTextLayouts(UiFileBuilder& text);
// The layout sets "kxSceneGallery" ("MenuList" x 6), "kxSceneGalleryDictionary"
// ("Category9" x 9, "Category8" x 8, "ButtonL", "ButtonR") and
// "kxSceneGalleryImageViewer" ("ListItem" x 15, "ButtonL", "ButtonR") and
// "kxSceneGalleryCharViewer" (two "BtnScale" and "BtnPose" parts, "BtnColor",
// "BtnReset", four "BtnCrossRot" and "BtnCrossMove" parts, "BtnVisible").
std::string GalleryPointerSetXml();

// The art pictures the gallery table names: "data/ui/gallery/art/
// gallery_art_thumb.tgbin" (a kGalleryThumbWidth x kGalleryThumbHeight
// texture "thumb_NAME" per art) and "data/ui/gallery/art/
// gallery_art_image.tgbin" (kGalleryImageWidth x kGalleryImageHeight
// "image_NAME", shown at two thirds: the whole screen), each the fighter
// on the arena's floor before a backdrop in the art's own colour.
constexpr uint16_t kGalleryThumbWidth = 96, kGalleryThumbHeight = 72;
constexpr uint16_t kGalleryImageWidth = 1920, kGalleryImageHeight = 1080;
std::vector<GameDataFile> BuildGalleryArtFiles(const std::vector<std::string>& artNames);

}  // namespace testsupport
