#pragma once
// The cutscene's UI animation track: one animated UI layout element of a UI
// file on layer 5, optionally pinned to a node of another UI track's
// element, with the clump track's keys, rows, tweens and next-key chain. A
// parent found in UI list 1 is stepped into place at once; one of list 2
// takes its place at the element's next step.

#include "demo/clump/kxdemoclumpstate.h"

class kxUiAnm;

class kxDemoUiAnmState : public kxDemoClumpState {
 public:
  kxDemoUiAnmState();

  kxUiAnm* GetAnm() const;
  static kxDemoTrackKind& GetKind();

 protected:
  kxUiObject* MakeElement(const char* file, const char* node) override;
  void OnAttached(bool firstList) override;
  zokxVector3 GetElementOffset() const override;
  zokxVector3 GetElementPostScale() const override;
  void RefreshElement() override;
};
