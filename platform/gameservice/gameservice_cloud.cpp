// The cloud face of the save storage (enabled flags, the user data folder,
// whole-file calls that answer as the platform's remote storage does) and
// the encrypted application ticket of the local user.
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"

namespace platform::gameservice {
namespace {

struct CloudState {
  std::atomic<bool> settingsCloud{true};
  std::atomic<bool> app{true};
  std::atomic<bool> account{true};
};

CloudState& Cloud() {
  static CloudState state;
  return state;
}

constexpr uint32_t kTicketMagic = 0x544C4551u;  // bytes 'Q' 'E' 'L' 'T'
constexpr uint32_t kTicketVersion = 1;
constexpr uint8_t kTicketKey[kAppTicketSize] = {0x5A, 0x13, 0xC7, 0x2E, 0x91, 0x44, 0x0B, 0xE8, 0x36, 0x7D,
                                                0xA2, 0x59, 0xF0, 0x1C, 0x83, 0x6E, 0xD5, 0x27, 0x4A, 0xB9};

struct TicketState {
  std::mutex lock;
  std::vector<uint8_t> ticket;  // of the last answered request
  AppTicketFault fault = AppTicketFault::kNone;
  int32_t faultResult = kResultFail;
};

TicketState& Tickets() {
  static TicketState state;
  return state;
}

void PutWord(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetWord(const uint8_t* in) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(in[i]) << (8 * i);
  return value;
}

std::vector<uint8_t> EncodeTicket(uint64_t userId, uint32_t instance) {
  std::vector<uint8_t> bytes(kAppTicketSize);
  PutWord(&bytes[0], kTicketMagic);
  PutWord(&bytes[4], kTicketVersion);
  PutWord(&bytes[8], static_cast<uint32_t>(userId));
  PutWord(&bytes[12], static_cast<uint32_t>(userId >> 32));
  PutWord(&bytes[16], instance);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= kTicketKey[i];
  return bytes;
}

}  // namespace

bool IsCloudEnabledForApp() { return Cloud().settingsCloud.load() && Cloud().app.load(); }
bool IsCloudEnabledForAccount() { return Cloud().account.load(); }
void SetCloudEnabledForApp(bool enabled) { Cloud().app.store(enabled); }
void SetCloudEnabledForAccount(bool enabled) { Cloud().account.store(enabled); }
void SetStorageSettingsCloud(bool enabled) { Cloud().settingsCloud.store(enabled); }

std::string GetUserDataFolder() {
  const std::string folder = GetStorageFolder();
  const size_t slash = folder.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : folder.substr(0, slash);
}

bool StorageExistsInLocalCopy(const char* name) { return StorageExists(name); }

bool RemoteFileWrite(const char* name, const void* data, size_t size) {
  return StorageWrite(name, data, size) == kStorageOk;
}

int32_t RemoteFileRead(const char* name, void* data, size_t size) {
  std::vector<uint8_t> bytes;
  const int32_t result = StorageRead(name, size, bytes);
  if (result != kStorageOk && result != kStorageDamaged) return 0;
  const size_t n = bytes.size() < size ? bytes.size() : size;
  if (n > 0 && data != nullptr) std::memcpy(data, bytes.data(), n);
  return static_cast<int32_t>(n);
}

bool RemoteFileExists(const char* name) { return StorageExists(name); }

uint64_t RequestEncryptedAppTicket() {
  TicketState& t = Tickets();
  AppTicketFault fault;
  int32_t faultResult;
  {
    std::lock_guard<std::mutex> guard(t.lock);
    fault = t.fault;
    faultResult = t.faultResult;
    t.fault = AppTicketFault::kNone;
  }
  if (!IsRunning() || fault == AppTicketFault::kNoCall) return 0;
  const uint64_t call = NewCall();
  AppTicketResult answer;
  {
    std::lock_guard<std::mutex> guard(t.lock);
    t.ticket.clear();
    if (fault == AppTicketFault::kNone) t.ticket = EncodeTicket(GetUserId(), GetInstanceNumber());
  }
  if (fault == AppTicketFault::kResult) answer.result = faultResult;
  CompleteCall(call, &answer, sizeof answer, fault == AppTicketFault::kIoFailure);
  return call;
}

bool GetEncryptedAppTicket(void* data, uint32_t capacity, uint32_t* size) {
  TicketState& t = Tickets();
  std::lock_guard<std::mutex> guard(t.lock);
  if (t.ticket.empty() || data == nullptr || capacity < t.ticket.size()) return false;
  std::memcpy(data, t.ticket.data(), t.ticket.size());
  if (size != nullptr) *size = static_cast<uint32_t>(t.ticket.size());
  return true;
}

bool DecodeAppTicket(const void* data, size_t size, uint64_t* userId) {
  if (data == nullptr || size != kAppTicketSize) return false;
  uint8_t bytes[kAppTicketSize];
  std::memcpy(bytes, data, size);
  for (size_t i = 0; i < size; ++i) bytes[i] ^= kTicketKey[i];
  if (GetWord(&bytes[0]) != kTicketMagic || GetWord(&bytes[4]) != kTicketVersion) return false;
  const uint64_t id = GetWord(&bytes[8]) | (static_cast<uint64_t>(GetWord(&bytes[12])) << 32);
  if (!IsValidId(id)) return false;
  if (userId != nullptr) *userId = id;
  return true;
}

void SetAppTicketFault(AppTicketFault fault, int32_t result) {
  TicketState& t = Tickets();
  std::lock_guard<std::mutex> guard(t.lock);
  t.fault = fault;
  t.faultResult = result;
}

}  // namespace platform::gameservice
