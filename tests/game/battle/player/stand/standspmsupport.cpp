#include "standspmsupport.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "cmn/xml/cmnxmlattribute.h"
#include "cmn/xml/cmnxmlelement.h"
#include "kxkernelmemory.h"

namespace testsupport {

namespace {

const char* TypeOf(const cmnXmlElement* element) {
  const cmnXmlAttribute* type = element != nullptr ? element->FindAttribute("type") : nullptr;
  return type != nullptr ? type->value : nullptr;
}

}  // namespace

kxPlAct_SpecialMove* LoadStandMove(kxPlayer& owner, const std::string& type, const SpmAttributes& attributes,
                                   const std::vector<SpmIdSpec>& decorators) {
  SpmIdSpec move{"spm", "1", type};
  move.extra = attributes;
  SpmDataBuilder builder("7stn");
  builder.Move(move);
  for (const SpmIdSpec& d : decorators) builder.Decorator(d);
  const std::string text = builder.Text();
  kxSpmData data;
  data.Parse(text.data(), text.size());
  if (data.GetEntries().size() != 1) return nullptr;
  const kxSpmData::Entry& entry = data.GetEntries()[0];
  kxPlAct_SpecialMove* outer = owner.CreateSpecialMove(zokxString(TypeOf(entry.element)), "spm", 6);
  if (outer == nullptr) return nullptr;
  outer->LoadParameters(entry.element, &data);
  for (const cmnXmlElement* element : entry.decorators) {
    kxPlAct_SpecialMove* d = owner.CreateSpmDecorator(zokxString(TypeOf(element)), outer, "spm", 6);
    if (d == nullptr) {
      kxDelete(outer);
      return nullptr;
    }
    d->LoadParameters(element, &data);
    outer = d;
  }
  if (!owner.GetActionManager().RegisterAction(entry.id, outer)) {
    kxDelete(outer);
    return nullptr;
  }
  return outer;
}

void SetCancelMask(kxPlayer& owner, uint32_t mask) {
  const kxCancelMaskEvent set{-1, mask, kxCancelMaskEvent::kSet, 0u, 0u};
  owner.GetActionManager().AddInputCommand(&set);
}

}  // namespace testsupport
