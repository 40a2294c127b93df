// Any text through the game's XML reader into a skill definition: parsing
// must end quietly, and every per-kind array must hold exactly the entries
// its count says were filled (animations may stop early after an inherit).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "battle/skill/kxskilldefinition.h"
#include "cmn/xml/cmnxml.h"

namespace {

void Check(const kxSkillDefinition& def) {
  uint32_t mask = 0;
  for (int32_t id = 0; id < kSkillActionCount; ++id) {
    const kxSkillActionDef* a = def.actions[id];
    if (a == nullptr) continue;
    mask |= 1u << id;
    if (a->soundCount != a->sounds.size()) __builtin_trap();
    if (a->hitShapeCount != a->hitShapes.size()) __builtin_trap();
    if (a->eventCount != a->events.size()) __builtin_trap();
    if (a->groundEffectCount != a->groundEffects.size()) __builtin_trap();
    if (a->animationCount > a->animations.size()) __builtin_trap();
    if (a->animationInherit == 0 && a->animationCount != a->animations.size()) __builtin_trap();
    if (a->addEffects.size() != a->addLetterings.size()) __builtin_trap();
    for (uint32_t e = 0; e < a->eventCount; ++e) {
      const kxSkillEventEntry& ev = a->events[e];
      if (ev.effectCount < 0 || ev.effectCount > kSkillEventEffectCount) __builtin_trap();
      for (const kxSkillEventEffect& fx : ev.effects) {
        if (fx.name.text[31] != '\0' || fx.shotType < 0) __builtin_trap();
      }
    }
    for (const kxSkillAddEffect& fx : a->addEffects) {
      if (fx.id < 5) __builtin_trap();
    }
    for (const auto& [index, damage] : a->damages) {
      if (index != damage.index) __builtin_trap();
    }
  }
  if (mask != def.definedActionMask) __builtin_trap();
  if (def.idName.text[31] != '\0') __builtin_trap();
  for (const auto& path : def.filePaths) {
    if (std::memchr(path, 0, sizeof path) == nullptr) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);  // adds the terminator
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  cmnXml::Parse(&root, text.c_str());
  kxSkillDefinition def;
  if (def.Parse(root) != 1) __builtin_trap();
  Check(def);
  // Every action element of the text, parsed on its own, keeps the same rules.
  if (root != nullptr) {
    for (const char* list : {"Actions", "GenActions"}) {
      const cmnXmlElement* e = root->FindChild(list);
      for (const cmnXmlElement* a = e != nullptr ? e->firstChild : nullptr; a != nullptr; a = a->nextSibling)
        def.ParseAction(a);
    }
    Check(def);
  }
  cmnXml::Free(&root);
  return 0;
}
