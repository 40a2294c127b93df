#include "mode/gallery/imageviewer/kxuigalleryimageviewer.h"

#include <algorithm>
#include <cstdio>

#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mode/gallery/kxgalleryscreenstates.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/guide/kxuiguide.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuisprite.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kArtFile = "data/ui/gallery/gallery.tgbin";
constexpr const char* kArtText = "data/ui/gallery/LANG/gallery_txt.tgbin";
constexpr const char* kArtKey = "data/ui/cmn/PLAT/cmn_key.tgbin";
constexpr const char* kArtCmn = "data/ui/cmn/cmn.tgbin";
constexpr int32_t kArtLayer = 5;
constexpr float kArtThumbScale = 2.0f / 3.0f;

// The 27 rows: carriers, title, window, keys, arrows, backdrop, the fifteen
// slots, the cursor and the full view's overlay.
void ArtPartTable(kxUiPartDesc (&rows)[kxUiGalleryImageViewer::kPartCount]) {
  static char slotNodes[15][24];
  rows[0] = {kArtFile, "dmy_gallery_imageviewer_top_in", nullptr, 0, -2, 0, 1, 1, 0};
  rows[1] = {kArtFile, "dmy_gallery_imageviewer_arrow_in", nullptr, 0, -2, 0, 1, 1, 0};
  rows[2] = {kArtFile, "dmy_gallery_imageviewer_arrow_move", nullptr, 0, -2, 0, 1, 1, 0};
  rows[3] = {kArtText, "gallery_imageviewer_txt", "dmy_title", 0, 0, 0, 1, 1, -1};
  rows[4] = {kArtFile, "gallery_imageviewer_window00", "dmy_window", 0, 0, 0, 1, 1, -1};
  rows[5] = {kArtKey, "cmn_key_#000", "dmy_button_l", 0, 4, 0, 1, 1, 0};
  rows[6] = {kArtKey, "cmn_key_#000", "dmy_button_r", 0, 4, 0, 1, 1, 0};
  rows[7] = {kArtCmn, "cmn_arrow00", "dmy_arrow_l", 0, 4, 1, 1, 1, 0};
  rows[8] = {kArtCmn, "cmn_arrow00", "dmy_arrow_r", 0, 4, 0, 1, 1, 0};
  rows[9] = {kArtFile, "gallery_bg_black00_in", "dmy_black_bg", 0, 0, 0, 1, 1, 0};
  for (int32_t s = 0; s < 15; ++s) {
    std::snprintf(slotNodes[s], sizeof slotNodes[s], "dmy_img_%02d", s + 1);
    rows[10 + s] = {kArtFile, "dmy_gallery_imageviewer_thumbnail", slotNodes[s], 0, 4, 0, 1, 1, 0};
  }
  rows[25] = {kArtFile, "gallery_imageviewer_cursor00", "dmy_img_01", 0, 4, 0, 0, 0, -1};
  rows[26] = {kArtFile, "gallery_imageviewer_eff", nullptr, 0, -2, 0, 0, 0, -1};
}

void ArtPlayFrom0(kxUiAnm* anm, float speed) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetTime(0);
  anm->SetSpeed(speed);
  anm->Play();
}

bool ArtAnmDone(const kxUiAnm* anm) { return anm == nullptr || anm->IsFinished() != 0; }

}  // namespace

kxUiGalleryImageViewer::kxUiGalleryImageViewer()
    : kxUiCmnBase("kxUiGalleryImageViewer::Ctrl", 28, 0, "kxUiGalleryImageViewer::Draw", 115, 0) {}

kxUiGalleryImageViewer::~kxUiGalleryImageViewer() {
  if (warning_ != nullptr) zokxDestroy(warning_);
  warning_ = nullptr;
  ReleaseAll();
  if (images_ != nullptr) {
    images_->ReleaseAll();
    zokxDestroy(images_);
  }
  images_ = nullptr;
}

kxUiAnm* kxUiGalleryImageViewer::Part(int32_t index) const { return IsKindOf<kxUiAnm>(GetPart(index)); }

