/*
 * Shows a match between two teams as two small grids: row 0 holds the column titles and rows 1 and
 * up hold the team positions. The user can fill, edit, clear and score these slots.
 * LoadParticipants reads the slot rows from a table named through SlotRowsQuery into FRows, keyed
 * by team number and position. It then shows the match and sizes, fills, scores and paints the
 * grids. FCurrentTeam and FCurrentPosition mark the slot every slot action works on. FLoading
 * suppresses stores and cell events during a load, and FLoaded keeps StoreMatch and FinishPanel
 * from storing before the first load.
 */
#include "entry/ui/two_team_slot_panel.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/ui/form_storage.h"
#include "app/ui/global_resources.h"
#include "entry/participants_short_competition.h"
#include "entry/ui/participant_open_match_form.h"
#include "entry/ui/participants_short_competition_form.h"
#include "entry/ui/result_edit_form.h"
#include "entry/ui/slot_grid_keys.h"
#include "framework/exceptions.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/ui/clubs_form.h"
#include "model/club_bo.h"
#include "model/participant_bo.h"
#include "scoring/participant_result.h"

// FValueColumn is the column where a double-click only selects the slot and whose keys SlotGridKey
// treats differently. FStoreClubAtOnce decides whether a chosen team club is stored immediately.
TTwoTeamSlotPanel::TTwoTeamSlotPanel(QWidget *parent, int valueColumn, bool storeClubAtOnce)
    : TParticipantsPanelBase(parent), FValueColumn(valueColumn), FStoreClubAtOnce(storeClubAtOnce)
{
}

// A total is the whole rings of the personal shots of total 0: each shot
// truncated before the sum (integer division of dialect 3).
QString TTwoTeamSlotPanel::SlotRowsQuery(const char *slotTable)
{
  // %1 is the slot table. Total is null when the participant has no counted shots, and
  // LoadParticipants keeps that as HasTotal false. A shot of 9.7 becomes 97, then 97 / 10 = 9.
  // PersonalTotals is joined on :TotalNumber, which LoadParticipants binds to 0.
  return QStringLiteral(
             "SELECT sl.TeamNumber, sl.TeamPosition, sl.ParticipantID, s.ShooterID, p.RegisterID, "
             "p.CompetitionDisciplineID, cd.DisciplineCode, p.ClassID, s.LastName || ', ' || s.FirstName "
             "AS FullName, cl.ClubName || ' - ' || cl.ClubCity AS ClubName, csl.CompetitionLicense, "
             "l.LaneNumber, pr.ProgramNumber, cd.Description AS Discipline, cat.Description || ' ' || "
             "cla.Description AS Class, pt.Total AS Personal, (SELECT SUM(CAST(Shot * 10 AS INTEGER) / "
             "10) FROM Shots   WHERE Shots.ParticipantID = p.ParticipantID and Shots.TotalNumber = 0     "
             "and Shots.ShotNumber <= cat.PersonalShots) AS Total FROM %1 sl JOIN Participants p ON "
             "(p.ParticipantID = sl.ParticipantID) JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  "
             "JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = p.CompetitionDisciplineID)  "
             "LEFT JOIN Clubs cl ON (cl.ClubID = p.ClubID)  LEFT JOIN "
             "SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1)  LEFT JOIN Lanes "
             "l ON (l.ParticipantID = p.ParticipantID)  LEFT JOIN Programs pr ON (pr.ProgramID = "
             "l.ProgramID)  LEFT JOIN Classes cla ON (cla.ClassID = p.ClassID)  LEFT JOIN Categories cat "
             "ON (cat.CategoryID = cla.CategoryID)  LEFT JOIN PersonalTotals pt ON (pt.ParticipantID = "
             "p.ParticipantID and pt.TotalNumber = :TotalNumber) WHERE sl.CompetitionID = :CompetitionID ")
      .arg(QLatin1String(slotTable));
}

void TTwoTeamSlotPanel::CreateSlotActions()
{
  // This creates the shared actions that the connects below use, so it must come first.
  CreateSharedActions();
  actAssignExistingParticipant = NewAction("actAssignExistingParticipant");

  connect(actRefresh, &QAction::triggered, this, [this] { LoadParticipants(); });
  connect(actNew, &QAction::triggered, this, [this] { EditParticipant(true); });
  connect(actEdit, &QAction::triggered, this, [this] { EditParticipant(false); });
  connect(actDelete, &QAction::triggered, this, [this] { DeleteParticipant(); });
  connect(actAssignExistingParticipant, &QAction::triggered, this, [this] { AssignExistingParticipant(); });
  connect(actScoreEdit, &QAction::triggered, this, [this] { EditResult(); });
  // A card is printed only for an occupied slot and only when a print function is set. textVariant
  // chooses between the text card and the graphic card.
  const auto card = [this](bool textVariant)
  {
    const int participantID = SlotParticipantID();
    if (participantID > 0 && ResultPrintServices().PrintIndividualResult)
      ResultPrintServices().PrintIndividualResult(participantID, textVariant, 0);
  };
  connect(actPrintParticipantResultGraphic, &QAction::triggered, this, [card] { card(false); });
  connect(actPrintParticipantResultText, &QAction::triggered, this, [card] { card(true); });
}

