#include "saverecord.h"

#include <cstring>

#include "cmn/kxgame.h"
#include "database/kxstoryparam.h"
#include "savedata/kxsavecontent.h"

ScopedSaveRecord::ScopedSaveRecord() {
  if (kxGame::Get().owned.playerParam == nullptr) {
    table_ = std::make_unique<kxPlayerParam>();
    kxGame::Get().owned.playerParam = table_.get();
  }
  Reset();
}

ScopedSaveRecord::~ScopedSaveRecord() {
  // The test's own table may be gone already: reset over an empty one.
  if (kxGame::Get().owned.playerParam == nullptr) {
    if (table_ == nullptr) table_ = std::make_unique<kxPlayerParam>();
    kxGame::Get().owned.playerParam = table_.get();
  }
  Reset();
  if (table_ != nullptr && kxGame::Get().owned.playerParam == table_.get()) kxGame::Get().owned.playerParam = nullptr;
}

void ScopedSaveRecord::Reset() {
  GetSaveContentTables().Clear();
  if (kxStoryParam* story = kxStoryParam::Get()) story->Clear();
  ForgetSaveSnapshot();
  if (kxSaveData* save = GetSaveData()) {
    save->Reset();
    // The achievement progress survives a reset; a test starts without it.
    std::memset(&save->achievements, 0, sizeof save->achievements);
  }
}

void ScopedSaveRecord::Put(int32_t imageOffset, int32_t value) {
  if (imageOffset < 0 || imageOffset + 4 > static_cast<int32_t>(sizeof(kxSaveData))) return;
  std::memcpy(reinterpret_cast<uint8_t*>(GetSaveData()) + imageOffset, &value, sizeof value);
}
