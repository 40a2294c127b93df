#include "battle/ui/char/kxuibattlechar.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "battle/player/kxplayer.h"
#include "cmntypeinfo.h"
#include "sound/kxsndsys.h"
#include "ui/kxuianm.h"

namespace {

// Every "CODE" of `text` replaced by `code`; null stays null.
std::string ReplaceCode(const char* text, const char* code) {
  std::string out = text;
  const std::string word = kxUiBattleChar::kCodeWord;
  const std::string by = code;
  for (size_t at = out.find(word); at != std::string::npos; at = out.find(word, at + by.size()))
    out.replace(at, word.size(), by);
  return out;
}

}  // namespace

bool kxUiBattleChar::IsFileFormat(const char* file, const char* format) {
  return file != nullptr && std::strcmp(file, format) == 0;
}

void kxUiBattleChar::Setup(int32_t side, const char* code) {
  side_ = side;
  code_[0] = '\0';
  if (code == nullptr) return;
  std::strncpy(code_, code, kMaxCodeLength);
  code_[kMaxCodeLength] = '\0';
}

void kxUiBattleChar::Build(int32_t side, kxUiObject* /*parent*/, const char* code) { Setup(side, code); }

void kxUiBattleChar::CreateParts(const kxUiPartDesc* table, int32_t count, kxUiObject* defaultParent, int32_t mirror,
                                 kxUiObject* const* /*extraParents*/) {
  if (parts != nullptr || count <= 0 || table == nullptr) return;
  // The replaced names live until the screen base has built the parts.
  std::vector<kxUiPartDesc> rows(table, table + count);
  std::vector<std::string> names(static_cast<size_t>(count) * 2);
  for (int32_t i = 0; i < count; ++i) {
    kxUiPartDesc& row = rows[static_cast<size_t>(i)];
    if (row.node != nullptr) {
      names[static_cast<size_t>(i) * 2] = ReplaceCode(row.node, code_);
      row.node = names[static_cast<size_t>(i) * 2].c_str();
    }
    if (row.attachNode != nullptr) {
      names[static_cast<size_t>(i) * 2 + 1] = ReplaceCode(row.attachNode, code_);
      row.attachNode = names[static_cast<size_t>(i) * 2 + 1].c_str();
    }
  }
  kxUiBattleObject::CreateParts(rows.data(), count, defaultParent, mirror, nullptr);
}

void kxUiBattleChar::BuildTable(const kxUiPartDesc* table, int32_t count, kxUiObject* parent) {
  if (table == nullptr || count <= 0) return;
  char charFile[kPathSize];
  char textFile[kPathSize];
  MakeBattleCharPath(charFile, code_);
  MakeBattleCharTextPath(textFile, code_);
  std::vector<kxUiPartDesc> rows(table, table + count);
  for (kxUiPartDesc& row : rows) {
    if (IsFileFormat(row.file, kCharFile)) {
      row.file = charFile;
    } else if (IsFileFormat(row.file, kCharTextFile)) {
      row.file = textFile;
    }
  }
  CreateParts(rows.data(), count, parent, side_ != 0 ? 1 : 0, nullptr);
}

void kxUiBattleChar::UpdateAll(int32_t force) {
  kxUiBattleObject::UpdateAll(force);
  if (kxPlayer* player = GetSidePlayer(side_)) UpdateMeter(*player, force);
}

void kxUiBattleChar::SetPartDepth(int32_t part, float z) {
  kxUiAnm* anm = GetAnm(part);
  if (anm == nullptr) return;
  zokxVector3 offset = anm->GetOffset();
  offset.z = z;
  anm->SetOffset(&offset);
}

kxUiAnm* kxUiBattleChar::GetAnm(int32_t part) const { return IsKindOf<kxUiAnm>(GetPart(part)); }

void kxUiBattleChar::ShowFrame(kxUiAnm* anm, int32_t frame) {
  if (anm == nullptr) return;
  anm->SetTime(frame * kUnitsPerFrame);
  anm->Hold();
}

void kxUiBattleChar::ShowRate(kxUiAnm* anm, float rate) {
  if (anm == nullptr) return;
  // A rate outside 0..1 (an effect that outlasts its length) shows an end.
  const float r = rate < 0.0f ? 0.0f : (rate > 1.0f ? 1.0f : rate);
  const auto end = static_cast<uint32_t>(anm->GetEndTime());
  anm->SetTime(static_cast<int32_t>(static_cast<float>(end) * r));
  anm->Hold();
}

void kxUiBattleChar::StartEffect(kxUiAnm* anm) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetTime(0);
  anm->Play();
}

void kxUiBattleChar::PlayOrHold(kxUiAnm* anm, bool frozen) {
  if (anm == nullptr) return;
  if (frozen) {
    anm->Hold();
  } else {
    anm->Play();
  }
}

bool kxUiBattleChar::TakeChange(float& last, float value, int32_t force) {
  if (force == 0 && std::fabs(value - last) < FLT_EPSILON) return false;
  last = value;
  return true;
}

bool kxUiBattleChar::TakeChange(int32_t& last, int32_t value, int32_t force) {
  if (force == 0 && value == last) return false;
  last = value;
  return true;
}

float kxUiBattleChar::SafeRate(float value, float minimum, float maximum) {
  const float span = maximum - minimum;
  if (span == 0.0f) return 0.0f;
  const float rate = (value - minimum) / span;
  return std::isnan(rate) ? 0.0f : rate;
}

void kxUiBattleChar::ShowSlotRow(int32_t first, int32_t slots, int32_t count) {
  for (int32_t i = 0; i < slots; ++i) ShowFrame(GetAnm(first + i), i < count ? 1 : 0);
}

void kxUiBattleChar::RunMoveAnm(kxUiAnm* anm, bool moving, bool frozen) {
  if (anm == nullptr) return;
  if (moving) {
    if (frozen) {
      anm->Hold();
    } else if (anm->IsAtEnd() != 0 || anm->IsFinished() != 0) {
      anm->SetTime(0);
      anm->Play();
    }
  } else if (!frozen) {
    anm->SetTime(0);
    anm->Hold();
  }
}

void kxUiBattleChar::PlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

void kxUiBattleCharTable::Build(int32_t side, kxUiObject* parent, const char* code) {
  Setup(side, code);
  BuildTable(table_, count_, parent);
  if (FinishBuild()) UpdateAll(1);
}
