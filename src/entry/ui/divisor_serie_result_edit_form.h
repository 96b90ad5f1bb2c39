#pragma once

#include "entry/ui/extra_serie_result_edit_form.h"

class TDivisorSerieResult;

// An extra divisor series: reader shots with a position get their divisor.
class TfrmDivisorSerieResultEdit : public TfrmExtraSerieResultEdit
{
  Q_OBJECT

public:
  TfrmDivisorSerieResultEdit();
  // The caller owns the series: for a new one only ParticipantID is set, an
  // existing one is loaded with its shots. True when it was stored.
  static bool Execute(TDivisorSerieResult &serie);
  bool Prepare(TDivisorSerieResult &serie);

protected:
  void StoreSerie() override;

private:
  TDivisorSerieResult *FSerie = nullptr;
};
