// Save file images ("MIRUQEL.S"): the 2,313,800-byte image of the save
// record with chosen fields, its checksum correct, zero or broken, and
// optionally cut short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

class SaveImageBuilder {
 public:
  static constexpr size_t kImageSize = 2313800;
  static constexpr size_t kChecksumOffset = 2313796;
  static constexpr size_t kDataVersionOffset = 2182724;

  // kKeep leaves the four stored bytes as they are.
  enum class Checksum { kCorrect, kZero, kBroken, kKeep };

  // A fresh record's image (the game's reset values).
  SaveImageBuilder();
  // The given bytes, cut or padded with zeros to the image size.
  explicit SaveImageBuilder(std::vector<uint8_t> base);

  SaveImageBuilder& Put8(size_t offset, uint8_t value);
  SaveImageBuilder& Put32(size_t offset, uint32_t value);
  SaveImageBuilder& PutBytes(size_t offset, const void* bytes, size_t count);
  SaveImageBuilder& DataVersion(uint32_t version) { return Put32(kDataVersionOffset, version); }
  // The checksum written last, over the final bytes (correct by default).
  SaveImageBuilder& WithChecksum(Checksum checksum);
  // The built image keeps only its first `size` bytes.
  SaveImageBuilder& Truncate(size_t size);

  std::vector<uint8_t> Build() const;

 private:
  std::vector<uint8_t> image_;
  Checksum checksum_ = Checksum::kCorrect;
  size_t size_ = kImageSize;
};

}  // namespace testsupport
