#pragma once

#include "entry/ui/result_edit_form.h"

// The result entry form for clay-target disciplines: one key per target
// ("1" a black hit, "2" a grey hit, "M" a miss), circles in place of
// figures and whole-point totals only. Stores, live mode and the closing
// question are those of the result entry form.
class TfrmResultEditShotgun : public TfrmResultEdit
{
  Q_OBJECT

public:
  TfrmResultEditShotgun();

  static bool Execute(TParticipantResult &result, bool live);
  bool Prepare(TParticipantResult &result, bool live);

protected:
  bool GridKeyPress(QKeyEvent *key) override;
  void UpdateSubtotals() override;
};
