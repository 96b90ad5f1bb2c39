/*
 * Builds the squad entry sheet for clay-target shooting: a grid of six rows by thirty target
 * columns beside a column of row controls. Each grid row is kept by a TResultEditBlock that owns a
 * participant, its shooter, its total-0 result with shots, and copies of its category and
 * discipline. The block decides which cells are usable from its series size, shot count and chosen
 * round, and its OnChange callback lets the form re-flag that grid row and repaint. An event
 * filter on the grid routes keys to GridKeyPress, which edits shots in memory and moves the
 * cursor. Execute runs Prepare, the dialog and Finish in that order.
 */
#include "entry/ui/result_edit_shotgun_squad_form.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "entry/result_entry.h"
#include "entry/shotgun_squad.h"
#include "entry/ui/discipline_participants_form.h"
#include "entry/ui/entry_lists.h"
#include "entry/ui/shot_entry_keys.h"
#include "entry/ui/shotgun_cell.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_category.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/discipline_bo.h"
#include "model/disciplines.h"
#include "model/open_match_competition_settings.h"
#include "model/participant_bo.h"
#include "model/score_form_settings.h"
#include "model/shooter_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "scoring/competition_cache_copies.h"
#include "scoring/participant_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ResultEditShotgunSquad"));

constexpr int KRowHeight = 28;
constexpr int KColumnWidth = 22;
constexpr int KHeaderHeight = 22;
const QString KAutoRegisterID = QStringLiteral("AutoRegisterID");
const QString KLastDiscipline = QStringLiteral("LastNewCompetitionDisciplineID");
} // namespace

// ---- TResultEditBlock --------------------------------------------------------------

TResultEditBlock::TResultEditBlock(int position, QWidget *parent)
    : Result(std::make_unique<TParticipantResult>()), Participant(std::make_unique<TParticipantBO>()),
      Shooter(std::make_unique<TShooterBO>()), Position(position)
{
  // The position counts from 1 and goes into each control's object name, for example
  // "lblPosition3".
  const QString n = QString::number(position);
  lblPosition = new QLabel(n, parent);
  lblPosition->setObjectName(QStringLiteral("lblPosition") + n);
  lblPosition->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edParticipant = new QLineEdit(parent);
  edParticipant->setObjectName(QStringLiteral("edParticipant") + n);
  edParticipant->setReadOnly(true);
  edParticipant->setMinimumWidth(180);
  // The row controls take no keyboard focus, so typing stays on the grid where the event filter
  // handles it.
  edParticipant->setFocusPolicy(Qt::NoFocus);
  btnChooseParticipant = new QPushButton(QStringLiteral("..."), parent);
  btnChooseParticipant->setObjectName(QStringLiteral("btnChooseParticipant") + n);
  btnChooseParticipant->setToolTip(
      KTexts.GetText(QStringLiteral("btnChooseParticipantDummy.Hint"), "Selecteer deelnemer"));
  btnChooseParticipant->setFixedWidth(28);
  btnChooseParticipant->setAutoDefault(false);
  btnChooseParticipant->setFocusPolicy(Qt::NoFocus);
  cbRoundParticipant = new QComboBox(parent);
  cbRoundParticipant->setObjectName(QStringLiteral("cbRoundParticipant") + n);
  cbRoundParticipant->setMinimumWidth(50);
  cbRoundParticipant->setFocusPolicy(Qt::NoFocus);
  stTotal = new QLabel(parent);
  stTotal->setObjectName(QStringLiteral("stTotal") + n);
  stTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  stTotal->setMinimumWidth(30);
  QFont bold = stTotal->font();
  bold.setBold(true);
  stTotal->setFont(bold);
  // The combo box index counts from 0 and rounds from 1: index 0 picks round 1.
  QObject::connect(cbRoundParticipant, &QComboBox::activated, cbRoundParticipant,
                   [this](int index) { SetRound(index + 1); });
}

// The row controls are children of the form but are deleted here with the block, so destroying a
// block removes its row from the form.
TResultEditBlock::~TResultEditBlock()
{
  delete lblPosition;
  delete edParticipant;
  delete btnChooseParticipant;
  delete cbRoundParticipant;
  delete stTotal;
}

bool TResultEditBlock::HasParticipant() const
{
  // A participant ID of 0 or less counts as an empty row; such a row has no usable cells.
  return Participant->GetParticipantID() > 0;
}

