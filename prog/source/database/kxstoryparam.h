#pragma once
// The story parameters: nine story parts (0-8), each an ordered list of
// story record ids, and the records by id. The game's mode-table step fills
// them from the story table kPath (chunk kChunkName): the main mode's table
// header {unused, record count, 64-bit offset of the first record counted
// from its own field} and kRecordSize-byte records: part and id, group
// code, initial grade, release kind, required version, the sub-missions of
// variants 0 and 1 and the ending kind as int32s from byte 0, and from byte
// 64 eleven texts as 64-bit offsets counted from their field (0 = ""):
// background file and node, title file and node, voice prefix, the voice
// names of variants 0 and 1, the page prefix and its alternative, the music
// before and after the battle. Without the file or its chunk the container
// stays empty and every lookup answers null or 0.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tgbin/zokxfileloadlist.h"

struct kxStoryRecord {
  // Codes 10,000-10,013 form one group, every other code the other.
  int32_t groupCode = 0;
  // What the save record seeds and checks: the initial grade of the
  // mission's first variant, its release kind (negative, 2 and 3 withheld;
  // 10,000-10,013 and 20,000-20,010 the arrival ranges) and required data
  // version, and per variant 0 and 1 which of the four sub-missions it
  // defines (-1 none).
  uint8_t initialGrade = 0;
  int32_t releaseKind = 0;
  int32_t requiredVersion = 0;
  int32_t subMissions[2][4] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}};
  // What a cutscene's title card shows of the episode (the group code is
  // its scenario id): the background picture and the episode name (file
  // name and node of each), and the title call's voice prefix and voice
  // name per variant.
  std::string backgroundFile;
  std::string backgroundNode;
  std::string titleFile;
  std::string titleNode;
  std::string voicePrefix;
  std::vector<std::string> voiceNames;
  // What the prologue shows of the episode: the text id prefix of its
  // pages and of the pages the battle's loading screen pages through, the
  // music before and after its battle, and its ending card at the end of a
  // story (0 the to-be-continued card, 1 the ending picture).
  std::string pagePrefix;
  std::string altPagePrefix;
  std::string musicName;
  std::string afterBattleMusicName;
  int32_t endingKind = -1;

  bool DefinesSubMission(int32_t variant, int32_t k) const {
    return variant >= 0 && variant < 2 && k >= 0 && k < 4 && subMissions[variant][k] != -1;
  }
  bool IsInFirstGroup() const { return groupCode >= 10000 && groupCode <= 10013; }
};

class kxStoryParam {
 public:
  static constexpr int32_t kParts = 9;
  static constexpr const char* kPath = "data/param/main_mode/StoryParam.bin.tgbin";
  static constexpr const char* kChunkName = "StoryParam";
  static constexpr size_t kRecordSize = 152;

  // Made once by the game's start-up (a second call keeps it).
  static kxStoryParam* Create();
  static void Destroy();
  static kxStoryParam* Get();

  // Empties the nine lists, the records and the load list.
  void Clear();
  // Empties the parts and records, then reads the story table's records in
  // file order into their parts (a part outside 0-8 is skipped, an id
  // already stored keeps its first record). Defined with the main mode's
  // tables, whose layout it shares.
  void Load();
  void LoadPayload(const uint8_t* data, size_t size);
  zokxFileLoadList& GetLoadList() { return loads_; }
  // Null for a part outside 0-8, an index outside the part or an id
  // without record.
  const kxStoryRecord* Find(int32_t part, int32_t index) const;
  // Ids in the part; 0 outside 0-8.
  int32_t GetCount(int32_t part) const;
  // Find where a part of 0 or -1 stands for the duel's current story part
  // and a negative index for its current story index; null without the
  // container.
  static const kxStoryRecord* FindCurrent(int32_t part, int32_t index);
  // 1 when the entry ends its group within the part (last entry, next
  // record missing or in the other group), else 0; 0 for a negative index,
  // a part outside 1-9 or an entry without record.
  int32_t IsGroupEnd(int32_t part, int32_t index) const;

  // Appends the id to the part's list and stores its record when given (an
  // id already stored keeps its first record).
  void Insert(int32_t part, uint32_t id, const kxStoryRecord* record);

 private:
  std::map<uint32_t, kxStoryRecord> records_;
  std::vector<uint32_t> parts_[kParts];
  zokxFileLoadList loads_;
};
