#include "battle/duelmanager/kxcharafileset.h"

#include "database/kxparampayload.h"
#include "texture/zokxtexture.h"
#include "tgbin/zokxfileloadlist.h"
#include "tgbin/zokxtgbindocument.h"

kxCharaFileSet::kxCharaFileSet() : loadList(new zokxFileLoadList()) {}

kxCharaFileSet::~kxCharaFileSet() {
  loadList->Clear();
  delete loadList;
}

void kxCharaFileSet::Clear() {
  effectiveColour = -1;
  charaId = 0;
  colour = 0;
  for (int32_t g = 0; g < kxCharaFileTable::kGroups; ++g) {
    for (int32_t i = 0; i < fileTable.groupCount[g]; ++i) {
      fileTable.paths[g][i].clear();
      fileTable.pathChara[g][i] = 0;
    }
    fileTable.groupCount[g] = 0;
  }
  loadList->Clear();
}

bool kxCharaFileSet::IsLoaded() const { return loadList->IsLoaded(); }

int32_t kxCharaFileSet::ApplyColourShift() {
  if (effectiveColour == -1 || effectiveColour == colour) return 1;
  // A colour-limited character loaded one of its two colour textures for
  // the colour asked for: each texture of those files also shows under the
  // requested colour's variation, which the model's pattern draws.
  const int32_t delta = colour - effectiveColour;
  constexpr int32_t kColourGroup = 15;
  for (int32_t i = 0; i < fileTable.groupCount[kColourGroup]; ++i) {
    if (!IsColourLimited(fileTable.pathChara[kColourGroup][i])) continue;
    const zokxTgbinDocument* document = kxGetLoadedDocument(fileTable.paths[kColourGroup][i].c_str());
    if (document == nullptr) continue;
    zokxChunkList textures;
    zokxTgbinDocument::FindChunksByType(document, &zokxChunkTypeTexture, &textures);
    for (uint32_t t = 0; t < textures.Count(); ++t) static_cast<zokxChunkTexture*>(textures.At(t))->ShiftColour(delta);
  }
  return 1;
}

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer/cpu/kxcpudatareader.h"
#include "battle/player/kxplayer/cpu/kxcpunames.h"
#include "battle/player/param/kxplayerloadparam.h"
#include "database/kxplayerparam.h"
#include "file/zokxfileaccess.h"
#include "kxfileloadset.h"
#include "cmn/kxgame.h"

namespace {

constexpr int32_t kGroupCpu = 13;
constexpr int32_t kGroupModel = 9;
constexpr int32_t kGroupColour = 15;

void DebugWarning(const char* format, const char* path) {
#ifndef NDEBUG
  std::fprintf(stderr, format, path);
  std::fputc('\n', stderr);
#else
  (void)format, (void)path;
#endif
}

void ReplaceFirst(std::string& s, const char* from, const char* to) {
  const size_t at = s.find(from);
  if (at != std::string::npos) s.replace(at, std::strlen(from), to);
}

const kxDuelInput* SideSetting(int32_t side) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? duel->GetDuelParam().GetPlayerParam(side) : nullptr;
}

// Models that are not characters of their own (Stands, summons) but have
// colour textures: entry j has the id 512 + j.
constexpr int32_t kExtraModelBaseId = 512;
constexpr const char* kExtraModelCodes[] = {
    "0ext00", "0ext01", "0ext02", "0ext03", "0ext04", "0ext05", "0ext06", "0ext07", "0ext08", "0ext09", "0ext10",
    "0ext11", "0ext12", "0ext13", "0ext14", "0ext15", "0ext16", "0ext17", "0ext18", "0ext19", "0ext20", "0ext21"};
constexpr int32_t kExtraModelCount = static_cast<int32_t>(sizeof kExtraModelCodes / sizeof kExtraModelCodes[0]);

}  // namespace

bool kxCharaFileSet::HasPath(int32_t group, const char* path) const {
  if (group < 0 || group >= kxCharaFileTable::kGroups) return false;
  for (int32_t i = 0; i < fileTable.groupCount[group]; ++i)
    if (fileTable.paths[group][i] == path) return true;
  return false;
}

