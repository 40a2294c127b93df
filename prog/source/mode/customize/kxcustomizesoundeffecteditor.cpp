#include "mode/customize/kxcustomizesoundeffecteditor.h"

#include <cstring>

#include "cmn/kxcameraoperatoranm.h"
#include "cmn/kxcmncamerachangers.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "cmn/kxgamedrawenv.h"
#include "kxcmncameraoperator.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "memory/zokxmemory.h"
#include "mode/customize/kxcustomizecommandtable.h"
#include "mode/customize/kxcustomizeselection.h"
#include "mode/customize/kxcustomizesession.h"
#include "mode/kxcmnbackground.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "system/stage/kxstageinfo.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

kxCustomizePreviewModelFactory g_factory = nullptr;
kxCustomizePreviewDrawObj* g_drawObj = nullptr;
int32_t g_postEffectSwitch = 1;

constexpr int32_t kPartnerCode = 156, kHoldCode = 267, kPostEffectOffCode = 261;

using Editor = kxCustomizeSoundEffectEditor;
const kxStateTableTask::State kEditorStates[Editor::kEditorStateCount] = {
    {"INIT", &Editor::EnterInit, nullptr, nullptr, &Editor::DrawLoading},
    {"VIEW", nullptr, &Editor::UpdateView, nullptr, &Editor::DrawLoading},
    {"END", nullptr, nullptr, nullptr, nullptr},
};

const kxCustomizeCommandRecord* RecordOf(const kxCustomizeCommandRecord* table, int32_t count, int32_t anmId) {
  return table != nullptr && anmId >= 0 && anmId < count ? &table[anmId] : nullptr;
}

void SetPostEffect(int32_t on) {
  g_postEffectSwitch = on;
  kxGame::GetDrawEnv().SetPostEffectFlag(0, on);
}

struct NodeRow {
  int32_t chara;
  // 1 taunt, 0 victory.
  int32_t taunt;
  const char* hide[4];
};

// The nodes a character's own model hides in the preview of a move.
constexpr NodeRow kHiddenNodes[] = {
    {23, 1, {"6vuj01t0 l arm seal01", "6vuj01t0 r arm seal01", "6vuj01t0 l leg seal01", "6vuj01t0 r leg seal01"}},
    {81, 1, {"4quv01t0 hair stand", "4quv01t0 face 2", "4quv01t0 gray hair", "4quv01t0 face 3"}},
    {81, 0, {"4quv01t0 gray hair", "4quv01t0 face 3", "4quv01t0 face 2", nullptr}},
    {82, 1, {"6wek01t0 face", "6wek01t0 obj 01", "6wek01t0 body obj 01", nullptr}},
    {99, 1, {"2quj01t0 uvl body", "2quj01t0 mcg body", "2quj02t0 door 01", "2quj02t0 door 02"}},
};

kxCmnCameraTable* PreviewCameraTable() {
  kxCmnScreenManager* screens = GetGameScreenManager();
  return screens != nullptr ? screens->GetCameraTable(0) : nullptr;
}

constexpr uint32_t kChangerSlot = 0;

}  // namespace

// The preview's fixed camera: the draw object's eye and target, up along z.
class kxCustomizePreviewCamera : public kxCmnCameraOperator {
 public:
  void UpdateCamera() override {
    camera.fieldOfView = fov;
    camera.SetLookAt(zokxVector3(eye[0], eye[1], eye[2]), zokxVector3(target[0], target[1], target[2]),
                     zokxVector3(0.0f, 0.0f, 1.0f));
    camera.UpdateMatrix();
  }
  void OnChangeEnd() override {}
  void OnLeave() override {}

  float eye[3] = {};
  float target[3] = {};
  float fov = 45.0f;
};

void kxSetCustomizePreviewModelFactory(kxCustomizePreviewModelFactory factory) { g_factory = factory; }
kxCustomizePreviewModelFactory kxGetCustomizePreviewModelFactory() { return g_factory; }

