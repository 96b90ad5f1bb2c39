#include "entry/ui/liga_participants_form.h"

#include <QAction>
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/ui/form_storage.h"
#include "app/ui/global_resources.h"
#include "entry/liga_match.h"
#include "entry/participants_short_competition.h"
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
#include "model/colors.h"
#include "model/liga_participants.h"
#include "model/liga_settings.h"
#include "model/participant_bo.h"
#include "scoring/participant_result.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.LigaParticipants"));

constexpr int KShootOffColumn = 3;
constexpr int KPointsColumn = 4;

// The duel totals are the whole rings of the personal shots of total 0:
// each shot truncated before the sum (integer division of dialect 3).
const char *const KLigaSQL =
    "SELECT lp.TeamNumber, lp.TeamPosition, lp.ParticipantID, s.ShooterID, p.RegisterID, "
    "p.CompetitionDisciplineID, cd.DisciplineCode, p.ClassID, s.LastName || ', ' || s.FirstName AS FullName, "
    "cl.ClubName || ' - ' || cl.ClubCity AS ClubName, csl.CompetitionLicense, l.LaneNumber, "
    "pr.ProgramNumber, "
    "cd.Description AS Discipline, cat.Description || ' ' || cla.Description AS Class, pt.Total AS Personal, "
    "(SELECT SUM(CAST(Shot * 10 AS INTEGER) / 10) FROM Shots   WHERE Shots.ParticipantID = p.ParticipantID "
    "and "
    "Shots.TotalNumber = 0     and Shots.ShotNumber <= cat.PersonalShots) AS Total FROM LigaParticipants lp "
    "JOIN Participants p ON (p.ParticipantID = lp.ParticipantID) JOIN Shooters s ON (s.ShooterID = "
    "p.ShooterID + 0)  JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = "
    "p.CompetitionDisciplineID)  LEFT JOIN Clubs cl ON (cl.ClubID = p.ClubID)  LEFT JOIN "
    "SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1)  LEFT JOIN Lanes l ON "
    "(l.ParticipantID = p.ParticipantID)  LEFT JOIN Programs pr ON (pr.ProgramID = l.ProgramID)  LEFT JOIN "
    "Classes cla ON (cla.ClassID = p.ClassID)  LEFT JOIN Categories cat ON (cat.CategoryID = cla.CategoryID) "
    " "
    "LEFT JOIN PersonalTotals pt ON (pt.ParticipantID = p.ParticipantID and pt.TotalNumber = :TotalNumber) "
    "WHERE lp.CompetitionID = :CompetitionID ";

// The display modes of the league monitor, in the order of the radio buttons.
constexpr int KDisplayTypes[4] = {1, 2, 4, 5};

int NumberOf(const QString &text, int otherwise)
{
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : otherwise;
}

QColor BgrColor(unsigned color)
{
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
} // namespace

TfrmLigaParticipants::TfrmLigaParticipants(QWidget *parent)
    : QDialog(parent), FSettings(std::make_unique<TLigaSettings>()),
      FSlots(std::make_unique<TLigaParticipants>())
{
  setObjectName(QStringLiteral("frmLigaParticipants"));
  resize(900, 520);
  CreateActions();
  CreateControls();
  ApplyLanguage();
  auto *storage = new TVnFormStorage(this);
  InitFormStorage(*storage, true);
  storage->SetAppStoragePath(QStringLiteral("frmLigaParticipants\\"));
  const int competitionID = OpenCompetitionID();
  FSettings->SetCompetitionID(competitionID);
  FSlots->SetCompetitionID(competitionID);
  FLanguageListener = LanguageManager().AddListener([this](TLanguageManager &) { ApplyLanguage(); });
  UpdateActionVisibility();
}

