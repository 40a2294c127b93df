#pragma once
// One span tag of a marked-up text (a ruby reading over its base text): the
// tag that opened it, the pen positions where it starts and ends, and its
// colour. The markup fills the tag, the start and the colour when it meets
// the tag and the end at the closing tag.

#include "math/zokxcolor.h"
#include "math/zokxvector.h"

struct zokxFont2Param;

struct zokxTextMarkupSpan {
  virtual ~zokxTextMarkupSpan() = default;

  zokxFont2Param* tag = nullptr;  // the run of the opening tag; its text is the reading
  zokxVector2 start = zokxVector2::ZeroVector();
  zokxVector2 end = zokxVector2::ZeroVector();
  zokxColor colour{0.0f, 0.0f, 0.0f, 1.0f};
};
