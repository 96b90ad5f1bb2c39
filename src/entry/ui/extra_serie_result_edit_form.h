#pragma once

#include <QDialog>

#include <memory>

#include "entry/extra_serie_entry.h"
#include "entry/ui/form_reader_connection.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TLanguageLazyValueLookup;
class TShotList;
struct TTargetReaderShot;
class TVnFormStorage;
class TfrmShotViewer;

// One extra series of a participant as a single row of shot cells, typed
// shot by shot or read from the target-card reader, with its sub-totals.
// OK (or Yes at the last cell) stores the series and recalculates the
// participant in one transaction; a failed store leaves the dialog open.
class TfrmExtraSerieResultEdit : public QDialog
{
  Q_OBJECT

public:
  ~TfrmExtraSerieResultEdit() override;

  TExtraSerieEntry &Entry() const { return *FEntry; }
  TfrmShotViewer &ShotViewer() const { return *FShotViewer; }
  QTableWidget *Grid() const { return FSgShots; }
  QLabel *SubTotal() const { return FStSubTotal; }
  QLabel *SubTotalTenth() const { return FStSubTotalTenth; }
  QCheckBox *cbEditOnTenth() const { return FCbEditOnTenth; }
  bool ReaderActive() const { return FReader.Active(); }
  int CurrentShotNumber() const;
  void SetCurrentShot(int shotNumber);
  // The hint of the shot under that cell (empty without hint).
  QString HintAt(int shotNumber) const;

  void ReaderShot(const TTargetReaderShot &shot);
  void btnShotViewClick();
  void btnTargetReaderInitClick();
  void btnOkClick();

protected:
  TfrmExtraSerieResultEdit(TExtraSerieKind kind, const TLanguageLazyValueLookup &texts,
                           const QString &objectName, const QString &helpKeyword);
  // Loads participant and parameters for the shots; false (after the
  // warning) when the participant has no category or class.
  bool Prepare(int participantID, TShotList &shots);
  virtual void StoreSerie() = 0;

  bool eventFilter(QObject *watched, QEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void CreateControls();
  void ApplyLayout();
  void WriteCell(int shotNumber);
  void WriteCells();
  void UpdateSubtotals();
  void ShotsChanged();
  void RefreshShotViewer();
  void AdvanceCursor();
  void InitTargetReader();
  bool GridKeyPress(QKeyEvent *key);
  void ShowHint(const QPoint &globalPosition);
  void Store();

  const TLanguageLazyValueLookup &FTexts;
  std::unique_ptr<TExtraSerieEntry> FEntry;
  std::unique_ptr<TfrmShotViewer> FShotViewer;
  TVnFormStorage *FFormStorage;
  QString FMessageClassRequired;
  QString FMessageReady;
  bool FAsking = false;
  TFormReaderConnection FReader;
  bool FShotViewVisible = false;
  QPoint FLastHintPosition{-10, -10};

  QLabel *FLblShooterName;
  QLabel *FLblDisciplineDescription;
  QLabel *FLblRegisterID;
  QLabel *FLblClassPersonal;
  QTableWidget *FSgShots;
  QLabel *FStSubTotal;
  QLabel *FStSubTotalTenth;
  QCheckBox *FCbEditOnTenth;
  QPushButton *FBtnShotView;
  QPushButton *FBtnTargetReaderInit;
};
