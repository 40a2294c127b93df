#pragma once
// The state-table runner lives with the story-board bases, below both the
// adventure layer and the cutscene player.
#include "adventure/base/kxstatetabletask.h"
