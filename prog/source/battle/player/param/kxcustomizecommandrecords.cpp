// The customisation scenes read a character's motion-parameter records
// through functions of their own header; they are answered here, beside the
// battle motion reader.
#include <cstring>

#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/param/kxmotionrow.h"
#include "mode/customize/kxcustomizecommandtable.h"

namespace {

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace

bool kxReadCustomizeCommandRecords(const zokxTgbinDocument* document, const char* chunkName,
                                   std::vector<kxCustomizeCommandRecord>* out) {
  kxMotionRow* rows = nullptr;
  int32_t count = 0;
  if (!kxCharacterBase::LoadParamChunk(document, chunkName, &rows, &count)) return false;
  std::vector<kxCustomizeCommandRecord> records(static_cast<size_t>(count));
  for (int32_t r = 0; r < count; ++r) {
    const kxMotionRow& row = rows[r];
    kxCustomizeCommandRecord& record = records[static_cast<size_t>(r)];
    record.anmName = Text(row.anmIdName, sizeof(row.anmIdName));
    record.motionName = Text(row.motionName, sizeof(row.motionName));
    record.word88 = row.alternate;
    for (int32_t e = 0; e < row.eventCount && row.events != nullptr; ++e) {
      const kxMotionEventRecord& event = row.events[e];
      kxCustomizeCommand command;
      command.frame = event.frame;
      command.code = event.kind;
      command.params[0] = event.a0;
      command.params[1] = event.a1;
      command.params[2] = event.a2;
      command.params[3] = event.a3;
      command.params[4] = event.a4;
      command.value = event.value;
      record.commands.push_back(command);
    }
  }
  kxCharacterBase::FreeMotionRows(rows, count);
  if (out != nullptr) *out = std::move(records);
  return true;
}

int32_t kxFindCustomizeAnimationId(const kxCustomizeCommandRecord& record) {
  if (record.motionName == "DUMMY" || record.motionName == "EMPTY") return -1;
  for (int32_t id = 0; id < kxAnimationIdCount; ++id) {
    const char* name = GetAnimationName(id);
    if (name != nullptr && record.anmName == name) return id;
  }
  return -1;
}
