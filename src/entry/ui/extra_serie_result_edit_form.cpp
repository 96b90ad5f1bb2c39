/*
 * Base dialog for one extra series of a participant, entered as a single row of shot cells, shared
 * by the divisor and unlimited kinds. A subclass calls Prepare, which opens the TExtraSerieEntry
 * for the participant and shot list and then lays out and fills the grid; the shot-cell dialog
 * base calls the overrides here for cell ranges, hints, sub-totals and storing. StoreResult runs
 * the subclass's StoreSerie and accepts only when it succeeds.
 */
#include "entry/ui/extra_serie_result_edit_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "entry/ui/shot_grid.h"
#include "framework/exceptions.h"
#include "scoring/divisor_serie_result.h"
#include "scoring/shot_list.h"
#include "scoring/unlimited_serie_result.h"

// FEntry is a typed pointer to the entry object handed to the base; the cast holds because that
// object is the TExtraSerieEntry made in the line above.
TfrmExtraSerieResultEdit::TfrmExtraSerieResultEdit(TExtraSerieKind kind,
                                                   const TLanguageLazyValueLookup &texts,
                                                   const QString &objectName, const QString &helpKeyword)
    : TShotCellEntryDialog({texts, objectName, helpKeyword, "MessageClassRequired", "Klasse niet ingevuld"},
                           std::make_unique<TExtraSerieEntry>(kind)),
      FEntry(&static_cast<TExtraSerieEntry &>(Cells()))
{
  // The controls are made here but sized only in ApplyLayout, once the entry knows the series
  // size.
  CreateControls();
}

TfrmExtraSerieResultEdit::~TfrmExtraSerieResultEdit() = default;

void TfrmExtraSerieResultEdit::CreateControls()
{
  QGridLayout *info =
      NewHeaderRows({"lblPersonal", ">general.Individual", &FLblClassPersonal, "lblClassPersonal"});

  // Only a divisor series has hints: its shots can carry a divisor.
  FSgShots = NewGrid(this, QStringLiteral("sgShots"), FEntry->Kind() == TExtraSerieKind::Divisor);

  FStSubTotal = NewSubtotalLabel(this, QStringLiteral("stSubTotal"));
  FStSubTotalTenth = NewSubtotalLabel(this, QStringLiteral("stSubTotalTenth"));
  auto *middle = new QHBoxLayout;
  middle->addWidget(FSgShots, 0, Qt::AlignTop);
  auto *subtotals = new QHBoxLayout;
  subtotals->addWidget(FStSubTotal);
  subtotals->addWidget(FStSubTotalTenth);
  middle->addLayout(subtotals);
  middle->addStretch();

  auto *layout = new QVBoxLayout(this);
  // The dialog follows the grid's fixed size as its minimum.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->addLayout(info);
  layout->addLayout(middle);
  AddFooter(*layout, {}, false);
}

bool TfrmExtraSerieResultEdit::Prepare(int participantID, TShotList &shots)
{
  FEntry->Open(VnDatabase().GetConnection(), participantID, shots);
  ApplyLayout();
  // The prepare fails when the opened entry reports no required shots.
  return FinishPrepare(FEntry->RequiredShots > 0);
}

void TfrmExtraSerieResultEdit::ApplyLayout()
{
  const TExtraSerieEntry &entry = *FEntry;
  ShowHeader(entry);
  FLblClassPersonal->setText(entry.ClassPersonal);
  ShowDecimalEntry(entry.DecimalEntry);
  // At least one column, so a SerieSize of 0 still gives one cell.
  const int columns = std::max(1, entry.SerieSize);
  FSgShots->clear();
  const int headerWidth =
      LayOutShotGrid(*FSgShots, columns, {QStringLiteral("1 - ") + QString::number(entry.SerieSize)});
  // The cell filter accepts every cell of the row.
  FillShotCells(*FSgShots, [](int, int) { return true; }, nullptr);
  // The grid gets exactly its content size: the header width, each shot column plus a 1 pixel
  // line, one header and one shot row, and the frame on both sides.
  FSgShots->setFixedSize(headerWidth + columns * (KShotColumnWidth + 1) + 2 * FSgShots->frameWidth(),
                         KShotHeaderHeight + KShotRowHeight + 1 + 2 * FSgShots->frameWidth());
  WriteCells();
  FSgShots->setCurrentCell(0, 0);
  layout()->activate();
  resize(sizeHint());
}

void TfrmExtraSerieResultEdit::UpdateSubtotals()
{
  const TExtraSerieSubtotal subtotal = FEntry->Subtotal();
  ShowSubtotal(*FStSubTotal, subtotal.Whole, subtotal.WholeBlue);
  ShowSubtotal(*FStSubTotalTenth, subtotal.Tenth, subtotal.TenthBlue);
}

bool TfrmExtraSerieResultEdit::IsShotCell(int column, int row) const
{
  // Only row 1 holds shots; row 0 is the header.
  return row == 1 && column >= 1 && column <= FSgShots->columnCount();
}

int TfrmExtraSerieResultEdit::LastShotNumber() const
{
  return FSgShots->columnCount();
}

QString TfrmExtraSerieResultEdit::HintText(int shotNumber) const
{
  return HintAt(shotNumber);
}

QString TfrmExtraSerieResultEdit::HintAt(int shotNumber) const
{
  if (FEntry->Kind() != TExtraSerieKind::Divisor)
    return QString();
  return FEntry->HintText(shotNumber);
}

void TfrmExtraSerieResultEdit::ValueCompleted(int shotNumber, bool changed)
{
  // The divisor dialog shows the entered value as stored; the unlimited
  // one keeps the text as typed.
  if (FEntry->Kind() == TExtraSerieKind::Divisor && changed)
    WriteCell(shotNumber);
}

void TfrmExtraSerieResultEdit::StoreResult()
{
  try
  {
    StoreSerie();
  }
  catch (const Exception &error)
  {
    // The store was rolled back; the dialog stays open with what was typed.
    ShowExceptionMessage(error);
    return;
  }
  // accept follows only a successful store, so Execute's result means the series was stored.
  accept();
}
