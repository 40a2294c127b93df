// The save file: any bytes, unscrambled as the automatic load reads them
// (a shorter file is padded with zeros), are checked, and with a checksum
// made right they are taken as the game takes a sound save: brought up to
// date by the version repairs and the validators, and re-checked against
// the content tables.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "network/kxsavemanager.h"
#include "savedata/kxsavedata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kxSaveData::kImageSize) return 0;
  // Made once: the image's size is fixed, whatever the input.
  static const std::unique_ptr<kxSaveData> image = std::make_unique<kxSaveData>();
  static std::vector<uint8_t> bytes(kxSaveData::kImageSize);
  std::fill(bytes.begin(), bytes.end(), 0);
  if (size != 0) std::memcpy(bytes.data(), data, size);
  ScrambleSaveBuffer(bytes.data(), bytes.size());
  std::memcpy(static_cast<void*>(image.get()), bytes.data(), bytes.size());
  (void)image->IsChecksumValid();
  (void)image->IsNewerVersion();
  image->UpdateChecksum();
  (void)image->Upgrade();
  image->CheckContent();
  if (!image->IsEulaAgreed()) (void)image->IsPrivacyPolicyAgreed();
  return 0;
}
