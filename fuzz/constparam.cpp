// Fighter constant-parameter texts: any bytes merge into named values or
// leave the table as it was, and a merge never loses a name defined before
// that the new text does not define.
#include <cstddef>
#include <cstdint>

#include "battle/player/kxcharacter_base/kxconstparamtable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  static constexpr char kFirst[] = "<param><data name=\"KeepMe\" value=\"2.5\"/></param>";
  kxConstParamTable table;
  table.MergeText(kFirst, sizeof kFirst - 1);
  const size_t before = table.GetCount();
  table.MergeText(reinterpret_cast<const char*>(data), size);
  if (table.GetCount() < before) __builtin_trap();
  float value = 0.0f;
  if (!table.Find("KeepMe", value)) __builtin_trap();
  (void)table.GetFloat("GrdPowRcvRate");
  (void)table.FindValue("");
  // The same text again changes no count.
  const size_t after = table.GetCount();
  table.MergeText(reinterpret_cast<const char*>(data), size);
  if (table.GetCount() != after) __builtin_trap();
  table.Clear();
  return 0;
}
