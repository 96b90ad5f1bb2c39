/*
 * A container of editable programs, filtered by CompetitionID as its parent key.
 */
#include "setup/programs.h"

TPrograms::TPrograms() : TParentKeyContainer(FwClassOf<TProgramEditBO>(), QStringLiteral("CompetitionID"))
{
  SetName(QStringLiteral("Programs"));
}
