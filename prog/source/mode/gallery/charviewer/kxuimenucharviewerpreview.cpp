#include "mode/gallery/charviewer/kxuimenucharviewerpreview.h"

#include <cstring>

#include "cmntypeinfo.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"

namespace {

constexpr int32_t kNamedPoseChara = 110;
constexpr int32_t kShortNameChara = 62;
constexpr uint32_t kGuideMask = 0xFFFDFFF4u;
constexpr uint32_t kAllMask = 0xFFFFFFFFu;
const char* const kCostumeTextIds[8] = {"cmn_costume_01", "cmn_costume_02", "cmn_costume_03", "cmn_costume_04",
                                        "cmn_costume_05", "cmn_costume_06", "cmn_costume_07", "cmn_costume_08"};

const char* TextOf(const char* id) {
  const char* text = id != nullptr ? kxGetText(id) : nullptr;
  return text != nullptr ? text : "";
}

bool Done(const kxUiAnm* anm) { return anm == nullptr || anm->IsFinished() != 0; }

bool OpeningOrOpen(const kxUiTransition& t) {
  return t.GetPhase() == kxUiTransition::kOpening || t.GetPhase() == kxUiTransition::kOpened;
}
bool ClosingOrClosed(const kxUiTransition& t) {
  return t.GetPhase() == kxUiTransition::kClosing || t.GetPhase() == kxUiTransition::kClosed;
}

kxUiScrollFontApp* MakePanelText(kxUiObject* part, const char* node) {
  auto* text =
      ZOKX_NEW kxUiScrollFontApp("kxUiScrollFontApp::Ctrl", 28, kAllMask, "kxUiScrollFontApp::Draw", 115, kAllMask);
  if (text == nullptr) return nullptr;
  text->CreatePreset(2);
  text->SetScrollEnable(0);
  if (part != nullptr) text->Setup(part, node, nullptr, nullptr, 0, 1);
  text->SetScrollSpeed(0, 1);
  text->transition.RequestPhase(kxUiTransition::kOpened);
  text->areaWidth = 330.0f;
  text->shown = 0;
  return text;
}

void ShowText(kxUiScrollFontApp* text, const std::string& value) {
  if (text == nullptr) return;
  text->SetText(value.c_str());
  text->shown = 1;
}

}  // namespace

// ---- the control guide ----

const char* const kxUiManualWindowCharViewer::kLineTextIds[kLines] = {
    "modelv_padh001", "modelv_padh009", "modelv_padh007", "modelv_padh006",
    "modelv_padh004", "modelv_padh003", "modelv_padh008"};

