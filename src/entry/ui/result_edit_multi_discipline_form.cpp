/*
 * Edits one total whose shots are split into KParts discipline parts. Each part has its own grid,
 * series subtotals and part total, and the combined personal and team totals sit below them. The
 * owned TMultiDisciplineEntry holds the parts and a combined entry. FCurrentPart chooses the part
 * to which the base TShotEntryDialog's hooks are forwarded: key handling, inner tens, clearing,
 * reader shots and the shot picture. Activating a grid or finishing a part's last shot changes the
 * current part through SetCurrentPart, which also re-initialises the reader and the viewer. Every
 * change rewrites one part's cells, then recomputes all figures, and StoreResult stores, accepts
 * and prints.
 */
#include "entry/ui/result_edit_multi_discipline_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "entry/multi_discipline_entry.h"
#include "entry/ui/participant_copy_results_form.h"
#include "entry/ui/result_edit_options_form.h"
#include "entry/ui/shot_grid.h"
#include "entry/ui/shot_viewer_form.h"
#include "model/participant_bo.h"
#include "scoring/participant_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

namespace
{
// Texts come from the forms.ResultEditMultiDiscipline section, with the given text as the
// fallback.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ResultEditMultiDiscipline"));
} // namespace

bool TfrmResultEditMultiDiscipline::Execute(TParticipantResult &result)
{
  TfrmResultEditMultiDiscipline form;
  if (!form.Prepare(result))
    return false;
  return form.exec() == QDialog::Accepted;
}

// Unlike the single-total form, the base receives no entry and no reader flag. This form owns its
// entry through FEntry.
TfrmResultEditMultiDiscipline::TfrmResultEditMultiDiscipline()
    : TShotEntryDialog({KTexts, QStringLiteral("frmResultEditMultiDiscipline"), QStringLiteral("scoreedit"),
                        "MessagePersonalOrTeamClassRequired", "Klasse persoonlijk of Team niet ingevuld"}),
      FEntry(std::make_unique<TMultiDisciplineEntry>())
{
  CreateControls();
}

TfrmResultEditMultiDiscipline::~TfrmResultEditMultiDiscipline() = default;

void TfrmResultEditMultiDiscipline::CreateControls()
{
  // Labels are created with the panel as parent, so hiding a part's panel also hides its labels.
  const auto label = [](const QString &name, QWidget *parent)
  {
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    return l;
  };
  QGridLayout *info = NewHeaderRows({"lblComment", ">general.Comment", &FLblCommentText, "lblCommentText"});
  QFont bold = font();
  bold.setBold(true);
  FLblCommentText->setFont(bold);

  auto *layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->addLayout(info);

  for (int k = 0; k < KParts; ++k)
  {
    // Object names are numbered from 1 (pnlShots1, sgShots1, …), while the arrays are indexed from
    // 0.
    const QString n = QString::number(k + 1);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlShots") + n);
    FPnlShots[k] = panel;
    auto *panelLayout = new QGridLayout(panel);
    panelLayout->setContentsMargins(0, 4, 0, 4);
    FLblPartDescription[k] = label(QStringLiteral("lblDisciplineDescription") + n, panel);
    FLblPartDescription[k]->setFont(bold);
    panelLayout->addWidget(FLblPartDescription[k], 0, 0, 1, 3);
    QTableWidget *grid = NewGrid(panel, QStringLiteral("sgShots") + n, false);
    grid->verticalHeader()->setFixedWidth(KShotFirstColumnWidth + 1);
    FSgShots[k] = grid;
    panelLayout->addWidget(grid, 1, 0, Qt::AlignTop);
    // Each part has six series subtotals, offset only by the header height.
    panelLayout->addLayout(NewSeriesSubtotals(panel, QStringLiteral("stSubTotal") + n,
                                              QStringLiteral("stSubTotalTenth") + n, FStSubTotal[k],
                                              FStSubTotalTenth[k], 6, KShotHeaderHeight),
                           1, 1);
    auto *partTotals = new QGridLayout;
    FStPartTotal[k] = label(QStringLiteral("stTotalPersonal") + n, panel);
    FStPartTotalTenth[k] = label(QStringLiteral("stTotalPersonalTenth") + n, panel);
    FStPartTeam[k] = label(QStringLiteral("stTotalTeam") + n, panel);
    FStPartTeamTenth[k] = label(QStringLiteral("stTotalTeamTenth") + n, panel);
    // Nothing fills the part's team figures: they stay hidden.
    FStPartTeam[k]->hide();
    FStPartTeamTenth[k]->hide();
    // Only the part's own total is shown, right-aligned and bold. A minimum width of 50 keeps the
    // figures from jumping as their text changes.
    for (QLabel *l : {FStPartTotal[k], FStPartTotalTenth[k]})
    {
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      l->setMinimumWidth(50);
      l->setFont(bold);
    }
    partTotals->addWidget(FStPartTotal[k], 0, 0);
    partTotals->addWidget(FStPartTotalTenth[k], 0, 1);
    const QByteArray copyName = QByteArrayLiteral("btnCopyResultsDiscipline") + n.toLatin1();
    auto *copy = NewEntryButton(copyName.constData(), ">general.Copy", nullptr, panel);
    // Capturing k ties each copy button to its own part, whichever part is current.
    connect(copy, &QPushButton::clicked, this, [this, k] { btnCopyResultsClick(k); });
    partTotals->addWidget(copy, 1, 0, 1, 2);
    partTotals->setRowStretch(2, 1);
    panelLayout->addLayout(partTotals, 1, 2);
    // The empty stretching fourth column keeps grid, subtotals and totals packed to the left.
    panelLayout->setColumnStretch(3, 1);
    layout->addWidget(panel);
  }

  layout->addLayout(NewTotalRows({&FLblShotsPersonal, &FLblClassPersonal, &FStTotalPersonal,
                                  &FStTotalPersonalTenth, &FLblShotsTeam, &FLblClassTeam, &FStTotalTeam,
                                  &FStTotalTeamTenth, &FLblUnlimitedSeries, &FLblPersonalUnlimitedSeries}));
  // Here the combined totals are always bold. The single-total form sets boldness per figure
  // instead.
  for (QLabel *l : {FStTotalPersonal, FStTotalPersonalTenth, FStTotalTeam, FStTotalTeamTenth})
    l->setFont(bold);

  auto *btnOptions = NewEntryButton("btnOptions", "Opties", "Opties");
  connect(btnOptions, &QPushButton::clicked, this, &TfrmResultEditMultiDiscipline::btnOptionsClick);
  AddFooter(*layout, {btnOptions}, true);
}

