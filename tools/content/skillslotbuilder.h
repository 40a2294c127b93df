// Builds the skill rows of a fighter's parameter file: the binary chunk
// code + "prm_sklslot" of "data/spc/" + code + "prm.bin.tgbin", a sequence
// of 129-byte records {char slot[64]; char file[32]; char skill[33]}, each
// text zero-terminated within its field (a text as long as its field is
// written without terminator). A record with the file "END" ends the rows.
//
//   std::vector<uint8_t> payload = SkillSlotPayload({{"1TST_SLOT_01", "1tst_skill.tgbin", "FIREBALL"}});
//   writer.AddBinaryChunk("1tstprm_sklslot", payload);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct SkillSlotSpec {
  std::string slot;   // up to 64 characters
  std::string file;   // up to 32 characters, relative to "data/skill/"
  std::string skill;  // up to 33 characters
};

constexpr size_t kSkillSlotRecordSize = 129;

// The records in order (no "END" record is added).
std::vector<uint8_t> SkillSlotPayload(const std::vector<SkillSlotSpec>& rows);
// A record ending the rows.
SkillSlotSpec SkillSlotEnd();

}  // namespace testsupport
