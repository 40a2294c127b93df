#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_triggerkey.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmbutton.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "zokxhash.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_TriggerKey, "kxPlAct_SPMD_TriggerKey", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_TriggerKey::kxPlAct_SPMD_TriggerKey(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                 kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

uint32_t kxPlAct_SPMD_TriggerKey::GetKeyHash() const { return NameCrc32String(key.c_str()); }

void kxPlAct_SPMD_TriggerKey::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (owner != nullptr) owner->SetKeyedCommand(GetKeyHash(), command);
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

bool kxPlAct_SPMD_TriggerKey::ReadParameters(const cmnXmlElement* element) {
  const char* text = kxSpmData::FindText(element, "key");
  if (text == nullptr || text[0] == '\0') return false;
  key = text;
  command = kxInputCommand{};
  if (const char* pattern = kxSpmData::FindText(element, "pattern"))
    for (const char* c = pattern; *c != '\0'; ++c)
      if (*c >= '1' && *c <= '9') command.steps.push_back({1u << (*c - '1'), 0});
  int32_t trigger = 0;
  if (kxSpmData::ReadInt(element, "trigger", &trigger)) command.kind = kxSpmButtonKindOfId(trigger);
  kxSpmData::ReadInt(element, "enableFrame", &command.window);
  kxSpmData::ReadInt(element, "holdFrame", &holdFrames);
  return true;
}
