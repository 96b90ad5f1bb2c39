#pragma once

// A sighting shot of a totals row (table SighterShots): it counts for nothing
// and has the columns of a match shot.

#include "model/custom_shot_wrapper.h"

class TSighterShotWrapper : public TCustomShotWrapper
{
  FW_CLASS(TSighterShotWrapper)

public:
  TSighterShotWrapper();
};

// The key is composite: no key trigger.
class TSighterShotBO : public TSighterShotWrapper
{
  FW_CLASS(TSighterShotBO)
};
