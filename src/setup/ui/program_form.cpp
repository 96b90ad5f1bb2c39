/*
 * Edits one program and its lanes in memory, and shows the lanes in a list whose rows each hold a
 * pointer to their lane object. Every lane action, drop and assignment changes those lane objects
 * and then calls FillLanes, which rebuilds the list from the program and looks up participant and
 * club texts in the database. A drag within the list moves only the lanes' contents, and the
 * dialog's timer scrolls the list while the mouse is above or below it. OK copies the fields into
 * the program and stores it with its lanes in one transaction.
 */
#include "setup/ui/program_form.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "app/ui/nullable_date_edit.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/code_texts.h"
#include "setup/lane_assignment.h"
#include "setup/lane_list.h"
#include "setup/program_edit_bo.h"
#include "setup/program_teams.h"
#include "setup/random_source.h"
#include "setup/ui/program_lane_form.h"
#include "setup/ui/program_lane_range_form.h"
#include "setup/ui/program_participants_form.h"
#include "setup/ui/program_teams_form.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Program"));

// Free lanes: blue BF, green FF, red BF.
const QColor KFreeLaneColor(0xBF, 0xFF, 0xBF);

// The contents of a lane that move with a drag: participant, club, comment.
struct TLaneContents
{
  // Each Has flag records whether its ID was non-null, so that WriteTo can clear the ID again
  // instead of writing a value.
  bool HasParticipant;
  int ParticipantID;
  bool HasClub;
  int ClubID;
  QString Comment;

  // Copies the lane's contents by value, so that DropLanes can overwrite lanes without losing
  // contents it has not yet moved.
  static TLaneContents Of(const TLaneBO &lane)
  {
    return {!lane.IsParticipantIDNull(), lane.GetParticipantID(), !lane.IsClubIDNull(), lane.GetClubID(),
            lane.GetComment()};
  }

  // Null state, IDs and comment go back exactly as Of took them; the lane number is left as it is.
  void WriteTo(TLaneBO &lane) const
  {
    if (HasParticipant)
      lane.SetParticipantID(ParticipantID);
    else
      lane.ClearParticipantID();
    if (HasClub)
      lane.SetClubID(ClubID);
    else
      lane.ClearClubID();
    lane.SetComment(Comment);
  }
};

} // namespace

// ---- The lane list -----------------------------------------------------------------

TProgramLaneListView::TProgramLaneListView(QWidget *parent) : QTreeWidget(parent)
{
  // The list shows flat rows only. It allows extended, row-wise selection and handles drags inside
  // itself.
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::CopyAction);
  // The editor scrolls while the mouse is outside the list.
  setAutoScroll(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setUniformRowHeights(true);
}

