/*
 * Merges several shooters into one base shooter. The top panel shows the base shooter's details,
 * read by ShowBase. The grid lists the other shooters in FMergeList, and LoadGrid queries them
 * again after every change to the list or to the base. Add picks a shooter through ChooseShooter,
 * Delete removes the current grid row from the list, and Set as base makes the current row the
 * base. OK asks for confirmation, runs StoreShooterMerge in one transaction and reports how many
 * shooters were merged.
 */
#include "masterdata/ui/shooter_merge_form.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/dataset_field.h"
#include "app/general_texts.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/query_dataset_provider.h"
#include "app/ui/db_grid.h"
#include "app/ui/dialog_buttons.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/ui/shooters_form.h"
#include "model/club_bo.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/country_bo.h"
#include "model/shooter_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ShooterMerge"));

// The base panel: caption, its key and the Dutch default.
const struct
{
  const char *Name;
  const char *Dutch;
} KBaseFields[] = {{"lblFirstName", ">general.FirstName"},
                   {"lblLastName", ">general.LastName"},
                   {"lblAddress", ">general.Address"},
                   {"lblPostalCode", ">general.Postalcode"},
                   {"lblCity", ">general.City"},
                   {"lblCountry", ">general.Country"},
                   {"lblSex", ">general.Sex"},
                   {"lblBirthdate", ">general.Birthdate"},
                   {"lblAssociation", ">general.Association"}};

// Gives 0 when the current competition is not a stored one. The value feeds the :CompetitionID
// parameter of the licence procedure in LoadGrid.
int CurrentCompetitionID()
{
  const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
  return competition.IsExisting() ? competition.GetCompetitionID() : 0;
}
} // namespace

bool MergeShooters(int shooterID)
{
  TfrmShooterMerge form(shooterID);
  return form.exec() == QDialog::Accepted;
}

