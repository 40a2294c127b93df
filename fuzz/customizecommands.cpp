// The customisation scenes' command tables: any payload of a character's
// motion-parameter chunk, loaded as its file through the document manager,
// gives the main table, the partner table and the previewed move's map of
// the records it holds (or no table at all), and the preview's frames of
// every record of the move.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/param/kxanimationid.h"
#include "cmn/kxgame.h"
#include "fightertablebuilder.h"
#include "kxdebugprintf.h"
#include "mode/customize/kxcustomizecommandtable.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

constexpr const char* kCode = "1fuz";

// The load system over a folder of the process and the animation names the
// tables key their records by; made once.
struct CommandTableFiles {
  testsupport::TgbinLoadSystem files{1};
  kxConstParamTable animationNames;
  CommandTableFiles() {
    animationNames.AddAnimationNames();
    kxGame::Get().owned.anmIdTable = &animationNames;
    kxSetDebugPrintfSink([](const char*) {});
  }
};

void CheckTable(const kxCustomizeCommandRecord* table, int32_t count) {
  if ((table == nullptr) != (count == 0)) __builtin_trap();
  if (count != 0 && count != kxCustomizeCommandTables::kRecordCount) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  static CommandTableFiles fixture;
  const std::string path = kxCustomizeCommandTables::MotionParamPath(kCode);
  const std::vector<uint8_t> payload(data, data + size);
  if (!fixture.files.Write(path,
                           testsupport::TableContainer({{kxCustomizeCommandTables::MotionParamChunk(kCode), payload}})))
    return 0;
  zokxTgbinDocManager& documents = zokxTgbinDocManager::Get();
  (void)documents.LoadAndWait(path.c_str(), false);
  {
    kxCustomizeCommandTables tables;
    // A taunt's two animations, then the whole range of ids.
    for (const auto& [first, last] : {std::pair<int32_t, int32_t>{546, 547}, {0, kxAnimationIdCount - 1}}) {
      tables.LoadMain(kCode, first, last);
      tables.LoadPartner(kCode);
      CheckTable(tables.GetMainTable(), tables.GetMainCount());
      CheckTable(tables.GetPartnerTable(), tables.GetPartnerCount());
      for (const auto& [id, record] : tables.GetMap()) {
        if (id < first || id > last || tables.FindRecord(id) != &record) __builtin_trap();
        for (const kxCustomizeCommand& command : record.commands)
          if (tables.FindCommand(id, command.code) == nullptr) __builtin_trap();
        for (const int32_t rate : {30, 60}) (void)kxReadCustomizePreviewFrames(&record, rate);
      }
    }
    tables.Clear();
  }
  while (documents.GetLoadState(path.c_str()) != zokxTgbinLoadRecord::kNoRecord) documents.Release(path.c_str());
  return 0;
}
