#include "model/sighter_shot_bo.h"

TSighterShotWrapper::TSighterShotWrapper()
{
  SetName(QStringLiteral("SighterShots"));
}
