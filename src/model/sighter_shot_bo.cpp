#include "model/sighter_shot_bo.h"

#include "model/table_conventions.h"

TSighterShotWrapper::TSighterShotWrapper()
{
  SetTableName(*this, QStringLiteral("SighterShots"));
}