bool kxCharaFileSet::AddFile(int32_t chara, const char* path, int32_t group) {
  if (group < 0 || group >= kxCharaFileTable::kGroups || path == nullptr) return false;
  if (HasPath(group, path)) return true;
  int32_t& n = fileTable.groupCount[group];
  if (n >= kxCharaFileTable::kPathsPerGroup) {
    DebugWarning("file group full, not added: %s", path);
    return false;
  }
  fileTable.paths[group][n] = path;
  fileTable.pathChara[group][n] = chara;
  ++n;
  return true;
}

void kxCharaFileSet::RequestFiles(int32_t chara, int32_t variantIndex) {
  const char* code = GetCharaCode(chara);
  if (code == nullptr) return;
  const char* motionCode = GetCharaMotionCode(chara);
  const char* modelCode = GetCharaModelCode(chara, variantIndex);
  if (const kxPlayerLoadParam* lists = kxGame::Get().owned.playerLoadParam) {
    const kxPlayerLoadEntry& entry = lists->GetEntry(chara);
    for (int32_t i = 0; i < entry.count; ++i) {
      const kxPlayerLoadRow& row = entry.rows[i];
      if (row.kind < 0 || row.kind >= kxCharaFileTable::kGroups) continue;
      std::string path = std::string("data/") + row.folder + "/" + row.name + ".tgbin";
      ReplaceFirst(path, "<code>", code);
      if (motionCode != nullptr) ReplaceFirst(path, "<codeMotion>", motionCode);
      if (modelCode != nullptr) ReplaceFirst(path, "<codeModel>", modelCode);
      if (path.find('<') != std::string::npos && path.find('>') != std::string::npos) continue;
      if (!zokxFileExists(path.c_str())) {
        // A file the fighter's load list names but the data lacks: the
        // fighter goes on without it, and the file is named.
        std::fprintf(stderr, "data: %s: not found; fighter %s goes on without it\n", path.c_str(), code);
        continue;
      }
      AddFile(chara, path.c_str(), row.kind);
      if (row.kind == kGroupModel) {
        std::string face = path.substr(0, path.size() - 6) + "_f.tgbin";
        if (zokxFileExists(face.c_str())) AddFile(chara, face.c_str(), kGroupModel);
      }
    }
  }
  const std::string gha = std::string("data/spc/") + code + "prm_gha.bin.tgbin";
  if (zokxFileExists(gha.c_str())) AddFile(chara, gha.c_str(), kGroupCpu);
  const char* offsetCode = code;
  if (chara == 36 && variantIndex == 1) {
    if (const char* text = GetCharaParamText(chara, "11ID")) offsetCode = text;
  }
  const std::string anmofs = std::string("data/spc/") + offsetCode + "_anmofs.tgbin";
  if (zokxFileExists(anmofs.c_str())) AddFile(chara, anmofs.c_str(), kGroupCpu);
}

void kxCharaFileSet::RequestCharaFiles(int32_t chara, int32_t variantIndex) {
  RequestFiles(chara, variantIndex);
  const int32_t linked = GetLinkedCharaId(chara);
  if (linked != 0) RequestFiles(linked, 0);
}

void kxCharaFileSet::RequestCharaSet(int32_t chara, int32_t variantIndex, int32_t colourIndex, int32_t side,
                                     bool isSupport) {
  RequestColourFiles(chara, variantIndex, colourIndex, side, isSupport);
  const int32_t linked = GetLinkedCharaId(chara);
  if (linked != 0) RequestColourFiles(linked, 0, colourIndex, side, isSupport);
  charaId = chara;
  variant = variantIndex;
  colour = colourIndex;
}