bool TResultEditBlock::IsUsable(int column) const
{
  // Example: series size 25, 50 shots, round 2 gives FirstShot 26; column 24 is shot 50 and
  // usable, column 25 is not. With 40 shots, column 15 is shot 41 and not usable. Without a
  // category no cell is usable.
  return HasParticipant() && Category && column >= 0 && column < SerieSize && FirstShot + column <= ShotCount;
}

void TResultEditBlock::LoadParticipant(const TParticipantBO &participant,
                                       const TCompetitionDisciplinesBO &disciplines)
{
  Participant->Assign(participant);
  // A fresh result on each load keeps the previous participant's shots from carrying over.
  Result = std::make_unique<TParticipantResult>();
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    Shooter->SetShooterID(Participant->GetShooterID());
    scope->Load(*Shooter);
    Result->SetParticipantID(Participant->GetParticipantID());
    Result->SetTotalNumber(0);
    // When no total 0 is stored, the keys are set again, so the result being built still points at
    // this participant and total 0 when it is stored.
    if (scope->Load(*Result))
      Result->LoadShots();
    else
    {
      Result->SetParticipantID(Participant->GetParticipantID());
      Result->SetTotalNumber(0);
    }
    scope.Commit();
  }
  // Both are cleared first, so a participant whose class has no match leaves the row without
  // category and discipline.
  Category.reset();
  Discipline.reset();
  // A null class ID is looked up as class 0.
  const int classID = Participant->IsClassIDNull() ? 0 : Participant->GetClassID();
  if (const TCompetitionCategory *category = disciplines.FindCategoryByClassID(classID))
  {
    Category = std::make_unique<TCompetitionCategory>();
    Category->Assign(*category);
  }
  if (const TCompetitionDiscipline *competitionDiscipline = disciplines.FindDisciplineByClassID(classID))
  {
    // The shared cache stays locked while the discipline is found and cloned; the block keeps its
    // own clone after the lock ends.
    TVnCacheLocker<TVnCache> lock(VnCache());
    if (const TDiscipline *discipline =
            VnCache().GetDisciplines().FindByDisciplineID(competitionDiscipline->GetDisciplineID()))
      Discipline.reset(static_cast<TDiscipline *>(discipline->Clone().release()));
  }
  Refresh();
}

void TResultEditBlock::Refresh()
{
  edParticipant->setText(
      HasParticipant() ? Shooter->GetLastName() + QStringLiteral(", ") + Shooter->GetFirstName() : QString());
  cbRoundParticipant->clear();
  FirstShot = 1;
  ShotCount = 0;
  if (Category)
  {
    // Without a discipline the maximum score falls back to 1.
    MaxScore = Discipline ? Discipline->GetMaxScore() : 1;
    // A series size of at least 1 keeps the round loop below from running forever.
    SerieSize = std::max(1, Category->GetSerieSize());
    ShotCount = std::max(Category->GetPersonalShots(), Category->GetTeamShots());
    // One entry per round, a partial last round included: 75 shots in series of 25 give rounds 1
    // to 3, and 60 shots give 1 to 3 as well.
    for (int r = 1; (r - 1) * SerieSize < ShotCount; ++r)
      cbRoundParticipant->addItem(QString::number(r));
    // The combo box and FirstShot follow the round ShotgunOpenRound returns; round 3 with series
    // 25 gives index 2 and FirstShot 51.
    const int round = ShotgunOpenRound(Result->Shots, SerieSize, ShotCount);
    cbRoundParticipant->setCurrentIndex(round - 1);
    FirstShot = (round - 1) * SerieSize + 1;
  }
  // Without a category ShotCount stays 0, so IsUsable refuses every column, and SerieSize keeps
  // its last value.
  RefreshTotal();
  if (OnChange)
    OnChange();
}

void TResultEditBlock::SetRound(int round)
{
  // A round below 1 is taken as round 1.
  FirstShot = (std::max(1, round) - 1) * SerieSize + 1;
  RefreshTotal();
  if (OnChange)
    OnChange();
}

void TResultEditBlock::RefreshTotal()
{
  // The total covers the shown round only: FirstShot 26 with series 25 sums shots 26 to 50.
  stTotal->setText(Category ? IntToStr(Result->Shots.GetIntegerSum(FirstShot, FirstShot + SerieSize - 1))
                            : QString());
}

// ---- TfrmResultEditShotgunSquad -----------------------------------------------------

bool TfrmResultEditShotgunSquad::Execute()
{
  // Finish runs whether the dialog was accepted or cancelled, so the chosen discipline is kept
  // either way.
  TfrmResultEditShotgunSquad form;
  form.Prepare();
  const bool ok = form.exec() == QDialog::Accepted;
  form.Finish();
  return ok;
}

