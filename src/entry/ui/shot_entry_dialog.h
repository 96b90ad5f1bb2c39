#pragma once

// What the result editors (a participant's total, the parts of a
// multi-discipline total, an extra series) do alike as windows: the header
// rows, the edit-on-tenth box and the buttons, the target reader and the
// shot picture, the stored "ShotViewVisible", the keys typed into the grid
// being entered, the cursor's advance and the closing question. Each editor
// says what its grid means (which cells hold shots, where its shots live,
// what a key does to them) and keeps its own figures and stores.

#include <QDialog>
#include <QPoint>
#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

#include "entry/shot_cell_entry.h"
#include "entry/ui/form_reader_connection.h"
#include "entry/ui/shot_grid.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class TLanguageLazyValueLookup;
class TShotList;
class TVnFormStorage;
class TfrmShotViewer;

// How an editor is set up: its texts, names and the warning it gives when
// the layout has no shots.
struct TShotEntryDialogSetup
{
  const TLanguageLazyValueLookup &Texts;
  QString ObjectName;
  QString HelpKeyword;
  const char *NoShotsKey;
  const char *NoShotsDutch;
  // Without the reader the editor neither opens nor listens to it.
  bool UseReader = true;
};

class TShotEntryDialog : public QDialog
{
  Q_OBJECT

public:
  ~TShotEntryDialog() override;

  TfrmShotViewer &ShotViewer() const { return *FShotViewer; }
  QCheckBox *cbEditOnTenth() const { return FCbEditOnTenth; }
  bool ReaderActive() const { return FReader.Active(); }
  bool Asking() const { return FAsking; }
  // The shot number of the current cell of the grid being entered (0 when
  // none).
  int CurrentShotNumber() const;
  // Puts the cursor on the shot's cell of the grid being entered.
  void SetCurrentShot(int shotNumber);

  void ReaderShot(const TTargetReaderShot &shot);
  void btnShotViewClick();
  void btnTargetReaderInitClick();
  void btnOkClick();

protected:
  explicit TShotEntryDialog(const TShotEntryDialogSetup &setup);

  // ---- the grid being entered ------------------------------------------------
  virtual QTableWidget *EntryGrid() const = 0;
  // Column and row from 1.
  virtual bool IsShotCell(int column, int row) const = 0;
  // The shot number of the grid's last cell.
  virtual int LastShotNumber() const = 0;

  // ---- what the keys, the reader and the picture do to its shots ------------
  virtual TShotCellKey ProcessValueKey(int shotNumber, const QString &cellText, QChar key) = 0;
  // True when the cursor moves on.
  virtual bool ProcessInnerTenKey(int shotNumber) = 0;
  // The value "*" enters into an empty cell.
  virtual int InnerTenValue() const = 0;
  virtual void ClearShot(int shotNumber) = 0;
  virtual bool ApplyReaderShot(int shotNumber, const TTargetReaderShot &shot) = 0;
  virtual TTargetReaderInitSettings ReaderInitSettings(bool printerEnabled) const = 0;
  virtual int ViewerDisciplineID() const = 0;
  virtual const TShotList &ViewerShots() const = 0;
  // The entry whose shooter names the picture.
  virtual const TShotCellEntry &HeaderEntry() const = 0;
  // The hint of a shot under the mouse (empty for none).
  virtual QString HintText(int shotNumber) const;
  virtual void WriteCell(int shotNumber) = 0;
  virtual void UpdateSubtotals() = 0;
  // The operator switched the edit-on-tenth box: every cell is written again.
  virtual void DecimalEntryChanged(bool decimal) = 0;
  virtual void StoreResult() = 0;

  // ---- where the editors differ ---------------------------------------------------
  // The keys typed into the grid; true when the key was taken.
  virtual bool GridKeyPress(QKeyEvent *key);
  // Enter stores, except where the editor leaves it to the grid.
  virtual bool EnterStores() const { return true; }
  // Before the cursor moves on from a shot that is not the last.
  virtual void CursorLeavesShot() {}
  // A typed value completed the shot's entry.
  virtual void ValueCompleted(int shotNumber, bool changed);
  // The cursor stood on the last shot when the entry there was done: by
  // default the closing question, Yes stores.
  virtual void LastShotDone();
  // A grid received a key or the focus.
  virtual void GridActivated(QTableWidget *grid);

  bool eventFilter(QObject *watched, QEvent *event) override;
  void showEvent(QShowEvent *event) override;

