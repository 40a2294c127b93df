#include "sessionmessagebuilder.h"

#include <cstddef>

namespace testsupport {
namespace sessionmessages {
namespace {

void PutLe(std::vector<uint8_t>& m, size_t at, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) m[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

void PutIdentity(std::vector<uint8_t>& m, size_t at, uint64_t userId) {
  PutLe(m, at, userId, 8);  // the other 28 bytes stay 0
}

}  // namespace

std::vector<uint8_t> Header(int16_t type, uint32_t size) {
  std::vector<uint8_t> m(size < 8 ? 8 : size, 0);
  PutLe(m, 0, size, 4);
  PutLe(m, 4, static_cast<uint16_t>(type), 2);
  return m;
}

std::vector<uint8_t> JoinRequest(uint64_t requester, int32_t joinerValue) {
  std::vector<uint8_t> m = Header(1, 64);
  PutIdentity(m, 8, requester);
  PutLe(m, 48, static_cast<uint32_t>(joinerValue), 4);
  PutLe(m, 56, requester, 8);
  return m;
}

std::vector<uint8_t> JoinReply(const ReplyFields& f) {
  std::vector<uint8_t> m = Header(2, 204);
  PutLe(m, 8, f.result, 4);
  PutIdentity(m, 12, f.owner);
  PutLe(m, 48, f.requester, 8);
  PutLe(m, 56, f.owner, 8);
  PutLe(m, 64, static_cast<uint32_t>(f.ownerNumber), 4);
  PutLe(m, 68, static_cast<uint32_t>(f.number), 4);
  m[72] = f.index;
  for (int i = 0; i < 10; ++i) {
    const size_t at = 76 + 12 * static_cast<size_t>(i);
    PutLe(m, at, static_cast<uint32_t>(f.attributeKeys[i]), 4);
    PutLe(m, at + 4, static_cast<uint32_t>(f.attributePresent[i]), 4);
    PutLe(m, at + 8, static_cast<uint32_t>(f.attributeValues[i]), 4);
  }
  m[196] = f.limit;
  PutLe(m, 200, static_cast<uint32_t>(f.hostMigration), 4);
  return m;
}

std::vector<uint8_t> MemberInfo(uint64_t userId, int32_t memberNumber) {
  std::vector<uint8_t> m = Header(3, 56);
  PutLe(m, 8, userId, 8);
  PutLe(m, 16, static_cast<uint32_t>(memberNumber), 4);
  PutIdentity(m, 20, userId);
  return m;
}

std::vector<uint8_t> Notice(int16_t type, uint64_t userId) {
  std::vector<uint8_t> m = Header(type, 16);
  PutLe(m, 8, userId, 8);
  return m;
}

std::vector<uint8_t> Resized(std::vector<uint8_t> message, uint32_t size) {
  message.resize(size < 8 ? 8 : size, 0);
  PutLe(message, 0, size, 4);
  return message;
}

std::vector<uint8_t> WithSizeField(std::vector<uint8_t> message, uint32_t size) {
  if (message.size() >= 4) PutLe(message, 0, size, 4);
  return message;
}

}  // namespace sessionmessages
}  // namespace testsupport
