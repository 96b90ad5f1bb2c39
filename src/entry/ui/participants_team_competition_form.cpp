/*
 * Drives the team match panel: one grid per team whose rows are positions, filled from the slots
 * in FSlots and the loaded result rows in FRows, where each shooter's total is raised by the
 * slot's handicap and a team total label sits under each grid. The base two-team slot panel calls
 * the overrides here to size, fill and score the grids and to find, fill and delete the slot of
 * the current cell. Edits land in FSettings and FSlots and are written by StoreTeamMatch. The
 * printed result sheet reads the stored match, so the controls are read and stored before it
 * prints. A label below the settings tells whether the export template is in the template folder,
 * and it is refreshed on load, on language change and after a failed export.
 */
#include "entry/ui/participants_team_competition_form.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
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

// Grid column 3 holds the handicap and column 4 the score with handicap; column 0 is the position,
// 1 the name and 2 the plain total.
constexpr int KHandicapColumn = 3;
constexpr int KTotalColumn = 4;
constexpr int KColumnWidths[5] = {20, 230, 34, 34, 36};

// Values up to 0.04 show as an empty cell, so a shooter without score or handicap leaves the cell
// blank; for example 0.03 gives "" while 12.5 is formatted with the pattern #0.# and the user's
// number settings.
QString ShownValue(double value)
{
  return value > 0.04 ? FormatFloat(QStringLiteral("#0.#"), value, UserFormatSettings()) : QString();
}
} // namespace

// Actions must exist before CreateControls puts them on the toolbar, and the labels must exist
// before ApplyLanguage sets their texts, so the order of these calls matters.
TfrmParticipantsTeamCompetition::TfrmParticipantsTeamCompetition(QWidget *parent)
    : TTwoTeamSlotPanelOf(parent, KHandicapColumn, false)
{
  setObjectName(QStringLiteral("frmParticipantsTeamCompetition"));
  resize(900, 420);
  CreateActions();
  CreateControls();
  ApplyLanguage();
  SetCompetition(OpenCompetitionID());
  StartPanel(QStringLiteral("frmParticipantsTeamCompetition\\"));
}

TfrmParticipantsTeamCompetition::~TfrmParticipantsTeamCompetition()
{
  FinishPanel();
}

