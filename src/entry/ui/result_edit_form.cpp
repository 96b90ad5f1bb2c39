/*
 * Lets the user enter one total's shots in a grid with one row per series, shown beside the series
 * subtotals and the personal and team totals. The constructor gives a new TResultEntry to the
 * TShotCellEntryDialog base and keeps a typed, non-owning pointer to it in FEntry. Execute calls
 * Prepare, which opens the entry on the database connection and lays out the grid from it, and
 * then runs the dialog modally. Edits arrive through the base's hooks and the shot viewer's
 * ShotChanged signal; each path changes FEntry first and then rewrites the cells and subtotals
 * from it. StoreResult stores, accepts and prints, while reject undoes shots stored live before it
 * closes.
 */
#include "entry/ui/result_edit_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "entry/result_entry.h"
#include "entry/ui/participant_copy_results_form.h"
#include "entry/ui/result_edit_options_form.h"
#include "entry/ui/shot_grid.h"
#include "entry/ui/shot_viewer_form.h"
#include "framework/exceptions.h"
#include "scoring/participant_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

namespace
{
// Captions and messages are looked up in the forms.ResultEdit section, and the text given with
// each key is the fallback.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ResultEdit"));
} // namespace

// The form is a local object, so it and its entry are destroyed when the call returns, whatever
// the outcome.
bool TfrmResultEdit::Execute(TParticipantResult &result, bool live)
{
  TfrmResultEdit form;
  if (!form.Prepare(result, live))
    return false;
  return form.exec() == QDialog::Accepted;
}

TfrmResultEdit::TfrmResultEdit() : TfrmResultEdit(true, QStringLiteral("frmResultEdit"))
{
}

// The base is given ownership of the TResultEntry. Cells() returns that same object, which is why
// the static_cast is valid, and FEntry only borrows it.
TfrmResultEdit::TfrmResultEdit(bool useReader, const QString &formName)
    : TShotCellEntryDialog({KTexts, formName, QStringLiteral("scoreedit"), "MessagePersonalOrTeamClassRequired",
                            "Klasse persoonlijk of Team niet ingevuld", useReader},
                           std::make_unique<TResultEntry>()),
      FEntry(&static_cast<TResultEntry &>(Cells()))
{
  // The message is read once here, so that reject can append it to a failure from CancelLive.
  FMessageLiveShotsStored =
      KTexts.GetText(QStringLiteral("MessageLiveShotsStillStored"),
                     "De tijdens de invoer opgeslagen schoten staan nog in de database.");
  // The controls must exist before the viewer connection. ShotViewerShotChanged writes to FSgShots
  // and to the subtotal labels.
  CreateControls();
  connect(&ShotViewer(), &TfrmShotViewer::ShotChanged, this, &TfrmResultEdit::ShotViewerShotChanged);
}

TfrmResultEdit::~TfrmResultEdit() = default;

