// The icon table file "data/ui/font/iconfontParam.bin.tgbin" (binary chunk
// "iconfontParam": a big-endian header and 44-byte records whose strings
// follow the records) and the key cap textures "key_#NNN" of
// "data/ui/cmn/PLAT/cmn_key.tgbin".
//
//   std::vector<uint8_t> payload = BuildIconTablePayload({{"arr_r", "data/ui/x.tgbin", "tex", 0, 0, 16, 16}});
//   for (GameDataFile& f : BuildGameIconFiles()) ...;  // arrows and buttons of the game
//   for (GameDataFile& f : BuildKeyIconFiles()) ...;   // every key cap, at every PLAT folder
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

constexpr const char* kIconTableFile = "data/ui/font/iconfontParam.bin.tgbin";
constexpr const char* kIconTableChunk = "iconfontParam";
constexpr const char* kKeyIconFile = "data/ui/cmn/PLAT/cmn_key.tgbin";
// The clump of the key-help bar's icons, in the key cap file, and the
// texture of every cap in the order of their numbers that its pattern
// picks from.
constexpr const char* kKeyHelpIconNode = "cmn_key_#000";
constexpr const char* kKeyHelpIconTextures = "cmn_key_#000_caps";
// Key caps 0 .. kKeyIconCount - 1 (the pad blocks end at 244): pictures of
// the keyboard's keys (their names on dark caps) and of the pads' buttons
// (145, 165, 185, 205, 225: the blocks of the two Xbox pads, the
// PlayStation, the Nintendo and any other pad), each a square picture.
constexpr int kKeyIconCount = 245;
constexpr uint16_t kKeyCapWidth = 64, kKeyCapHeight = 64;
// The advance of a button tag's cap in the text (its record's width): the
// cap is drawn 30 units square at a character size of 1.
constexpr int32_t kKeyCapRoom = 30;
// The icon atlas of the game's icons, inside the icon table file.
constexpr const char* kIconAtlasChunk = "iconfont";

struct IconTableRecord {
  std::string name;
  std::string path;   // empty: offset 0, the previous record's path
  std::string chunk;  // empty: offset 0, the previous record's chunk name
  int32_t left = 0, top = 0, width = 0, height = 0;
  float scale = 1.0f;
  float verticalOffset = 0.0f;
  uint32_t tint = 0;
  uint32_t effectPasses = 0;
};

// The chunk payload: header (0, count, 4 = the records right after it),
// the records, then every string once, zero-terminated.
std::vector<uint8_t> BuildIconTablePayload(const std::vector<IconTableRecord>& records);

// The key cap texels (kKeyCapWidth x kKeyCapHeight, rows top first), and
// the name a keyboard key's cap shows (empty for a pad's button and for a
// number without a key).
std::vector<uint32_t> KeyCapTexels(int number);
std::string KeyCapName(int number);
// The key cap file with every cap and the key-help icon clump, at every
// path its tokens give.
std::vector<GameDataFile> BuildKeyIconFiles();

// The game's icon table file: the atlas chunk (white arrows of the eight
// directions, the merged arrow sequences, round buttons with the action
// letters and a plain round button for every button tag) and the table of
// their records.
std::vector<IconTableRecord> GameIconRecords();
std::vector<GameDataFile> BuildGameIconFiles();

}  // namespace testsupport
