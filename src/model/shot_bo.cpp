#include "model/shot_bo.h"

#include "model/table_conventions.h"

TShotWrapper::TShotWrapper()
{
  SetTableName(*this, QStringLiteral("Shots"));
}
