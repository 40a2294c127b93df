#pragma once
// The guide character's entries: "GuideCharParam" of
// "data/param/GuideCharParam.bin.tgbin", 96-byte records, each naming the
// character animation, up to four lines {speaker name text id, speech text
// id}, the screen side and whether the guide stays and keeps its bubble
// open after the line. Entries are keyed by the CRC-32 of their name; a
// later record with the same key is dropped.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

struct GuideCharLine {
  std::string nameTextId;
  std::string speechTextId;
};

struct GuideCharEntry {
  static constexpr int32_t kLineCount = 4;
  std::string name;
  std::string file;   // the guide UI file
  std::string chara;  // the character animation's node
  GuideCharLine lines[kLineCount];
  int32_t side = 0;  // 1 the right edge, otherwise the left
  int32_t stay = 0;
  int32_t keepBubble = 0;
};

class GuideCharParam {
 public:
  static constexpr const char* kPath = "data/param/GuideCharParam.bin.tgbin";
  static constexpr const char* kChunkName = "GuideCharParam";
  static constexpr const char* kGuideFile = "data/ui/guide/guide.tgbin";
  static constexpr size_t kRecordSize = 96;

  // Reads the chunk of the loaded file (nothing without it).
  void Load();
  // Adds the entries of a chunk payload. The record count, the first
  // record's offset and every string offset are checked against the
  // payload: a record past its end ends the load (the earlier ones stay),
  // a string outside it or without its terminator reads as empty.
  void LoadPayload(const uint8_t* data, size_t size);
  // The table keeps no files of its own once loaded.
  void ClearLoadList() {}
  void Release() { entries_.clear(); }
  const GuideCharEntry* Find(uint32_t key) const;
  size_t GetEntryCount() const { return entries_.size(); }

 private:
  std::map<int32_t, GuideCharEntry> entries_;
};

GuideCharParam* CreateGuideCharParam();
void DestroyGuideCharParam();
GuideCharParam* GetGuideCharParam();