  // ---- building -------------------------------------------------------------------
  QString Caption(const char *name, const char *dutch) const;
  QPushButton *NewEntryButton(const char *name, const char *dutch, const char *hint, QWidget *parent = nullptr);
  // Shooter, discipline and register rows and the editor's own fourth row.
  QGridLayout *NewHeaderRows(const TResultInfoRow &fourth);
  void ShowHeader(const TShotCellEntry &entry);
  // The personal and team rows below the grid (caption, shots, class,
  // whole and decimal total) and the unlimited-series row.
  struct TTotalRows
  {
    QLabel **ShotsPersonal;
    QLabel **ClassPersonal;
    QLabel **TotalPersonal;
    QLabel **TotalPersonalTenth;
    QLabel **ShotsTeam;
    QLabel **ClassTeam;
    QLabel **TotalTeam;
    QLabel **TotalTeamTenth;
    QLabel **UnlimitedSeries;
    QLabel **PersonalUnlimitedSeries;
  };
  QGridLayout *NewTotalRows(const TTotalRows &rows);
  // A grid whose keys (and, with hints, mouse moves) the editor takes.
  QTableWidget *NewGrid(QWidget *parent, const QString &name, bool hints);
  // The edit-on-tenth box, a spacing and the buttons: shot picture, reader,
  // the editor's own ones, OK and Cancel.
  void AddFooter(QVBoxLayout &layout, std::initializer_list<QPushButton *> ownButtons, bool okIsDefault);
  // The box shows the entry's value without counting as a switch.
  void ShowDecimalEntry(bool decimal);
  // After the entry is open: false (after the warning) without shots, else
  // the reader is set up.
  bool FinishPrepare(bool hasShots);

  void InitTargetReader();
  void RefreshShotViewer();
  // Cell, subtotals and picture follow a changed shot.
  void ShotChanged(int shotNumber);
  void AdvanceCursor();
  // The question whether the entry is done (Yes stores); never twice at once.
  void AskToStore();

  QLabel *FLblShooterName = nullptr;
  QLabel *FLblDisciplineDescription = nullptr;
  QLabel *FLblRegisterID = nullptr;
  QCheckBox *FCbEditOnTenth = nullptr;
  QPushButton *FBtnShotView = nullptr;
  QPushButton *FBtnTargetReaderInit = nullptr;

private:
  int GridShotNumber(const QTableWidget &grid, int row, int column) const;
  void ShowHint(QTableWidget &grid, const QPoint &globalPosition);
  QTableWidget *GridOf(const QObject *watched) const;

  const TLanguageLazyValueLookup &FTexts;
  QString FMessageNoShots;
  QString FMessageReady;
  std::unique_ptr<TfrmShotViewer> FShotViewer;
  TVnFormStorage *FFormStorage;
  bool FHasShots = false;
  bool FShotViewVisible = false;
  bool FAsking = false;
  TFormReaderConnection FReader;
  QPoint FLastHintPosition{-10, -10};
  std::vector<QTableWidget *> FGrids;
  std::vector<QTableWidget *> FHintGrids;
};

// An editor of one grid over one entry's shots (a total, an extra series):
// the shot behind each cell, the keys, the reader and the picture are the
// entry's; the cells run row by row over the grid's columns.
class TShotCellEntryDialog : public TShotEntryDialog
{
  Q_OBJECT

protected:
  // The editor owns the entry from here on.
  TShotCellEntryDialog(const TShotEntryDialogSetup &setup, std::unique_ptr<TShotCellEntry> cells);
  ~TShotCellEntryDialog() override;

  TShotCellEntry &Cells() const { return *FCells; }

  TShotCellKey ProcessValueKey(int shotNumber, const QString &cellText, QChar key) override;
  bool ProcessInnerTenKey(int shotNumber) override;
  int InnerTenValue() const override;
  void ClearShot(int shotNumber) override;
  bool ApplyReaderShot(int shotNumber, const TTargetReaderShot &shot) override;
  TTargetReaderInitSettings ReaderInitSettings(bool printerEnabled) const override;
  int ViewerDisciplineID() const override;
  const TShotList &ViewerShots() const override;
  const TShotCellEntry &HeaderEntry() const override;
  QString HintText(int shotNumber) const override;
  void WriteCell(int shotNumber) override;
  void DecimalEntryChanged(bool decimal) override;
  // Every cell, then the subtotals.
  void WriteCells();

private:
  std::unique_ptr<TShotCellEntry> FCells;
};