TfrmResultEditShotgunSquad::TfrmResultEditShotgunSquad()
    : QDialog(QApplication::activeWindow()), FDisciplines(std::make_unique<TCompetitionDisciplinesBO>())
{
  setObjectName(QStringLiteral("frmResultEditShotgunSquad"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), "Invulformulier kleiduiven"));
  // The disciplines are copied once; every row looks up its category and discipline in this copy.
  CopyCachedDisciplines(nullptr, *FDisciplines);
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // The stored values are registered here, before Prepare restores them.
  FFormStorage->AddStoredValue(KAutoRegisterID, 0);
  FFormStorage->AddStoredValue(KLastDiscipline, 0);

  auto *top = new QHBoxLayout;
  auto *lblDiscipline =
      new QLabel(KTexts.GetText(QStringLiteral("lblDiscipline.Caption"), ">general.Discipline"), this);
  lblDiscipline->setObjectName(QStringLiteral("lblDiscipline"));
  FCbDiscipline = new QComboBox(this);
  FCbDiscipline->setObjectName(QStringLiteral("cbDiscipline"));
  FCbDiscipline->setMinimumWidth(260);
  FCbDiscipline->setFocusPolicy(Qt::NoFocus);
  top->addWidget(lblDiscipline);
  top->addWidget(FCbDiscipline);
  top->addStretch();

  auto *rows = new QGridLayout;
  rows->setVerticalSpacing(0);
  auto *lblParticipant =
      new QLabel(KTexts.GetText(QStringLiteral("lblParticipant.Caption"), ">general.Participant"), this);
  lblParticipant->setObjectName(QStringLiteral("lblParticipant"));
  auto *lblRound = new QLabel(KTexts.GetText(QStringLiteral("lblRound.Caption"), ">general.Round"), this);
  lblRound->setObjectName(QStringLiteral("lblRound"));
  rows->addWidget(lblParticipant, 0, 1);
  rows->addWidget(lblRound, 0, 3);
  rows->setRowMinimumHeight(0, KHeaderHeight);
  // Grid rows map one to one onto blocks by index.
  FGrid = new QTableWidget(KBlockCount, KColumnCount, this);
  FGrid->setObjectName(QStringLiteral("sgShots"));
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FGrid->verticalHeader()->hide();
  FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FGrid->horizontalHeader()->setMinimumSectionSize(KColumnWidth);
  FGrid->horizontalHeader()->setDefaultSectionSize(KColumnWidth);
  FGrid->horizontalHeader()->setFixedHeight(KHeaderHeight);
  FGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FGrid->verticalHeader()->setDefaultSectionSize(KRowHeight);
  // The fixed size fits exactly 30 columns and 6 rows with the header: 660 by 190 px plus the
  // frame, which is why both scroll bars are off.
  FGrid->setFixedSize(KColumnCount * KColumnWidth + 2 * FGrid->frameWidth(),
                      KHeaderHeight + KBlockCount * KRowHeight + 2 * FGrid->frameWidth());
  // Key presses on the grid reach GridKeyPress first, through eventFilter.
  FGrid->installEventFilter(this);
  FGrid->setItemDelegate(new TShotgunCellDelegate(
      [this](int row, int column, bool &usable) -> const TShotItem *
      {
        const TResultEditBlock &block = *FBlocks[row];
        usable = block.IsUsable(column);
        if (!usable)
          return nullptr;
        const int n = block.ShotNumber(column);
        // A usable cell whose shot is not yet in the list is drawn without a shot.
        return n < block.Result->Shots.GetCount() ? &block.Result->Shots.GetShot(n) : nullptr;
      },
      2, 3, FGrid));
  for (int b = 0; b < KBlockCount; ++b)
  {
    auto block = std::make_unique<TResultEditBlock>(b + 1, this);
    TResultEditBlock *raw = block.get();
    for (QWidget *w :
         std::initializer_list<QWidget *>{raw->lblPosition, raw->edParticipant, raw->btnChooseParticipant,
                                          raw->cbRoundParticipant, raw->stTotal})
      w->setFixedHeight(KRowHeight - 2);
    rows->setRowMinimumHeight(b + 1, KRowHeight);
    rows->addWidget(raw->lblPosition, b + 1, 0);
    rows->addWidget(raw->edParticipant, b + 1, 1);
    rows->addWidget(raw->btnChooseParticipant, b + 1, 2);
    rows->addWidget(raw->cbRoundParticipant, b + 1, 3);
    rows->addWidget(raw->stTotal, b + 1, 4);
    // When the row's participant or round changes, its cell flags are rewritten and the grid is
    // repainted.
    raw->OnChange = [this, b]
    {
      WriteRow(b);
      FGrid->viewport()->update();
    };
    connect(raw->btnChooseParticipant, &QPushButton::clicked, this, [this, b] { ChooseParticipant(b); });
    FBlocks.push_back(std::move(block));
  }
  auto *middle = new QHBoxLayout;
  middle->addLayout(rows);
  middle->addWidget(FGrid, 0, Qt::AlignTop);

  auto *btnOk = new QPushButton(KTexts.GetText(QStringLiteral("btnOk.Caption"), ">general.Ok"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setAutoDefault(false);
  btnOk->setFocusPolicy(Qt::NoFocus);
  auto *btnCancel =
      new QPushButton(KTexts.GetText(QStringLiteral("btnCancel.Caption"), ">general.Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);
  btnCancel->setFocusPolicy(Qt::NoFocus);
  connect(btnOk, &QPushButton::clicked, this, &TfrmResultEditShotgunSquad::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);

  auto *layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->addLayout(top);
  layout->addLayout(middle);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // Every cell exists and is disabled before any participant is chosen.
  for (int b = 0; b < KBlockCount; ++b)
    WriteRow(b);
  connect(FCbDiscipline, &QComboBox::currentIndexChanged, this, [this] { DisciplineChanged(); });
}

TfrmResultEditShotgunSquad::~TfrmResultEditShotgunSquad() = default;

void TfrmResultEditShotgunSquad::Prepare()
{
  FFormStorage->RestoreStoredValues();
  {
    // Signals stay blocked while the list is refilled, so DisciplineChanged runs once, after the
    // selection is settled.
    const QSignalBlocker blocker(FCbDiscipline);
    FillCompetitionDisciplineList(*FCbDiscipline, QString(), true, 0);
    // The list's none entry has no place on a sheet that needs a discipline.
    const int none = FCbDiscipline->findData(0);
    if (none >= 0)
      FCbDiscipline->removeItem(none);
    const int index = FCbDiscipline->findData(FFormStorage->StoredValue(KLastDiscipline).toInt());
    // If the stored discipline is no longer in the list, the first entry is chosen.
    FCbDiscipline->setCurrentIndex(index >= 0 ? index : 0);
  }
  DisciplineChanged();
  QStringList header;
  for (int c = 1; c <= KColumnCount; ++c)
    header << QString::number(c);
  FGrid->setHorizontalHeaderLabels(header);
}

void TfrmResultEditShotgunSquad::Finish()
{
  // An empty list gives 0, which is not stored, so the previous choice is kept.
  const int id = FCbDiscipline->currentData().toInt();
  if (id > 0)
    FFormStorage->SetStoredValue(KLastDiscipline, id);
  FFormStorage->SaveStoredValues();
}

void TfrmResultEditShotgunSquad::DisciplineChanged()
{
  // Every row gets the same ID, or -1 for an empty list; it only filters the participant choice
  // and does not reload rows already filled.
  const int id = FCbDiscipline->count() > 0 ? FCbDiscipline->currentData().toInt() : -1;
  for (auto &block : FBlocks)
    block->CompetitionDisciplineID = id;
}

void TfrmResultEditShotgunSquad::WriteRow(int row)
{
  const TResultEditBlock &block = *FBlocks[row];
  for (int c = 0; c < KColumnCount; ++c)
  {
    QTableWidgetItem *item = FGrid->item(row, c);
    if (!item)
    {
      item = new QTableWidgetItem;
      FGrid->setItem(row, c, item);
    }
    // Only the targets of the row's round can take the cursor.
    item->setFlags(block.IsUsable(c) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
  }
}

void TfrmResultEditShotgunSquad::SetBlockParticipant(int index, const TParticipantBO &participant)
{
  FBlocks[index]->LoadParticipant(participant, *FDisciplines);
}

void TfrmResultEditShotgunSquad::ChooseParticipant(int index)
{
  TParticipantBO participant;
  // Only a confirmed choice loads the row; cancelling leaves it as it was.
  if (TfrmDisciplineParticipants::Execute(&participant, FBlocks[index]->CompetitionDisciplineID, true))
    SetBlockParticipant(index, participant);
}

// Goes to the next usable cell in the row, else to the first cell of the next row if that is
// usable; otherwise the cursor stays and the grid is repainted.
void TfrmResultEditShotgunSquad::MoveRight(int row, int column)
{
  if (FBlocks[row]->IsUsable(column + 1))
    FGrid->setCurrentCell(row, column + 1);
  else if (row + 1 < KBlockCount && FBlocks[row + 1]->IsUsable(0))
    FGrid->setCurrentCell(row + 1, 0);
  else
    FGrid->viewport()->update();
}

bool TfrmResultEditShotgunSquad::GridKeyPress(QKeyEvent *key)
{
  const int row = FGrid->currentRow();
  const int column = FGrid->currentColumn();
  // Without a current cell the key is passed on unhandled.
  if (row < 0 || column < 0)
    return false;
  TResultEditBlock &block = *FBlocks[row];
  switch (key->key())
  {
  case Qt::Key_Right:
    MoveRight(row, column);
    return true;
  case Qt::Key_Left:
    // Left from column 0 jumps to the last target of the previous row's round, column 24 for
    // series 25, if that cell is usable.
    if (column == 0 && row > 0)
    {
      const int target = FBlocks[row - 1]->SerieSize - 1;
      if (FBlocks[row - 1]->IsUsable(target))
        FGrid->setCurrentCell(row - 1, target);
    }
    else if (column > 0 && block.IsUsable(column - 1))
      FGrid->setCurrentCell(row, column - 1);
    return true;
  case Qt::Key_Down:
    // Down is swallowed when there is no next row or it has no participant; otherwise the grid
    // moves down itself.
    if (row + 1 >= KBlockCount || !FBlocks[row + 1]->HasParticipant())
      return true;
    return false;
  case Qt::Key_Delete:
    if (block.IsUsable(column))
    {
      const int n = block.ShotNumber(column);
      // Delete marks an existing shot empty rather than removing it, and it does nothing to a shot
      // not yet in the list; the cursor moves right in any case.
      if (n < block.Result->Shots.GetCount())
        block.Result->Shots.GetShot(n).SetEmpty(true);
      block.RefreshTotal();
    }
    MoveRight(row, column);
    return true;
  case Qt::Key_Return:
  // Return and Enter are left to the grid and dialog.
  case Qt::Key_Enter:
    return false;
  default:
    break;
  }
  const QChar ch = ShotEntryKeyChar(*key);
  if (ch.isNull())
    return false;
  // Accepted characters on unusable cells are swallowed without effect.
  if (!ShotgunKey(ch).Accepted || !block.IsUsable(column))
    return true;
  // The shot is created when missing; when the key does not apply, neither the total nor the
  // cursor changes.
  if (!ApplyShotgunKey(block.Result->Shots.EnsureShot(block.ShotNumber(column)), ch, block.MaxScore))
    return true;
  block.RefreshTotal();
  MoveRight(row, column);
  FGrid->viewport()->update();
  return true;
}

bool TfrmResultEditShotgunSquad::eventFilter(QObject *watched, QEvent *event)
{
  // Returning true only for handled keys stops the grid's own handling of just those keys.
  if (watched == FGrid && event->type() == QEvent::KeyPress && GridKeyPress(static_cast<QKeyEvent *>(event)))
    return true;
  return QDialog::eventFilter(watched, event);
}

void TfrmResultEditShotgunSquad::btnOkClick()
{
  // Each row is stored and recalculated as one unit: a row that fails is
  // rolled back whole and shown, and the other rows still go in.
  std::vector<TResultEditBlock *> stored;
  for (auto &block : FBlocks)
  {
    if (!block->HasParticipant())
      continue;
    try
    {
      // A row that throws is reported and skipped; the loop goes on with the other rows.
      StoreShotgunBlock(VnDatabase().GetConnection(), *block->Result, block->Participant->GetParticipantID(),
                        block->ShotCount);
      stored.push_back(block.get());
    }
    catch (const std::exception &error)
    {
      ShowExceptionMessage(error);
    }
  }
  // The settings are copied once for all printing.
  TOpenMatchCompetitionSettings settings;
  CopyCachedSettings(nullptr, settings);
  for (TResultEditBlock *block : stored)
  {
    // Only rows that were stored and are completed are printed; a print failure is shown and the
    // other rows still print.
    if (!block->Result->GetCompleted())
      continue;
    try
    {
      AutoPrintResult(settings.GetScoreFormSettings(), block->Participant->GetParticipantID(), 0);
    }
    catch (const std::exception &error)
    {
      ShowExceptionMessage(error);
    }
  }
  // The dialog closes even when some rows failed to store.
  accept();
}