TfrmLigaParticipants::~TfrmLigaParticipants()
{
  LanguageManager().RemoveListener(FLanguageListener);
  // Without an open competition there is nothing to keep.
  if (FLoaded && FSettings->GetCompetitionID() > 0)
  {
    try
    {
      ReadControls();
      StoreLeague();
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

QAction *TfrmLigaParticipants::NewAction(const char *name, int image)
{
  auto *action = new QAction(this);
  action->setObjectName(QLatin1String(name));
  if (image >= 0)
    action->setIcon(GlobalResources().Icon(image));
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  return action;
}

void TfrmLigaParticipants::CreateActions()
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
  actPrintLigaResults = NewAction("actPrintLigaResults", 4);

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
  connect(actPrintLigaResults, &QAction::triggered, this,
          []
          {
            if (ResultPrintServices().PrintResultLiga)
              ResultPrintServices().PrintResultLiga();
          });
}

void TfrmLigaParticipants::CreateControls()
{
  FPanel = new QWidget(this);
  FPanel->setObjectName(QStringLiteral("pnlParticipants"));

  FToolBar = new QToolBar(FPanel);
  FToolBar->setObjectName(QStringLiteral("tbMain"));
  FToolBar->setIconSize(QSize(TfrmGlobalResources::ImageSize, TfrmGlobalResources::ImageSize));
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
  FToolBar->addAction(actPrintLigaResults);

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
    const int widths[5] = {20, 230, 34, 34, 20};
    for (int column = 0; column < 5; ++column)
      grid->setColumnWidth(column, widths[column]);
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
              if (column != KShootOffColumn)
                DefaultAction();
            });
    grid->installEventFilter(this);
    grid->setFixedWidth(20 + 230 + 34 + 34 + 20 + 2 * grid->frameWidth() + 2);
    grids->addWidget(grid, 0, Qt::AlignTop);
    (team == 1 ? FGrid1 : FGrid2) = grid;
  }
  grids->addStretch(1);

  auto *panelLayout = new QVBoxLayout(FPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addWidget(FToolBar);
  panelLayout->addLayout(grids);
  panelLayout->addWidget(CreateSettingsBox());
  panelLayout->addStretch(1);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FPanel);

  actScoreEdit->setShortcut(QKeySequence(Qt::Key_F5));
  actEdit->setShortcut(QKeySequence(Qt::Key_F2));
  for (QAction *action : {actScoreEdit, actEdit})
    FPanel->addAction(action);
}