kxUiManualWindowCharViewer::kxUiManualWindowCharViewer(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                                       const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiSelectWindowApp(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {
  for (int32_t i = 0; i < kLines; ++i) {
    for (float& c : colourStore_[i]) c = 1.0f;
    lineColours_[i] = colourStore_[i];
  }
}

kxUiManualWindowCharViewer::~kxUiManualWindowCharViewer() = default;

std::string kxUiManualWindowCharViewer::LineText(const char* textId) {
  static const std::string kStick = "<icon stick><icon stick_lmark>";
  std::string text = TextOf(textId);
  for (size_t at = text.find(kStick); at != std::string::npos; at = text.find(kStick, at)) {
    text.replace(at, kStick.size(), "<icon lstick>");
    at += std::strlen("<icon lstick>");
  }
  return text;
}

void kxUiManualWindowCharViewer::Setup() {
  CreateDefault();
  SetTitleById(kTitleTextId);
  // The list keeps pointers to the texts: they are made before any is
  // handed over, so that none moves.
  lines_.clear();
  for (int32_t i = 0; i < kLines; ++i) lines_.push_back(LineText(kLineTextIds[i]));
  for (int32_t i = 0; i < kLines; ++i) {
    AddRow(lines_[static_cast<size_t>(i)].c_str(), 0, i == 0 ? 1 : 0);
  }
  // The lines start at the list's left inset.
  if (kxUiSelectListApp* list = GetList()) list->SetTextAnchor(0);
  ApplyLineColours();
  soundFlags = 0;
  // The guide only shows the controls: its list takes no input and the
  // cancel button does not close it.
  SetInputEnabled(0);
  SetPointerInputEnabled(0);
  DisableCancel();
}

void kxUiManualWindowCharViewer::Layout() {
  kxUiSelectWindowApp::Layout();
  const float w = currentSize.x, h = currentSize.y;
  const zokxVector2 inset(-(requestedSize.x / 2.0f - kLineInset), 0.0f);
  const float x = 1216.0f - w / 2.0f + 30.0f, y = 684.0f - h / 2.0f - 130.0f;
  const bool moved = position.x != x || position.y != y;
  if (moved) SetPosition(x, y, position.z);
  // The list was placed in the window where it stood when it was fitted:
  // moved, or with another inset, it is fitted again where it stands now.
  if (moved || listOffset.x != inset.x || listOffset.y != inset.y) {
    listOffset = inset;
    fitPending = 1;
  }
}

void kxUiManualWindowCharViewer::SetLineColour(int32_t line, const float* rgba) {
  if (line < 0 || line >= kLines || rgba == nullptr) return;
  std::memcpy(colourStore_[line], rgba, sizeof colourStore_[line]);
  ApplyLineColours();
}

void kxUiManualWindowCharViewer::ApplyLineColours() {
  if (kxUiSelectListApp* list = GetList()) list->SetRowColors(lineColours_, kLines);
}

// ---- the overlay ----

kxUiMenuCharViewerPreview::kxUiMenuCharViewerPreview(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                                     const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiMenuCharViewerPreview::~kxUiMenuCharViewerPreview() { Release(); }

kxUiMenuCharViewerPreview* kxUiMenuCharViewerPreview::Create() {
  auto* menu = ZOKX_NEW kxUiMenuCharViewerPreview("kxUiMenuCharViewerPreview::Ctrl", 28, 0,
                                                  "kxUiMenuCharViewerPreview::Draw", 115, 0);
  if (menu != nullptr) menu->Setup();
  return menu;
}

kxUiAnm* kxUiMenuCharViewerPreview::Panel(int32_t i) const { return IsKindOf<kxUiAnm>(GetPart(panelParts_[i])); }

void kxUiMenuCharViewerPreview::PlayPanels(float speed, bool fromStart) {
  for (int32_t i = 0; i < 2; ++i) {
    kxUiAnm* anm = Panel(i);
    if (anm == nullptr) continue;
    anm->SetVisible(1);
    if (fromStart) anm->SetTime(0);
    anm->SetSpeed(speed);
    anm->Play();
  }
}

void kxUiMenuCharViewerPreview::Setup() {
  kxUiCmnBase::ResetState();
  const kxUiPartDesc rows[2] = {
      {kFile, "gallery_charviewer_window01_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 1,
       kxUiPartDesc::kKeepTime},
      {kFile, "gallery_charviewer_window02_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 1,
       kxUiPartDesc::kKeepTime},
  };
  CreateParts(rows, 2, nullptr, 0, nullptr);
  PushHeap();
  nameText_ = MakePanelText(GetPart(0), "dmy_char_name");
  costumeText_ = MakePanelText(GetPart(1), "dmy_costume");
  poseText_ = MakePanelText(GetPart(1), "dmy_costume_name");
  guideWindow_ = ZOKX_NEW kxUiManualWindowCharViewer("kxUiManualWindowCharViewer::Ctrl", 28, kGuideMask,
                                                     "kxUiManualWindowCharViewer::Draw", 115, kGuideMask);
  if (guideWindow_ != nullptr) guideWindow_->Setup();
  titleText_ =
      ZOKX_NEW kxUiScrollFontApp("kxUiScrollFontApp::Ctrl", 29, kAllMask, "kxUiScrollFontApp::Draw", 115, kAllMask);
  if (titleText_ != nullptr) {
    titleText_->CreatePreset(1);
    titleText_->SetTextById("gallery_model_h001");
    titleText_->transition.RequestPhase(kxUiTransition::kClosed);
  }
  keyHelp_ = ZOKX_NEW kxUiKeyHelpApp("kxUiKeyHelpApp::Ctrl", 29, kAllMask, "kxUiKeyHelpApp::Draw", 115, kAllMask);
  if (keyHelp_ != nullptr) {
    keyHelp_->Setup();
    keyHelp_->AddPreset(6);
    keyHelp_->RequestPhase(kxUiTransition::kClosed);
  }
  PopHeap();
}

void kxUiMenuCharViewerPreview::Release() {
  auto drop = [](auto*& p) {
    if (p != nullptr) zokxDestroy(p);
    p = nullptr;
  };
  drop(guideWindow_);
  drop(nameText_);
  drop(costumeText_);
  drop(poseText_);
  drop(keyHelp_);
  drop(titleText_);
  ReleaseAll();
}

int32_t kxUiMenuCharViewerPreview::ArePanelsDone() const { return Done(Panel(0)) && Done(Panel(1)) ? 1 : 0; }

std::string kxUiMenuCharViewerPreview::PoseName(int32_t pose) {
  const kxCharViewerEntry* entry = GetCurrentCharViewerEntry();
  if (entry == nullptr || pose < 0 || pose >= kPoseCount) return std::string();
  if (GetCharaIdByCode(entry->modelCodeString.c_str()) == kNamedPoseChara)
    return pose == 0 ? "modelv_motion006" : pose == 1 ? "modelv_motion007" : "";
  return "modelv_motion00" + std::to_string(pose);
}

std::string kxUiMenuCharViewerPreview::CostumeTextId() {
  const kxCharViewerEntry* entry = GetCurrentCharViewerEntry();
  if (entry == nullptr) return std::string();
  const int32_t costume = entry->costumeIndex;
  if (costume < 0 || costume > 7) return "modelv_etc000";
  return kCostumeTextIds[costume];
}

void kxUiMenuCharViewerPreview::ShowPoseName(int32_t pose) {
  if (poseText_ == nullptr || GetCurrentCharViewerEntry() == nullptr) return;
  const std::string id = PoseName(pose);
  poseText_->SetText(id.empty() ? "" : TextOf(id.c_str()));
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kSoundCursor, -1);
}

void kxUiMenuCharViewerPreview::ApplyLineColour(int32_t line) {
  if (guideWindow_ == nullptr || guideWindow_->GetList() == nullptr) return;
  guideWindow_->SetLineColour(line, kDarkGrey);
}

void kxUiMenuCharViewerPreview::SetPoseCount(int32_t count) {
  if (count <= 1) ApplyLineColour(kPoseLine);
}

void kxUiMenuCharViewerPreview::SetColourCount(int32_t count) {
  if (count <= 1) ApplyLineColour(kColourLine);
}

void kxUiMenuCharViewerPreview::SetInputEnabled(int32_t on) {
  kxUiCmnBase::SetInputEnabled(on);
  if (keyHelp_ == nullptr) return;
  if (on == 0) {
    if (!ClosingOrClosed(*keyHelp_)) keyHelp_->Close();
  } else if (!OpeningOrOpen(*keyHelp_)) {
    keyHelp_->Open();
  }
}

void kxUiMenuCharViewerPreview::RequestOpenClose(int32_t kind) {
  if (kind == 0) {
    SetState(kCmnOpenStart);
  } else if (kind == 1) {
    PlayPanels(-1.0f, false);
    if (guideWindow_ != nullptr) guideWindow_->Close();
    if (keyHelp_ != nullptr) keyHelp_->Close();
    if (titleText_ != nullptr) titleText_->transition.Close();
    SetState(kCmnClosing);
  }
}

void kxUiMenuCharViewerPreview::OnOpenStart() {
  PlayPanels(1.0f, true);
  if (guideWindow_ != nullptr) guideWindow_->Open();
  if (keyHelp_ != nullptr && !OpeningOrOpen(*keyHelp_)) keyHelp_->Open();
  if (titleText_ != nullptr && !OpeningOrOpen(titleText_->transition)) titleText_->transition.Open();
  kxUiCmnBase::SetInputEnabled(0);
  SetState(kCmnOpening);
}

void kxUiMenuCharViewerPreview::OnOpening() {
  if (ArePanelsDone() == 0) return;
  if (const kxCharViewerEntry* entry = GetCurrentCharViewerEntry()) {
    std::string name;
    if (!entry->nameTextId.empty()) {
      name = TextOf(entry->nameTextId.c_str());
    } else if (!entry->unlock.code.empty()) {
      const char* code = entry->unlock.code.c_str();
      const char* text =
          GetCharaIdByCode(code) == kShortNameChara ? GetCharaShortNameText(code) : GetCharaNameText(code);
      name = text != nullptr ? text : "";
    }
    ShowText(nameText_, name);
    std::string costume;
    const int32_t index = entry->costumeIndex;
    if (index >= 0 && index <= 7 && entry->unlock.nameTextHash != 0) {
      const char* text = kxGetTextByHash(entry->unlock.nameTextHash);
      costume = text != nullptr ? text : "";
    } else {
      costume = TextOf(CostumeTextId().c_str());
    }
    ShowText(costumeText_, costume);
    const std::string pose = PoseName(0);
    ShowText(poseText_, pose.empty() ? std::string() : TextOf(pose.c_str()));
  }
  // The key-help bar opened with the panels already.
  kxUiCmnBase::SetInputEnabled(1);
  SetState(kCmnOpen);
}

void kxUiMenuCharViewerPreview::OnOpen() {
  const kxUiManager* ui = kxUiManager::Get();
  const kxPadInput* pad = ui != nullptr ? ui->padInput : nullptr;
  bool request = pad != nullptr && (pad->GetTriggered() & kToggleBit) != 0;
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  if (pointer != nullptr && pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0)
    request = request || overlayShown_ == 0 || pointer->HitTestArea("BtnVisible") >= 0;
  if (!request || guideWindow_ == nullptr || titleText_ == nullptr || keyHelp_ == nullptr) return;
  if (overlayShown_ != 0 ? guideWindow_->GetPhase() != kxUiTransition::kOpened
                         : guideWindow_->GetPhase() != kxUiTransition::kClosed)
    return;
  if (ArePanelsDone() == 0) return;
  if (overlayShown_ != 0) {
    PlayPanels(-1.0f, false);
    guideWindow_->Close();
    titleText_->transition.Close();
    toggleKeyEntry_ = keyHelp_->AddKey(2, kxGetText("modelv_key001"));
    overlayShown_ = 0;
  } else {
    PlayPanels(1.0f, true);
    guideWindow_->Open();
    titleText_->transition.Open();
    keyHelp_->RemoveEntry(toggleKeyEntry_);
    overlayShown_ = 1;
  }
}

void kxUiMenuCharViewerPreview::OnClosed() {
  if (ArePanelsDone() != 0) SetState(kCmnClosed);
}