int32_t kxUiGalleryImageViewer::PageCountFor(int32_t n) {
  return (n < 1 ? 1 : n / kPerPage) + (n % kPerPage != 0 ? 1 : 0);
}

int32_t kxUiGalleryImageViewer::GetCurrentArt() const {
  const int32_t slot = GetSlot();
  return slot >= 0 && slot < GetListedCount() ? listed_[static_cast<size_t>(slot)] : -1;
}

bool kxUiGalleryImageViewer::IsSlotNewShown(int32_t s) const {
  return s >= 0 && s < kPerPage && newMarks_[s] != nullptr && newMarks_[s]->visible != 0;
}

void kxUiGalleryImageViewer::RebuildList() {
  listed_.clear();
  const kxGalleryParam* table = GetGalleryParam();
  if (table == nullptr) return;
  for (int32_t i = 0; i < table->GetCount(); ++i)
    if (IsArtListed(i)) listed_.push_back(i);
}

void kxUiGalleryImageViewer::Setup() {
  kxUiCmnBase::ResetState();
  RebuildList();
  kxUiPartDesc rows[kPartCount];
  ArtPartTable(rows);
  CreateParts(rows, kPartCount, nullptr, 0, nullptr);
  const zokxVector3 titleOffset{0.0f, -10.0f, 0.0f};
  if (kxUiAnm* title = Part(kTitleText)) title->SetOffset(&titleOffset);
  if (kxUiAnm* overlay = Part(kOverlay)) {
    const zokxVector3 offset{0.0f, 0.0f, -97.0f};
    overlay->SetOffset(&offset);
    overlay->SetVisible(0);
  }
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
    manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
  row_ = column_ = page_ = 0;
  usableRows_ = kRowsPerPage;
  usableColumns_ = kColumns;
  pageCount_ = PageCountFor(GetListedCount());
  fullView_ = 0;
  imageState_ = kImageIdle;
  if (titleText_ == nullptr && (titleText_ = kxUiFontApp::CreateText(-1, kArtLayer, -1)) != nullptr) {
    elements.Add(titleText_);
    titleText_->SetColorRGB(1.0f, 1.0f, 1.0f);
    titleText_->SetAnchor(1);
    if (GetPart(kWindow) != nullptr) titleText_->Setup(GetPart(kWindow), "dmy_txt_l", "pos", 0);
  }
  if (pageText_ == nullptr && (pageText_ = kxUiFontApp::CreateText(-1, kArtLayer, -1)) != nullptr) {
    elements.Add(pageText_);
    pageText_->SetColorRGB(1.0f, 1.0f, 1.0f);
    pageText_->SetAnchor(7);
    if (GetPart(kWindow) != nullptr) pageText_->Setup(GetPart(kWindow), "dmy_page", "pos", 0);
  }
  UpdatePageText();
  if (backdrop_ == nullptr && (backdrop_ = elements.CreateSprite(nullptr, nullptr, kArtLayer)) != nullptr) {
    backdrop_->SetPosition(0.0f, 0.0f, -90.0f);
    backdrop_->size = zokxVector2(1280.0f, 720.0f);
    backdrop_->colour = zokxColor(0.0f, 0.0f, 0.0f, 0.0f);
  }
  if (images_ == nullptr) images_ = ZOKX_NEW kxFileLoadListForUi();
  UpdateUsableGrid();
}

void kxUiGalleryImageViewer::RequestOpenClose(int32_t kind) {
  if (kind != 0) {
    kxUiCmnBase::RequestOpenClose(kind);
    return;
  }
  if (!listed_.empty()) {
    SetState(kCmnOpenStart);
    return;
  }
  if (warning_ == nullptr) {
    warning_ = ZOKX_NEW kxUiSelectWindowApp("kxUiGalleryImageViewer(Warning)::Ctrl", 28, 0xFFFDFFF4u,
                                            "kxUiGalleryImageViewer(Warning)::Draw", 115, 0xFFFDFFF4u);
    if (warning_ != nullptr) warning_->CreateDefault();
  }
  if (warning_ != nullptr) {
    warning_->AddRow("gallery_art_t000", 1, 1);
    warning_->kxUiTransition::Open();
  }
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
    manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
  SetState(kCmnClosing);
}

