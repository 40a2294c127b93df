// A screen class's files as a slow machine loads them: the factory stands
// in the loader's map for the class's own one, which loads the files
// meanwhile, and reports them loading until the test opens the gate.
#pragma once

#include <cstdint>

#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"
#include "ui/kxuiloader.h"

namespace testsupport {

class GatedUiFactory : public kxUiFactory {
 public:
  // The map must be built; the class's factory comes back when this goes.
  explicit GatedUiFactory(const char* className) : kxUiFactory(className), real_(kxUiLoader::Find(className)) {
    Place(this);
  }
  ~GatedUiFactory() override { Place(real_); }

  kxFileLoadListForUi* GetFileLoadList() override { return real_ != nullptr ? real_->GetFileLoadList() : nullptr; }
  int32_t StartLoad() override { return real_ != nullptr ? real_->StartLoad() : 0; }
  int32_t Release() override { return real_ != nullptr ? real_->Release() : 0; }
  int32_t IsLoaded() override { return open && real_ != nullptr ? real_->IsLoaded() : 0; }
  int32_t IsLoadFinished() override { return open && real_ != nullptr ? real_->IsLoadFinished() : 0; }

  bool open = false;

 private:
  void Place(kxUiFactory* factory) {
    kxUiLoader::FactoryMap* map = kxUiLoader::GetMap();
    if (map == nullptr) return;
    kxUiLoader::GetHeap().PushHeap();
    (*map)[zokxString(GetClassName())] = factory;
    kxUiLoader::GetHeap().PopHeap();
  }
  kxUiFactory* real_;
};

}  // namespace testsupport
