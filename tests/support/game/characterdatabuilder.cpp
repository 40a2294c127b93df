#include "characterdatabuilder.h"

#include "bossstandfighterbuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "cmn/kxgame.h"

namespace testsupport {

CharacterDataBuilder::~CharacterDataBuilder() {
  if (!installed_) return;
  kxGame::Get().owned.playerParam = nullptr;
  kxGame::Get().owned.playerLoadParam = nullptr;
}

bool CharacterDataBuilder::Install() {
  std::vector<CharaCodeSpec> codes;
  std::vector<std::pair<std::string, Bytes>> rows;
  for (const CharacterSpec& s : specs_) {
    codes.push_back({s.id, s.code});
    rows.push_back({s.code + "prm_bas", PlayerParamRow(s.row)});
    if (!s.files.empty() && !sys_.Write("data/spc/" + s.code + "prm_load.bin.tgbin",
                                        TableContainer({{s.code + "prm_load", LoadListPayload(s.files)}})))
      return false;
    for (const std::string& f : s.existing)
      if (!sys_.Write("data/" + f + ".tgbin", Bytes{0})) return false;
  }
  if (!sys_.Write(kxPlayerParam::kCharaCodePath, TableContainer({{"characode", CharaCodePayload(codes)}})) ||
      !sys_.Write(kxPlayerParam::kDuelPlayerParamPath, TableContainer(rows)))
    return false;
  kxGame::Get().owned.playerParam = &table_;
  kxGame::Get().owned.playerLoadParam = &lists_;
  installed_ = true;
  if (zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kCharaCodePath, false) == nullptr) return false;
  table_.LoadCharaCode();
  if (!table_.RequestDuelPlayerParam()) return false;
  if (TgbinLoadSystem::WaitDone(kxPlayerParam::kDuelPlayerParamPath) != 2u) return false;
  table_.LoadDuelPlayerParam();
  table_.ReleaseDuelPlayerParamDocument();
  lists_.RequestFiles();
  if (!TgbinLoadSystem::WaitIdle()) return false;
  lists_.Load();
  if (!texts.empty()) {
    if (!sys_.Write(kxPlayerParam::kStringTablePath, CharaStringTableBuilder().Add(texts).Build())) return false;
    if (zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kStringTablePath, false) == nullptr) return false;
    table_.LoadStringTable();
  }
  return true;
}

}  // namespace testsupport