void TTwoTeamSlotPanel::CreateToolBarAndMenus()
{
  // FPanel must exist before the toolbar, which is created on it.
  CreatePanelWidget();
  CreateToolBarAndPrintMenu(FPanel);
  FToolBar->addAction(actRefresh);
  FToolBar->addSeparator();
  FToolBar->addAction(actNew);
  FToolBar->addAction(actEdit);
  FToolBar->addAction(actDelete);
  FToolBar->addSeparator();
  AddPrintButton();
  FToolBar->addSeparator();
  FToolBar->addAction(actScoreEdit);
  FToolBar->addSeparator();

  // Assigning an existing participant and printing the cards are reached only through this context
  // menu, not through the toolbar.
  FPopupMenu = new QMenu(this);
  FPopupMenu->setObjectName(QStringLiteral("pmParticipants"));
  FPopupMenu->addAction(actNew);
  FPopupMenu->addAction(actEdit);
  FPopupMenu->addAction(actDelete);
  FPopupMenu->addSeparator();
  FPopupMenu->addAction(actAssignExistingParticipant);
  FPopupMenu->addSeparator();
  FPopupMenu->addAction(actPrintParticipantResultGraphic);
  FPopupMenu->addAction(actPrintParticipantResultText);
}

QTableWidget *TTwoTeamSlotPanel::CreateTeamGrid(int team, const int (&widths)[5])
{
  auto *grid = new QTableWidget(FPanel);
  grid->setObjectName(team == 1 ? QStringLiteral("sgTeam1") : QStringLiteral("sgTeam2"));
  // The Tag property holds the team number, 1 or 2.
  grid->setProperty("Tag", team);
  grid->setColumnCount(5);
  // The headers are hidden because row 0 carries the column titles set by SetGridTitles.
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int column = 0; column < 5; ++column)
    grid->setColumnWidth(column, widths[column]);
  // Rows are at least 18 pixels high, or the font height plus 4 when that is larger.
  grid->verticalHeader()->setDefaultSectionSize(std::max(18, grid->fontMetrics().height() + 4));
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid, &QWidget::customContextMenuRequested, this,
          [this, grid](const QPoint &at) { FPopupMenu->popup(grid->viewport()->mapToGlobal(at)); });
  connect(grid, &QTableWidget::currentCellChanged, this,
          [this, team](int row, int, int, int)
          {
            // Row 0 is the title row and never becomes current; cell changes during a load are
            // ignored.
            if (!FLoading && row > 0)
              SetCurrentCell(team, row);
          });
  connect(grid, &QTableWidget::cellDoubleClicked, this,
          [this, team](int row, int column)
          {
            if (row <= 0)
              return;
            SetCurrentCell(team, row);
            // A double-click on the value column only selects the slot; on any other column it
            // runs the default action.
            if (column != FValueColumn)
              DefaultAction();
          });
  // Key presses and focus changes of the grid are handled in eventFilter.
  grid->installEventFilter(this);
  (team == 1 ? FGrid1 : FGrid2) = grid;
  return grid;
}

void TTwoTeamSlotPanel::CreateTeamNameRows(QWidget *parent, QGridLayout *fields, int firstRow)
{
  for (int team = 1; team <= 2; ++team)
  {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(team == 1 ? QStringLiteral("edTeam1Name") : QStringLiteral("edTeam2Name"));
    (team == 1 ? FEdTeam1Name : FEdTeam2Name) = edit;
    FLblTeam[team - 1] = new QLabel(parent);
    FLblTeam[team - 1]->setBuddy(edit);
    FBtnClub[team - 1] = new QPushButton(QStringLiteral("..."), parent);
    FBtnClub[team - 1]->setObjectName(team == 1 ? QStringLiteral("btnTeam1Club")
                                                : QStringLiteral("btnTeam2Club"));
    FBtnClub[team - 1]->setAutoDefault(false);
    FBtnClub[team - 1]->setMaximumWidth(30);
    auto *row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(FBtnClub[team - 1]);
    fields->addWidget(FLblTeam[team - 1], firstRow + team - 1, 0);
    fields->addLayout(row, firstRow + team - 1, 1);
    // Leaving a team name edit reads the controls and stores the match.
    connect(edit, &QLineEdit::editingFinished, this, [this] { ControlChanged(); });
    connect(FBtnClub[team - 1], &QPushButton::clicked, this, [this, team] { ChooseTeamClub(team); });
  }
}

