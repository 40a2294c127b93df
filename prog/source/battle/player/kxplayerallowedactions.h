#pragma once
// Which actions a fighter may take: all 161, or before the fight starts
// only the basic ones (ids 1-12, 143, 145-147 and 152-155), set through the
// fighter's `SetActionsEnabled` so that its own additions apply.

class kxPlayer;

void kxPlayerSetAllowedActions(kxPlayer* fighter, bool all);
// Whether an id is one of the basic actions.
bool kxIsBasicActionId(int id);
