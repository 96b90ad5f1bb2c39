/*
 * Shows a league match panel: two team grids and a settings box. The box holds the participants
 * per team, the points for a win, draw or loss, eight colour panels and four display-mode radios.
 * ShowMatch copies FSettings into the controls and ReadControls copies them back. StoreLeague
 * persists them, and FLoading keeps ReadControls from writing while controls are being filled.
 * Grid rows come from FSlots and FRows, both keyed by team and position. FillGrids writes the
 * number, name, total and shoot-off, and ComputeDuelPoints adds each position's duel points. Keys
 * typed in the shoot-off column are turned into text, checked and stored at once by ShootOffKey.
 */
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
// All captions and hints of this form are looked up under this section, with Dutch fallbacks.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.LigaParticipants"));

// Grid columns: 0 number, 1 name, 2 total, 3 shoot-off, 4 duel points.
constexpr int KShootOffColumn = 3;
constexpr int KPointsColumn = 4;
// One width per grid column. They add up to 338, which CreateControls uses to fix each grid's
// width.
constexpr int KColumnWidths[5] = {20, 230, 34, 34, 20};

// The display modes of the league monitor, in the order of the radio buttons.
constexpr int KDisplayTypes[4] = {1, 2, 4, 5};

// Trims, then parses an integer. Unparseable text yields the fallback: " 7 " gives 7, while "" or
// "x" gives otherwise.
int NumberOf(const QString &text, int otherwise)
{
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : otherwise;
}

} // namespace

// Actions come first because CreateControls puts actPrintLigaResults on the toolbar. ApplyLanguage
// must follow CreateControls because it writes the labels it created.
TfrmLigaParticipants::TfrmLigaParticipants(QWidget *parent)
    : TTwoTeamSlotPanelOf(parent, KShootOffColumn, true)
{
  setObjectName(QStringLiteral("frmLigaParticipants"));
  resize(900, 520);
  CreateActions();
  CreateControls();
  ApplyLanguage();
  SetCompetition(OpenCompetitionID());
  StartPanel(QStringLiteral("frmLigaParticipants\\"));
}

TfrmLigaParticipants::~TfrmLigaParticipants()
{
  FinishPanel();
}

void TfrmLigaParticipants::CreateActions()
{
  CreateSlotActions();
  actPrintLigaResults = NewAction("actPrintLigaResults", 4);
  connect(actPrintLigaResults, &QAction::triggered, this,
          []
          {
            // The print routine may be empty, so it is checked at trigger time, not only when
            // visibility is set.
            if (ResultPrintServices().PrintResultLiga)
              ResultPrintServices().PrintResultLiga();
          });
}

void TfrmLigaParticipants::CreateControls()
{
  CreateToolBarAndMenus();
  FToolBar->addAction(actPrintLigaResults);

  auto *grids = new QHBoxLayout;
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = CreateTeamGrid(team, KColumnWidths);
    // The grid is fixed to the column widths plus both frames plus 2. With a frame width of 1 that
    // is 338 + 2 + 2 = 342.
    grid->setFixedWidth(20 + 230 + 34 + 34 + 20 + 2 * grid->frameWidth() + 2);
    grids->addWidget(grid, 0, Qt::AlignTop);
  }
  grids->addStretch(1);

  LayOutPanel(grids, CreateSettingsBox(), nullptr);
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
  // Items "1" to "10", so index 4 holds "5", the default used in ShowMatch.
  for (int i = 1; i <= 10; ++i)
    FCbParticipantsPerTeam->addItem(QString::number(i));
  FLblParticipantsPerTeam = new QLabel(box);
  FLblParticipantsPerTeam->setBuddy(FCbParticipantsPerTeam);
  fields->addWidget(FLblParticipantsPerTeam, 0, 0);
  fields->addWidget(FCbParticipantsPerTeam, 0, 1);
  connect(FCbParticipantsPerTeam, &QComboBox::currentTextChanged, this,
          [this](const QString &text)
          {
            // Ignored while loading or when the text is not a positive number. Otherwise the
            // change is stored and the participants reloaded, so the grids get the new row count.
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
    // Together with the validator "[0-9]?", each points field holds one digit or nothing; empty
    // reads as 0.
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
  // Team name rows start at grid row 4, below the count (row 0) and the three points rows (1 to
  // 3).
  CreateTeamNameRows(box, fields, 4);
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
    // The filter catches double-clicks on the panel to open the colour dialog.
    FColorPanels[i]->installEventFilter(this);
    FColorLabels[i] = new QLabel(colors);
    // Rows are i % 5 and column pairs are i / 5: panels 0 to 4 go in columns 0 and 1, and panels 5
    // to 7 in columns 2 and 3.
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
    // The button id is the display type itself, so checkedId gives the type without a lookup.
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
  ApplyActionTexts(KTexts, {{actPrintLigaResults, "actPrintLigaResults", "Liga resultaten", ""}});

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
    // Row 0 holds the titles (FillGrids starts at row 1), so a grid without rows gets none.
    // SizeGrids calls this again after resizing.
    if (grid->rowCount() == 0)
      continue;
    const QString prefix = QStringLiteral("sgTeam%1.").arg(team);
    const QString titles[3] = {
        KTexts.GetText(prefix + QStringLiteral("Colum2.Title"), QStringLiteral(">general.Participant")),
        KTexts.GetText(prefix + QStringLiteral("Colum3.Title"), QStringLiteral(">general.TotalAbbreviation")),
        KTexts.GetText(prefix + QStringLiteral("Colum4.Title"), QStringLiteral("S-Off"))};
    SetGridTitles(*grid, {QString(), titles[0], titles[1], titles[2], QString()});
  }
}

