// Builds message tables: the payload of a message chunk (header, 40-byte
// records, strings behind self-relative 64-bit offsets) and the container
// file that holds it as a binary chunk.
//
//   std::vector<MessageRecordSpec> records = {{"MSG_Yes", "Yes"}, ...};
//   std::vector<uint8_t> file = BuildMessageFile("messageInfo", records);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct MessageRecordSpec {
  // The text id; its name hash is the record's id unless idHash is set.
  std::string id;
  std::optional<std::string> text;
  std::optional<std::string> altText;
  // The record whose text this one borrows (by text id; "" none) and how:
  // -1 not at all, 0 its altText, other values its text.
  std::string refId;
  int16_t refKind = -1;
  int16_t bgmId = 0;
  int16_t bgmCue = -1;
  std::optional<uint32_t> idHash;
};

struct MessagePayloadOptions {
  // Strings before the record array instead of behind it.
  bool stringsFirst = false;
};

// Byte offsets in the payload: the header is 16 bytes, records are 40.
constexpr uint32_t kMessageRecordBytes = 40;
// Where record `index` starts in a payload built with `options`.
uint32_t MessageRecordOffset(const std::vector<MessageRecordSpec>& records, uint32_t index,
                             const MessagePayloadOptions& options = {});

std::vector<uint8_t> BuildMessagePayload(const std::vector<MessageRecordSpec>& records,
                                         const MessagePayloadOptions& options = {});
// A container with one binary chunk `chunkName` holding the payload.
std::vector<uint8_t> BuildMessageFile(const std::string& chunkName, const std::vector<MessageRecordSpec>& records,
                                      const MessagePayloadOptions& options = {});

}  // namespace testsupport