void kxCharaFileSet::RequestColourFiles(int32_t chara, int32_t variantIndex, int32_t colourIndex, int32_t side,
                                        bool isSupport) {
  int32_t c = colourIndex;
  const int32_t effective = GetEffectiveColour(chara, c, side, isSupport);
  if (effective != -1) {
    c = effective;
    effectiveColour = effective;
  }
  c = GetColourFileNumber(chara, variantIndex, c);
  char colourText[16];
  std::snprintf(colourText, sizeof colourText, "col%d", c);
  if (const char* modelCode = GetCharaModelCode(chara, variantIndex)) {
    const std::string path = std::string("data/spc/") + modelCode + colourText + ".tgbin";
    if (zokxFileExists(path.c_str())) {
      AddFile(chara, path.c_str(), kGroupColour);
    } else {
      DebugWarning("■WARNING: 指定されたカラーのカラーテクスチャファイルが存在しません。%s", path.c_str());
    }
  }
  const char* code = GetCharaCode(chara);
  if (code == nullptr) return;
  const std::string acc = std::string("data/spc/") + code + "acc1" + colourText + ".tgbin";
  if (zokxFileExists(acc.c_str())) AddFile(chara, acc.c_str(), kGroupColour);

  // Colour textures of the character's additional models: a model with its
  // own colour rule switches the colour (and the recorded id) for this
  // entry and the ones after it.
  const kxPlayerLoadParam* lists = kxGame::Get().owned.playerLoadParam;
  if (lists == nullptr) return;
  const kxPlayerLoadEntry& entry = lists->GetEntry(chara);
  const char* ownModel = GetCharaModelCode(chara, variantIndex);
  const char* motionCode = GetCharaMotionCode(chara);
  int32_t recordedId = chara;
  for (int32_t i = 0; i < entry.count; ++i) {
    const kxPlayerLoadRow& row = entry.rows[i];
    if (row.kind != kGroupColour) continue;
    // The character's own codes go in first, so that the model code of
    // the row and every path it makes are the ones the data holds.
    std::string name = row.name;
    if (ownModel != nullptr) ReplaceFirst(name, "<codeModel>", ownModel);
    if (motionCode != nullptr) ReplaceFirst(name, "<codeMotion>", motionCode);
    const std::string modelCode = name.substr(0, 6);
    // The model code finds its character's row; the row names the id.
    int32_t modelId = 0;
    const int32_t modelRow = FindCharaIndexByModelCode(modelCode.c_str(), false);
    if (const kxPlayerParam* table = GetPlayerParam(); modelRow != 0 && table != nullptr)
      if (const kxCharaCodeRow* codeRow = table->GetCodeRow(modelRow)) modelId = codeRow->charaId;
    if (modelId == 0) {
      for (int32_t j = 0; j < kExtraModelCount; ++j) {
        if (name.compare(0, std::strlen(kExtraModelCodes[j]), kExtraModelCodes[j]) == 0) {
          modelId = kExtraModelBaseId + j;
          break;
        }
      }
    }
    const int32_t modelColour = GetEffectiveColour(modelId, colourIndex, side, isSupport);
    if (modelColour != -1) {
      std::snprintf(colourText, sizeof colourText, "col%d", modelColour);
      effectiveColour = modelColour;
      recordedId = modelId;
    }
    std::string path = std::string("data/") + row.folder + "/" + name + ".tgbin";
    ReplaceFirst(path, "<col>", colourText);
    ReplaceFirst(path, "<code>", code);
    // A placeholder the character cannot fill names no file: the row is
    // skipped, as the other groups skip theirs.
    if (path.find('<') != std::string::npos && path.find('>') != std::string::npos) continue;
    if (zokxFileExists(path.c_str())) {
      AddFile(recordedId, path.c_str(), kGroupColour);
    } else {
      DebugWarning("■WARNING: 指定されたカラーの追加モデル用カラーテクスチャファイルが存在しません。%s", path.c_str());
    }
  }
}

