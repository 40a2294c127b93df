#include "battle/ui/player/kxuibattlesupportgauge.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "cmntypeinfo.h"
#include "effects/zokxview.h"
#include "kxframework.h"
#include "render/kxcmnscreenmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"

namespace {

using D = kxUiPartDesc;
constexpr const char* kFile = kxUiBattleObject::kCommonFile;
constexpr const char* kEffect = "btl_support_bom_eff";

// The gauge's rows; the face rows take the support character's own file
// when it is loaded (Build fills file and node).
const kxUiPartDesc kParts[kxUiBattleSupportGauge::kPartCount] = {
    {kFile, "btl_life_frm_sp", "dmy_btl_top", D::kAnm, D::kDefaultParent, 1, 0, 1, D::kKeepTime},
    {kFile, nullptr, "dmy_face_btl_sp", D::kClump, 0, 0, 0, 1, D::kKeepTime},
    {kFile, nullptr, "dmy_face_btl_sp", D::kClump, 0, 0, 0, 0, D::kKeepTime},
    {kFile, "btl_support_bom_on", "dmy_btl_top", D::kAnm, D::kDefaultParent, 1, 1, 0, D::kKeepTime},
    {kFile, "btl_support_bom_off", "dmy_btl_top", D::kAnm, D::kDefaultParent, 1, 1, 0, D::kKeepTime},
    {kFile, "btl_support_rev_on", "dmy_btl_top", D::kAnm, D::kDefaultParent, 1, 1, 0, D::kKeepTime},
    {kFile, "btl_support_rev_off", "dmy_btl_top", D::kAnm, D::kDefaultParent, 1, 1, 0, D::kKeepTime},
    {kFile, kEffect, "dmy_support_bom01", D::kAnm, 0, 0, 1, 0, D::kKeepTime},
    {kFile, kEffect, "dmy_support_bom02", D::kAnm, 0, 0, 1, 0, D::kKeepTime},
    {kFile, kEffect, "dmy_support_bom03", D::kAnm, 0, 0, 1, 0, D::kKeepTime},
    {kFile, kEffect, "dmy_support_rev01", D::kAnm, 0, 0, 1, 0, D::kKeepTime},
    {kFile, kEffect, "dmy_support_rev02", D::kAnm, 0, 0, 1, 0, D::kKeepTime},
};

// Face tops of the character ids that have a charge rectangle.
struct FaceTop {
  int16_t id;
  int8_t top;
};
constexpr FaceTop kFaceTops[] = {
    {1, 44},  {2, 36},  {3, 35},  {4, 54},  {5, 34},   {6, 27},   {7, 11},   {8, 43},   {9, 19},   {10, 53},
    {11, 32}, {12, 44}, {13, 14}, {15, 52}, {16, 48},  {17, 31},  {18, 29},  {19, 44},  {20, 38},  {22, 31},
    {23, 41}, {24, 43}, {25, 43}, {26, 38}, {27, 42},  {28, 40},  {29, 40},  {30, 46},  {31, 36},  {32, 43},
    {33, 43}, {34, 54}, {35, 11}, {36, 42}, {37, 44},  {38, 33},  {39, 54},  {40, 41},  {41, 52},  {42, 40},
    {43, 46}, {75, 47}, {77, 36}, {79, 17}, {81, 36},  {82, 44},  {84, 18},  {87, 42},  {88, 40},  {92, 11},
    {93, 47}, {96, 12}, {97, 44}, {99, 44}, {100, 41}, {101, 45}, {102, 43}, {105, 43}, {107, 44}, {109, 41},
};

// The face is 112 wide and 96 high about its centre.
constexpr float kFaceHalf = 56.0f;
constexpr int32_t kFaceWidth = 112;
constexpr int32_t kFaceHeight = 96;
constexpr float kOverlayAlpha = 0.5f;

int32_t NonNegative(int32_t n) { return n < 0 ? 0 : n; }

// A stock row shows frame count - 1 and hides at 0.
void ShowStockRow(kxUiObject* part, int32_t count) {
  kxUiAnm* anm = IsKindOf<kxUiAnm>(part);
  if (anm == nullptr) return;
  anm->SetVisible(count > 0 ? 1 : 0);
  if (count > 0) anm->SetTime((count - 1) * kxUiBattleObject::kUnitsPerFrame);
}

void AddZ(kxUiObject* part, float z) {
  zokxVector3 offset(0.0f, 0.0f, 0.0f);
  if (const kxUiAnm* anm = IsKindOf<kxUiAnm>(part))
    offset = anm->GetOffset();
  else if (const kxUiClump* clump = IsKindOf<kxUiClump>(part))
    offset = clump->GetOffset();
  else
    return;
  offset.z += z;
  part->SetOffset(&offset);
}

kxUiManager* UiManager() { return kxFramework::Get().uiManager; }

// The mark offsets of the character ids 0-110; every character's mark
// stands at the same height above it.
const zokxVector3& MarkOffset(int32_t charaId) {
  static const zokxVector3 kOffset(0.0f, 0.0f, kxUiBattleSupportMark::kMarkHeight);
  static const struct Table {
    zokxVector3 rows[kxUiBattleSupportGauge::kFaceTopCount];
    Table() {
      for (zokxVector3& row : rows) row = kOffset;
    }
  } kTable;
  // An id outside the table (online it comes from the peer) takes the
  // common offset.
  return charaId >= 0 && charaId < kxUiBattleSupportGauge::kFaceTopCount ? kTable.rows[charaId] : kOffset;
}

}  // namespace

