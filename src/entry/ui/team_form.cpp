/*
 * A modal dialog for editing a team's club, discipline and class, number, name and members,
 * working directly on the TTeamEditBO it is given. The construction step copies the competition's
 * disciplines and classes and its print settings out of the cache and sorts them, then fills the
 * controls from the team. Add and Delete change the team's participant rows at once and rebuild
 * the member list from the database. OK copies the controls into the team and checks it, then
 * stores it and recalculates in one transaction. It warns about an incomplete team, closes the
 * dialog and may print the team result.
 */
#include "entry/ui/team_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/database.h"
#include "app/general_texts.h"
#include "app/language_lazy_value_lookup.h"
#include "app/main_window_services.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "entry/team_edit_bo.h"
#include "entry/team_rules.h"
#include "entry/ui/entry_lists.h"
#include "entry/ui/team_participants_form.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/ui/clubs_form.h"
#include "model/club_bo.h"
#include "model/competition_disciplines_bo.h"
#include "model/open_match_competition_settings.h"
#include "model/participant_bo.h"
#include "model/score_form_settings.h"
#include "model/vn_competition_cache.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Team"));

// One row per participant, looked up by :ParticipantID; the LEFT JOINs keep a participant whose
// class or category is missing, with those columns empty.
const QString KMemberSQL = QStringLiteral(
    "SELECT p.RegisterID, p.CompetitionDisciplineID, d.Description AS Discipline, d.DisciplineCode, "
    "p.ClassID, "
    "ca.Description AS Category, c.Description AS Class, s.LastName, s.FirstName, s.Sex FROM Participants p "
    "JOIN Shooters s ON (s.ShooterID = p.ShooterID)  JOIN CompetitionDisciplines d ON "
    "(d.CompetitionDisciplineID = p.CompetitionDisciplineID)  LEFT JOIN Classes c ON (c.ClassID = p.ClassID) "
    " "
    "LEFT JOIN Categories ca ON (ca.CategoryID = c.CategoryID) WHERE p.ParticipantID = :ParticipantID ");

// The caption comes from the key "<name>.Caption", with the given text as fallback, and the buddy
// lets the label's mnemonic focus its field.
QLabel *Label(QWidget *parent, const char *name, const char *dutch, QWidget *buddy)
{
  auto *label = new QLabel(
      KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), parent);
  label->setObjectName(QLatin1String(name));
  label->setBuddy(buddy);
  return label;
}

// AutoDefault is turned off so that Enter in a field triggers only the OK button, the one default
// button.
QPushButton *Button(QWidget *parent, const char *name, const char *dutch)
{
  auto *button = new QPushButton(
      KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  return button;
}

// Sorts by the user's locale rather than by code points, so accented names fall where a reader
// expects them.
bool LessText(const QString &a, const QString &b)
{
  return QString::localeAwareCompare(a, b) < 0;
}
} // namespace

// Returns true only when OK accepts. The team is edited in place, and Add and Delete change it
// before OK, so a cancelled dialog can still leave those changes in the object.
bool EditTeam(TTeamEditBO &team)
{
  TfrmTeam form(team);
  return form.exec() == QDialog::Accepted;
}

