#include "mode/gallery/charviewer/kxuigallerycharviewer.h"

#include <cstdio>

#include "cmntypeinfo.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "math/zokxmatrix.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"

namespace {

constexpr const char* kCvFile = "data/ui/gallery/gallery.tgbin";
constexpr const char* kCvText = "data/ui/gallery/LANG/gallery_txt.tgbin";
constexpr const char* kCvCmn = "data/ui/cmn/cmn.tgbin";
constexpr int32_t kCvTextLayer = 5;
// The glyph size of the list's names (the other lists' rows' size).
constexpr float kCvNameGlyph = 24.0f;
constexpr int32_t kCvShortNameChara = 93;
const std::string kCvNoCode;

void CvPartTable(kxUiPartDesc (&rows)[kxUiGalleryCharViewer::kPartCount]) {
  static const char* const kNewNodes[8] = {"dmy_newicon_00", "dmy_newicon_01", "dmy_newicon_02", "dmy_newicon_03",
                                           "dmy_newicon_04", "dmy_newicon_05", "dmy_newicon_06", "dmy_newicon_07"};
  rows[0] = {kCvFile, "dmy_gallery_charviewer_top_in", nullptr, 0, -2, 0, 1, 0, -1};
  rows[1] = {kCvFile, "dmy_gallery_charviewer_char_in", nullptr, 0, -2, 0, 0, 0, -1};
  rows[2] = {kCvFile, "gallery_charviewer_window00", "dmy_window", 1, 0, 0, 0, 1, -1};
  rows[3] = {kCvFile, "gallery_charviewer_cursor00", "dmy_name_00", 0, 2, 0, 0, 1, -1};
  rows[4] = {kCvText, "gallery_charviewer_txt", "dmy_title", 1, 0, 0, 1, 1, -1};
  rows[5] = {kCvFile, "gallery_bg_black00_in", nullptr, 0, -2, 0, 0, 1, -1};
  for (int32_t k = 0; k < 8; ++k) rows[6 + k] = {kCvCmn, "cmn_new_icon00", kNewNodes[k], 0, 2, 0, 0, 0, 0};
}

// The world position of a node of a part, whatever kind of element it is
// (the list's window is a clump: looked up as an animation, no row of it
// was found and the names stood at the screen's corner).
bool CvNodePosition(kxUiObject* element, const char* node, float* x, float* y, float* z) {
  const zokxTransformNode* found = element != nullptr ? element->FindNode(zokxChunkKey::Make(node)) : nullptr;
  if (found == nullptr) return false;
  const zokxVector3 at = found->GetWorldMatrix().GetTranslation();
  *x = at.x;
  *y = at.y;
  *z = at.z;
  return true;
}

const char* CvNameNode(char (&buffer)[24], int32_t k) {
  std::snprintf(buffer, sizeof buffer, "dmy_name_%02d", k);
  return buffer;
}

bool CvVariantListable(int32_t group, int32_t variant, int32_t kindSix) {
  const kxSaveItemEntry* word = GetCharViewerSaveItem(group, variant);
  if (word == nullptr) return false;
  return IsItemObtained(word->state) || IsItemListed(word->state) || kindSix != 0;
}

}  // namespace

kxUiGalleryCharViewer::kxUiGalleryCharViewer()
    : kxUiCmnBase("kxUiGalleryCharViewer::Ctrl", 28, 0, "kxUiGalleryCharViewer::Draw", 115, 0) {}

kxUiGalleryCharViewer::~kxUiGalleryCharViewer() { ReleaseAll(); }

kxUiAnm* kxUiGalleryCharViewer::Part(int32_t index) const { return IsKindOf<kxUiAnm>(GetPart(index)); }

std::string kxUiGalleryCharViewer::PortraitPath(const std::string& code) {
  return "data/ui/btlsel/char/bu_" + code + ".tgbin";
}