// ---- the draw object

kxCustomizePreviewDrawObj::kxCustomizePreviewDrawObj() {
  g_drawObj = this;
  if (kxCmnCameraTable* table = PreviewCameraTable()) {
    camera_ = new kxCustomizePreviewCamera();
    changer_ = new kxCmnCameraChangerCut();
    animCamera_ = new kxCameraOperatorAnm();
    // The models step their own animations; the camera only reads them.
    animCamera_->advance = 0;
    table->Set(kCameraSlot, camera_);
    table->Set(kAnimatedCameraSlot, animCamera_);
    table->SetChanger(kChangerSlot, changer_);
  }
  background_ = kxCmnBackground::Create();
}

kxCustomizePreviewDrawObj::~kxCustomizePreviewDrawObj() {
  DeleteModels();
  if (lightsHanded_ != 0) kxGame::GetDrawEnv().SetParamDefaults(savedDefaults_, 1);
  if (kxCmnCameraTable* table = PreviewCameraTable()) {
    if (camera_ != nullptr && table->Get(kCameraSlot) == camera_) table->Set(kCameraSlot, nullptr);
    if (animCamera_ != nullptr && table->Get(kAnimatedCameraSlot) == animCamera_)
      table->Set(kAnimatedCameraSlot, nullptr);
    if (changer_ != nullptr && table->GetChanger(kChangerSlot) == changer_) table->SetChanger(kChangerSlot, nullptr);
  }
  delete camera_;
  delete animCamera_;
  delete changer_;
  if (background_ != nullptr) zokxDestroy(background_);
  if (g_drawObj == this) g_drawObj = nullptr;
}

void kxCustomizePreviewDrawObj::SwitchCamera(uint32_t slot) {
  kxCmnCameraTable* table = PreviewCameraTable();
  // Only a slot that holds a camera is switched to.
  if (table == nullptr || table->Get(slot) == nullptr || table->current == slot || table->next == slot) return;
  table->Switch(static_cast<int32_t>(kChangerSlot), slot);
}

kxCustomizePreviewDrawObj* kxCustomizePreviewDrawObj::Get() { return g_drawObj; }

void kxCustomizePreviewDrawObj::Init() {
  cameraSlot_ = kCameraSlot;
  const kxCustomizePreviewConstants& constants = kxGetCustomizePreviewConstants();
  std::memcpy(eye_, constants.eye, sizeof(eye_));
  std::memcpy(target_, constants.target, sizeof(target_));
  fov_ = 45.0f;
  if (camera_ != nullptr) {
    std::memcpy(camera_->eye, eye_, sizeof(eye_));
    std::memcpy(camera_->target, target_, sizeof(target_));
    camera_->fov = fov_;
    camera_->UpdateCamera();
  }
  SwitchCamera(kCameraSlot);
  static constexpr float kGrey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  lights_ = kxGame::GetDrawEnv().GetParamDefaults();
  std::memcpy(lights_.ambient, kGrey, sizeof(kGrey));
  std::memcpy(lights_.lightColor, kGrey, sizeof(kGrey));
  const kxStageInfoManager* stages = kxGame::Get().owned.stageInfoManager;
  if (const kxStageInfo* stage = stages != nullptr ? stages->Find(kStageLightKey) : nullptr)
    lights_ = stage->GetEnvParam();
  initialised_ = 1;
}

void kxCustomizePreviewDrawObj::DeleteModels() {
  delete main_;
  delete partner_;
  main_ = partner_ = nullptr;
}

void kxCustomizePreviewDrawObj::SetModels(kxCustomizePreviewModel* main, kxCustomizePreviewModel* partner) {
  DeleteModels();
  main_ = main;
  partner_ = partner;
}

bool kxCustomizePreviewDrawObj::IsPartnerActive() const {
  if (partner_ == nullptr || !partner_->IsReady() || main_ == nullptr) return false;
  return main_->charaId != 84 && main_->charaId != 96;
}