TfrmTeam::TfrmTeam(TTeamEditBO &team, QWidget *parent) : QDialog(parent), FTeam(team)
{
  setObjectName(QStringLiteral("frmTeam"));
  setProperty("HelpKeyword", QStringLiteral("team"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.Team")));
  // The first entry of both combo boxes, shown when no discipline or class is chosen.
  FNoneText = KTexts.GetText(QStringLiteral("forms.Team.TextNone"), QStringLiteral(">general.None"));
  // The messages of OK are read now, so that the language files list them.
  KTexts.GetText(QStringLiteral("AssociationRequired"), QStringLiteral("Vereniging is verplicht."));
  KTexts.GetText(QStringLiteral("IncorrectTeamNumber"), QStringLiteral("Team nummer moet 1 of hoger zijn."));
  KTexts.GetText(QStringLiteral("ClassRequired"), QStringLiteral("Klasse is verplicht."));
  KTexts.GetText(QStringLiteral("MaxTeamMembersExceeded"),
                 QStringLiteral("Maximum team deelnemers overschreden."));
  KTexts.GetText(
      QStringLiteral("TeamIncomplete"),
      QStringLiteral("Dit team heeft %1 van de %2 schutters die samen het teamresultaat maken; het "
                     "krijgt pas een teamresultaat als het compleet is."));

  FEdClub = new QLineEdit(this);
  FEdClub->setObjectName(QStringLiteral("edClub"));
  FEdClub->setReadOnly(true);
  FBtnChooseClub = new QPushButton(QStringLiteral("..."), this);
  FBtnChooseClub->setObjectName(QStringLiteral("btnChooseClub"));
  FBtnChooseClub->setAutoDefault(false);
  FCbDiscipline = new QComboBox(this);
  FCbDiscipline->setObjectName(QStringLiteral("cbDiscipline"));
  FCbClass = new QComboBox(this);
  FCbClass->setObjectName(QStringLiteral("cbClass"));
  FEdTeamNumber = new QLineEdit(this);
  FEdTeamNumber->setObjectName(QStringLiteral("edTeamNumber"));
  FEdTeamNumber->setMaxLength(4);
  // Digits only, up to four of them; an empty field is allowed here and rejected at OK.
  FEdTeamNumber->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
  FEdTeamName = new QLineEdit(this);
  FEdTeamName->setObjectName(QStringLiteral("edTeamName"));
  FEdTeamName->setMaxLength(48);

  FLvParticipants = new QTreeWidget(this);
  FLvParticipants->setObjectName(QStringLiteral("lvParticipants"));
  FLvParticipants->setRootIsDecorated(false);
  FLvParticipants->setHeaderLabels(
      {KTexts.GetText(QStringLiteral("lvParticipants.ColumnName"), QStringLiteral(">general.Name")),
       KTexts.GetText(QStringLiteral("lvParticipants.ColumnStartNumber"),
                      QStringLiteral(">general.StartnumberAbbreviation")),
       KTexts.GetText(QStringLiteral("lvParticipants.ColumnSex"), QStringLiteral(">general.Sex")),
       KTexts.GetText(QStringLiteral("lvParticipants.ColumnDiscipline"),
                      QStringLiteral(">general.Discipline")),
       KTexts.GetText(QStringLiteral("lvParticipants.ColumnCategoryClass"),
                      QStringLiteral(">general.CategoryClass"))});
  FLvParticipants->setColumnWidth(0, 180);
  FLvParticipants->setColumnWidth(1, 60);
  FLvParticipants->setColumnWidth(2, 70);
  FLvParticipants->setColumnWidth(3, 130);
  FLvParticipants->setMinimumSize(600, 160);

  auto *fields = new QGridLayout;
  fields->addWidget(Label(this, "lblClub", ">general.Association", FEdClub), 0, 0);
  auto *club = new QHBoxLayout;
  club->addWidget(FEdClub, 1);
  club->addWidget(FBtnChooseClub);
  fields->addLayout(club, 0, 1);
  fields->addWidget(Label(this, "lblDiscipline", ">general.Discipline", FCbDiscipline), 1, 0);
  fields->addWidget(FCbDiscipline, 1, 1);
  fields->addWidget(Label(this, "lblClassTeam", "Klasse team", FCbClass), 2, 0);
  fields->addWidget(FCbClass, 2, 1);
  fields->addWidget(Label(this, "lblTeamNumber", ">general.Number", FEdTeamNumber), 3, 0);
  fields->addWidget(FEdTeamNumber, 3, 1);
  fields->addWidget(Label(this, "lblTeamName", ">general.Name", FEdTeamName), 4, 0);
  fields->addWidget(FEdTeamName, 4, 1);
  fields->setColumnStretch(1, 1);

  auto *btnAdd = Button(this, "btnAdd", ">general.Add");
  auto *btnDelete = Button(this, "btnDelete", ">general.Delete");
  auto *btnOk = Button(this, "btnOk", ">general.Ok");
  btnOk->setDefault(true);
  auto *btnCancel = Button(this, "btnCancel", ">general.Cancel");
  auto *memberButtons = new QHBoxLayout;
  memberButtons->addWidget(btnAdd);
  memberButtons->addWidget(btnDelete);
  memberButtons->addStretch();
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(FLvParticipants, 1);
  layout->addLayout(memberButtons);
  layout->addLayout(buttons);

  connect(btnOk, &QPushButton::clicked, this, &TfrmTeam::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnAdd, &QPushButton::clicked, this, &TfrmTeam::btnAddClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmTeam::btnDeleteClick);
  connect(FBtnChooseClub, &QPushButton::clicked, this, &TfrmTeam::btnChooseClubClick);
  // A new discipline means a new class list; FillDisciplines blocks this signal and refills the
  // classes itself.
  connect(FCbDiscipline, &QComboBox::currentIndexChanged, this, [this] { FillClasses(); });
  // textEdited fires only for typing, not for setText, so only the user's own edits stop the
  // automatic name.
  connect(FEdTeamName, &QLineEdit::textEdited, this, [this] { FAutomaticName = false; });
  // Leaving the number field rebuilds the name as "club number", but only after a club was chosen
  // in this dialog and the name not typed since.
  connect(FEdTeamNumber, &QLineEdit::editingFinished, this,
          [this]
          {
            if (FAutomaticName)
              SetAutomaticName();
          });

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  // The editor works on its own copy of the competition's classes and of
  // its print settings: a refresh of the cache while it is open changes
  // nothing here.
  {
    TVnCompetitionCache &cache = VnCompetitionCache();
    // Locked by hand, so the catch block unlocks before the exception goes on and the cache is
    // never left locked.
    cache.Lock();
    try
    {
      const TCompetitionDisciplinesBO &disciplines = cache.GetCompetitionDisciplines();
      for (int i = 0; i < disciplines.GetCount(); ++i)
      {
        const TCompetitionDiscipline *discipline = disciplines.GetDiscipline(i);
        TDisciplineEntry entry{
            discipline->GetCompetitionDisciplineID(),
            CompetitionDisciplineText(discipline->GetDescription(), discipline->GetDisciplineCode()),
            {}};
        for (int c = 0; c < discipline->GetCategoryCount(); ++c)
        {
          const TCompetitionCategory *category = discipline->GetCategory(c);
          for (int k = 0; k < category->GetClassCount(); ++k)
          {
            const TCompetitionClass *cls = category->GetClass(k);
            // The class text is "category - class", or the category alone when the class has no
            // description.
            QString text = category->GetDescription();
            if (!cls->GetDescription().isEmpty())
              text += QStringLiteral(" - ") + cls->GetDescription();
            entry.Classes.push_back({cls->GetClassID(), text});
          }
        }
        FDisciplines.push_back(std::move(entry));
      }
      const TScoreFormSettings &print = cache.GetSettings().GetScoreFormSettings();
      FAutoPrintTeam = print.GetAutoPrintTeam();
      FAutoPrintTelburo = print.GetAutoPrintTelburo();
    }
    catch (...)
    {
      cache.Unlock();
      throw;
    }
    cache.Unlock();
  }
  // Stable sort, so disciplines or classes with equal texts keep the cache's order.
  std::stable_sort(FDisciplines.begin(), FDisciplines.end(),
                   [](const TDisciplineEntry &a, const TDisciplineEntry &b)
                   { return LessText(a.Text, b.Text); });
  for (TDisciplineEntry &discipline : FDisciplines)
    std::stable_sort(discipline.Classes.begin(), discipline.Classes.end(),
                     [](const TClassEntry &a, const TClassEntry &b) { return LessText(a.Text, b.Text); });

  FillDisciplines();
  ShowClub();
  FEdTeamNumber->setText(QString::number(FTeam.GetTeamNumber()));
  // A new team with a club gets a proposed name such as "Club - Town 1". It stays a one-off:
  // FAutomaticName is set false below, and only SetClub turns automatic naming on.
  if (FTeam.IsNew() && !FEdClub->text().isEmpty())
    FEdTeamName->setText(FEdClub->text() + QLatin1Char(' ') + FEdTeamNumber->text());
  else
    FEdTeamName->setText(FTeam.GetTeamName());
  FAutomaticName = false;
  FillMembers();
}

void TfrmTeam::FillDisciplines()
{
  {
    // Signals are blocked while the list is rebuilt, so FillClasses runs once, explicitly, after
    // the selection is settled.
    const QSignalBlocker blocker(FCbDiscipline);
    FCbDiscipline->clear();
    FCbDiscipline->addItem(FNoneText, 0);
    int selected = 0;
    for (const TDisciplineEntry &discipline : FDisciplines)
    {
      FCbDiscipline->addItem(discipline.Text, discipline.CompetitionDisciplineID);
      // The selected discipline is the one whose classes include the team's class; if several do,
      // the last one in sorted order wins, and with none the "none" entry stays selected.
      for (const TClassEntry &cls : discipline.Classes)
        if (cls.ClassID == FTeam.GetClassID())
          selected = FCbDiscipline->count() - 1;
    }
    FCbDiscipline->setCurrentIndex(selected);
  }
  FillClasses();
}

// With "none" selected the discipline ID is 0, so only the "none" entry with class ID -1 is
// listed; a team class not in this discipline leaves "none" selected.
void TfrmTeam::FillClasses()
{
  const QSignalBlocker blocker(FCbClass);
  FCbClass->clear();
  FCbClass->addItem(FNoneText, -1);
  const int disciplineID = FCbDiscipline->currentData().toInt();
  int selected = 0;
  for (const TDisciplineEntry &discipline : FDisciplines)
    if (discipline.CompetitionDisciplineID == disciplineID && disciplineID > 0)
      for (const TClassEntry &cls : discipline.Classes)
      {
        FCbClass->addItem(cls.Text, cls.ClassID);
        if (cls.ClassID == FTeam.GetClassID())
          selected = FCbClass->count() - 1;
      }
  FCbClass->setCurrentIndex(selected);
}

// -1 both for the "none" entry and for an empty combo box, which OK rejects as a missing class.
int TfrmTeam::SelectedClassID() const
{
  return FCbClass->currentIndex() < 0 ? -1 : FCbClass->currentData().toInt();
}

void TfrmTeam::ShowClub()
{
  QString text;
  // A null, zero or negative club ID shows an empty field without reading the database.
  if (!FTeam.IsClubIDNull() && FTeam.GetClubID() > 0)
  {
    TClubBO club;
    club.SetClubID(FTeam.GetClubID());
    TFwTransactionScope scope(VnDatabase().GetConnection());
    // A club that cannot be loaded also leaves the field empty; the club ID on the team is left
    // unchanged.
    if (scope->Load(club))
    {
      text = club.GetClubName();
      if (!club.GetClubCity().isEmpty())
        text += QStringLiteral(" - ") + club.GetClubCity();
    }
    scope.Commit();
  }
  FEdClub->setText(text);
}

void TfrmTeam::SetAutomaticName()
{
  FEdTeamName->setText(FEdClub->text() + QLatin1Char(' ') + FEdTeamNumber->text());
}

// Choosing a club always rebuilds the name and turns automatic naming on, so later number changes
// keep the name in step.
void TfrmTeam::SetClub(int clubID)
{
  FTeam.SetClubID(clubID);
  ShowClub();
  SetAutomaticName();
  FAutomaticName = true;
}

void TfrmTeam::btnChooseClubClick()
{
  TClubBO club;
  if (ChooseClub(club))
    SetClub(club.GetClubID());
}

void TfrmTeam::FillMembers()
{
  FLvParticipants->clear();
  TFwTransactionScope scope(VnDatabase().GetConnection());
  // One prepared query is reused for every member: it is closed, given the next participant ID and
  // opened again.
  const std::unique_ptr<TFwQuery> query = scope->CreateQuery(KMemberSQL);
  for (int i = 0; i < FTeam.GetParticipantCount(); ++i)
  {
    const TParticipantBO *participant = FTeam.GetParticipant(i);
    // Deleted rows are skipped, but the item keeps the index into the team's full participant
    // list, which is what Delete needs.
    if (participant->IsDeleted())
      continue;
    auto *item = new QTreeWidgetItem(FLvParticipants);
    item->setData(0, Qt::UserRole, i);
    query->Close();
    scope->SetParamAsInteger(*query, QStringLiteral("ParticipantID"), participant->GetParticipantID());
    query->Open();
    // A participant the query cannot find still gets a row, with empty texts, so it can still be
    // removed.
    if (!query->Eof())
    {
      item->setText(0, query->AsString(QStringLiteral("LastName")) + QStringLiteral(", ") +
                           query->AsString(QStringLiteral("FirstName")));
      if (!query->IsNull(QStringLiteral("RegisterID")))
        item->setText(1, QString::number(query->AsInteger(QStringLiteral("RegisterID"))));
      item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
      item->setText(2, GetSexText(query->AsString(QStringLiteral("Sex"))));
      item->setText(3, query->AsString(QStringLiteral("Discipline")));
      const QString cls = query->AsString(QStringLiteral("Class"));
      const QString category = query->AsString(QStringLiteral("Category"));
      // Category "Seniors" with class "A" gives "Seniors A"; an empty class shows only the
      // category.
      item->setText(4, cls.isEmpty() ? category : (category + QLatin1Char(' ') + cls).trimmed());
    }
    // A participant whose team ID was cleared by Delete stays listed in red and struck out until
    // the team is stored.
    if (participant->IsTeamIDNull())
      for (int column = 0; column < FLvParticipants->columnCount(); ++column)
      {
        item->setForeground(column, Qt::red);
        QFont font = item->font(column);
        font.setStrikeOut(true);
        item->setFont(column, font);
      }
  }
  query->Close();
  scope.Commit();
}

void TfrmTeam::ReadControls()
{
  FTeam.SetClassID(SelectedClassID());
  bool ok = false;
  const int number = FEdTeamNumber->text().toInt(&ok);
  // An empty or non-numeric number is stored as 1 here; OK checks the field's text itself, so it
  // is still rejected there.
  FTeam.SetTeamNumber(ok ? number : 1);
  FTeam.SetTeamName(FEdTeamName->text());
}

void TfrmTeam::btnAddClick()
{
  // Copied first, so the participant chooser sees the team with the class and number now on
  // screen.
  ReadControls();
  TParticipantBO chosen;
  if (!ChooseTeamParticipant(chosen, FTeam))
    return;
  // A participant already in the list, for example one struck out by Delete, is reused rather than
  // added twice.
  TParticipantBO *row = FTeam.FindParticipant(chosen.GetParticipantID());
  if (!row)
  {
    // A copy of the stored row: it is written with the team as an update.
    row = FTeam.AddParticipant();
    row->SetParticipantID(chosen.GetParticipantID());
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(*row);
    scope.Commit();
  }
  // Setting 0 instead of null marks the row as a member again, so FillMembers no longer shows it
  // struck out.
  row->SetTeamID(0);
  FillMembers();
}

void TfrmTeam::btnDeleteClick()
{
  QTreeWidgetItem *item = FLvParticipants->currentItem();
  if (!item)
    return;
  // The stored index points into the team's participant list, not at the visible row.
  FTeam.GetParticipant(item->data(0, Qt::UserRole).toInt())->ClearTeamID();
  FillMembers();
}

void TfrmTeam::btnOkClick()
{
  ReadControls();
  int maximum = 0;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    // The member maximum depends on the class just read from the controls.
    maximum = TeamMemberMaximum(*scope, FTeam.GetClassID());
    scope.Commit();
  }
  // Every failed check is collected and shown in one message, one line each; nothing is stored
  // while any check fails.
  QStringList errors;
  if (FTeam.IsClubIDNull() || FTeam.GetClubID() < 1)
    errors << KTexts.GetText(QStringLiteral("AssociationRequired"),
                             QStringLiteral("Vereniging is verplicht."));
  bool ok = false;
  int number = FEdTeamNumber->text().toInt(&ok);
  if (!ok)
    number = 0;
  if (number < 1)
    errors << KTexts.GetText(QStringLiteral("IncorrectTeamNumber"),
                             QStringLiteral("Team nummer moet 1 of hoger zijn."));
  // The "none" class (-1) fails here as well.
  if (FTeam.GetClassID() < 1)
    errors << KTexts.GetText(QStringLiteral("ClassRequired"), QStringLiteral("Klasse is verplicht."));
  // With a maximum of 3, a team with 4 members is refused.
  if (FTeam.GetMemberCount() > maximum)
    errors << KTexts.GetText(QStringLiteral("MaxTeamMembersExceeded"),
                             QStringLiteral("Maximum team deelnemers overschreden."));
  if (!errors.isEmpty())
  {
    ShowErrorMessage(errors.join(QStringLiteral("\r\n")));
    return;
  }
  int required = 0;
  {
    // Storing, recalculating and reading the required member count share one transaction.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    StoreTeamAndRecalculate(*scope, FTeam);
    required = TeamMemberRequired(*scope, FTeam.GetClassID());
    scope.Commit();
  }
  // Stored all the same (members may follow later), but the user learns now
  // why the team has no total yet. A team without members is one being set
  // up: it is made from the participant editor for the participant who joins
  // it next, and its members follow one by one, so it is not told.
  if (FTeam.GetMemberCount() > 0 && FTeam.GetMemberCount() < required)
    ShowWarningMessage(KTexts
                           .GetText(QStringLiteral("TeamIncomplete"),
                                    QStringLiteral("Dit team heeft %1 van de %2 schutters die samen het "
                                                   "teamresultaat maken; het krijgt pas een teamresultaat "
                                                   "als het compleet is."))
                           .arg(FTeam.GetMemberCount())
                           .arg(required));
  // Printing happens after accept, so the dialog is already finished when the print runs. With the
  // Telburo setting on, the same team result is printed a second time.
  accept();
  const auto &print = ResultPrintServices().PrintTeamResult;
  if (FAutoPrintTeam && print)
  {
    print(FTeam.GetTeamID());
    if (FAutoPrintTelburo)
      print(FTeam.GetTeamID());
  }
}
