// Builds the tutorial pages' table chunk "TutorialParam": 88-byte records
// after a 16-byte header (record count at 4, first record's offset at 8
// counted from that field), strings written after the records with their
// offsets counted from their fields. A row with a name starts a page (file
// and node are its layout); a row without one is an element of the page
// before it (file and node of a picture, or node as the text id).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct TutorialRow {
  std::string name;
  std::string file;
  int32_t kind = 0;  // elements: 1 text, 2 picture
  std::string node;
  std::string target;
  int32_t anchor = 0;
  int32_t colour = 0;
  float outline = -1.0f;
  float offsetX = 0.0f, offsetY = 0.0f;
  int32_t verticalAlign = 0;
  // A text's glyph size (0: the text element's own), in the languages
  // written with spaces and in the others.
  float size = 0.0f, sizeCjk = 0.0f;
};

class TutorialParamBuilder {
 public:
  static constexpr const char* kPath = "data/param/TutorialParam.bin.tgbin";
  static constexpr const char* kChunkName = "TutorialParam";
  TutorialParamBuilder& Add(const TutorialRow& row) {
    rows_.push_back(row);
    return *this;
  }
  const std::vector<TutorialRow>& Rows() const { return rows_; }
  // declaredCount < 0 declares the rows there are.
  std::vector<uint8_t> Build(int64_t declaredCount = -1) const;
  std::vector<uint8_t> Container() const;
  // The game's tutorials: the battle's welcome page and the main mode's
  // pages, each a text in its own colour and a picture.
  static TutorialParamBuilder Synthetic();
  // The text ids the synthetic pages show, in page order.
  static std::vector<std::string> SyntheticTextIds();
  // The picture nodes the synthetic pages show, each once, in page order.
  static std::vector<std::string> SyntheticPictureNodes();

 private:
  std::vector<TutorialRow> rows_;
};

// The texts of the synthetic pages: English in every folder but the
// Japanese one.
struct TutorialText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<TutorialText>& TutorialTexts();

}  // namespace testsupport
