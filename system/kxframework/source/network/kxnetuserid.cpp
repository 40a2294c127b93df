#include "network/kxnetuserid.h"

#include <cstring>

#include "gameservice/gameservice.h"

namespace gs = platform::gameservice;

uint64_t kxNetUserId::Get() const {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

void kxNetUserId::Set(uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

void kxNetUserId::Clear() { std::memset(bytes, 0, sizeof bytes); }

bool kxNetUserId::IsValid() const { return gs::IsValidId(Get()); }

std::string kxNetUserId::GetName() const {
  if (!IsValid()) return {};
  std::string name = gs::GetKnownUserName(Get());
  // Asked for once unknown; the name arrives later (kUserNameChanged).
  if (name.empty()) gs::RequestUserInformation(Get());
  return name;
}

void kxNetUserId::CopyName(char* out) const {
  if (out == nullptr) return;
  const std::string name = GetName();
  const size_t length = name.size() < kNameCapacity - 1 ? name.size() : kNameCapacity - 1;
  std::memcpy(out, name.data(), length);
  out[length] = '\0';
}

bool kxNetUserId::ShowProfile() const {
  if (!gs::IsRunning()) return false;
  gs::ActivateOverlayToUser("steamid", Get());
  return true;
}

kxNetFriendList::kxNetFriendList(int32_t mode)
    : count_(static_cast<int32_t>(gs::GetFriendIds().size())), ready_(1), mode_(mode) {}

bool kxNetFriendList::GetFriend(int32_t index, kxNetUserId* out) const {
  const auto& ids = gs::GetFriendIds();
  if (index < 0 || static_cast<size_t>(index) >= ids.size() || !gs::IsValidId(ids[index])) return false;
  if (out != nullptr) out->Set(ids[index]);
  return true;
}

bool kxNetFriendList::GetFriends(kxNetUserId* buffer, int32_t* countOut, int32_t first, int32_t maximum) const {
  if (buffer == nullptr) return true;
  int32_t count = 0;
  const auto& ids = gs::GetFriendIds();
  int32_t end = maximum < count_ ? maximum : count_;
  if (end > static_cast<int32_t>(ids.size())) end = static_cast<int32_t>(ids.size());
  for (int32_t index = first < 0 ? 0 : first; index < end; ++index) {
    const uint64_t id = ids[index];
    if (!gs::IsValidId(id)) continue;
    if (mode_ == 1 && !gs::IsUserInGame(id)) continue;
    buffer[count].Clear();
    buffer[count].Set(id);
    ++count;
  }
  if (countOut != nullptr) *countOut = count;
  return true;
}
