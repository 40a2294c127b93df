#include "ui/kxuistretchframe.h"

#include "model/zokxchunkmodel.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuiobject.h"

namespace {

constexpr const char* kSuffixes[kxUiStretchFrame::kPieces] = {"_head", "_center", "_tail"};

}  // namespace

kxUiStretchFrame::kxUiStretchFrame(const char* file, const char* stem, int32_t frameAxis, int32_t frameMode)
    : axis(frameAxis), mode(frameMode), baseName(stem != nullptr ? stem : "") {
  const zokxTgbinDocument* document = kxUiObject::GetFile(file);
  float* sizes[kPieces] = {&headSize, &centerSize, &tailSize};
  for (int i = 0; i < kPieces; ++i) {
    const zokxString name = baseName + kSuffixes[i];
    const zokxChunkKey key = zokxChunkKey::Make(name.c_str());
    const auto* model =
        static_cast<const zokxChunkModel*>(kxUiObject::FindChunkInDocument(document, &key, &zokxChunkTypeModel));
    zokxVector2 size(0, 0);
    kxUiGetModelSize(&size, model);
    *sizes[i] = axis == 0 ? size.x : size.y;
  }
}

void kxUiStretchFrame::Layout(kxUiObject* element, float length, bool ignoreInitial) {
  if (IsKindOf<kxUiAnm>(element) == nullptr && IsKindOf<kxUiClump>(element) == nullptr) return;
  const float a = (length - centerSize) * 0.5f;
  const float s = centerSize != 0.0f ? length / centerSize : 1.0f;
  const zokxVector3 d = axis == 0 ? zokxVector3(1, 0, 0) : zokxVector3(0, -1, 0);

  zokxMatrix44 pieces[kPieces];
  const bool present[kPieces] = {mode == kHeadCenterTail || mode == kHeadCenter, true,
                                 mode == kHeadCenterTail || mode == kCenterTail};
  // With one end missing, the other end moves by the whole extra length.
  const float head = mode == kHeadCenter ? -2.0f * a : -a;
  const float tail = mode == kCenterTail ? 2.0f * a : a;
  zokxMatrix44::Translation(pieces[kHead], zokxVector3(d.x * head, d.y * head, d.z * head));
  zokxMatrix44::Translation(pieces[kTail], zokxVector3(d.x * tail, d.y * tail, d.z * tail));
  zokxMatrix44::Scaling(axis == 0 ? zokxVector3(s, 1, 1) : zokxVector3(1, s, 1), pieces[kCenter]);

  for (int i = 0; i < kPieces; ++i) {
    if (!present[i]) continue;
    const zokxString name = baseName + kSuffixes[i];
    zokxTransformNode* node = element->FindNode(zokxChunkKey::Make(name.c_str()));
    if (node == nullptr) continue;
    if (!captured[i]) {
      initial[i] = node->local;
      captured[i] = true;
    }
    zokxMatrix44 m = pieces[i];
    if (!ignoreInitial) {
      if (i == kCenter) {
        zokxMatrix44::Multiply(initial[i], m, pieces[i]);
      } else {
        zokxMatrix44::Multiply(pieces[i], m, initial[i]);
      }
    }
    node->SetMatrix(m);
  }
  element->MarkDirty();
}