int32_t kxUiBattleSupportGauge::GetFaceTop(int32_t charaId) {
  for (const FaceTop& row : kFaceTops)
    if (row.id == charaId) return row.top;
  return -1;
}

bool kxUiBattleSupportGauge::IsPlainPractice() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && duel->GetDuelParam().IsMode3() && duel->GetDuelParam().practice.supportGauge == 0;
}

void kxUiBattleSupportGauge::Build(int32_t side, kxUiObject* parent) {
  side_ = side;
  supportId_ = 0;
  valid_ = 0;
  const char* code = nullptr;
  if (const kxSupportChara* support = GetSideSupport(side)) {
    supportId_ = support->GetCharaId();
    code = support->GetCharaCode();
    bomStock_ = support->GetBombStock();
    bomMax_ = support->GetBombStockMax();
    revStock_ = support->GetReversalStock();
    revMax_ = support->GetReversalStockMax();
  }
  valid_ = code != nullptr ? 1 : 0;
  if (valid_ != 0) {
    kxUiPartDesc table[kPartCount];
    for (int32_t i = 0; i < kPartCount; ++i) table[i] = kParts[i];
    char path[kPathSize];
    MakeBattleSupportPath(path, code);
    char faceNode[64];
    std::snprintf(faceNode, sizeof faceNode, "face_sp_%s", code);
    const bool loaded = zokxTgbinDocManager::Get().GetLoadState(path) == zokxTgbinLoadRecord::kLoaded;
    for (int32_t row : {kFace, kFaceOverlay}) {
      table[row].node = faceNode;
      if (loaded)
        table[row].file = path;
      else
        table[row].applyMatrix = 0;
    }
    CreateParts(table, kPartCount, parent, side == 1 ? 1 : 0, nullptr);
    // The face and its overlay never share a depth; side 1's pair lies
    // further apart.
    const float d = static_cast<float>(side) * 0.5f + 0.1f;
    if (kxUiClump* face = IsKindOf<kxUiClump>(GetPart(kFace))) {
      zokxVector3 offset = face->GetOffset();
      offset.z += d;
      face->SetOffset(&offset);
    }
    ApplyOverlayColour();
    if (kxUiClump* overlay = IsKindOf<kxUiClump>(GetPart(kFaceOverlay))) {
      zokxVector3 offset = overlay->GetOffset();
      offset.z -= d;
      overlay->SetOffset(&offset);
    }
  }
  SetCallable(1);
  SetMaxStocks(bomMax_, revMax_);
  SetStocks(bomStock_, revStock_);
  UpdateAll(0);
}