void kxUiGalleryImageViewer::UpdateUsableGrid() {
  const int32_t n = GetListedCount();
  const int32_t k = n % kPerPage;
  if (page_ == pageCount_ - 1 && k > 0) {
    usableColumns_ = k < (row_ + 1) * kColumns ? k % kColumns : kColumns;
    if (k <= kColumns) {
      usableRows_ = 1;
    } else {
      usableRows_ = 0;
      for (int32_t r = 0; r < kRowsPerPage; ++r)
        if (column_ + kColumns * r < k) ++usableRows_;
    }
    if (usableColumns_ < 1) usableColumns_ = 1;
    if (usableRows_ < 1) usableRows_ = 1;
  } else {
    usableColumns_ = kColumns;
    usableRows_ = kRowsPerPage;
  }
}

void kxUiGalleryImageViewer::ClearCurrentMark() {
  const int32_t art = GetCurrentArt();
  if (art < 0 || !IsArtNew(art)) return;
  MarkArtSeen(art);
  const int32_t s = GetSlot() - page_ * kPerPage;
  if (s >= 0 && s < kPerPage && newMarks_[s] != nullptr) newMarks_[s]->SetVisible(0);
}

void kxUiGalleryImageViewer::MoveColumn(int32_t d) {
  ClearCurrentMark();
  for (int32_t i = 0; i < kColumns; ++i) {
    column_ = (column_ + d + usableColumns_) % usableColumns_;
    if (GetCurrentArt() >= 0) break;
  }
  UpdateUsableGrid();
}

void kxUiGalleryImageViewer::MoveRow(int32_t d) {
  ClearCurrentMark();
  for (int32_t i = 0; i < kRowsPerPage; ++i) {
    row_ = (row_ + d + usableRows_) % usableRows_;
    if (GetCurrentArt() >= 0) break;
  }
  UpdateUsableGrid();
}

void kxUiGalleryImageViewer::ChangePage(int32_t d) {
  ClearCurrentMark();
  page_ = (page_ + d + pageCount_) % pageCount_;
  const int32_t n = GetListedCount();
  if (n > 0 && GetSlot() >= n) {
    const int32_t last = n - 1 - page_ * kPerPage;
    row_ = last / kColumns;
    column_ = last % kColumns;
  }
  while (GetCurrentArt() < 0 && (row_ > 0 || column_ > 0)) {
    if (column_ > 0) {
      --column_;
    } else {
      --row_;
      column_ = kColumns - 1;
    }
  }
  UpdatePageText();
  UpdateUsableGrid();
}

bool kxUiGalleryImageViewer::StepOwned(int32_t d) {
  ClearCurrentMark();
  const int32_t n = GetListedCount();
  if (n == 0) return false;
  const int32_t start = std::min(GetSlot(), n);
  int32_t at = start;
  for (int32_t i = 0; i < n; ++i) {
    at = ((at + d) % n + n) % n;
    if (at == start) return false;
    if (IsArtOwned(listed_[static_cast<size_t>(at)])) break;
    if (i == n - 1) return false;
  }
  const int32_t oldPage = page_;
  page_ = at / kPerPage;
  row_ = (at % kPerPage) / kColumns;
  column_ = at % kColumns;
  UpdateUsableGrid();
  if (page_ != oldPage) {
    BuildPage();
    UpdatePageText();
  }
  UpdateCursorAndTexts();
  return true;
}