bool TfrmResultEditMultiDiscipline::Prepare(TParticipantResult &result)
{
  FEntry->Open(VnDatabase().GetConnection(), result);
  // The current part is reset before the layout, so the grids, reader and viewer start on part 0.
  FCurrentPart = 0;
  ApplyLayout();
  // Only the combined shot count decides whether the form can open.
  return FinishPrepare(FEntry->Combined().ShotCount > 0);
}

void TfrmResultEditMultiDiscipline::ApplyLayout()
{
  const TResultEntry &combined = FEntry->Combined();
  ShowHeader(combined);
  FLblCommentText->setText(combined.Comment);
  FLblClassPersonal->setText(combined.ClassPersonal);
  // The shot texts come from the multi-discipline entry. The classes and the comment come from the
  // combined entry.
  FLblShotsPersonal->setText(FEntry->ShotsPersonalText);
  FLblClassTeam->setText(combined.ClassTeam);
  FLblShotsTeam->setText(FEntry->ShotsTeamText);
  FLblPersonalUnlimitedSeries->setText(combined.PersonalUnlimitedSeries);
  ShowDecimalEntry(FEntry->DecimalEntry);
  // All parts share the combined entry's series size, so every grid has the same number of
  // columns.
  const int serieSize = combined.SerieSize;
  for (int k = 0; k < KParts; ++k)
  {
    const TSerieCalculationInfo &part = FEntry->Part(k);
    QTableWidget *grid = FSgShots[k];
    FLblPartDescription[k]->setText(part.Description);
    grid->setEnabled(part.Active);
    FPnlShots[k]->setVisible(part.Active);
    grid->clear();
    // An inactive part gets no rows and a hidden, disabled grid.
    const int rowsCount = part.Active ? part.SerieCount : 0;
    QStringList rows;
    for (int r = 1; r <= rowsCount; ++r)
      rows << combined.RowHeader(r);
    const int headerWidth = LayOutShotGrid(*grid, serieSize, rows);
    // Passing nullptr means cells that hold no shot are left unpainted, unlike in the single-total
    // form.
    FillShotCells(*grid, [this, k](int column, int row) { return FEntry->IsShotCell(k, column, row); }, nullptr);
    // The width is reserved for at least ten columns and the height for at least one row. For
    // example, 6 shots per series still gives header + 10 * (KShotColumnWidth + 1) + both frames.
    grid->setFixedSize(
        headerWidth + std::max(10, serieSize) * (KShotColumnWidth + 1) + 2 * grid->frameWidth(),
        KShotHeaderHeight + std::max(rowsCount, 1) * (KShotRowHeight + 1) + 2 * grid->frameWidth());
    WriteCells(k);
    if (rowsCount > 0)
      grid->setCurrentCell(0, 0);
  }
  layout()->activate();
  // adjustSize fits the dialog to the grids' new fixed sizes after the layout is activated.
  adjustSize();
}

