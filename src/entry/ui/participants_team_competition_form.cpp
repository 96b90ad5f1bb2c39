#include "entry/ui/participants_team_competition_form.h"

#include <QAction>
#include <QDesktopServices>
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
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "app/database.h"
#include "app/folders.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "app/ui/global_resources.h"
#include "entry/geb_export.h"
#include "entry/participants_short_competition.h"
#include "entry/team_match.h"
#include "entry/ui/entry_lists.h"
#include "entry/ui/participant_open_match_form.h"
#include "entry/ui/participants_short_competition_form.h"
#include "entry/ui/result_edit_form.h"
#include "entry/ui/slot_grid_keys.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/ui/clubs_form.h"
#include "model/club_bo.h"
#include "model/participant_bo.h"
#include "model/team_competition_settings.h"
#include "model/team_match_participants.h"
#include "scoring/participant_result.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ParticipantsTeamCompetition"));

constexpr int KHandicapColumn = 3;
constexpr int KTotalColumn = 4;
constexpr int KColumnWidths[5] = {20, 230, 34, 34, 36};

// A score is the whole rings of the personal shots of total 0: each shot
// truncated before the sum (integer division of dialect 3).
const char *const KTeamMatchSQL =
    "SELECT tmpa.TeamNumber, tmpa.TeamPosition, tmpa.ParticipantID, s.ShooterID, p.RegisterID, "
    "p.CompetitionDisciplineID, cd.DisciplineCode, p.ClassID, s.LastName || ', ' || s.FirstName AS FullName, "
    "cl.ClubName || ' - ' || cl.ClubCity AS ClubName, csl.CompetitionLicense, l.LaneNumber, "
    "pr.ProgramNumber, "
    "cd.Description AS Discipline, cat.Description || ' ' || cla.Description AS Class, pt.Total AS Personal, "
    "(SELECT SUM(CAST(Shot * 10 AS INTEGER) / 10) FROM Shots   WHERE Shots.ParticipantID = p.ParticipantID "
    "and "
    "Shots.TotalNumber = 0     and Shots.ShotNumber <= cat.PersonalShots) AS Total FROM "
    "TeamMatchParticipants "
    "tmpa JOIN Participants p ON (p.ParticipantID = tmpa.ParticipantID) JOIN Shooters s ON (s.ShooterID = "
    "p.ShooterID + 0)  JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = "
    "p.CompetitionDisciplineID)  LEFT JOIN Clubs cl ON (cl.ClubID = p.ClubID)  LEFT JOIN "
    "SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1)  LEFT JOIN Lanes l ON "
    "(l.ParticipantID = p.ParticipantID)  LEFT JOIN Programs pr ON (pr.ProgramID = l.ProgramID)  LEFT JOIN "
    "Classes cla ON (cla.ClassID = p.ClassID)  LEFT JOIN Categories cat ON (cat.CategoryID = cla.CategoryID) "
    " "
    "LEFT JOIN PersonalTotals pt ON (pt.ParticipantID = p.ParticipantID and pt.TotalNumber = :TotalNumber) "
    "WHERE tmpa.CompetitionID = :CompetitionID ";

QColor BgrColor(unsigned color)
{
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QString ShownValue(double value)
{
  return value > 0.04 ? FormatFloat(QStringLiteral("#0.#"), value, UserFormatSettings()) : QString();
}
} // namespace

TfrmParticipantsTeamCompetition::TfrmParticipantsTeamCompetition(QWidget *parent)
    : QDialog(parent), FSettings(std::make_unique<TTeamCompetitionSettings>()),
      FSlots(std::make_unique<TTeamMatchParticipants>())
{
  setObjectName(QStringLiteral("frmParticipantsTeamCompetition"));
  resize(900, 420);
  CreateActions();
  CreateControls();
  ApplyLanguage();
  auto *storage = new TVnFormStorage(this);
  InitFormStorage(*storage, true);
  storage->SetAppStoragePath(QStringLiteral("frmParticipantsTeamCompetition\\"));
  const int competitionID = OpenCompetitionID();
  FSettings->SetCompetitionID(competitionID);
  FSlots->SetCompetitionID(competitionID);
  FLanguageListener = LanguageManager().AddListener([this](TLanguageManager &) { ApplyLanguage(); });
  UpdateActionVisibility();
}

