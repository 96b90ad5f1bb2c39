/*
 * Adapts the general result entry form to clay-target entry. The constructor hides the shot
 * picture, reader, decimal, series and copy controls, and installs a cell delegate that draws each
 * grid cell from the entry's shot at that cell. Prepare runs the base preparation, turns decimal
 * entry off and gives the grid narrow fixed columns. Grid keys either go to the base form
 * (movement, delete, enter) or become one shotgun key that the entry applies to the current shot,
 * after which the cell, subtotals and cursor are updated.
 */
#include "entry/ui/result_edit_shotgun_form.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "entry/result_entry.h"
#include "entry/ui/shot_entry_keys.h"
#include "entry/ui/shotgun_cell.h"
#include "scoring/shot_item.h"

namespace
{
constexpr int KColumnWidth = 15;
constexpr int KFirstColumnWidth = 63;
constexpr int KRowHeight = 19;
} // namespace

// Returns false without showing anything when Prepare fails, and true only when the dialog is
// accepted.
bool TfrmResultEditShotgun::Execute(TParticipantResult &result, bool live)
{
  TfrmResultEditShotgun form;
  if (!form.Prepare(result, live))
    return false;
  return form.exec() == QDialog::Accepted;
}

TfrmResultEditShotgun::TfrmResultEditShotgun() : TfrmResultEdit(false, QStringLiteral("frmResultEditShotgun"))
{
  // No shot picture, no reader, no decimal entry and no extra series here.
  FBtnShotView->hide();
  FBtnTargetReaderInit->hide();
  FCbEditOnTenth->hide();
  FLblUnlimitedSeries->hide();
  FLblPersonalUnlimitedSeries->hide();
  FLblDivisor->hide();
  FLblPersonalDivisorSeries->hide();
  if (auto *copy = findChild<QPushButton *>(QStringLiteral("btnCopyResults")))
    copy->hide();
  FSgShots->setItemDelegate(new TShotgunCellDelegate(
      [this](int row, int column, bool &usable) -> const TShotItem *
      {
        // The delegate gets 0-based row and column, while the entry's cell functions take the
        // column first and count from 1, hence the +1 and the swapped order. A cell that is not a
        // shot cell is drawn unusable, with no shot.
        usable = Entry().IsShotCell(column + 1, row + 1);
        return usable ? Entry().FindShot(Entry().ShotNumberAt(column + 1, row + 1)) : nullptr;
      },
      2, 1, FSgShots));
}

bool TfrmResultEditShotgun::Prepare(TParticipantResult &result, bool live)
{
  if (!TfrmResultEdit::Prepare(result, live))
    return false;
  // Targets are small circles: a narrow column per target.
  Entry().DecimalEntry = false;
  // Every section is one pixel wider than the constant, so each target column is 16 px.
  FSgShots->horizontalHeader()->setMinimumSectionSize(KColumnWidth + 1);
  FSgShots->horizontalHeader()->setDefaultSectionSize(KColumnWidth + 1);
  // Keeps the vertical header at least 64 px wide, or wider if the base form already made it so.
  FSgShots->verticalHeader()->setFixedWidth(std::max(KFirstColumnWidth + 1, FSgShots->verticalHeader()->width()));
  for (int c = 0; c < FSgShots->columnCount(); ++c)
    FSgShots->setColumnWidth(c, KColumnWidth + 1);
  for (int r = 0; r < FSgShots->rowCount(); ++r)
    FSgShots->setRowHeight(r, KRowHeight + 1);
  const int width = FSgShots->verticalHeader()->width() + FSgShots->columnCount() * (KColumnWidth + 1) +
                    2 * FSgShots->frameWidth();
  // The grid never gets narrower than room for 25 targets: 64 + 25 * 16 = 464 px, plus nothing for
  // the frame in that floor.
  FSgShots->setFixedWidth(std::max(width, KFirstColumnWidth + 1 + 25 * (KColumnWidth + 1)));
  // The cells are written after the sizes are set, and adjustSize then fits the dialog around the
  // fixed-width grid.
  WriteCells();
  adjustSize();
  return true;
}

bool TfrmResultEditShotgun::GridKeyPress(QKeyEvent *key)
{
  switch (key->key())
  {
  case Qt::Key_Right:
  case Qt::Key_Left:
  case Qt::Key_Delete:
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // Movement, delete and enter keep the base form's handling.
    return TfrmResultEdit::GridKeyPress(key);
  default:
    break;
  }
  const QChar ch = ShotEntryKeyChar(*key);
  // A key that maps to no entry character returns false, so normal key handling goes on.
  if (ch.isNull())
    return false;
  const int shotNumber = CurrentShotNumber();
  // With no current shot or an unaccepted character the key is still swallowed, so it never
  // reaches the grid.
  if (shotNumber <= 0 || !ShotgunKey(ch).Accepted)
    return true;
  // When the entry rejects the key, nothing is redrawn and the cursor stays put.
  if (!Entry().ProcessShotgunKey(shotNumber, ch))
    return true;
  WriteCell(shotNumber);
  UpdateSubtotals();
  FSgShots->viewport()->update();
  AdvanceCursor();
  return true;
}

void TfrmResultEditShotgun::UpdateSubtotals()
{
  TfrmResultEdit::UpdateSubtotals();
  // Hits count whole points only; the whole figures are bold unless the
  // category ranks in tenths.
  const auto bold = [this](QLabel *label, bool flag)
  {
    QFont f = label->font();
    f.setBold(flag);
    label->setFont(f);
  };
  // All ten series rows lose their tenth figures, whatever the base form showed.
  for (int n = 0; n < 10; ++n)
  {
    FStSubTotalTenth[n]->hide();
    bold(FStSubTotal[n], !Entry().PersonalInTenths);
  }
  FStTotalPersonalTenth->hide();
  FStTotalTeamTenth->hide();
  bold(FStTotalPersonal, !Entry().PersonalInTenths);
  bold(FStTotalTeam, !Entry().TeamInTenths);
}
