#pragma once
// The presence table of the game: ids 0-15 with the texts of the messages
// "presence_001_pc" to "presence_015_pc" and "presence_016", handed to the
// framework's presence manager once the message tables are loaded.

#include "network/kxpresencemanager.h"

// The table from the loaded messages; an id whose message is missing is
// left out.
kxPresenceManager::Table kxBuildPresenceTable();
// Hands the table to the framework's presence manager.
void kxSetPresenceTexts();
// Installs kxSetPresenceTexts as the game service hook .setPresenceTexts.
void kxInstallPresenceTextHooks();
