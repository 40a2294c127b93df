#include "ui/kxuitaskbase.h"

#include "ui/kxuilayout.h"

kxUiLayout* kxUiTaskBase::CreateLayout(const char* file, const char* name) {
  auto* layout = new kxUiLayout();
  layout->Load(file, name);
  return layout;
}