QWidget *TfrmLigaParticipants::CreateSettingsBox()
{
  auto *box = new QWidget(FPanel);
  box->setObjectName(QStringLiteral("pnlSettings"));
  auto *layout = new QHBoxLayout(box);
  layout->setContentsMargins(4, 4, 4, 4);

  auto *fields = new QGridLayout;
  FCbParticipantsPerTeam = new QComboBox(box);
  FCbParticipantsPerTeam->setObjectName(QStringLiteral("cbParticipantsPerTeam"));
  for (int i = 1; i <= 10; ++i)
    FCbParticipantsPerTeam->addItem(QString::number(i));
  FLblParticipantsPerTeam = new QLabel(box);
  FLblParticipantsPerTeam->setBuddy(FCbParticipantsPerTeam);
  fields->addWidget(FLblParticipantsPerTeam, 0, 0);
  fields->addWidget(FCbParticipantsPerTeam, 0, 1);
  connect(FCbParticipantsPerTeam, &QComboBox::currentTextChanged, this,
          [this](const QString &text)
          {
            if (FLoading || NumberOf(text, 0) <= 0)
              return;
            ReadControls();
            StoreLeague();
            LoadParticipants();
          });
  const char *pointNames[3] = {"edPointsByWin", "edPointsByEqual", "edPointsByLose"};
  for (int i = 0; i < 3; ++i)
  {
    FEdPoints[i] = new QLineEdit(box);
    FEdPoints[i]->setObjectName(QLatin1String(pointNames[i]));
    FEdPoints[i]->setMaxLength(1);
    FEdPoints[i]->setMaximumWidth(40);
    FEdPoints[i]->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), box));
    FLblPoints[i] = new QLabel(box);
    FLblPoints[i]->setBuddy(FEdPoints[i]);
    fields->addWidget(FLblPoints[i], i + 1, 0);
    fields->addWidget(FEdPoints[i], i + 1, 1);
    connect(FEdPoints[i], &QLineEdit::editingFinished, this, [this] { ControlChanged(); });
  }
  for (int team = 1; team <= 2; ++team)
  {
    auto *edit = new QLineEdit(box);
    edit->setObjectName(team == 1 ? QStringLiteral("edTeam1Name") : QStringLiteral("edTeam2Name"));
    (team == 1 ? FEdTeam1Name : FEdTeam2Name) = edit;
    FLblTeam[team - 1] = new QLabel(box);
    FLblTeam[team - 1]->setBuddy(edit);
    FBtnClub[team - 1] = new QPushButton(QStringLiteral("..."), box);
    FBtnClub[team - 1]->setObjectName(team == 1 ? QStringLiteral("btnTeam1Club")
                                                : QStringLiteral("btnTeam2Club"));
    FBtnClub[team - 1]->setAutoDefault(false);
    FBtnClub[team - 1]->setMaximumWidth(30);
    auto *row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(FBtnClub[team - 1]);
    fields->addWidget(FLblTeam[team - 1], 3 + team, 0);
    fields->addLayout(row, 3 + team, 1);
    connect(edit, &QLineEdit::editingFinished, this, [this] { ControlChanged(); });
    connect(FBtnClub[team - 1], &QPushButton::clicked, this, [this, team] { ChooseTeamClub(team); });
  }
  fields->setColumnMinimumWidth(1, 220);
  layout->addLayout(fields);

  auto *colors = new QGroupBox(box);
  colors->setObjectName(QStringLiteral("gbColors"));
  FGbColors = colors;
  auto *colorLayout = new QGridLayout(colors);
  const char *panelNames[8] = {"pnlColorBackground",    "pnlColorTeam1",     "pnlColorTeam2",
                               "pnlColorAverage",       "pnlColorHighlight", "pnlShotColorNormal",
                               "pnlShotColorBeforeMax", "pnlShotColorMax"};
  for (int i = 0; i < 8; ++i)
  {
    FColorPanels[i] = new QFrame(colors);
    FColorPanels[i]->setObjectName(QLatin1String(panelNames[i]));
    FColorPanels[i]->setFrameShape(QFrame::Box);
    FColorPanels[i]->setAutoFillBackground(true);
    FColorPanels[i]->setFixedSize(40, 18);
    FColorPanels[i]->installEventFilter(this);
    FColorLabels[i] = new QLabel(colors);
    colorLayout->addWidget(FColorLabels[i], i % 5, (i / 5) * 2);
    colorLayout->addWidget(FColorPanels[i], i % 5, (i / 5) * 2 + 1);
    if (i >= 5)
    {
      // The shot colours are kept, but the monitor offers no choice of them.
      FColorPanels[i]->hide();
      FColorLabels[i]->hide();
    }
  }
  layout->addWidget(colors);

  auto *display = new QGroupBox(box);
  display->setObjectName(QStringLiteral("gbDisplayType"));
  FGbDisplayType = display;
  auto *displayLayout = new QVBoxLayout(display);
  FDisplayGroup = new QButtonGroup(this);
  const char *radioNames[4] = {"rbSighters", "rbResults", "rbVisuals", "rbShootOff"};
  for (int i = 0; i < 4; ++i)
  {
    FRbDisplay[i] = new QRadioButton(display);
    FRbDisplay[i]->setObjectName(QLatin1String(radioNames[i]));
    FDisplayGroup->addButton(FRbDisplay[i], KDisplayTypes[i]);
    displayLayout->addWidget(FRbDisplay[i]);
    connect(FRbDisplay[i], &QRadioButton::clicked, this, [this] { ControlChanged(); });
  }
  layout->addWidget(display);
  layout->addStretch(1);
  return box;
}