// ---- Panel -----------------------------------------------------------------------------

QRadioButton *TfrmLigaParticipants::rbDisplayType(int displayType) const
{
  // Linear search over KDisplayTypes. An unknown type gives nullptr, which ShowMatch replaces with
  // the results button.
  for (int i = 0; i < 4; ++i)
    if (KDisplayTypes[i] == displayType)
      return FRbDisplay[i];
  return nullptr;
}

void TfrmLigaParticipants::UpdateActionVisibility()
{
  TTwoTeamSlotPanel::UpdateActionVisibility();
  // The action is shown only while the league print routine is filled in.
  actPrintLigaResults->setVisible(static_cast<bool>(ResultPrintServices().PrintResultLiga));
}

// ---- Loading -------------------------------------------------------------------------

QString TfrmLigaParticipants::SlotRowsSQL() const
{
  return SlotRowsQuery("LigaParticipants");
}

void TfrmLigaParticipants::ShowMatch()
{
  const int positions = FSettings->GetParticipantNumber();
  const int index = FCbParticipantsPerTeam->findText(QString::number(positions));
  // A count not in the list selects index 4, which is "5".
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
  ShowTeamNames();
}

void TfrmLigaParticipants::SizeGrids()
{
  // At least one position, even for a bad count. Unparseable text counts as 5.
  const int positions = std::max(1, NumberOf(FCbParticipantsPerTeam->currentText(), 5));
  SetGridRows(positions);
  // Run after SetGridRows so the new title row gets its texts.
  ApplyLanguage();
  FitGridWidths(KColumnWidths);
}

void TfrmLigaParticipants::FillGrids()
{
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    for (int position = 1; position < grid->rowCount(); ++position)
    {
      QString texts[5];
      // Team 1 shows odd numbers and team 2 even ones, so the two sides of a duel are consecutive:
      // position 3 shows 5 and 6.
      texts[0] = QString::number(team == 1 ? 2 * position - 1 : 2 * position);
      const TLigaParticipantBO *slot = FSlots->FindByTeamPosition(position, team);
      if (slot)
      {
        const auto row = FRows.find({team, position});
        if (row != FRows.end())
        {
          texts[1] = row->second.FullName;
          // The total is shown as an int, truncated, and left blank when there is no total.
          texts[2] = row->second.HasTotal ? QString::number(static_cast<int>(row->second.Total)) : QString();
        }
        if (!slot->IsShootOffNull())
          texts[3] = FormatFloat(QStringLiteral("#0.0"), slot->GetShootOff(), UserFormatSettings());
      }
      for (int column = 0; column < 5; ++column)
      {
        auto *item = new QTableWidgetItem(texts[column]);
        // Cells are not editable; typed keys reach ShootOffKey through ValueKey.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(position, column, item);
      }
    }
  }
}