void TfrmResultEdit::CreateControls()
{
  QGridLayout *info = NewHeaderRows({"lblComment", ">general.Comment", &FLblCommentText, "lblCommentText"});
  QFont bold = font();
  bold.setBold(true);
  FLblCommentText->setFont(bold);

  FSgShots = NewGrid(this, QStringLiteral("sgShots"), true);
  // The vertical header width includes one pixel for the grid line, the same rule as each shot
  // column's width + 1.
  FSgShots->verticalHeader()->setFixedWidth(KShotFirstColumnWidth + 1);
  // The base width covers the header, ten shot columns and the frame on both sides. For example,
  // with a first column of 40, columns of 30 and a frame of 1, it is 41 + 310 + 2 = 353.
  // ApplyLayout adds its growth to this value.
  FBaseGridWidth = KShotFirstColumnWidth + 1 + 10 * (KShotColumnWidth + 1) + 2 * FSgShots->frameWidth();
  // The base height holds only the header row. ApplyLayout adds one row height per series.
  FBaseGridHeight = KShotHeaderHeight + 2 * FSgShots->frameWidth();
  FSgShots->setFixedSize(FBaseGridWidth, FBaseGridHeight);

  // The subtotal column always has ten slots, one per possible series. Its last argument offsets
  // them by the header height plus the frame.
  QGridLayout *subtotals =
      NewSeriesSubtotals(this, QStringLiteral("stSubTotal"), QStringLiteral("stSubTotalTenth"), FStSubTotal,
                         FStSubTotalTenth, 10, KShotHeaderHeight + FSgShots->frameWidth());
  auto *middle = new QHBoxLayout;
  middle->addWidget(FSgShots, 0, Qt::AlignTop);
  middle->addLayout(subtotals);
  middle->addStretch();

  QGridLayout *totals = NewTotalRows({&FLblShotsPersonal, &FLblClassPersonal, &FStTotalPersonal,
                                      &FStTotalPersonalTenth, &FLblShotsTeam, &FLblClassTeam, &FStTotalTeam,
                                      &FStTotalTeamTenth, &FLblUnlimitedSeries, &FLblPersonalUnlimitedSeries});
  const auto label = [this](const char *name, const QString &text = QString())
  {
    auto *l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  FLblDivisor = label("lblDivisor", Caption("lblDivisor", ">general.Divisor"));
  FLblPersonalDivisorSeries = label("lblPersonalDivisorSeries");
  // The divisor caption and value go into row 3 of the totals grid. ApplyLayout shows them only
  // when the layout has a divisor.
  totals->addWidget(FLblDivisor, 3, 0);
  totals->addWidget(FLblPersonalDivisorSeries, 3, 1);

  auto *btnOptions = NewEntryButton("btnOptions", "Opties", "Opties");
  auto *btnCopyResults = NewEntryButton("btnCopyResults", ">general.Copy", nullptr);
  connect(btnOptions, &QPushButton::clicked, this, &TfrmResultEdit::btnOptionsClick);
  connect(btnCopyResults, &QPushButton::clicked, this, &TfrmResultEdit::btnCopyResultsClick);

  auto *layout = new QVBoxLayout(this);
  // SetMinimumSize keeps the dialog at least as large as the layout needs, so the grid's fixed
  // size is never clipped.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->addLayout(info);
  layout->addLayout(middle);
  layout->addLayout(totals);
  AddFooter(*layout, {btnOptions, btnCopyResults}, true);
}

bool TfrmResultEdit::Prepare(TParticipantResult &result, bool live)
{
  // Open must come first, because ApplyLayout and the shot count read everything from the opened
  // entry.
  FEntry->Open(VnDatabase().GetConnection(), result, live);
  ApplyLayout();
  return FinishPrepare(FEntry->ShotCount > 0);
}

void TfrmResultEdit::ApplyLayout()
{
  const TResultEntry &entry = *FEntry;
  ShowHeader(entry);
  FLblCommentText->setText(entry.Comment);
  FLblClassPersonal->setText(entry.ClassPersonal);
  FLblShotsPersonal->setText(entry.ShotsPersonalText);
  FLblClassTeam->setText(entry.ClassTeam);
  FLblShotsTeam->setText(entry.ShotsTeamText);
  FLblPersonalUnlimitedSeries->setText(entry.PersonalUnlimitedSeries);
  FLblUnlimitedSeries->setVisible(entry.ShowUnlimitedSeries);
  FLblPersonalUnlimitedSeries->setVisible(entry.ShowUnlimitedSeries);
  FLblPersonalDivisorSeries->setText(entry.PersonalDivisorSeries);
  FLblDivisor->setVisible(entry.ShowDivisor);
  FLblPersonalDivisorSeries->setVisible(entry.ShowDivisor);
  ShowDecimalEntry(entry.DecimalEntry);

  // The form as laid out for ten columns, then grown by what the grid
  // grows.
  const int baseFormWidth = sizeHint().width();
  // The grid widens only past ten columns, and only if SerieSize + 1 columns would not fit in the
  // base width. For example, with 12 shots per series the growth is 2 * (KShotColumnWidth + 1).
  int widthGrowth = 0;
  if (entry.SerieSize > 10 && KShotColumnWidth * (entry.SerieSize + 1) > FBaseGridWidth)
    widthGrowth = (entry.SerieSize - 10) * (KShotColumnWidth + 1);
  // Each series adds one row and its grid line to the header-only base height.
  const int heightGrowth = entry.SerieCount * (KShotRowHeight + 1);
  FSgShots->clear();
  QStringList rows;
  for (int r = 1; r <= entry.SerieCount; ++r)
    rows << entry.RowHeader(r);
  const int headerWidth = LayOutShotGrid(*FSgShots, entry.SerieSize, rows);
  const QBrush unusable = palette().button();
  // Cells that hold no shot are painted in the palette's button colour.
  FillShotCells(*FSgShots, [&entry](int column, int row) { return entry.IsShotCell(column, row); }, &unusable);
  // The growth is measured from the header width the grid was built with. A wider row header
  // pushes the grid and the form wider by the same amount.
  const int headerGrowth = headerWidth - (KShotFirstColumnWidth + 1);
  FSgShots->setFixedSize(FBaseGridWidth + headerGrowth + widthGrowth, FBaseGridHeight + heightGrowth);
  WriteCells();
  // The layout is activated so that sizeHint reflects the grid's new fixed size before the resize.
  layout()->activate();
  // The form never becomes narrower than the ten-column form plus the growth, even if the new
  // sizeHint is smaller.
  resize(std::max(baseFormWidth + headerGrowth + widthGrowth, sizeHint().width()), sizeHint().height());
  if (entry.ShotCount > 0)
    FSgShots->setCurrentCell(0, 0);
}

void TfrmResultEdit::UpdateSubtotals()
{
  // The entry computes every figure. This method only copies each figure's visibility, text,
  // colour and boldness onto its label.
  const TResultEntrySubtotals totals = FEntry->UpdateSubtotals();
  const auto show = [this](QLabel *label, const TResultEntryFigure &figure)
  {
    label->setVisible(figure.Visible);
    ShowSubtotal(*label, figure.Text, figure.Blue);
    QFont f = font();
    f.setBold(figure.Bold);
    label->setFont(f);
  };
  for (int n = 0; n < 10; ++n)
  {
    show(FStSubTotal[n], totals.Whole[n]);
    show(FStSubTotalTenth[n], totals.Tenth[n]);
  }
  show(FStTotalPersonal, totals.PersonalWhole);
  show(FStTotalPersonalTenth, totals.PersonalTenth);
  show(FStTotalTeam, totals.TeamWhole);
  show(FStTotalTeamTenth, totals.TeamTenth);
}

bool TfrmResultEdit::IsShotCell(int column, int row) const
{
  return FEntry->IsShotCell(column, row);
}

int TfrmResultEdit::LastShotNumber() const
{
  return FEntry->ShotCount;
}

void TfrmResultEdit::CursorLeavesShot()
{
  // Outside live mode nothing is stored until OK, so leaving a cell only moves the cursor.
  if (FEntry->Live)
    FEntry->StoreLive(VnDatabase().GetConnection());
}

void TfrmResultEdit::showEvent(QShowEvent *event)
{
  TShotCellEntryDialog::showEvent(event);
  // The cursor goes to the first cell without a shot: first its row, then
  // its column (a cell beyond the last shot keeps the old column).
  const TResultEntry &entry = *FEntry;
  // Cells with a shot whose text is filled are skipped. The first cell that is either empty or not
  // a shot cell ends the search at the return.
  for (int r = 1; r <= entry.SerieCount; ++r)
    for (int c = 1; c <= entry.SerieSize; ++c)
    {
      const bool shotCell = entry.IsShotCell(c, r);
      if (shotCell && !entry.CellText(entry.ShotNumberAt(c, r)).isEmpty())
        continue;
      // currentColumn is -1 when no cell is current, so it is clamped to 0. IsShotCell counts from
      // 1 and setCurrentCell from 0.
      const int oldColumn = std::max(0, FSgShots->currentColumn());
      // The cursor first moves to the found row, keeping its column if that column is a shot in
      // the row. If the found cell is itself a shot, it then moves there exactly. For example, an
      // empty third shot in row 2 gives setCurrentCell(1, 2).
      if (FEntry->IsShotCell(oldColumn + 1, r))
        FSgShots->setCurrentCell(r - 1, oldColumn);
      if (shotCell)
        FSgShots->setCurrentCell(r - 1, c - 1);
      return;
    }
}

void TfrmResultEdit::ShotViewerShotChanged(int, const TShotItem &shot)
{
  // The viewer's own shot number is ignored. The change goes to the shot under the grid's cursor,
  // and nothing happens when the cursor is on no shot (0 or less).
  const int shotNumber = CurrentShotNumber();
  if (shotNumber <= 0)
    return;
  FEntry->ApplyChangedShot(shotNumber, shot);
  WriteCell(shotNumber);
  UpdateSubtotals();
  // The viewer is given the entry's shots back, so it shows exactly what the entry stored.
  ShotViewer().Shots().Assign(FEntry->Shots());
}

void TfrmResultEdit::btnOptionsClick()
{
  // The options form edits the entry's result in place. Its outcome is not checked, and the grid
  // takes focus again either way.
  TfrmResultEditOptions::Execute(FEntry->Result());
  FSgShots->setFocus();
}

void TfrmResultEdit::btnCopyResultsClick()
{
  TShotList shots;
  if (TfrmParticipantCopyResults::Execute(&FEntry->Participant(), shots))
  {
    // Copying starts at the shot under the cursor, or at shot 1 when the cursor is on no shot.
    const int start = std::max(1, CurrentShotNumber());
    const int last = FEntry->CopyShots(shots, start);
    WriteCells();
    TfrmShotViewer &viewer = ShotViewer();
    // Only a visible viewer is updated, and it moves to the last shot copied.
    if (viewer.isVisible())
    {
      viewer.Shots().Assign(FEntry->Shots());
      viewer.CurrentShot = last;
      viewer.Refresh();
    }
  }
  FSgShots->setFocus();
}

void TfrmResultEdit::StoreResult()
{
  // The store comes first. If it throws, accept and printing are skipped and the form stays open.
  FEntry->StoreResult(VnDatabase().GetConnection());
  accept();
  FEntry->PrintAfterStore();
}

void TfrmResultEdit::btnCancelClick()
{
  // Cancel goes through reject, so live shots are removed just as they are when the dialog is
  // closed with Escape or the window's close button.
  reject();
}

void TfrmResultEdit::reject()
{
  // Only live mode with a layout that has shots can have stored anything while typing.
  if (FEntry->Live && FEntry->ShotCount > 0)
  {
    try
    {
      FEntry->CancelLive(VnDatabase().GetConnection());
    }
    catch (const Exception &e)
    {
      // The form stays open: the shots stored while typing are still there.
      throw Exception(e.Message() + QStringLiteral("\r\n") + FMessageLiveShotsStored);
    }
  }
  QDialog::reject();
}