TfrmParticipantsTeamCompetition::~TfrmParticipantsTeamCompetition()
{
  LanguageManager().RemoveListener(FLanguageListener);
  if (FLoaded && FSettings->GetCompetitionID() > 0)
  {
    try
    {
      ReadControls();
      StoreTeamMatch();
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

std::function<void(const QString &)> &TfrmParticipantsTeamCompetition::OpenExportedWorkbook()
{
  static std::function<void(const QString &)> open = [](const QString &fileName)
  { QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)); };
  return open;
}

QString TfrmParticipantsTeamCompetition::TemplateFolder()
{
  // Beside the program, with its ini and language files.
  return GetExecutableFolder();
}

QString TfrmParticipantsTeamCompetition::ExportFolder()
{
  return GetDocumentsFolder() + QStringLiteral("Export/");
}

QAction *TfrmParticipantsTeamCompetition::NewAction(const char *name, int image)
{
  auto *action = new QAction(this);
  action->setObjectName(QLatin1String(name));
  if (image >= 0)
    action->setIcon(GlobalResources().Icon(image));
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  return action;
}

void TfrmParticipantsTeamCompetition::CreateActions()
{
  actRefresh = NewAction("actRefresh", 0);
  actNew = NewAction("actNew", 1);
  actEdit = NewAction("actEdit", 2);
  actDelete = NewAction("actDelete", 3);
  actAssignExistingParticipant = NewAction("actAssignExistingParticipant");
  actScoreEdit = NewAction("actScoreEdit");
  actPrint = NewAction("actPrint", 4);
  actPrintParticipantResultGraphic = NewAction("actPrintParticipantResultGraphic");
  actPrintParticipantResultText = NewAction("actPrintParticipantResultText");
  actPrintTeamCompetitionResults = NewAction("actPrintTeamCompetitionResults", 4);
  actGEBExportToExcel = NewAction("actGEBExportToExcel");

  connect(actRefresh, &QAction::triggered, this, [this] { LoadParticipants(); });
  connect(actNew, &QAction::triggered, this, [this] { EditParticipant(true); });
  connect(actEdit, &QAction::triggered, this, [this] { EditParticipant(false); });
  connect(actDelete, &QAction::triggered, this, [this] { DeleteParticipant(); });
  connect(actAssignExistingParticipant, &QAction::triggered, this, [this] { AssignExistingParticipant(); });
  connect(actScoreEdit, &QAction::triggered, this, [this] { EditResult(); });
  const auto card = [this](bool textVariant)
  {
    const int participantID = SlotParticipantID();
    if (participantID > 0 && ResultPrintServices().PrintIndividualResult)
      ResultPrintServices().PrintIndividualResult(participantID, textVariant, 0);
  };
  connect(actPrint, &QAction::triggered, this, [card] { card(false); });
  connect(actPrintParticipantResultGraphic, &QAction::triggered, this, [card] { card(false); });
  connect(actPrintParticipantResultText, &QAction::triggered, this, [card] { card(true); });
  connect(actPrintTeamCompetitionResults, &QAction::triggered, this,
          [this]
          {
            if (!ResultPrintServices().PrintResultGEBTeams)
              return;
            // The sheet prints what is stored.
            ReadControls();
            StoreTeamMatch();
            ResultPrintServices().PrintResultGEBTeams();
          });
  connect(actGEBExportToExcel, &QAction::triggered, this, [this] { ExportToExcel(); });
}

void TfrmParticipantsTeamCompetition::CreateControls()
{
  FPanel = new QWidget(this);
  FPanel->setObjectName(QStringLiteral("pnlParticipants"));

  FToolBar = new QToolBar(FPanel);
  FToolBar->setObjectName(QStringLiteral("tbMain"));
  FToolBar->setIconSize(QSize(TfrmGlobalResources::ImageSize, TfrmGlobalResources::ImageSize));
  FToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  FPrintMenu = new QMenu(this);
  FPrintMenu->setObjectName(QStringLiteral("miPrintSubMenu"));
  FPrintMenu->addAction(actPrintParticipantResultGraphic);
  FPrintMenu->addAction(actPrintParticipantResultText);
  FToolBar->addAction(actRefresh);
  FToolBar->addSeparator();
  FToolBar->addAction(actNew);
  FToolBar->addAction(actEdit);
  FToolBar->addAction(actDelete);
  FToolBar->addSeparator();
  FBtnPrint = new QToolButton(FToolBar);
  FBtnPrint->setObjectName(QStringLiteral("btnPrint"));
  FBtnPrint->setMenu(FPrintMenu);
  FBtnPrint->setDefaultAction(actPrint);
  FBtnPrint->setPopupMode(QToolButton::MenuButtonPopup);
  FPrintButtonAction = FToolBar->addWidget(FBtnPrint);
  FToolBar->addSeparator();
  FToolBar->addAction(actScoreEdit);
  FToolBar->addSeparator();
  FToolBar->addAction(actPrintTeamCompetitionResults);
  FToolBar->addAction(actGEBExportToExcel);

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

  auto *grids = new QHBoxLayout;
  for (int team = 1; team <= 2; ++team)
  {
    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    auto *grid = new QTableWidget(FPanel);
    grid->setObjectName(team == 1 ? QStringLiteral("sgTeam1") : QStringLiteral("sgTeam2"));
    grid->setProperty("Tag", team);
    grid->setColumnCount(5);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < 5; ++i)
      grid->setColumnWidth(i, KColumnWidths[i]);
    grid->verticalHeader()->setDefaultSectionSize(std::max(18, grid->fontMetrics().height() + 4));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint &at) { FPopupMenu->popup(grid->viewport()->mapToGlobal(at)); });
    connect(grid, &QTableWidget::currentCellChanged, this,
            [this, team](int row, int, int, int)
            {
              if (!FLoading && row > 0)
                SetCurrentCell(team, row);
            });
    connect(grid, &QTableWidget::cellDoubleClicked, this,
            [this, team](int row, int column)
            {
              if (row <= 0)
                return;
              SetCurrentCell(team, row);
              if (column != KHandicapColumn)
                DefaultAction();
            });
    grid->installEventFilter(this);
    column->addWidget(grid);
    auto *total = new QLabel(FPanel);
    total->setObjectName(team == 1 ? QStringLiteral("pnlTeam1Total") : QStringLiteral("pnlTeam2Total"));
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->setFrameShape(QFrame::Panel);
    total->setFrameShadow(QFrame::Sunken);
    total->setMinimumWidth(60);
    QFont font = total->font();
    font.setBold(true);
    total->setFont(font);
    column->addWidget(total, 0, Qt::AlignRight);
    FTotals[team - 1] = total;
    grids->addLayout(column);
    (team == 1 ? FGrid1 : FGrid2) = grid;
  }
  grids->addStretch(1);

  auto *fields = new QGridLayout;
  fields->setContentsMargins(4, 4, 4, 4);
  for (int team = 1; team <= 2; ++team)
  {
    auto *edit = new QLineEdit(FPanel);
    edit->setObjectName(team == 1 ? QStringLiteral("edTeam1Name") : QStringLiteral("edTeam2Name"));
    (team == 1 ? FEdTeam1Name : FEdTeam2Name) = edit;
    FLblTeam[team - 1] = new QLabel(FPanel);
    FLblTeam[team - 1]->setBuddy(edit);
    FBtnClub[team - 1] = new QPushButton(QStringLiteral("..."), FPanel);
    FBtnClub[team - 1]->setObjectName(team == 1 ? QStringLiteral("btnTeam1Club")
                                                : QStringLiteral("btnTeam2Club"));
    FBtnClub[team - 1]->setAutoDefault(false);
    FBtnClub[team - 1]->setMaximumWidth(30);
    auto *row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(FBtnClub[team - 1]);
    fields->addWidget(FLblTeam[team - 1], team - 1, 0);
    fields->addLayout(row, team - 1, 1);
    connect(edit, &QLineEdit::editingFinished, this, [this] { ControlChanged(); });
    connect(FBtnClub[team - 1], &QPushButton::clicked, this, [this, team] { ChooseTeamClub(team); });
  }
  FEdClassCode = new QLineEdit(FPanel);
  FEdClassCode->setObjectName(QStringLiteral("edClassCode"));
  FEdClassCode->setMaxLength(25);
  FLblClassCode = new QLabel(FPanel);
  FLblClassCode->setBuddy(FEdClassCode);
  fields->addWidget(FLblClassCode, 2, 0);
  fields->addWidget(FEdClassCode, 2, 1);
  connect(FEdClassCode, &QLineEdit::editingFinished, this, [this] { ControlChanged(); });
  fields->setColumnMinimumWidth(1, 300);
  fields->setColumnStretch(2, 1);

  auto *panelLayout = new QVBoxLayout(FPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addWidget(FToolBar);
  panelLayout->addLayout(grids);
  panelLayout->addLayout(fields);
  panelLayout->addStretch(1);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FPanel);

  actScoreEdit->setShortcut(QKeySequence(Qt::Key_F5));
  actEdit->setShortcut(QKeySequence(Qt::Key_F2));
  for (QAction *action : {actScoreEdit, actEdit})
    FPanel->addAction(action);
}

