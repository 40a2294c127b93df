// Middleware sound kit: our own small layer behind the engine's middleware
// sound manager. It keeps the kit's objects (library, voice pool, players,
// streaming buffers, decrypter, cue sheets, ACF, DSP bus setting) as plain
// records and logs every call in order, so that the engine's set-up and
// teardown can be checked call by call. Playback through platform/audio
// comes later; until then players only remember what they were told.
//
// As with a real kit, bad calls (a null handle, an unknown id, a call before
// InitializeLibrary) go to the error callback and are otherwise ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// Every call made since the last ClearCallLog, as "Name" or "Name(argument)".
std::vector<std::string> CallLog();
void ClearCallLog();

}  // namespace mwsound
