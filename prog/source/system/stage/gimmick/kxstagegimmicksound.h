#pragma once
// The sound cues of the stage gimmicks: sound effects and voice lines chosen
// by the gimmicks' own small index numbers through two constant tables, and
// two process-wide lists of what they started, so that a gimmick can stop
// everything it started (time stop, battle end, reset) without touching a
// voice slot that another sound has taken since. The stage object list
// drops the finished entries once a frame. Main thread only; no lock.

#include <cstdint>

struct zokxVector3;

namespace kxStageGimmickSound {

constexpr int32_t kSeCount = 52;
constexpr int32_t kVoiceCount = 82;
// The music entry of the sound system whose cues are the gimmick voices.
constexpr int32_t kVoiceBgmEntry = 2;
// The sound the gimmick base plays with a gimmick's start lettering.
constexpr int32_t kDirectionSoundId = 17;
constexpr int32_t kDirectionSoundPitch = 500;

// The sound id of a sound-effect index, -1 for none or an index outside.
int32_t GetSeId(int32_t index);
// The voice cue of a voice index (-1 none) and its name ("" without cue).
int32_t GetVoiceCue(int32_t index);
const char* GetVoiceName(int32_t index);

// Plays the index's sound and keeps {id, slot} when it got a slot.
void PlaySe(int32_t index);
// The same at a world position.
void PlaySeAt(int32_t index, const zokxVector3& position);
// Plays the index's voice cue on music player 0 and keeps its handle.
void PlayVoice(int32_t index);
// Stops every kept sound effect whose slot still plays its id, then forgets
// them all.
void StopAllSe();
// Stops every kept voice, then forgets them.
void StopAllVoices();
// Forgets the voices that no longer play and the sound effects whose slot
// is free.
void Purge();
// Forgets both lists without stopping anything.
void ClearLists();
// Sound 17 at pitch 500; its slot is not kept.
void PlayDirectionSound();

// The kept entries (for the stage and its tests).
int32_t GetSeEntryCount();
int32_t GetVoiceEntryCount();

}  // namespace kxStageGimmickSound
