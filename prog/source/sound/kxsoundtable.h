#pragma once
// The sound variation tables. A table belongs to one sound bank and gives,
// for chosen sound ids of that bank, the chance in percent that a request
// keeps the id and the id tried instead, so that one request plays one of
// several recordings of a line, or now and then nothing; for fighter banks
// it also gives each listed id the voice group whose lines cut each other
// off. The content is built into the program (kxsoundtablecontent.cpp) and
// the same everywhere; the sound system holds one kxSoundTable, fills it
// once with Setup and binds a table to a bank slot by the bank's name.
//
// Sound ids: bank = id >> 12, cue = id & 0xFFF, -1 = no sound.

#include <cstdint>
#include <cstring>

#include "std/zokxmap.h"

// One entry: the percent (a whole number, 0-100) that a request keeps the
// id, the id tried otherwise (-1: play nothing) and the id's voice group.
struct kxSndVariation {
  float chance = 100.0f;
  int32_t next = -1;
  int32_t group = 10;
};

// The draws of the walk: the linear generator's formula (state = state *
// 214013 + 2531011 mod 2^64, the low 31 bits of state >> 16 times 2^-31),
// in an instance of its own, so that sound never moves the duel's draws.
class kxSndLcg {
 public:
  explicit kxSndLcg(uint64_t seed = 0) : state_(seed) {}
  // [0, 1): the values that would round to 1.0 give the largest float
  // below it, as the engine's uniform draws do.
  float NextFloat() {
    state_ = state_ * 214013u + 2531011u;
    const uint32_t bits = static_cast<uint32_t>(state_ >> 16) & 0x7FFFFFFFu;
    const float u = static_cast<float>(static_cast<double>(bits) * (1.0 / 2147483648.0));
    return u < 1.0f ? u : 0x1.fffffep-1f;
  }
  // One step of the same linear generator as the engine's: the state
  // shifted right by 16.
  uint64_t NextRaw() {
    state_ = state_ * 214013u + 2531011u;
    return state_ >> 16;
  }
  uint64_t GetState() const { return state_; }
  void SetState(uint64_t state) { state_ = state; }

 private:
  uint64_t state_;
};

class kxSoundTable {
 public:
  static constexpr int32_t kTableCount = 68;
  static constexpr int32_t kFighterTableCount = 61;
  static constexpr int32_t kStageTableCount = 6;
  // Longest walk; a chain that has not ended by then plays nothing.
  static constexpr int32_t kMaxSteps = 64;

  // One variation table: sound id (ordered as signed integers) → entry.
  using Table = zokxMap<int32_t, kxSndVariation>;
  // Bank names compared byte by byte as unsigned characters.
  struct NameLess {
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
  };
  using NameMap = zokxMap<const char*, Table*, NameLess>;

  kxSoundTable() = default;
  kxSoundTable(const kxSoundTable&) = delete;
  kxSoundTable& operator=(const kxSoundTable&) = delete;
  ~kxSoundTable();

  // Inserts every entry table by table, then the name pairs: "battle" into
  // the shared-bank map, the 61 fighter banks into the player-bank map, the
  // six stage banks into the shared-bank map. An insert keeps an entry
  // already present. Called once by the sound system's constructor.
  void Setup();

  // The table of a bank name in the player-bank or the shared-bank map; null
  // when the name has none.
  const Table* FindPlayerBankTable(const char* bankName) const;
  const Table* FindSharedBankTable(const char* bankName) const;
  // The table at its position in the content's order ("battle", the 61
  // fighter banks, the 6 stage banks); null outside 0-67.
  const Table* GetTable(int32_t index) const;
  const NameMap& GetPlayerBankNames() const { return playerBanks_; }
  const NameMap& GetSharedBankNames() const { return sharedBanks_; }
  // The name of the table at a position of the content's order.
  static const char* GetTableName(int32_t index);

  // The entry of an id, null without table or entry.
  static const kxSndVariation* FindEntry(const Table* table, int32_t id);
  // The id a request for `id` plays in `table` (-1: nothing): without table
  // or entry, or at chance 100, the id itself (no number drawn); else one
  // number r from `draw`, kept when int(r * 100) < chance, otherwise the
  // walk goes on at the entry's next id.
  static int32_t Resolve(const Table* table, int32_t id, kxSndLcg& draw);

 private:
  Table tables_[kTableCount];
  NameMap playerBanks_;
  NameMap sharedBanks_;
};
