#pragma once
// Builds the gallery's four tables: "DictionaryParam" (168-byte records),
// "GalleryArtParam" (104), "CharViewerParam" (408) and "SoundTestParam"
// (80), each behind the 16-byte header and ending its records with the
// 56-byte unlock item record (texts pooled after the records, see
// customizeparambuilder.h).

#include <cstdint>
#include <string>
#include <vector>

#include "customizeparambuilder.h"
#include "gamedatafolder.h"

namespace testsupport {

struct DictionaryRow {
  std::string name;
  std::string group;
  std::string titleTextId;
  std::string bodyTextId;
  int32_t categories[9] = {};
  int32_t values[10] = {};
  UnlockItemRow info;
};

struct GalleryArtRow {
  std::string name;
  std::string thumbnailFile, thumbnailSprite;
  std::string imageFile, imageSprite;
  int32_t tableValue = 0;
  UnlockItemRow info;
};

struct CharViewerRow {
  std::string name;
  uint32_t unlockWord = 0;
  uint32_t groupKey = 0;
  int32_t costumeIndex = -1;
  std::string nameTextId;
  std::string viewerFileName;
  std::string motionNames[18];
  std::string lists[6];  // view lists 1-4, extra model codes, extra files
  std::string viewString1, viewString2;
  std::string viewPairKeys, viewPairValues;
  uint32_t viewValues[8] = {};
  float viewMin = 20.0f, viewMax = 90.0f;
  uint32_t useCharaModel = 1;
  std::string viewString3;
  std::string modelCodeString;
  std::string requiredCardName;
  std::string shopImageFile, shopImageNode;
  UnlockItemRow info;
};

struct SoundTestRow {
  std::string name;
  int32_t list = 0;  // 1 voice, else music
  int32_t repeat = 0;
  int32_t tableValue = 0;
  UnlockItemRow info;
};

// One builder per table: rows in file order, the payload (optionally
// declaring more records than written, or cut) and its container.
template <class Row>
class GalleryParamBuilder {
 public:
  GalleryParamBuilder& Add(const Row& row) {
    rows_.push_back(row);
    return *this;
  }
  std::vector<uint8_t> Build(const ParamPayloadShape& shape = {}) const;
  std::vector<uint8_t> Container() const;

 private:
  std::vector<Row> rows_;
};

using DictionaryParamBuilder = GalleryParamBuilder<DictionaryRow>;
using GalleryArtParamBuilder = GalleryParamBuilder<GalleryArtRow>;
using CharViewerParamBuilder = GalleryParamBuilder<CharViewerRow>;
using SoundTestParamBuilder = GalleryParamBuilder<SoundTestRow>;

constexpr const char* kDictionaryParamPath = "data/param/gallery/DictionaryParam.bin.tgbin";
constexpr const char* kGalleryArtParamPath = "data/param/gallery/GalleryArtParam.bin.tgbin";
constexpr const char* kCharViewerParamPath = "data/param/gallery/CharViewerParam.bin.tgbin";
constexpr const char* kSoundTestParamPath = "data/param/gallery/SoundTestParam.bin.tgbin";

// The game's gallery of the synthetic fighter: the dictionary's words of
// the story, over three categories: three that its first part's first
// panel unlocks when it is cleared (their group is the panel's id) and
// four of the story's opening, owned from the start; four arts (owned, new, in the shop,
// kind 6); the fighter's viewer group of three costumes, the second needing
// its costume card, the third sold in the shop; three music tracks and
// three voices.
std::vector<GameDataFile> BuildGalleryParamFiles();
// The save item indexes of the generated rows.
constexpr int32_t kGalleryDictionaryIds[3] = {0, 1, 2};
constexpr int32_t kGalleryArtIds[4] = {0, 1, 2, 3};
// The price of the art in the shop (its third art).
constexpr int32_t kGalleryShopArtPrice = 500;
// The price and the costume's name of the model in the shop (the viewer's
// third costume).
constexpr int32_t kGalleryShopModelPrice = 800;
constexpr const char* kGalleryShopModelCostume = "Training gear";
constexpr const char* kGalleryArtNames[4] = {"ART_1QEL_OWNED", "ART_1QEL_NEW", "ART_1QEL_SHOP", "ART_1QEL_SPECIAL"};
constexpr int32_t kGalleryMusicIds[3] = {0, 1, 2};
constexpr int32_t kGalleryVoiceIds[3] = {0, 1, 2};
// The first panel of the main mode's first board (the main mode's table).
constexpr const char* kGalleryDictionaryGroup = "PANEL_01_01";
// The save item indexes and titles of the words owned from the start.
constexpr int32_t kGalleryOpeningWordIds[4] = {3, 4, 5, 6};
constexpr const char* kGalleryOpeningWords[4] = {"The Castle Road", "Yek Castle", "The crowd", "Gold"};

// The texts the tables name.
const std::vector<CustomizeText>& GalleryTexts();

}  // namespace testsupport