void kxUiGalleryImageViewer::ClearThumbnails() {
  for (int32_t s = 0; s < kPerPage; ++s) {
    for (kxUiObject* element : {static_cast<kxUiObject*>(thumbnails_[s]), static_cast<kxUiObject*>(locks_[s])}) {
      if (element == nullptr) continue;
      elements.RemoveLink(element);
      delete element;
    }
    thumbnails_[s] = nullptr;
    locks_[s] = nullptr;
    if (newMarks_[s] != nullptr) newMarks_[s]->SetVisible(0);
    slotGrey_[s] = 0.0f;
  }
}

void kxUiGalleryImageViewer::BuildPage() {
  ClearThumbnails();
  for (int32_t s = 0; s < kPerPage; ++s) {
    const int32_t p = page_ * kPerPage + s;
    if (p >= GetListedCount()) break;
    const int32_t art = listed_[static_cast<size_t>(p)];
    const kxGalleryArtEntry* entry = GetGalleryArt(art);
    kxUiObject* slot = GetPart(kSlot0 + s);
    if (entry == nullptr) continue;
    const float x = IsArtOwned(art) ? 1.0f : 0.3f;
    slotGrey_[s] = x;
    if (kxUiSprite* thumb =
            elements.CreateSprite(entry->thumbnailFile.c_str(), entry->thumbnailSprite.c_str(), kArtLayer)) {
      thumbnails_[s] = thumb;
      thumb->colour = zokxColor(x, x, x, 1.0f);
      thumb->size = zokxVector2(thumb->size.x * kArtThumbScale, thumb->size.y * kArtThumbScale);
      if (slot != nullptr) thumb->AttachTo(slot, "dmy_image", "pos", 0);
      const zokxVector3 centre{-thumb->size.x / 2, -thumb->size.y / 2, 0.0f};
      thumb->SetOffset(&centre);
      thumb->SetAlpha(0.0f);
    }
    if (newMarks_[s] == nullptr && slot != nullptr) {
      kxUiObject* out = nullptr;
      newMarks_[s] = CreateAnmPart(&out, &elements, kArtCmn, "cmn_new_icon00", "dmy_newicon", slot, "matrix");
      if (newMarks_[s] != nullptr) newMarks_[s]->SetTime(0);
    }
    if (newMarks_[s] != nullptr) newMarks_[s]->SetVisible(IsArtNew(art) ? 1 : 0);
    if (!IsArtOwned(art) && IsArtKind6(art) && slot != nullptr) {
      kxUiObject* out = nullptr;
      locks_[s] = CreateAnmPart(&out, &elements, kArtFile, "gallery_icon_lock", "dmy_newicon", slot, "matrix");
    }
  }
  fadeAlpha_ = 0.0f;
  fadeStep_ = 0.1f;
  fading_ = 1;
}

void kxUiGalleryImageViewer::UpdatePageText() {
  if (pageText_ == nullptr) return;
  std::string text = kxGetText("cmn_ratio");
  const std::string values[2] = {std::to_string(page_ + 1), std::to_string(pageCount_)};
  for (int32_t i = 0; i < 2; ++i) {
    const std::string tag = "<string " + std::to_string(i + 1) + " />";
    const size_t at = text.find(tag);
    if (at != std::string::npos) text.replace(at, tag.size(), values[i]);
  }
  pageText_->SetText(text.c_str());
}

void kxUiGalleryImageViewer::UpdateCursorAndTexts() {
  if (kxUiAnm* cursor = Part(kCursor)) {
    kxUiObject* slot = GetPart(kSlot0 + row_ * kColumns + column_);
    if (slot != nullptr) cursor->AttachTo(slot, "dmy_cursor", "matrix", 0);
  }
  const kxGalleryArtEntry* entry = GetGalleryArt(GetCurrentArt());
  if (titleText_ != nullptr) titleText_->SetText(entry != nullptr ? kxGetTextByHash(entry->unlock.nameTextHash) : "");
  kxSoundTestSetHelpLine("gallery_art_h000");
}

// The grid's bar is the one the screen opened with: the full view's keys
// go with the full view.
void kxUiGalleryImageViewer::SetGridKeyHelp() {
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
    manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
}