void TfrmLigaParticipants::ApplyLanguage()
{
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Liga")));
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
      {actPrintLigaResults, "actPrintLigaResults", "Liga resultaten", nullptr},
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
  label(FLblParticipantsPerTeam, "lblParticipantsPerTeam", "Deelnemers per team");
  label(FLblPoints[0], "lblPointsByWin", "Punten bij winst");
  label(FLblPoints[1], "lblPointsByEqual", "Punten bij gelijk");
  label(FLblPoints[2], "lblPointsByLose", "Punten bij verlies");
  label(FLblTeam[0], "lblTeam1Name", "Team A");
  label(FLblTeam[1], "lblTeam2Name", "Team B");
  static_cast<QGroupBox *>(FGbColors)->setTitle(
      KTexts.GetText(QStringLiteral("gbColors.Caption"), QStringLiteral("Kleuren")));
  label(FColorLabels[0], "lblColorBackground", ">general.Background");
  label(FColorLabels[1], "lblColorTeam1", "Team A");
  label(FColorLabels[2], "lblColorTeam2", "Team B");
  label(FColorLabels[3], "lblColorAverage", ">general.Estimated");
  label(FColorLabels[4], "lblColorHighlight", "Opgelicht");
  label(FColorLabels[5], "lblShotColorNormal", "<= 8");
  label(FColorLabels[6], "lblShotColorBeforeMax", "9");
  label(FColorLabels[7], "lblShotColorMax", "10");
  static_cast<QGroupBox *>(FGbDisplayType)
      ->setTitle(KTexts.GetText(QStringLiteral("gbDisplayType.Caption"), QStringLiteral("Weergave")));
  const char *radioTexts[4][2] = {{"rbSighters", ">general.Sighters"},
                                  {"rbResults", "Resultaten"},
                                  {"rbVisuals", "Visuelen"},
                                  {"rbShootOff", ">general.ShootOff"}};
  for (int i = 0; i < 4; ++i)
    FRbDisplay[i]->setText(KTexts.GetText(QLatin1String(radioTexts[i][0]) + QStringLiteral(".Caption"),
                                          QLatin1String(radioTexts[i][1])));
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    if (grid->rowCount() == 0)
      continue;
    const QString prefix = QStringLiteral("sgTeam%1.").arg(team);
    const QString titles[3] = {
        KTexts.GetText(prefix + QStringLiteral("Colum2.Title"), QStringLiteral(">general.Participant")),
        KTexts.GetText(prefix + QStringLiteral("Colum3.Title"), QStringLiteral(">general.TotalAbbreviation")),
        KTexts.GetText(prefix + QStringLiteral("Colum4.Title"), QStringLiteral("S-Off"))};
    for (int column = 1; column <= 3; ++column)
    {
      auto *item = new QTableWidgetItem(titles[column - 1]);
      item->setTextAlignment(Qt::AlignCenter);
      item->setFlags(Qt::ItemIsEnabled);
      item->setBackground(grid->palette().button());
      grid->setItem(0, column, item);
    }
    for (const int column : {0, 4})
    {
      auto *item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsEnabled);
      item->setBackground(grid->palette().button());
      grid->setItem(0, column, item);
    }
  }
}

// ---- Panel -----------------------------------------------------------------------------

QWidget *TfrmLigaParticipants::ParticipantsPanel()
{
  return FPanel;
}

QWidget *TfrmLigaParticipants::ParticipantsGrid()
{
  return FGrid1;
}

void TfrmLigaParticipants::RefreshList()
{
  LoadParticipants();
}

QRadioButton *TfrmLigaParticipants::rbDisplayType(int displayType) const
{
  for (int i = 0; i < 4; ++i)
    if (KDisplayTypes[i] == displayType)
      return FRbDisplay[i];
  return nullptr;
}

void TfrmLigaParticipants::UpdateActionVisibility()
{
  const bool cards = static_cast<bool>(ResultPrintServices().PrintIndividualResult);
  actPrintParticipantResultGraphic->setVisible(cards);
  actPrintParticipantResultText->setVisible(cards);
  actPrint->setVisible(cards);
  FPrintButtonAction->setVisible(cards);
  actPrintLigaResults->setVisible(static_cast<bool>(ResultPrintServices().PrintResultLiga));
}

// ---- Loading -------------------------------------------------------------------------

void TfrmLigaParticipants::LoadParticipants()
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
    std::unique_ptr<TFwQuery> query = scope->CreateQuery(QString::fromLatin1(KLigaSQL));
    query->SetParamAsInteger(QStringLiteral("CompetitionID"), FSettings->GetCompetitionID());
    query->SetParamAsInteger(QStringLiteral("TotalNumber"), 0);
    for (query->Open(); !query->Eof(); query->Next())
    {
      TDuelRow row;
      row.FullName = query->AsString(QStringLiteral("FullName"));
      row.HasTotal = !query->IsNull(QStringLiteral("Total"));
      row.Total = query->AsInteger(QStringLiteral("Total"));
      FRows[{query->AsInteger(QStringLiteral("TeamNumber")),
             query->AsInteger(QStringLiteral("TeamPosition"))}] = row;
    }
    query->Close();
    scope.Commit();
  }

  const int positions = FSettings->GetParticipantNumber();
  const int index = FCbParticipantsPerTeam->findText(QString::number(positions));
  FCbParticipantsPerTeam->setCurrentIndex(index >= 0 ? index : 4);
  FEdPoints[0]->setText(QString::number(FSettings->GetPointsByWin()));
  FEdPoints[1]->setText(QString::number(FSettings->GetPointsByEqual()));
  FEdPoints[2]->setText(QString::number(FSettings->GetPointsByLose()));
  const int colors[8] = {FSettings->GetColorBackground(),    FSettings->GetColorTeam1(),
                         FSettings->GetColorTeam2(),         FSettings->GetColorAverage(),
                         FSettings->GetColorHighlight(),     FSettings->GetShotColorNormal(),
                         FSettings->GetShotColorBeforeMax(), FSettings->GetShotColorMax()};
  for (int i = 0; i < 8; ++i)
    SetColorPanel(i, colors[i]);
  QRadioButton *display = rbDisplayType(FSettings->GetDisplayType());
  (display ? display : FRbDisplay[1])->setChecked(true);
  FEdTeam1Name->setText(FSettings->GetTeamDescription1());
  FEdTeam2Name->setText(FSettings->GetTeamDescription2());

  SizeGrids();
  FillGrids();
  ComputeDuelPoints();
  PaintGrids();
  UpdateActionVisibility();
}

