#pragma once
// The game's input devices in the engine: the keyboard bindings of the
// binding store (config.ini, or the defaults) handed to the engine's four
// virtual keyboards, and the pad back end the engine reads controllers and
// drives their motors through.

// Copies every binding set of the store into the engine's virtual keyboards
// (profile p, set s into keyboard record p, set s: profile 0 is keyboard A
// in battle, 1 keyboard A in menus, 2 and 3 keyboard B). Nothing without the
// engine's system object. Called at start-up and after every change of the
// store.
void kxApplyKeyBindings();
// Whether the engine's bindings equal the store's.
bool kxKeyBindingsApplied();

// GameMain, before the engine library starts (the engine's pad manager
// takes the back end when it is made): the pad back end, the one already
// installed (a test's scripted pads) or the SDL one.
void kxInstallInputDevices();
// Undoes the back end installed by kxInstallInputDevices.
void kxRemoveInputDevices();
// Whether a pad back end is installed for the process.
bool kxInputDevicesInstalled();