void TfrmResultEditMultiDiscipline::WriteCell(int part, int shotNumber)
{
  const int serieSize = FEntry->Combined().SerieSize;
  // The guard also prevents division by zero in the row and column arithmetic below.
  if (serieSize <= 0 || shotNumber < 1)
    return;
  // Shot numbers count from 1 across the rows. For example, with 10 shots per series, shot 23 is
  // at row 2, column 2, counted from 0.
  QTableWidgetItem *item = FSgShots[part]->item((shotNumber - 1) / serieSize, (shotNumber - 1) % serieSize);
  if (!item)
    return;
  const TShotItem *shot = FEntry->FindShot(part, shotNumber);
  item->setText(FEntry->CellText(part, shotNumber));
  // An empty or missing shot is never painted as an inner ten or as a ten or more.
  PaintShotCell(*item, shot && !shot->Empty && shot->InnerTen, shot && !shot->Empty && shot->Value >= 10.0);
}

void TfrmResultEditMultiDiscipline::WriteCells(int part)
{
  // All of a part's shots are rewritten, followed by one figure update for the whole form.
  for (int n = 1; n <= FEntry->Part(part).ShotCount; ++n)
    WriteCell(part, n);
  UpdateSubtotals();
}

void TfrmResultEditMultiDiscipline::UpdateSubtotals()
{
  const TMultiDisciplineFigures figures = FEntry->UpdateSubtotals();
  // Unlike the total's editor, no figure turns bold by the ranking in
  // tenths: the totals are always bold, and a hidden figure keeps no text.
  const auto show = [](QLabel *label, const TResultEntryFigure &figure)
  {
    label->setVisible(figure.Visible);
    // Hidden figures are given an empty text, so no stale value remains when they become visible
    // again.
    ShowSubtotal(*label, figure.Visible ? figure.Text : QString(), figure.Blue);
  };
  for (int k = 0; k < KParts; ++k)
  {
    for (int s = 0; s < 6; ++s)
    {
      show(FStSubTotal[k][s], figures.Whole[k][s]);
      show(FStSubTotalTenth[k][s], figures.Tenth[k][s]);
    }
    show(FStPartTotal[k], figures.PartWhole[k]);
    show(FStPartTotalTenth[k], figures.PartTenth[k]);
  }
  show(FStTotalPersonal, figures.PersonalWhole);
  show(FStTotalPersonalTenth, figures.PersonalTenth);
  show(FStTotalTeam, figures.TeamWhole);
  show(FStTotalTeamTenth, figures.TeamTenth);
}

void TfrmResultEditMultiDiscipline::SetCurrentPart(int part)
{
  // An out-of-range index or an inactive part leaves the current part unchanged.
  if (part < 0 || part >= KParts || !FEntry->Part(part).Active)
    return;
  FCurrentPart = part;
  // The reader and the shot picture follow the part being entered.
  InitTargetReader();
  // The viewer switches discipline only while it is visible. RefreshShotViewer is still called
  // every time.
  if (ShotViewer().isVisible())
    ShotViewer().SetDiscipline(FEntry->Part(part).DisciplineID());
  RefreshShotViewer();
}

bool TfrmResultEditMultiDiscipline::IsShotCell(int column, int row) const
{
  return FEntry->IsShotCell(FCurrentPart, column, row);
}

int TfrmResultEditMultiDiscipline::LastShotNumber() const
{
  return FEntry->Part(FCurrentPart).ShotCount;
}

// These hooks all pass FCurrentPart to the entry, so typing, inner tens, clearing and reader shots
// act only on the part selected last.
TShotCellKey TfrmResultEditMultiDiscipline::ProcessValueKey(int shotNumber, const QString &cellText, QChar key)
{
  return FEntry->ProcessKey(FCurrentPart, shotNumber, cellText, key);
}

