#pragma once

#include <memory>

#include "entry/ui/shot_entry_dialog.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;
class TfrmShotViewer;
class TMultiDisciplineEntry;
class TParticipantResult;
struct TTargetReaderShot;

// One total of a multi-discipline participant: one grid per discipline
// part, one above the other, each with its series subtotals and its total,
// and the combined personal and team totals. OK stores the combined result
// and the results of the linked participants, with the recalculation, in
// one transaction.
class TfrmResultEditMultiDiscipline : public TShotEntryDialog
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
  // The grid of that part becomes the one entered: the reader and the shot
  // picture follow it.
  void SetCurrentPart(int part);

  void StoreResult() override;
  void btnOptionsClick();
  void btnCopyResultsClick(int part);

protected:
  QTableWidget *EntryGrid() const override { return FSgShots[FCurrentPart]; }
  bool IsShotCell(int column, int row) const override;
  int LastShotNumber() const override;
  TShotCellKey ProcessValueKey(int shotNumber, const QString &cellText, QChar key) override;
  bool ProcessInnerTenKey(int shotNumber) override;
  int InnerTenValue() const override;
  void ClearShot(int shotNumber) override;
  bool ApplyReaderShot(int shotNumber, const TTargetReaderShot &shot) override;
  TTargetReaderInitSettings ReaderInitSettings(bool printerEnabled) const override;
  int ViewerDisciplineID() const override;
  const TShotList &ViewerShots() const override;
  const TShotCellEntry &HeaderEntry() const override;
  void WriteCell(int shotNumber) override;
  void UpdateSubtotals() override;
  void DecimalEntryChanged(bool decimal) override;
  // The last cell of a part hands over to the next part; only the last
  // part asks whether the entry is done.
  void LastShotDone() override;
  void GridActivated(QTableWidget *grid) override;

private:
  void CreateControls();
  void ApplyLayout();
  void WriteCells(int part);
  void WriteCell(int part, int shotNumber);
  int PartOf(const QObject *watched) const;

  std::unique_ptr<TMultiDisciplineEntry> FEntry;
  int FCurrentPart = 0;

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
};