void kxUiBattleSupportGauge::SetStocks(int32_t bom, int32_t rev) {
  if (valid_ == 0) return;
  bomStock_ = NonNegative(bom);
  revStock_ = NonNegative(rev);
  ShowStockRow(GetPart(kBomOn), bomStock_);
  ShowStockRow(GetPart(kRevOn), revStock_);
}

void kxUiBattleSupportGauge::SetMaxStocks(int32_t bomMax, int32_t revMax) {
  if (valid_ == 0) return;
  bomMax_ = NonNegative(bomMax);
  revMax_ = NonNegative(revMax);
  ShowStockRow(GetPart(kBomOff), bomMax_);
  ShowStockRow(GetPart(kRevOff), revMax_);
}

void kxUiBattleSupportGauge::ShowEffect(int32_t part, bool show) {
  kxUiAnm* anm = IsKindOf<kxUiAnm>(GetPart(part));
  if (anm == nullptr) return;
  anm->SetVisible(show ? 1 : 0);
  if (!show) return;
  anm->CancelPlayTo();
  anm->SetTime(0);
  anm->Play();
}

// A count beyond the layout's slots addresses only the slots there are:
// an index past the last slot of its row is skipped.
void kxUiBattleSupportGauge::UseBomStock(int32_t n) {
  if (valid_ == 0 || bomStock_ <= 0) return;
  SetStocks(bomStock_ - n, revStock_);
  for (int32_t i = 0; i < n; ++i)
    if (bomStock_ + i < kBomSlots) ShowEffect(kBomEffect + bomStock_ + i, true);
}

void kxUiBattleSupportGauge::UseRevStock(int32_t n) {
  if (valid_ == 0 || revStock_ <= 0) return;
  SetStocks(bomStock_, revStock_ - n);
  for (int32_t i = 0; i < n; ++i)
    if (revStock_ + i < kRevSlots) ShowEffect(kRevEffect + revStock_ + i, true);
}

void kxUiBattleSupportGauge::RefundBomStock(int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (bomStock_ + i < kBomSlots) ShowEffect(kBomEffect + bomStock_ + i, false);
  SetStocks(bomStock_ + n, revStock_);
}

void kxUiBattleSupportGauge::RefundRevStock(int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (revStock_ + i < kRevSlots) ShowEffect(kRevEffect + revStock_ + i, false);
  SetStocks(bomStock_, revStock_ + n);
}

void kxUiBattleSupportGauge::SetCallable(int32_t callable) {
  if (valid_ == 0) return;
  if (kxUiObject* overlay = GetPart(kFaceOverlay)) overlay->SetVisible(callable == 0 ? 1 : 0);
}

void kxUiBattleSupportGauge::AddDepthOffset(float z) {
  if (valid_ == 0) return;
  for (int32_t part : {kFrame, kBomOn, kBomOff, kRevOn, kRevOff}) AddZ(GetPart(part), z);
}

void kxUiBattleSupportGauge::ApplyOverlayColour() {
  kxUiClump* overlay = IsKindOf<kxUiClump>(GetPart(kFaceOverlay));
  if (overlay == nullptr) return;
  float r = 0.0f, b = 0.0f;
  if (!kxSupportChara::CanCall(side_)) {
    const int32_t state = IsPlainPractice() ? 0 : kxSupportChara::GetPenaltyTypeForSide(side_);
    if (state == 1) r = b = 1.0f;
    if (state == 2) r = 1.0f;
  }
  overlay->SetColor(r, 0.0f, b, kOverlayAlpha);
}

