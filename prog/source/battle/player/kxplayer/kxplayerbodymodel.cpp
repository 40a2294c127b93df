// The fighter's model swapped at run time (a costume or a transformation):
// the parameter rows of the new model code, the new body with the current
// animation, colour, visibility, mirror, bones and effect binding carried
// over, and the damage looks that were running ended on the old body and
// started again on the new one.

#include <cstdio>
#include <cstring>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "database/kxparampayload.h"
#include "kxkernelmemory.h"

namespace {

constexpr int32_t kStandAnm = 41;
constexpr int32_t kLookKinds = kxPlayerDamageExpression::kKindCount;

bool HasText(const char* s) { return s != nullptr && s[0] != '\0'; }

}  // namespace

void kxPlayer::ChangeModel(const kxPlayerModelRecord& record) {
  SetAnm(kStandAnm, 1.0f, 0, 0, 1, 0, 0);
  if (record.hasParamWord != 0)
    SetMotionSetIndex(record.paramWord);
  else
    LoadModelParams(record.code);
  LoadBodyModel(record.code, record.colour, record.costume, record.motionFile, record.motionFile2,
                record.hasModel != 0 ? record.model : nullptr, record.partSetting, 1);
}

void kxPlayer::LoadModelParams(const char* code) {
  if (code == nullptr) code = "";
  char path[128], chunk[64];
  std::snprintf(path, sizeof path, "data/spc/%sprm.bin.tgbin", code);
  std::snprintf(chunk, sizeof chunk, "%sprm_mot", code);
  LoadMotionSet(kxGetLoadedDocument(path), chunk, 0);
  std::snprintf(path, sizeof path, "data/spc/%sprm_gha.bin.tgbin", code);
  const zokxTgbinDocument* overlay = kxGetLoadedDocument(path);
  if (overlay == nullptr) return;
  kxMotionRow* rows = nullptr;
  int32_t count = 0;
  std::snprintf(chunk, sizeof chunk, "%sprm_gha", code);
  if (!LoadParamChunk(overlay, chunk, &rows, &count)) return;
  PlaceMotionRows(GetMotionSet(0).rows, rows, count);
  FreeMotionRows(rows, count);
}

bool kxPlayer::LoadBodyModel(const char* code, int32_t colour, int32_t costume, const char* motionFile,
                             const char* motionFile2, kxGameObjDraw* model, int32_t partSetting, int32_t keepFlag) {
  (void)partSetting, (void)keepFlag;
  if (!HasText(code)) return false;
  const zokxString body = zokxString(code) + "bod1";
  const zokxTgbinDocument* document = kxGetLoadedDocument(("data/spc/" + body + ".tgbin").c_str());
  if (document == nullptr) return false;

  // What carries over from the old body.
  kxGameObjDraw* old = GetModel();
  const int32_t anmId = old != nullptr ? old->anmId : kStandAnm;
  const int32_t time = old != nullptr ? old->GetTime() : 0;
  const int32_t visible = old != nullptr ? old->visible : 1;
  const int32_t flip = old != nullptr ? old->GetFlip() : 0;

  // The looks that run are ended on the old body (their effects follow its
  // coordinates) and started again below.
  bool running[kLookKinds] = {};
  if (m_damageExpression != nullptr) {
    for (int32_t kind = 0; kind < kLookKinds; ++kind) {
      running[kind] = m_damageExpression->GetStatusCount(kind) > 0;
      if (running[kind] && GetMaster() == nullptr) m_damageExpression->EndStatusLook(kind);
    }
  }

  if (model == nullptr) {
    model = kxNew<kxGameObjDraw>();
    if (model == nullptr) return false;
    const bool colourPair = HasText(motionFile) && HasText(motionFile2);
    model->SetMotionFiles(colourPair ? motionFile : code, colourPair ? motionFile2 : code);
    const kxCharaFileTable* files = m_charaFiles != nullptr ? &m_charaFiles->fileTable : nullptr;
    const kxMotionSet& own = GetMotionSet(0);
    const kxMotionSet& common = GetMotionSet(1);
    model->Load(body.c_str(), const_cast<zokxTgbinDocument*>(document), own.rows, own.rowCount, files, GetCharaId(), 0,
                1, code);
    model->BuildAnmTable(common.rows, common.rowCount, own.rows, own.rowCount, files);
    // A body worn in another's place (the pair's second name is its code)
    // plays the first one's motions: the animation drives this body where
    // they name the other, as the set-up binds a costume's body.
    if (colourPair && std::strcmp(motionFile, motionFile2) != 0 && std::strcmp(motionFile2, code) == 0)
      model->BindColourVariant(motionFile, motionFile2, body.c_str(), const_cast<zokxTgbinDocument*>(document));
    model->owner = this;
    SetModel(model);
    if (old != nullptr) kxDelete(old);
    if (costume != 0) AttachCostumeParts(costume);
  } else {
    SetModel(model);
  }
  GetEffects()->Bind(this, model);
  model->SetPattern(static_cast<int32_t>(static_cast<uint8_t>(colour)));
  if (model->GetAnm(anmId, 0) != nullptr) SetAnm(anmId, 1.0f, 0, time, 1, 0, 0);
  if (visible == 0) model->Hide();
  SetLookAtCoord("head");
  SetLookAtCoords("eyebone01_l", "eyebone01_r");
  SetStareCoords("*eye*l", "*eye*r");
  SetMirrorMode(flip);
  UpdateBookPages(0);

  if (m_damageExpression != nullptr) {
    for (int32_t kind = 0; kind < kLookKinds; ++kind)
      if (running[kind]) m_damageExpression->BeginStatusLook(kind);
  }
  return true;
}
