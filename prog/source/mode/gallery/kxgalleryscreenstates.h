#pragma once
// The states a gallery screen's own scene shares (the dictionary, the image
// viewer, the sound test's music player): a pass frame after the load, then
// the run that opens the screen and, once it has closed, takes its result;
// and the shoulder key caps the screens show.

#include <cstdint>

class kxStateTableScene;
class kxUiAnm;
class kxUiCmnBase;

// At the pass state's frame the scene goes on to `next`; the menu moves
// made meanwhile wait for the screen.
void kxGalleryPassState(kxStateTableScene* scene, int32_t phase, int32_t next);
// Entering the run state opens `screen`; at a frame once it has closed (or
// without a screen) `*result` takes its result (0 without one) and the
// scene goes on to `next`.
void kxGalleryRunScreen(kxStateTableScene* scene, int32_t phase, kxUiCmnBase* screen, int32_t* result, int32_t next);
// Every model of the key-cap animation shows the cap of logical button
// `button` for the controller in use.
void kxGallerySetKeyIcon(kxUiAnm* anm, int32_t button);