void TfrmLigaParticipants::SizeGrids()
{
  const int positions = std::max(1, NumberOf(FCbParticipantsPerTeam->currentText(), 5));
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    grid->setRowCount(positions + 1);
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    grid->setFixedHeight((positions + 1) * rowHeight + 2 * grid->frameWidth());
  }
  ApplyLanguage();
  // The widths were chosen for a smaller font: a title is never cut off.
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    const QFontMetrics metrics(grid->font());
    int width = 2 * grid->frameWidth();
    const int widths[5] = {20, 230, 34, 34, 20};
    for (int column = 0; column < 5; ++column)
    {
      const QTableWidgetItem *title = grid->item(0, column);
      const int needed = title ? metrics.horizontalAdvance(title->text()) + 10 : 0;
      grid->setColumnWidth(column, std::max(widths[column], needed));
      width += grid->columnWidth(column);
    }
    grid->setFixedWidth(width);
  }
}

void TfrmLigaParticipants::FillGrids()
{
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    for (int position = 1; position < grid->rowCount(); ++position)
    {
      QString texts[5];
      texts[0] = QString::number(team == 1 ? 2 * position - 1 : 2 * position);
      const TLigaParticipantBO *slot = FSlots->FindByTeamPosition(position, team);
      if (slot)
      {
        const auto row = FRows.find({team, position});
        if (row != FRows.end())
        {
          texts[1] = row->second.FullName;
          texts[2] = row->second.HasTotal ? QString::number(row->second.Total) : QString();
        }
        if (!slot->IsShootOffNull())
          texts[3] = FormatFloat(QStringLiteral("#0.0"), slot->GetShootOff(), UserFormatSettings());
      }
      for (int column = 0; column < 5; ++column)
      {
        auto *item = new QTableWidgetItem(texts[column]);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(position, column, item);
      }
    }
  }
}

void TfrmLigaParticipants::ComputeDuelPoints()
{
  const int byWin = NumberOf(FEdPoints[0]->text(), 0);
  const int byEqual = NumberOf(FEdPoints[1]->text(), 0);
  const int byLose = NumberOf(FEdPoints[2]->text(), 0);
  const auto side = [this](int position, int team)
  {
    TLigaDuelSide result;
    const TLigaParticipantBO *slot = FSlots->FindByTeamPosition(position, team);
    const auto row = FRows.find({team, position});
    if (!slot || row == FRows.end())
      return result;
    result.Present = true;
    result.Total = row->second.HasTotal ? row->second.Total : 0;
    result.HasShootOff = !slot->IsShootOffNull();
    result.ShootOff = slot->GetShootOff();
    return result;
  };
  for (int position = 1; position < FGrid1->rowCount(); ++position)
  {
    const TLigaDuelPoints points =
        LigaDuelPoints(side(position, 1), side(position, 2), byWin, byEqual, byLose);
    const int values[2] = {points.PointsA, points.PointsB};
    for (int team = 1; team <= 2; ++team)
    {
      QTableWidgetItem *item = sgTeam(team)->item(position, KPointsColumn);
      if (item)
        item->setText(values[team - 1] >= 1 ? QString::number(values[team - 1]) : QString());
    }
  }
}

void TfrmLigaParticipants::PaintGrids()
{
  const QColor current = BgrColor(KCurrentColor);
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    for (int position = 1; position < grid->rowCount(); ++position)
      for (int column = 0; column < 5; ++column)
        if (QTableWidgetItem *item = grid->item(position, column))
          item->setBackground(team == FCurrentTeam && position == FCurrentPosition ? QBrush(current)
                                                                                   : grid->palette().base());
  }
}

