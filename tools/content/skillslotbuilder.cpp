#include "skillslotbuilder.h"

#include <algorithm>
#include <cstring>

namespace testsupport {

namespace {

void Put(std::vector<uint8_t>& out, size_t at, const std::string& text, size_t field) {
  std::memcpy(out.data() + at, text.data(), std::min(text.size(), field));
}

}  // namespace

std::vector<uint8_t> SkillSlotPayload(const std::vector<SkillSlotSpec>& rows) {
  std::vector<uint8_t> out(rows.size() * kSkillSlotRecordSize, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    const size_t at = i * kSkillSlotRecordSize;
    Put(out, at, rows[i].slot, 64);
    Put(out, at + 64, rows[i].file, 32);
    Put(out, at + 96, rows[i].skill, 33);
  }
  return out;
}

SkillSlotSpec SkillSlotEnd() { return {"", "END", ""}; }

}  // namespace testsupport
