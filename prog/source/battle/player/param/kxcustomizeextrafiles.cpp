// The customisation scenes read a character's load list through a function
// of their own header; it is answered here, beside the lists.
#include "battle/player/param/kxplayerloadparam.h"
#include "cmn/kxgame.h"
#include "mode/customize/kxcustomizeselection.h"

std::vector<kxCustomizeExtraFile> kxGetCustomizeExtraFiles(int32_t charaId) {
  std::vector<kxCustomizeExtraFile> out;
  const kxPlayerLoadParam* lists = kxGame::Get().owned.playerLoadParam;
  if (lists == nullptr) return out;
  const kxPlayerLoadEntry& entry = lists->GetEntry(charaId);
  for (int32_t i = 0; i < entry.count; ++i)
    out.push_back({entry.rows[i].folder, entry.rows[i].name, entry.rows[i].kind});
  return out;
}
