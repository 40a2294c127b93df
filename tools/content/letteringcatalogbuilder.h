#pragma once
// Builds the sound-effect lettering catalogue: the payload of the binary
// chunk "gion" (common file) or "gion_" + fighter code (a fighter's file),
// stored little-endian as the game reads it: a row count and the id of the
// first row, then 664-byte rows {name[64], UI file[128], UI node[64], sound
// name[64], max scale, speed, scale-by-distance, follow-target,
// keep-on-screen and no-overlap-hide words, five group member names[64]};
// and the containers "data/param/battle/gion/gion.bin.tgbin" and
// "data/param/battle/gion/gion_<code>.bin.tgbin" that carry it.
//
// The game's data folder gets a small catalogue of synthetic letterings
// (BuildLetteringFiles): "GION_DON" and "GION_BAN" and their random group
// "GION_HIT", drawn from the layout "data/ui/duel/gion/gion.tgbin" (a light
// 160 x 60 bar and a darker 120 x 48 one, each played by a 30-frame
// animation); the layout also holds the rush clash lettering
// "gion_kelzibu". The sa04b stage's letters "GION_DOGU", "GION_DOHYUUU"
// and "GION_DOJUU" (layout nodes "gion_dogu" ..) have ids 63, 64 and 65;
// the stage gimmicks' hit letterings "GION_GIMMICK_BIG" (id 26),
// "GION_GIMMICK_RUN36" .. "GION_GIMMICK_RUN43" (ids 36 to 43) and
// "GION_GIMMICK_HIT" (id 44); the seal fighter's seal hit
// "6VUJ_DMG_SEAL_01" has id 60; the style fighter's win letterings
// "5VOZ_FRAME_BTL_WIN01_1P", "..._2P", "5VOZ_FRAME_BTL_WIN02_1P" and
// "..._2P" have ids 66 to 69 (layout nodes "gion_5voz_win01", "..02").

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

constexpr const char* kLetteringCataloguePath = "data/param/battle/gion/gion.bin.tgbin";
constexpr const char* kLetteringLayoutPath = "data/ui/duel/gion/gion.tgbin";
constexpr size_t kLetteringHeaderSize = 8;
constexpr size_t kLetteringRowSize = 664;
constexpr int32_t kStageLetteringFirstId = 63;
// The style fighter's win letterings: "<code>_FRAME_BTL_WIN0<pose>_<n>P"
// from this id (pose 1 for players 1 and 2, then pose 2).
constexpr const char* kVozWinLetteringCode = "5VOZ";
constexpr int32_t kVozWinLetteringFirstId = 66;
// The synthetic fighter's own catalogue ("gion_1qel", one row
// "GION_1QEL_PAN" from this id) and its layout.
constexpr const char* kFighterLetteringLayoutPath = "data/ui/duel/gion/gion_1qel.tgbin";
constexpr int32_t kFighterLetteringFirstId = 120;

struct LetteringRowSpec {
  std::string name;  // empty: a row that defines nothing
  std::string file;
  std::string node;
  std::string sound;
  float maxScale = -1.0f;
  float speed = 1.0f;
  uint32_t scaleByDistance = 0;
  uint32_t followTarget = 0;
  uint32_t keepOnScreen = 0;
  uint32_t noOverlapHide = 0;
  // A non-empty first member makes the row a random group.
  std::array<std::string, 5> members{};
  // Texts are written whole into their fields (cut at the field size);
  // with `fillFields` every field is filled to its last byte with no
  // terminator ('x' after the text).
  bool fillFields = false;
};

// The payload: header {count, first id} and the rows; `declaredCount`
// replaces the count written (default: the rows given).
std::vector<uint8_t> BuildLetteringPayload(const std::vector<LetteringRowSpec>& rows, int32_t firstId,
                                           std::optional<int32_t> declaredCount = std::nullopt);
// The common catalogue's path and chunk name, or a fighter's (code given).
std::string LetteringCataloguePath(const std::string& code = "");
std::string LetteringChunkName(const std::string& code = "");
// The container with the payload under the chunk name of `code`.
std::vector<uint8_t> BuildLetteringContainer(const std::vector<uint8_t>& payload, const std::string& code = "");

// The catalogue and layout of the game's data folder, then the synthetic
// fighter's.
std::vector<GameDataFile> BuildLetteringFiles();

}  // namespace testsupport
