// Builds character motion-row chunks and the parameter files that carry
// them: a version word, 32 unread bytes, the row count, then each 156-byte
// row followed by its 200-byte motion events, an event of an attack kind
// (32-40 even, 48-51, 97, 193) followed by its 496-byte damage record.
//
//   MotionParamBuilder b("1abc01prm_mot");
//   b.AddRow({"PL_ANM_BAS_NUT", "1abc01_nut", ...});
//   std::vector<uint8_t> file = b.Build();   // "data/spc/1abc01prm.bin.tgbin"
//
// Options: another version word, another declared row count, and a payload
// cut short by a number of bytes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct MotionEventSpec {
  uint16_t kind = 0;
  int32_t frame = 0;
  uint32_t requiredBits = 0;
  uint32_t excludedBits = 0;
  // The damage record of the attack kinds.
  std::string damageName;
  int16_t storedDamageIndex = -1;  // the index word as the file holds it
  int32_t word108 = 0, word112 = 0, word116 = 0;
  int32_t lookId = 0;  // a field the reader leaves alone (offset 92)
  // The event's coordinate name (offset 8, up to 32 characters), its five
  // kind parameters (offsets 56-72) and its value (offset 76).
  std::string coordName;
  int32_t params[5] = {};
  float value = 0.0f;
  // The selector word (offset 0) and the second and third texts (offsets
  // 84 and 116, up to 32 characters each).
  int32_t mode = 0;
  std::string text2;
  std::string text3;
  // A whole 496-byte damage record (DamageSpecBuilder) written in place of
  // the one the fields above describe; empty: those fields.
  std::vector<uint8_t> damageBlock;
};

struct MotionRowSpec {
  MotionRowSpec() = default;
  MotionRowSpec(std::string anmId, std::string motion, int32_t blendFrames = 0, uint16_t holdWord = 0,
                int32_t loopFirst = 0, int32_t loopLast = 0)
      : anmIdName(std::move(anmId)),
        motionName(std::move(motion)),
        blend(blendFrames),
        hold(holdWord),
        loopStart(loopFirst),
        loopEnd(loopLast) {}

  std::string anmIdName;   // up to 32 characters
  std::string motionName;  // up to 32 characters
  int32_t blend = 0;
  uint16_t hold = 0;
  int32_t loopStart = 0;
  int32_t loopEnd = 0;
  int32_t effectListIndex = 0;
  int32_t loopForever = 0;
  int32_t commonReplacement = 0;
  int32_t noFace = 0;
  // The word at offset 88 (0 in the battle files).
  uint32_t word88 = 0;
  std::vector<MotionEventSpec> events;
  int32_t declaredEventCount = -1;  // -1: the number of events
};

class MotionParamBuilder {
 public:
  static constexpr int32_t kRowSize = 156;
  static constexpr int32_t kEventSize = 200;
  static constexpr int32_t kDamageSize = 496;

  explicit MotionParamBuilder(std::string chunkName) : chunkName_(std::move(chunkName)) {}

  // Whether events of a kind carry a damage record.
  static bool HasDamageRecord(uint16_t kind);

  MotionParamBuilder& AddRow(const MotionRowSpec& row) {
    rows_.push_back(row);
    return *this;
  }
  MotionParamBuilder& Version(int32_t version) {
    version_ = version;
    return *this;
  }
  MotionParamBuilder& DeclaredRowCount(int32_t count) {
    declaredRows_ = count;
    return *this;
  }
  // Drops the last `bytes` bytes of the payload.
  MotionParamBuilder& Truncate(size_t bytes) {
    truncate_ = bytes;
    return *this;
  }

  std::vector<uint8_t> Payload() const;
  // A container with the one chunk.
  std::vector<uint8_t> Build() const;

 private:
  std::string chunkName_;
  std::vector<MotionRowSpec> rows_;
  int32_t version_ = 1001;
  int32_t declaredRows_ = -1;
  size_t truncate_ = 0;
};

}  // namespace testsupport