void TTwoTeamSlotPanel::LayOutPanel(QLayout *grids, QWidget *settingsBox, QLayout *settingsFields)
{
  auto *panelLayout = new QVBoxLayout(FPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addWidget(FToolBar);
  panelLayout->addLayout(grids);
  // Either settings part may be null, and a null part is left out of the layout.
  if (settingsBox)
    panelLayout->addWidget(settingsBox);
  if (settingsFields)
    panelLayout->addLayout(settingsFields);
  panelLayout->addStretch(1);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FPanel);

  actScoreEdit->setShortcut(QKeySequence(Qt::Key_F5));
  actEdit->setShortcut(QKeySequence(Qt::Key_F2));
  // The actions are added to FPanel because Qt triggers a shortcut only for an action added to a
  // visible widget. This makes F5 and F2 work while focus is inside the panel.
  for (QAction *action : {actScoreEdit, actEdit})
    FPanel->addAction(action);
}

void TTwoTeamSlotPanel::StartPanel(const QString &storagePath)
{
  auto *storage = new TVnFormStorage(this);
  InitFormStorage(*storage, true);
  storage->SetAppStoragePath(storagePath);
  // The listener handle is kept so FinishPanel can remove this listener.
  FLanguageListener = LanguageManager().AddListener([this](TLanguageManager &) { ApplyLanguage(); });
  UpdateActionVisibility();
}

void TTwoTeamSlotPanel::FinishPanel()
{
  LanguageManager().RemoveListener(FLanguageListener);
  // Without an open competition there is nothing to keep.
  if (FLoaded && CompetitionID() > 0)
  {
    try
    {
      // The controls are read first, so the value of a control that has not been left yet is still
      // stored.
      ReadControls();
      StoreMatch();
    }
    catch (const Exception &error)
    {
      // A destructor may not raise: the last edit is lost, the rest was
      // stored as each control was left.
      qWarning("%s", qUtf8Printable(error.Message()));
    }
  }
  delete FPanel.data();
}

// ---- Language ---------------------------------------------------------------------------

void TTwoTeamSlotPanel::ApplyActionTexts(const TLanguageLazyValueLookup &texts,
                                         std::initializer_list<TActionText> own)
{
  // The shared action texts are set first and the caller's own list after them.
  SetActionTexts(texts,
                 {
                     {actRefresh, "actRefresh", ">general.Refresh", ""},
                     {actNew, "actNew", ">general.New", "Nieuwe deelnemer"},
                     {actEdit, "actEdit", ">general.Edit", "Bewerk deelnemer"},
                     {actDelete, "actDelete", ">general.Delete", "Verwijder deelnemer"},
                     {actAssignExistingParticipant, "actAssignExistingParticipant",
                      "Toekennen bestaande deelnemer", ""},
                     {actScoreEdit, "actScoreEdit", ">general.EditResult", ""},
                     {actPrintParticipantResultGraphic, "actPrintParticipantResultGraphic",
                      "Persoonlijk (schotbeeld)", ""},
                     {actPrintParticipantResultText, "actPrintParticipantResultText", "Persoonlijk (tekst)", ""},
                 });
  SetActionTexts(texts, own);
  SetPrintTexts(texts.GetText(QStringLiteral("miPrintSubMenu.Caption"), QStringLiteral("Afdrukken")));
}

void TTwoTeamSlotPanel::SetGridTitles(QTableWidget &grid, const QString (&titles)[5])
{
  // Title cells are only enabled, so they cannot be selected, and they take the button colour to
  // look like a header.
  for (int column = 0; column < 5; ++column)
  {
    auto *item = new QTableWidgetItem(titles[column]);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(grid.palette().button());
    grid.setItem(0, column, item);
  }
}

// ---- Panel -----------------------------------------------------------------------------

QWidget *TTwoTeamSlotPanel::ParticipantsGrid()
{
  // Team 1's grid is returned as the panel's grid.
  return FGrid1;
}

void TTwoTeamSlotPanel::UpdateActionVisibility()
{
  ShowCardPrints();
}

// ---- Loading and grids -------------------------------------------------------------------

