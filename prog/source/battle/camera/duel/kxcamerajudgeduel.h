#pragma once
// The duel camera of screen 0: which of its operator slots is current.
// Slots: 0 main duel camera, 1 smash, 2 fighter animation, 3 stage gimmick,
// 4 situation finish, 5 rush speed compare, 6 direction; slot 7 counts as
// slot 0. Each query answers false while screen 0 has no camera table.

// The current slot is neither 0 nor 7: an animation camera runs.
bool kxIsCameraAnimating();
// The current slot is 0, 1 or 7: the camera follows the fighters.
bool kxIsCameraFree();
// The current slot is 1.
bool kxIsSmashCamera();