int32_t kxUiGalleryCharViewer::GroupHasNew(int32_t group) {
  const kxCharViewerParam* table = GetCharViewerParam();
  if (table == nullptr) return 0;
  for (int32_t v = 0; v < table->GetVariantCount(group); ++v)
    if (IsCharViewerModelNew(group, v) != 0 && IsCharViewerVariantAvailable(group, v) != 0) return 1;
  return 0;
}

int32_t kxUiGalleryCharViewer::GetCurrentGroup() const {
  return cursor_ >= 0 && cursor_ < GetCount() ? items_[static_cast<size_t>(cursor_)].group : -1;
}

const std::string& kxUiGalleryCharViewer::CurrentCode() const {
  const kxCharViewerEntry* entry = FindCharViewerEntry(GetCurrentGroup(), 0);
  return entry != nullptr ? entry->unlock.code : kCvNoCode;
}

bool kxUiGalleryCharViewer::IsRowNewShown(int32_t k) const {
  const kxUiAnm* mark = Part(kRowNew0 + k);
  return mark != nullptr && mark->visible != 0;
}

void kxUiGalleryCharViewer::Setup() {
  kxUiCmnBase::ResetState();
  kxUiPartDesc rows[kPartCount];
  CvPartTable(rows);
  CreateParts(rows, kPartCount, nullptr, 0, nullptr);
  items_.clear();
  const kxCharViewerParam* table = GetCharViewerParam();
  const kxSaveData* save = GetSaveData();
  for (int32_t i = 0; table != nullptr && i < table->GetGroupCount(); ++i) {
    const kxCharViewerEntry* first = FindCharViewerEntry(i, 0);
    if (first == nullptr || save == nullptr) continue;
    if (!save->collection.IsCharaObtained(first->charaId) && !save->collection.IsCharaObtainedAndNew(first->charaId))
      continue;
    const int32_t kindSix = first->unlock.kind == 6 ? 1 : 0;
    for (int32_t j = 0; j < table->GetVariantCount(i); ++j) {
      if (!CvVariantListable(i, j, kindSix)) continue;
      items_.push_back({i, 0});
      break;
    }
  }
  cursor_ = 0;
  wrap_ = 1;
  row_ = 0;
  visibleRows_ = kRows;
  for (kxUiFontApp*& text : rowTexts_) {
    if (text == nullptr && (text = kxUiFontApp::CreateText(-1, kCvTextLayer, -1)) != nullptr) elements.Add(text);
    if (text != nullptr) {
      text->SetAnchor(1);
      text->SetSize(kCvNameGlyph, kCvNameGlyph);
    }
  }
  Refresh();
}

void kxUiGalleryCharViewer::ReleaseAll() {
  kxUiCmnBase::ReleaseAll();
  for (kxUiFontApp*& text : rowTexts_) text = nullptr;
  portrait_ = nullptr;
  portraitFile_.clear();
  portraitFiles_.ReleaseAll();
  items_.clear();
}

void kxUiGalleryCharViewer::MoveCursor(int32_t delta) {
  previousCursor_ = cursor_;
  const int32_t count = GetCount();
  if (count <= 0) return;
  int32_t n = cursor_ + delta;
  if (wrap_ != 0) {
    if (n < 0)
      n = count - 1;
    else if (n >= count)
      n -= count;
  }
  n = n < 0 ? 0 : (n > count - 1 ? count - 1 : n);
  cursor_ = n;
  const int32_t lastRow = (count < kRows ? count : kRows) - 1;
  if (delta > 0) {
    if (cursor_ == 0) {
      row_ = 0;
    } else if (row_ < lastRow) {
      ++row_;
    }
  } else if (delta < 0) {
    if (cursor_ == count - 1 && previousCursor_ == 0) {
      row_ = lastRow;
    } else if (row_ > 0) {
      --row_;
    }
  }
}

