#pragma once
// The pages of every tutorial: "TutorialParam" of
// "data/param/TutorialParam.bin.tgbin", 88-byte records in file order. A
// record with a tutorial name starts a new page of that tutorial (its
// layout file and node); a record without one adds an element (a text or a
// picture) to the page started last. Pages are numbered from 0 in file
// order per tutorial, keyed by the name's CRC-32.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TutorialElement {
  static constexpr int32_t kText = 1, kPicture = 2;
  std::string file;    // a picture's file
  int32_t kind = 0;    // 1 text, 2 picture
  std::string name;    // text id, or the picture's node
  std::string target;  // node of the page layout the element stands on
  int32_t anchor = 0;  // text anchor, or the picture's draw mode
  int32_t colour = 0;  // colour index
  int32_t styleCjk = 0;
  float sizeCjk = 0.0f;
  float outline = -1.0f;
  float offsetX = 0.0f, offsetY = 0.0f;
  int32_t style = 0;
  float size = 0.0f;
  int32_t verticalAlign = 0;
};

struct TutorialPage {
  std::string layoutFile;
  std::string layoutNode;
  std::vector<TutorialElement> elements;
};

class TutorialParam {
 public:
  static constexpr const char* kPath = "data/param/TutorialParam.bin.tgbin";
  static constexpr const char* kChunkName = "TutorialParam";
  static constexpr size_t kRecordSize = 88;

  // The packed 0xRRGGBBAA colour of a text colour index.
  static uint32_t GetTextColour(int32_t index);

  // Reads the chunk of the loaded file (nothing without it).
  void Load();
  // The largest size or offset (in screen units) an element takes.
  static constexpr float kMaxPlacement = 4096.0f;

  // Replaces the pages with those of a chunk payload. The record count,
  // the first record's offset and every string offset are checked against
  // the payload: a record past its end ends the load (the earlier ones
  // stay), a string outside it or without its terminator reads as empty.
  // A size or offset that is no number within kMaxPlacement reads as the
  // field's default. Such a record, and an element of neither kind, is
  // said once per `file` (when given).
  void LoadPayload(const uint8_t* data, size_t size, const char* file = nullptr);
  void Release() { tutorials_.clear(); }
  uint32_t GetPageCount(uint32_t key) const;
  const TutorialPage* FindPage(uint32_t key, uint32_t page) const;
  size_t GetTutorialCount() const { return tutorials_.size(); }

 private:
  std::map<uint32_t, std::map<uint32_t, TutorialPage>> tutorials_;
};

// The process-wide table: made at start-up, filled by the resident data.
TutorialParam* CreateTutorialParam();
void DestroyTutorialParam();
TutorialParam* GetTutorialParam();
