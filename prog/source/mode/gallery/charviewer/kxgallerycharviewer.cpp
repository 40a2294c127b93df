#include "mode/gallery/charviewer/kxgallerycharviewer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "cmn/kxgameutil.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "math/zokxmatrix.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/gallery/charviewer/kxcharvieweranmcontroller.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/charviewer/kxuimenucharviewerpreview.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "effects/zokxparticlerootmanager.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "tgbin/zokxfileloadlist.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxuimanager.h"
#include "zokxinputstate.h"
#include "zokxsystem.h"

namespace {

kxCharViewerModelList* g_models = nullptr;

// The special character ids of the viewer.
constexpr int32_t kModelStringChara = 109;
constexpr int32_t kAllColoursChara = 110;

kxGalleryCharViewer* Self(kxStateTableTask* task) { return static_cast<kxGalleryCharViewer*>(task); }
void Empty(kxStateTableTask*) {}
void InitEnter(kxStateTableTask* t) { Self(t)->OnInitEnter(); }
void InitUpdate(kxStateTableTask* t) { Self(t)->OnInitUpdate(); }
void ViewUpdate(kxStateTableTask* t) { Self(t)->OnViewUpdate(); }
void ViewDraw(kxStateTableTask* t) { Self(t)->OnViewDraw(); }
void OutEnter(kxStateTableTask* t) { Self(t)->OnOutEnter(); }
void OutUpdate(kxStateTableTask* t) { Self(t)->OnOutUpdate(); }

const kxStateTableTask::State kStates[] = {
    {"INIT", InitEnter, InitUpdate, nullptr, Empty}, {"SELECTMOTION", Empty, Empty, nullptr, Empty},
    {"VIEW", Empty, ViewUpdate, nullptr, ViewDraw},  {"OUT", OutEnter, OutUpdate, nullptr, Empty},
    {"END", nullptr, nullptr, nullptr, nullptr},     {"WAIT", Empty, Empty, nullptr, Empty},
};

const kxPadInput* PadInput() {
  const kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

kxScreenInputManager* Pointer() { return kxFramework::Get().screenInput; }

float PadAnalog(int32_t axis) {
  const zokxSystem* system = zokxSystem::Get();
  const zokxInputState* pad = system != nullptr ? system->GetDeviceInput(0) : nullptr;
  return pad != nullptr ? static_cast<float>(pad->axes[axis]) / static_cast<float>(kZokxAxisFull) : 0.0f;
}

int32_t Hit(const kxScreenInputManager* pointer, const char* area) {
  return pointer != nullptr ? pointer->HitTestArea(area) : -1;
}

// The steps of the six pose sets: {motion, loops, face}.
const kxCharViewerPlayStep kPoseSet0[] = {{1, 1, 0}, {2, -1, 0}};
const kxCharViewerPlayStep kPoseSetN[5][3] = {
    {{3, 1, -1}, {4, -1, -1}, {5, 1, -1}},    {{6, 1, -1}, {7, -1, -1}, {8, 1, -1}},
    {{9, 1, -1}, {10, -1, -1}, {11, 1, -1}},  {{12, 1, -1}, {13, -1, -1}, {14, 1, -1}},
    {{15, 1, -1}, {16, -1, -1}, {17, 1, -1}},
};

}  // namespace

kxCharViewerModelList* GetCharViewerModelList() { return g_models; }

kxGalleryCharViewer::kxGalleryCharViewer() : kxStateTableTask(kStates, kPoseSets) { strings_.clear(); }

kxGalleryCharViewer::~kxGalleryCharViewer() {
  // End deletes the menu; a viewer destroyed without it does not leak it.
  if (menu_ != nullptr) zokxDestroy(menu_);
}

void kxGalleryCharViewer::PlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

void kxGalleryCharViewer::ResetCameraTable(int32_t keepSelection) {
  kxCmnScreenManager* screens = GetGameScreenManager();
  kxCmnCameraTable* table = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  if (table == nullptr) return;
  table->DeleteAll();
  table->DeleteAllChangers();
  if (keepSelection == 0) table->Reset();
}

int32_t kxGalleryCharViewer::Begin() {
  // A running viewing keeps its camera and changer in the table: clearing
  // the table under it would leave the controller with a deleted camera.
  if (GetCharViewerAnmController() != nullptr) return 0;
  ResetCameraTable(1);
  const kxCharViewerEntry* entry = GetCurrentCharViewerEntry();
  if (entry == nullptr) return 0;
  PushHeap();
  auto* controller = ZOKX_NEW kxCharViewerAnmController();
  PopHeap();
  SetCharViewerAnmController(controller);
  controller->SetParamRow(&viewSettings_);
  CopyViewSettings();
  AddTask("CharViewer", 20, kTaskMask, this, &kxGalleryCharViewer::StateStep);
  AddTask("CharViewer", 116, kTaskMask, this, &kxGalleryCharViewer::StateDraw);
  AddTask("ModelCtrl", 20, kTaskMask, this, &kxGalleryCharViewer::ControllerUpdate);
  AddTask("ModelDraw", 95, kTaskMask, this, &kxGalleryCharViewer::ControllerDraw);

  charaCode_ = entry->unlock.code;
  costumeIndex_ = entry->costumeIndex == -1 ? 0 : entry->costumeIndex;
  const int32_t id = GetCharaIdByCode(charaCode_.c_str());
  if (entry->useCharaModel != 0 && id != 0) {
    const char* code = id == kModelStringChara ? entry->modelCodeString.c_str() : GetCharaModelCode(id, costumeIndex_);
    modelCode_ = code != nullptr ? code : "";
  } else {
    modelCode_ = charaCode_;
  }
  UpdateColourUnlocks();
  BuildModelList();
  if (zokxSystem* system = zokxSystem::Get()) system->SetClearColor(0.5f, 0.5f, 0.5f, 1.0f);
  controller->Reset();
  controller->ActivateCamera();

  loader_.ReleaseColourLists();
  loader_.ReleaseClumpLists();
  loader_.ReleaseExtraLists();
  loader_.QueueColourFiles(0, *g_models);
  int32_t failed = 0;
  loader_.QueueClumpFiles(0, *g_models, &failed);
  if (failed != 0) return 0;
  loader_.QueueExtraFiles(0, *g_models);
  modelIndex_ = 0;
  RequestState(kWait);

  if (menu_ == nullptr) {
    PushHeap();
    menu_ = kxUiMenuCharViewerPreview::Create();
    PopHeap();
    if (menu_ == nullptr) return 1;
  }
  menu_->ResetState();
  menu_->RequestOpenClose(2);
  return 1;
}

void kxGalleryCharViewer::CopyViewSettings() {
  const kxCharViewerEntry* entry = GetCurrentCharViewerEntry();
  if (entry == nullptr) return;
  // The table keeps the view values as the bits of 32-bit floats.
  for (int32_t i = 0; i < kxCharViewerViewSettings::kViewValues; ++i) {
    float v;
    static_assert(sizeof v == sizeof entry->viewValues[i], "a view value is 32 bits");
    std::memcpy(&v, &entry->viewValues[i], sizeof v);
    viewSettings_.viewValues[i] = v;
  }
  viewSettings_.viewString1 = entry->viewString1;
  viewSettings_.viewString2 = entry->viewString2;
  viewSettings_.viewList1 = entry->viewList1;
  viewSettings_.viewList2 = entry->viewList2;
  viewSettings_.viewList3 = entry->viewList3;
  viewSettings_.viewList4 = entry->viewList4;
  viewSettings_.viewMin = entry->viewMin;
  viewSettings_.viewMax = entry->viewMax;
  viewSettings_.viewString3 = entry->viewString3;
  viewSettings_.viewPairs = entry->viewPairs;
}

void kxGalleryCharViewer::UpdateColourUnlocks() {
  colourUnlocked_[0] = colourUnlocked_[1] = 1;
  colourUnlocked_[2] = colourUnlocked_[3] = 0;
  const kxCharViewerEntry* entry = GetCurrentCharViewerEntry();
  if (entry == nullptr) return;
  if (entry->costumeIndex == 0) {
    const kxCustomCardParam* cards = kxCustomCardParam::Get();
    const kxSaveData* save = GetSaveData();
    if (cards != nullptr && save != nullptr)
      for (const kxCustomCardItem* item :
           cards->GetItemsOfCharaAndKind(entry->modelCodeString, kCustomCardColour, false)) {
        if (!save->IsCardObtained(item->info.id)) continue;
        if (item->variation == "A") colourUnlocked_[2] = 1;
        if (item->variation == "B") colourUnlocked_[3] = 1;
      }
  }
  const char* allColours = ::GetCharaCode(kAllColoursChara);
  if (allColours != nullptr && allColours[0] != '\0' && entry->modelCodeString == allColours)
    colourUnlocked_[2] = colourUnlocked_[3] = 1;
}

void kxGalleryCharViewer::BuildModelList() {
  const kxCharViewerEntry* entry = GetCurrentCharViewerEntry();
  if (g_models == nullptr) g_models = new kxCharViewerModelList();
  kxCharViewerModel model;
  model.charaCode = model.fileCharaCode = charaCode_;
  model.modelCode = modelCode_;
  if (entry != nullptr) {
    model.viewerFileName = entry->viewerFileName;
    for (const std::string& c : entry->extraModelCodes)
      if (!c.empty()) model.extraModelCodes.push_back(c);
    for (const std::string& f : entry->extraFileNames)
      if (!f.empty()) model.extraFileNames.push_back(f);
  }
  g_models->push_back(model);
  for (kxCharViewerModel& m : *g_models) m.FillDerivedNames();
  loader_.Resize(static_cast<int32_t>(g_models->size()));
}

int32_t kxGalleryCharViewer::IsLoaded() const {
  kxCharViewerLoadHelper& loader = const_cast<kxCharViewerLoadHelper&>(loader_);
  return loader.IsClumpListLoaded(modelIndex_) != 0 && loader.IsColourListLoaded(modelIndex_) != 0 &&
                 loader.IsExtraListLoaded(modelIndex_) != 0
             ? 1
             : 0;
}

int32_t kxGalleryCharViewer::IsColourSelectable(int32_t slot) const {
  if (slot < 0 || slot >= kColourSlots) return 0;
  return colourUnlocked_[slot] != 0 && loader_.IsColourFound(slot) != 0 ? 1 : 0;
}

int32_t kxGalleryCharViewer::CountUnlockedColours() const {
  int32_t n = 0;
  for (int32_t f : colourUnlocked_) n += f != 0 ? 1 : 0;
  return n;
}

void kxGalleryCharViewer::RegisterPoseSets() {
  kxCharViewerAnmController* controller = GetCharViewerAnmController();
  controller->AddPlayList(0, std::vector<kxCharViewerPlayStep>(std::begin(kPoseSet0), std::end(kPoseSet0)));
  for (int32_t n = 1; n < kPoseSets; ++n)
    controller->AddPlayList(
        n, std::vector<kxCharViewerPlayStep>(std::begin(kPoseSetN[n - 1]), std::end(kPoseSetN[n - 1])));
}

int32_t kxGalleryCharViewer::SetUpModel(int32_t index) {
  kxCharViewerAnmController* controller = GetCharViewerAnmController();
  if (controller == nullptr || g_models == nullptr) return 0;
  zokxFileLoadList* files = loader_.GetLoadedClumpList(index);
  if (files == nullptr || index < 0 || index >= static_cast<int32_t>(g_models->size())) return 0;
  const kxCharViewerModel& model = (*g_models)[static_cast<size_t>(index)];
  zokxTgbinLoadRecord* record = files->GetLoadRecord(model.clumpPath.c_str());
  zokxTgbinDocument* document = record != nullptr ? record->GetDocument() : nullptr;
  if (document == nullptr) return 0;
  viewSettings_.mode = 0;
  viewSettings_.spare = 0;
  viewSettings_.colourPage = 0;
  viewSettings_.colourIndex = 0;
  viewSettings_.kind = 2;
  controller->SetModel(document, (modelCode_ + "bod1").c_str(), model.fileCharaCode.c_str(), modelCode_.c_str());
  if (controller->GetStaticModel() == nullptr) return 0;
  std::vector<std::string> motions;
  if (loader_.GetMotionFiles(index, *g_models, &motions) != 0) {
    controller->SetupAnimations(files, motions);
    RegisterPoseSets();
    if (controller->SelectPlayList(0) != 0 && menu_ != nullptr) menu_->ShowPoseName(0);
    if (charaCode_ == "7xez01") controller->SetupHorseLinks();
    if (charaCode_ == "7yiw01") controller->SetupReinsLinks();
  }
  controller->ApplyColor();
  controller->SetModelMatrix(zokxMatrix44::IdentityMatrix());
  controller->ActivateCamera();
  return 1;
}

void kxGalleryCharViewer::OnInitEnter() {
  if (menu_ != nullptr) menu_->RequestOpenClose(0);
  if (SetUpModel(modelIndex_) == 0) return;
  kxCharViewerAnmController* controller = GetCharViewerAnmController();
  if (menu_ != nullptr) {
    menu_->SetPoseCount(controller->CountPlayLists());
    menu_->SetColourCount(CountUnlockedColours());
  }
  controller->ResetCamera();
}

void kxGalleryCharViewer::OnInitUpdate() {
  if (menu_ == nullptr || menu_->GetState() == kxUiCmnBase::kCmnOpen) RequestState(kView);
}

void kxGalleryCharViewer::ReadInput(kxCharViewerInput* in) {
  *in = kxCharViewerInput();
  const kxPadInput* pad = PadInput();
  uint32_t held = pad != nullptr ? pad->GetHeld() : 0;
  uint32_t pressed = pad != nullptr ? pad->GetTriggered() : 0;
  if (menu_ != nullptr)
    if (kxUiKeyHelpApp* keys = menu_->GetKeyHelp()) pressed |= keys->HitTest();

  bool up = PadAnalog(0) > kAnalogThreshold || (held & 0x10) != 0;
  bool down = PadAnalog(1) > kAnalogThreshold || (held & 0x40) != 0;
  bool right = PadAnalog(2) > kAnalogThreshold || (held & 0x80) != 0;
  bool left = PadAnalog(3) > kAnalogThreshold || (held & 0x20) != 0;

  const zokxSystem* system = zokxSystem::Get();
  bool shift = system != nullptr && (held & system->moveModifierMask) != 0;
  kxScreenInputManager* pointer = Pointer();
  const bool leftButton = pointer != nullptr && pointer->IsMouseButtonDown(kxScreenInputManager::kLeftButton) != 0;
  const bool rightButton = pointer != nullptr && pointer->IsMouseButtonDown(kxScreenInputManager::kRightButton) != 0;
  const bool click = pointer != nullptr && pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0;

  if (leftButton) {
    const int32_t scale = Hit(pointer, "BtnScale");
    if (scale == 0) held |= kScaleUpBit;
    if (scale == 1) held |= kScaleDownBit;
  }
  if (click) {
    const int32_t pose = Hit(pointer, "BtnPose");
    if (pose == 0) pressed |= kPosePrevBit;
    if (pose == 1) pressed |= kPoseNextBit;
    if (Hit(pointer, "BtnColor") >= 0) pressed |= kColourBit;
    if (Hit(pointer, "BtnReset") >= 0) pressed |= kResetBit;
  }
  auto cross = [&](int32_t area) {
    up = up || area == 0;
    down = down || area == 1;
    right = right || area == 2;
    left = left || area == 3;
  };
  if (leftButton) {
    cross(Hit(pointer, "BtnCrossRot"));
    const int32_t move = Hit(pointer, "BtnCrossMove");
    if (move >= 0) {
      cross(move);
      shift = true;
    }
  }

  const int32_t x = pointer != nullptr ? pointer->GetPointerX() : 0;
  const int32_t y = pointer != nullptr ? pointer->GetPointerY() : 0;
  const int32_t dx = pointerKnown_ != 0 ? x - lastPointerX_ : 0;
  const int32_t dy = pointerKnown_ != 0 ? y - lastPointerY_ : 0;
  lastPointerX_ = x;
  lastPointerY_ = y;
  pointerKnown_ = pointer != nullptr ? 1 : 0;
  if (leftButton && (held & (kScaleUpBit | kScaleDownBit)) == 0) {
    if (std::abs(dx) >= kDragThreshold) {
      in->dragX = static_cast<float>(dx) * -0.5f;
      right = right || dx >= kDragThreshold;
      left = left || dx <= -kDragThreshold;
    }
    if (std::abs(dy) >= kDragThreshold) {
      in->dragY = static_cast<float>(dy) * 0.5f;
      down = down || dy >= kDragThreshold;
      up = up || dy <= -kDragThreshold;
    }
    if (rightButton && system != nullptr) pressed &= ~system->cancelMask;
  }

  if (shift || (rightButton && leftButton)) {
    in->moveUp = up;
    in->moveDown = down;
    in->moveRight = right;
    in->moveLeft = left;
  } else {
    in->turnUp = up;
    in->turnDown = down;
    in->turnRight = right;
    in->turnLeft = left;
  }
  if ((held & kScaleDownBit) != 0)
    in->scaleDown = 1;
  else if ((held & kScaleUpBit) != 0)
    in->scaleUp = 1;

  const uint32_t cancel = system != nullptr ? system->cancelMask : 0;
  if ((pressed & cancel) != 0) {
    in->back = 1;
    PlaySound(kSoundBack);
  } else if ((pressed & kResetBit) != 0) {
    in->reset = 1;
  } else if ((pressed & kColourBit) != 0) {
    in->colour = 1;
  } else if ((pressed & kPoseNextBit) != 0) {
    in->poseNext = 1;
  } else if ((pressed & kPosePrevBit) != 0) {
    in->posePrev = 1;
  }
}

void kxGalleryCharViewer::OnViewUpdate() {
  kxCharViewerInput in;
  ReadInput(&in);
  if (in.back != 0) {
    RequestState(kOut);
    return;
  }
  kxCharViewerAnmController* controller = GetCharViewerAnmController();
  if (controller == nullptr) return;
  if (in.reset != 0) {
    controller->ResetCamera();
    PlaySound(kSoundReset);
  }
  if (in.colour != 0) {
    int32_t found = -1;
    for (int32_t k = 1; k <= 3 && found < 0; ++k) {
      const int32_t slot = (viewSettings_.colourIndex + k) % kColourSlots;
      if (IsColourSelectable(slot) != 0) found = slot;
    }
    if (found >= 0) {
      if (found == 0) viewSettings_.colourPage = (viewSettings_.colourPage + 3) % 2;
      viewSettings_.colourIndex = found;
      controller->ApplyColor();
    } else {
      PlaySound(kSoundRefused);
    }
  }
  if (in.poseNext != 0 || in.posePrev != 0) {
    const int32_t step = in.poseNext != 0 ? 1 : -1;
    const int32_t current = controller->GetPlayListId();
    const int32_t count = controller->CountPlayLists();
    const int32_t next = count > 0 ? (count + current + step) % count : current;
    if (count > 0 && next != current && controller->SelectPlayList(next) != 0) {
      if (menu_ != nullptr) menu_->ShowPoseName(next);
    } else {
      PlaySound(kSoundRefused);
    }
  }
  if (in.turnLeft != 0) in.dragX == 0.0f ? controller->TurnLeft() : controller->TurnBy(in.dragX);
  if (in.turnRight != 0) in.dragX == 0.0f ? controller->TurnRight() : controller->TurnBy(in.dragX);
  if (in.turnUp != 0) in.dragY == 0.0f ? controller->TiltUp() : controller->TiltBy(in.dragY);
  if (in.turnDown != 0) in.dragY == 0.0f ? controller->TiltDown() : controller->TiltBy(in.dragY);
  if (in.scaleUp != 0) controller->ZoomIn();
  if (in.scaleDown != 0) controller->ZoomOut();
  if (in.moveUp != 0) in.dragY == 0.0f ? controller->PanUp() : controller->PanVertical(-in.dragY);
  if (in.moveDown != 0) in.dragY == 0.0f ? controller->PanDown() : controller->PanVertical(-in.dragY);
  if (in.moveLeft != 0) in.dragX == 0.0f ? controller->PanLeft() : controller->PanHorizontal(-in.dragX);
  if (in.moveRight != 0) in.dragX == 0.0f ? controller->PanRight() : controller->PanHorizontal(-in.dragX);
}

void kxGalleryCharViewer::OnOutEnter() {
  if (menu_ != nullptr) menu_->RequestOpenClose(1);
}

void kxGalleryCharViewer::OnOutUpdate() {
  if (menu_ == nullptr || menu_->GetState() == kxUiCmnBase::kCmnClosed) RequestState(kEnd);
}

void kxGalleryCharViewer::ControllerUpdate() {
  if (kxCharViewerAnmController* controller = GetCharViewerAnmController()) controller->Update();
}

void kxGalleryCharViewer::ControllerDraw() {
  if (kxCharViewerAnmController* controller = GetCharViewerAnmController()) controller->Draw();
}

void kxGalleryCharViewer::End() {
  if (menu_ != nullptr) {
    zokxDestroy(menu_);
    menu_ = nullptr;
  }
  if (zokxParticleRootManager* particles = zokxParticleRootManager::GetInstance()) particles->KillAll();
  if (kxCharViewerAnmController* controller = GetCharViewerAnmController()) {
    controller->Release();
    SetCharViewerAnmController(nullptr);
    zokxDestroy(controller);
  }
  delete g_models;
  g_models = nullptr;
  DeleteTasks();
  if (zokxSystem* system = zokxSystem::Get()) system->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  loader_.ReleaseAll();
  ResetCameraTable(0);
}
