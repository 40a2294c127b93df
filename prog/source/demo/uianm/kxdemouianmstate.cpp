#include "demo/uianm/kxdemouianmstate.h"

#include "memory/zokxmemory.h"
#include "ui/kxuianm.h"

namespace {

// The clump kind's keys and rows; the tracks make animation elements.
class kxDemoUiAnmStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoUiAnmState"; }
  int32_t GetList() const override { return kDemoListUi1; }
  const char* const* GetRows(int32_t* count) const override { return kxDemoClumpRowNames(count); }
  const Field* GetFields(int32_t* count) const override { return kxDemoClumpKeyFields(count); }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoUiAnmState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* anm = static_cast<kxDemoUiAnmState*>(track);
    for (; anm->convertedKeys < anm->GetKeyCount(); ++anm->convertedKeys) {
      kxDemoClumpKey k;
      kxDemoClumpKeyFromScript(*anm->GetKey(anm->convertedKeys), &k);
      anm->AddClumpKey(&k);
    }
    anm->NextKey();
  }
};

kxDemoUiAnmStateKind g_demoUiAnmStateKind;

}  // namespace

kxDemoUiAnmState::kxDemoUiAnmState() : kxDemoClumpState(kStates, kRowCount) {}

kxDemoTrackKind& kxDemoUiAnmState::GetKind() { return g_demoUiAnmStateKind; }

kxUiAnm* kxDemoUiAnmState::GetAnm() const { return static_cast<kxUiAnm*>(element); }

kxUiObject* kxDemoUiAnmState::MakeElement(const char* file, const char* node) {
  auto* anm = new kxUiAnm(kElementLayer);
  if (anm != nullptr) anm->Load(file, node, 0);
  return anm;
}

void kxDemoUiAnmState::OnAttached(bool firstList) {
  if (firstList && element != nullptr) element->CtrlIfActive();
}

zokxVector3 kxDemoUiAnmState::GetElementOffset() const {
  const kxUiAnm* anm = GetAnm();
  return anm != nullptr ? anm->offset : zokxVector3(0.0f, 0.0f, 0.0f);
}

zokxVector3 kxDemoUiAnmState::GetElementPostScale() const {
  const kxUiAnm* anm = GetAnm();
  return anm != nullptr ? anm->postScale : zokxVector3(1.0f, 1.0f, 1.0f);
}

void kxDemoUiAnmState::RefreshElement() {
  if (kxUiAnm* anm = GetAnm()) anm->UpdateTransform(0);
}
