#include "model/target.h"

#include "framework/container.h"
#include "model/table_conventions.h"

TTarget::TTarget()
{
  AddAutoIncrementPK(*this, QStringLiteral("TargetID"));
  GetRelations().AddRelation(QStringLiteral("TargetRings"), FwClassOf<TTargetRingBO>(),
                             {QStringLiteral("TargetID")}, {QStringLiteral("TargetID")},
                             QStringLiteral("RingWidth"));
}

TFwCustomContainer &TTarget::GetTargetRings() const
{
  return *GetRelations().RelationByName(u"TargetRings")->GetContainer();
}

int TTarget::GetTargetRingCount() const
{
  return GetTargetRings().GetCount();
}

TTargetRingBO *TTarget::GetTargetRing(int index) const
{
  return GetTargetRings().ItemAs<TTargetRingBO>(index);
}

TTargetRingBO *TTarget::AddTargetRing()
{
  return GetTargetRings().AddAs<TTargetRingBO>();
}

void TTarget::RemoveTargetRing(TTargetRingBO *ring)
{
  GetTargetRings().Remove(ring);
}

void TTarget::MarkAllRingsDeleted()
{
  for (int i = 0; i < GetTargetRingCount(); ++i)
    GetTargetRing(i)->MarkDeleted();
}

TTargetRingBO *TTarget::FindRingByNumber(int ringNumber) const
{
  for (int i = 0; i < GetTargetRingCount(); ++i)
  {
    TTargetRingBO *ring = GetTargetRing(i);
    if (!ring->IsDeleted() && ring->GetRingNumber() == ringNumber)
      return ring;
  }
  return nullptr;
}

TTargetRingBO *TTarget::FindHitRing(double distance) const
{
  TTargetRingBO *best = nullptr;
  double bestRadius = 0.0;
  for (int i = 0; i < GetTargetRingCount(); ++i)
  {
    TTargetRingBO *ring = GetTargetRing(i);
    if (ring->GetRingNumber() < 0)
      continue;
    const double radius = ring->GetRingWidth() / 2.0;
    // Strictly smaller: of equal radii the first ring stays.
    if (distance <= radius && (!best || radius < bestRadius))
    {
      best = ring;
      bestRadius = radius;
    }
  }
  return best;
}

TTargetRingBO *TTarget::FindInnerRing(double distance) const
{
  TTargetRingBO *best = nullptr;
  double bestRadius = 0.0;
  for (int i = 0; i < GetTargetRingCount(); ++i)
  {
    TTargetRingBO *ring = GetTargetRing(i);
    if (ring->GetRingNumber() < 0)
      continue;
    const double radius = ring->GetRingWidth() / 2.0;
    if (radius < distance && (!best || radius > bestRadius))
    {
      best = ring;
      bestRadius = radius;
    }
  }
  return best;
}

void TTarget::BeforeStore()
{
  TTargetBO::BeforeStore();
  StampCreatedModified(*this);
  const int key = GetTargetID();
  for (int i = 0; i < GetTargetRingCount(); ++i)
  {
    TTargetRingBO *ring = GetTargetRing(i);
    if (!ring->IsDeleted())
      ring->SetTargetID(key);
  }
}
