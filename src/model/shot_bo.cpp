#include "model/shot_bo.h"

TShotWrapper::TShotWrapper()
{
  SetName(QStringLiteral("Shots"));
}