void TfrmLigaParticipants::SetCurrentCell(int team, int position)
{
  FCurrentTeam = team;
  FCurrentPosition = position;
  PaintGrids();
}

// ---- Settings -------------------------------------------------------------------------

void TfrmLigaParticipants::SetColorPanel(int index, int color)
{
  FColorPanels[index]->setProperty("Color", color);
  QPalette palette = FColorPanels[index]->palette();
  palette.setColor(QPalette::Window, ColorToQColor(color));
  FColorPanels[index]->setPalette(palette);
}

int TfrmLigaParticipants::ColorOfPanel(int index) const
{
  return FColorPanels[index]->property("Color").toInt();
}

void TfrmLigaParticipants::ReadControls()
{
  if (FLoading)
    return;
  FSettings->SetColorBackground(ColorOfPanel(0));
  FSettings->SetColorTeam1(ColorOfPanel(1));
  FSettings->SetColorTeam2(ColorOfPanel(2));
  FSettings->SetColorAverage(ColorOfPanel(3));
  FSettings->SetColorHighlight(ColorOfPanel(4));
  FSettings->SetShotColorNormal(ColorOfPanel(5));
  FSettings->SetShotColorBeforeMax(ColorOfPanel(6));
  FSettings->SetShotColorMax(ColorOfPanel(7));
  FSettings->SetParticipantNumber(NumberOf(FCbParticipantsPerTeam->currentText(), 5));
  FSettings->SetPointsByWin(NumberOf(FEdPoints[0]->text(), 0));
  FSettings->SetPointsByEqual(NumberOf(FEdPoints[1]->text(), 0));
  FSettings->SetPointsByLose(NumberOf(FEdPoints[2]->text(), 0));
  FSettings->SetPointsByWinSerie(0);
  FSettings->SetPointsByEqualSerie(0);
  FSettings->SetPointsByLoseSerie(0);
  const int display = FDisplayGroup->checkedId();
  FSettings->SetDisplayType(display > 0 ? display : 2);
  FSettings->SetTeamDescription1(FEdTeam1Name->text());
  FSettings->SetTeamDescription2(FEdTeam2Name->text());
}

void TfrmLigaParticipants::StoreLeague()
{
  if (FLoading || !FLoaded)
    return;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Store(*FSettings);
    scope->Store(*FSlots);
    scope.Commit();
  }
  ComputeDuelPoints();
}

void TfrmLigaParticipants::ControlChanged()
{
  if (FLoading)
    return;
  ReadControls();
  StoreLeague();
}

void TfrmLigaParticipants::EditColor(int index)
{
  // The dialog offers the match's colours to pick from.
  const int custom[8] = {ColorOfPanel(0), ColorOfPanel(1), ColorOfPanel(2), ColorOfPanel(3),
                         ColorOfPanel(4), ColorOfPanel(5), ColorOfPanel(6), ColorOfPanel(7)};
  for (int i = 0; i < 8; ++i)
    QColorDialog::setCustomColor(i, ColorToQColor(custom[i]));
  QColorDialog dialog(ColorToQColor(ColorOfPanel(index)), this);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted)
    return;
  SetColorPanel(index, QColorToColor(dialog.selectedColor()));
  ControlChanged();
}

void TfrmLigaParticipants::ChooseTeamClub(int team)
{
  TClubBO club;
  if (!ChooseClub(club))
    return;
  QString name = club.GetClubName();
  if (!club.GetClubCity().isEmpty())
    name += QStringLiteral(" - ") + club.GetClubCity();
  edTeamName(team)->setText(name);
  if (team == 1)
    FSettings->SetTeamClubID1(club.GetClubID());
  else
    FSettings->SetTeamClubID2(club.GetClubID());
  ControlChanged();
}

// ---- Slot actions ---------------------------------------------------------------------------

int TfrmLigaParticipants::SlotParticipantID() const
{
  if (FCurrentTeam <= 0 || FCurrentPosition <= 0)
    return 0;
  const TLigaParticipantBO *slot = FSlots->FindByTeamPosition(FCurrentPosition, FCurrentTeam);
  return slot ? slot->GetParticipantID() : 0;
}

void TfrmLigaParticipants::DefaultAction()
{
  if (FCurrentTeam <= 0 || FCurrentPosition <= 0)
    return;
  if (SlotParticipantID() > 0)
    EditResult();
  else
    EditParticipant(true);
}

