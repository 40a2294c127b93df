#pragma once
// The game's hooks into the user-interface elements: the configured screen
// size that screen shades cover, and what key icons ask of the game (the
// pad key configuration, the keyboard bindings of config.ini and whether an
// online duel runs), the maker of the game's text element, and the last
// battle's grade and duel mode that the point reward window shows.

void kxInstallUiElementHooks();