void TfrmParticipantsTeamCompetition::ApplyLanguage()
{
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Team competitie")));
  const struct
  {
    QAction *Action;
    const char *Name;
    const char *Caption;
    const char *Hint;
  } texts[] = {
      {actRefresh, "actRefresh", ">general.Refresh", nullptr},
      {actNew, "actNew", ">general.New", "Nieuwe deelnemer"},
      {actEdit, "actEdit", ">general.Edit", "Bewerk deelnemer"},
      {actDelete, "actDelete", ">general.Delete", "Verwijder deelnemer"},
      {actAssignExistingParticipant, "actAssignExistingParticipant", "Toekennen bestaande deelnemer",
       nullptr},
      {actScoreEdit, "actScoreEdit", ">general.EditResult", nullptr},
      {actPrintParticipantResultGraphic, "actPrintParticipantResultGraphic", "Persoonlijk (schotbeeld)",
       nullptr},
      {actPrintParticipantResultText, "actPrintParticipantResultText", "Persoonlijk (tekst)", nullptr},
      {actPrintTeamCompetitionResults, "actPrintTeamCompetitionResults", "Team competitie resultaten",
       nullptr},
      {actGEBExportToExcel, "actGEBExportToExcel", "Excel export", "Uitslagformulier in Excel invullen"},
  };
  for (const auto &text : texts)
  {
    const QString name = QLatin1String(text.Name);
    const QString caption = KTexts.GetText(name + QStringLiteral(".Caption"), QLatin1String(text.Caption));
    text.Action->setText(caption);
    text.Action->setToolTip(
        text.Hint ? KTexts.GetText(name + QStringLiteral(".Hint"), QString::fromUtf8(text.Hint)) : caption);
  }
  const QString printTitle =
      KTexts.GetText(QStringLiteral("miPrintSubMenu.Caption"), QStringLiteral("Afdrukken"));
  FPrintMenu->setTitle(printTitle);
  actPrint->setText(actPrintParticipantResultGraphic->text());
  actPrint->setToolTip(printTitle);

  const auto label = [](QLabel *target, const char *name, const char *text)
  {
    target->setText(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(text)));
  };
  label(FLblTeam[0], "lblTeam1Name", "Thuis");
  label(FLblTeam[1], "lblTeam2Name", "Bezoekers");
  label(FLblClassCode, "lblClassCode", "Klasse");
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    if (grid->rowCount() == 0)
      continue;
    const QString prefix = QStringLiteral("sgTeam%1.").arg(team);
    const QString titles[4] = {
        KTexts.GetText(prefix + QStringLiteral("Colum2.Title"), QStringLiteral(">general.Participant")),
        KTexts.GetText(prefix + QStringLiteral("Colum3.Title"), QStringLiteral(">general.TotalAbbreviation")),
        KTexts.GetText(prefix + QStringLiteral("Colum4.Title"), QStringLiteral("Hcp")),
        KTexts.GetText(prefix + QStringLiteral("Colum5.Title"), QStringLiteral(">general.Total"))};
    for (int column = 0; column < 5; ++column)
    {
      auto *item = new QTableWidgetItem(column == 0 ? QString() : titles[column - 1]);
      item->setTextAlignment(Qt::AlignCenter);
      item->setFlags(Qt::ItemIsEnabled);
      item->setBackground(grid->palette().button());
      grid->setItem(0, column, item);
    }
  }
}

