#include "mode/story/kxuiobjectbaseforstory.h"

#include <vector>

#include "ui/kxuianm.h"

void MakeMirrorMatrix(zokxMatrix44* out) {
  if (out != nullptr) *out = kxUiObjectBase::MirrorMatrix();
}

kxUiObjectBaseForStory::kxUiObjectBaseForStory() = default;

kxUiObjectBaseForStory::~kxUiObjectBaseForStory() { kxUiObjectBaseForStory::ReleaseAll(); }

void kxUiObjectBaseForStory::ReleaseAll() { builder_.ReleaseAll(); }

void kxUiObjectBaseForStory::CtrlAll() { builder_.List().CtrlAll(); }

void kxUiObjectBaseForStory::RequestDrawAll() { builder_.List().RequestDrawAll(); }

void kxUiObjectBaseForStory::CreateParts(const kxUiPartDesc* table, int32_t count, kxUiObject* parent,
                                         int32_t mirrorRows, kxUiObject* const* extraParents) {
  if (builder_.HasParts() || count <= 0) return;
  table_ = table;
  partCount_ = rowCount_ = count;
  if (mirrorRows != 0) {
    builder_.CreatePartsMirrored(table, count, parent, extraParents);
  } else {
    builder_.CreateParts(table, count, parent, 0, extraParents);
  }
}

void kxUiObjectBaseForStory::Add(kxUiObject* element) {
  if (element != nullptr) builder_.List().Add(element);
}

void kxUiObjectBaseForStory::Remove(kxUiObject* element) {
  if (element != nullptr) builder_.List().Remove(element);
}

const kxUiPartDesc* kxUiObjectBaseForStory::Row(int32_t row) const {
  return table_ != nullptr && row >= 0 && row < rowCount_ ? &table_[row] : nullptr;
}

bool kxUiObjectBaseForStory::AreAllPartsFinished() const {
  for (int32_t i = 0; i < rowCount_; ++i) {
    const kxUiPartDesc* desc = Row(i);
    kxUiObject* part = GetPart(i);
    if (desc == nullptr || part == nullptr || desc->kind != kxUiPartDesc::kAnm) continue;
    if (static_cast<kxUiAnm*>(part)->IsFinished() == 0) return false;
  }
  return true;
}

void kxUiObjectBaseForStory::PlayPart(int32_t row, int32_t reverse) {
  const kxUiPartDesc* desc = Row(row);
  kxUiObject* part = GetPart(row);
  if (desc == nullptr || part == nullptr || desc->kind != kxUiPartDesc::kAnm) return;
  kxUiAnm* anm = static_cast<kxUiAnm*>(part);
  if (reverse != 0) {
    anm->SetTime(anm->GetEndTime());
    anm->SetSpeed(-1.0f);
  } else {
    anm->SetTime(0);
    anm->SetSpeed(1.0f);
  }
  anm->SetVisible(1);
  anm->Play();
}

void kxUiObjectBaseForStory::PlayAllParts(int32_t reverse) {
  for (int32_t i = 0; i < rowCount_; ++i) PlayPart(i, reverse);
}

void kxUiObjectBaseForStory::SetPartVisible(int32_t row, int32_t on) {
  if (kxUiObject* part = GetPart(row)) part->SetVisible(on);
}

void kxUiObjectBaseForStory::SetAllPartsVisible(int32_t on) {
  for (int32_t i = 0; i < partCount_; ++i) SetPartVisible(i, on);
}

void kxUiObjectBaseForStory::SetPartShown(int32_t row, int32_t on) {
  if (kxUiObject* part = GetPart(row)) part->visible = on;
}

void kxUiObjectBaseForStory::SetAllPartsShown(int32_t on) {
  for (int32_t i = 0; i < partCount_; ++i) SetPartShown(i, on);
}

void kxUiObjectBaseForStory::RequestDrawAllParts() {
  // A snapshot: a draw request never changes the list, but an element's
  // owner may.
  const std::vector<kxUiObject*> snapshot(builder_.List().GetElements().begin(), builder_.List().GetElements().end());
  for (kxUiObject* element : snapshot)
    if (element != nullptr) element->RequestDraw();
}
