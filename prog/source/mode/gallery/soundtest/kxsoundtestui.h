#pragma once
// What the sound test's screens share of the menu input, the UI sounds and
// the common menu (its key-help bar, its description line and its guide).

#include <cstdint>

class kxUiAnm;
class kxUiCmnMenu;
class kxUiKeyHelpApp;

// The menu pad's fresh presses with the pad bits of key-help entries
// clicked this frame, and its repeating presses; 0 without a pad.
uint32_t kxSoundTestTriggered();
uint32_t kxSoundTestRepeat();
bool kxSoundTestDecide(uint32_t triggered);
bool kxSoundTestCancel(uint32_t triggered);
void kxSoundTestPlaySound(int32_t id);
kxUiCmnMenu* kxSoundTestCmnMenu();
kxUiKeyHelpApp* kxSoundTestKeyHelp();
// The common menu's description line shows the text of that id (null
// empties it).
void kxSoundTestSetHelpLine(const char* textId);
void kxSoundTestSay(uint32_t guideKey);
// True while the guide speaks. With `triggered` holding the skip bit
// (0x08), decide or cancel, the line is ended first.
bool kxSoundTestGuideBusy(uint32_t triggered);
// A missing animation counts as finished.
bool kxSoundTestAnmFinished(const kxUiAnm* anm);
// Visible, time 0, the speed, playing; nothing for null.
void kxSoundTestPlayFrom0(kxUiAnm* anm, float speed);