// ---- Panel -----------------------------------------------------------------------------

QWidget *TfrmParticipantsTeamCompetition::ParticipantsPanel()
{
  return FPanel;
}

QWidget *TfrmParticipantsTeamCompetition::ParticipantsGrid()
{
  return FGrid1;
}

void TfrmParticipantsTeamCompetition::RefreshList()
{
  LoadParticipants();
}

void TfrmParticipantsTeamCompetition::UpdateActionVisibility()
{
  const bool cards = static_cast<bool>(ResultPrintServices().PrintIndividualResult);
  actPrintParticipantResultGraphic->setVisible(cards);
  actPrintParticipantResultText->setVisible(cards);
  actPrint->setVisible(cards);
  FPrintButtonAction->setVisible(cards);
  actPrintTeamCompetitionResults->setVisible(static_cast<bool>(ResultPrintServices().PrintResultGEBTeams));
}

int TfrmParticipantsTeamCompetition::Positions() const
{
  return std::max(0, FSettings->GetMaxTeamParticipants()) +
         std::max(0, FSettings->GetNonCompetitiveParticipants());
}

// ---- Loading -------------------------------------------------------------------------

void TfrmParticipantsTeamCompetition::LoadParticipants()
{
  FLoaded = true;
  FLoading = true;
  struct TLoadingEnd
  {
    bool &Flag;
    ~TLoadingEnd() { Flag = false; }
  } loadingEnd{FLoading};

  FRows.clear();
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(*FSettings);
    scope->Load(*FSlots);
    std::unique_ptr<TFwQuery> query = scope->CreateQuery(QString::fromLatin1(KTeamMatchSQL));
    query->SetParamAsInteger(QStringLiteral("CompetitionID"), FSettings->GetCompetitionID());
    query->SetParamAsInteger(QStringLiteral("TotalNumber"), 0);
    for (query->Open(); !query->Eof(); query->Next())
    {
      TSlotRow row;
      row.FullName = query->AsString(QStringLiteral("FullName"));
      row.HasTotal = !query->IsNull(QStringLiteral("Total"));
      row.Total = query->AsFloat(QStringLiteral("Total"));
      FRows[{query->AsInteger(QStringLiteral("TeamNumber")),
             query->AsInteger(QStringLiteral("TeamPosition"))}] = row;
    }
    query->Close();
    scope.Commit();
  }

  FEdClassCode->setText(FSettings->GetClassCode());
  FEdTeam1Name->setText(FSettings->GetTeamDescription1());
  FEdTeam2Name->setText(FSettings->GetTeamDescription2());
  SizeGrids();
  FillGrids();
  ComputeTeamScores();
  PaintGrids();
  UpdateActionVisibility();
}

