#include "model/final_total.h"

#include "framework/container.h"
#include "framework/number_format.h"

#include <algorithm>

namespace
{
const QStringList &FinalKey()
{
  static const QStringList key{QStringLiteral("FinalID"), QStringLiteral("FinalNumber")};
  return key;
}

QString ValueText(double value)
{
  return FormatFloat(QStringLiteral("#0.0"), value, UserFormatSettings());
}
} // namespace

TFinalTotal::TFinalTotal()
{
  GetRelations().AddRelation(QStringLiteral("FinalShots"), FwClassOf<TFinalShotBO>(), FinalKey(), FinalKey(),
                             QString());
  GetRelations().AddRelation(QStringLiteral("FinalShootOffShots"), FwClassOf<TFinalShootOffShotBO>(),
                             FinalKey(), FinalKey(), QString());
}

TFwCustomContainer &TFinalTotal::GetShots() const
{
  return *GetRelations().RelationByName(u"FinalShots")->GetContainer();
}

TFwCustomContainer &TFinalTotal::GetShootOffShots() const
{
  return *GetRelations().RelationByName(u"FinalShootOffShots")->GetContainer();
}

int TFinalTotal::GetShotCount() const
{
  return GetShots().GetCount();
}

TFinalShotBO *TFinalTotal::GetShot(int index) const
{
  return GetShots().ItemAs<TFinalShotBO>(index);
}

int TFinalTotal::GetShootOffShotCount() const
{
  return GetShootOffShots().GetCount();
}

TFinalShootOffShotBO *TFinalTotal::GetShootOffShot(int index) const
{
  return GetShootOffShots().ItemAs<TFinalShootOffShotBO>(index);
}

TFinalShotBO *TFinalTotal::AddShot()
{
  TFinalShotBO *shot = GetShots().AddAs<TFinalShotBO>();
  shot->SetFinalID(GetFinalID());
  shot->SetFinalNumber(GetFinalNumber());
  return shot;
}

TFinalShootOffShotBO *TFinalTotal::AddShootOffShot()
{
  TFinalShootOffShotBO *shot = GetShootOffShots().AddAs<TFinalShootOffShotBO>();
  shot->SetFinalID(GetFinalID());
  shot->SetFinalNumber(GetFinalNumber());
  return shot;
}

TFinalShotBO *TFinalTotal::FindShot(int shotNumber) const
{
  const int guess = shotNumber - 1;
  if (guess >= 0 && guess < GetShotCount() && GetShot(guess)->GetShotNumber() == shotNumber)
    return GetShot(guess);
  for (int i = 0; i < GetShotCount(); ++i)
  {
    TFinalShotBO *shot = GetShot(i);
    if (shot->GetShotNumber() == shotNumber)
      return shot;
  }
  return nullptr;
}

TFinalShotBO *TFinalTotal::FindLastExistingShot(int first, int last) const
{
  const int guess = last - 1;
  if (last > 0 && guess < GetShotCount())
  {
    TFinalShotBO *shot = GetShot(guess);
    if (shot->GetShotNumber() == last && shot->IsExisting())
      return shot;
  }
  for (int i = GetShotCount() - 1; i >= 0; --i)
  {
    TFinalShotBO *shot = GetShot(i);
    const int number = shot->GetShotNumber();
    if (shot->IsExisting() && number >= first && number <= last)
      return shot;
  }
  return nullptr;
}

TFinalShootOffShotBO *TFinalTotal::FindShootOffShot(int shotNumber, int shootOffNumber) const
{
  for (int i = 0; i < GetShootOffShotCount(); ++i)
  {
    TFinalShootOffShotBO *shot = GetShootOffShot(i);
    if (shot->GetShotNumber() == shotNumber && shot->GetShootOffNumber() == shootOffNumber)
      return shot;
  }
  return nullptr;
}

TFinalShootOffShotBO *TFinalTotal::FindLastExistingShootOffShot(int shotNumber) const
{
  for (int i = GetShootOffShotCount() - 1; i >= 0; --i)
  {
    TFinalShootOffShotBO *shot = GetShootOffShot(i);
    if (shot->IsExisting() && (shotNumber == -1 || shot->GetShotNumber() == shotNumber))
      return shot;
  }
  return nullptr;
}

int TFinalTotal::GetHighestShotNumber() const
{
  int highest = 0;
  for (int i = 0; i < GetShotCount(); ++i)
    highest = std::max(highest, GetShot(i)->GetShotNumber());
  return highest;
}

