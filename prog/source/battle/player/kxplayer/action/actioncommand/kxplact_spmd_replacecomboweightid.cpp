#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_replacecomboweightid.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_ReplaceComboWeightID, "kxPlAct_SPMD_ReplaceComboWeightID",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_ReplaceComboWeightID::kxPlAct_SPMD_ReplaceComboWeightID(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                     kxPlayerActionManager* manager, const char* name,
                                                                     int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_SPMD_ReplaceComboWeightID::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "asOwnerIndex", &asOwnerIndex);
  const int32_t id =
      kxSpmData::ParseSpmIdPair(kxSpmData::FindText(element, "actID"), kxSpmData::FindText(element, "actKind"));
  const char* replaceKind = kxSpmData::FindText(element, "replaceActKind");
  const int32_t replacement = kxSpmData::ParseSpmIdPair(kxSpmData::FindText(element, "replaceID"),
                                                        replaceKind != nullptr ? replaceKind : "spm");
  kxActionComboWeight* weights = manager != nullptr ? manager->GetComboWeight() : nullptr;
  kxComboWeightEntry* entry = weights != nullptr && id != 0 && replacement != 0 ? weights->GetEntry(id) : nullptr;
  if (entry != nullptr) entry->replacementId = replacement;
  return true;
}