void TTwoTeamSlotPanel::LoadParticipants()
{
  FLoaded = true;
  FLoading = true;
  // TLoadingEnd clears FLoading when this method exits, including by an exception, so stores and
  // cell events are not left blocked.
  struct TLoadingEnd
  {
    bool &Flag;
    ~TLoadingEnd() { Flag = false; }
  } loadingEnd{FLoading};

  // FRows is cleared first, so a slot emptied in the database disappears from the grids; for a
  // duplicate team and position, the last row read wins.
  FRows.clear();
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    // The match record and the slot rows are read in the same transaction.
    LoadMatch(*scope);
    std::unique_ptr<TFwQuery> query = scope->CreateQuery(SlotRowsSQL());
    query->SetParamAsInteger(QStringLiteral("CompetitionID"), CompetitionID());
    query->SetParamAsInteger(QStringLiteral("TotalNumber"), 0);
    for (query->Open(); !query->Eof(); query->Next())
    {
      TSlotRow row;
      row.FullName = query->AsString(QStringLiteral("FullName"));
      // HasTotal separates a missing total from a total of 0.
      row.HasTotal = !query->IsNull(QStringLiteral("Total"));
      row.Total = query->AsFloat(QStringLiteral("Total"));
      FRows[{query->AsInteger(QStringLiteral("TeamNumber")),
             query->AsInteger(QStringLiteral("TeamPosition"))}] = row;
    }
    query->Close();
    scope.Commit();
  }

  // These calls run while FLoading is still set, so cell changes caused by filling the grids
  // neither move the current slot nor store anything.
  ShowMatch();
  SizeGrids();
  FillGrids();
  ComputeScores();
  PaintGrids();
  UpdateActionVisibility();
}

void TTwoTeamSlotPanel::SetGridRows(int positions)
{
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    // There is one row more than there are positions, for the title row. The height fits all rows
    // because the scroll bars are off: 4 positions at 20 pixels with a 1-pixel frame give 5 * 20 +
    // 2 = 102.
    grid->setRowCount(positions + 1);
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    grid->setFixedHeight((positions + 1) * rowHeight + 2 * grid->frameWidth());
  }
}

void TTwoTeamSlotPanel::FitGridWidths(const int (&widths)[5])
{
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    const QFontMetrics metrics(grid->font());
    int width = 2 * grid->frameWidth();
    for (int column = 0; column < 5; ++column)
    {
      const QTableWidgetItem *title = grid->item(0, column);
      // A column is widened to fit its title plus 10 pixels; a given width of 40 with a title
      // needing 52 becomes 52. The grid width is the sum of the columns plus both frames.
      const int needed = title ? metrics.horizontalAdvance(title->text()) + 10 : 0;
      grid->setColumnWidth(column, std::max(widths[column], needed));
      width += grid->columnWidth(column);
    }
    grid->setFixedWidth(width);
  }
}

QBrush TTwoTeamSlotPanel::RowBrush(const QTableWidget &grid, int) const
{
  return grid.palette().base();
}

void TTwoTeamSlotPanel::PaintGrids()
{
  const QColor current = BgrColor(KCurrentColor);
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    // The loop starts at row 1, so the title row keeps its button colour; only the current slot
    // gets the highlight colour.
    for (int position = 1; position < grid->rowCount(); ++position)
      for (int column = 0; column < 5; ++column)
        if (QTableWidgetItem *item = grid->item(position, column))
          item->setBackground(team == FCurrentTeam && position == FCurrentPosition
                                  ? QBrush(current)
                                  : RowBrush(*grid, position));
  }
}

void TTwoTeamSlotPanel::SetCurrentCell(int team, int position)
{
  FCurrentTeam = team;
  FCurrentPosition = position;
  PaintGrids();
}

// ---- Storing ---------------------------------------------------------------------------

void TTwoTeamSlotPanel::StoreMatch()
{
  // Nothing is stored during a load or before the first one, so half-filled controls are never
  // written.
  if (FLoading || !FLoaded)
    return;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    StoreMatchRecords(*scope);
    scope.Commit();
  }
  // The scores are recomputed from what was just stored.
  ComputeScores();
}

void TTwoTeamSlotPanel::ControlChanged()
{
  if (FLoading)
    return;
  // The controls are read into the match before it is stored.
  ReadControls();
  StoreMatch();
}

void TTwoTeamSlotPanel::ChooseTeamClub(int team)
{
  TClubBO club;
  if (!ChooseClub(club))
    return;
  QString name = club.GetClubName();
  // The city is appended only when it is set; club A in city B gives "A - B".
  if (!club.GetClubCity().isEmpty())
    name += QStringLiteral(" - ") + club.GetClubCity();
  edTeamName(team)->setText(name);
  SetTeamClubID(team, club.GetClubID());
  // Otherwise stored with the next store, as the name edit is left.
  if (FStoreClubAtOnce)
    ControlChanged();
}