void TfrmParticipantsTeamCompetition::SizeGrids()
{
  const int positions = Positions();
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    grid->setRowCount(positions + 1);
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    grid->setFixedHeight((positions + 1) * rowHeight + 2 * grid->frameWidth());
    FTotals[team - 1]->clear();
  }
  ApplyLanguage();
  // The widths were chosen for a smaller font: a title is never cut off.
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    const QFontMetrics metrics(grid->font());
    int width = 2 * grid->frameWidth();
    for (int column = 0; column < 5; ++column)
    {
      const QTableWidgetItem *title = grid->item(0, column);
      const int needed = title ? metrics.horizontalAdvance(title->text()) + 10 : 0;
      grid->setColumnWidth(column, std::max(KColumnWidths[column], needed));
      width += grid->columnWidth(column);
    }
    grid->setFixedWidth(width);
    FTotals[team - 1]->setMinimumWidth(grid->columnWidth(KTotalColumn) + 20);
  }
}

void TfrmParticipantsTeamCompetition::FillGrids()
{
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    for (int position = 1; position < grid->rowCount(); ++position)
    {
      QString texts[5];
      texts[0] = QString::number(position);
      if (const TTeamMatchParticipantBO *slot = FSlots->Find(position, team))
        if (!slot->IsHandicapScoreNull())
          texts[KHandicapColumn] =
              FormatFloat(QStringLiteral("#0.#"), slot->GetHandicapScore(), UserFormatSettings());
      const auto row = FRows.find({team, position});
      if (row != FRows.end())
      {
        texts[1] = row->second.FullName;
        texts[2] = row->second.HasTotal ? FloatToStr(row->second.Total, UserFormatSettings()) : QString();
      }
      for (int column = 0; column < 5; ++column)
      {
        auto *item = new QTableWidgetItem(texts[column]);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (column >= 2)
          item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(position, column, item);
      }
    }
  }
}

