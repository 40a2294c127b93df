#include "motionparambuilder.h"

#include <cstring>

#include "tgbinwriter.h"

namespace testsupport {
namespace {

void PutI32(std::vector<uint8_t>& out, size_t offset, int32_t v) { std::memcpy(out.data() + offset, &v, 4); }
void PutU16(std::vector<uint8_t>& out, size_t offset, uint16_t v) { std::memcpy(out.data() + offset, &v, 2); }
void PutText(std::vector<uint8_t>& out, size_t offset, const std::string& text, size_t field) {
  std::memcpy(out.data() + offset, text.data(), text.size() < field ? text.size() : field);
}

}  // namespace

bool MotionParamBuilder::HasDamageRecord(uint16_t kind) {
  return (kind >= 32 && kind <= 40 && kind % 2 == 0) || (kind >= 48 && kind <= 51) || kind == 97 || kind == 193;
}

std::vector<uint8_t> MotionParamBuilder::Payload() const {
  std::vector<uint8_t> out(40, 0);
  PutI32(out, 0, version_);
  PutI32(out, 36, declaredRows_ >= 0 ? declaredRows_ : static_cast<int32_t>(rows_.size()));
  for (const MotionRowSpec& row : rows_) {
    const size_t r = out.size();
    out.resize(r + kRowSize, 0);
    PutText(out, r, row.anmIdName, 32);
    PutText(out, r + 32, row.motionName, 32);
    PutI32(out, r + 64, row.blend);
    PutI32(out, r + 68, row.loopForever);
    PutI32(out, r + 72, row.commonReplacement);
    PutI32(out, r + 76, row.noFace);
    PutU16(out, r + 80, row.hold);
    std::memcpy(out.data() + r + 88, &row.word88, 4);
    PutI32(out, r + 92, row.loopStart);
    PutI32(out, r + 96, row.loopEnd);
    PutI32(out, r + 108,
           row.declaredEventCount >= 0 ? row.declaredEventCount : static_cast<int32_t>(row.events.size()));
    PutI32(out, r + 112, row.effectListIndex);
    for (const MotionEventSpec& event : row.events) {
      const size_t e = out.size();
      out.resize(e + kEventSize, 0);
      PutI32(out, e + 0, event.mode);
      PutText(out, e + 8, event.coordName, 32);
      PutText(out, e + 84, event.text2, 32);
      PutText(out, e + 116, event.text3, 32);
      for (int32_t p = 0; p < 5; ++p) PutI32(out, e + 56 + 4 * static_cast<size_t>(p), event.params[p]);
      std::memcpy(out.data() + e + 76, &event.value, 4);
      std::memcpy(out.data() + e + 40, &event.requiredBits, 4);
      std::memcpy(out.data() + e + 44, &event.excludedBits, 4);
      PutI32(out, e + 48, event.frame);
      PutU16(out, e + 52, event.kind);
      // The link word is reserved in files; a stray value must not survive.
      std::memset(out.data() + e + 152, 0xA5, 8);
      if (!HasDamageRecord(event.kind)) continue;
      const size_t d = out.size();
      if (event.damageBlock.size() == static_cast<size_t>(kDamageSize)) {
        out.insert(out.end(), event.damageBlock.begin(), event.damageBlock.end());
        continue;
      }
      out.resize(d + kDamageSize, 0);
      PutText(out, d + 24, event.damageName, 64);
      std::memcpy(out.data() + d + 88, &event.storedDamageIndex, 2);
      PutI32(out, d + 92, event.lookId);
      PutI32(out, d + 108, event.word108);
      PutI32(out, d + 112, event.word112);
      PutI32(out, d + 116, event.word116);
    }
  }
  out.resize(truncate_ < out.size() ? out.size() - truncate_ : 0);
  return out;
}

std::vector<uint8_t> MotionParamBuilder::Build() const {
  TgbinWriter writer;
  writer.AddBinaryChunk(chunkName_, Payload());
  return writer.Write();
}

}  // namespace testsupport
