/*
 * Edits the shots of one final in three grids side by side. The finalist grid has a position
 * label, the participant, a Q column in the ordinary layout, one column per shot and, again in the
 * ordinary layout, an S-Off column; next to it are a five-column shoot-off grid for the current
 * stage shot and a totals grid. OpenFinal loads the final, reads the discipline's score limits,
 * builds the grids and connects the target reader. From then on, keys, the clipboard, the context
 * menu and reader shots change the shot objects held in FFinal, rewrite the affected cell, rerun
 * UpdateTotals and, when auto-saving is on, store the whole final. Swapping or drawing positions
 * changes the FinalNumber keys, so FSwapped makes the next Store delete and rewrite all of the
 * final's total rows. The window deletes itself after telling the opener once through
 * NotifyClosed.
 */
#include "finals/ui/final_results_edit_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "app/message_boxes.h"
#include "app/shot_value_entry.h"
#include "app/ui/form_storage.h"
#include "entry/vn_clipboard.h"
#include "finals/final_types.h"
#include "finals/print_final_back_number.h"
#include "finals/ui/final_participants_form.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/discipline_bo.h"
#include "model/disciplines.h"
#include "model/final_edit.h"
#include "model/personal_total_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "scoring/rank_order.h"
#include "scoring/result_calculator.h"

using namespace FinalResultsEntry;

namespace
{
// The window's texts; each entry has a Dutch fallback or a ">general." key.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.FinalResultsEdit"));

// Delegate colours: grey for fixed and eliminated cells, yellow for the current column, blue for
// tied totals, green for an inner ten at the current cell.
const QColor KLightGrey(0xE7, 0xE7, 0xE7);
const QColor KLightYellow(0xFF, 0xFF, 0xD0);
const QColor KLightBlue(0xCF, 0xCF, 0xFF);
const QColor KLightGreen(0xCF, 0xFF, 0xCF);
// Each header section is set one pixel wider than these sizes, for the grid line.
constexpr int KColumnWidth = 30;
constexpr int KRowHeight = 19;
constexpr int KTotalColumnWidth = 40;

// Paints a cell the way the entry needs it: its own background, the text
// 2 pixels from the left and top, a focus rectangle on the current cell.
class TFinalCellDelegate : public QStyledItemDelegate
{
public:
  using TColorOf = std::function<QColor(int column, int row)>;
  // FColorOf is asked for each cell; an invalid colour means the palette's base colour.
  TFinalCellDelegate(QObject *parent, TColorOf colorOf)
      : QStyledItemDelegate(parent), FColorOf(std::move(colorOf))
  {
  }

