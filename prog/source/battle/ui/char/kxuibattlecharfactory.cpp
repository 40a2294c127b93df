// The fighter meter table: which character id carries which meter, in the
// stored order (the first row with an id counts; ids 34, 88 and 102 share
// the corpse meter).
#include "battle/ui/char/kxuibattlechar.h"
#include "battle/ui/char/kxuibattlechar_5_joq.h"
#include "battle/ui/char/kxuibattlecharcorpse.h"
#include "battle/ui/char/kxuibattlechargauge.h"
#include "battle/ui/char/kxuibattlecharslot.h"
#include "battle/ui/char/kxuibattlecharstate.h"
#include "kxkernelmemory.h"

namespace {

struct MeterRow {
  int32_t charaId;
  kxUiBattleChar* (*make)();
};

template <class T>
kxUiBattleChar* Make() {
  return kxNew<T>();
}

const MeterRow kMeters[] = {
    {3, &Make<kxUiBattleChar_2_WEZ>},   {24, &Make<kxUiBattleChar_3_JUQ>}, {28, &Make<kxUiBattleChar_3_QAZ>},
    {87, &Make<kxUiBattleChar_3_VEJ>},  {92, &Make<kxUiBattleChar_3_VUZ>}, {30, &Make<kxUiBattleChar_4_ZUK>},
    {31, &Make<kxUiBattleChar_4_WUJ>},  {27, &Make<kxUiBattleChar_5_XEJ>}, {8, &Make<kxUiBattleChar_5_JOQ>},
    {93, &Make<kxUiBattleChar_5_WOJ>},  {43, &Make<kxUiBattleChar_6_WEK>}, {23, &Make<kxUiBattleChar_6_VUJ>},
    {97, &Make<kxUiBattleChar_6_QAW>},  {4, &Make<kxUiBattleChar_7_QEK>},  {39, &Make<kxUiBattleChar_7_QAV>},
    {34, &Make<kxUiBattleCharCorpse>},  {88, &Make<kxUiBattleCharCorpse>}, {99, &Make<kxUiBattleChar_A_AAA>},
    {101, &Make<kxUiBattleChar_H_HHH>}, {79, &Make<kxUiBattleChar_X_WWW>}, {102, &Make<kxUiBattleCharCorpse>},
    {109, &Make<kxUiBattleChar_T_TTT>},
};

}  // namespace

kxUiBattleChar* kxCreateFighterMeter(int32_t charaId) {
  for (const MeterRow& row : kMeters)
    if (row.charaId == charaId) return row.make();
  return nullptr;
}

const kxUiPartDesc* kxGetFighterMeterPartTable(int32_t charaId, int32_t* count) {
  *count = 0;
  kxUiBattleChar* meter = kxCreateFighterMeter(charaId);
  if (meter == nullptr) return nullptr;
  // The tables are static; the meter only names its own.
  const kxUiPartDesc* table = meter->GetPartTable(count);
  kxDelete(meter);
  return table;
}