// The pointer is the one FillLanes stored in column 0 under Qt::UserRole. It stays valid only
// while the program holds that lane object.
TLaneBO *TProgramLaneListView::LaneOf(const QTreeWidgetItem *item) const
{
  return item ? reinterpret_cast<TLaneBO *>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

Qt::DropActions TProgramLaneListView::supportedDropActions() const
{
  // Never a move: the list is filled anew after a drop, and the view must
  // not remove the dragged rows on its own.
  return Qt::CopyAction;
}

// Drags from elsewhere are refused. An own drag tells the editor that the mouse is back over the
// list, so its scroll timer stops.
void TProgramLaneListView::dragEnterEvent(QDragEnterEvent *event)
{
  if (event->source() != this)
  {
    event->ignore();
    return;
  }
  emit DragInside();
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void TProgramLaneListView::dragMoveEvent(QDragMoveEvent *event)
{
  if (event->source() != this)
  {
    event->ignore();
    return;
  }
  emit DragInside();
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

// A drop from another source is refused, so only rows of this list can be moved.
void TProgramLaneListView::dropEvent(QDropEvent *event)
{
  if (event->source() != this)
  {
    event->ignore();
    return;
  }
  // With no row under the drop point (below the last row), -1 is reported and DropLanes puts the
  // moved contents at the end.
  const TLaneBO *lane = LaneOf(itemAt(event->position().toPoint()));
  event->setDropAction(Qt::CopyAction);
  event->accept();
  emit LanesDropped(lane ? lane->GetLaneNumber() : -1);
}

void TProgramLaneListView::startDrag(Qt::DropActions supportedActions)
{
  // Masking to CopyAction keeps QAbstractItemView from removing the dragged rows after the drop.
  QTreeWidget::startDrag(supportedActions & Qt::CopyAction);
  // QAbstractItemView::startDrag returns only when the drag has finished, so this signal marks its
  // end and the editor stops autoscrolling.
  emit DragEnded();
}

// ---- The editor -----------------------------------------------------------------------

bool TfrmProgram::Execute(TProgramEditBO &program)
{
  // Runs the editor modally on the stack, over the active window.
  TfrmProgram form(program, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}

TfrmProgram::TfrmProgram(TProgramEditBO &program, QWidget *parent)
    : QDialog(parent), FProgram(program), FRandom(&ProcessRandomSource())
{
  setObjectName(QStringLiteral("frmProgram"));
  setProperty("HelpKeyword", QStringLiteral("program"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Programma onderdeel")));
  resize(860, 560);
  setAcceptDrops(true);

  // Makes a named line edit with a length limit.
  const auto edit = [this](const char *name, int maxLength)
  {
    auto *result = new QLineEdit(this);
    result->setObjectName(QLatin1String(name));
    result->setMaxLength(maxLength);
    return result;
  };
  // Makes a caption label whose text comes from KTexts under "<name>.Caption", with the second
  // argument as the fallback. The buddy gives its shortcut the focus.
  const auto label = [this](const char *name, const char *dutch, QWidget *buddy)
  {
    auto *result = new QLabel(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    result->setObjectName(QLatin1String(name));
    result->setBuddy(buddy);
    return result;
  };
  FEdProgramDescription = edit("edProgramDescription", 50);
  FEdProgramNumber = edit("edProgramNumber", 6);
  // The program number takes digits only; ReadControls still turns empty text into 0.
  SetDigitsOnly(FEdProgramNumber);
  FEdProgramCode = edit("edProgramCode", 10);
  FDeProgramDate = new TVnNullableDateEdit(this);
  FDeProgramDate->setObjectName(QStringLiteral("deProgramDate"));
  const auto time = [this](const char *name)
  {
    auto *result = new QTimeEdit(this);
    result->setObjectName(QLatin1String(name));
    result->setDisplayFormat(QStringLiteral("HH:mm:ss.zzz"));
    return result;
  };
  FDtpBeginTime = time("dtpBeginTime");
  FDtpEndTime = time("dtpEndTime");
  // The time pickers are usable only while there is a date.
  connect(FDeProgramDate, &TVnNullableDateEdit::dateChanged, this, &TfrmProgram::UpdateTimePickers);

  auto *fields = new QGridLayout;
  fields->addWidget(label("lblProgramDescription", ">general.Description", FEdProgramDescription), 0, 0);
  fields->addWidget(FEdProgramDescription, 0, 1, 1, 5);
  fields->addWidget(label("lblProgramNumber", ">general.Number", FEdProgramNumber), 1, 0);
  fields->addWidget(FEdProgramNumber, 1, 1);
  fields->addWidget(label("lblProgramCode", ">general.Code", FEdProgramCode), 1, 2);
  fields->addWidget(FEdProgramCode, 1, 3);
  fields->addWidget(label("lblProgramDate", "Datum", FDeProgramDate), 2, 0);
  fields->addWidget(FDeProgramDate, 2, 1);
  fields->addWidget(label("lblBeginTime", "Start", FDtpBeginTime), 2, 2);
  fields->addWidget(FDtpBeginTime, 2, 3);
  fields->addWidget(label("lblEndTime", "Einde", FDtpEndTime), 2, 4);
  fields->addWidget(FDtpEndTime, 2, 5);
  fields->setColumnStretch(6, 1);

  FLvLanes = new TProgramLaneListView(this);
  FLvLanes->setObjectName(QStringLiteral("lvLanes"));
  // One entry per list column: text key, fallback caption and width in pixels. FillLanes fills
  // seven texts in this same column order.
  const struct
  {
    const char *Key;
    const char *Dutch;
    int Width;
  } columns[] = {
      {"lvLanes.ColumnNumber", ">general.Number", 60},
      {"lvLanes.ColumnLicense", ">general.License", 80},
      {"lvLanes.ColumnParticipant", ">general.Participant", 170},
      {"lvLanes.ColumnInfo", "Info", 130},
      {"lvLanes.ColumnAssociation", ">general.Association", 170},
      {"lvLanes.ColumnTeam", ">general.Team", 100},
      {"lvLanes.ColumnComment", ">general.Comment", 150},
  };
  QStringList titles;
  for (const auto &column : columns)
    titles << KTexts.GetText(QLatin1String(column.Key), QString::fromUtf8(column.Dutch));
  FLvLanes->setHeaderLabels(titles);
  for (int i = 0; i < static_cast<int>(std::size(columns)); ++i)
    FLvLanes->setColumnWidth(i, columns[i].Width);
  // The filter turns Enter in the list into LanesEdit (see eventFilter).
  FLvLanes->installEventFilter(this);
  connect(FLvLanes, &TProgramLaneListView::LanesDropped, this, &TfrmProgram::DropLanes);
  connect(FLvLanes, &TProgramLaneListView::DragInside, this, &TfrmProgram::StopDragScroll);
  connect(FLvLanes, &TProgramLaneListView::DragEnded, this, &TfrmProgram::StopDragScroll);
  connect(FLvLanes, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem *item)
          {
            // A double click edits that row alone.
            FLvLanes->clearSelection();
            // The double-clicked row becomes the only selected row, because LanesEdit works on the
            // selection.
            item->setSelected(true);
            LanesEdit();
          });

  // The autoscroll timer. 250 ms is its slowest interval; UpdateDragScroll shortens it, and
  // StopDragScroll restores it.
  FTmrScroll = new QTimer(this);
  FTmrScroll->setObjectName(QStringLiteral("tmrScroll"));
  FTmrScroll->setInterval(250);
  connect(FTmrScroll, &QTimer::timeout, this, &TfrmProgram::ScrollTimerTick);

  // Makes a named action whose caption comes from KTexts and whose trigger calls a member of the
  // editor.
  const auto action = [this](const char *name, const char *dutch, void (TfrmProgram::*handler)())
  {
    auto *result = new QAction(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    result->setObjectName(QLatin1String(name));
    connect(result, &QAction::triggered, this, handler);
    return result;
  };
  FActLanesAdd = action("actLanesAdd", ">general.Add", &TfrmProgram::LanesAdd);
  FActLanesEdit = action("actLanesEdit", ">general.Edit", &TfrmProgram::LanesEdit);
  FActLanesClear = action("actLanesClear", ">general.Clear", &TfrmProgram::LanesClear);
  FActLanesDelete = action("actLanesDelete", ">general.Delete", &TfrmProgram::LanesDelete);
  FActLanesAutoAssign =
      action("actLanesAutoAssign", "Automatisch toekennen deelnemers...", &TfrmProgram::LanesAutoAssign);
  FActLanesAssign = action("actLanesAssign", "Toekennen deelnemers...", &TfrmProgram::LanesAssign);
  FActLanesAutoAssignTeams =
      action("actLanesAutoAssignTeams", "Automatisch toekennen teams...", &TfrmProgram::LanesAutoAssignTeams);
  // The same actions feed both the context menu and the button column, so each action's enabled
  // state governs both.
  const QList<QAction *> laneActions = {
      FActLanesAdd,        FActLanesEdit,   FActLanesClear,          FActLanesDelete,
      FActLanesAutoAssign, FActLanesAssign, FActLanesAutoAssignTeams};

  auto *menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("pmLanes"));
  menu->addActions(laneActions);
  FLvLanes->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FLvLanes, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint &pos) { menu->popup(FLvLanes->viewport()->mapToGlobal(pos)); });

  auto *laneButtons = new QVBoxLayout;
  for (QAction *laneAction : laneActions)
  {
    auto *button = new QPushButton(laneAction->text(), this);
    // The button name is "btn" plus the action name without its first three characters:
    // actLanesAdd gives btnLanesAdd.
    button->setObjectName(QStringLiteral("btn") + laneAction->objectName().mid(3));
    // No lane button becomes default, so Enter never presses one. In the list, the event filter
    // handles Enter.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, laneAction, &QAction::trigger);
    // A button follows its action's enabled state, which UpdateLaneActions sets.
    connect(laneAction, &QAction::enabledChanged, button, &QPushButton::setEnabled);
    laneButtons->addWidget(button);
  }
  laneButtons->addStretch();

  FLblLanesHint = new QLabel(this);
  FLblLanesHint->setObjectName(QStringLiteral("lblLanesHint"));
  FLblLanesHint->setWordWrap(true);
  // Any selection change updates the actions and the hint. A change made by the user also drops
  // the text of the last assignment.
  connect(FLvLanes, &QTreeWidget::itemSelectionChanged, this,
          [this]
          {
            // Refilling the list is no new selection of the user's.
            if (!FFillingLanes)
              FAssignedText.clear();
            UpdateLaneActions();
          });

  auto *lanes = new QGridLayout;
  lanes->addWidget(label("lblLanes", "Banen", FLvLanes), 0, 0);
  lanes->addWidget(FLvLanes, 1, 0);
  lanes->addLayout(laneButtons, 1, 1);
  lanes->addWidget(FLblLanesHint, 2, 0, 1, 2);
  lanes->setRowStretch(1, 1);

  // Neither OK nor Cancel is default or auto-default, so Enter in a field does not close the
  // dialog.
  TOkCancelOptions okCancelOptions;
  okCancelOptions.OkDefault = false;
  okCancelOptions.OkAutoDefault = false;
  okCancelOptions.CancelAutoDefault = false;
  QHBoxLayout *buttons = NewOkCancelRow(
                             *this, KTexts, [this] { btnOkClick(); }, okCancelOptions)
                             .Row;

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(lanes, 1);
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, false);

  // Fills the fields and the lane list from the program before the dialog is shown.
  ShowProgram();
}

TfrmProgram::~TfrmProgram() = default;

void TfrmProgram::ShowProgram()
{
  FEdProgramDescription->setText(FProgram.GetDescription());
  // A null program number shows as empty text, not 0.
  FEdProgramNumber->setText(
      FProgram.FieldByName(u"ProgramNumber").IsNull() ? QString() : IntToStr(FProgram.GetProgramNumber()));
  FEdProgramCode->setText(FProgram.GetProgramCode());
  if (FProgram.IsProgramDateNull())
    FDeProgramDate->Clear();
  else
    FDeProgramDate->SetDateValue(FProgram.GetProgramDate());
  FDtpBeginTime->setTime(DateTimeToQTime(FProgram.GetBeginTime()));
  FDtpEndTime->setTime(DateTimeToQTime(FProgram.GetEndTime()));
  // Called after the times are set, so the pickers end up enabled or disabled to match the date
  // just shown.
  UpdateTimePickers();
  FillLanes();
}

void TfrmProgram::UpdateTimePickers()
{
  const bool dated = !FDeProgramDate->IsNull();
  FDtpBeginTime->setEnabled(dated);
  FDtpEndTime->setEnabled(dated);
}

void TfrmProgram::FillLanes()
{
  // The flag stays true until this method returns. clear() and later selection changes then keep
  // FAssignedText, and the hint set by an assignment survives the refill.
  const QScopedValueRollback filling(FFillingLanes, true);
  int topLane = 0;
  bool hadTop = false;
  // Notes the lane at the top of the viewport (itemAt(0, 0)), or the first row if none is there,
  // so the view can return to it after the refill.
  if (FLvLanes->topLevelItemCount() > 0)
  {
    const QTreeWidgetItem *top = FLvLanes->itemAt(0, 0);
    if (!top)
      top = FLvLanes->topLevelItem(0);
    if (const TLaneBO *lane = FLvLanes->LaneOf(top))
    {
      topLane = lane->GetLaneNumber();
      hadTop = true;
    }
  }
  FLvLanes->clear();

  // Both lookups run in one transaction, committed once every row is built.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  // Each lookup is prepared once per fill.
  std::unique_ptr<TFwQuery> participantQuery = scope->CreateQuery(QStringLiteral(
      "SELECT s.LastName, s.FirstName, csl.CompetitionLicense, d.DisciplineCode, ca.CategoryCode, "
      "cl.ClassCode, ca.PersonalShots, tca.TeamShots, t.TeamName FROM Participants p "
      "LEFT JOIN Shooters s ON (s.ShooterID = p.ShooterID) "
      "LEFT JOIN CompetitionDisciplines d ON (d.CompetitionDisciplineID = p.CompetitionDisciplineID) "
      "LEFT JOIN Classes cl ON (cl.ClassID = p.ClassID) "
      "LEFT JOIN Categories ca ON (ca.CategoryID = cl.CategoryID) "
      "LEFT JOIN Teams t ON (t.TeamID = p.TeamID) "
      "LEFT JOIN Classes tcl ON (tcl.ClassID = t.ClassID) "
      "LEFT JOIN Categories tca ON (tca.CategoryID = tcl.CategoryID) "
      "LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, p.ShooterID) csl ON (1 = 1) "
      "WHERE p.ParticipantID = :ParticipantID"));
  std::unique_ptr<TFwQuery> clubQuery = scope->CreateQuery(
      QStringLiteral("SELECT c.ClubName, c.ClubCity FROM Clubs c WHERE c.ClubID = :ClubID"));

  QList<QTreeWidgetItem *> items;
  for (int i = 0; i < FProgram.GetLaneCount(); ++i)
  {
    TLaneBO *lane = FProgram.GetLane(i);
    // Lanes marked deleted stay in the program, where AddLaneRange can bring them back, but are
    // not listed.
    if (lane->IsDeleted())
      continue;
    // Seven texts, one per column in the constructor's column table; those not found stay empty.
    QStringList texts(7);
    texts[0] = IntToStr(lane->GetLaneNumber());
    // An ID of 0 counts as no participant, as does a null one. The same holds for the club below.
    if (!lane->IsParticipantIDNull() && lane->GetParticipantID() != 0)
    {
      scope->SetParamAsInteger(*participantQuery, QStringLiteral("ParticipantID"), lane->GetParticipantID());
      participantQuery->Open();
      if (!participantQuery->Eof())
      {
        const TFwQuery &q = *participantQuery;
        texts[1] = q.AsString(QStringLiteral("CompetitionLicense"));
        texts[2] = q.AsString(QStringLiteral("LastName")) + QStringLiteral(", ") +
                   q.AsString(QStringLiteral("FirstName"));
        // Two spaces stand in for missing personal shots. If the team shots are also null, shots
        // trims to empty and no brackets are added. Example: null personal shots and team shots 20
        // give "   / 20".
        QString shots = q.IsNull(QStringLiteral("PersonalShots"))
                            ? QStringLiteral("  ")
                            : q.AsString(QStringLiteral("PersonalShots"));
        if (!q.IsNull(QStringLiteral("TeamShots")))
          shots += QStringLiteral(" / ") + q.AsString(QStringLiteral("TeamShots"));
        // Info is discipline code, category code, the class code unless empty or "-", and then the
        // shots in brackets. Example: codes "A", "B", "-" and personal shots 40 give "A B (40)".
        QString info = q.AsString(QStringLiteral("DisciplineCode")).trimmed() + QLatin1Char(' ') +
                       TrimRightSpaces(q.AsString(QStringLiteral("CategoryCode")));
        const QString classCode = TrimRightSpaces(q.AsString(QStringLiteral("ClassCode")));
        if (!classCode.isEmpty() && classCode != QLatin1String("-"))
          info += QLatin1Char(' ') + classCode;
        if (!shots.trimmed().isEmpty())
          info += QStringLiteral(" (") + shots + QLatin1Char(')');
        texts[3] = info;
        texts[5] = q.AsString(QStringLiteral("TeamName"));
      }
      participantQuery->Close();
    }
    if (!lane->IsClubIDNull() && lane->GetClubID() != 0)
    {
      scope->SetParamAsInteger(*clubQuery, QStringLiteral("ClubID"), lane->GetClubID());
      clubQuery->Open();
      if (!clubQuery->Eof())
      {
        const QString name = clubQuery->AsString(QStringLiteral("ClubName"));
        const QString city = clubQuery->AsString(QStringLiteral("ClubCity"));
        // The " - " separator appears only when both name and city are non-empty; otherwise only
        // the part that is present shows.
        texts[4] = name + (!name.isEmpty() && !city.isEmpty() ? QStringLiteral(" - ") : QString()) + city;
      }
      clubQuery->Close();
    }
    texts[6] = lane->GetComment();
    auto *item = new QTreeWidgetItem(texts);
    // The lane pointer goes into the row, and LaneOf reads it back. Rows may be dragged but take
    // no drops onto themselves, so a drop lands between rows.
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(lane)));
    item->setFlags(item->flags() | Qt::ItemIsDragEnabled);
    item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
    // Free lanes are shaded in every column.
    if (lane->IsFree())
      for (int column = 0; column < texts.size(); ++column)
        item->setBackground(column, KFreeLaneColor);
    items << item;
  }
  scope.Commit();
  // The rows are added only after the loop, in one call.
  FLvLanes->addTopLevelItems(items);

  // Scrolls to the first row whose number is at least the old top lane, so that if that lane has
  // gone, the next one shows at the top.
  if (hadTop)
    for (QTreeWidgetItem *item : items)
      if (FLvLanes->LaneOf(item)->GetLaneNumber() >= topLane)
      {
        FLvLanes->scrollToItem(item, QAbstractItemView::PositionAtTop);
        break;
      }
  UpdateLaneActions();
}

// Recomputes the enabled actions and the hint from the rows and the selection. It runs after every
// fill and every selection change.
void TfrmProgram::UpdateLaneActions()
{
  const int rows = FLvLanes->topLevelItemCount();
  const int selected = static_cast<int>(SelectedLanes().size());
  for (QAction *action :
       {FActLanesEdit, FActLanesClear, FActLanesDelete, FActLanesAutoAssign, FActLanesAssign})
    action->setEnabled(selected > 0);
  // Assigning teams needs at least two lanes, the same limit LanesAutoAssignTeams checks. Add does
  // not depend on the selection.
  FActLanesAutoAssignTeams->setEnabled(selected >= 2);
  QString hint;
  // The hint's priority: the result of the last assignment, then "no lanes", then "select lanes",
  // then the number selected.
  if (!FAssignedText.isEmpty())
    hint = FAssignedText;
  else if (rows == 0)
    hint =
        KTexts.GetText(QStringLiteral("HintNoLanes"),
                       QStringLiteral("Dit programma heeft nog geen banen: voeg ze toe met \"Toevoegen\"."));
  else if (selected == 0)
    hint = KTexts.GetText(
        QStringLiteral("HintSelectLanes"),
        QStringLiteral("Selecteer de banen die gevuld moeten worden (Ctrl+A kiest alle banen); "
                       "daarna kunt u deelnemers of teams toekennen."));
  else
    hint = Format(
        KTexts.GetText(QStringLiteral("HintLanesSelected"),
                       QStringLiteral("%d banen geselecteerd. \"Automatisch toekennen deelnemers\" "
                                      "verdeelt de gekozen deelnemers over deze banen, verenigingen uit "
                                      "elkaar.")),
        {selected});
  FLblLanesHint->setText(hint);
}

// Walks the rows top to bottom, so lanes come in list order, not in the order they were clicked.
std::vector<TLaneBO *> TfrmProgram::SelectedLanes() const
{
  std::vector<TLaneBO *> lanes;
  for (int i = 0; i < FLvLanes->topLevelItemCount(); ++i)
  {
    QTreeWidgetItem *item = FLvLanes->topLevelItem(i);
    if (item->isSelected())
      lanes.push_back(FLvLanes->LaneOf(item));
  }
  return lanes;
}

// Any number not in the list is passed over; all other rows end up unselected.
void TfrmProgram::SelectLanes(const QList<int> &laneNumbers)
{
  FLvLanes->clearSelection();
  for (int i = 0; i < FLvLanes->topLevelItemCount(); ++i)
  {
    QTreeWidgetItem *item = FLvLanes->topLevelItem(i);
    if (laneNumbers.contains(FLvLanes->LaneOf(item)->GetLaneNumber()))
      item->setSelected(true);
  }
}

void TfrmProgram::LanesAdd()
{
  int laneFrom = 1;
  int laneTo = 10;
  // The range dialog opens with 1 to 10 filled in; on cancel nothing changes.
  if (!TfrmProgramLaneRange::Execute(laneFrom, laneTo))
    return;
  AddLaneRange(laneFrom, laneTo);
}

// Lanes that already exist are left as they are. If laneFrom is greater than laneTo, no lane is
// added, but the list is still sorted and refilled.
void TfrmProgram::AddLaneRange(int laneFrom, int laneTo)
{
  for (int number = laneFrom; number <= laneTo; ++number)
  {
    TLaneBO *lane = FProgram.GetOrAddLane(number);
    // A lane deleted in this session comes back with what it held.
    if (lane->IsDeleted())
      lane->UndoDelete();
  }
  // Sorting keeps the program's lanes, and so the list rows, in lane-number order after new
  // numbers are added.
  FProgram.SortLanes();
  FillLanes();
}

void TfrmProgram::LanesEdit()
{
  const std::vector<TLaneBO *> lanes = SelectedLanes();
  if (lanes.empty())
    return;
  // A single lane is edited directly, participant included.
  if (lanes.size() == 1)
  {
    if (TfrmProgramLane::Execute(*lanes.front(), false))
      FillLanes();
    return;
  }
  // For several lanes, a scratch lane carries only the values they share. A club or comment that
  // differs between them is shown null or empty. Example: comments "x", "x", "y" give an empty
  // comment.
  TLaneBO scratch;
  if (lanes.front()->IsClubIDNull())
    scratch.ClearClubID();
  else
    scratch.SetClubID(lanes.front()->GetClubID());
  scratch.SetComment(lanes.front()->GetComment());
  for (size_t i = 1; i < lanes.size(); ++i)
  {
    const TLaneBO &lane = *lanes[i];
    if (lane.IsClubIDNull() != scratch.IsClubIDNull() || lane.GetClubID() != scratch.GetClubID())
      scratch.ClearClubID();
    if (lane.GetComment() != scratch.GetComment())
      scratch.SetComment(QString());
  }
  if (!TfrmProgramLane::Execute(scratch, true))
    return;
  // After OK, every selected lane loses its participant and takes the scratch lane's club and
  // comment, even the lanes whose values had differed.
  for (TLaneBO *lane : lanes)
  {
    lane->ClearParticipantID();
    if (scratch.IsClubIDNull())
      lane->ClearClubID();
    else
      lane->SetClubID(scratch.GetClubID());
    lane->SetComment(scratch.GetComment());
  }
  FillLanes();
}

// Empties the selected lanes but keeps them in the program and in the list.
void TfrmProgram::LanesClear()
{
  const std::vector<TLaneBO *> lanes = SelectedLanes();
  if (lanes.empty())
    return;
  for (TLaneBO *lane : lanes)
  {
    lane->ClearClubID();
    lane->ClearParticipantID();
    lane->SetComment(QString());
  }
  FillLanes();
}

void TfrmProgram::LanesDelete()
{
  const std::vector<TLaneBO *> lanes = SelectedLanes();
  if (lanes.empty())
    return;
  // Deleted lanes only get a mark. FillLanes hides them, and btnOkClick does not insert them
  // again.
  for (TLaneBO *lane : lanes)
    lane->MarkDeleted();
  FillLanes();
}

void TfrmProgram::LanesAssign()
{
  TLaneList lanes(false);
  for (TLaneBO *lane : SelectedLanes())
    lanes.Add(lane);
  if (lanes.Count() == 0)
    return;
  TLaneList participants;
  if (!TfrmProgramParticipants::Execute(
          participants,
          Format(KTexts.GetText(QStringLiteral("HintChooseForLanes"),
                                QStringLiteral("Kies de deelnemers voor de %d geselecteerde banen, in "
                                               "baanvolgorde (Ctrl+klik of Shift+klik voor meer "
                                               "deelnemers), en klik OK.")),
                 {lanes.Count()})))
    return;
  // The count shown in the hint is the number of pairs possible. Example: 5 lanes and 3
  // participants give 3.
  const int placed = std::min(lanes.Count(), participants.Count());
  AssignParticipants(lanes, participants);
  // The hint text is set before the refill, which keeps it (see FillLanes).
  FAssignedText = Format(KTexts.GetText(QStringLiteral("HintAssigned"),
                                        QStringLiteral("%d deelnemers op de geselecteerde banen gezet.")),
                         {placed});
  FillLanes();
}

void TfrmProgram::LanesAutoAssign()
{
  TLaneList lanes(false);
  for (TLaneBO *lane : SelectedLanes())
    lanes.Add(lane);
  if (lanes.Count() == 0)
    return;
  TLaneList participants;
  if (!TfrmProgramParticipants::Execute(
          participants,
          Format(KTexts.GetText(
                     QStringLiteral("HintChooseForAutoAssign"),
                     QStringLiteral("Kies de deelnemers die over de %d geselecteerde banen verdeeld worden "
                                    "(Ctrl+A kiest alle deelnemers; Ctrl+klik of Shift+klik voor meer), en "
                                    "klik OK. Deelnemers van een vereniging komen niet naast elkaar.")),
                 {lanes.Count()})))
    return;
  // The count is taken before the call. The hint treats the participants still left in the list
  // afterwards as not placed. Example: 12 chosen and 2 left give "10 of 12".
  const int chosen = participants.Count();
  AutoAssignParticipants(FProgram, lanes, participants, *FRandom);
  FAssignedText =
      Format(KTexts.GetText(QStringLiteral("HintAutoAssigned"),
                            QStringLiteral("%d van de %d gekozen deelnemers over de banen verdeeld.")),
             {chosen - participants.Count(), chosen});
  FillLanes();
}

// Lets the user choose teams, orders each team's members, shuffles the teams with the editor's
// random source and puts them on the selected lanes.
void TfrmProgram::LanesAutoAssignTeams()
{
  TLaneList lanes(false);
  for (TLaneBO *lane : SelectedLanes())
    lanes.Add(lane);
  if (lanes.Count() < 2)
    return;
  TProgramTeams teams;
  if (!TfrmProgramTeams::Execute(teams))
    return;
  {
    // The member order is read from the database in its own transaction, committed before the
    // shuffle.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    teams.PutWomanFirst(*scope);
    scope.Commit();
  }
  // With the source set by SetRandomSource, the order of the teams can be repeated.
  teams.Shuffle(*FRandom);
  AssignTeams(lanes, teams);
  FillLanes();
}

void TfrmProgram::DropLanes(int targetLaneNumber)
{
  // A drop ends any autoscroll, even one the timer is still running.
  StopDragScroll();
  std::vector<TLaneBO *> rows;
  std::vector<bool> selected;
  for (int i = 0; i < FLvLanes->topLevelItemCount(); ++i)
  {
    QTreeWidgetItem *item = FLvLanes->topLevelItem(i);
    rows.push_back(FLvLanes->LaneOf(item));
    selected.push_back(item->isSelected());
  }
  // With no row selected there is nothing to move.
  if (std::find(selected.begin(), selected.end(), true) == selected.end())
    return;
  // A target number found in no row, such as -1, leaves the target at the end of the list.
  size_t target = rows.size();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->GetLaneNumber() == targetLaneNumber)
    {
      target = i;
      break;
    }
  // The new order is: unselected rows above the target, then all selected rows in list order, then
  // unselected rows from the target down. Example: lanes 1 to 5, with 2 and 4 selected, dropped on
  // 5, give 1, 3, 2, 4, 5; dropped at -1, they give 1, 3, 5, 2, 4.
  std::vector<TLaneContents> order;
  for (size_t i = 0; i < target; ++i)
    if (!selected[i])
      order.push_back(TLaneContents::Of(*rows[i]));
  // A selected target row takes part only here, among the moved rows.
  for (size_t i = 0; i < rows.size(); ++i)
    if (selected[i])
      order.push_back(TLaneContents::Of(*rows[i]));
  for (size_t i = target; i < rows.size(); ++i)
    if (!selected[i])
      order.push_back(TLaneContents::Of(*rows[i]));
  // Every lane keeps its number; only the contents move.
  for (size_t i = 0; i < std::min(rows.size(), order.size()); ++i)
    order[i].WriteTo(*rows[i]);
  // The refill shows the moved contents and updates the actions and the hint.
  FillLanes();
}