  // Does all of the painting itself, without the style's item drawing, so the background comes
  // only from FColorOf.
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
  {
    painter->save();
    const QColor color = FColorOf(index.column(), index.row());
    painter->fillRect(option.rect, color.isValid() ? color : option.palette.base().color());
    painter->setPen(option.palette.color(QPalette::WindowText));
    painter->drawText(option.rect.adjusted(2, 2, -1, -1), Qt::AlignLeft | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus)
    {
      QPen pen(Qt::DotLine);
      painter->setPen(pen);
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
  }

private:
  TColorOf FColorOf;
};

// The grids take no edits and no selection of their own: every key goes through the window's event
// filter. All sizes are fixed, and there is no vertical scroll bar because BuildGrid makes each
// grid tall enough for every row.
QTableWidget *NewGrid(QWidget *parent, const char *name)
{
  auto *grid = new QTableWidget(parent);
  grid->setObjectName(QLatin1String(name));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->horizontalHeader()->setDefaultSectionSize(KColumnWidth + 1);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setDefaultSectionSize(KRowHeight + 1);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return grid;
}

// Items are created only when a cell is first written.
void SetCell(QTableWidget *grid, int row, int column, const QString &text)
{
  QTableWidgetItem *item = grid->item(row, column);
  if (!item)
  {
    item = new QTableWidgetItem;
    grid->setItem(row, column, item);
  }
  item->setText(text);
}

// An empty string for a cell that was never written.
QString CellText(const QTableWidget *grid, int row, int column)
{
  const QTableWidgetItem *item = grid->item(row, column);
  return item ? item->text() : QString();
}

// The character a key types into a shot cell: Backspace as character 8;
// null for keys that type nothing (shortcuts, other control keys).
QChar KeyChar(const QKeyEvent &key)
{
  // Keys with Ctrl, Alt or Meta type nothing, so ClipboardKey handles Ctrl+C/X/V and other
  // shortcuts reach the grid.
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return QChar();
  if (key.key() == Qt::Key_Backspace)
    return QChar(8);
  const QString text = key.text();
  // Control characters other than Backspace type nothing.
  if (text.isEmpty() || text.at(0) < QChar(32))
    return QChar();
  return text.at(0);
}

// A value typed into a final or shoot-off cell replaces the whole shot: a
// typed shot has no hit position or duration of its own.
template <typename TShot> void SetTypedShot(TShot &shot, double value)
{
  // A shot marked for deletion is brought back first, so the next store updates it instead of
  // deleting it.
  if (shot.IsDeleted())
    shot.UndoDelete();
  shot.SetShot(value);
  shot.ClearDuration();
  shot.ClearXOffset();
  shot.ClearYOffset();
}

// An emptied shot: a stored one is deleted at the next store, a new one
// simply stays empty.
template <typename TShot> void ClearTypedShot(TShot &shot)
{
  // The value is cleared in either case; only a shot that is already stored is marked for
  // deletion.
  shot.ClearShotValues();
  if (!shot.IsNew())
    shot.MarkDeleted();
}
} // namespace

// Non-modal, and deleted on close. The defaults are direction 0 and auto-saving off; a stored
// direction other than 1 falls back to 0.
TfrmFinalResultsEdit::TfrmFinalResultsEdit(QWidget *parent)
    : QDialog(parent), FFinal(std::make_unique<TFinalEdit>())
{
  setObjectName(QStringLiteral("frmFinalResultsEdit"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  CreateControls();
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  FFormStorage->AddStoredValue(QStringLiteral("cbEditDirection.ItemIndex"), 0);
  FFormStorage->AddStoredValue(QStringLiteral("cbAutoSaving.Checked"), false);
  FFormStorage->RestoreStoredValues();
  const int direction = FFormStorage->StoredValue(QStringLiteral("cbEditDirection.ItemIndex")).toInt();
  FCbEditDirection->setCurrentIndex(direction == 1 ? 1 : 0);
  FCbAutoSaving->setChecked(FFormStorage->StoredValue(QStringLiteral("cbAutoSaving.Checked")).toBool());
}

// Stores the two choices on every close, so the next window starts with them.
TfrmFinalResultsEdit::~TfrmFinalResultsEdit()
{
  FFormStorage->SetStoredValue(QStringLiteral("cbEditDirection.ItemIndex"), FCbEditDirection->currentIndex());
  FFormStorage->SetStoredValue(QStringLiteral("cbAutoSaving.Checked"), FCbAutoSaving->isChecked());
  FFormStorage->SaveStoredValues();
}

// The texts used later (headers, messages) are fetched once into members here.
void TfrmFinalResultsEdit::CreateControls()
{
  setWindowTitle(KTexts.GetText("Caption", "Bewerken finale resultaten"));
  FTitleParticipant = KTexts.GetText("sgFinal.Column2.Title", ">general.Participant");
  FTitleLast = KTexts.GetText("sgFinal.ColumnLast.Title", "S-Off");
  FTitleFinal = KTexts.GetText("sgFinalTotal.Column1.Title", ">general.Final");
  FTitleTotal = KTexts.GetText("sgFinalTotal.Column2.Title", ">general.Total");
  FMessageAutoAssign =
      KTexts.GetText("MessageAreYouSureToAssignAllParticipantsAutomaticly",
                     "Weet u zeker dat alle deelnemers automatisch moeten worden toegekend?");
  FMessageFinalNotFound = KTexts.GetText("MessageFinalNotFound", "De finale bestaat niet (meer).");
  FMessageNoParticipant = KTexts.GetText("MessageNoParticipantAtPosition",
                                         "Op deze positie staat geen deelnemer: kies eerst een deelnemer.");
  FMessageClearParticipant =
      KTexts.GetText("MessageClearParticipantWithShots",
                     "Deze positie heeft schoten; die worden bij het opslaan verwijderd. Doorgaan?");
  FMessageClearParticipants =
      KTexts.GetText("MessageClearParticipantsWithShots",
                     "Er staan schoten bij de deelnemers; die worden bij het opslaan verwijderd. "
                     "Doorgaan?");
  FMessageTooFewForShootOff =
      KTexts.GetText("MessageTooFewQualifiersForShootOff",
                     "Er zijn minder dan acht geklasseerde deelnemers: er is niemand toegekend.");
  FLblFinalText = new QLabel(this);
  FLblFinalText->setObjectName(QStringLiteral("lblFinalText"));
  FLblFinalText->setAlignment(Qt::AlignCenter);
  QFont bold = FLblFinalText->font();
  bold.setBold(true);
  FLblFinalText->setFont(bold);

  auto *lblEditDirection = new QLabel(KTexts.GetText("lblEditDirection.Caption", "Invoer richting"), this);
  lblEditDirection->setObjectName(QStringLiteral("lblEditDirection"));
  FCbEditDirection = new QComboBox(this);
  FCbEditDirection->setObjectName(QStringLiteral("cbEditDirection"));
  FCbEditDirection->addItem(KTexts.GetText("edUpDown", "Boven naar beneden"), 1);
  FCbEditDirection->addItem(KTexts.GetText("edLeftRight", "Links naar rechts"), 2);
  FCbEditDirection->setFocusPolicy(Qt::NoFocus);
  FCbAutoSaving =
      new QCheckBox(KTexts.GetText("cbAutoSaving.Caption", "Automatisch opslaan wijzigingen"), this);
  FCbAutoSaving->setObjectName(QStringLiteral("cbAutoSaving"));
  FCbAutoSaving->setFocusPolicy(Qt::NoFocus);

  FSgFinal = NewGrid(this, "sgFinal");
  FSgShootOff = NewGrid(this, "sgShootOff");
  FSgFinalTotal = NewGrid(this, "sgFinalTotal");
  FSgFinalTotal->horizontalHeader()->setDefaultSectionSize(KTotalColumnWidth + 1);
  FSgFinalTotal->setFocusPolicy(Qt::NoFocus);
  // The rules apply in this order: the fixed columns are grey, then eliminated cells, then the
  // inner-ten mark at the current cell, then the current column in yellow.
  FSgFinal->setItemDelegate(new TFinalCellDelegate(
      FSgFinal,
      [this](int column, int row) -> QColor
      {
        if (column == 1 || (FQualificationColumn && column == 2))
          return KLightGrey;
        if (column == 0)
          return palette().button().color();
        if (IsEliminatedCell(column, row))
          return KLightGrey;
        // The inner-ten mark of the shot being entered.
        if (column == FSgFinal->currentColumn() && row == FSgFinal->currentRow())
          if (const TFinalShotBO *shot = ShotAt(column, row); shot && shot->GetInnerTen())
            return KLightGreen;
        if (column == FSgFinal->currentColumn())
          return KLightYellow;
        return QColor();
      }));
  FSgFinalTotal->setItemDelegate(new TFinalCellDelegate(
      FSgFinalTotal,
      [this](int column, int row) -> QColor
      {
        // Only the ordinary layout has two total columns; there the second one is blue for rows
        // that FEvaluation marks as tied. Rows beyond Tied's size stay grey.
        const bool tieColumn = column == FSgFinalTotal->columnCount() - 1 && column == 1;
        if (tieColumn && row >= 0 && row < static_cast<int>(FEvaluation.Tied.size()) && FEvaluation.Tied[row])
          return KLightBlue;
        return KLightGrey;
      }));
  FSgShootOff->setItemDelegate(new TFinalCellDelegate(FSgShootOff, [](int, int) { return QColor(); }));
  // Mouse tracking lets moves without a pressed button reach the event filter, for the shot hint.
  FSgFinal->viewport()->setMouseTracking(true);
  FHintWindow = new QWidget(this, Qt::ToolTip);
  FHintWindow->setObjectName(QStringLiteral("HintWindow"));
  FHintLabel = new QLabel(FHintWindow);
  FHintLabel->setWordWrap(true);
  FHintLabel->setMargin(2);
  // Drawn as the system's own hints are, so it reads as one over the grid.
  FHintLabel->setFrameShape(QFrame::Box);
  FHintLabel->setForegroundRole(QPalette::ToolTipText);
  FHintLabel->setBackgroundRole(QPalette::ToolTipBase);
  FHintLabel->setAutoFillBackground(true);
  auto *hintLayout = new QVBoxLayout(FHintWindow);
  hintLayout->setContentsMargins(0, 0, 0, 0);
  hintLayout->addWidget(FHintLabel);
  // Single shot: the hint hides 2.5 seconds after it was last shown.
  FHintTimer = new QTimer(this);
  FHintTimer->setSingleShot(true);
  FHintTimer->setInterval(2500);
  connect(FHintTimer, &QTimer::timeout, FHintWindow, &QWidget::hide);
  // Key presses arrive at the grid and mouse events at its viewport, so the filter sits on both.
  for (QTableWidget *grid : {FSgFinal, FSgShootOff})
  {
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
  }
  // In the elimination layout, the shot column the cursor moves to becomes the stage shot shown in
  // the shoot-off grid. For example, with the first shot in column 2, column 6 is shot 5. The
  // repaint moves the yellow column.
  connect(FSgFinal, &QTableWidget::currentCellChanged, this,
          [this](int row, int column)
          {
            if (FLayoutE && column >= FFirstShotColumn && column < FSgFinal->columnCount())
            {
              const int shot = column - FFirstShotColumn + 1;
              if (shot != FStageShot)
              {
                FStageShot = shot;
                FillShootOffGrid();
              }
            }
            Q_UNUSED(row);
            FSgFinal->viewport()->update();
          });
  FSgFinal->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FSgFinal, &QWidget::customContextMenuRequested, this, &TfrmFinalResultsEdit::ShowPopup);

  FPmFinal = new QMenu(this);
  FPmFinal->setObjectName(QStringLiteral("pmFinal"));
  // Adds a menu item with a translated caption and an object name.
  const auto action = [this](const char *name, const char *key, const char *dutch)
  {
    QAction *a = FPmFinal->addAction(KTexts.GetText(key, dutch));
    a->setObjectName(QLatin1String(name));
    return a;
  };
  FMiParticipantGive2PointsPenalty =
      action("miParticipantGive2PointsPenalty", "miParticipantGive2PointsPenalty.Caption",
             "Deel 2 punten penalty uit");
  FMiParticipantClearPenalty = action("miParticipantClearPenalty", "miParticipantClearPenalty.Caption",
                                      "Maak uitgedeelde penalty ongedaan");
  FPmFinal->addSeparator();
  FMiParticipantEditPersonal =
      action("miParticipantEditPersonal", "miParticipantEdit.Caption", "Kies deelnemer...");
  FMiParticipantClear = action("miParticipantClear", "miParticipantClear.Caption", "Wis deelnemer");
  FMiParticipantPrintBackNumber = action(
      "miParticipantPrintBackNumber", "miParticipantPrintBackNumber.Caption", "Afdrukken finale rugnummer");
  FMiMixedTeamSwapParticipants =
      action("miMixedTeamSwapParticipants", "miMixedTeamSwapParticipants.Caption", "Wissel team deelnemers");
  FPmFinal->addSeparator();
  FMiParticipantsClear = action("miParticipantsClear", "miParticipantsClear.Caption", "Wis alle deelnemers");
  FMiParticipantsPrintBackNumbers =
      action("miParticipantsPrintBackNumbers", "miParticipantsPrintBackNumbers.Caption",
             "Afdrukken alle finale rugnummers");
  connect(FMiParticipantGive2PointsPenalty, &QAction::triggered, this, &TfrmFinalResultsEdit::GivePenalty);
  connect(FMiParticipantClearPenalty, &QAction::triggered, this, &TfrmFinalResultsEdit::ClearPenalty);
  // FPopupRow is the zero-based grid row; positions are one-based final numbers.
  connect(FMiParticipantEditPersonal, &QAction::triggered, this,
          [this] { ChooseParticipant(FPopupRow + 1); });
  connect(FMiParticipantClear, &QAction::triggered, this, [this] { ClearParticipant(FPopupRow + 1); });
  connect(FMiParticipantsClear, &QAction::triggered, this, &TfrmFinalResultsEdit::ClearAllParticipants);
  connect(FMiMixedTeamSwapParticipants, &QAction::triggered, this, [this] { SwapPair(FPopupRow + 1); });
  connect(FMiParticipantPrintBackNumber, &QAction::triggered, this,
          [this]
          {
            // Prints only when the clicked position has a total row.
            if (const TFinalTotal *total = FFinal->FindByFinalNumber(FPopupRow + 1))
              PrintBackNumbers(total->GetFinalNumber());
          });
  // -1 asks for the back numbers of every position.
  connect(FMiParticipantsPrintBackNumbers, &QAction::triggered, this, [this] { PrintBackNumbers(-1); });

  auto *lblShootOff = new QLabel(KTexts.GetText("lblShootOff.Caption", "ShootOff"), this);
  lblShootOff->setObjectName(QStringLiteral("lblShootOff"));
  auto *lblTotal = new QLabel(KTexts.GetText("lblTotal.Caption", "Totaal"), this);
  lblTotal->setObjectName(QStringLiteral("lblTotal"));

  // The buttons take no focus, so typing always stays in the grids.
  const auto button = [this](const char *name, const QString &text)
  {
    auto *b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  FBtnAutoFillParticipants =
      button("btnAutoFillParticipants", KTexts.GetText("btnAutoFillParticipants.Caption", "Auto indeling"));
  FBtnAutoFillParticipants->setToolTip(
      KTexts.GetText("btnAutoFillParticipants.Hint", "Automatisch indelen van deelnemers op score"));
  connect(FBtnAutoFillParticipants, &QPushButton::clicked, this, &TfrmFinalResultsEdit::AutoFillParticipants);
  FBtnTargetReaderInit =
      button("btnTargetReaderInit", KTexts.GetText("btnTargetReaderInit.Caption", ">general.Reinit"));
  FBtnTargetReaderInit->setToolTip(KTexts.GetText("btnTargetReaderInit.Hint", "Kaartlezer herinitializeren"));
  connect(FBtnTargetReaderInit, &QPushButton::clicked, this, &TfrmFinalResultsEdit::InitReader);
  auto *btnOk = button("btnOk", KTexts.GetText("btnOk.Caption", ">general.Ok"));
  auto *btnCancel = button("btnCancel", KTexts.GetText("btnCancel.Caption", ">general.Cancel"));
  connect(btnOk, &QPushButton::clicked, this, &TfrmFinalResultsEdit::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *top = new QHBoxLayout;
  top->addWidget(lblEditDirection);
  top->addWidget(FCbEditDirection);
  top->addSpacing(12);
  top->addWidget(FCbAutoSaving);
  top->addStretch();

  auto *shootOffColumn = new QVBoxLayout;
  shootOffColumn->addWidget(lblShootOff);
  shootOffColumn->addWidget(FSgShootOff);
  shootOffColumn->addStretch();
  auto *totalColumn = new QVBoxLayout;
  totalColumn->addWidget(lblTotal);
  totalColumn->addWidget(FSgFinalTotal);
  totalColumn->addStretch();
  // The spacing matches the height of the labels above the other two grids, so all three headers
  // line up.
  auto *finalColumn = new QVBoxLayout;
  finalColumn->addSpacing(lblTotal->sizeHint().height() + finalColumn->spacing());
  finalColumn->addWidget(FSgFinal);
  finalColumn->addStretch();
  auto *grids = new QHBoxLayout;
  grids->setSpacing(3);
  grids->addLayout(finalColumn);
  grids->addLayout(shootOffColumn);
  grids->addLayout(totalColumn);
  grids->addStretch();

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(FBtnAutoFillParticipants);
  buttons->addWidget(FBtnTargetReaderInit);
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);

  auto *layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->addWidget(FLblFinalText);
  layout->addLayout(top);
  layout->addLayout(grids);
  layout->addLayout(buttons);
}

// Item data 1 means top to bottom and 2 means left to right; any other value is treated as 1.
int TfrmFinalResultsEdit::EditDirection() const
{
  const int value = FCbEditDirection->currentData().toInt();
  return value == 2 ? 2 : 1;
}

// Order matters: LoadFinal throws for a missing final before any grid is built, and the reader is
// initialised only after ReadScoringData has set the caliber and target.
void TfrmFinalResultsEdit::OpenFinal(int finalID, TCloseCallback onClose)
{
  FOnClose = std::move(onClose);
  FFinal->SetFinalID(finalID);
  LoadFinal();
  ReadScoringData();
  BuildGrid();
  FReader.Connect(*this, [this](const TTargetReaderShot &shot) { OnReaderShot(shot); });
  InitReader();
  show();
}

// Committed before the throw, so a missing final leaves no transaction open.
void TfrmFinalResultsEdit::LoadFinal()
{
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    const bool found = scope->Load(*FFinal);
    scope.Commit();
    if (!found)
      throw Exception(FMessageFinalNotFound);
  }
  // The stage rules come from the type and the number of positions; they are passed to
  // UpdateTotals.
  FStage = FinalStageParameters(FFinal->GetFinalType(), FFinal->GetParticipants());
}

// Without a matching discipline the limits stay at 0 to 10 and FDiscipline stays null.
// FTargetReaderTargetID is set only when the discipline is found. The competition cache lock ends
// before the general cache is locked.
void TfrmFinalResultsEdit::ReadScoringData()
{
  FMinScore = 0;
  FMaxScore = 10;
  FDiscipline.reset();
  int disciplineID = 0;
  {
    TVnCacheLocker<TVnCompetitionCache> lock(VnCompetitionCache());
    if (const TCompetitionDiscipline *d =
            VnCompetitionCache().GetCompetitionDisciplines().FindDisciplineByClassID(FFinal->GetClassID()))
    {
      FTargetReaderTargetID = d->GetTargetReaderTargetID();
      disciplineID = d->GetDisciplineID();
    }
  }
  if (disciplineID <= 0)
    return;
  TVnCacheLocker<TVnCache> lock(VnCache());
  if (const TDiscipline *discipline = VnCache().GetDisciplines().FindByDisciplineID(disciplineID))
  {
    FDiscipline = std::make_unique<TDisciplineBO>();
    FDiscipline->Assign(*discipline);
    FMinScore = discipline->GetMinScore();
    FMaxScore = discipline->GetMaxScore();
  }
}

// -1 as totalNumber stands for a position without a total number.
const TFinalParticipantCacheItem *TfrmFinalResultsEdit::GetCacheItem(int participantID, int totalNumber)
{
  // A finalist shown before is not read again; a new one is read in an
  // action of its own.
  if (participantID <= 0)
    return nullptr;
  if (const TFinalParticipantCacheItem *item = FCache.Find(participantID, totalNumber))
    return item;
  // Read only, and committed once the item is in the cache.
  TFwTransactionScope scope(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly);
  const TFinalParticipantCacheItem *item = FCache.GetCacheItem(*scope, participantID, totalNumber);
  scope.Commit();
  return item;
}

// Layout: in the elimination layout the columns are label, participant and the shots, making shots
// + 2 columns. The ordinary layout adds Q and S-Off, making shots + 4. For example, 10 shots gives
// 14 columns, with shots in columns 3 to 12 and S-Off in column 13.
void TfrmFinalResultsEdit::BuildGrid()
{
  const int type = FFinal->GetFinalType();
  // Negative counts from the final are treated as 0.
  const int shots = std::max(0, FFinal->GetShots());
  const int n = std::max(0, FFinal->GetParticipants());
  FLayoutE = IsEliminationFinal(type);
  FQualificationColumn = !FLayoutE;
  FFirstShotColumn = FLayoutE ? 2 : 3;
  FLblFinalText->setText(FFinal->GetDescription());

  const int columns = FLayoutE ? shots + 2 : shots + 4;
  FSgFinal->setColumnCount(columns);
  FSgFinal->setRowCount(n);
  QStringList headers{QString(), FTitleParticipant};
  if (!FLayoutE)
    headers << QStringLiteral("Q");
  for (int g = 1; g <= shots; ++g)
    headers << QString::number(g);
  if (!FLayoutE)
    headers << FTitleLast;
  FSgFinal->setHorizontalHeaderLabels(headers);
  FSgFinal->setColumnWidth(1, 150);
  FSgFinal->setColumnWidth(0, 20);
  int width = 2 * FSgFinal->frameWidth();
  for (int c = 0; c < columns; ++c)
    width += FSgFinal->columnWidth(c);
  // The 3-position final has too many shots to show at once: it shows
  // twenty and scrolls.
  const bool scrolls = type == ftElimination3P && width > 20 * (KColumnWidth + 1) + 203;
  FSgFinal->setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  FSgFinal->setFixedWidth(scrolls ? 20 * (KColumnWidth + 1) + 203 : width);
  // Header, plus n rows of 20 pixels, plus both frames and, when the grid scrolls, the scroll bar.
  FSgFinal->setFixedHeight(FSgFinal->horizontalHeader()->sizeHint().height() + n * (KRowHeight + 1) +
                           2 * FSgFinal->frameWidth() +
                           (scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1 : 0));

  FSgShootOff->setColumnCount(5);
  FSgShootOff->setRowCount(n);
  QStringList shootOffHeaders;
  for (int c = 1; c <= 5; ++c)
    shootOffHeaders << (FLayoutE ? QString::number(c) : QString());
  FSgShootOff->setHorizontalHeaderLabels(shootOffHeaders);
  // The shoot-off and totals grids take the finalist grid's height, so their rows line up.
  FSgShootOff->setFixedSize(5 * (KColumnWidth + 1) + 2 * FSgShootOff->frameWidth(), FSgFinal->height());

  FSgFinalTotal->setColumnCount(FLayoutE ? 1 : 2);
  FSgFinalTotal->setRowCount(n);
  QStringList totalHeaders{FTitleFinal};
  if (!FLayoutE)
    totalHeaders << FTitleTotal;
  FSgFinalTotal->setHorizontalHeaderLabels(totalHeaders);
  FSgFinalTotal->setFixedSize(FSgFinalTotal->columnCount() * (KTotalColumnWidth + 1) +
                                  2 * FSgFinalTotal->frameWidth(),
                              FSgFinal->height());

  const TDateTime now = Now();
  // Every position from 1 to n gets a total row; missing ones are created with total 0 and the
  // same timestamp.
  for (int p = 1; p <= n; ++p)
  {
    TFinalTotal *row = FFinal->FindByFinalNumber(p);
    if (!row)
    {
      row = FFinal->AddFinalTotal();
      row->SetFinalNumber(p);
      row->SetTotal(0);
      row->SetCreated(now);
      row->SetModified(now);
    }
    SetCell(FSgFinal, p - 1, 0, FinalPositionLabel(type, p));
    const TFinalParticipantCacheItem *item =
        row->IsParticipantIDNull()
            ? nullptr
            : GetCacheItem(row->GetParticipantID(), row->IsTotalNumberNull() ? -1 : row->GetTotalNumber());
    SetCell(FSgFinal, p - 1, 1, item ? item->FullName : QString());
    // Q shows the personal total, as a whole number, only when a total number is set.
    if (FQualificationColumn)
      SetCell(FSgFinal, p - 1, 2,
              item && !row->IsTotalNumberNull() ? FormatFloat(QStringLiteral("###0"), item->PersonalTotal)
                                                : QString());
    // The S-Off column is written as a shot too: with 10 shots, column 13 shows shot 11.
    for (int c = FFirstShotColumn; c < columns; ++c)
      WriteShotCell(c, p - 1);
  }
  // The ordinary layout always shows the last shot's shoot-offs. The elimination layout keeps the
  // chosen stage shot while it is still in range.
  if (!FLayoutE || FStageShot < 1 || FStageShot > shots)
    FStageShot = shots;
  FillShootOffGrid();
  // Last, because the totals depend on the rows rebuilt above.
  UpdateTotals();
}

// The shot number is the column's offset from the first shot column, plus one.
void TfrmFinalResultsEdit::WriteShotCell(int column, int row)
{
  const TFinalTotal *total = FFinal->FindByFinalNumber(row + 1);
  SetCell(FSgFinal, row, column, total ? total->GetShotText(column - FFirstShotColumn + 1) : QString());
}

// Shoot-off numbers 1 to 5 of the current stage shot, one row per position.
void TfrmFinalResultsEdit::FillShootOffGrid()
{
  for (int r = 0; r < FSgShootOff->rowCount(); ++r)
  {
    const TFinalTotal *total = FFinal->FindByFinalNumber(r + 1);
    for (int c = 0; c < 5; ++c)
      SetCell(FSgShootOff, r, c, total ? total->GetShootOffShotText(FStageShot, c + 1) : QString());
  }
}

// The shared calculation fills FItems and FEvaluation and may read uncached finalists through
// GetCacheItem. value(p) gives an empty text for a row it has no text for.
void TfrmFinalResultsEdit::UpdateTotals()
{
  FinalResultsEntry::UpdateTotals(
      *FFinal, FStage, FItems,
      [this](int participantID, int totalNumber) { return GetCacheItem(participantID, totalNumber); },
      FEvaluation);
  for (int p = 0; p < FSgFinalTotal->rowCount(); ++p)
  {
    SetCell(FSgFinalTotal, p, 0, FEvaluation.FinalSumTexts.value(p));
    if (FSgFinalTotal->columnCount() > 1)
      SetCell(FSgFinalTotal, p, 1, FEvaluation.TotalTexts.value(p));
  }
  FSgFinal->viewport()->update();
  FSgFinalTotal->viewport()->update();
}

// The fixed columns never count as eliminated.
bool TfrmFinalResultsEdit::IsEliminatedCell(int column, int row) const
{
  if (column < FFirstShotColumn)
    return false;
  return FEvaluation.IsEliminated(row + 1, column - FFirstShotColumn + 1);
}

// Only looks the shot up; it never creates one.
TFinalShotBO *TfrmFinalResultsEdit::ShotAt(int column, int row) const
{
  if (column < FFirstShotColumn)
    return nullptr;
  const TFinalTotal *total = FFinal->FindByFinalNumber(row + 1);
  return total ? total->FindShot(column - FFirstShotColumn + 1) : nullptr;
}

// Unlike ShotAt, it creates a shot, with inner ten false, when the cell has none. It returns null
// only outside the shot columns or when the position has no total row.
TFinalShotBO *TfrmFinalResultsEdit::CurrentShot()
{
  const int column = FSgFinal->currentColumn();
  const int row = FSgFinal->currentRow();
  if (column < FFirstShotColumn || row < 0)
    return nullptr;
  TFinalTotal *total = FFinal->FindByFinalNumber(row + 1);
  if (!total)
    return nullptr;
  const int number = column - FFirstShotColumn + 1;
  TFinalShotBO *shot = total->FindShot(number);
  if (!shot)
  {
    shot = total->AddShot();
    shot->SetShotNumber(number);
    shot->SetInnerTen(false);
  }
  return shot;
}

// Creates the shot for the current stage shot and shoot-off column when it is missing.
TFinalShootOffShotBO *TfrmFinalResultsEdit::CurrentShootOffShot()
{
  const int column = FSgShootOff->currentColumn();
  const int row = FSgShootOff->currentRow();
  if (column < 0 || row < 0)
    return nullptr;
  TFinalTotal *total = FFinal->FindByFinalNumber(row + 1);
  if (!total)
    return nullptr;
  TFinalShootOffShotBO *shot = total->FindShootOffShot(FStageShot, column + 1);
  if (!shot)
  {
    shot = total->AddShootOffShot();
    shot->SetShotNumber(FStageShot);
    shot->SetShootOffNumber(column + 1);
    // The column takes no NULL; the result calculator decides it when a
    // value comes.
    shot->SetInnerTen(false);
  }
  return shot;
}

void TfrmFinalResultsEdit::SelectCell(int column, int row)
{
  FSgFinal->setCurrentCell(row, column);
}

void TfrmFinalResultsEdit::showEvent(QShowEvent *event)
{
  QDialog::showEvent(event);
  FSgFinal->setFocus();
  // Entry resumes at the first empty cell each time the window is shown.
  SelectFirstEmptyCell();
}

void TfrmFinalResultsEdit::SelectFirstEmptyCell()
{
  const int rows = FSgFinal->rowCount();
  // The last grid column (the S-Off column of the ordinary final) is not
  // where entry starts.
  const int lastColumn = FSgFinal->columnCount() - 2;
  const auto visit = [this](int column, int row)
  { return CellText(FSgFinal, row, column).isEmpty() && !IsEliminatedCell(column, row); };
  // Top to bottom searches column by column; left to right searches row by row. When every cell is
  // filled or eliminated, the first shot cell of the first row is selected.
  if (EditDirection() == 1)
  {
    for (int c = FFirstShotColumn; c <= lastColumn; ++c)
      for (int r = 0; r < rows; ++r)
        if (visit(c, r))
          return SelectCell(c, r);
  }
  else
  {
    for (int r = 0; r < rows; ++r)
      for (int c = FFirstShotColumn; c <= lastColumn; ++c)
        if (visit(c, r))
          return SelectCell(c, r);
  }
  if (rows > 0)
    SelectCell(FFirstShotColumn, 0);
}

// Moves one cell in the entry direction and repeats while it lands on an eliminated cell. Top to
// bottom goes down a column and then to the top of the next column; left to right goes along a row
// and then to the first shot column of the next row.
void TfrmFinalResultsEdit::AdvanceCell()
{
  int column = FSgFinal->currentColumn();
  int row = FSgFinal->currentRow();
  const int lastColumn = FSgFinal->columnCount() - 1;
  const int lastRow = FSgFinal->rowCount() - 1;
  // Bounded: every cell is visited at most once.
  for (int steps = 0; steps <= (lastColumn + 1) * (lastRow + 1); ++steps)
  {
    // Nothing moves outside the shot columns or from the very last cell.
    if (column < FFirstShotColumn || column > lastColumn || (column == lastColumn && row == lastRow))
      return;
    if (EditDirection() == 1)
    {
      if (row < lastRow)
        ++row;
      else
      {
        row = 0;
        ++column;
      }
    }
    else if (column < lastColumn)
      ++column;
    else
    {
      column = FFirstShotColumn;
      ++row;
    }
    SelectCell(column, row);
    if (!IsEliminatedCell(column, row))
      return;
  }
}

// Always column by column, whatever the entry direction. The last cell stays current.
void TfrmFinalResultsEdit::AdvanceShootOffCell()
{
  const int column = FSgShootOff->currentColumn();
  const int row = FSgShootOff->currentRow();
  if (row < FSgShootOff->rowCount() - 1)
    FSgShootOff->setCurrentCell(row + 1, column);
  else if (column < FSgShootOff->columnCount() - 1)
    FSgShootOff->setCurrentCell(0, column + 1);
}

// Shows the error itself, so callers only return when it is false.
bool TfrmFinalResultsEdit::HasFinalist(int row)
{
  const TFinalTotal *total = FFinal->FindByFinalNumber(row + 1);
  if (total && !total->IsParticipantIDNull() && total->GetParticipantID() > 0)
    return true;
  ShowErrorMessage(FMessageNoParticipant);
  return false;
}

// True means the key was handled and the grid must not see it. False passes keys that type
// nothing, such as Up and Down, on to the grid.
bool TfrmFinalResultsEdit::FinalKeyPress(QKeyEvent *key)
{
  const int column = FSgFinal->currentColumn();
  const int row = FSgFinal->currentRow();
  const int lastColumn = FSgFinal->columnCount() - 1;
  if (ClipboardKey(key, false))
    return true;
  switch (key->key())
  {
  // Right wraps to the first shot column of the next row; Left wraps to the last column of the
  // previous row.
  case Qt::Key_Right:
    if (column == lastColumn && row < FSgFinal->rowCount() - 1)
      SelectCell(FFirstShotColumn, row + 1);
    else if (column < lastColumn)
      SelectCell(column + 1, row);
    return true;
  case Qt::Key_Left:
    if (column == FFirstShotColumn && row > 0)
      SelectCell(lastColumn, row - 1);
    else if (column > FFirstShotColumn)
      SelectCell(column - 1, row);
    return true;
  // Delete needs no finalist: it empties the cell whether or not a shot object exists.
  case Qt::Key_Delete:
  {
    if (column < FFirstShotColumn || row < 0)
      return true;
    if (TFinalShotBO *shot = ShotAt(column, row))
    {
      ClearTypedShot(*shot);
    }
    SetCell(FSgFinal, row, column, QString());
    UpdateTotals();
    AutoSave();
    AdvanceCell();
    return true;
  }
  case Qt::Key_Escape:
    // The grid would keep the key: the window closes without storing.
    reject();
    return true;
  default:
    break;
  }
  const QChar ch = KeyChar(*key);
  if (ch.isNull())
    return false;
  // Typing in the fixed columns is swallowed.
  if (column < FFirstShotColumn || row < 0)
    return true;
  // '*' toggles the inner-ten mark of the current shot, creating the shot when needed.
  if (ch == u'*')
  {
    if (!HasFinalist(row))
      return true;
    TFinalShotBO *shot = CurrentShot();
    shot->SetInnerTen(!shot->GetInnerTen());
    AutoSave();
    FSgFinal->viewport()->update();
    return true;
  }
  // Only Backspace, ',', '-', '.' and digits edit the value; any other printable character is
  // swallowed at the end.
  if (ch == QChar(8) || ch == u',' || ch == u'-' || ch == u'.' || ch.isDigit())
  {
    if (!HasFinalist(row))
      return true;
    TFinalShotBO *shot = CurrentShot();
    const TShotValueKeyResult result =
        ProcessShotValueKey(CellText(FSgFinal, row, column), ch, FMinScore, FMaxScore, true);
    // An empty new text clears the shot; a Complete result moves on to the next cell.
    if (!result.NewText.isEmpty())
    {
      const double value = ShotTextToValue(result.NewText);
      // With a maximum of 10, 10.9 is accepted and 11 is refused.
      if (value >= FMaxScore + 0.9001)
      {
        // Refused: the cell shows what the shot holds.
        WriteShotCell(column, row);
        return true;
      }
      SetTypedShot(*shot, value);
      // The inner-ten mark is recomputed from the discipline, which may be null when
      // ReadScoringData found none.
      ResultCalculator().CalculateFinalShotInnerTen(FDiscipline.get(), *shot);
      SetCell(FSgFinal, row, column, result.NewText);
    }
    else
    {
      ClearTypedShot(*shot);
      SetCell(FSgFinal, row, column, QString());
    }
    UpdateTotals();
    AutoSave();
    if (result.Complete)
      AdvanceCell();
    return true;
  }
  return true;
}

// Works like FinalKeyPress for the current stage shot's shoot-offs. Here Escape is checked before
// the arrows.
bool TfrmFinalResultsEdit::ShootOffKeyPress(QKeyEvent *key)
{
  const int column = FSgShootOff->currentColumn();
  const int row = FSgShootOff->currentRow();
  const int lastColumn = FSgShootOff->columnCount() - 1;
  if (ClipboardKey(key, true))
    return true;
  switch (key->key())
  {
  case Qt::Key_Escape:
    reject();
    return true;
  case Qt::Key_Right:
    if (column == lastColumn && row < FSgShootOff->rowCount() - 1)
      FSgShootOff->setCurrentCell(row + 1, 0);
    else if (column < lastColumn)
      FSgShootOff->setCurrentCell(row, column + 1);
    return true;
  case Qt::Key_Left:
    if (column == 0 && row > 0)
      FSgShootOff->setCurrentCell(row - 1, lastColumn);
    else if (column > 0)
      FSgShootOff->setCurrentCell(row, column - 1);
    return true;
  case Qt::Key_Delete:
  {
    if (row < 0 || column < 0)
      return true;
    if (TFinalTotal *total = FFinal->FindByFinalNumber(row + 1))
      if (TFinalShootOffShotBO *shot = total->FindShootOffShot(FStageShot, column + 1))
      {
        // A shoot-off that was never stored leaves the total's list entirely; a stored one is
        // deleted at the next store.
        shot->ClearShotValues();
        if (shot->IsNew())
          total->GetShootOffShots().Remove(shot);
        else
          shot->MarkDeleted();
      }
    SetCell(FSgShootOff, row, column, QString());
    UpdateTotals();
    AutoSave();
    AdvanceShootOffCell();
    return true;
  }
  default:
    break;
  }
  const QChar ch = KeyChar(*key);
  if (ch.isNull())
    return false;
  if (row < 0 || column < 0)
    return true;
  if (ch == u'*')
  {
    if (!HasFinalist(row))
      return true;
    TFinalShootOffShotBO *shot = CurrentShootOffShot();
    shot->SetInnerTen(!shot->GetInnerTen());
    AutoSave();
    FSgShootOff->viewport()->update();
    return true;
  }
  if (ch == QChar(8) || ch == u',' || ch == u'-' || ch == u'.' || ch.isDigit())
  {
    if (!HasFinalist(row))
      return true;
    TFinalShootOffShotBO *shot = CurrentShootOffShot();
    const TShotValueKeyResult result =
        ProcessShotValueKey(CellText(FSgShootOff, row, column), ch, FMinScore, FMaxScore, true);
    if (!result.NewText.isEmpty())
    {
      const double value = ShotTextToValue(result.NewText);
      if (value >= FMaxScore + 0.9001)
      {
        // Refused: the cell shows the stored value again.
        SetCell(FSgShootOff, row, column,
                FFinal->FindByFinalNumber(row + 1)->GetShootOffShotText(FStageShot, column + 1));
        return true;
      }
      SetTypedShot(*shot, value);
      ResultCalculator().CalculateShootOffShotInnerTen(FDiscipline.get(), *shot);
      SetCell(FSgShootOff, row, column, result.NewText);
    }
    else
    {
      ClearTypedShot(*shot);
      SetCell(FSgShootOff, row, column, QString());
    }
    UpdateTotals();
    AutoSave();
    if (result.Complete)
      AdvanceShootOffCell();
    return true;
  }
  return true;
}

// A mouse press on the finalist grid is always consumed: it selects the cell under the mouse
// (unless that is column 0) and focuses the grid.
bool TfrmFinalResultsEdit::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::KeyPress)
  {
    if (watched == FSgFinal && FinalKeyPress(static_cast<QKeyEvent *>(event)))
      return true;
    if (watched == FSgShootOff && ShootOffKeyPress(static_cast<QKeyEvent *>(event)))
      return true;
  }
  else if (watched == FSgFinal->viewport() && event->type() == QEvent::MouseMove)
    ShowShotHint(static_cast<QMouseEvent *>(event)->position().toPoint());
  else if (watched == FSgFinal->viewport() && event->type() == QEvent::MouseButtonPress)
  {
    // Any button selects the cell under the mouse (not the fixed column).
    const QModelIndex index = FSgFinal->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
    if (index.isValid() && index.column() >= 1)
      SelectCell(index.column(), index.row());
    FSgFinal->setFocus();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Shot objects without a value do not count, so the empty ones created by navigation do not
// trigger the question.
bool TfrmFinalResultsEdit::PositionHasShots(const TFinalTotal &total) const
{
  for (int i = 0; i < total.GetShotCount(); ++i)
    if (!total.GetShot(i)->IsShotNull())
      return true;
  for (int i = 0; i < total.GetShootOffShotCount(); ++i)
    if (!total.GetShootOffShot(i)->IsShotNull())
      return true;
  return false;
}

// The clicked row and column are kept for the menu handlers. The penalty item is enabled only on
// shot columns; the penalty itself acts on the current cell, which the mouse press has just moved
// to the clicked cell.
void TfrmFinalResultsEdit::ShowPopup(const QPoint &point)
{
  const QModelIndex index = FSgFinal->indexAt(point);
  FPopupRow = index.isValid() ? index.row() : -1;
  FPopupColumn = index.isValid() ? index.column() : -1;
  FMiParticipantEditPersonal->setEnabled(FPopupRow >= 0);
  FMiParticipantClear->setEnabled(FPopupRow >= 0);
  FMiParticipantGive2PointsPenalty->setEnabled(FPopupColumn >= FFirstShotColumn);
  FMiParticipantPrintBackNumber->setEnabled(FPopupRow >= 0);
  FMiMixedTeamSwapParticipants->setEnabled(FPopupRow >= 0);
  FPmFinal->popup(FSgFinal->viewport()->mapToGlobal(point));
}

// Shoot-off and open finals keep no total number for the finalist; other types take the chosen
// total's number. The rebuild shows the new name and Q.
void TfrmFinalResultsEdit::ChooseParticipant(int position)
{
  TFinalTotal *total = FFinal->FindByFinalNumber(position);
  if (!total)
    return;
  TPersonalTotalBO chosen;
  if (!TfrmFinalParticipants::Execute(&chosen, *FFinal))
    return;
  total->SetParticipantID(chosen.GetParticipantID());
  const int type = FFinal->GetFinalType();
  if (type == ftShootOff || type == ftOpen)
    total->ClearTotalNumber();
  else
    total->SetTotalNumber(chosen.GetTotalNumber());
  BuildGrid();
}

void TfrmFinalResultsEdit::ClearParticipant(int position)
{
  TFinalTotal *total = FFinal->FindByFinalNumber(position);
  if (!total)
    return;
  // The store deletes a position without finalist with its shots.
  if (PositionHasShots(*total) && AskQuestion(FMessageClearParticipant) != mrYes)
    return;
  total->ClearParticipant();
  BuildGrid();
}

// -1 prints every position; otherwise only the given final number is printed.
void TfrmFinalResultsEdit::PrintBackNumbers(int finalNumber)
{
  TFwTransactionScope scope(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly);
  TPrintFinalBackNumber().Print(*scope, FFinal->GetFinalID(), finalNumber);
  scope.Commit();
}

// One question covers all positions, and it is asked only when some position has a shot value.
void TfrmFinalResultsEdit::ClearAllParticipants()
{
  bool shots = false;
  for (int i = 0; i < FFinal->GetFinalTotalCount(); ++i)
    shots = shots || PositionHasShots(*FFinal->GetFinalTotal(i));
  if (shots && AskQuestion(FMessageClearParticipants) != mrYes)
    return;
  for (int i = 0; i < FFinal->GetFinalTotalCount(); ++i)
    FFinal->GetFinalTotal(i)->ClearParticipant();
  BuildGrid();
}

// Swaps the positions of the two members of a mixed-team pair and moves each member's total, shots
// and shoot-offs to the new number. A member without a cache item or a total row is skipped. The
// keys change, hence FSwapped.
void TfrmFinalResultsEdit::SwapPair(int position)
{
  TFinalMixedTeamItem *pair = FItems.FindPairOfPosition(position);
  if (!pair || !pair->FirstMember || !pair->SecondMember)
    return;
  std::swap(pair->FirstMember->Position, pair->SecondMember->Position);
  for (TFinalShotCellItems *member : {pair->FirstMember, pair->SecondMember})
  {
    if (!member->CacheItem)
      continue;
    TFinalTotal *total = FFinal->FindByParticipantID(member->CacheItem->ParticipantID);
    if (!total)
      continue;
    total->SetFinalNumber(member->Position);
    for (int i = 0; i < total->GetShotCount(); ++i)
      total->GetShot(i)->SetFinalNumber(member->Position);
    for (int i = 0; i < total->GetShootOffShotCount(); ++i)
      total->GetShootOffShot(i)->SetFinalNumber(member->Position);
  }
  FSwapped = true;
  BuildGrid();
}

// Empty trailing shots are trimmed and the totals recomputed before saving.
void TfrmFinalResultsEdit::Store()
{
  TFwTransactionScope scope(VnDatabase().GetConnection());
  FFinal->TrimTrailingEmptyShots();
  FFinal->RecalculateTotals();
  // After a swap or draw, the stored rows carry old final numbers. All of the final's rows are
  // deleted, and every object that is not deleted is marked new, so the store inserts them under
  // their current numbers. The delete and the inserts commit together.
  if (FSwapped)
  {
    std::unique_ptr<TFwQuery> query =
        scope->CreateQuery(QStringLiteral("DELETE FROM FinalTotals WHERE FinalID = :FinalID"));
    query->SetParamAsInteger(QStringLiteral("FinalID"), FFinal->GetFinalID());
    scope->ExecuteQuery(*query);
    for (int i = 0; i < FFinal->GetFinalTotalCount(); ++i)
    {
      TFinalTotal *total = FFinal->GetFinalTotal(i);
      if (total->IsDeleted())
        continue;
      total->MarkNew();
      for (int s = 0; s < total->GetShotCount(); ++s)
        if (!total->GetShot(s)->IsDeleted())
          total->GetShot(s)->MarkNew();
      for (int s = 0; s < total->GetShootOffShotCount(); ++s)
        if (!total->GetShootOffShot(s)->IsDeleted())
          total->GetShootOffShot(s)->MarkNew();
    }
  }
  scope->Store(*FFinal);
  scope.Commit();
  // Reset only after the commit; a failed store keeps it set, so the next store rewrites the rows
  // again.
  FSwapped = false;
}

void TfrmFinalResultsEdit::AutoSave()
{
  if (!FCbAutoSaving->isChecked())
    return;
  // The entry goes on after a failed store: the message shows, and the
  // window keeps its changes for the next store.
  try
  {
    Store();
  }
  catch (const std::exception &error)
  {
    ShowExceptionMessage(error);
  }
}

// If Store throws, close is skipped and the window stays open with its changes.
void TfrmFinalResultsEdit::btnOkClick()
{
  Store();
  close();
}

// A close that is ignored does not notify the opener.
void TfrmFinalResultsEdit::closeEvent(QCloseEvent *event)
{
  QDialog::closeEvent(event);
  if (event->isAccepted())
    NotifyClosed();
}

void TfrmFinalResultsEdit::done(int result)
{
  // Cancel and Escape end here without a close event: the opener is told
  // all the same and the window goes.
  QDialog::done(result);
  NotifyClosed();
}

// FClosed makes the notification happen once, when both done and a close event arrive. The
// callback is moved out and cleared before it runs, so a call made from inside it does nothing.
// deleteLater is used because this may run inside one of the window's own event handlers.
void TfrmFinalResultsEdit::NotifyClosed()
{
  if (FClosed)
    return;
  FClosed = true;
  if (FOnClose)
  {
    TCloseCallback callback = std::move(FOnClose);
    FOnClose = nullptr;
    callback(this);
  }
  deleteLater();
}

// ---- Automatic assignment of finalists --------------------------------------

namespace
{
// One row of the ranked qualification list; a NULL total counts as 0.
struct TQualifier
{
  int ParticipantID = 0;
  int TotalNumber = 0;
  int WholeTotal = 0;
};
} // namespace

// Reads the class's ranking: team members in team order for a mixed-team final, personal totals
// otherwise. Then the first n rows fill positions 1 to n. A failed read shows the error and
// changes nothing. Positions beyond the number of rows keep their finalist.
void TfrmFinalResultsEdit::AutoFillParticipants()
{
  if (AskQuestion(FMessageAutoAssign) != mrYes)
    return;
  const int type = FFinal->GetFinalType();
  const int n = std::max(0, FFinal->GetParticipants());
  std::vector<TQualifier> rows;
  try
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    const QString sql =
        type == ftEliminationMixedTeam
            ? QStringLiteral(
                  "SELECT p.ParticipantID,  0 AS TotalNumber,  tt.Total,  tt.SortKey FROM TeamTotals tt JOIN "
                  "Teams t ON (t.TeamID = tt.TeamID)  JOIN TeamTotalParticipants ttp ON (ttp.TeamID = "
                  "t.TeamID)  JOIN Participants p ON (p.ParticipantID = ttp.ParticipantID) WHERE "
                  "t.CompetitionID = :CompetitionID and t.ClassID = :ClassID ORDER BY ") +
                  RankOrderBy(QStringLiteral("tt.SortKey"), QStringLiteral("tt.TeamID")) +
                  QStringLiteral(", p.ParticipantID")
            : QStringLiteral(
                  "SELECT p.ParticipantID,  pt.TotalNumber,  pt.Total,  pt.SortKey FROM PersonalTotals pt "
                  "JOIN Participants p ON (p.ParticipantID = pt.ParticipantID + 0) WHERE p.CompetitionID = "
                  ":CompetitionID and p.ClassID = :ClassID ORDER BY ") +
                  RankOrderBy(QStringLiteral("pt.SortKey"), QStringLiteral("p.ParticipantID"));
    std::unique_ptr<TFwQuery> query = scope->CreateQuery(sql);
    query->SetParamAsInteger(QStringLiteral("CompetitionID"), CompetitionManagement().GetCompetitionID());
    query->SetParamAsInteger(QStringLiteral("ClassID"), FFinal->GetClassID());
    query->Open();
    for (; !query->Eof(); query->Next())
    {
      TQualifier row;
      row.ParticipantID = query->AsInteger(QStringLiteral("ParticipantID"));
      row.TotalNumber =
          query->IsNull(QStringLiteral("TotalNumber")) ? 0 : query->AsInteger(QStringLiteral("TotalNumber"));
      row.WholeTotal = query->IsNull(QStringLiteral("Total")) ? 0 : query->AsInteger(QStringLiteral("Total"));
      rows.push_back(row);
    }
    query->Close();
    scope.Commit();
  }
  catch (const std::exception &error)
  {
    ShowExceptionMessage(error);
    return;
  }

  // For example, when ranks 7 to 10 all have 580, those four qualifiers fill positions 1 to 4 in
  // their ranking order.
  if (type == ftShootOff)
  {
    // The shoot-off is for the qualifiers tied with the eighth.
    if (rows.size() < 8)
    {
      ShowWarningMessage(FMessageTooFewForShootOff);
      return;
    }
    const int reference = rows[7].WholeTotal;
    std::vector<TQualifier> tied;
    for (const TQualifier &row : rows)
      if (row.WholeTotal == reference)
        tied.push_back(row);
    rows = std::move(tied);
  }
  const TDateTime now = Now();
  for (int p = 1; p <= n && p <= static_cast<int>(rows.size()); ++p)
  {
    TFinalTotal *total = FFinal->FindByFinalNumber(p);
    if (!total)
    {
      total = FFinal->AddFinalTotal();
      total->SetFinalNumber(p);
      total->SetTotal(0);
      total->SetCreated(now);
      total->SetModified(now);
    }
    total->SetParticipantID(rows[static_cast<size_t>(p - 1)].ParticipantID);
    total->SetTotalNumber(rows[static_cast<size_t>(p - 1)].TotalNumber);
  }
  if (type == ftEliminationMixedTeam)
  {
    // The rebuilt grid forms the pairs by team; the pairs are then drawn.
    BuildGrid();
    DrawPairPositions();
  }
  else if (type == ftElimination || type == ftElimination3P || type == ftElimination2017)
    DrawPositions();
  BuildGrid();
}

// The shots and shoot-offs carry the final number too, so they move with their total.
void TfrmFinalResultsEdit::RenumberFinalist(TFinalTotal &total, int number)
{
  total.SetFinalNumber(number);
  for (int i = 0; i < total.GetShotCount(); ++i)
    total.GetShot(i)->SetFinalNumber(number);
  for (int i = 0; i < total.GetShootOffShotCount(); ++i)
    total.GetShootOffShot(i)->SetFinalNumber(number);
}

// Gives the totals that are not deleted a shuffled permutation of 1 to count, using FRandom.
void TfrmFinalResultsEdit::DrawPositions()
{
  std::vector<TFinalTotal *> totals;
  for (int i = 0; i < FFinal->GetFinalTotalCount(); ++i)
    if (!FFinal->GetFinalTotal(i)->IsDeleted())
      totals.push_back(FFinal->GetFinalTotal(i));
  std::vector<int> numbers(totals.size());
  std::iota(numbers.begin(), numbers.end(), 1);
  std::shuffle(numbers.begin(), numbers.end(), FRandom);
  for (size_t i = 0; i < totals.size(); ++i)
    RenumberFinalist(*totals[i], numbers[i]);
  // Stored rows change their key: the next store writes them anew.
  FSwapped = true;
}

// Shuffles the pair numbers; pair k takes positions 2k−1 and 2k. For example, with three pairs and
// the shuffle 2, 3, 1, the first pair gets positions 3 and 4. Only pairs whose two members both
// have a total row take part.
void TfrmFinalResultsEdit::DrawPairPositions()
{
  std::vector<std::pair<TFinalTotal *, TFinalTotal *>> pairs;
  for (const auto &pair : FItems.Pairs)
  {
    if (!pair || !pair->FirstMember || !pair->SecondMember || !pair->FirstMember->CacheItem ||
        !pair->SecondMember->CacheItem)
      continue;
    TFinalTotal *first = FFinal->FindByParticipantID(pair->FirstMember->CacheItem->ParticipantID);
    TFinalTotal *second = FFinal->FindByParticipantID(pair->SecondMember->CacheItem->ParticipantID);
    if (first && second && first != second)
      pairs.emplace_back(first, second);
  }
  std::vector<int> numbers(pairs.size());
  std::iota(numbers.begin(), numbers.end(), 1);
  std::shuffle(numbers.begin(), numbers.end(), FRandom);
  std::vector<TFinalTotal *> placed;
  // Sized to hold every pair number and every row number, plus index 0, which is never used.
  std::vector<bool> used(static_cast<size_t>(std::max(0, FFinal->GetFinalTotalCount())) + 2 * pairs.size() +
                         1);
  for (size_t i = 0; i < pairs.size(); ++i)
  {
    const int k = numbers[i];
    RenumberFinalist(*pairs[i].first, 2 * k - 1);
    RenumberFinalist(*pairs[i].second, 2 * k);
    placed.push_back(pairs[i].first);
    placed.push_back(pairs[i].second);
    used[static_cast<size_t>(2 * k - 1)] = used[static_cast<size_t>(2 * k)] = true;
  }
  // Rows outside a whole pair take the numbers left, so no two rows share one.
  size_t next = 1;
  for (int i = 0; i < FFinal->GetFinalTotalCount(); ++i)
  {
    TFinalTotal *total = FFinal->GetFinalTotal(i);
    if (total->IsDeleted() || std::find(placed.begin(), placed.end(), total) != placed.end())
      continue;
    // Takes the lowest free number and grows the list when the numbers run out.
    while (next < used.size() && used[next])
      ++next;
    if (next >= used.size())
      used.push_back(false);
    used[next] = true;
    RenumberFinalist(*total, static_cast<int>(next));
  }
  FSwapped = true;
}

// ---- Target reader -----------------------------------------------------------

void TfrmFinalResultsEdit::InitReader()
{
  // Without an active reader there is nothing to initialise. The caliber unit becomes 1 for mm and
  // 2 for inch, otherwise 0; a target ID outside 0 to 23 is sent as 0.
  if (!FReader.Active())
    return;
  TTargetReaderInitSettings settings;
  settings.Caliber = FDiscipline ? FDiscipline->GetCaliber() : 0.0;
  const QString unit = FDiscipline ? FDiscipline->GetCaliberUnit() : QString();
  if (unit.compare(QStringLiteral("mm"), Qt::CaseInsensitive) == 0)
    settings.CaliberUnit = 1;
  else if (unit.compare(QStringLiteral("inch"), Qt::CaseInsensitive) == 0)
    settings.CaliberUnit = 2;
  else
    settings.CaliberUnit = 0;
  settings.TargetType = FTargetReaderTargetID >= 0 && FTargetReaderTargetID <= 23 ? FTargetReaderTargetID : 0;
  settings.Divisor = false;
  settings.PrinterEnabled = VinterLocalSettings().TargetReader.PrinterEnabled;
  settings.PrintText.clear();
  // One card per finalist, one shot on each.
  settings.SerieSize = 40;
  settings.ShotsOnVisual = 1;
  // One shot for each position.
  settings.Shots = std::max(0, FFinal->GetParticipants());
  settings.Tenth = true;
  FReader.Initialize(settings);
}

// endsPass is computed before the store, because storing advances the cell. In the left-to-right
// direction a pass ends in the second-last column. Negative reader values are stored as 0.
void TfrmFinalResultsEdit::OnReaderShot(const TTargetReaderShot &shot)
{
  const bool endsPass = EditDirection() == 1 ? FSgFinal->currentRow() == FSgFinal->rowCount() - 1
                                             : FSgFinal->currentColumn() == FSgFinal->columnCount() - 2;
  const double value = shot.GetValue() >= 0 ? shot.GetValue() : 0.0;
  const bool hasPosition = !shot.GetNoPosition();
  // When the shoot-off grid has focus, the shot goes to its current cell instead.
  if (focusWidget() == FSgShootOff)
  {
    StoreReaderShootOffShot(value, hasPosition, shot.GetX(), shot.GetY());
    return;
  }
  const int row = FSgFinal->currentRow();
  if (FSgFinal->currentColumn() < FFirstShotColumn || row < 0 || !HasFinalist(row))
    return;
  StoreReaderShot(value, hasPosition, shot.GetX(), shot.GetY());
  const TVnTargetReaderServices &reader = TargetReaderServices();
  if (endsPass && reader.Connected && reader.Connected())
  {
    // The reader is ready for the next pass of cards after a pause; a timer,
    // so that the window and the monitors of this process keep running.
    QTimer::singleShot(1250, this, &TfrmFinalResultsEdit::InitReader);
  }
}

// The old offsets are cleared first, so a shot without a position does not keep the previous one.
// Unlike a typed value, the duration is left as it is.
void TfrmFinalResultsEdit::StoreReaderShot(double value, bool hasPosition, double x, double y)
{
  const int column = FSgFinal->currentColumn();
  const int row = FSgFinal->currentRow();
  TFinalShotBO *shot = CurrentShot();
  if (!shot)
    return;
  if (shot->IsDeleted())
    shot->UndoDelete();
  shot->ClearXOffset();
  shot->ClearYOffset();
  shot->SetShot(value);
  if (hasPosition)
  {
    shot->SetXOffset(x);
    shot->SetYOffset(y);
  }
  ResultCalculator().CalculateFinalShotInnerTen(FDiscipline.get(), *shot);
  WriteShotCell(column, row);
  AdvanceCell();
  UpdateTotals();
  AutoSave();
}

// Checks the finalist itself, because OnReaderShot does not check it for the shoot-off grid.
void TfrmFinalResultsEdit::StoreReaderShootOffShot(double value, bool hasPosition, double x, double y)
{
  const int column = FSgShootOff->currentColumn();
  const int row = FSgShootOff->currentRow();
  if (row < 0 || column < 0 || !HasFinalist(row))
    return;
  TFinalShootOffShotBO *shot = CurrentShootOffShot();
  if (!shot)
    return;
  if (shot->IsDeleted())
    shot->UndoDelete();
  shot->ClearXOffset();
  shot->ClearYOffset();
  shot->SetShot(value);
  if (hasPosition)
  {
    shot->SetXOffset(x);
    shot->SetYOffset(y);
  }
  ResultCalculator().CalculateShootOffShotInnerTen(FDiscipline.get(), *shot);
  SetCell(FSgShootOff, row, column,
          FFinal->FindByFinalNumber(row + 1)->GetShootOffShotText(FStageShot, column + 1));
  AdvanceShootOffCell();
  UpdateTotals();
  AutoSave();
}

// ---- Shot clipboard ----------------------------------------------------------

bool TfrmFinalResultsEdit::ClipboardKey(QKeyEvent *key, bool shootOff)
{
  // Only Ctrl alone with C, X or V. True means handled; outside the shot cells the key is still
  // swallowed.
  if (key->modifiers() != Qt::ControlModifier)
    return false;
  const int k = key->key();
  if (k != Qt::Key_C && k != Qt::Key_X && k != Qt::Key_V)
    return false;
  QTableWidget *grid = shootOff ? FSgShootOff : FSgFinal;
  const int column = grid->currentColumn();
  const int row = grid->currentRow();
  if (row < 0 || column < 0 || (!shootOff && column < FFirstShotColumn))
    return true;
  // Creates the current shot when it is missing; it is used only for paste.
  const auto currentRow = [&]() -> TFwCustomObject *
  {
    if (shootOff)
      return CurrentShootOffShot();
    return CurrentShot();
  };
  const auto writeCell = [&]
  {
    if (shootOff)
    {
      const TFinalTotal *total = FFinal->FindByFinalNumber(row + 1);
      SetCell(FSgShootOff, row, column,
              total ? total->GetShootOffShotText(FStageShot, column + 1) : QString());
    }
    else
      WriteShotCell(column, row);
  };
  // Copy and cut take the shot at the cell. With no shot there, the clipboard is left unchanged
  // and cut does nothing.
  if (k == Qt::Key_C || k == Qt::Key_X)
  {
    const TFinalTotal *total = FFinal->FindByFinalNumber(row + 1);
    if (!total)
      return true;
    const TFwCustomObject *source =
        shootOff ? static_cast<const TFwCustomObject *>(total->FindShootOffShot(FStageShot, column + 1))
                 : total->FindShot(column - FFirstShotColumn + 1);
    TVnClipboardShots shots;
    if (source)
      shots.Add()->AssignFromFinalShot(*source);
    if (shots.GetCount() > 0)
      VnClipboard().SetShots(shots);
    if (k == Qt::Key_X && source)
    {
      if (shootOff)
      {
        auto *shot = const_cast<TFinalShootOffShotBO *>(static_cast<const TFinalShootOffShotBO *>(source));
        ClearTypedShot(*shot);
      }
      else
      {
        auto *shot = const_cast<TFinalShotBO *>(static_cast<const TFinalShotBO *>(source));
        ClearTypedShot(*shot);
      }
      SetCell(grid, row, column, QString());
      UpdateTotals();
      AutoSave();
    }
    return true;
  }
  // Paste.
  TVnClipboardShots shots;
  // A clipboard that cannot be read shows the error and changes nothing.
  try
  {
    VnClipboard().GetShots(shots);
  }
  catch (const std::exception &error)
  {
    ShowExceptionMessage(error);
    return true;
  }
  if (shots.GetCount() == 0 || !HasFinalist(row))
    return true;
  TFwCustomObject *target = currentRow();
  if (!target)
    return true;
  if (shootOff)
  {
    auto *shot = static_cast<TFinalShootOffShotBO *>(target);
    if (shot->IsDeleted())
      shot->UndoDelete();
  }
  else
  {
    auto *shot = static_cast<TFinalShotBO *>(target);
    if (shot->IsDeleted())
      shot->UndoDelete();
  }
  // Only the first clipboard shot is pasted.
  shots.GetItem(0)->AssignToFinalShot(*target);
  writeCell();
  UpdateTotals();
  AutoSave();
  if (shootOff)
    AdvanceShootOffCell();
  else
    AdvanceCell();
  return true;
}

// ---- Penalties -----------------------------------------------------------------

void TfrmFinalResultsEdit::ApplyPenaltyChange(TFinalShotBO &shot)
{
  // Shared end of both penalty actions: recompute the inner-ten mark, show the new value, move on,
  // update the totals, save.
  const int column = FSgFinal->currentColumn();
  const int row = FSgFinal->currentRow();
  ResultCalculator().CalculateFinalShotInnerTen(FDiscipline.get(), shot);
  WriteShotCell(column, row);
  AdvanceCell();
  UpdateTotals();
  AutoSave();
}

// Each call takes 2 from the shot and adds 2 to the penalty: 9.5 with no penalty becomes 7.5 with
// penalty 2, and a second call makes it 5.5 with penalty 4. An empty shot counts as 0.
void TfrmFinalResultsEdit::GivePenalty()
{
  const int row = FSgFinal->currentRow();
  if (FSgFinal->currentColumn() < FFirstShotColumn || row < 0 || !HasFinalist(row))
    return;
  TFinalShotBO *shot = CurrentShot();
  if (!shot)
    return;
  if (shot->IsDeleted())
    shot->UndoDelete();
  const double value = shot->IsShotNull() ? 0.0 : shot->GetShot();
  const double penalty = shot->IsPenaltyNull() ? 0.0 : shot->GetPenalty();
  shot->SetShot(value - 2.0);
  shot->SetPenalty(penalty + 2.0);
  ApplyPenaltyChange(*shot);
}

// Gives back the whole penalty at once: 5.5 with penalty 4 becomes 9.5 with no penalty. Does
// nothing when the shot has no penalty.
void TfrmFinalResultsEdit::ClearPenalty()
{
  TFinalShotBO *shot = ShotAt(FSgFinal->currentColumn(), FSgFinal->currentRow());
  if (!shot || shot->IsPenaltyNull())
    return;
  shot->SetShot((shot->IsShotNull() ? 0.0 : shot->GetShot()) + shot->GetPenalty());
  shot->ClearPenalty();
  ApplyPenaltyChange(*shot);
}

// ---- Shot hint -------------------------------------------------------------------

QString TfrmFinalResultsEdit::ShotHintText(const TFinalShotBO &shot)
{
  // One line each for the number, then, when present, the position, duration and penalty,
  // formatted with the user's settings.
  QStringList lines;
  lines << QStringLiteral("Nr = ") + QString::number(shot.GetShotNumber());
  if (!shot.IsPositionNull())
  {
    lines << QStringLiteral("X = ") +
                 FormatFloat(QStringLiteral("#0.00##"), shot.GetXOffset(), UserFormatSettings());
    lines << QStringLiteral("Y = ") +
                 FormatFloat(QStringLiteral("#0.00##"), shot.GetYOffset(), UserFormatSettings());
  }
  if (!shot.IsDurationNull())
    lines << QStringLiteral("Duration = ") +
                 FormatDateTime(QStringLiteral("hh:nn:ss.zzz"), shot.GetDuration(), UserFormatSettings());
  if (!shot.IsPenaltyNull())
    lines << QStringLiteral("Penalty = ") +
                 FormatFloat(QStringLiteral("#0.#"), shot.GetPenalty(), UserFormatSettings());
  return lines.join(QLatin1Char('\n'));
}

// Moves of at most one pixel (Manhattan distance, in screen coordinates) are ignored. Over a cell
// without a shot the current hint is left as it is. Each show restarts the hide timer.
void TfrmFinalResultsEdit::ShowShotHint(const QPoint &viewportPoint)
{
  const QPoint screen = FSgFinal->viewport()->mapToGlobal(viewportPoint);
  if ((screen - FLastHintPos).manhattanLength() <= 1)
    return;
  FLastHintPos = screen;
  const QModelIndex index = FSgFinal->indexAt(viewportPoint);
  const TFinalShotBO *shot = index.isValid() ? ShotAt(index.column(), index.row()) : nullptr;
  if (!shot)
    return;
  FHintLabel->setText(ShotHintText(*shot));
  // Capped at 300 pixels wide; the label wraps longer lines.
  FHintWindow->setMaximumWidth(300);
  FHintWindow->adjustSize();
  const QSize size = FHintWindow->size().boundedTo(QSize(300, FHintWindow->height()));
  // Left edge 4 pixels right of the mouse, bottom edge 14 pixels above it.
  FHintWindow->setGeometry(screen.x() + 4, screen.y() - 14 - size.height(), size.width(), size.height());
  FHintWindow->show();
  FHintTimer->start();
}
