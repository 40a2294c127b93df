#include "bootlogobuilder.h"

#include <cstdint>

#include "tgbinwriter.h"
#include "zotbuilder.h"

namespace testsupport {

namespace {

// Texture format 0: 4 x 4 blocks of 8 bytes (two RGB565 end points and
// sixteen 2-bit indices); a block whose indices are all 0 is one colour.
constexpr uint8_t kBlockCompressed = 0;

uint16_t Rgb565(uint32_t rgb) {
  const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// Colours 0xRRGGBB the logos take in turn.
constexpr uint32_t kPalette[] = {0xE04040, 0x40B0E0, 0xE0C040, 0x60D060, 0xC060E0, 0xE08030, 0x40E0C0, 0xF0F0F0};
constexpr uint32_t kPlate = 0x101018, kFrame = 0xD0D0D0;

// The colour of block (bx, by) of logo `index`.
uint32_t BlockColour(uint32_t index, uint32_t bx, uint32_t by, uint32_t blocksX, uint32_t blocksY) {
  const uint32_t frame = 8;  // blocks of the frame's margin
  const bool onFrame = (bx == frame || bx == blocksX - 1 - frame) && by >= frame && by <= blocksY - 1 - frame;
  const bool onFrameRow = (by == frame || by == blocksY - 1 - frame) && bx >= frame && bx <= blocksX - 1 - frame;
  if (onFrame || onFrameRow) return kFrame;
  const uint32_t colour = kPalette[index % (sizeof kPalette / sizeof kPalette[0])];
  // A band across the middle third in the logo's colour.
  if (by >= blocksY / 3 && by < blocksY * 2 / 3 && bx > frame && bx < blocksX - 1 - frame) {
    // Below the band's middle, a bar of index + 1 squares of the frame's
    // colour: the logos are told apart at a glance.
    const uint32_t square = 12, gap = 6, top = blocksY / 2 + 4;
    if (by >= top && by < top + square)
      for (uint32_t i = 0; i <= index; ++i) {
        const uint32_t left = frame + 24 + i * (square + gap);
        if (bx >= left && bx < left + square) return kFrame;
      }
    return colour;
  }
  return kPlate;
}

std::vector<uint8_t> LogoTexture(uint32_t index) {
  ZotTexture t;
  t.width = kBootLogoWidth;
  t.height = kBootLogoHeight;
  t.format = kBlockCompressed;
  t.mips = 1;
  const uint32_t blocksX = kBootLogoWidth / 4, blocksY = kBootLogoHeight / 4;
  std::vector<uint8_t> level(size_t(blocksX) * blocksY * 8, 0);
  for (uint32_t by = 0; by < blocksY; ++by)
    for (uint32_t bx = 0; bx < blocksX; ++bx) {
      const uint16_t c = Rgb565(BlockColour(index, bx, by, blocksX, blocksY));
      uint8_t* block = &level[(size_t(by) * blocksX + bx) * 8];
      // Both end points the colour (little-endian as the GPU reads them).
      block[0] = block[2] = static_cast<uint8_t>(c);
      block[1] = block[3] = static_cast<uint8_t>(c >> 8);
    }
  t.levels = {level};
  return ZotBigEndian(0, {t});
}

}  // namespace

GameDataFile BuildBootLogoFile(const std::vector<std::string>& nodes) {
  TgbinWriter w;
  for (uint32_t i = 0; i < nodes.size(); ++i)
    w.AddChunk("zokxChunkTexture", nodes[i], TextureChunkPayload(LogoTexture(i), 0, kBootLogoWidth, kBootLogoHeight), 0,
               kBootLogoFile);
  return {kBootLogoFile, w.Write()};
}

}  // namespace testsupport
