#pragma once
// The speaking-line pairs of a duel: the lines two fighters exchange at the
// battle start, on a round win, on the battle win and at two further
// moments. A table keyed by the pair of fighter codes lists, per pair, the
// line of each fighter; the duel manager picks a pair for the current
// fighters and answers, per side, which line that side's fighter speaks.
//
// The table comes from the binary chunk "SpeakingLineParam" of
// "data/param/battle/SpeakingLineParam.bin.tgbin": a 16-byte header {unused,
// record count, 64-bit record-array offset from its own field}, then
// 40-byte records {kind, variant, four 64-bit self-relative offsets of the
// first code, second code, first line, second line}. The entries point into
// that payload, so the table keeps its own reference to the document (its
// load list) until Clear.

#include <cstddef>
#include <cstdint>
#include <map>

#include "std/zokxmap.h"

class zokxFileLoadList;
class kxCharacterBase;

class kxDuelSpeakingLine {
 public:
  static constexpr const char* kPath = "data/param/battle/SpeakingLineParam.bin.tgbin";
  static constexpr const char* kChunkName = "SpeakingLineParam";
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kRecordSize = 40;
  // Line kinds: 1 battle start, 2 round win, 3 battle win, 4 and 5 further
  // kinds; slot 0 is never used.
  static constexpr int32_t kKinds = 6;
  static constexpr int32_t kSets = 2;
  static constexpr size_t kCodeSize = 8;   // 7 characters and the terminator
  static constexpr size_t kLineSize = 32;  // 31 characters and the terminator

  // One line pair of the table (pointers into the loaded payload; null when
  // the record has no such string).
  struct Entry {
    uint32_t key = 0;
    const char* codes[2] = {nullptr, nullptr};
    const char* lines[2] = {nullptr, nullptr};
  };
  struct Participant {
    char code[kCodeSize] = {};
    char line[kLineSize] = {};
  };
  // A picked pair. order: -1 none; 0 when the first participant is the
  // fighter given first to the pick, 1 when it is the other one.
  struct Result {
    int32_t order = -1;
    Participant participants[2];
  };

  kxDuelSpeakingLine();
  virtual ~kxDuelSpeakingLine();
  kxDuelSpeakingLine(const kxDuelSpeakingLine&) = delete;
  kxDuelSpeakingLine& operator=(const kxDuelSpeakingLine&) = delete;

  // Reads the table from the loaded document (it must be loaded already)
  // and keeps a reference to it; without the chunk or records nothing
  // changes. True when a table was read.
  bool Load();
  // Reads the table from a payload that stays valid until Clear. Records
  // with a kind outside 1-5 are skipped, and so are records and strings
  // that do not lie wholly inside the payload.
  bool LoadFromPayload(const uint8_t* data, size_t size);
  // Empties the table, drops the document reference and resets every
  // result slot to order -1 with empty names.
  void Clear();
  void Release() { Clear(); }

  // Key of a pair, independent of the order: the CRC of both codes with the
  // byte-wise smaller one first.
  static uint32_t PairKey(const char* a, const char* b);
  // Key of line n of (a, b): the CRC of a, b and n in decimal digits.
  static uint32_t LineKey(const char* a, const char* b, uint32_t n);

  // The candidate lines of a set (0 first, 1 second) and kind for the codes
  // x and y (either may be null), sorted by line key.
  void CollectCandidates(int32_t set, int32_t kind, const char* x, const char* y, Entry const** out, int32_t capacity,
                         int32_t* count) const;
  // A pick from the first set; the index comes from the seed when useSeed,
  // else from `random`'s generator (0 without one).
  Result Pick(int32_t kind, const char* x, const char* y, bool useSeed, kxCharacterBase* random) const;

  // Draws the seed from `random` (kept when null) and stores the battle
  // start pick for (code0, code1) in result slot 1.
  void SetPair(const char* code0, const char* code1, kxCharacterBase* random);
  // The order of result slot `kind` (1-5); -1 otherwise.
  int32_t GetKindValue(int32_t kind) const;
  // The line of `side` for the pair (x, y): 1 and the name copied into out
  // (at most size - 1 characters, terminated), or 0.
  int32_t PickLine(int32_t kind, const char* x, const char* y, int32_t side, bool useSeed, kxCharacterBase* random,
                   char* out, size_t size);
  // True when a line of the pair in the second set names `line` for either
  // participant.
  bool HasLine(int32_t kind, const char* a, const char* b, const char* line) const;

  uint32_t GetSeed() const { return seed_; }
  void SetSeed(uint32_t seed) { seed_ = seed; }
  const Result& GetResult(int32_t kind) const { return results_[kind >= 0 && kind < kKinds ? kind : 0]; }
  int32_t GetLineCount(int32_t set, int32_t kind) const;

 private:
  using LineMap =
      std::multimap<uint32_t, Entry, std::less<uint32_t>, zokxStdAllocator<std::pair<const uint32_t, Entry>>>;
  using CountMap = zokxMap<uint32_t, uint32_t>;

  void ClearMaps();

  uint32_t seed_ = 0;
  LineMap lines_[kSets][kKinds];
  CountMap counts_[kSets][kKinds];
  Result results_[kKinds];
  zokxFileLoadList* document_ = nullptr;
};

// The generic voice line name of a fighter: "%s_btlst_%02d" (kind 1),
// "%s_roundwin_%02d" (kind 2) or "%s_btlwin_%02d" (kind 3) with the number
// 0. 1, or 0 for another kind, no code or no buffer.
int32_t kxFormatVoiceLineName(int32_t kind, const char* code, char* out, size_t size);
