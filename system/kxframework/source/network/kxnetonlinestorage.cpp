#include "network/kxnetonlinestorage.h"

#include <cstring>
#include <vector>

#include "gameservice/gameservice.h"

namespace gs = platform::gameservice;

namespace {

// The keystream seed of the online files (the same for writes and reads).
constexpr uint32_t kOnlineScrambleSeed = 0x0B1E57A7u;

}  // namespace

void kxNetOnlineStorage::Scramble(void* data, size_t size) {
  // Xorshift-32 keystream from the seed, one key word per four bytes.
  uint32_t state = kOnlineScrambleSeed;
  auto* bytes = static_cast<uint8_t*>(data);
  for (size_t i = 0; i < size; i += 4) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    for (size_t b = 0; b < 4 && i + b < size; ++b) bytes[i + b] ^= static_cast<uint8_t>(state >> (8 * b));
  }
}

bool kxNetOnlineStorage::WriteFile(uint64_t /*user*/, const void* data, const char* name, size_t size, bool scramble) {
  lastOperation_ = kWrite;
  result_ = kOk;
  std::vector<uint8_t> copy(size);
  if (size > 0 && data != nullptr) std::memcpy(copy.data(), data, size);
  if (scramble) Scramble(copy.data(), copy.size());
  const bool written = gs::RemoteFileWrite(name, copy.data(), copy.size());
  if (!written) result_ = kWriteRefused;
  return written;
}

bool kxNetOnlineStorage::ReadFile(uint64_t /*user*/, void* buffer, const char* name, size_t size, int32_t* bytesRead,
                                  bool scramble) {
  lastOperation_ = kRead;
  result_ = kOk;
  if (bytesRead != nullptr) *bytesRead = 0;
  if (!gs::IsCloudEnabledForApp() || !gs::IsCloudEnabledForAccount()) {
    result_ = kCloudDisabled;
    return false;
  }
  if (!gs::RemoteFileExists(name)) return false;
  std::vector<uint8_t> temporary(size);
  const int32_t got = gs::RemoteFileRead(name, temporary.data(), temporary.size());
  if (bytesRead != nullptr) *bytesRead = got;
  if (buffer == nullptr) return true;
  if (scramble) Scramble(temporary.data(), temporary.size());
  if (size > 0) std::memcpy(buffer, temporary.data(), size);
  if (static_cast<size_t>(got) != size && size > 0) std::memset(buffer, 0, size);
  return true;
}
