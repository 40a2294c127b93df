#include "battle/supportchara/kxsupportcharaparam.h"

#include <cstring>

#include "tgbin/zokxfileloadlist.h"
#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "cmn/kxstringtable.h"
#include "file/zokxfileaccess.h"
#include "cmn/kxgame.h"
#include "zokxhash.h"

namespace {

constexpr const char* kDifficultyNames[5] = {"DEFAULT", "VERYEASY", "EASY", "HARD", "VERYHARD"};

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
int32_t ReadI32(const uint8_t* p) { return static_cast<int32_t>(ReadU32(p)); }
uint64_t ReadU64(const uint8_t* p) { return ReadU32(p) | static_cast<uint64_t>(ReadU32(p + 4)) << 32; }

zokxVector3 ReadOffset(const uint8_t* p) {
  return zokxVector3(static_cast<float>(ReadI32(p)), static_cast<float>(ReadI32(p + 4)),
                     static_cast<float>(ReadI32(p + 8)));
}

// Field offsets of a record in the current layout; the old layout has no
// reversal stock, so every field after the bomb stock sits 4 bytes earlier.
enum : size_t {
  kName = 0x00,
  kBombStock = 0x08,
  kReversalStock = 0x0C,
  kNormalEntry = 0x10,
  kReversalEntry = 0x1C,
  kCompanionKind = 0x28,
  kAttackKind = 0x2C,
  kActionA = 0x30,
  kButtonA = 0x34,
  kLevel = 0x38,
  kActionB = 0x3C,
  kButtonB = 0x40,
  kActionC = 0x44,
  kButtonC = 0x48,
  kCpuRange = 0x4C,
  kChances = 0x50,
  kSelectIconFrame = 0x8C,
};

}  // namespace

kxSupportCharaParam::kxSupportCharaParam() = default;

kxSupportCharaParam::~kxSupportCharaParam() {
  files_.Clear();
  Clear();
}

bool kxSupportCharaParam::RequestLoad() {
  files_.Clear();
  if (!zokxFileExists(kPath)) return false;
  files_.AddInCurrentHeap(kPath);
  return true;
}

bool kxSupportCharaParam::IsLoaded() const { return files_.IsLoaded(); }

void kxSupportCharaParam::ReleaseFiles() { files_.Clear(); }

void kxSupportCharaParam::Clear() { rows_.clear(); }

void kxSupportCharaParam::Parse() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  const size_t bytes = data != nullptr && size > 0 ? static_cast<size_t>(size) : 0;
  kxReportRowsBeyondPayload(kPath, data, bytes, kRecordSize);
  ParsePayload(data, bytes);
}

int32_t kxSupportCharaParam::ConvertButton(int32_t raw) {
  static constexpr int32_t kButtons[6] = {0, 5, 6, 7, 9, 13};
  return raw >= 0 && raw < 6 ? kButtons[raw] : 0;
}

int32_t kxSupportCharaParam::ConvertAction(int32_t raw, int32_t attackKind, int32_t button) {
  if (attackKind == 1 || attackKind == 2) {
    switch (button) {
      case 5: return 49;  // light attack
      case 6: return 50;  // medium attack
      case 7: return 51;  // heavy attack
      default: return 0;
    }
  }
  // Wraps like the 32-bit addition of the file's number.
  return static_cast<int32_t>(static_cast<uint32_t>(raw) + 66u);
}

