#include "system/ui/cmn/kxuisaveicon.h"

#include "cmn/kxgame.h"
#include "memory/zokxmemory.h"
#include "system/ui/cmn/kxuiiconfader.h"
#include "ui/kxuianm.h"

const zokxVector3 kxUiSaveIcon::kPosition(1135.0f, 600.0f, -250.0f);

kxUiSaveIcon::~kxUiSaveIcon() {
  zokxDestroy(fader_);
  fader_ = nullptr;
  elements_.DeleteAll();
}

void kxUiSaveIcon::Create() {
  if (fader_ != nullptr) return;
  fader_ = ZOKX_NEW kxUiIconFader(kxGame::Get().owned.uiObjectList);
  if (fader_ == nullptr) return;
  fader_->Load(kIconFile, kIconNode);
  if (kxUiAnm* element = fader_->GetElement()) element->SetPosition(kPosition.x, kPosition.y, kPosition.z);
}

void kxUiSaveIcon::Show() {
  if (fader_ != nullptr) fader_->Show(1);
}

void kxUiSaveIcon::Hide() {
  if (fader_ != nullptr) fader_->Hide();
}

bool kxUiSaveIcon::IsHidden() const { return fader_ == nullptr || fader_->GetState() == kxUiIconFader::kHidden; }

void kxUiSaveIcon::Ctrl() {
  if (IsHidden()) return;
  fader_->Ctrl();
  elements_.CtrlAll();
}

void kxUiSaveIcon::Draw() {
  if (IsHidden()) return;
  fader_->Draw();
  elements_.RequestDrawAll();
}