void kxUiGalleryImageViewer::SetFullKeyHelp() {
  kxCmnMenuManager* manager = kxCmnMenuManager::Get();
  if (manager == nullptr) return;
  manager->SetKeyHelp(kxCmnMenuManager::kKeyBack, 1);
  kxUiKeyHelpApp* bar = kxSoundTestKeyHelp();
  if (bar == nullptr) return;
  bar->AddKey(19, kxGetText("gallery_art_t001"));
  int32_t owned = 0;
  for (int32_t art : listed_)
    if (IsArtOwned(art)) ++owned;
  if (owned > 1) {
    bar->AddKey(5, nullptr);
    bar->AddKey(4, kxGetText("gallery_art_t002"));
  }
}

void kxUiGalleryImageViewer::TrimQueue() {
  const std::string* keep[2] = {nullptr, nullptr};
  const kxGalleryArtEntry* current = GetGalleryArt(GetCurrentArt());
  const kxGalleryArtEntry* shown = GetGalleryArt(fullImageArt_);
  if (current != nullptr) keep[0] = &current->imageFile;
  if (shown != nullptr) keep[1] = &shown->imageFile;
  for (auto it = queue_.begin(); queue_.size() > static_cast<size_t>(kMaxQueuedImages) && it != queue_.end();) {
    if ((keep[0] != nullptr && *it == *keep[0]) || (keep[1] != nullptr && *it == *keep[1])) {
      ++it;
      continue;
    }
    if (images_ != nullptr) images_->RemoveFile(it->c_str());
    it = queue_.erase(it);
  }
}

void kxUiGalleryImageViewer::ShowFullImage() {
  const int32_t art = GetCurrentArt();
  const kxGalleryArtEntry* entry = GetGalleryArt(art);
  if (entry == nullptr || images_ == nullptr) return;
  const char* path = entry->imageFile.c_str();
  if (images_->Contains(path) != 0 && images_->IsFileLoaded(path) != 0) {
    imageState_ = kImageShown;
    kxUiSprite* image = elements.CreateSprite(path, entry->imageSprite.c_str(), kArtLayer);
    if (kxUiAnm* overlay = Part(kOverlay)) {
      if (entry->unlock.id >= 181 && entry->unlock.id <= 189) {
        overlay->SetVisible(1);
        overlay->Play();
      } else {
        overlay->SetVisible(0);
      }
    }
    if (image != nullptr) {
      image->size = zokxVector2(image->size.x * kArtThumbScale, image->size.y * kArtThumbScale);
      image->SetPosition(640.0f, 360.0f, -95.0f);
      const zokxVector3 centre{-image->size.x / 2, -image->size.y / 2, 0.0f};
      image->SetOffset(&centre);
    }
    ClearCurrentMark();
    if (fullImage_ != nullptr) {
      elements.RemoveLink(fullImage_);
      delete fullImage_;
    }
    fullImage_ = image;
    fullImageArt_ = art;
    if (backdrop_ != nullptr) backdrop_->SetAlpha(0.8f);
    return;
  }
  imageState_ = kImageWaiting;
  if (images_->Contains(path) == 0) {
    images_->AddFile(path);
    queue_.emplace_back(path);
  }
}

void kxUiGalleryImageViewer::CloseFullImage() {
  if (fullImage_ != nullptr) {
    elements.RemoveLink(fullImage_);
    delete fullImage_;
  }
  fullImage_ = nullptr;
  fullImageArt_ = -1;
  if (kxUiAnm* overlay = Part(kOverlay)) overlay->SetVisible(0);
  SetGridKeyHelp();
  if (backdrop_ != nullptr) backdrop_->SetAlpha(0.0f);
}

void kxUiGalleryImageViewer::OnOpenStart() {
  for (int32_t part : {kTopIn, kArrowIn, kBackdropPart}) ArtPlayFrom0(Part(part), 1.0f);
  kxSoundTestSay(kGuideOpen);
  // The presses made while the grid comes in wait for it: it takes them, in
  // their order, once it opens.
  HoldMenuPresses();
  SetState(kCmnOpening);
}