void kxCustomizePreviewDrawObj::ReadPartnerPlacement(const kxCustomizeCommandRecord* record) {
  if (record == nullptr) return;
  const kxCustomizeCommand* last = nullptr;
  for (const kxCustomizeCommand& command : record->commands)
    if (command.code == kPartnerCode && command.frame >= 0) last = &command;
  if (last == nullptr) return;
  partnerOffset_[0] = static_cast<float>(last->params[1]);
  partnerOffset_[1] = -static_cast<float>(last->params[0]);
  partnerOffset_[2] = static_cast<float>(last->params[2]);
  partnerScale_ = last->value < 0.0f ? 1.1f : last->value;
}

void kxCustomizePreviewDrawObj::PlacePartner() {
  if (partner_ == nullptr) return;
  zokxMatrix44 m;
  m.SetIdentity();
  for (int32_t i = 0; i < 3; ++i) {
    m.m[i][i] = partnerScale_;
    m.m[i][3] = partnerOffset_[i];
  }
  partner_->SetTransform(m);
}

void kxCustomizePreviewDrawObj::Ctrl(int32_t frameRate, bool taunt, int32_t firstAnimation) {
  if (initialised_ == 0) return;
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  if (lightsHanded_ == 0) savedDefaults_ = env.GetParamDefaults();
  lightsHanded_ = 1;
  env.SetParamDefaults(lights_, 1);
  if (main_ == nullptr || !main_->IsReady()) return;
  const bool partner = IsPartnerActive();
  if (paused_ == 0) {
    const int32_t units = frameRate > 0 ? 3000 / frameRate : 100;
    main_->Step(units);
    if (partner) partner_->Step(units);
  }
  zokxAnm* cameraAnm = main_->HasCameraAnimation() ? main_->GetCameraAnimation() : nullptr;
  const uint32_t slot = main_->HasCameraAnimation() ? kAnimatedCameraSlot : kCameraSlot;
  if (animCamera_ != nullptr) animCamera_->SetAnm(cameraAnm);
  if (slot != cameraSlot_) SwitchCamera(slot);
  cameraSlot_ = slot;
  FixNodes(taunt, firstAnimation);
}

void kxCustomizePreviewDrawObj::FixNodes(bool taunt, int32_t firstAnimation) {
  kxCustomizePreviewModel* m = main_;
  const int32_t chara = m->charaId;
  for (const NodeRow& row : kHiddenNodes) {
    if (row.chara != chara || row.taunt != (taunt ? 1 : 0)) continue;
    for (const char* node : row.hide)
      if (node != nullptr) m->HideNode(node);
  }
  if (chara == 22 && taunt) m->ReleaseParticles();
  if (chara == 43) {
    if (taunt || firstAnimation == 586 || firstAnimation == 587) {
      m->HideNode("6wek01t0 body");
      m->HideNode("6wek01t0 face obj 02");
      m->ShowNode("6wek01t0 face");
      m->ShowNode("6wek01t0 obj 01");
      m->ShowNode("6wek01t0 body obj 01");
    }
    m->SetClumpModelOption("6wek01bod1", 10);
    m->SetClumpModelOption("6wek01bod1_f", 10);
  }
  if (chara == 93) {
    if (taunt)
      m->HideSub();
    else
      m->ShowSub();
  }
}

void kxCustomizePreviewDrawObj::Draw() {
  if (shown_ != 0 && main_ != nullptr) {
    main_->Draw();
    if (IsPartnerActive()) partner_->Draw();
  }
  kxCmnBackground::Draw(background_);
}

// ---- the editor

kxCustomizeSoundEffectEditor::kxCustomizeSoundEffectEditor() : kxStateTableTask(kEditorStates, kEditorStateCount) {}

kxCustomizeSoundEffectEditor::~kxCustomizeSoundEffectEditor() { Teardown(); }

