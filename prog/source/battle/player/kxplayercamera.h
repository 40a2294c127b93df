#pragma once
// What the battle camera asks of the two duel fighters: the smash-camera
// request, the animation camera of the current motion, the focus points and
// the partner character (a Stand) that may stand in the way.
//
// The camera words live per duel side here rather than in the fighter
// class; the fighter's motions and actions write them (the smash request,
// the camera animation of a motion with its transition times), the camera
// judge and its operators read them. The battle scene clears both sides
// when a battle begins.

#include <cstdint>

#include "math/zokxvector.h"

class kxCharacterBase;
class kxPlayer;
class zokxAnm;

struct kxPlayerCameraWords {
  // The fighter asks for the smash camera.
  int32_t smashCamera = 0;
  // The animation camera is switched on for the fighter.
  int32_t anmCameraOn = 1;
  // A mirrored fighter mirrors its motion camera as well.
  int32_t reverseCamera = 0;
  // The fighter stands on the screen's near side (the rush camera looks
  // from behind it).
  int32_t screenSide = 0;
  // The transition time a motion camera starts with; below 0 the
  // animation's own transition-in time is used.
  float cameraTransitionTime = -1.0f;
  // The animation of the current motion that carries a camera node (not
  // owned; null while the motion has none), with its transition times.
  zokxAnm* cameraAnm = nullptr;
  float anmInTime = 0.2f;
  float anmOutTime = 0.2f;
};

// The words of a duel side (0 or 1; other values give side 0's).
kxPlayerCameraWords& kxGetPlayerCameraWords(int32_t side);
// Both sides back to their construction values.
void kxResetPlayerCameraWords();

// The fighter asks for the smash camera.
bool kxPlayerIsSmashCamera(const kxPlayer* fighter);
// The fighter's current motion has a camera (its animation has a camera
// node) and the animation camera is switched on: the animation and its
// transition-in and transition-out times; false (outputs untouched)
// otherwise.
bool kxPlayerFindHitResult(const kxPlayer* fighter, zokxAnm** anm, float* inTime, float* outTime);
// The fighter's position raised by 0.65 of its body height (a rider's own,
// not its horse's).
void kxPlayerGetCameraFocus(const kxPlayer* fighter, zokxVector3* out);
// The fighter's partner character (its Stand) while one is registered for
// it; null otherwise.
kxCharacterBase* kxPlayerGetPartnerCharacter(const kxPlayer* fighter);
// The fighter's point the battle cameras centre on (its camera focus).
void kxGetCameraCentre(const kxPlayer* fighter, zokxVector3* out);
// The fighter's camera transition time (-1 none).
float kxPlayerGetCameraTransitionTime(const kxPlayer* fighter);
// The fighter's screen-side flag and reverse-camera flag.
int32_t kxPlayerGetScreenSide(const kxPlayer* fighter);
int32_t kxPlayerGetReverseCamera(const kxPlayer* fighter);