void kxUiBattleSupportGauge::UpdateAll(int32_t arg) {
  kxUiBattleObject::UpdateAll(arg);
  kxUiClump* overlay = IsKindOf<kxUiClump>(GetPart(kFaceOverlay));
  if (valid_ == 0 || overlay == nullptr) return;
  ApplyOverlayColour();
  kxUiManager* ui = UiManager();
  const int32_t rect = GetChargeRect(side_);
  const float charge = IsPlainPractice() ? 1.0f : kxSupportChara::GetPenaltyRatioForSide(side_);
  if (kxSupportChara::CanCall(side_) || std::fabs(charge - 1.0f) < FLT_EPSILON) {
    if (ui != nullptr) ui->ClearScreenRect(rect);
    return;
  }
  const int32_t top = GetFaceTop(supportId_);
  if (top < 0 || ui == nullptr) return;
  const zokxMatrix44& local = overlay->GetMatrix();
  const zokxVector3& extra = overlay->GetOffset();
  const zokxVector3 at(local.m[0][3] + extra.x, local.m[1][3] + extra.y, local.m[2][3] + extra.z);
  float depth = at.z;
  const kxCmnScreenManager* screens = GetGameScreenManager();
  if (const zokxView* view = screens != nullptr ? screens->GetView(1) : nullptr) {
    zokxMatrix44 placed = local;
    placed.m[0][3] = at.x;
    placed.m[1][3] = at.y;
    placed.m[2][3] = at.z;
    zokxMatrix44 inView;
    zokxMatrix44::Multiply(view->view, inView, placed);
    depth = inView.m[2][3];
  }
  const int32_t h = static_cast<int32_t>(static_cast<float>(top) * 0.6666667f);
  const int32_t height = static_cast<int32_t>(std::ceil(static_cast<float>(kFaceHeight - h) * (1.0f - charge)));
  ui->SetScreenRect(rect, static_cast<int32_t>(at.x - kFaceHalf),
                    static_cast<int32_t>(static_cast<float>(h) + at.y - kFaceHalf), kFaceWidth, height, depth - 0.1f,
                    depth + 0.1f);
}

kxUiBattleSupportGauge::~kxUiBattleSupportGauge() { ClearChargeRects(); }

void kxUiBattleSupportGauge::ClearChargeRects() {
  if (kxUiManager* ui = UiManager()) {
    ui->ClearScreenRect(GetChargeRect(0));
    ui->ClearScreenRect(GetChargeRect(1));
  }
}

void kxUiBattleSupportGauge::ReleaseAll() {
  ClearChargeRects();
  kxUiBattleObject::ReleaseAll();
}

// ---- mark

void kxUiBattleSupportMark::Build(int32_t side, kxUiObject* parent) {
  side_ = side;
  valid_ = GetSideSupport(side) != nullptr ? 1 : 0;
  if (valid_ != 0) {
    char node[128];
    std::snprintf(node, sizeof node, "btl_support_mark_%dp", side + 1);
    const kxUiPartDesc table[1] = {
        {kCommonTextFile, node, nullptr, D::kClump, D::kDefaultParent, 1, 0, 0, D::kKeepTime}};
    CreateParts(table, 1, parent, 0, nullptr);
  }
  UpdateAll(0);
}

void kxUiBattleSupportMark::SetShown(int32_t mode) {
  if (valid_ == 0 || (mode != 0 && mode != 1)) return;
  if (kxUiObject* mark = GetPart(0)) mark->SetVisible(mode == 0 ? 1 : 0);
}

void kxUiBattleSupportMark::Draw() {
  const kxSupportChara* support = kxGame::GetDuelSupportChara(side_);
  kxUiObject* mark = GetPart(0);
  if (support != nullptr && valid_ != 0 && mark != nullptr) {
    const zokxVector3 position = support->GetPosition();
    const zokxVector3& lift = MarkOffset(support->GetCharaId());
    const zokxVector3 world(position.x + lift.x, position.y + lift.y, position.z + lift.z);
    zokxVector3 screen(0.0f, 0.0f, 0.0f);
    WorldToUiScreen(&screen, &world);
    mark->SetOffset(&screen);
  }
  kxUiBattleObject::Draw();
}
