#pragma once
// The framework's screen fade stands still in frames the task manager
// blocks (the online battle's input wait holds the frame this way). Nothing
// without a fade.
void kxSetFadeHoldWhileBlocked(bool hold);
