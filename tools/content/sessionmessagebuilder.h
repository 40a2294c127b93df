#pragma once
// The session control messages of the session stream, written field by
// field (little-endian, unnamed bytes 0), with short and damaged forms for
// the tests:
//   1 join request 64: identity 8 (36), joiner value 48, requester id 56
//   2 join reply 204: result 8, owner identity 12 (36), requester id 48,
//     owner id 56, owner number 64, given number 68, index 72 (u8),
//     ten attributes 76 (12 each: key, present, value), limit 196 (u8),
//     host migration 200
//   3 member information 56: user id 8, member number 16, identity 20 (36)
//   4 leave notice, 8 kick, 9 keep-alive 16: user id 8

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {
namespace sessionmessages {

struct ReplyFields {
  uint32_t result = 0;
  uint64_t requester = 0;
  uint64_t owner = 0;
  int32_t ownerNumber = 10;
  int32_t number = 11;
  uint8_t index = 1;
  int32_t attributeKeys[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  int32_t attributePresent[10] = {};
  int32_t attributeValues[10] = {};
  uint8_t limit = 2;
  int32_t hostMigration = 0;
};

// size bytes of zeros with the size field and the type.
std::vector<uint8_t> Header(int16_t type, uint32_t size);
std::vector<uint8_t> JoinRequest(uint64_t requester, int32_t joinerValue);
std::vector<uint8_t> JoinReply(const ReplyFields& fields);
std::vector<uint8_t> MemberInfo(uint64_t userId, int32_t memberNumber);
// Leave notice (4), kick (8) or keep-alive (9).
std::vector<uint8_t> Notice(int16_t type, uint64_t userId);
// The message cut or padded with zeros to size bytes, its size field saying
// so (what the stream delivers of a short or long message).
std::vector<uint8_t> Resized(std::vector<uint8_t> message, uint32_t size);
// Only the size field changed.
std::vector<uint8_t> WithSizeField(std::vector<uint8_t> message, uint32_t size);

}  // namespace sessionmessages
}  // namespace testsupport
