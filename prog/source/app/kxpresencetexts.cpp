#include "app/kxpresencetexts.h"

#include <cstdio>

#include "kxframework.h"
#include "sys/kxgameservicehooks.h"
#include "ui/kxmessagemanager.h"

namespace {

constexpr int32_t kPresenceIds = 16;

}  // namespace

kxPresenceManager::Table kxBuildPresenceTable() {
  kxPresenceManager::Table table;
  const kxMessageManager* messages = kxFramework::Get().messages;
  if (messages == nullptr) return table;
  char key[24];
  for (int32_t id = 0; id < kPresenceIds; ++id) {
    // The last status has no "_pc" form.
    if (id + 1 < kPresenceIds)
      std::snprintf(key, sizeof key, "presence_%03d_pc", static_cast<int>(id + 1));
    else
      std::snprintf(key, sizeof key, "presence_%03d", static_cast<int>(id + 1));
    const kxMessageRecord* record = messages->FindById(key);
    if (record != nullptr && record->text != nullptr) table[id] = record->text;
  }
  return table;
}

void kxSetPresenceTexts() {
  if (kxPresenceManager* presence = kxFramework::Get().presence) presence->SetTable(kxBuildPresenceTable());
}

void kxInstallPresenceTextHooks() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.setPresenceTexts = &kxSetPresenceTexts;
  kxSetGameServiceHooks(&hooks);
}
