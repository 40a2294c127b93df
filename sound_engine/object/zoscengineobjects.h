// Engine-wide objects the voices share: the default player (made on first
// use from the default player record, forgotten when a new run starts) and
// the configuration object that makes the voices' insert effects.
#pragma once

#include "core/zoscdescriptors.h"

class zoscPlayer;
class zoscEffectFactory;

// The record the default player is made from (null: a player without
// limits). Setting it forgets a default player made from an earlier one.
void zoscSetDefaultPlayerRecord(const zoscPlayerDesc* record);
const zoscPlayerDesc* zoscGetDefaultPlayerRecord();
// The default player of the current run, made and linked on first use;
// null without memory.
zoscPlayer* zoscGetDefaultPlayer();

// The configuration object of the run (null: none loaded).
void zoscSetConfigObject(zoscEffectFactory* config);
zoscEffectFactory* zoscGetConfigObject();