void kxUiGalleryImageViewer::OnOpening() {
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    OpenWindow(menu);
    OpenKeyHelp(menu);
  }
  if (!ArtAnmDone(Part(kTopIn))) {
    HoldMenuPresses();
    return;
  }
  if (kxUiAnm* cursor = Part(kCursor)) {
    const zokxVector3 lift{0.0f, 0.0f, 0.1f};
    cursor->SetOffset(&lift);
    ArtPlayFrom0(cursor, 1.0f);
  }
  SetInputEnabled(1);
  SetState(kCmnOpen);
  BuildPage();
  UpdateCursorAndTexts();
}

void kxUiGalleryImageViewer::StartClose() {
  kxSoundTestSay(kGuideBack);
  SetCancelled(1);
  SetResult(0);
  SetState(kCmnClosing);
  for (int32_t part : {kTopIn, kArrowIn}) {
    if (kxUiAnm* anm = Part(part)) {
      anm->SetVisible(1);
      anm->SetSpeed(-1.0f);
      anm->Play();
    }
  }
  fadeStep_ = -0.1f;
  fading_ = 1;
}

void kxUiGalleryImageViewer::OnOpen() {
  if (queue_.size() > static_cast<size_t>(kMaxQueuedImages)) TrimQueue();
  if (!IsInputEnabled()) return;
  if (imageState_ == kImageWaiting) ShowFullImage();
  if (imageState_ == kImageShown) imageState_ = kImageIdle;
  if (imageState_ != kImageIdle) return;
  uint32_t buttons = kxSoundTestTriggered();
  const uint32_t repeat = kxSoundTestRepeat();
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  if (fullView_ == 0 && pointer != nullptr) {
    const int32_t onPage = std::min(kPerPage, GetListedCount() - page_ * kPerPage);
    const int32_t hit = pointer->HitTestArea("ListItem");
    if (hit >= 0 && hit < onPage && pointer->IsActive() != 0) {
      if (hit / kColumns != row_ || hit % kColumns != column_) {
        ClearCurrentMark();
        row_ = hit / kColumns;
        column_ = hit % kColumns;
        UpdateUsableGrid();
        UpdateCursorAndTexts();
        kxSoundTestPlaySound(0);
      }
      if (pointer->IsMouseButtonDown(kxScreenInputManager::kLeftButton) != 0) {
        if (const zokxSystem* system = zokxSystem::Get()) buttons |= system->confirmMask;
      }
    }
    const int32_t left = pointer->HitTestArea("ButtonL"), right = pointer->HitTestArea("ButtonR");
    if (kxUiAnm* l = Part(kKeyL)) l->SetScale(left >= 0 ? 1.15f : 1.0f, left >= 0 ? 1.15f : 1.0f, 1.0f);
    if (kxUiAnm* r = Part(kKeyR)) r->SetScale(right >= 0 ? 1.15f : 1.0f, right >= 0 ? 1.15f : 1.0f, 1.0f);
    if (pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0) {
      if (left >= 0) buttons |= kPrevBit;
      if (right >= 0) buttons |= kNextBit;
    }
  }
  if (fullView_ != 0) {
    // A talking guide is let go by the skip bit, decide or cancel, which
    // then do nothing else.
    kxUiCmnMenu* menu = kxSoundTestCmnMenu();
    const bool talking = menu != nullptr && kxCmnMenuManager::IsGuideTalking(menu->GetGuide());
    if (talking && ((buttons & 0x8u) != 0 || kxSoundTestDecide(buttons) || kxSoundTestCancel(buttons))) {
      menu->GetGuide()->StopVoice();
      buttons = 0;
    }
  }
  if (fullView_ == 0 && kxSoundTestDecide(buttons)) {
    if (GetCurrentArt() >= 0 && IsArtOwned(GetCurrentArt())) {
      ShowFullImage();
      SetFullKeyHelp();
      fullView_ = 1;
      kxSoundTestPlaySound(1);
      kxSoundTestSay(kGuideFull);
    } else {
      kxSoundTestPlaySound(5);
    }
    return;
  }
  if (kxSoundTestCancel(buttons)) {
    kxSoundTestPlaySound(2);
    if (fullView_ != 0) {
      CloseFullImage();
      kxSoundTestSay(kGuideGrid);
      fullView_ = 0;
      // The guide key is the full view's alone: the grid shows its bar.
      if (keyHelpHidden_ != 0) {
        keyHelpHidden_ = 0;
        if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) OpenKeyHelp(menu);
      }
    } else {
      StartClose();
    }
    return;
  }
  if (fullView_ != 0) {
    if ((buttons & kToggleHelpBit) != 0) {
      kxSoundTestPlaySound(1);
      keyHelpHidden_ = keyHelpHidden_ != 0 ? 0 : 1;
      if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
        if (keyHelpHidden_ != 0) {
          CloseKeyHelp(menu);
        } else {
          OpenKeyHelp(menu);
        }
      }
    } else if ((buttons & (kPrevBit | kNextBit)) != 0) {
      if (StepOwned((buttons & kPrevBit) != 0 ? -1 : 1)) {
        ShowFullImage();
        kxSoundTestPlaySound(0);
      } else {
        kxSoundTestPlaySound(5);
      }
    }
    return;
  }
  const auto fresh = [&](uint32_t bit) { return (buttons & bit) != 0; };
  bool moved = false;
  if ((repeat & 0x20u) != 0 && usableColumns_ > 1 && (column_ != usableColumns_ - 1 || fresh(0x20u))) {
    MoveColumn(1);
    moved = true;
  } else if ((repeat & 0x80u) != 0 && usableColumns_ > 1 && (column_ != 0 || fresh(0x80u))) {
    MoveColumn(-1);
    moved = true;
  } else if ((repeat & 0x40u) != 0 && usableRows_ > 1 && (row_ != usableRows_ - 1 || fresh(0x40u))) {
    MoveRow(1);
    moved = true;
  } else if ((repeat & 0x10u) != 0 && usableRows_ > 1 && (row_ != 0 || fresh(0x10u))) {
    MoveRow(-1);
    moved = true;
  } else if ((buttons & (kPrevBit | kNextBit)) != 0) {
    const bool back = (buttons & kPrevBit) != 0;
    ChangePage(back ? -1 : 1);
    BuildPage();
    if (kxUiAnm* arrow = Part(back ? kArrowL : kArrowR)) ArtPlayFrom0(arrow, 1.0f);
    moved = true;
  }
  if (!moved) return;
  UpdateCursorAndTexts();
  kxSoundTestPlaySound(0);
}

