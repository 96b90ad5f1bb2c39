#pragma once

#include <memory>

#include "entry/extra_serie_entry.h"
#include "entry/ui/shot_entry_dialog.h"

class QLabel;
class QTableWidget;
class TLanguageLazyValueLookup;
class TShotList;
struct TTargetReaderShot;

// One extra series of a participant as a single row of shot cells, typed
// shot by shot or read from the target-card reader, with its sub-totals.
// OK (or Yes at the last cell) stores the series and recalculates the
// participant in one transaction; a failed store leaves the dialog open.
class TfrmExtraSerieResultEdit : public TShotCellEntryDialog
{
  Q_OBJECT

public:
  ~TfrmExtraSerieResultEdit() override;

  TExtraSerieEntry &Entry() const { return *FEntry; }
  QTableWidget *Grid() const { return FSgShots; }
  QLabel *SubTotal() const { return FStSubTotal; }
  QLabel *SubTotalTenth() const { return FStSubTotalTenth; }
  // The hint of the shot under that cell (empty without hint).
  QString HintAt(int shotNumber) const;

protected:
  TfrmExtraSerieResultEdit(TExtraSerieKind kind, const TLanguageLazyValueLookup &texts,
                           const QString &objectName, const QString &helpKeyword);
  // Loads participant and parameters for the shots; false (after the
  // warning) when the participant has no category or class.
  bool Prepare(int participantID, TShotList &shots);
  virtual void StoreSerie() = 0;

  QTableWidget *EntryGrid() const override { return FSgShots; }
  bool IsShotCell(int column, int row) const override;
  int LastShotNumber() const override;
  QString HintText(int shotNumber) const override;
  void UpdateSubtotals() override;
  // OK and Yes at the last cell; a failed store is shown and the dialog
  // stays open.
  void StoreResult() override;
  // Enter is left to the grid: the series is stored by OK or the question.
  bool EnterStores() const override { return false; }
  void ValueCompleted(int shotNumber, bool changed) override;

private:
  void CreateControls();
  void ApplyLayout();

  TExtraSerieEntry *FEntry;

  QLabel *FLblClassPersonal;
  QTableWidget *FSgShots;
  QLabel *FStSubTotal;
  QLabel *FStSubTotalTenth;
};
