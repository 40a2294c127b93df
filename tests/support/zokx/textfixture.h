#pragma once
// A synthetic bitmap font for text tests (every printable ASCII character:
// advance 10 px, 8 x 12 px quads, bearing y 10 px; narrow advance 8, wide
// 16, cell height 16, line height 20) and a recorder of the strip batches
// the text draws.

#include <cstdint>
#include <memory>
#include <vector>

#include "render/zokxchunkfont.h"
#include "zokxtext.h"

namespace testsupport {

struct TextBatch {
  int mode;  // 0 screen, 1 transformed, 2 queued on a layer
  uint32_t texture;
  uint32_t flags;
  std::vector<zokxTextVertex> vertices;
};

class TextFixtureFont {
 public:
  TextFixtureFont();
  ~TextFixtureFont();
  zokxChunkFont* Get() { return font_.get(); }
  // Every glyph record names this texture (the id its draws use).
  void SetGlyphTexture(uint32_t id);

 private:
  std::vector<uint8_t> table_;
  std::unique_ptr<zokxChunkFont> font_;
};

// Installs hooks that record every batch into Batches() (one thread at a
// time); `layerQueue` makes queueOnLayer accept the batch.
void RecordTextBatches(bool layerQueue = false);
std::vector<TextBatch>& TextBatches();
void StopRecordingTextBatches();

}  // namespace testsupport
