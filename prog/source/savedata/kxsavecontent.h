#pragma once
// The content tables the save record is seeded from and checked against:
// costumes, dictionary entries, gallery art, music, sound items, custom
// cards and player titles. Each row names its item, says whether and from
// which data version it is released, carries the initial state word merged
// into its save entry and the index of that entry. The gallery,
// customisation and card screens fill these tables when their parameter
// files are read; until then they are empty and seeding leaves every entry
// untouched.

#include <cstdint>
#include <string>
#include <vector>

struct kxSaveContentRow {
  std::string name;
  int32_t kind = 0;
  // Negative, 2 and 3: not released; 10,000-10,013 and 20,000-20,010: the
  // arrival ranges.
  int32_t releaseKind = 0;
  int32_t requiredVersion = 0;
  uint32_t initialState = 0;
  int32_t saveIndex = -1;
  int32_t charaId = 0;  // the character the row belongs to, 0 for none
  int32_t givenAtStart = 0;
  // Card rows: the card type (1 colour, 2 costume, 3-7 no outfit, 10
  // title) and the outfit variant it stands for.
  int32_t cardType = 0;
  int32_t variant = 0;
  // Dictionary rows: the key of the group the entry is tied to (the CRC-32
  // of a main-mode panel id), 0 for none.
  uint32_t group = 0;
};

// One default placement of the sound-effect editor for a character.
struct kxSaveEffectDefault {
  float position[2] = {0.0f, 0.0f};
  float angle = 0.0f;
  float scale = 1.0f;
  int32_t byteValue = 0;
};

// The editor's three defaults of one character.
struct kxSaveCharaEffectDefaults {
  int32_t charaId = 0;
  kxSaveEffectDefault defaults[3];
};

class kxSaveContentTable {
 public:
  std::vector<kxSaveContentRow> rows;

  // The first row of that name, null when none.
  const kxSaveContentRow* FindByName(const char* name) const;
  // The first row whose save index is `index`, null when none.
  const kxSaveContentRow* FindBySaveIndex(int32_t index) const;
  // Row `n` among the rows of a character (in table order), null past them.
  const kxSaveContentRow* FindCharaRow(int32_t charaId, int32_t n) const;
  // The position of a row among its character's rows, -1 for a row of
  // another table.
  int32_t CharaRowNumber(const kxSaveContentRow* row) const;
};

struct kxSaveContentTables {
  kxSaveContentTable costumes;
  kxSaveContentTable dictionary;
  kxSaveContentTable galleryArt;
  kxSaveContentTable music;
  kxSaveContentTable soundItems;
  kxSaveContentTable cards;
  kxSaveContentTable titles;
  std::vector<kxSaveCharaEffectDefaults> effectDefaults;

  // Default k (0-2) of a character's sound-effect placements, null when the
  // editor has none for it.
  const kxSaveEffectDefault* FindEffectDefault(int32_t charaId, int32_t k) const;
  void Clear();
};

kxSaveContentTables& GetSaveContentTables();

// A released row: release kind not negative, not 2 and not 3, and the
// program's data version reaches its required version.
bool IsSaveContentAvailable(const kxSaveContentRow& row);
// Release kind 10,000-10,013 or 20,000-20,010.
bool IsSaveContentArrival(const kxSaveContentRow& row);

// The custom card and player title rows the save record reads: the
// tables' own records once the game installs the tables as their sources,
// else the card and title rows of GetSaveContentTables() (tools and tests
// fill those).
struct kxSaveRowSource {
  bool (*findBySaveIndex)(int32_t saveIndex, kxSaveContentRow* out) = nullptr;
  bool (*findByName)(const char* name, kxSaveContentRow* out) = nullptr;
  // Every row in table order.
  std::vector<kxSaveContentRow> (*rows)() = nullptr;
};
// Null goes back to the content tables' rows.
void SetSaveCardSource(const kxSaveRowSource* source);
void SetSaveTitleSource(const kxSaveRowSource* source);
bool FindSaveCardRow(int32_t saveIndex, kxSaveContentRow* out);
bool FindSaveCardRowByName(const char* name, kxSaveContentRow* out);
std::vector<kxSaveContentRow> GetSaveCardRows();
bool FindSaveTitleRow(int32_t saveIndex, kxSaveContentRow* out);
bool FindSaveTitleRowByName(const char* name, kxSaveContentRow* out);
std::vector<kxSaveContentRow> GetSaveTitleRows();

// The sound-effect editor's default placement k (0-2) of a character: the
// customisation default table's once the game installs it as the source,
// else GetSaveContentTables()'s; false when there is none.
using kxSaveEffectDefaultSource = bool (*)(int32_t charaId, int32_t k, kxSaveEffectDefault* out);
void SetSaveEffectDefaultSource(kxSaveEffectDefaultSource source);
bool FindSaveEffectDefault(int32_t charaId, int32_t k, kxSaveEffectDefault* out);