// ---- Slot actions ---------------------------------------------------------------------------

void TTwoTeamSlotPanel::DefaultAction()
{
  // An occupied slot opens the result editor; an empty slot adds a new participant.
  if (FCurrentTeam <= 0 || FCurrentPosition <= 0)
    return;
  if (SlotParticipantID() > 0)
    EditResult();
  else
    EditParticipant(true);
}

void TTwoTeamSlotPanel::EditParticipant(bool isNew)
{
  if (FCurrentTeam <= 0 || FCurrentPosition <= 0)
    return;
  TParticipantBO participant;
  // A new participant is made when isNew is set or the slot is empty; an existing participant is
  // loaded first.
  const int existing = isNew ? 0 : SlotParticipantID();
  if (existing > 0)
  {
    participant.SetParticipantID(existing);
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(participant);
    scope.Commit();
  }
  else
    participant.SetCompetitionID(CompetitionID());
  // The team's club ID is handed to the editor, and a cancel changes nothing.
  if (!EditParticipantOpenMatch(participant, TeamClubID(FCurrentTeam)))
    return;
  // Only a newly made participant is put into the slot; an edited one is already there.
  if (existing <= 0)
    PutIntoSlot(participant.GetParticipantID());
  LoadParticipants();
}

void TTwoTeamSlotPanel::AssignExistingParticipant()
{
  if (FCurrentTeam <= 0 || FCurrentPosition <= 0)
    return;
  TParticipantBO participant;
  // A cancelled choice, or a choice without an ID, leaves the slot as it was.
  if (!TfrmParticipantsShortCompetition::ChooseParticipant(&participant) ||
      participant.GetParticipantID() <= 0)
    return;
  PutIntoSlot(participant.GetParticipantID());
  LoadParticipants();
}

void TTwoTeamSlotPanel::DeleteParticipant()
{
  if (FCurrentTeam <= 0 || FCurrentPosition <= 0)
    return;
  // When the slot is not marked deleted, nothing is stored or reloaded.
  if (!MarkSlotDeleted())
    return;
  // The mark is stored before the reload, because the reload reads the slots back from the
  // database.
  StoreMatch();
  LoadParticipants();
}

void TTwoTeamSlotPanel::EditResult()
{
  const int participantID = SlotParticipantID();
  if (participantID <= 0)
    return;
  TParticipantResultDispatch dispatch = PrepareParticipantResult(VnDatabase().GetConnection(), participantID);
  // The grids reload only when the result editor is confirmed.
  if (TfrmResultEdit::Execute(*dispatch.Result, true))
    LoadParticipants();
}

// ---- Keys -------------------------------------------------------------------------------

bool TTwoTeamSlotPanel::eventFilter(QObject *watched, QEvent *event)
{
  // A grid being destroyed still sends events (focus, hide) once it is no
  // longer a table: those are left alone.
  auto *grid = qobject_cast<QTableWidget *>(watched);
  // Only the two team grids are handled, and only when no load is running.
  if (grid && (watched == FGrid1 || watched == FGrid2) && !FLoading)
  {
    const int team = watched == FGrid1 ? 1 : 2;
    // Focus on a data row makes that row the current slot.
    if (event->type() == QEvent::FocusIn && grid->currentRow() > 0)
      SetCurrentCell(team, grid->currentRow());
    if (event->type() == QEvent::KeyPress)
    {
      // SlotGridKey maps the key, taking into account whether the cursor is on the value column.
      // Every action except None consumes the event, and TypeChar consumes it only when ValueKey
      // handles the character.
      const TSlotGridKey key =
          SlotGridKey(*static_cast<QKeyEvent *>(event), grid->currentColumn() == FValueColumn);
      switch (key.Action)
      {
      case TSlotGridKeyAction::None:
        break;
      case TSlotGridKeyAction::EditResult:
        EditResult();
        return true;
      case TSlotGridKeyAction::EditParticipant:
        EditParticipant(false);
        return true;
      case TSlotGridKeyAction::DefaultAction:
        DefaultAction();
        return true;
      case TSlotGridKeyAction::Swallow:
        return true;
      case TSlotGridKeyAction::ClearValue:
        ClearValue();
        return true;
      case TSlotGridKeyAction::TypeChar:
        return ValueKey(key.Char);
      }
    }
  }
  // Events not consumed above go on to the default filtering.
  return QDialog::eventFilter(watched, event);
}
