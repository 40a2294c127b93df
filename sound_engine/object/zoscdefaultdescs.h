// Default descriptors for clients that build configuration records
// themselves: each writes its template's name and the id -1, then the
// template's defaults; the descriptor's byte size is left to the caller.
#pragma once

#include "core/zoscdescriptors.h"

void zoscInitBusSettingsDesc(zoscBusSettingsDesc* out);  // "DefaultBusSettings"
void zoscInitRandDesc(zoscRandDesc* out);                // "DefaultRandomizer"
void zoscInitSpeakerSetDesc(zoscSpeakerSetDesc* out);    // "DefaultSpeakerset"
void zoscInitGraphDesc(zoscGraphDesc* out);              // "DefaultGraph"
void zoscInitFxPresetDesc(zoscFxPresetDesc* out);        // "DefaultFx"
void zoscInitDuckDesc(zoscDuckDesc* out);                // "DefaultDucking"
void zoscInitBusDesc(zoscBusDesc* out);                  // "DefaultBus"
void zoscInitGroupDesc(zoscGroupDesc* out);              // "DefaultGroup"

// "DefaultTone": the tone record's defaults; the variation block is the
// shared block of zeros.
void zoscInitToneDesc(zoscToneDesc* out);
void* zoscSharedToneVariation();