// Sets the scroll direction, and a timer interval that shrinks as the mouse moves further beyond
// the list's top or bottom edge. Inside the list, the scroll stops.
void TfrmProgram::UpdateDragScroll(const QPoint &pos)
{
  int distance = 0;
  if (pos.y() < 0)
  {
    FScrollDirection = -1;
    distance = -pos.y();
  }
  else if (pos.y() > FLvLanes->height())
  {
    FScrollDirection = 1;
    distance = pos.y() - FLvLanes->height();
  }
  else
  {
    StopDragScroll();
    return;
  }
  // The interval is 250 ms divided by (whole 16-pixel steps + 1), with a floor of 5 ms. Example:
  // 40 px gives 250 / 3, rounded to 83 ms; 784 px or more gives 5 ms.
  const int interval =
      std::max(5, static_cast<int>(Round(250.0 / (static_cast<double>(Trunc(distance / 16.0)) + 1.0))));
  FTmrScroll->setInterval(interval);
  if (!FTmrScroll->isActive())
    FTmrScroll->start();
}

void TfrmProgram::StopDragScroll()
{
  FTmrScroll->stop();
  // Restores the slowest interval, so the next drag starts slowly.
  FTmrScroll->setInterval(250);
  FScrollDirection = 0;
}

// Each tick scrolls one single step; in per-item mode that is one row. setAutoScroll(false) on the
// list leaves the scrolling to this timer alone.
void TfrmProgram::ScrollTimerTick()
{
  if (FScrollDirection < 0)
    FLvLanes->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  else if (FScrollDirection > 0)
    FLvLanes->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

// Drags from the lane list are tracked over the whole dialog. The position is mapped into list
// coordinates, which are negative above the list and greater than its height below it.
void TfrmProgram::dragEnterEvent(QDragEnterEvent *event)
{
  if (event->source() == FLvLanes)
  {
    // Accepted so that the moves outside the list arrive; nothing drops here.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    UpdateDragScroll(FLvLanes->mapFrom(this, event->position().toPoint()));
  }
  else
    event->ignore();
}

// Each move updates the scroll speed. Ignoring the move means no drop is possible outside the
// list, while the moves keep arriving because the enter was accepted.
void TfrmProgram::dragMoveEvent(QDragMoveEvent *event)
{
  if (event->source() == FLvLanes)
  {
    UpdateDragScroll(FLvLanes->mapFrom(this, event->position().toPoint()));
    event->ignore();
  }
  else
    event->ignore();
}

// Enter or Return in the list edits the selected lanes and is consumed, so the dialog does not act
// on it as well.
bool TfrmProgram::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FLvLanes && event->type() == QEvent::KeyPress)
  {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
    {
      LanesEdit();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmProgram::ReadControls()
{
  FProgram.SetDescription(FEdProgramDescription->text());
  // Empty or non-numeric text is stored as 0.
  FProgram.SetProgramNumber(StrToIntDef(FEdProgramNumber->text(), 0));
  FProgram.SetProgramCode(FEdProgramCode->text());
  // The times are stored only with a date; without one, date and both times are cleared together.
  if (!FDeProgramDate->IsNull())
  {
    FProgram.SetProgramDate(FDeProgramDate->DateValue());
    FProgram.SetBeginTime(QTimeToDateTime(FDtpBeginTime->time()));
    FProgram.SetEndTime(QTimeToDateTime(FDtpEndTime->time()));
  }
  else
  {
    FProgram.ClearProgramDate();
    FProgram.ClearBeginTime();
    FProgram.ClearEndTime();
  }
}

// The fields are read first, so the store sees them together with the lanes. accept() follows only
// after the commit.
void TfrmProgram::btnOkClick()
{
  ReadControls();
  TFwTransactionScope scope(VnDatabase().GetConnection());
  if (FProgram.IsExisting())
  {
    // Lanes change their key when they are renumbered or moved: the stored
    // rows go and every live lane is inserted again.
    std::unique_ptr<TFwQuery> query =
        scope->CreateQuery(QStringLiteral("DELETE FROM Lanes WHERE ProgramID = :ProgramID"));
    scope->SetParamAsInteger(*query, QStringLiteral("ProgramID"), FProgram.GetProgramID());
    scope->ExecuteQuery(*query);
    // MarkNew makes the store insert each live lane again, after the DELETE above removed all
    // stored rows. Lanes marked deleted stay out.
    for (int i = 0; i < FProgram.GetLaneCount(); ++i)
      if (!FProgram.GetLane(i)->IsDeleted())
        FProgram.GetLane(i)->MarkNew();
  }
  // For a new program, Store alone writes the program and its lanes.
  scope->Store(FProgram);
  scope.Commit();
  accept();
}