TfrmShooterMerge::TfrmShooterMerge(int baseShooterID, QWidget *parent)
    : QDialog(parent), FBaseShooterID(baseShooterID), FDataSet(std::make_unique<TCvClientDataset>())
{
  setObjectName(QStringLiteral("frmShooterMerge"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Samenvoegen schutters")));

  auto *lblBaseShooter = new QLabel(
      KTexts.GetText(QStringLiteral("lblBaseShooter.Caption"), QStringLiteral("Basis schutter")), this);
  lblBaseShooter->setObjectName(QStringLiteral("lblBaseShooter"));
  QFont bold = lblBaseShooter->font();
  bold.setBold(true);
  lblBaseShooter->setFont(bold);
  auto *base = new QGridLayout;
  base->addWidget(lblBaseShooter, 0, 0, 1, 2);
  // Row 0 holds the heading, so value labels start at row 1 and go into FBaseValues at row - 1.
  // The nine fields fill indexes 0 to 8 in KBaseFields order, which is also the order of the
  // values array in ShowBase.
  int row = 1;
  for (const auto &field : KBaseFields)
  {
    auto *caption = new QLabel(KTexts.GetText(QLatin1String(field.Name) + QStringLiteral(".Caption"),
                                              QString::fromUtf8(field.Dutch)),
                               this);
    caption->setObjectName(QLatin1String(field.Name));
    auto *value = new QLabel(this);
    // "lblFirstName" shows its value in "txtFirstName".
    value->setObjectName(QStringLiteral("txt") + QLatin1String(field.Name + 3));
    base->addWidget(caption, row, 0);
    base->addWidget(value, row, 1);
    FBaseValues[row - 1] = value;
    ++row;
  }
  base->setColumnStretch(1, 1);

  auto *lblMergeWith = new QLabel(
      KTexts.GetText(QStringLiteral("lblMergeWith.Caption"), QStringLiteral("Samenvoegen met")), this);
  lblMergeWith->setObjectName(QStringLiteral("lblMergeWith"));
  lblMergeWith->setFont(bold);

  FGrid = new TCvDBGrid(this);
  FGrid->setObjectName(QStringLiteral("grdShooters"));
  FGrid->SetDataSet(FDataSet.get());
  FGrid->SetRegRootKey(QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\") + objectName());
  FGrid->SetRegSection(QStringLiteral("Shooters"));
  FGrid->SetLocateFields(QStringLiteral("ShooterID"));

  auto *actions = new QHBoxLayout;
  // Each action gets a translated caption and a member slot, appears as a text-only tool button in
  // the action row, and is added to the dialog so its shortcut works within it.
  const auto action = [&](const char *name, const char *dutch, void (TfrmShooterMerge::*slot)())
  {
    auto *act = new QAction(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    act->setObjectName(QLatin1String(name));
    connect(act, &QAction::triggered, this, slot);
    auto *button = new QToolButton(this);
    button->setDefaultAction(act);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actions->addWidget(button);
    addAction(act);
  };
  action("actShooterMergeAdd", ">general.Add", &TfrmShooterMerge::ShooterMergeAddClick);
  action("actShooterMergeDelete", ">general.Delete", &TfrmShooterMerge::ShooterMergeDeleteClick);
  action("actShooterMergeSetAsBase", "Zet als basis", &TfrmShooterMerge::ShooterMergeSetAsBaseClick);
  actions->addStretch();

  TOkCancelOptions okCancelOptions;
  // OK is created as a non-default button.
  okCancelOptions.OkDefault = false;
  QHBoxLayout *buttons = NewOkCancelRow(
                             *this, KTexts, [this] { btnOkClick(); }, okCancelOptions)
                             .Row;

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(base);
  layout->addWidget(lblMergeWith);
  layout->addLayout(actions);
  layout->addWidget(FGrid, 1);
  layout->addLayout(buttons);
  resize(800, 500);

  // The question of OK is read now, so that the language files list it.
  FAreYouSureToMerge = KTexts.GetText(
      QStringLiteral("AreYouSureToMerge"),
      QStringLiteral("Weet u zeker dat deze schutters samengevoegd kunnen worden tot 1 schutter?"));
  FManText = GetSexText(QStringLiteral("M"));
  FWomanText = GetSexText(QStringLiteral("F"));
  // The base ID goes into the list before the grid loads. MergedIDs leaves it out of the grid, and
  // btnOkClick counts it as the one list entry that is not merged.
  FMergeList.Add(FBaseShooterID);
  ShowBase();
  LoadGrid();
}

TfrmShooterMerge::~TfrmShooterMerge()
{
  FGrid->SaveSettings();
}

void TfrmShooterMerge::ShowBase()
{
  TShooterBO shooter;
  shooter.SetShooterID(FBaseShooterID);
  TCountryBO country;
  TClubBO club;
  TFwTransactionScope scope(VnDatabase().GetConnection());
  // When the base is not found, its country and club are not loaded and the panel stays cleared.
  const bool found = scope->Load(shooter);
  if (found)
  {
    country.SetCountryID(shooter.GetCountryID());
    scope->Load(country);
    club.SetClubID(shooter.GetMainClubID());
    scope->Load(club);
  }
  scope.Commit();
  for (QLabel *value : FBaseValues)
    value->clear();
  if (!found)
    return;
  // The code is trimmed and upper-cased, so "m " shows the man text; any other code shows nothing.
  const QString sex = shooter.GetSex().trimmed().toUpper();
  const QString values[] = {
      shooter.GetFirstName(),
      shooter.GetLastName(),
      shooter.GetAddress(),
      shooter.GetPostalCode(),
      shooter.GetCity(),
      country.GetCountryName(),
      sex == QLatin1String("M")   ? FManText
      : sex == QLatin1String("F") ? FWomanText
                                  : QString(),
      shooter.IsBirthDateNull()
          ? QString()
          : FormatDateTime(QStringLiteral("ddddd"), shooter.GetBirthDate(), UserFormatSettings()),
      club.GetClubName() + QStringLiteral(" - ") + club.GetClubCity()};
  for (int i = 0; i < 9; ++i)
    FBaseValues[i]->setText(values[i]);
}

QString TfrmShooterMerge::MergedIDs() const
{
  // Formatted from the integer keys only, never from grid text.
  QStringList ids;
  for (int i = 0; i < FMergeList.GetCount(); ++i)
  {
    const int id = FMergeList.GetShooterID(i);
    if (id > 0 && id != FBaseShooterID)
      ids << QString::number(id);
  }
  // With no other shooters, "0" keeps the IN list from being empty.
  return ids.isEmpty() ? QStringLiteral("0") : ids.join(QStringLiteral(", "));
}

void TfrmShooterMerge::LoadGrid()
{
  // Only the competition is bound; the ID list comes from MergedIDs. The procedure is joined to
  // each shooter with ON (1 = 1) to bring in that shooter's licence in the current competition.
  const QString sql =
      QStringLiteral(
          "SELECT s.ShooterID, s.LastName, s.FirstName || ' ' || s.MiddleName AS FirstName,  "
          "csl.CompetitionLicense, s.Address, s.PostalCode, s.City,  s.Sex, cl.ClubName || ' - ' || "
          "cl.ClubCity "
          "AS ClubName,  s.MainClubID, co.CountryName, s.EMail"
          " FROM Shooters s  LEFT JOIN Countries co ON (co.CountryID = s.CountryID)  LEFT JOIN Clubs cl ON "
          "(cl.ClubID = s.MainClubID)  LEFT JOIN SP_CompetitionShooterLicenses(:CompetitionID, s.ShooterID) "
          "csl "
          "ON (1 = 1)"
          " WHERE s.ShooterID IN (") +
      MergedIDs() + QStringLiteral(") ");
  // The position is saved before the reload and restored at the end, so the cursor returns to the
  // same ShooterID. Settings are saved only from an open dataset.
  FGrid->SavePosition();
  if (FDataSet->Active())
    FGrid->SaveSettings();
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    std::unique_ptr<TFwQuery> query = scope->CreateQuery(sql);
    // The provider is attached only for the open and is detached on both success and failure, so
    // the dataset never keeps the query, which ends with the scope.
    FDataSet->SetProvider(QueryDatasetProvider(*query));
    try
    {
      FDataSet->Close();
      scope->SetParamAsInteger(*query, QStringLiteral("CompetitionID"), CurrentCompetitionID());
      FDataSet->Open();
      scope.Commit();
    }
    catch (...)
    {
      FDataSet->SetProvider(TCvDatasetProvider());
      throw;
    }
    FDataSet->SetProvider(TCvDatasetProvider());
  }

  const QString columns = QStringLiteral("grdData.Columns.");
  const struct
  {
    const char *Field;
    const char *Key;
    const char *Title;
    bool Visible;
    int Width;
  } titles[] = {{"ShooterID", "ShooterID", "ID", false, 0},
                {"FirstName", "FirstName", "Voornaam", true, 100},
                {"LastName", "LastName", "Achternaam", true, 100},
                {"Address", "Address", "Adres", true, 100},
                {"PostalCode", "PostalCode", "Postcode", true, 50},
                {"City", "City", "Plaats", true, 100},
                {"CountryName", "Country", ">general.Country", true, 100},
                {"Sex", "Sex", ">general.Sex", true, 50},
                {"ClubName", "Association", ">general.Association", true, 150},
                {"MainClubID", "MainClubID", "ClubID", false, 0},
                {"CompetitionLicense", "License", ">general.License", true, 60},
                {"EMail", "EMail", "E-mail", true, 100}};
  // The position grows only for columns that were found, so the visible order follows this table.
  int position = 0;
  for (const auto &title : titles)
  {
    const int column = FGrid->FindColumn(QLatin1String(title.Field));
    if (column < 0)
      continue;
    FGrid->SetColumnTitle(column,
                          KTexts.GetText(columns + QLatin1String(title.Key), QString::fromUtf8(title.Title)));
    FGrid->SetColumnVisible(column, title.Visible);
    if (title.Width > 0)
      FGrid->SetColumnWidth(column, std::max(title.Width, FGrid->TitleWidth(FGrid->ColumnTitle(column))));
    FGrid->SetColumnIndex(column, position++);
  }
  // The Sex column shows the man or woman text instead of the stored code, by the same rule as
  // ShowBase.
  if (TCvField *sex = FDataSet->FindField(QStringLiteral("Sex")))
    sex->SetOnGetText(
        [this](const TCvField &, const QVariant &value)
        {
          const QString code = value.toString().trimmed().toUpper();
          return code == QLatin1String("M") ? FManText : code == QLatin1String("F") ? FWomanText : QString();
        });
  // Stored user settings are loaded after the defaults above, so they take precedence.
  FGrid->LoadSettings();
  FGrid->RestorePosition();
}

int TfrmShooterMerge::CurrentShooterID() const
{
  // 0 means there is no current row; the callers ignore IDs of 0 or less.
  if (!FDataSet->Active() || FDataSet->IsEmpty())
    return 0;
  return FDataSet->FieldByName(QStringLiteral("ShooterID")).AsInteger();
}

void TfrmShooterMerge::ShooterMergeAddClick()
{
  TShooterBO shooter;
  if (!ChooseShooter(shooter, 0))
    return;
  FMergeList.Add(shooter.GetShooterID());
  LoadGrid();
}

void TfrmShooterMerge::ShooterMergeDeleteClick()
{
  const int id = CurrentShooterID();
  if (id <= 0)
    return;
  FMergeList.Remove(id);
  LoadGrid();
}

void TfrmShooterMerge::ShooterMergeSetAsBaseClick()
{
  const int id = CurrentShooterID();
  if (id <= 0)
    return;
  // The new base comes from the grid, so it is already in the list. The old base stays in the
  // list, and after the reload MergedIDs shows it in the grid as a shooter to merge.
  FBaseShooterID = id;
  ShowBase();
  LoadGrid();
}

void TfrmShooterMerge::btnOkClick()
{
  // OK always asks; with only the base in the list, Yes stores the base
  // unchanged and closes the dialog, as any merge does.
  if (AskQuestion(FAreYouSureToMerge) != mrYes)
    return;
  TFwTransactionScope scope(VnDatabase().GetConnection());
  StoreShooterMerge(*scope, FBaseShooterID, FMergeList);
  scope.Commit();
  // The base is always in the list; the others were merged into it. Where
  // there were none, there is nothing done to report.
  const int merged = FMergeList.GetCount() - 1;
  if (merged > 0)
    ShowInformationMessage(
        Format(KTexts.GetText(QStringLiteral("MergeReady"),
                              QStringLiteral("%d schutter(s) samengevoegd met de basis schutter.")),
               {merged}));
  accept();
}