void kxUiGalleryCharViewer::Refresh() {
  const std::string& code = CurrentCode();
  if (!code.empty()) {
    const std::string path = PortraitPath(code);
    bool replay = false;
    if (portrait_ != nullptr && portraitFile_ != path) {
      elements.Remove(portrait_);
      portrait_ = nullptr;
      portraitFile_.clear();
      replay = true;
    }
    if (portraitFiles_.Contains(path.c_str()) != 0 && portraitFiles_.IsFileLoaded(path.c_str()) != 0) {
      if (portrait_ == nullptr) {
        portrait_ =
            elements.CreateAnmAttached(path.c_str(), ("bu_" + code).c_str(), "dmy_char", GetPart(kCharIn), "matrix");
        portraitFile_ = path;
        replay = true;
      }
    } else if (portraitFiles_.Contains(path.c_str()) == 0) {
      portraitFiles_.AddFile(path.c_str());
    }
    if (replay) kxSoundTestPlayFrom0(Part(kCharIn), 1.0f);
  }
  char node[24];
  float x = 0.0f, y = 0.0f, z = 0.0f;
  if (kxUiAnm* cursor = Part(kCursor))
    if (CvNodePosition(GetPart(kWindow), CvNameNode(node, row_), &x, &y, &z)) cursor->SetPosition(x, y, z - 1.0f);
  float t = 0.0f;
  for (int32_t k = 0; k < kRows; ++k)
    if (const kxUiAnm* mark = Part(kRowNew0 + k); mark != nullptr && mark->visible != 0) {
      t = static_cast<float>(mark->GetTime());
      break;
    }
  const int32_t first = cursor_ - row_;
  for (int32_t k = 0; k < kRows; ++k) {
    const int32_t a = first + k;
    kxUiFontApp* text = rowTexts_[k];
    kxUiAnm* mark = Part(kRowNew0 + k);
    if (a < 0 || a >= GetCount()) {
      rowShown_[k] = 0;
      rowNames_[k].clear();
      if (text != nullptr) text->SetVisible(0);
      if (mark != nullptr) mark->SetVisible(0);
      continue;
    }
    const kxCharViewerEntry* entry = FindCharViewerEntry(items_[static_cast<size_t>(a)].group, 0);
    const std::string rowCode = entry != nullptr ? entry->unlock.code : std::string();
    const char* name = GetCharaIdByCode(rowCode.c_str()) == kCvShortNameChara ? GetCharaShortNameText(rowCode.c_str())
                                                                              : GetCharaNameText(rowCode.c_str());
    rowNames_[k] = name != nullptr ? name : "";
    rowShown_[k] = 1;
    if (text != nullptr) {
      text->SetVisible(1);
      text->SetColorRGB(1.0f, 1.0f, 1.0f);
      text->SetText(rowNames_[k].c_str());
      // The name's print stands at its row's node, in front of the cursor;
      // the element's own position left it in the screen's corner.
      if (CvNodePosition(GetPart(kWindow), CvNameNode(node, k), &x, &y, &z)) text->SetTextPosition(x, y, z - 2.0f);
    }
    if (mark != nullptr) {
      const int32_t show = items_[static_cast<size_t>(a)].hasNew;
      if (show != 0 && mark->visible == 0) {
        mark->SetVisible(1);
        mark->SetTime(static_cast<int32_t>(t));
        mark->Play();
      } else if (show == 0 && mark->visible != 0) {
        mark->SetVisible(0);
        mark->Stop();
      }
    }
  }
}

void kxUiGalleryCharViewer::RequestOpenClose(int32_t kind) {
  if (kind == 0) {
    SetState(kCmnOpenStart);
    return;
  }
  if (kind == 1) {
    for (int32_t part : {kTopIn, kCharIn, kBackdrop})
      if (kxUiAnm* anm = Part(part)) {
        anm->SetVisible(1);
        anm->SetSpeed(-1.0f);
        anm->Play();
      }
    kxSoundTestSetHelpLine(nullptr);
    SetState(kCmnClosing);
    return;
  }
  kxUiCmnBase::RequestOpenClose(kind);
}

