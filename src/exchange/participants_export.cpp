/*
 * Builds a participants export. The constructor fills a catalogue of field links, each pairing an
 * SQL expression with a field name and captions. BuildExportQuery turns the chosen links, an
 * optional filter and a sort text into one SELECT over the participants, optionally joined by
 * UNION ALL with the program lanes that have no participant. It binds the parameters, reads every
 * row into memory, sorts the rows there and numbers them. WriteParticipantsCSV then writes the
 * leading columns of that result under the given captions.
 */
#include "exchange/participants_export.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "app/folders.h"
#include "app/language_lazy_value_lookup.h"
#include "app/x_data_interface.h"
#include "entry/vn_filter.h"
#include "framework/exceptions.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_management.h"
#include "model/input_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/output_settings.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"

namespace
{
// Every caption and the three sex texts are read through this lookup, each call giving its own
// default text.
const TLanguageLazyValueLookup KTexts(QStringLiteral("reports.ParticipantsExport"));

// Shooters and CompetitionDisciplines are inner joins, so a participant without either row is left
// out. Every other table is a LEFT JOIN, so a missing club, lane, team, weapon or total only
// leaves its columns null. Only TotalNumber 0 totals are joined, and fss is the shot numbered one
// past the final's shot count. The text ends in a space because the WHERE is appended directly.
const QString KParticipantsFrom = QStringLiteral(
    "FROM Participants p JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  JOIN CompetitionDisciplines cd "
    "ON "
    "(cd.CompetitionDisciplineID = p.CompetitionDisciplineID)  LEFT JOIN Clubs cl ON (cl.ClubID = p.ClubID)  "
    "LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1)  LEFT JOIN "
    "SP_CompetitionClubLicenses(p.CompetitionID, p.ClubID) ccl ON (1 = 1)  LEFT JOIN Lanes l ON "
    "(l.ParticipantID "
    "= p.ParticipantID)  LEFT JOIN Programs pr ON (pr.ProgramID = l.ProgramID)  LEFT JOIN Classes cla ON "
    "(cla.ClassID = p.ClassID)  LEFT JOIN Categories cat ON (cat.CategoryID = cla.CategoryID)  LEFT JOIN "
    "PersonalTotals pt ON (pt.ParticipantID = p.ParticipantID and pt.TotalNumber = 0)  LEFT JOIN FinalTotals "
    "ft "
    "ON (ft.ParticipantID = p.ParticipantID and ft.TotalNumber = 0)  LEFT JOIN Finals f ON (f.FinalID = "
    "ft.FinalID)  LEFT JOIN FinalShots fss ON (fss.FinalID = ft.FinalID and fss.FinalNumber = ft.FinalNumber "
    "and    fss.ShotNumber = (f.Shots + 1))  LEFT JOIN Teams t ON (t.TeamID = p.TeamID) LEFT JOIN Classes "
    "tcl "
    "ON (tcl.ClassID = t.ClassID) LEFT JOIN Categories tca ON (tca.CategoryID = tcl.CategoryID)  LEFT JOIN "
    "ShooterWeapons swm ON (swm.ShooterWeaponID = p.ShooterWeaponID)  LEFT JOIN ShooterWeapons sws ON "
    "(sws.ShooterWeaponID = p.ShooterWeaponSpareID) ");

// The program lanes, with every table of the participant part joined the
// same way, so that a lane without participant has every column (empty).
const QString KLanesFrom = QStringLiteral(
    "FROM Programs pr  JOIN Lanes l ON (l.ProgramID = pr.ProgramID)  LEFT JOIN Participants p ON "
    "(p.ParticipantID = l.ParticipantID)  LEFT JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  LEFT JOIN "
    "CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = p.CompetitionDisciplineID)  LEFT JOIN Clubs "
    "cl "
    "ON (cl.ClubID = p.ClubID)  LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON "
    "(1 "
    "= 1)  LEFT JOIN SP_CompetitionClubLicenses(p.CompetitionID, p.ClubID) ccl ON (1 = 1)  LEFT JOIN Classes "
    "cla ON (cla.ClassID = p.ClassID)  LEFT JOIN Categories cat ON (cat.CategoryID = cla.CategoryID)  LEFT "
    "JOIN "
    "PersonalTotals pt ON (pt.ParticipantID = p.ParticipantID and pt.TotalNumber = 0)  LEFT JOIN FinalTotals "
    "ft "
    "ON (ft.ParticipantID = p.ParticipantID and ft.TotalNumber = 0)  LEFT JOIN Finals f ON (f.FinalID = "
    "ft.FinalID)  LEFT JOIN FinalShots fss ON (fss.FinalID = ft.FinalID and fss.FinalNumber = ft.FinalNumber "
    "and    fss.ShotNumber = (f.Shots + 1))  LEFT JOIN Teams t ON (t.TeamID = p.TeamID) LEFT JOIN Classes "
    "tcl "
    "ON (tcl.ClassID = t.ClassID) LEFT JOIN Categories tca ON (tca.CategoryID = tcl.CategoryID)  LEFT JOIN "
    "ShooterWeapons swm ON (swm.ShooterWeaponID = p.ShooterWeaponID)  LEFT JOIN ShooterWeapons sws ON "
    "(sws.ShooterWeaponID = p.ShooterWeaponSpareID) ");

// Appended after the WHERE. When a participant has no final total, ft is null, the comparison is
// not true and the row drops out, so only participants with a final total remain.
const QString KFinalists = QStringLiteral("and ft.ParticipantID >= 0 ");

// The sex texts come from the language file: they are bound, never written
// into the statement.
const QString KSexExpression = QStringLiteral(
    "CASE s.Sex WHEN 'F' THEN CAST(:SexWoman AS VARCHAR(100)) WHEN 'M' THEN CAST(:SexMan AS VARCHAR(100)) "
    "ELSE CAST(:SexUnknown AS VARCHAR(100)) END");

// Bool counts as a number, so true and false sort as 1 and 0. A text holding digits is not a
// number here and is compared as text.
bool IsNumber(const QVariant &value)
{
  switch (value.typeId())
  {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Double:
  case QMetaType::Float:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Bool:
    return true;
  default:
    return false;
  }
}

// Nulls first, numbers by value, dates by time, texts as the user's locale
// orders them.
int CompareValues(const QVariant &a, const QVariant &b)
{
  // An invalid variant and a null variant both count as null. Two nulls are equal, and a null
  // sorts before any value; SortRows reverses this when descending, which puts nulls last.
  const bool nullA = !a.isValid() || a.isNull();
  const bool nullB = !b.isValid() || b.isNull();
  if (nullA || nullB)
    return nullA == nullB ? 0 : (nullA ? -1 : 1);
  // Mixed numeric types are compared as doubles. For example, Int 9 against Double 10.5 gives -1.
  if (IsNumber(a) && IsNumber(b))
  {
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // Dates and date-times are compared by time only when both sides have the same type; a date
  // against a date-time falls through to the text comparison.
  if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate)
    return a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate() ? 1 : 0);
  if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime)
    return a.toDateTime() < b.toDateTime() ? -1 : (b.toDateTime() < a.toDateTime() ? 1 : 0);
  // The locale comparison may return any negative or positive value, not just -1 or 1. Callers
  // only look at the sign.
  return QString::localeAwareCompare(a.toString(), b.toString());
}