void TfrmParticipantsTeamCompetition::ComputeTeamScores()
{
  const int competing = FSettings->GetMaxTeamParticipants();
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    std::vector<double> values;
    for (int position = 1; position < grid->rowCount(); ++position)
    {
      double value = 0;
      const auto row = FRows.find({team, position});
      if (row != FRows.end())
        value = row->second.Total;
      if (const TTeamMatchParticipantBO *slot = FSlots->Find(position, team))
        if (!slot->IsHandicapScoreNull())
          value += slot->GetHandicapScore();
      if (QTableWidgetItem *item = grid->item(position, KTotalColumn))
        item->setText(ShownValue(value));
      if (position <= competing)
        values.push_back(value);
    }
    const int total = TeamMatchTotal(values, FSettings->GetParticipantsInTeam());
    FTotals[team - 1]->setText(total > 0.04 ? ShownValue(total) + QStringLiteral(" ") : QString());
  }
}

void TfrmParticipantsTeamCompetition::PaintGrids()
{
  const QColor current = BgrColor(KCurrentColor);
  const QColor reserve = BgrColor(KReserveColor);
  const int competing = FSettings->GetMaxTeamParticipants();
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    for (int position = 1; position < grid->rowCount(); ++position)
      for (int column = 0; column < 5; ++column)
        if (QTableWidgetItem *item = grid->item(position, column))
        {
          if (team == FCurrentTeam && position == FCurrentPosition)
            item->setBackground(current);
          else if (position > competing)
            item->setBackground(reserve);
          else
            item->setBackground(grid->palette().base());
        }
  }
}

void TfrmParticipantsTeamCompetition::SetCurrentCell(int team, int position)
{
  FCurrentTeam = team;
  FCurrentPosition = position;
  PaintGrids();
}

// ---- Settings -------------------------------------------------------------------------

void TfrmParticipantsTeamCompetition::ReadControls()
{
  if (FLoading)
    return;
  FSettings->SetClassCode(FEdClassCode->text());
  FSettings->SetTeamDescription1(FEdTeam1Name->text());
  FSettings->SetTeamDescription2(FEdTeam2Name->text());
}

void TfrmParticipantsTeamCompetition::StoreTeamMatch()
{
  if (FLoading || !FLoaded)
    return;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Store(*FSettings);
    scope->Store(*FSlots);
    scope.Commit();
  }
  ComputeTeamScores();
}

void TfrmParticipantsTeamCompetition::ControlChanged()
{
  if (FLoading)
    return;
  ReadControls();
  StoreTeamMatch();
}

void TfrmParticipantsTeamCompetition::ChooseTeamClub(int team)
{
  TClubBO club;
  if (!ChooseClub(club))
    return;
  QString name = club.GetClubName();
  if (!club.GetClubCity().isEmpty())
    name += QStringLiteral(" - ") + club.GetClubCity();
  edTeamName(team)->setText(name);
  // Stored with the next store, as the name edit is left.
  if (team == 1)
    FSettings->SetTeamClubID1(club.GetClubID());
  else
    FSettings->SetTeamClubID2(club.GetClubID());
}

// ---- Slot actions ---------------------------------------------------------------------------

int TfrmParticipantsTeamCompetition::SlotParticipantID() const
{
  if (FCurrentTeam <= 0 || FCurrentPosition <= 0)
    return 0;
  const TTeamMatchParticipantBO *slot = FSlots->Find(FCurrentPosition, FCurrentTeam);
  return slot ? slot->GetParticipantID() : 0;
}

void TfrmParticipantsTeamCompetition::DefaultAction()
{
  if (FCurrentTeam <= 0 || FCurrentPosition <= 0)
    return;
  if (SlotParticipantID() > 0)
    EditResult();
  else
    EditParticipant(true);
}

void TfrmParticipantsTeamCompetition::PutIntoSlot(int participantID)
{
  TTeamMatchParticipantBO *slot = FSlots->Find(FCurrentPosition, FCurrentTeam);
  if (!slot)
    slot = FSlots->Add(FCurrentPosition, FCurrentTeam);
  slot->SetParticipantID(participantID);
  double handicap = 0;
  bool found = false;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    found = LookupTeamHandicap(*scope, participantID, handicap);
    scope.Commit();
  }
  if (found)
    slot->SetHandicapScore(handicap);
  ReadControls();
  StoreTeamMatch();
}