QString TFinalTotal::GetShotText(int shotNumber) const
{
  for (int i = 0; i < GetShotCount(); ++i)
  {
    const TFinalShotBO *shot = GetShot(i);
    if (shot->GetShotNumber() == shotNumber)
      return shot->IsShotNull() ? QString() : ValueText(shot->GetShot());
  }
  return QString();
}

QString TFinalTotal::GetShootOffShotText(int shotNumber, int shootOffNumber) const
{
  const TFinalShootOffShotBO *shot = FindShootOffShot(shotNumber, shootOffNumber);
  if (!shot || shot->IsShotNull())
    return QString();
  return ValueText(shot->GetShot());
}

QString TFinalTotal::GetLastShootOffShotText(int shotNumber) const
{
  for (int i = GetShootOffShotCount() - 1; i >= 0; --i)
  {
    const TFinalShootOffShotBO *shot = GetShootOffShot(i);
    if (shot->GetShotNumber() == shotNumber)
      return shot->IsShotNull() ? QString() : ValueText(shot->GetShot());
  }
  return QString();
}

double TFinalTotal::GetShotSum(int first, int last) const
{
  double sum = 0.0;
  for (int i = 0; i < GetShotCount(); ++i)
  {
    const TFinalShotBO *shot = GetShot(i);
    const int number = shot->GetShotNumber();
    if (number >= first && number <= last && !shot->IsShotNull())
      sum += shot->GetShot();
  }
  return sum;
}

QString TFinalTotal::GetShotSumText(int first, int last) const
{
  if (GetShotCount() == 0)
    return QString();
  return ValueText(GetShotSum(first, last));
}

double TFinalTotal::GetShootOffSum(int shotNumber, int first, int last) const
{
  double sum = 0.0;
  for (int i = 0; i < GetShootOffShotCount(); ++i)
  {
    const TFinalShootOffShotBO *shot = GetShootOffShot(i);
    const int number = shot->GetShootOffNumber();
    if (shot->GetShotNumber() == shotNumber && number >= first && number <= last && !shot->IsShotNull())
      sum += shot->GetShot();
  }
  return sum;
}

void TFinalTotal::TrimTrailingEmptyShots()
{
  for (int i = GetShotCount() - 1; i >= 0; --i)
  {
    TFinalShotBO *shot = GetShot(i);
    if (!shot->IsShotNull())
      return;
    shot->MarkDeleted();
  }
}

void TFinalTotal::SortShots()
{
  GetShots().Sort(QStringLiteral("ShotNumber ASC"));
  GetShootOffShots().Sort(QStringLiteral("ShotNumber ASC, ShootOffNumber ASC"));
}

void TFinalTotal::AfterLoad()
{
  TFinalTotalBO::AfterLoad();
  SortShots();
}

void TFinalTotal::BeforeStore()
{
  TFinalTotalBO::BeforeStore();
  const int finalID = GetFinalID();
  const int finalNumber = GetFinalNumber();
  // A stored position whose key changed is moved by its own UPDATE, and the
  // database carries the shots stored under the old key along (their
  // foreign keys cascade on update). For those shots the new key is then
  // the stored one, so their own UPDATE must look for them there.
  const TFwCustomField &ownID = FW_FIELD(u"FinalID");
  const TFwCustomField &ownNumber = FW_FIELD(u"FinalNumber");
  const bool moves = IsExisting() && GetInDatabase() && (ownID.IsModified() || ownNumber.IsModified());
  const auto writeKey = [&](TFwCustomObject &shot)
  {
    TFwCustomField &id = shot.FW_FIELD(u"FinalID");
    TFwCustomField &number = shot.FW_FIELD(u"FinalNumber");
    const bool carried = moves && shot.GetInDatabase() && !id.IsModified() && !number.IsModified() &&
                         id.GetOriginalAsInteger() == ownID.GetOriginalAsInteger() &&
                         number.GetOriginalAsInteger() == ownNumber.GetOriginalAsInteger();
    id.SetAsInteger(finalID);
    number.SetAsInteger(finalNumber);
    if (carried)
    {
      id.AcceptChanges();
      number.AcceptChanges();
    }
  };
  for (int i = 0; i < GetShotCount(); ++i)
    writeKey(*GetShot(i));
  for (int i = 0; i < GetShootOffShotCount(); ++i)
    writeKey(*GetShootOffShot(i));
}

void TFinalTotal::AfterStore()
{
  TFinalTotalBO::AfterStore();
  GetShots().RemoveDeleted();
  GetShootOffShots().RemoveDeleted();
}
