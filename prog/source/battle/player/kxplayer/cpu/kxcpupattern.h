#pragma once
// A CPU pattern: one behaviour set of a computer-controlled fighter (one per
// difficulty, for example). It owns its rows in file order; its action table
// indexes them by band and opponent state, and by row id, so the controller
// finds the rows that may start in the current situation.

#include <cstdint>
#include <functional>
#include <map>

#include "battle/player/kxplayer/cpu/kxcpudata.h"
#include "battle/player/kxplayer/cpu/kxcpusituation.h"
#include "std/zokxlist.h"
#include "std/zokxstlallocator.h"
#include "std/zokxvector.h"

class kxCpuActionTable {
 public:
  // Band indexes (kxCpuBandIndex).
  static constexpr int kBandNear = 0;
  static constexpr int kBandMiddle = 1;
  static constexpr int kBandFar = 2;
  static constexpr int kBandCount = 3;
  // The largest row id with a slot in the id index. A larger one stays in its
  // band without a slot: the index is sized by the largest id, and a file
  // could otherwise ask for gigabytes.
  static constexpr int32_t kMaxIndexedRid = 65535;

  // OpStatus hash -> row. Rows of one key keep the order they were added in
  // (a multimap inserts an equal key after the ones already there).
  using Band = std::multimap<uint32_t, kxCpuActionRow*, std::less<uint32_t>,
                             zokxStdAllocator<std::pair<const uint32_t, kxCpuActionRow*>>>;
  using RowList = zokxVector<kxCpuActionRow*>;

  // Empty bands; room for 1000 ids reserved, none used.
  kxCpuActionTable();
  kxCpuActionTable(const kxCpuActionTable&) = delete;
  kxCpuActionTable& operator=(const kxCpuActionTable&) = delete;
  virtual ~kxCpuActionTable();

  // Indexes a row of the pattern's row list: in the band of its Position
  // after the rows of the same OpStatus, and by its rid when that is 1 to
  // kMaxIndexedRid (a later row of the same rid takes the slot). A row whose
  // Position is no band is not indexed at all.
  void AddRow(kxCpuActionRow* row);
  // Stores the row of `rid` in out (null when there is none) and returns 1
  // when there is one.
  int GetRowById(uint32_t rid, kxCpuActionRow** out) const;
  // Lists in out, in table order, the rows of the situation's band under
  // opStatus whose use count is below their rate and whose conditions hold
  // for `keys`. Returns 0 when the band is none of the three or has no row
  // under opStatus, else 1 (also when out stays empty).
  int CollectCandidates(const kxCpuSituation& situation, const kxHashedName& opStatus, const kxCpuKeyList& keys,
                        RowList* out) const;
  // As CollectCandidates, keeping only rows whose conditions contain `key`.
  int CollectCandidatesWithKey(const kxCpuSituation& situation, const kxHashedName& opStatus, const kxCpuKeyList& keys,
                               uint32_t key, RowList* out) const;
  // Use counts to 0: of one band for "NEAR", "MIDDLE" or "FAR", of all three
  // for "None"; any other name changes nothing.
  void ResetUseCounts(const kxHashedName& position);
  // Number of rows of band (0-2) under key; 0 for another band.
  uint32_t CountKey(int band, uint32_t key) const;
  // Forgets every row (the bands and the id index).
  void Clear();

  const Band& GetBand(int band) const { return bands_[band]; }
  uint32_t GetIdIndexSize() const { return static_cast<uint32_t>(byId_.size()); }

 private:
  int Collect(const kxCpuSituation& situation, const kxHashedName& opStatus, const kxCpuKeyList& keys,
              const uint32_t* key, RowList* out) const;

  Band bands_[kBandCount];
  zokxVector<kxCpuActionRow*> byId_;  // slot 0 never used; empty slots null
};

class kxCpuPattern {
 public:
  using RowStore = zokxList<kxCpuActionRow>;

  // No rows, an empty table, param in its Reset state.
  kxCpuPattern() = default;
  // The table points into the pattern's own rows, so a pattern is never
  // copied or moved: a map of patterns builds them in place (try_emplace).
  kxCpuPattern(const kxCpuPattern&) = delete;
  kxCpuPattern& operator=(const kxCpuPattern&) = delete;
  virtual ~kxCpuPattern();

  // Appends a row in its default state; it keeps its address until Clear.
  kxCpuActionRow& AppendRow();
  // Empties the rows and the table.
  void Clear();

  RowStore rows;
  kxCpuActionTable table;
  kxCpuBaseParam param;
};
