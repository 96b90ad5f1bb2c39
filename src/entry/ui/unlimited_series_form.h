/*
 * Declares the unlimited-series list for one participant. It holds the overrides of the shared
 * list's browse hooks (query, key, columns, locate, edit, new), the delete question and the delete
 * step.
 */
#pragma once

#include "entry/ui/extra_series_list_form.h"

// A participant's extra unlimited series.
class TfrmUnlimitedSeries : public TfrmExtraSeriesList
{
  Q_OBJECT

public:
  explicit TfrmUnlimitedSeries(int participantID);
  // Builds the form for the participant and runs it.
  static void Execute(int participantID);

  const TFwObjectClass *GetObjectClass() override;
  QString GetSelectSQL() override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  void InitNewObject(TFwCustomObject &object) override;

protected:
  QString DeleteQuestion() override;
  void DeleteSerie(TFwCustomSQLTransaction &transaction) override;
};