int32_t kxCustomizeSoundEffectEditor::GetPostEffectSwitch() { return g_postEffectSwitch; }

void kxCustomizeSoundEffectEditor::Setup() {
  Teardown();
  new kxCustomizePreviewDrawObj();
  AddTask("kxCustomizeSoundEffectEditor::Update", 20, kTaskMask, this, &kxCustomizeSoundEffectEditor::Update);
  AddTask("kxCustomizeSoundEffectEditor::Draw", 116, kTaskMask, this, &kxCustomizeSoundEffectEditor::DrawStep);
  AddTask("kxCustomizePreviewDrawObj::Ctrl", 20, kTaskMask, this, &kxCustomizeSoundEffectEditor::DrawObjCtrl);
  AddTask("kxCustomizePreviewDrawObj::Draw", 95, kTaskMask, this, &kxCustomizeSoundEffectEditor::DrawObjDraw);
  tasks_ = true;
  kxGame::GetDrawEnv().SetScreenValue(0, 0.0f);
  RequestState(kInit);
}

void kxCustomizeSoundEffectEditor::Teardown() {
  delete kxCustomizePreviewDrawObj::Get();
  if (tasks_) DeleteTasks();
  tasks_ = false;
  SetPostEffect(1);
  kxGame::GetDrawEnv().SetScreenValue(0, 1.0f);
}

bool kxCustomizeSoundEffectEditor::IsEditorReady() const {
  const kxCustomizePreviewDrawObj* draw = kxCustomizePreviewDrawObj::Get();
  return draw != nullptr && IsCustomizeCharaLoaded() && draw->IsInitialised();
}

bool kxCustomizeSoundEffectEditor::CreateModels(int32_t charaId, const kxCustomizeCommandRecord* mainTable,
                                                int32_t mainCount, int32_t partnerId,
                                                const kxCustomizeCommandRecord* partnerTable, int32_t partnerCount) {
  kxCustomizePreviewDrawObj* draw = kxCustomizePreviewDrawObj::Get();
  if (!IsEditorReady() || draw == nullptr) return false;
  charaId_ = charaId;
  partnerId_ = partnerId;
  const kxCustomizeSelection* selection = GetCustomizeSelection();
  const int32_t first = selection->firstAnimationId;
  kxCustomizePreviewModel* main = g_factory != nullptr ? g_factory(charaId, mainTable, mainCount) : nullptr;
  const kxCustomizeCommandRecord* record = RecordOf(mainTable, mainCount, first);
  if (main != nullptr) {
    main->charaId = charaId;
    bool hold = selection->kind == 0;
    if (!hold && record != nullptr)
      for (const kxCustomizeCommand& command : record->commands) hold = hold || command.code == kHoldCode;
    main->SetHold(hold);
    bool postEffect = true;
    if (record != nullptr)
      for (const kxCustomizeCommand& command : record->commands)
        if (command.code == kPostEffectOffCode && command.frame >= 0) postEffect = false;
    SetPostEffect(postEffect ? 1 : 0);
  }
  kxCustomizePreviewModel* partner = nullptr;
  if (partnerId != 0 && g_factory != nullptr) partner = g_factory(partnerId, partnerTable, partnerCount);
  if (partner != nullptr) partner->charaId = partnerId;
  draw->SetModels(main, partner);
  if (partner != nullptr) draw->ReadPartnerPlacement(record);
  ResetAnimation();
  draw->PlacePartner();
  return main != nullptr;
}

void kxCustomizeSoundEffectEditor::ResetAnimation() {
  kxCustomizePreviewDrawObj* draw = kxCustomizePreviewDrawObj::Get();
  if (draw == nullptr) return;
  draw->SetPaused(0);
  PlayAnimation(GetCustomizeSelection()->firstAnimationId);
}