void kxSupportCharaParam::ParsePayload(const uint8_t* data, size_t size) {
  Clear();
  if (data == nullptr || size < kHeaderSize) return;
  const uint32_t version = ReadU32(data);
  const uint32_t count = ReadU32(data + 4);
  const uint64_t firstOffset = ReadU64(data + 8);
  if (firstOffset == 0 || firstOffset > size - 8) return;
  const size_t recordsAt = 8 + static_cast<size_t>(firstOffset);
  // Only records wholly inside the payload are read.
  const size_t fitting = (size - recordsAt) / kRecordSize;
  const size_t records = count < fitting ? count : fitting;
  const bool current = version >= kReversalStockVersion;
  // Old-layout records lack the reversal stock.
  const size_t shift = current ? 0 : 4;

  for (size_t r = 0; r < records; ++r) {
    const size_t at = recordsAt + r * kRecordSize;
    const uint8_t* p = data + at;
    const char* name = nullptr;
    const uint64_t nameOffset = ReadU64(p + kName);
    if (nameOffset != 0 && nameOffset < size - at) {
      const size_t nameAt = at + static_cast<size_t>(nameOffset);
      if (std::memchr(data + nameAt, 0, size - nameAt) != nullptr) name = reinterpret_cast<const char*>(data + nameAt);
    }
    const uint32_t key = NameCrc32String(name);
    if (rows_.count(key) != 0) continue;  // the first record of a code wins

    kxSupportCharaParamRow row;
    row.bombStock = ReadI32(p + kBombStock);
    row.reversalStock = current ? ReadI32(p + kReversalStock) : -1;
    row.normalEntryOffset = ReadOffset(p + kNormalEntry - shift);
    row.reversalEntryOffset = ReadOffset(p + kReversalEntry - shift);
    row.companionKind = ReadI32(p + kCompanionKind - shift);
    row.attackKind = ReadI32(p + kAttackKind - shift);
    row.level = ReadI32(p + kLevel - shift);
    row.buttonA = ConvertButton(ReadI32(p + kButtonA - shift));
    row.buttonB = ConvertButton(ReadI32(p + kButtonB - shift));
    row.buttonC = ConvertButton(ReadI32(p + kButtonC - shift));
    row.actionA = ConvertAction(ReadI32(p + kActionA - shift), row.attackKind, row.buttonA);
    row.actionB = ConvertAction(ReadI32(p + kActionB - shift), row.attackKind, row.buttonB);
    row.actionC = ConvertAction(ReadI32(p + kActionC - shift), row.attackKind, row.buttonC);
    row.cpuRange = ReadI32(p + kCpuRange - shift);
    row.selectIconFrame = ReadI32(p + kSelectIconFrame - shift);
    for (int d = 0; d < 5; ++d) {
      const uint8_t* c = p + kChances - shift + 12 * static_cast<size_t>(d);
      kxSupportCharaChances chances;
      chances.neutral = static_cast<float>(ReadI32(c));
      chances.combo = static_cast<float>(ReadI32(c + 4));
      chances.reversal = static_cast<float>(ReadI32(c + 8));
      row.cpuChances.emplace(zokxString(kDifficultyNames[d]), chances);
    }
    rows_.emplace(key, row);
  }
}

const kxSupportCharaParamRow* kxSupportCharaParam::Find(const char* code) const {
  if (code == nullptr) return nullptr;
  auto it = rows_.find(NameCrc32String(code));
  return it != rows_.end() ? &it->second : nullptr;
}

const kxSupportCharaParamRow* kxSupportCharaParam::FindById(int32_t charaId) const {
  return Find(GetCharaCode(charaId));
}

const kxSupportCharaParamRow* GetSupportCharaParamRow(int32_t charaId) {
  const kxSupportCharaParam* table = kxGame::Get().owned.supportCharaParam;
  return table != nullptr ? table->FindById(charaId) : nullptr;
}

bool kxSupportCharaCpuRates::GetRates(const char* name, float* first, float* second, float* third) const {
  *first = *second = *third = 0.0f;
  if (row_ == nullptr) return false;
  auto it = name != nullptr ? row_->cpuChances.find(zokxString(name)) : row_->cpuChances.end();
  if (it == row_->cpuChances.end()) it = row_->cpuChances.find(zokxString("DEFAULT"));
  if (it == row_->cpuChances.end()) return false;
  *first = it->second.neutral;
  *second = it->second.combo;
  *third = it->second.reversal;
  return true;
}

const char* kxSupportCharaParam::GetFailedPath() const { return files_.GetFailedPath(); }