void kxUiGalleryCharViewer::OnOpenStart() {
  for (int32_t part : {kTopIn, kCharIn, kBackdrop}) kxSoundTestPlayFrom0(Part(part), 1.0f);
  for (Item& item : items_) item.hasNew = GroupHasNew(item.group);
  Refresh();
  SetInputEnabled(0);
  keyHelpSet_ = 0;
  // The presses made while the list comes in wait for it: it takes them, in
  // their order, once it opens.
  HoldMenuPresses();
  SetState(kCmnOpening);
}

void kxUiGalleryCharViewer::OnOpening() {
  if (keyHelpSet_ == 0) {
    keyHelpSet_ = 1;
    if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
      if (kxUiKeyHelpApp* bar = menu->GetKeyHelp()) {
        bar->Clear();
        bar->AddKey(29, kxGetText("MSG_Confirm"));
        bar->AddKey(30, kxGetText("MSG_Back"));
      }
      OpenKeyHelp(menu);
      OpenWindow(menu);
    }
  }
  for (int32_t part : {kTopIn, kCharIn, kBackdrop}) {
    if (!kxSoundTestAnmFinished(Part(part))) {
      HoldMenuPresses();
      return;
    }
  }
  SetInputEnabled(1);
  SetState(kCmnOpen);
}

void kxUiGalleryCharViewer::OnOpen() {
  const std::string& code = CurrentCode();
  if (portrait_ == nullptr && !code.empty()) {
    const std::string path = PortraitPath(code);
    if (portraitFiles_.Contains(path.c_str()) != 0 && portraitFiles_.IsFileLoaded(path.c_str()) != 0) Refresh();
  }
  if (cursor_ >= 0 && cursor_ < GetCount()) {
    Item& item = items_[static_cast<size_t>(cursor_)];
    if (item.hasNew != 0 && (item.hasNew = GroupHasNew(item.group)) == 0) Refresh();
  }
  if (GetResult() != 0 || !IsInputEnabled()) return;
  uint32_t buttons = kxSoundTestTriggered();
  const uint32_t repeat = kxSoundTestRepeat();
  if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput) {
    const int32_t hit = pointer->HitTestArea(kPointerRows);
    const int32_t first = cursor_ - row_;
    if (hit >= 0 && hit < kRows && first + hit < GetCount()) {
      const bool clicked =
          pointer->IsActive() != 0 && pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0;
      if (hit != row_) {
        previousCursor_ = cursor_;
        cursor_ = first + hit;
        row_ = hit;
        kxSoundTestPlaySound(0);
        if (!clicked) {
          Refresh();
          return;
        }
      }
      if (clicked) buttons |= 0x1u << 31;
    }
  }
  if ((buttons & (0x1u << 31)) != 0 || kxSoundTestDecide(buttons)) {
    kxSoundTestPlaySound(1);
    SetResult(kConfirmed);
    return;
  }
  if (kxSoundTestCancel(buttons)) {
    kxSoundTestPlaySound(2);
    kxSoundTestSay(kGuideBack);
    RequestOpenClose(1);
    return;
  }
  int32_t moved = 0;
  if ((repeat & kUpBit) != 0 && (cursor_ != 0 || (buttons & kUpBit) != 0)) {
    MoveCursor(-1);
    moved = 1;
  } else if ((repeat & kDownBit) != 0 && (cursor_ != GetCount() - 1 || (buttons & kDownBit) != 0)) {
    MoveCursor(1);
    moved = 1;
  }
  if (moved != 0) {
    Refresh();
    kxSoundTestPlaySound(0);
  }
}

void kxUiGalleryCharViewer::OnClosed() {
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    CloseKeyHelp(menu);
    CloseWindow(menu);
  }
  if (kxSoundTestGuideBusy(kxSoundTestTriggered())) return;
  for (int32_t part : {kTopIn, kCharIn, kBackdrop})
    if (!kxSoundTestAnmFinished(Part(part))) return;
  SetState(kCmnClosed);
}