bool TfrmResultEditMultiDiscipline::ProcessInnerTenKey(int shotNumber)
{
  return FEntry->ProcessInnerTenKey(FCurrentPart, shotNumber);
}

int TfrmResultEditMultiDiscipline::InnerTenValue() const
{
  // An inner ten is worth the current part's MaxScore, so parts can differ.
  return FEntry->Part(FCurrentPart).MaxScore;
}

void TfrmResultEditMultiDiscipline::ClearShot(int shotNumber)
{
  FEntry->ClearShot(FCurrentPart, shotNumber);
}

bool TfrmResultEditMultiDiscipline::ApplyReaderShot(int shotNumber, const TTargetReaderShot &shot)
{
  return FEntry->ApplyReaderShot(FCurrentPart, shotNumber, shot);
}

TTargetReaderInitSettings TfrmResultEditMultiDiscipline::ReaderInitSettings(bool printerEnabled) const
{
  return FEntry->ReaderInitSettings(FCurrentPart, printerEnabled);
}

int TfrmResultEditMultiDiscipline::ViewerDisciplineID() const
{
  return FEntry->Part(FCurrentPart).DisciplineID();
}

const TShotList &TfrmResultEditMultiDiscipline::ViewerShots() const
{
  return FEntry->Part(FCurrentPart).Shots;
}

const TShotCellEntry &TfrmResultEditMultiDiscipline::HeaderEntry() const
{
  return FEntry->Combined();
}

void TfrmResultEditMultiDiscipline::WriteCell(int shotNumber)
{
  WriteCell(FCurrentPart, shotNumber);
}

void TfrmResultEditMultiDiscipline::DecimalEntryChanged(bool decimal)
{
  // Decimal entry changes the cell text in every part. Because each WriteCells call also updates
  // the figures, they are recomputed KParts times.
  FEntry->DecimalEntry = decimal;
  for (int k = 0; k < KParts; ++k)
    WriteCells(k);
}

void TfrmResultEditMultiDiscipline::LastShotDone()
{
  // With two active parts, for example, finishing part 0 moves to part 1, and finishing part 1
  // asks to store. The cursor and focus are set before SetCurrentPart re-initialises the reader.
  if (FCurrentPart + 1 < FEntry->ActivePartCount())
  {
    const int next = FCurrentPart + 1;
    FSgShots[next]->setCurrentCell(0, 0);
    FSgShots[next]->setFocus();
    SetCurrentPart(next);
    return;
  }
  AskToStore();
}

int TfrmResultEditMultiDiscipline::PartOf(const QObject *watched) const
{
  for (int k = 0; k < KParts; ++k)
    if (watched == FSgShots[k])
      return k;
  // Any object that is not one of the part grids gives -1.
  return -1;
}

void TfrmResultEditMultiDiscipline::GridActivated(QTableWidget *grid)
{
  const int part = PartOf(grid);
  // Only a change of part calls SetCurrentPart, so refocusing the current grid does not
  // re-initialise the reader.
  if (part >= 0 && part != FCurrentPart)
    SetCurrentPart(part);
}

void TfrmResultEditMultiDiscipline::btnOptionsClick()
{
  // The options form edits the combined entry's result.
  TfrmResultEditOptions::Execute(FEntry->Combined().Result());
  FSgShots[FCurrentPart]->setFocus();
}

void TfrmResultEditMultiDiscipline::btnCopyResultsClick(int part)
{
  TShotList shots;
  if (TfrmParticipantCopyResults::Execute(&FEntry->Combined().Participant(), shots))
  {
    const QTableWidget *grid = FSgShots[part];
    int start = 1;
    // The start is taken from the target part's grid, not from the entered grid. For example, with
    // 10 shots per series, row 1, column 4 gives shot 15. Without a current cell the start is 1.
    if (grid->currentRow() >= 0 && grid->currentColumn() >= 0)
      start = grid->currentColumn() + 1 + grid->currentRow() * FEntry->Combined().SerieSize;
    FEntry->CopyShots(part, shots, start);
    WriteCells(part);
    RefreshShotViewer();
  }
  // Focus returns to the current part's grid, which can differ from the part that was copied into.
  FSgShots[FCurrentPart]->setFocus();
}

void TfrmResultEditMultiDiscipline::StoreResult()
{
  // If the store throws, accept and printing are skipped and the dialog stays open.
  FEntry->StoreResult(VnDatabase().GetConnection());
  accept();
  FEntry->PrintAfterStore();
}
