#include "battle/player/kxpart6_player/wek/kxstand_6_qez.h"

#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "database/kxparampayload.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxStand_6_QEZ, "kxStand_6_QEZ", kxCharacter_Stand);

namespace {

// The WUK Stand is the QEZ Stand's second model: its class name is known to
// the registry, but no object of it is ever made.
kxTypeInfoNode g_wukTypeInfo("kxStand_6_WUK", &kxCharacter_Stand::s_typeInfo);

}  // namespace

kxStand_6_QEZ::kxStand_6_QEZ(kxCharacterManager& manager) : kxStand_6_QEZ_Base(manager) { Construct(); }

kxStand_6_QEZ::kxStand_6_QEZ() { Construct(); }

void kxStand_6_QEZ::Construct() { PlaceLevelWithOwner(); }

kxStand_6_QEZ::~kxStand_6_QEZ() {
  kxGameObjDraw* unused = wearingWuk != 0 ? qezBodyModel : wukBodyModel;
  if (unused != nullptr && unused != GetModel()) kxDelete(unused);
  qezBodyModel = wukBodyModel = nullptr;
}

void kxStand_6_QEZ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxStand_6_QEZ_Base::ExecMotionCommand(event, next);
  if (event == nullptr) return;
  const kxmotion::Field command(event->text);
  if (!command.Is("DISC_GET_SPM") && !command.Is("DISC_GET_HHA")) return;
  if (auto* wek = IsKindOf<kxPlayer_6_WEK>(GetOwner())) wek->StealDisc();
}

void kxStand_6_QEZ::LoadWukModel() {
  qezBodyModel = GetModel();
  if (wukBodyModel != nullptr) return;
  if (kxGetLoadedDocument(kWukParams) == nullptr || kxGetLoadedDocument(kWukBody) == nullptr) return;
  LoadMotionSet(kxGetLoadedDocument(kWukParams), "6wuk01prm_mot", kWukMotionSet);
  if (const zokxTgbinDocument* overlay = kxGetLoadedDocument("data/spc/6wuk01prm_gha.bin.tgbin")) {
    kxMotionRow* rows = nullptr;
    int32_t count = 0;
    if (LoadParamChunk(overlay, "6wuk01prm_gha", &rows, &count)) {
      PlaceMotionRows(GetMotionSet(kWukMotionSet).rows, rows, count);
      FreeMotionRows(rows, count);
    }
  }
  const kxMotionSet& rows = GetMotionSet(kWukMotionSet);
  if (rows.rows == nullptr) return;
  if (CreateSubModel(&wukBodyModel, kWukCode, kWukCharaId, 1, rows.rows, rows.rowCount, this, GetColour()) == 0) return;
  const kxCharaFileTable* files = m_charaFiles != nullptr ? &m_charaFiles->fileTable : nullptr;
  const kxMotionSet& common = GetMotionSet(1);
  wukBodyModel->BuildAnmTable(common.rows, common.rowCount, rows.rows, rows.rowCount, files);
  wukBodyModel->SetMotionFiles(kQezCode, kWukCode);
}

void kxStand_6_QEZ::Wear(const char* code, kxGameObjDraw* model, int32_t motionSet, int32_t charaId) {
  kxPlayerModelRecord record;
  record.code = code;
  record.colour = GetColour();
  record.hasModel = 1;
  record.model = model;
  record.partSetting = 1;
  record.hasParamWord = 1;
  record.paramWord = motionSet;
  ChangeModel(record);
  SetMotionSetIndex(motionSet);
  SetCharaId(charaId);
  if (GetOwner() != nullptr && GetOwner()->GetEnemy() != nullptr) {
    RegisterIdleActions();
    LoadSpecialMoves();
  }
}

void kxStand_6_QEZ::ShowWukModel() {
  // Without the WUK documents the Stand keeps its own model and id.
  if (wukBodyModel == nullptr || wearingWuk != 0) return;
  Wear(kWukCode, wukBodyModel, kWukMotionSet, kWukCharaId);
  wearingWuk = 1;
}

void kxStand_6_QEZ::ShowQezModel() {
  if (wearingWuk == 0) return;
  if (qezBodyModel != nullptr) Wear(kQezCode, qezBodyModel, 0, kQezCharaId);
  wearingWuk = 0;
}
