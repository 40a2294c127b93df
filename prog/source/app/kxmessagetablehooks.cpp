// The game root's message-table hooks on the framework's message manager.
#include "kxframework.h"
#include "sys/kxgameservicehooks.h"
#include "ui/kxmessagemanager.h"

namespace {

// The start-up's table joins the group of every table (-1).
void RegisterMessageTable(const char* path, const char* tableName) {
  if (kxMessageManager* messages = kxFramework::Get().messages) messages->AddTableByName(path, tableName, -1);
}

void UnloadMessageTables() {
  if (kxMessageManager* messages = kxFramework::Get().messages) messages->RemoveAll();
}

}  // namespace

void kxInstallMessageTableHooks() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.registerMessageTable = &RegisterMessageTable;
  hooks.unloadMessageTables = &UnloadMessageTables;
  kxSetGameServiceHooks(&hooks);
}