void kxCharaFileSet::AddColourFile(int32_t chara, const char* modelCode, int32_t colourIndex, int32_t side,
                                   bool isSupport) {
  if (modelCode == nullptr) return;
  const int32_t effective = GetEffectiveColour(chara, colourIndex, side, isSupport);
  if (effective != -1 && effective != colourIndex) {
    colourIndex = effective;
    effectiveColour = effective;
  }
  char colourText[16];
  std::snprintf(colourText, sizeof colourText, "col%d", colourIndex);
  const std::string path = std::string("data/spc/") + modelCode + colourText + ".tgbin";
  if (zokxFileExists(path.c_str())) {
    AddFile(chara, path.c_str(), kGroupColour);
  } else {
    DebugWarning("■WARNING: 指定されたカラーのカラーテクスチャファイルが存在しません。%s", path.c_str());
  }
}

void kxCharaFileSet::RequestCpuFiles(int32_t chara, int32_t side) {
  const char* code = GetCharaCode(chara);
  if (code == nullptr) return;
  // The built-in rows and the common action definitions every computer side
  // reads when the duel sets its CPUs up.
  const char* shared = kxCpuDataReader::CommonFilePath();
  if (zokxFileExists(shared)) AddFile(chara, shared, kGroupCpu);
  const std::string common = std::string("data/cpu/") + code + "_cpu_cmn.tgbin";
  if (zokxFileExists(common.c_str())) AddFile(chara, common.c_str(), kGroupCpu);
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const int32_t mode = duel != nullptr ? duel->GetDuelParam().GetMode() : 0;
  const kxDuelInput* setting = SideSetting(side);
  zokxVector<zokxString> names;
  kxCpuListDuelPatternNames(mode, setting != nullptr ? setting->GetCpuLevel() : 0, &names);
  for (const zokxString& name : names) {
    const std::string path = std::string("data/cpu/") + code + "_cpu_p_" + name.c_str() + ".tgbin";
    if (zokxFileExists(path.c_str())) AddFile(chara, path.c_str(), kGroupCpu);
  }
}

void kxCharaFileSet::RequestGroup(int32_t group, kxFileLoadSet* callerLoadSet) {
  if (group < 0 || group >= kxCharaFileTable::kGroups) return;
  for (int32_t i = 0; i < fileTable.groupCount[group]; ++i) {
    const char* path = fileTable.paths[group][i].c_str();
    if (callerLoadSet != nullptr) callerLoadSet->AddFile(path, 1);
    loadList->AddWithHeap(path, 1);
  }
}

void kxCharaFileSet::RequestAllGroupsExcept(kxFileLoadSet* callerLoadSet, int32_t skippedGroup) {
  static constexpr int32_t kOrder[16] = {0, 15, 9, 10, 11, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14};
  for (int32_t group : kOrder)
    if (group != skippedGroup) RequestGroup(group, callerLoadSet);
}

bool kxCharaFileSet::IsColourLimited(int32_t chara) {
  static constexpr int32_t kLimited[] = {21, 44, 45, 46, 47, 48, 49, 50, 51, 53, 54,  55,  56,
                                         58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68,  69,  70,
                                         71, 72, 76, 78, 80, 83, 85, 86, 94, 95, 104, 106, 108};
  if (chara >= 512) return true;
  for (int32_t id : kLimited)
    if (id == chara) return true;
  return false;
}

int32_t kxCharaFileSet::GetEffectiveColour(int32_t chara, int32_t colourIndex, int32_t side, bool isSupport) {
  if (!IsColourLimited(chara)) return -1;
  const int32_t c = ((colourIndex % 2) + 2) % 2;
  if (colourIndex != 2 && colourIndex != 3) return c;
  const kxDuelInput* own = SideSetting(side);
  const kxDuelInput* other = SideSetting(1 - (side & 1));
  if (own == nullptr || other == nullptr) return c;
  const int32_t compared = isSupport ? own->GetSupportId() : own->GetCharaId();
  int32_t otherColour;
  if (compared == other->GetCharaId()) {
    otherColour = other->GetColour();
  } else if (compared == other->GetSupportId()) {
    // The opposing support character's colour is its file set's colour.
    const kxDuelManager* duel = kxGame::Get().owned.duelManager;
    otherColour = duel->GetSupportFileSet(1 - (side & 1)).colour;
  } else {
    return c;
  }
  return (otherColour % 2 + 2) % 2 == c ? (c + 1) % 2 : c;
}
