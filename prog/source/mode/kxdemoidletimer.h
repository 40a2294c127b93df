#pragma once
// The attract demo's idle timer: while the demo plays a battle (kxGame's
// demo-play flag) the timer counts down and ends the demo; a screen that
// waits for the player switches it off. The attract demo itself is not
// built yet: the timer is only kept here for the screens that switch it.

#include <cstdint>

// Switches the timer off (-1) while the demo-play flag is set; otherwise
// the timer is left unchanged (the seconds are not used).
void SetDemoIdleTimer(int32_t seconds);
// The timer's value; -1 while it is off.
int32_t GetDemoIdleTimer();
