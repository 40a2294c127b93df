#pragma once
// Builds the customisation tables' chunks: "PlayerTitleParam" (80-byte
// title records), "CustomCardParam" (144-byte item records) and
// "CustomizeDefaultParam" (32-byte entries), each behind the 16-byte header
// {unused, record count, 64-bit offset of the first record counted from its
// own field}. Titles and items embed the 56-byte unlock item record; texts
// are 64-bit offsets counted from their field to zero-terminated strings
// written after the records (an absent text is offset 0).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

struct UnlockItemRow {
  std::string code;
  int32_t contentCode = 1;
  int32_t requiredVersion = 100;
  int32_t kind = 0;
  int32_t shopValueA = 0;
  int32_t shopValueB = 0;
  std::optional<std::string> nameText;
  std::optional<std::string> subText;
  int32_t id = 0;
};

struct PlayerTitleRow {
  std::string name;
  std::string bgName;
  int32_t tableValue = 0;
  UnlockItemRow info;
};

struct CustomCardRow {
  std::string name;
  int32_t tableValue = 0;
  int32_t auxValue = 0;
  int32_t kind = 0;
  std::string variation;
  int32_t winLine0 = -1, winLine1 = -1, tauntLine0 = -1, tauntLine1 = -1;
  std::string letteringNames[4];
  int32_t stockLimit = 1;
  UnlockItemRow info;
};

struct CustomizeDefaultRow {
  std::string code;
  int32_t slot = 0;
  float x = 0.0f, y = 0.0f;
  uint32_t value = 0;
  float scale = 1.0f;
};

// A payload's record count may be declared larger than the records written
// (declaredCount), and the payload cut to `cutTo` bytes.
struct ParamPayloadShape {
  int64_t declaredCount = -1;
  size_t cutTo = static_cast<size_t>(-1);
};

// The tables' shared writing: the header, texts pooled after the records
// (each remembering its field; an empty text present in the record is
// written as ""), the unlock item record and the container of one chunk.
constexpr size_t kParamTableHeaderSize = 16;
void ParamPut32(std::vector<uint8_t>& out, size_t at, int32_t value);
void ParamPutF32(std::vector<uint8_t>& out, size_t at, float value);
void ParamPut64(std::vector<uint8_t>& out, size_t at, int64_t value);
struct ParamTextPool {
  std::vector<std::pair<size_t, std::string>> texts;
  void Add(size_t field, const std::string& text) {
    if (!text.empty()) texts.emplace_back(field, text);
  }
  void Add(size_t field, const std::optional<std::string>& text) {
    if (text.has_value()) texts.emplace_back(field, *text);
  }
  void Write(std::vector<uint8_t>& out) const;
};
std::vector<uint8_t> ParamTableHeader(size_t records, size_t recordSize, const ParamPayloadShape& shape);
void ParamTableFinish(std::vector<uint8_t>& out, const ParamTextPool& pool, const ParamPayloadShape& shape);
void PutUnlockItemRow(std::vector<uint8_t>& out, ParamTextPool& pool, size_t at, const UnlockItemRow& item);
std::vector<uint8_t> ParamTableContainer(const char* chunk, const std::vector<uint8_t>& payload);

class PlayerTitleParamBuilder {
 public:
  static constexpr const char* kPath = "data/param/customize/PlayerTitleParam.bin.tgbin";
  static constexpr const char* kChunkName = "PlayerTitleParam";
  PlayerTitleParamBuilder& Add(const PlayerTitleRow& row) {
    rows_.push_back(row);
    return *this;
  }
  std::vector<uint8_t> Build(const ParamPayloadShape& shape = {}) const;
  std::vector<uint8_t> Container() const;
  const std::vector<PlayerTitleRow>& Rows() const { return rows_; }
  // The synthetic fighter's titles of kinds 1, 2 and 4.
  static PlayerTitleParamBuilder Synthetic();

 private:
  std::vector<PlayerTitleRow> rows_;
};

class CustomCardParamBuilder {
 public:
  static constexpr const char* kPath = "data/param/customize/CustomCardParam.bin.tgbin";
  static constexpr const char* kChunkName = "CustomCardParam";
  CustomCardParamBuilder& Add(const CustomCardRow& row) {
    rows_.push_back(row);
    return *this;
  }
  std::vector<uint8_t> Build(const ParamPayloadShape& shape = {}) const;
  std::vector<uint8_t> Container() const;
  // One item of each main kind for the synthetic fighter, with prices.
  static CustomCardParamBuilder Synthetic();
  // The game's table: the synthetic fighter's items, then for every fighter
  // the taunt and win pose it starts with and, for the others, a word set.
  static CustomCardParamBuilder Roster();
  // The save id of the synthetic fighter's costume item.
  static constexpr int32_t kSyntheticCostumeId = 2;

 private:
  std::vector<CustomCardRow> rows_;
};

class CustomizeDefaultParamBuilder {
 public:
  static constexpr const char* kPath = "data/param/customize/CustomizeDefaultParam.bin.tgbin";
  static constexpr const char* kChunkName = "CustomizeDefaultParam";
  CustomizeDefaultParamBuilder& Add(const CustomizeDefaultRow& row) {
    rows_.push_back(row);
    return *this;
  }
  std::vector<uint8_t> Build(const ParamPayloadShape& shape = {}) const;
  std::vector<uint8_t> Container() const;
  // Three default slots of the synthetic fighter.
  static CustomizeDefaultParamBuilder Synthetic();

 private:
  std::vector<CustomizeDefaultRow> rows_;
};

// The three tables' files for the data folder.
std::vector<GameDataFile> BuildCustomizeParamFiles();

struct CustomizeText {
  const char* id;
  const char* english;
  const char* japanese;
};
// The texts the tables name (title names, item descriptions and the item
// families).
const std::vector<CustomizeText>& CustomizeTexts();

}  // namespace testsupport
