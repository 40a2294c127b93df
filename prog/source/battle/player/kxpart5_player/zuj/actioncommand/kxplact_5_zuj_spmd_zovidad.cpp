#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_spmd_zovidad.h"

#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_ZUJ_SPMD_Zovidad, "kxPlAct_5_ZUJ_SPMD_Zovidad", kxPlAct_SpecialMove_Decorator);

namespace {

// The first command of the data whose action is `id`; null for none.
const kxSpmData::Command* FindCommand(const kxSpmData* data, int32_t id) {
  if (data == nullptr || id == 0) return nullptr;
  for (const kxSpmData::Command& command : data->GetCommands())
    if (command.id == id) return &command;
  return nullptr;
}

}  // namespace

void kxReadZovidadCommandLists(kxPlayer_5_ZUJ* owner, const cmnXmlElement* element, const kxSpmData* data) {
  if (owner == nullptr || element == nullptr) return;
  if (const char* text = kxSpmData::FindText(element, "zovidadActID"))
    if (const kxSpmData::Command* c = FindCommand(data, kxSpmData::ParseSpmActionId(text)))
      owner->AddZovidadCommand(c->id, c->command, c->condition);
  if (const char* text = kxSpmData::FindText(element, "originalActID"))
    if (const kxSpmData::Command* c = FindCommand(data, kxSpmData::ParseSpmActionId(text)))
      owner->AddWithdrawnCommand(c->id, c->command, c->condition);
}

kxPlAct_5_ZUJ_SPMD_Zovidad::kxPlAct_5_ZUJ_SPMD_Zovidad(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                       kxPlayerActionManager* manager, const char* name,
                                                       int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), zuj(IsKindOf<kxPlayer_5_ZUJ>(owner)) {}

bool kxPlAct_5_ZUJ_SPMD_Zovidad::LoadParameters(const cmnXmlElement* element, kxSpmData* data) {
  kxReadZovidadCommandLists(zuj, element, data);
  return true;
}

kxPlAct_5_ZUJ_SPMD_ZovidadExecutability::kxPlAct_5_ZUJ_SPMD_ZovidadExecutability(kxPlAct_SpecialMove* inner,
                                                                                 kxPlayer* owner,
                                                                                 kxPlayerActionManager* manager,
                                                                                 const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), zuj(IsKindOf<kxPlayer_5_ZUJ>(owner)) {}

bool kxPlAct_5_ZUJ_SPMD_ZovidadExecutability::IsExecutable(int32_t button) {
  if (zuj == nullptr) return false;
  if (execType == 0 && !zuj->IsZovidad()) return false;
  if (execType == 1 && zuj->IsZovidad()) return false;
  return kxPlAct_SpecialMove_Decorator::IsExecutable(button);
}

bool kxPlAct_5_ZUJ_SPMD_ZovidadExecutability::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "execType", &execType);
  return true;
}