void kxUiGalleryImageViewer::OnClosed() {
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    CloseKeyHelp(menu);
    CloseWindow(menu);
  }
  if (kxUiAnm* cursor = Part(kCursor)) cursor->SetVisible(0);
  if (kxSoundTestGuideBusy(kxSoundTestTriggered())) return;
  if (warning_ != nullptr && warning_->GetPhase() != kxUiTransition::kClosed) return;
  if (!ArtAnmDone(Part(kTopIn))) return;
  SetState(kCmnClosed);
  if (titleText_ != nullptr) titleText_->SetText("");
}

void kxUiGalleryImageViewer::Ctrl() {
  kxUiCmnBase::Ctrl();
  kxGallerySetKeyIcon(Part(kKeyL), 5);
  kxGallerySetKeyIcon(Part(kKeyR), 4);
  if (fading_ != 0) {
    fadeAlpha_ = std::clamp(fadeAlpha_ + fadeStep_, 0.0f, 1.0f);
    for (kxUiSprite* thumb : thumbnails_)
      if (thumb != nullptr) thumb->SetAlpha(fadeAlpha_);
    if (fadeAlpha_ <= 0.0f || fadeAlpha_ >= 1.0f) fading_ = 0;
  }
}

void kxUiGalleryImageViewer::Draw() { kxUiCmnBase::Draw(); }
