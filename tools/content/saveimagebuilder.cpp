#include "saveimagebuilder.h"

#include <cstring>
#include <memory>

#include "lebytes.h"
#include "savedata/kxsavedata.h"
#include "zokxhash.h"

namespace testsupport {

static_assert(SaveImageBuilder::kImageSize == sizeof(kxSaveData));
static_assert(SaveImageBuilder::kChecksumOffset == offsetof(kxSaveData, checksum));
static_assert(SaveImageBuilder::kDataVersionOffset == offsetof(kxSaveData, dataVersion));

SaveImageBuilder::SaveImageBuilder() : image_(kImageSize) {
  const auto record = std::make_unique<kxSaveData>();
  std::memcpy(image_.data(), record.get(), kImageSize);
}

SaveImageBuilder::SaveImageBuilder(std::vector<uint8_t> base) : image_(std::move(base)) { image_.resize(kImageSize); }

SaveImageBuilder& SaveImageBuilder::Put8(size_t offset, uint8_t value) {
  if (offset < kImageSize) image_[offset] = value;
  return *this;
}

SaveImageBuilder& SaveImageBuilder::Put32(size_t offset, uint32_t value) {
  if (offset + 4 <= kImageSize) PutLe32(image_, offset, value);
  return *this;
}

SaveImageBuilder& SaveImageBuilder::PutBytes(size_t offset, const void* bytes, size_t count) {
  if (offset <= kImageSize && count <= kImageSize - offset) std::memcpy(image_.data() + offset, bytes, count);
  return *this;
}

SaveImageBuilder& SaveImageBuilder::WithChecksum(Checksum checksum) {
  checksum_ = checksum;
  return *this;
}

SaveImageBuilder& SaveImageBuilder::Truncate(size_t size) {
  size_ = size < kImageSize ? size : kImageSize;
  return *this;
}

std::vector<uint8_t> SaveImageBuilder::Build() const {
  std::vector<uint8_t> out = image_;
  if (checksum_ == Checksum::kKeep) {
    out.resize(size_);
    return out;
  }
  const uint32_t crc = NameCrc32(out.data(), static_cast<int32_t>(kChecksumOffset));
  const uint32_t stored = checksum_ == Checksum::kCorrect ? crc : checksum_ == Checksum::kZero ? 0 : ~crc;
  PutLe32(out, kChecksumOffset, stored);
  out.resize(size_);
  return out;
}

}  // namespace testsupport