void kxCustomizeSoundEffectEditor::PlayAnimation(int32_t anmId) {
  kxCustomizePreviewDrawObj* draw = kxCustomizePreviewDrawObj::Get();
  if (draw == nullptr) return;
  for (kxCustomizePreviewModel* model : {draw->GetMain(), draw->GetPartner()}) {
    if (model == nullptr || !model->HasAnimation(anmId)) continue;
    model->PlayAnimation(anmId);
    model->currentAnimation = anmId;
  }
}

void kxCustomizeSoundEffectEditor::PlayLoopAnimation() {
  const kxCustomizeSelection* selection = GetCustomizeSelection();
  PlayAnimation(selection->lastAnimationId);
  kxCustomizePreviewDrawObj* draw = kxCustomizePreviewDrawObj::Get();
  if (draw != nullptr && draw->GetMain() != nullptr && charaId_ == 42 && selection->lastAnimationId == 550)
    draw->GetMain()->ReleaseParticles();
}

void kxCustomizeSoundEffectEditor::TogglePause() {
  if (kxCustomizePreviewDrawObj* draw = kxCustomizePreviewDrawObj::Get()) draw->TogglePause();
}

void kxCustomizeSoundEffectEditor::SetModelsShown(int32_t on) {
  if (kxCustomizePreviewDrawObj* draw = kxCustomizePreviewDrawObj::Get()) draw->SetModelsShown(on);
}

void kxCustomizeSoundEffectEditor::RewindMain() {
  kxCustomizePreviewDrawObj* draw = kxCustomizePreviewDrawObj::Get();
  if (draw != nullptr && draw->GetMain() != nullptr) draw->GetMain()->Rewind();
}

bool kxCustomizeSoundEffectEditor::IsMainAnimationDone() const {
  const kxCustomizePreviewDrawObj* draw = kxCustomizePreviewDrawObj::Get();
  return draw != nullptr && draw->GetMain() != nullptr && draw->GetMain()->IsAnimationDone();
}

void kxCustomizeSoundEffectEditor::EnterInit(kxStateTableTask* /*self*/) {
  if (kxCustomizePreviewDrawObj* draw = kxCustomizePreviewDrawObj::Get()) {
    draw->Init();
    draw->DeleteModels();
  }
  if (!IsCustomizeCharaLoaded()) kxGame::ShowLoadingIcon();
}

void kxCustomizeSoundEffectEditor::DrawLoading(kxStateTableTask* /*self*/) {
  if (IsCustomizeCharaLoaded()) kxGame::HideLoadingIcon();
}

// Replay input: back stops replaying, decide starts the move again.
void kxCustomizeSoundEffectEditor::UpdateView(kxStateTableTask* task) {
  kxCustomizeSoundEffectEditor* self = static_cast<kxCustomizeSoundEffectEditor*>(task);
  if (self->replay_ == 0) return;
  const kxUiManager* ui = kxUiManager::Get();
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
  if (system == nullptr) return;
  if ((pressed & system->cancelMask) != 0)
    self->replay_ = 0;
  else if ((pressed & system->confirmMask) != 0)
    self->PlayAnimation(GetCustomizeSelection()->firstAnimationId);
}

void kxCustomizeSoundEffectEditor::Update() { RunStates(); }

void kxCustomizeSoundEffectEditor::DrawStep() { RunDraw(); }

void kxCustomizeSoundEffectEditor::DrawObjCtrl() {
  kxCustomizePreviewDrawObj* draw = kxCustomizePreviewDrawObj::Get();
  if (draw == nullptr) return;
  const zokxSystem* system = zokxSystem::Get();
  const kxCustomizeSelection* selection = GetCustomizeSelection();
  draw->Ctrl(system != nullptr ? system->GetFrameRate() : 30, selection->kind == 1, selection->firstAnimationId);
}

void kxCustomizeSoundEffectEditor::DrawObjDraw() {
  if (kxCustomizePreviewDrawObj* draw = kxCustomizePreviewDrawObj::Get()) draw->Draw();
}
