#pragma once

#include "entry/ui/extra_serie_result_edit_form.h"

class TUnlimitedSerieResult;

// An extra unlimited series: numbered from 101 up when first stored.
class TfrmUnlimitedSerieResultEdit : public TfrmExtraSerieResultEdit
{
  Q_OBJECT

public:
  TfrmUnlimitedSerieResultEdit();
  static bool Execute(TUnlimitedSerieResult &serie);
  bool Prepare(TUnlimitedSerieResult &serie);

protected:
  void StoreSerie() override;

private:
  TUnlimitedSerieResult *FSerie = nullptr;
};
