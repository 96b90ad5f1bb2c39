#pragma once

// A match shot of a totals row (table Shots). Shots are loaded and stored
// with their totals row, never through a container of their own.

#include "model/custom_shot_wrapper.h"

class TShotWrapper : public TCustomShotWrapper
{
  FW_CLASS(TShotWrapper)

public:
  TShotWrapper();
};

// The key is composite: no key trigger.
class TShotBO : public TShotWrapper
{
  FW_CLASS(TShotBO)
};