std::function<void(const QString &)> &TfrmParticipantsTeamCompetition::OpenExportedWorkbook()
{
  // A function-local static shared by every instance; the reference is returned so a caller can
  // replace the routine, and ExportToExcel calls it only when it is not empty.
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

void TfrmParticipantsTeamCompetition::CreateActions()
{
  CreateSlotActions();
  actPrintTeamCompetitionResults = NewAction("actPrintTeamCompetitionResults", 4);
  actGEBExportToExcel = NewAction("actGEBExportToExcel");
  connect(actPrintTeamCompetitionResults, &QAction::triggered, this,
          [this]
          {
            // Without a print routine the action does nothing; UpdateActionVisibility also hides
            // it in that case.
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
  CreateToolBarAndMenus();
  FToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  FToolBar->addAction(actPrintTeamCompetitionResults);
  FToolBar->addAction(actGEBExportToExcel);

  auto *grids = new QHBoxLayout;
  // The loop builds the same column for team 1 and team 2; FTotals is indexed by team minus one,
  // which TeamTotal and ComputeTeamScores rely on.
  for (int team = 1; team <= 2; ++team)
  {
    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    QTableWidget *grid = CreateTeamGrid(team, KColumnWidths);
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
  }
  grids->addStretch(1);

  auto *fields = new QGridLayout;
  fields->setContentsMargins(4, 4, 4, 4);
  CreateTeamNameRows(FPanel, fields, 0);
  FEdClassCode = new QLineEdit(FPanel);
  FEdClassCode->setObjectName(QStringLiteral("edClassCode"));
  // The class code is written into the settings only when editing finishes, through
  // ControlChanged, not on each keystroke.
  FEdClassCode->setMaxLength(25);
  FLblClassCode = new QLabel(FPanel);
  FLblClassCode->setBuddy(FEdClassCode);
  fields->addWidget(FLblClassCode, 2, 0);
  fields->addWidget(FEdClassCode, 2, 1);
  connect(FEdClassCode, &QLineEdit::editingFinished, this, [this] { ControlChanged(); });
  // Said before the export starts: the template it looks for and where.
  FLblGebTemplate = new QLabel(FPanel);
  FLblGebTemplate->setObjectName(QStringLiteral("lblGebTemplate"));
  FLblGebTemplate->setWordWrap(true);
  FLblGebTemplate->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The template line spans three grid columns on row 3, under the class code on row 2.
  fields->addWidget(FLblGebTemplate, 3, 0, 1, 3);
  fields->setColumnMinimumWidth(1, 300);
  fields->setColumnStretch(2, 1);

  LayOutPanel(grids, nullptr, fields);
}

void TfrmParticipantsTeamCompetition::ApplyLanguage()
{
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Team competitie")));
  ApplyActionTexts(KTexts, {{actPrintTeamCompetitionResults, "actPrintTeamCompetitionResults",
                             "Team competitie resultaten", ""},
                            {actGEBExportToExcel, "actGEBExportToExcel", "Excel export",
                             "Uitslagformulier in Excel invullen"}});

  const auto label = [](QLabel *target, const char *name, const char *text)
  {
    target->setText(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(text)));
  };
  label(FLblTeam[0], "lblTeam1Name", "Thuis");
  label(FLblTeam[1], "lblTeam2Name", "Bezoekers");
  label(FLblClassCode, "lblClassCode", "Klasse");
  // Called here so the template line also switches language, since its text comes from KTexts.
  ShowGebTemplate();
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    // A grid without rows is skipped; the titles are written again from SizeGrids once SetGridRows
    // has made the rows.
    if (grid->rowCount() == 0)
      continue;
    const QString prefix = QStringLiteral("sgTeam%1.").arg(team);
    SetGridTitles(
        *grid,
        {QString(),
         KTexts.GetText(prefix + QStringLiteral("Colum2.Title"), QStringLiteral(">general.Participant")),
         KTexts.GetText(prefix + QStringLiteral("Colum3.Title"),
                        QStringLiteral(">general.TotalAbbreviation")),
         KTexts.GetText(prefix + QStringLiteral("Colum4.Title"), QStringLiteral("Hcp")),
         KTexts.GetText(prefix + QStringLiteral("Colum5.Title"), QStringLiteral(">general.Total"))});
  }
}

// ---- Panel -----------------------------------------------------------------------------

void TfrmParticipantsTeamCompetition::UpdateActionVisibility()
{
  TTwoTeamSlotPanel::UpdateActionVisibility();
  // The print action is shown only when a result print routine is registered.
  actPrintTeamCompetitionResults->setVisible(static_cast<bool>(ResultPrintServices().PrintResultGEBTeams));
}

int TfrmParticipantsTeamCompetition::Positions() const
{
  // Each count is clamped at zero before adding; for example 4 competing and 2 non-competitive
  // shooters give 6 positions, and -1 and 2 give 2.
  return std::max(0, FSettings->GetMaxTeamParticipants()) +
         std::max(0, FSettings->GetNonCompetitiveParticipants());
}

// ---- Loading -------------------------------------------------------------------------

QString TfrmParticipantsTeamCompetition::SlotRowsSQL() const
{
  return SlotRowsQuery("TeamMatchParticipants");
}

void TfrmParticipantsTeamCompetition::ShowMatch()
{
  FEdClassCode->setText(FSettings->GetClassCode());
  ShowTeamNames();
  ShowGebTemplate();
}

void TfrmParticipantsTeamCompetition::ShowGebTemplate()
{
  // The folder is taken from the looked-up file name, so the missing and old-file messages name
  // the folder that was searched.
  const TGebTemplateLookup lookup = LookUpGebTemplate(TemplateFolder());
  const QString folder = QDir::toNativeSeparators(QFileInfo(lookup.FileName).absolutePath());
  QString text;
  switch (lookup.State)
  {
  case TGebTemplateLookup::gtFound:
    text =
        KTexts
            .GetText(QStringLiteral("TextGebTemplateFound"), QStringLiteral("Excel export vult een kopie van "
                                                                            "de sjabloon \"%1\"."))
            .arg(QDir::toNativeSeparators(lookup.FileName));
    break;
  case TGebTemplateLookup::gtMissing:
    text =
        KTexts
            .GetText(QStringLiteral("TextGebTemplateMissing"),
                     QStringLiteral("Excel export zoekt de sjabloon \"GEBTemplate.xlsx\" in de map \"%1\"; "
                                    "die is daar niet gevonden."))
            .arg(folder);
    break;
  case TGebTemplateLookup::gtOldBinary:
    text =
        KTexts
            .GetText(QStringLiteral("TextGebTemplateOld"),
                     QStringLiteral("Excel export zoekt de sjabloon \"GEBTemplate.xlsx\" in de map \"%1\"; "
                                    "daar staat alleen het oude \"GEBTemplate.xls\". Sla dat in het "
                                    "spreadsheetprogramma op als .xlsx."))
            .arg(folder);
    break;
  }
  FLblGebTemplate->setText(text);
  QPalette palette = FLblGebTemplate->palette();
  // Only a found template keeps the form's normal text colour; a missing or old template shows in
  // red.
  palette.setColor(QPalette::WindowText, lookup.State == TGebTemplateLookup::gtFound
                                             ? this->palette().color(QPalette::WindowText)
                                             : QColor(Qt::red));
  FLblGebTemplate->setPalette(palette);
}

void TfrmParticipantsTeamCompetition::SizeGrids()
{
  // Rows are set first so that ApplyLanguage finds rows and writes the titles, and FitGridWidths
  // works on the final grid.
  SetGridRows(Positions());
  for (int team = 1; team <= 2; ++team)
    FTotals[team - 1]->clear();
  ApplyLanguage();
  FitGridWidths(KColumnWidths);
  for (int team = 1; team <= 2; ++team)
    FTotals[team - 1]->setMinimumWidth(sgTeam(team)->columnWidth(KTotalColumn) + 20);
}

void TfrmParticipantsTeamCompetition::FillGrids()
{
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    // Position starts at 1 because row 0 holds the column titles.
    for (int position = 1; position < grid->rowCount(); ++position)
    {
      // Every cell of the row is replaced, so a position that lost its participant or handicap
      // shows empty rather than stale text.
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
        // Cells are selectable but not editable; handicap input arrives through HandicapKey
        // instead of a cell editor.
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
  // Positions up to GetMaxTeamParticipants count toward the team total; later positions are
  // reserves whose scores are still shown but not counted.
  const int competing = FSettings->GetMaxTeamParticipants();
  for (int team = 1; team <= 2; ++team)
  {
    QTableWidget *grid = sgTeam(team);
    std::vector<double> values;
    for (int position = 1; position < grid->rowCount(); ++position)
    {
      // For example a plain total of 95 with a stored handicap of 2.5 gives 97.5 in the total
      // column; a position without a result row counts its handicap alone.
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
    // TeamMatchTotal gets the scores of the competing positions and the number of shooters in a
    // team and returns the team total shown under the grid.
    const int total = TeamMatchTotal(values, FSettings->GetParticipantsInTeam());
    // A total of zero leaves the label empty; otherwise a trailing space keeps the number off the
    // sunken frame's right edge.
    FTotals[team - 1]->setText(total > 0.04 ? ShownValue(total) + QStringLiteral(" ") : QString());
  }
}

void TfrmParticipantsTeamCompetition::ComputeScores()
{
  ComputeTeamScores();
}

QBrush TfrmParticipantsTeamCompetition::RowBrush(const QTableWidget &grid, int position) const
{
  // Reserve positions get the reserve colour, which BgrColor converts from its blue-green-red
  // form; competing positions keep the base panel's brush.
  if (position > FSettings->GetMaxTeamParticipants())
    return QBrush(BgrColor(KReserveColor));
  return TTwoTeamSlotPanel::RowBrush(grid, position);
}

// ---- Settings -------------------------------------------------------------------------

void TfrmParticipantsTeamCompetition::ReadControls()
{
  // While loading, the controls are being filled from the settings, so reading them back now would
  // write half-loaded values into FSettings.
  if (FLoading)
    return;
  FSettings->SetClassCode(FEdClassCode->text());
  ReadTeamNames();
}

void TfrmParticipantsTeamCompetition::StoreTeamMatch()
{
  StoreMatch();
}

// ---- Slot actions ---------------------------------------------------------------------------

int TfrmParticipantsTeamCompetition::SlotParticipantID() const
{
  // Zero means no participant: no current cell, or a cell whose position has no slot.
  if (FCurrentTeam <= 0 || FCurrentPosition <= 0)
    return 0;
  const TTeamMatchParticipantBO *slot = FSlots->Find(FCurrentPosition, FCurrentTeam);
  return slot ? slot->GetParticipantID() : 0;
}

void TfrmParticipantsTeamCompetition::PutIntoSlot(int participantID)
{
  TTeamMatchParticipantBO *slot = FSlots->Find(FCurrentPosition, FCurrentTeam);
  // An empty position gets a new slot, so placing a participant never fails for lack of one.
  if (!slot)
    slot = FSlots->Add(FCurrentPosition, FCurrentTeam);
  slot->SetParticipantID(participantID);
  double handicap = 0;
  bool found = false;
  {
    // The handicap lookup runs in its own transaction, committed before the match is stored.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    found = LookupTeamHandicap(*scope, participantID, handicap);
    scope.Commit();
  }
  // When no handicap is found, a reused slot keeps the handicap it already had.
  if (found)
    slot->SetHandicapScore(handicap);
  ReadControls();
  StoreTeamMatch();
}

bool TfrmParticipantsTeamCompetition::MarkSlotDeleted()
{
  TTeamMatchParticipantBO *slot = FSlots->Find(FCurrentPosition, FCurrentTeam);
  // False tells the base panel that the current cell had nothing to delete.
  if (!slot)
    return false;
  slot->MarkDeleted();
  return true;
}

// ---- Handicap entry -----------------------------------------------------------------------------

bool TfrmParticipantsTeamCompetition::HandicapKey(QChar key)
{
  // Without a cell at the current position the key is not consumed and false lets it go on.
  QTableWidgetItem *item = sgTeam(FCurrentTeam)->item(FCurrentPosition, KHandicapColumn);
  if (!item)
    return false;
  QString text;
  // Keys that TeamHandicapKey ignores are still consumed, so they never reach another handler.
  if (TeamHandicapKey(item->text(), key, text) == TTeamHandicapKeyResult::Ignored)
    return true;
  TTeamMatchParticipantBO *slot = FSlots->Find(FCurrentPosition, FCurrentTeam);
  // A position without a slot cannot hold a handicap; the key is swallowed and nothing changes.
  if (!slot)
    return true;
  if (text.isEmpty())
  {
    ClearHandicap();
    return true;
  }
  double value = 0;
  // Text that does not parse with the user's decimal separator, or a value at or above
  // KTeamHandicapLimit, is dropped and the cell keeps its old text.
  if (!TeamHandicapValue(text, UserDecimalSeparator(), value) || value >= KTeamHandicapLimit)
    return true;
  // The cell shows the typed text as it stands; it is reformatted only when the grids are filled
  // again.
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
  // The cleared handicap is stored before the cell is emptied; when there is no slot neither
  // happens.
  StoreTeamMatch();
  if (QTableWidgetItem *item = sgTeam(FCurrentTeam)->item(FCurrentPosition, KHandicapColumn))
    item->setText(QString());
}

// ---- Export ---------------------------------------------------------------------------------

void TfrmParticipantsTeamCompetition::ExportToExcel()
{
  try
  {
    // The copy is written from the match as stored in the database for this competition, not from
    // unsaved controls.
    const QString fileName = ExportGebWorkbook(VnDatabase().GetConnection(), TemplateFolder(), ExportFolder(),
                                               FSettings->GetCompetitionID());
    if (OpenExportedWorkbook())
      OpenExportedWorkbook()(fileName);
  }
  catch (const Exception &error)
  {
    // The template line says what the folder holds now.
    ShowGebTemplate();
    ShowExceptionMessage(error);
  }
}

bool TfrmParticipantsTeamCompetition::ValueKey(QChar key)
{
  // The base panel's generic value keys and clearing both go to the handicap column, the only
  // column the user types into.
  return HandicapKey(key);
}

void TfrmParticipantsTeamCompetition::ClearValue()
{
  ClearHandicap();
}
