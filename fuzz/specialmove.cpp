// A fighter's special-move text: any bytes parse into entries and commands
// or into none, and every attribute of a kept element reads through the
// special-move notations without fault.
#include <cstddef>
#include <cstdint>

#include "battle/player/kxplayer/action/kxspmdata.h"
#include "cmn/xml/cmnxml.h"

namespace {

void ReadEveryAttribute(const cmnXmlElement* element) {
  if (element == nullptr) return;
  for (const cmnXmlAttribute* a = element->firstAttribute; a != nullptr; a = a->next) {
    int32_t i = 0;
    float f = 0.0f;
    kxSpmData::ReadActionId(element, a->name, &i);
    kxSpmData::ReadAnimationId(element, a->name, &i);
    kxSpmData::ReadBool(element, a->name, &i);
    kxSpmData::ReadInt(element, a->name, &i);
    kxSpmData::ReadFloat(element, a->name, &f);
    (void)kxSpmData::ParseSpmEffectIndex(a->value);
    (void)kxSpmData::ParseNmmActionId(a->value);
    (void)kxSpmData::ParseSpmNumberActionId(a->value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxSpmData spm;
  spm.Parse(reinterpret_cast<const char*>(data), size);
  for (const kxSpmData::Entry& entry : spm.GetEntries()) {
    if (entry.element == nullptr) __builtin_trap();
    ReadEveryAttribute(entry.element);
    for (const cmnXmlElement* d : entry.decorators) ReadEveryAttribute(d);
  }
  for (const kxSpmData::Command& command : spm.GetCommands()) {
    for (const kxInputCommand::Step& step : command.command.steps)
      if (step.condition == 0) __builtin_trap();  // one bit of the key
  }
  // A second text replaces the first whole.
  spm.Parse("<spm/>", 6);
  if (!spm.GetEntries().empty() || !spm.GetCommands().empty()) __builtin_trap();
  return 0;
}
