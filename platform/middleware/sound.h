// Middleware sound kit: our own small layer behind the engine's middleware
// sound manager. It keeps the kit's objects (library, voice pool, players,
// streaming buffers, decrypter, cue sheets, ACF, DSP bus setting) as plain
// records and logs the set-up and teardown calls in order, so that the
// engine's set-up and teardown can be checked call by call.
//
// Playback: cue sheets and the ACF are images in formats of our own
// (tools/content/kitsoundbuilder.h): a cue sheet holds named cues of 16-bit
// PCM, the ACF the DSP bus setting names and the AISAC controls, each with a
// gain at value 0 and at value 1. A player plays cues of a sheet with its
// volume, its fade time (in at the start, out at a release), its AISAC
// gains and its pause; once an output device is attached the kit's own
// thread renders every playback into a source of that device, which the
// device sums with its other sources.
//
// As with a real kit, bad calls (a null handle, an unknown id, a call before
// InitializeLibrary) go to the error callback and are otherwise ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::audio {
class Device;
}

namespace mwsound {

struct VoicePool;
struct Player;
struct Decrypter;
struct CueSheet;

using ErrorFn = void (*)(const char* message, void* user);
using AllocFn = void* (*)(void* user, size_t size);
using FreeFn = void (*)(void* user, void* ptr);

void SetErrorCallback(ErrorFn callback, void* user);
// Memory for work areas the kit sizes itself (the DSP bus setting's).
void SetMemoryCallbacks(AllocFn alloc, FreeFn free, void* user);

bool InitializeLibrary();
void FinalizeLibrary();
bool IsInitialized();

VoicePool* CreateVoicePool(int32_t voices, int32_t channels, int32_t sampleRate);
void FreeVoicePool(VoicePool* pool);

Player* CreatePlayer();
// Stops what the player plays: at once, or with the release phase.
void StopPlayer(Player* player, bool immediately);
void DestroyPlayer(Player* player);

// Streaming buffer (D-BAS); ids are 0 and up, -1 on failure.
int32_t CreateDbas(int32_t streams, int32_t bufferBytes);
void DestroyDbas(int32_t id);

Decrypter* CreateDecrypter(uint64_t key);
void DestroyDecrypter(Decrypter* decrypter);

CueSheet* LoadCueSheet(const char* name);
void ReleaseCueSheet(CueSheet* sheet);
// The oldest cue sheet still held, null when none is.
CueSheet* FirstCueSheet();
int32_t CueSheetCount();

void RegisterAcf(const char* path);
// Nothing when no ACF is registered.
void UnregisterAcf();
bool IsAcfRegistered();

// Attaches a DSP bus setting to the default rack. Without a work area the
// kit allocates one through the memory callbacks and frees it on detach.
void AttachDspBusSetting(const char* name, void* work, int32_t workSize);
void DetachDspBusSetting();
// Name of the attached setting, empty when none is attached.
std::string AttachedDspBusSetting();

// ---- playback
// A cue sheet from an image (copied); null and an error for a bad image.
CueSheet* LoadCueSheetData(const char* name, const void* data, size_t size);
int32_t CueCount(const CueSheet* sheet);
// Null outside the sheet.
const char* CueName(const CueSheet* sheet, int32_t cue);
// -1 for a name the sheet does not hold.
int32_t CueIdByName(const CueSheet* sheet, const char* name);
// Milliseconds; -1 outside the sheet.
int32_t CueLengthMs(const CueSheet* sheet, int32_t cue);
// Registers an ACF image; false (and an error) for a bad one.
bool RegisterAcfData(const void* data, size_t size);

// Player status: stopped, preparing, playing, every playback ended, error.
enum PlayerStatus : int32_t { kStop = 0, kPrep = 1, kPlaying = 2, kPlayEnd = 3, kError = 4 };
void SetPlayerCue(Player* player, CueSheet* sheet, int32_t cue);
// Fade-in at a start and fade-out at a release, milliseconds; above 10,000
// refused with an error.
void SetPlayerFadeTime(Player* player, int32_t milliseconds);
int32_t PlayerFadeTime(const Player* player);
// Starts the cue set last: the playback id, 0 (and an error) without a
// cue.
uint32_t StartPlayer(Player* player);
void SetPlayerVolume(Player* player, float volume);
float PlayerVolume(const Player* player);
void PausePlayer(Player* player, bool paused);
bool IsPlayerPaused(const Player* player);
int32_t GetPlayerStatus(const Player* player);
// The control's value, -1 without an ACF or for a control it lacks.
float GetPlayerAisac(const Player* player, int32_t control);
void SetPlayerAisac(Player* player, int32_t control, float value);
uint32_t PlayerPlayback(const Player* player);
// A playback: 1 preparing, 2 playing, 3 removed.
int32_t GetPlaybackStatus(uint32_t playback);
void StopPlayback(uint32_t playback);
void PausePlayback(uint32_t playback, bool paused);
// Milliseconds played, -1 for a playback that is gone.
int64_t GetPlaybackTimeMs(uint32_t playback);

// The output: with a device the kit's thread renders into a source of it
// (the device is the caller's and stays open until DetachOutput); without
// one nothing is heard and playbacks only advance through Render.
bool AttachOutput(platform::audio::Device* device);
void DetachOutput();
// Renders `frames` interleaved frames of `channels` at `rate` into `out`
// (added to what is there) and advances every playback; the kit's thread
// calls it for each period of the attached device.
void Render(float* out, uint32_t frames, uint32_t channels, uint32_t rate);
// Passes a message to the installed error callback, as the kit's own
// failures do.
void ReportError(const char* message);

// Every call made since the last ClearCallLog, as "Name" or "Name(argument)".
std::vector<std::string> CallLog();
void ClearCallLog();

}  // namespace mwsound