void TfrmLigaParticipants::EditParticipant(bool isNew)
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
  {
    TLigaParticipantBO *slot = FSlots->FindByTeamPosition(FCurrentPosition, FCurrentTeam);
    if (!slot)
      slot = FSlots->AddParticipant(FCurrentPosition, FCurrentTeam);
    slot->SetParticipantID(participant.GetParticipantID());
    StoreLeague();
  }
  LoadParticipants();
}

void TfrmLigaParticipants::AssignExistingParticipant()
{
  if (FCurrentTeam <= 0 || FCurrentPosition <= 0)
    return;
  TParticipantBO participant;
  if (!TfrmParticipantsShortCompetition::ChooseParticipant(&participant) ||
      participant.GetParticipantID() <= 0)
    return;
  TLigaParticipantBO *slot = FSlots->FindByTeamPosition(FCurrentPosition, FCurrentTeam);
  if (!slot)
    slot = FSlots->AddParticipant(FCurrentPosition, FCurrentTeam);
  slot->SetParticipantID(participant.GetParticipantID());
  StoreLeague();
  LoadParticipants();
}

void TfrmLigaParticipants::DeleteParticipant()
{
  if (FCurrentTeam <= 0 || FCurrentPosition <= 0)
    return;
  TLigaParticipantBO *slot = FSlots->FindByTeamPosition(FCurrentPosition, FCurrentTeam);
  if (!slot)
    return;
  slot->MarkDeleted();
  StoreLeague();
  LoadParticipants();
}

void TfrmLigaParticipants::EditResult()
{
  const int participantID = SlotParticipantID();
  if (participantID <= 0)
    return;
  TParticipantResultDispatch dispatch = PrepareParticipantResult(participantID);
  if (TfrmResultEdit::Execute(*dispatch.Result, true))
    LoadParticipants();
}

// ---- Shoot-off entry -----------------------------------------------------------------------------

bool TfrmLigaParticipants::ShootOffKey(QChar key)
{
  QTableWidget *grid = sgTeam(FCurrentTeam);
  QTableWidgetItem *item = grid->item(FCurrentPosition, KShootOffColumn);
  if (!item)
    return false;
  const QChar separator = UserDecimalSeparator();
  QString text;
  if (LigaShootOffKey(item->text(), key, separator, text) == TLigaShootOffKeyResult::Ignored)
    return true;
  TLigaParticipantBO *slot = FSlots->FindByTeamPosition(FCurrentPosition, FCurrentTeam);
  if (!slot)
    return true;
  if (text.isEmpty())
  {
    ClearShootOff();
    return true;
  }
  double value = 0;
  if (!LigaShootOffValue(text, separator, value))
  {
    // A lone separator: shown, nothing to store yet.
    item->setText(text);
    return true;
  }
  if (value >= KLigaShootOffLimit)
    return true;
  item->setText(text);
  slot->SetShootOff(value);
  StoreLeague();
  return true;
}

void TfrmLigaParticipants::ClearShootOff()
{
  TLigaParticipantBO *slot = FSlots->FindByTeamPosition(FCurrentPosition, FCurrentTeam);
  if (!slot)
    return;
  slot->ClearShootOff();
  slot->ClearShootOffXOffset();
  slot->ClearShootOffYOffset();
  StoreLeague();
  if (QTableWidgetItem *item = sgTeam(FCurrentTeam)->item(FCurrentPosition, KShootOffColumn))
    item->setText(QString());
}

bool TfrmLigaParticipants::eventFilter(QObject *watched, QEvent *event)
{
  for (int i = 0; i < 8; ++i)
    if (watched == FColorPanels[i] && event->type() == QEvent::MouseButtonDblClick)
    {
      EditColor(i);
      return true;
    }
  if ((watched == FGrid1 || watched == FGrid2) && !FLoading)
  {
    auto *grid = static_cast<QTableWidget *>(watched);
    const int team = watched == FGrid1 ? 1 : 2;
    if (event->type() == QEvent::FocusIn && grid->currentRow() > 0)
      SetCurrentCell(team, grid->currentRow());
    if (event->type() == QEvent::KeyPress)
    {
      const TSlotGridKey key =
          SlotGridKey(*static_cast<QKeyEvent *>(event), grid->currentColumn() == KShootOffColumn);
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
        ClearShootOff();
        return true;
      case TSlotGridKeyAction::TypeChar:
        return ShootOffKey(key.Char);
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}