void TfrmLigaParticipants::ComputeDuelPoints()
{
  // An empty points field counts as 0 points.
  const int byWin = NumberOf(FEdPoints[0]->text(), 0);
  const int byEqual = NumberOf(FEdPoints[1]->text(), 0);
  const int byLose = NumberOf(FEdPoints[2]->text(), 0);
  const auto side = [this](int position, int team)
  {
    TLigaDuelSide result;
    const TLigaParticipantBO *slot = FSlots->FindByTeamPosition(position, team);
    const auto row = FRows.find({team, position});
    // A position without a slot or without a loaded row stays a default TLigaDuelSide.
    if (!slot || row == FRows.end())
      return result;
    result.Present = true;
    result.Total = row->second.HasTotal ? static_cast<int>(row->second.Total) : 0;
    result.HasShootOff = !slot->IsShootOffNull();
    result.ShootOff = slot->GetShootOff();
    return result;
  };
  // Both teams are walked using FGrid1's row count. A missing points cell in either grid is
  // skipped.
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

void TfrmLigaParticipants::ComputeScores()
{
  ComputeDuelPoints();
}

// ---- Settings -------------------------------------------------------------------------

void TfrmLigaParticipants::SetColorPanel(int index, int color)
{
  // The colour is kept as an int property so ColorOfPanel returns exactly what was set, not a
  // value read back from the palette.
  FColorPanels[index]->setProperty("Color", color);
  QPalette palette = FColorPanels[index]->palette();
  palette.setColor(QPalette::Window, ColorToQColor(color));
  FColorPanels[index]->setPalette(palette);
}

int TfrmLigaParticipants::ColorOfPanel(int index) const
{
  // A panel never set reads as 0.
  return FColorPanels[index]->property("Color").toInt();
}

void TfrmLigaParticipants::ReadControls()
{
  // While controls are being filled they hold partial values, so nothing is copied back.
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
  // This form always stores 0 for the series points.
  FSettings->SetPointsByWinSerie(0);
  FSettings->SetPointsByEqualSerie(0);
  FSettings->SetPointsByLoseSerie(0);
  const int display = FDisplayGroup->checkedId();
  // With no button checked, checkedId is -1 and the results type 2 is stored.
  FSettings->SetDisplayType(display > 0 ? display : 2);
  ReadTeamNames();
}

void TfrmLigaParticipants::StoreLeague()
{
  StoreMatch();
}

void TfrmLigaParticipants::EditColor(int index)
{
  // The dialog offers the match's colours to pick from.
  const int custom[8] = {ColorOfPanel(0), ColorOfPanel(1), ColorOfPanel(2), ColorOfPanel(3),
                         ColorOfPanel(4), ColorOfPanel(5), ColorOfPanel(6), ColorOfPanel(7)};
  // The eight custom colour slots get the match's current panel colours.
  for (int i = 0; i < 8; ++i)
    QColorDialog::setCustomColor(i, ColorToQColor(custom[i]));
  QColorDialog dialog(ColorToQColor(ColorOfPanel(index)), this);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  // Cancelling leaves the panel and the settings as they were.
  if (dialog.exec() != QDialog::Accepted)
    return;
  SetColorPanel(index, QColorToColor(dialog.selectedColor()));
  ControlChanged();
}

// ---- Slot actions ---------------------------------------------------------------------------

int TfrmLigaParticipants::SlotParticipantID() const
{
  // Without a current cell, or with no slot at the cell, the answer is 0.
  if (FCurrentTeam <= 0 || FCurrentPosition <= 0)
    return 0;
  const TLigaParticipantBO *slot = FSlots->FindByTeamPosition(FCurrentPosition, FCurrentTeam);
  return slot ? slot->GetParticipantID() : 0;
}

void TfrmLigaParticipants::PutIntoSlot(int participantID)
{
  TLigaParticipantBO *slot = FSlots->FindByTeamPosition(FCurrentPosition, FCurrentTeam);
  // An empty position gets a new slot before the participant is put into it.
  if (!slot)
    slot = FSlots->AddParticipant(FCurrentPosition, FCurrentTeam);
  slot->SetParticipantID(participantID);
  StoreLeague();
}

bool TfrmLigaParticipants::MarkSlotDeleted()
{
  TLigaParticipantBO *slot = FSlots->FindByTeamPosition(FCurrentPosition, FCurrentTeam);
  // False when the current cell has no slot, so nothing is marked.
  if (!slot)
    return false;
  slot->MarkDeleted();
  return true;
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
  // LigaShootOffKey builds the new text from the cell's text and the key. An ignored key is still
  // reported as handled, so it never reaches the grid.
  if (LigaShootOffKey(item->text(), key, separator, text) == TLigaShootOffKeyResult::Ignored)
    return true;
  TLigaParticipantBO *slot = FSlots->FindByTeamPosition(FCurrentPosition, FCurrentTeam);
  // Without a slot there is nothing to store; the key is swallowed.
  if (!slot)
    return true;
  // When the new text is empty, the stored shoot-off is cleared as well.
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
  // Values at or above KLigaShootOffLimit are dropped, and the cell keeps its old text.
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
  // The shoot-off offsets are cleared together with the value.
  slot->ClearShootOff();
  slot->ClearShootOffXOffset();
  slot->ClearShootOffYOffset();
  StoreLeague();
  if (QTableWidgetItem *item = sgTeam(FCurrentTeam)->item(FCurrentPosition, KShootOffColumn))
    item->setText(QString());
}

bool TfrmLigaParticipants::ValueKey(QChar key)
{
  return ShootOffKey(key);
}

void TfrmLigaParticipants::ClearValue()
{
  ClearShootOff();
}

bool TfrmLigaParticipants::eventFilter(QObject *watched, QEvent *event)
{
  // A double-click on any colour panel opens its dialog and is consumed.
  for (int i = 0; i < 8; ++i)
    if (watched == FColorPanels[i] && event->type() == QEvent::MouseButtonDblClick)
    {
      EditColor(i);
      return true;
    }
  // All other events go to the base panel's filter.
  return TTwoTeamSlotPanel::eventFilter(watched, event);
}
