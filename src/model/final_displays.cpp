#include "model/final_displays.h"

TFinalDisplays::TFinalDisplays()
    : TParentKeyContainer(FwClassOf<TFinalDisplayBO>(), QStringLiteral("CompetitionID"))
{
}