// Null becomes an empty cell. Dates are written day-month-year with dashes, date-times add the
// clock time, and every other value is written as its string form.
QString TextOf(const QVariant &value)
{
  if (!value.isValid() || value.isNull())
    return QString();
  if (value.typeId() == QMetaType::QDate)
    return value.toDate().toString(QStringLiteral("dd-MM-yyyy"));
  if (value.typeId() == QMetaType::QDateTime)
    return value.toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
  return value.toString();
}
} // namespace

// ColumnCaption starts equal to the caption. The link is held by a unique_ptr, so the returned
// reference, and the pointers BuildSelectList takes, stay valid when more links are added.
TFieldLink &TFieldLinks::Add(const QString &expression, const QString &fieldName, bool selectable,
                             const QString &caption)
{
  auto link = std::make_unique<TFieldLink>();
  link->SQLExpression = expression;
  link->FieldName = fieldName;
  link->Selectable = selectable;
  link->Caption = caption;
  link->ColumnCaption = caption;
  FItems.push_back(std::move(link));
  return *FItems.back();
}

// Case-insensitive search that returns the first matching link, or -1 when none matches.
int TFieldLinks::Find(const QString &fieldName) const
{
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i).FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

// The names come from the query's result fields and are matched without regard to case, so
// "PersonalTotal" finds a column reported as "PERSONALTOTAL". Returns -1 when no column matches.
int TParticipantsExportData::FieldIndex(const QString &name) const
{
  for (int i = 0; i < FieldNames.size(); ++i)
    if (FieldNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

// Both settings are read under the cache lock. They must be set before BuildFieldCatalogue,
// because the RegisterID expression depends on FUseRegisterCode; FIncludingFinal is read later by
// SortNames.
TParticipantsExport::TParticipantsExport()
{
  TVnCompetitionCache &cache = VnCompetitionCache();
  TVnCacheLocker<TVnCompetitionCache> lock(cache);
  FUseRegisterCode = cache.GetSettings().GetInputSettings().GetUseRegisterCode();
  FIncludingFinal = cache.GetSettings().GetOutputSettings().GetIncludingFinal();
  BuildFieldCatalogue();
}

// Takes the two settings directly instead of from the competition cache.
TParticipantsExport::TParticipantsExport(bool useRegisterCode, bool includingFinal)
    : FUseRegisterCode(useRegisterCode), FIncludingFinal(includingFinal)
{
  BuildFieldCatalogue();
}

// The order of the Add calls is the order of the catalogue. Each call gives the SQL expression,
// the column alias, whether the user may pick it, and the caption.
void TParticipantsExport::BuildFieldCatalogue()
{
  auto text = [](const char *key, const char *defaultText)
  { return KTexts.GetText(QString::fromLatin1(key), QString::fromUtf8(defaultText)); };
  TFieldLinks &f = FFieldLinks;
  // The selected constant is a placeholder: BuildExportQuery overwrites this column with each
  // row's 1-based position after sorting.
  f.Add(QStringLiteral("9999"), QStringLiteral("Number"), true, text("IncrementNumber", "Oplopend nummer"));
  // The field name stays "RegisterID" whichever column fills it, so sort texts and lookups by that
  // name work with either setting.
  f.Add(FUseRegisterCode ? QStringLiteral("p.RegisterCode") : QStringLiteral("p.RegisterID"),
        QStringLiteral("RegisterID"), true, text("Startnumber", ">general.Startnumber"));
  f.Add(QStringLiteral("csl.CompetitionLicense"), QStringLiteral("ParticipantLicense"), true,
        text("ParticipantLicense", "Deelnemer licentie"));
  f.Add(QStringLiteral("s.LastName"), QStringLiteral("ParticipantLastName"), true,
        text("ParticipantLastName", "Deelnemer achternaam"));
  f.Add(QStringLiteral("s.FirstName"), QStringLiteral("ParticipantFirstName"), true,
        text("ParticipantFirstName", "Deelnemer voornaam"));
  f.Add(QStringLiteral("s.LastName || ', ' || s.FirstName"), QStringLiteral("ParticipantFullName"), true,
        text("ParticipantFullName", "Deelnemer naam"));
  f.Add(QStringLiteral("s.Address"), QStringLiteral("ParticipantAddress"), true,
        text("ParticipantAddress", "Deelnemer adres"));
  f.Add(QStringLiteral("s.PostalCode"), QStringLiteral("ParticipantPostalCode"), true,
        text("ParticipantPostalCode", "Deelnemer postcode"));
  f.Add(QStringLiteral("s.City"), QStringLiteral("ParticipantCity"), true,
        text("ParticipantCity", "Deelnemer plaats"));
  f.Add(QStringLiteral("s.Phone"), QStringLiteral("ParticipantPhone"), true,
        text("ParticipantPhone", "Deelnemer telefoon"));
  f.Add(QStringLiteral("s.EMail"), QStringLiteral("ParticipantEMail"), true,
        text("ParticipantEMail", "Deelnemer e-mail"));
  f.Add(QStringLiteral("s.Birthdate"), QStringLiteral("Birthdate"), true,
        text("Birthdate", "Deelnemer geboortedatum"));
  // The expression holds bound parameters, which BuildExportQuery fills only when the statement
  // contains them, that is, when this field is selected.
  f.Add(KSexExpression, QStringLiteral("ParticipantSex"), true, text("ParticipantSex", "Deelnemer geslacht"));
  f.Add(QStringLiteral("s.Bankaccount"), QStringLiteral("ParticipantBankaccount"), true,
        text("ParticipantBankaccount", "Deelnemer bankrekening"));
  f.Add(QStringLiteral("swm.Manufacturer"), QStringLiteral("WeaponMainManufacturer"), true,
        text("WeaponMainManufacturer", "Hoofdwapen fabrikant"));
  f.Add(QStringLiteral("swm.SerieNumber"), QStringLiteral("WeaponMainSerialNumber"), true,
        text("WeaponMainSerialNumber", "Hoofdwapen Serienr"));
  f.Add(QStringLiteral("sws.Manufacturer"), QStringLiteral("WeaponSpareManufacturer"), true,
        text("WeaponSpareManufacturer", "Reservewapen fabrikant"));
  f.Add(QStringLiteral("sws.SerieNumber"), QStringLiteral("WeaponSpareSerialNumber"), true,
        text("WeaponSpareSerialNumber", "Reservewapen serienr"));
  f.Add(QStringLiteral("l.LaneNumber"), QStringLiteral("LaneNumber"), true,
        text("Lanenumber", ">general.Lanenumber"));
  f.Add(QStringLiteral("pr.ProgramNumber"), QStringLiteral("ProgramNumber"), true,
        text("ProgramNumber", "Programma nummer"));
  f.Add(QStringLiteral("cd.Description"), QStringLiteral("Discipline"), true,
        text("Discipline", ">general.Discipline"));
  f.Add(QStringLiteral("cd.DisciplineCode"), QStringLiteral("DisciplineCode"), true,
        text("DisciplineCode", "Discipline code"));
  f.Add(QStringLiteral("cat.Description"), QStringLiteral("Category"), true,
        text("Category", ">general.Category"));
  f.Add(QStringLiteral("cat.CategoryCode"), QStringLiteral("CategoryCode"), true,
        text("CategoryCode", "Categorie code"));
  f.Add(QStringLiteral("cla.Description"), QStringLiteral("Class"), true, text("Class", ">general.Class"));
  f.Add(QStringLiteral("cla.ClassCode"), QStringLiteral("ClassCode"), true, text("ClassCode", "Klasse code"));
  f.Add(QStringLiteral("cl.ClubName || CASE WHEN cl.ClubCity <> '' THEN ' - ' || cl.ClubCity ELSE '' END"),
        QStringLiteral("ClubFullName"), true, text("Association", ">general.Association"));
  f.Add(QStringLiteral("ccl.CompetitionLicense"), QStringLiteral("ClubLicense"), true,
        text("AssociationLicense", "Vereniging licentie"));
  f.Add(QStringLiteral("cl.ClubName"), QStringLiteral("ClubName"), true,
        text("AssociationName", "Verenigingsnaam"));
  f.Add(QStringLiteral("cl.ClubCity"), QStringLiteral("ClubCity"), true,
        text("AssociationCity", "Verenigingsplaats"));
  f.Add(QStringLiteral("cl.ClubAddress"), QStringLiteral("ClubAddress"), true,
        text("AssociationAddress", "Verenigingsadres"));
  f.Add(QStringLiteral("cl.ClubPostalCode"), QStringLiteral("ClubPostalCode"), true,
        text("AssociationPostalCode", "Verenigingspostcode"));
  f.Add(QStringLiteral("cl.EMail"), QStringLiteral("ClubEMail"), true,
        text("AssociationEMail", "Vereniging e-mail"));
  f.Add(QStringLiteral("cl.SecretariatName"), QStringLiteral("ClubSecretariatName"), true,
        text("AssociationSecretariatName", "Secretariaat naam"));
  f.Add(QStringLiteral("cl.SecretariatAddress"), QStringLiteral("ClubSecretariatAddress"), true,
        text("AssociationSecretariatAddress", "Secretariaat adres"));
  f.Add(QStringLiteral("cl.SecretariatPostalCode"), QStringLiteral("ClubSecretariatPostalCode"), true,
        text("AssociationSecretariatPostalCode", "Secretariaat postcode"));
  f.Add(QStringLiteral("cl.SecretariatCity"), QStringLiteral("ClubSecretariatCity"), true,
        text("AssociationSecretariatCity", "Secretariaat plaats"));
  f.Add(QStringLiteral("cat.Description || ' ' || cla.Description"), QStringLiteral("CategoryClass"), true,
        text("CategoryClass", ">general.CategoryClass"));
  f.Add(QStringLiteral("tca.Description || ' ' || tcl.Description"), QStringLiteral("TeamCategoryClass"),
        true, text("TeamCategoryClass", "Team categorie en klasse"));
  f.Add(QStringLiteral("t.TeamName"), QStringLiteral("TeamName"), true, text("TeamName", ">general.Team"));
  f.Add(QStringLiteral("cat.PersonalShots"), QStringLiteral("PersonalShots"), true,
        text("PersonalShots", "Schoten persoonlijk"));
  f.Add(QStringLiteral("tca.TeamShots"), QStringLiteral("TeamShots"), true,
        text("TeamShots", "Schoten team"));
  f.Add(QStringLiteral("pt.Total"), QStringLiteral("PersonalTotal"), true,
        text("IndividualTotal", "Persoonlijk totaal"));
  f.Add(QStringLiteral("ft.Total"), QStringLiteral("PersonalFinal"), true,
        text("IndividualFinal", "Persoonlijk finale"));
  // The personal total counts only for the final types that add the match.
  f.Add(QStringLiteral("CASE WHEN f.FinalType IN (0,1) THEN COALESCE(pt.Total, 0) ELSE 0 END +  "
                       "COALESCE(ft.Total, 0)"),
        QStringLiteral("PersonalTotalAndFinal"), true,
        text("IndividualTotalAndFinal", "Persoonlijk totaal + finale"));
  // R1 to R3 are the last three decimal digits of RegisterID, counted from the right, computed
  // with integer division. For RegisterID 4721: R1 = 4721 - 4720 = 1, R2 = 472 - 470 = 2, R3 = 47
  // - 40 = 7.
  f.Add(QStringLiteral("p.RegisterID - ((p.RegisterID / 10) * 10) "), QStringLiteral("R1"), true,
        QStringLiteral("R1"));
  f.Add(QStringLiteral("p.RegisterID / 10 - ((p.RegisterID / 100) * 10) "), QStringLiteral("R2"), true,
        QStringLiteral("R2"));
  f.Add(QStringLiteral("p.RegisterID / 100 - ((p.RegisterID / 1000) * 10) "), QStringLiteral("R3"), true,
        QStringLiteral("R3"));
  // Neither of these last two links can be picked by the user; they reach the SELECT only as sort
  // columns added by SortNames.
  f.Add(QStringLiteral("pt.SortKey"), QStringLiteral("PersonalSortKey"), false,
        QStringLiteral("PersonalSortKey"));
  f.Add(QStringLiteral("fss.Shot"), QStringLiteral("ShootOff"), false, QStringLiteral("ShootOff"));
}

// A blank text means no sorting. Semicolons and commas both separate names, and each name is
// trimmed. If the first name is PersonalTotal or PersonalTotalAndFinal, the whole list is replaced
// and any later names are dropped. Example: "PersonalTotal; ClubName" gives PersonalTotal,
// PersonalSortKey without the final, and PersonalTotalAndFinal, ShootOff, PersonalFinal,
// PersonalSortKey with it.
QStringList TParticipantsExport::SortNames(const QString &sortText, bool includingFinal)
{
  if (sortText.trimmed().isEmpty())
    return {};
  QStringList names = QString(sortText).replace(u';', u',').split(u',');
  for (QString &name : names)
    name = name.trimmed();
  const QString first = names.first();
  if (first.compare(QStringLiteral("PersonalTotal"), Qt::CaseInsensitive) == 0 ||
      first.compare(QStringLiteral("PersonalTotalAndFinal"), Qt::CaseInsensitive) == 0)
  {
    // Without the final, the first name is kept as the user wrote it. That is harmless, since
    // every lookup ignores case.
    names = includingFinal ? QStringList{QStringLiteral("PersonalTotalAndFinal"), QStringLiteral("ShootOff"),
                                         QStringLiteral("PersonalFinal")}
                           : QStringList{first};
    names << QStringLiteral("PersonalSortKey");
  }
  return names;
}

// Sort columns are appended after the chosen links, so rows can be sorted on fields that are not
// exported. The chosen links keep the leading positions, which WriteParticipantsCSV relies on.
// Unknown sort names are skipped here, and SortRows then raises on them.
QString TParticipantsExport::BuildSelectList(const std::vector<const TFieldLink *> &links,
                                             const QStringList &sortNames) const
{
  std::vector<const TFieldLink *> all = links;
  for (const QString &name : sortNames)
  {
    const int index = FFieldLinks.Find(name);
    if (index >= 0)
      all.push_back(&FFieldLinks.GetItem(index));
  }
  QStringList parts;
  for (const TFieldLink *link : all)
  {
    // Duplicates are dropped by comparing the whole " expression AS name" text, so a field that is
    // both chosen and sorted on appears once, at its chosen position.
    const QString part = QStringLiteral(" ") + link->SQLExpression + QStringLiteral(" AS ") + link->FieldName;
    if (!parts.contains(part))
      parts << part;
  }
  return parts.join(QStringLiteral(", "));
}

// A null filter counts as inactive, but ShowOnlyFinalists applies whenever a filter is given, even
// an inactive one. The filter condition goes into both parts of the union.
QString TParticipantsExport::BuildExportSQL(const std::vector<const TFieldLink *> &links,
                                            const TVnFilter *filter, const QStringList &sortNames) const
{
  const QString selectList = BuildSelectList(links, sortNames);
  const bool onlyFinalists = filter && filter->GetSpecialOptions().ShowOnlyFinalists;
  const bool active = filter && filter->GetActive();
  const QString condition = active ? filter->GetSQL().trimmed() : QString();
  QString sql = QStringLiteral("SELECT ") + selectList + QStringLiteral(" ") + KParticipantsFrom +
                QStringLiteral("WHERE p.CompetitionID = :CompetitionID ");
  if (onlyFinalists)
    sql += KFinalists;
  if (!condition.isEmpty())
    sql += QStringLiteral(" and ") + condition;
  if (active && filter->GetSpecialOptions().ShowAlsoUnusedProgramLanes)
  {
    // The lane part uses the same select list, so its columns line up with the participant part.
    // It takes only lanes with no participant, and its competition is bound as the separate
    // parameter CompetitionID2.
    sql += QStringLiteral(" UNION ALL SELECT ") + selectList + QStringLiteral(" ") + KLanesFrom +
           QStringLiteral("WHERE pr.CompetitionID = :CompetitionID2 and p.PARTICIPANTID IS NULL ");
    if (onlyFinalists)
      sql += KFinalists;
    if (!condition.isEmpty())
      sql += QStringLiteral(" and ") + condition;
  }
  return sql;
}

TParticipantsExportData TParticipantsExport::BuildExportQuery(TFwCustomSQLTransaction &transaction,
                                                              const std::vector<const TFieldLink *> &links,
                                                              TVnFilter *filter, bool ascending,
                                                              const QString &sortText) const
{
  const QStringList sortNames = SortNames(sortText, FIncludingFinal);
  const bool active = filter && filter->GetActive();
  // The filter's SQL is only available after Render, so an active filter is rendered before the
  // statement is built.
  if (active && !filter->GetRendered())
    filter->Render();
  const QString sql = BuildExportSQL(links, filter, sortNames);
  const int competitionID = CompetitionManagement().GetCompetitionID();

  TParticipantsExportData data;
  {
    // The query lives in this block, so it is closed and destroyed before sorting starts;
    // everything after this works on the copied rows.
    std::unique_ptr<TFwQuery> query = transaction.CreateQuery(sql);
    transaction.SetParamAsInteger(*query, QStringLiteral("CompetitionID"), competitionID);
    // CompetitionID2 exists only when the unused-lanes part was added, so it is bound only then.
    if (query->HasParam(QStringLiteral("CompetitionID2")))
      transaction.SetParamAsInteger(*query, QStringLiteral("CompetitionID2"), competitionID);
    // The sex parameters exist only when ParticipantSex is in the select list. All three are bound
    // together, because the expression uses all three.
    if (query->HasParam(QStringLiteral("SexWoman")))
    {
      query->SetParamAsString(QStringLiteral("SexWoman"),
                              KTexts.GetText(QStringLiteral("Woman"), QStringLiteral(">general.Woman")));
      query->SetParamAsString(QStringLiteral("SexMan"),
                              KTexts.GetText(QStringLiteral("Man"), QStringLiteral(">general.Man")));
      query->SetParamAsString(QStringLiteral("SexUnknown"),
                              KTexts.GetText(QStringLiteral("Unknown"), QStringLiteral(">general.Unknown")));
    }
    // Filter parameters are bound under the same condition under which BuildExportSQL appended the
    // filter's condition, so the statement and its parameters match.
    if (active && !filter->GetSQL().trimmed().isEmpty())
      filter->GetParams().SetParams(transaction, *query);
    query->Open();
    const int count = query->GetFieldCount();
    for (int i = 0; i < count; ++i)
      data.FieldNames << query->GetFieldName(i);
    for (; !query->Eof(); query->Next())
    {
      std::vector<QVariant> row;
      row.reserve(static_cast<size_t>(count));
      for (int i = 0; i < count; ++i)
        row.push_back(query->IsNullAt(i) ? QVariant() : query->AsVariantAt(i));
      data.Rows.push_back(std::move(row));
    }
    query->Close();
  }

  // Numbering follows sorting, so the Number column shows the final order. With three rows, the
  // placeholder constant is replaced by 1, 2 and 3 from top to bottom.
  SortRows(data, sortNames, ascending);
  const int number = data.FieldIndex(QStringLiteral("Number"));
  if (number >= 0)
    for (size_t i = 0; i < data.Rows.size(); ++i)
      data.Rows[i][static_cast<size_t>(number)] = static_cast<int>(i) + 1;
  return data;
}

// Each sort name must be a column of the result, or an Exception with a Dutch message is raised
// before any row moves. stable_sort keeps the database order for rows equal on every sort column.
void TParticipantsExport::SortRows(TParticipantsExportData &data, const QStringList &sortNames,
                                   bool ascending)
{
  if (sortNames.isEmpty())
    return;
  std::vector<int> columns;
  for (const QString &name : sortNames)
  {
    const int index = data.FieldIndex(name);
    if (index < 0)
      throw Exception(
          QStringLiteral("Sorteren op \"%1\" kan niet: het is geen kolom van de export.").arg(name));
    columns.push_back(index);
  }
  std::stable_sort(data.Rows.begin(), data.Rows.end(),
                   [&columns, ascending](const std::vector<QVariant> &a, const std::vector<QVariant> &b)
                   {
                     for (int column : columns)
                     {
                       const int c =
                           CompareValues(a[static_cast<size_t>(column)], b[static_cast<size_t>(column)]);
                       if (c != 0)
                         return ascending ? c < 0 : c > 0;
                     }
                     // Rows equal on every column are not ordered, which gives the strict ordering
                     // stable_sort needs.
                     return false;
                   });
}

// The folder of the file is created first, with all missing parents. Each caption becomes a field
// name, and a header row is written only when includingHeader is set.
void WriteParticipantsCSV(const TParticipantsExportData &data, const QStringList &columnCaptions,
                          const QString &fileName, const QString &delimiter, bool includingHeader)
{
  const QString folder = QFileInfo(fileName).absolutePath();
  if (!QDir().mkpath(folder))
    throw Exception(QStringLiteral("De map \"%1\" kan niet worden aangemaakt.").arg(folder));
  TCSVDataInterface csv;
  csv.SetFileName(fileName);
  // A delimiter is applied only when it is exactly one character; otherwise the CSV interface
  // keeps its own setting.
  if (delimiter.size() == 1)
    csv.SetDelimiter(delimiter.at(0));
  csv.SetFieldNamesInFirstRow(includingHeader);
  for (const QString &caption : columnCaptions)
    csv.Fields().AddField()->SetName(caption);
  if (!csv.OpenWrite())
    throw Exception(QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.").arg(fileName));
  // Only the first n columns are written, with n the smaller of the caption count and the field
  // count. Sort-only columns appended at the end of the select list are left out when the captions
  // match the chosen links.
  const int n = std::min(static_cast<int>(columnCaptions.size()), static_cast<int>(data.FieldNames.size()));
  for (const std::vector<QVariant> &row : data.Rows)
  {
    csv.Append();
    for (int i = 0; i < n; ++i)
      csv.Fields().GetItem(i)->SetValue(TextOf(row[static_cast<size_t>(i)]));
  }
  csv.Close();
}

// The path is the documents folder, then Export, then the competition title made into a valid file
// name, then DeelnemerExport.csv. A slash is added after the folder only when it lacks one, and an
// empty folder gives a relative path starting with Export/.
QString DefaultParticipantsExportFileName(const QString &documentsFolder, const QString &competitionTitle)
{
  QString folder = documentsFolder;
  if (!folder.isEmpty() && !folder.endsWith(u'/'))
    folder += u'/';
  return folder + QStringLiteral("Export/") + MakeValidFileName(competitionTitle) +
         QStringLiteral("/DeelnemerExport.csv");
}
