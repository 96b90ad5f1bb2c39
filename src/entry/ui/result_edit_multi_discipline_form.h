#pragma once

#include <QDialog>

#include <memory>

#include "entry/ui/form_reader_connection.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;
class TfrmShotViewer;
class TMultiDisciplineEntry;
class TParticipantResult;
class TVnFormStorage;
struct TTargetReaderShot;

// One total of a multi-discipline participant: one grid per discipline
// part, one above the other, each with its series subtotals and its total,
// and the combined personal and team totals. OK stores the combined result
// and the results of the linked participants, with the recalculation, in
// one transaction.
class TfrmResultEditMultiDiscipline : public QDialog
{
  Q_OBJECT

public:
  static constexpr int KParts = 3;

  TfrmResultEditMultiDiscipline();
  ~TfrmResultEditMultiDiscipline() override;

  static bool Execute(TParticipantResult &result);
  // Everything before the form shows; false (after the warning) when the
  // layout has no shots.
  bool Prepare(TParticipantResult &result);

  TMultiDisciplineEntry &Entry() const { return *FEntry; }
  QTableWidget *Grid(int part) const { return FSgShots[part]; }
  int CurrentPart() const { return FCurrentPart; }
  int CurrentShotNumber() const;
  bool Asking() const { return FAsking; }
  void SetCurrentPart(int part);

  void StoreResult();
  void ReaderShot(const TTargetReaderShot &shot);
  void btnShotViewClick();
  void btnOptionsClick();
  void btnCopyResultsClick(int part);
  void btnOkClick();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void CreateControls();
  void ApplyLayout();
  void WriteCells(int part);
  void WriteCell(int part, int shotNumber);
  void UpdateSubtotals();
  void RefreshShotViewer();
  void AdvanceCursor();
  void InitTargetReader();
  bool GridKeyPress(int part, QKeyEvent *key);
  int PartOf(QObject *watched) const;

  QString FMessageNoShots;
  QString FMessageReady;
  std::unique_ptr<TMultiDisciplineEntry> FEntry;
  std::unique_ptr<TfrmShotViewer> FShotViewer;
  TVnFormStorage *FFormStorage;
  int FCurrentPart = 0;
  bool FAsking = false;
  TFormReaderConnection FReader;
  bool FShotViewVisible = false;

  QLabel *FLblShooterName;
  QLabel *FLblDisciplineDescription;
  QLabel *FLblRegisterID;
  QLabel *FLblCommentText;
  QLabel *FLblShotsPersonal;
  QLabel *FLblClassPersonal;
  QLabel *FLblShotsTeam;
  QLabel *FLblClassTeam;
  QLabel *FLblUnlimitedSeries;
  QLabel *FLblPersonalUnlimitedSeries;
  QWidget *FPnlShots[KParts];
  QLabel *FLblPartDescription[KParts];
  QTableWidget *FSgShots[KParts];
  QLabel *FStSubTotal[KParts][6];
  QLabel *FStSubTotalTenth[KParts][6];
  QLabel *FStPartTotal[KParts];
  QLabel *FStPartTotalTenth[KParts];
  QLabel *FStPartTeam[KParts];
  QLabel *FStPartTeamTenth[KParts];
  QLabel *FStTotalPersonal;
  QLabel *FStTotalPersonalTenth;
  QLabel *FStTotalTeam;
  QLabel *FStTotalTeamTenth;
  QCheckBox *FCbEditOnTenth;
};