void TfrmParticipantsTeamCompetition::EditParticipant(bool isNew)
{
  if (FCurrentTeam <= 0 || FCurrentPosition <= 0)
    return;
  TParticipantBO participant;
  const int existing = isNew ? 0 : SlotParticipantID();
  if (existing > 0)
  {
    participant.SetParticipantID(existing);
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(participant);
    scope.Commit();
  }
  else
    participant.SetCompetitionID(FSettings->GetCompetitionID());
  const int club = FCurrentTeam == 1 ? FSettings->GetTeamClubID1() : FSettings->GetTeamClubID2();
  if (!EditParticipantOpenMatch(participant, club))
    return;
  if (existing <= 0)
    PutIntoSlot(participant.GetParticipantID());
  LoadParticipants();
}

void TfrmParticipantsTeamCompetition::AssignExistingParticipant()
{
  if (FCurrentTeam <= 0 || FCurrentPosition <= 0)
    return;
  TParticipantBO participant;
  if (!TfrmParticipantsShortCompetition::ChooseParticipant(&participant) ||
      participant.GetParticipantID() <= 0)
    return;
  PutIntoSlot(participant.GetParticipantID());
  LoadParticipants();
}

void TfrmParticipantsTeamCompetition::DeleteParticipant()
{
  if (FCurrentTeam <= 0 || FCurrentPosition <= 0)
    return;
  TTeamMatchParticipantBO *slot = FSlots->Find(FCurrentPosition, FCurrentTeam);
  if (!slot)
    return;
  slot->MarkDeleted();
  StoreTeamMatch();
  LoadParticipants();
}

void TfrmParticipantsTeamCompetition::EditResult()
{
  const int participantID = SlotParticipantID();
  if (participantID <= 0)
    return;
  TParticipantResultDispatch dispatch = PrepareParticipantResult(participantID);
  if (TfrmResultEdit::Execute(*dispatch.Result, true))
    LoadParticipants();
}

// ---- Handicap entry -----------------------------------------------------------------------------

bool TfrmParticipantsTeamCompetition::HandicapKey(QChar key)
{
  QTableWidgetItem *item = sgTeam(FCurrentTeam)->item(FCurrentPosition, KHandicapColumn);
  if (!item)
    return false;
  QString text;
  if (TeamHandicapKey(item->text(), key, text) == TTeamHandicapKeyResult::Ignored)
    return true;
  TTeamMatchParticipantBO *slot = FSlots->Find(FCurrentPosition, FCurrentTeam);
  if (!slot)
    return true;
  if (text.isEmpty())
  {
    ClearHandicap();
    return true;
  }
  double value = 0;
  if (!TeamHandicapValue(text, UserDecimalSeparator(), value) || value >= KTeamHandicapLimit)
    return true;
  item->setText(text);
  slot->SetHandicapScore(value);
  StoreTeamMatch();
  return true;
}

void TfrmParticipantsTeamCompetition::ClearHandicap()
{
  TTeamMatchParticipantBO *slot = FSlots->Find(FCurrentPosition, FCurrentTeam);
  if (!slot)
    return;
  slot->ClearHandicapScore();
  StoreTeamMatch();
  if (QTableWidgetItem *item = sgTeam(FCurrentTeam)->item(FCurrentPosition, KHandicapColumn))
    item->setText(QString());
}

// ---- Export ---------------------------------------------------------------------------------

void TfrmParticipantsTeamCompetition::ExportToExcel()
{
  try
  {
    const QString fileName =
        ExportGebWorkbook(TemplateFolder(), ExportFolder(), FSettings->GetCompetitionID());
    if (OpenExportedWorkbook())
      OpenExportedWorkbook()(fileName);
  }
  catch (const Exception &error)
  {
    ShowExceptionMessage(error);
  }
}

bool TfrmParticipantsTeamCompetition::eventFilter(QObject *watched, QEvent *event)
{
  if ((watched == FGrid1 || watched == FGrid2) && !FLoading)
  {
    auto *grid = static_cast<QTableWidget *>(watched);
    const int team = watched == FGrid1 ? 1 : 2;
    if (event->type() == QEvent::FocusIn && grid->currentRow() > 0)
      SetCurrentCell(team, grid->currentRow());
    if (event->type() == QEvent::KeyPress)
    {
      const TSlotGridKey key =
          SlotGridKey(*static_cast<QKeyEvent *>(event), grid->currentColumn() == KHandicapColumn);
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
        ClearHandicap();
        return true;
      case TSlotGridKeyAction::TypeChar:
        return HandicapKey(key.Char);
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}
