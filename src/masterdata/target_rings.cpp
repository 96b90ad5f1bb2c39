/*
 * Fills and edits a target's rings: defaults for a new target, a generated run of rings, copying
 * and deleting a single ring, and listing the disciplines whose TargetID points at a target.
 */
#include "masterdata/target_rings.h"

#include <memory>

#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/target.h"

void SetNewTargetDefaults(TTargetBO &target)
{
  target.SetTargetSize(170);
  target.SetBackgroundColor(0xFFFFFF);
  target.SetBlackSize(59.5);
  target.SetBlackColor(0);
  target.SetRingThickness(0.1);
  target.SetFontName(QStringLiteral("Arial"));
  target.SetFontSizePercent(100);
}

void GenerateTargetRings(TTarget &target, const TAutoTargetRingSettings &settings)
{
  // When From equals To the step is -1, but only one ring is made, as the loop stops after its
  // first pass. Each ring is StepSize wider than the one before, and the loop ends on the ring
  // numbered ToRingNumber, which a step of ±1 always reaches.
  const int step = settings.FromRingNumber < settings.ToRingNumber ? 1 : -1;
  double width = settings.FromRingWidth;
  const double blackSize = target.GetBlackSize();
  for (int n = settings.FromRingNumber;; n += step)
  {
    TTargetRingBO *ring = target.AddTargetRing();
    ring->SetRingNumber(n);
    ring->SetTextVisible(n < 9);
    ring->SetRingVisible(true);
    ring->SetRingWidth(width);
    ring->SetFilled(false);
    // Ring line and text each take the background colour where they lie inside the black and the
    // black colour outside it. With black 59.5, step 8 and offset 2, width 80 gives a black line
    // and black text; width 60 gives a black line but background-coloured text, since 58 < 59.5.
    ring->SetRingColor(blackSize > width ? target.GetBackgroundColor() : target.GetBlackColor());
    const double textOffset = settings.StepSize / 4.0;
    ring->SetTextOffset(textOffset);
    ring->SetTextColor(blackSize <= width - textOffset ? target.GetBlackColor()
                                                       : target.GetBackgroundColor());
    width += settings.StepSize;
    if (n == settings.ToRingNumber)
      break;
  }
}

void CopyRingValues(const TTargetRingBO &source, TTargetRingBO &destination)
{
  destination.SetRingNumber(source.GetRingNumber());
  destination.SetTextVisible(source.GetTextVisible());
  destination.SetRingVisible(source.GetRingVisible());
  destination.SetRingWidth(source.GetRingWidth());
  destination.SetFilled(source.GetFilled());
  destination.SetRingColor(source.GetRingColor());
  destination.SetTextColor(source.GetTextColor());
  destination.SetTextOffset(source.GetTextOffset());
}

void DeleteTargetRing(TTarget &target, TTargetRingBO *ring)
{
  if (!ring)
    return;
  // A ring never stored is dropped at once; a stored one is only marked deleted and stays in the
  // list.
  if (ring->IsNew() && !ring->GetInDatabase())
    target.RemoveTargetRing(ring);
  else
    ring->MarkDeleted();
}

QStringList DisciplinesUsingTarget(TFwCustomSQLTransaction &transaction, int targetID)
{
  QStringList names;
  std::unique_ptr<TFwQuery> query = transaction.CreateQuery(
      QStringLiteral("SELECT d.DisciplineCode, d.Description FROM Disciplines d WHERE d.TargetID = :TargetID "
                     "ORDER BY d.DisciplineCode, d.Description"));
  transaction.SetParamAsInteger(*query, QStringLiteral("TargetID"), targetID);
  for (query->Open(); !query->Eof(); query->Next())
  {
    const QString description = query->AsVariant(QStringLiteral("Description")).toString().trimmed();
    // A blank description falls back to the discipline code.
    names << (description.isEmpty() ? query->AsVariant(QStringLiteral("DisciplineCode")).toString().trimmed()
                                    : description);
  }
  query->Close();
  return names;
}
