#pragma once
// Installs the fighters' own battle loading entries (the files a fighter
// class adds to its side's file set): one line per fighter that has one.

void kxInstallFighterLoadHooks();
