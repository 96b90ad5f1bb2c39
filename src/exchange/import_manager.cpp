/*
 * Gathers the objects an import file refers to and stores them together. Each TImportLine points
 * at a club, shooter, participant, team, program, lane and discipline, category and class, found
 * through the manager's Find methods. Each Find looks first in a TImportObjectList (keys that
 * ignore case), then in the database (a cached table of stored keys per kind, or a direct query
 * when the text does not fit its column), and otherwise creates a new object. Reading an object
 * through a line marks it touched, so its keys are indexed again before the next Find. Store then
 * writes everything, filling each object's foreign keys from the lines that use it.
 */
#include "exchange/import_manager.h"

#include "framework/exceptions.h"
#include "framework/fb_charset.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "masterdata/club_edit_bo.h"
#include "masterdata/shooter_edit_bo.h"
#include "model/club_license_bo.h"
#include "model/code_texts.h"
#include "model/competition_disciplines_bo.h"
#include "model/participant_bo.h"
#include "model/shooter_license_bo.h"
#include "model/team_bo.h"
#include "model/vn_competition_cache.h"
#include "scoring/competition_cache_copies.h"
#include "setup/program_edit_bo.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
// Moments compared to the millisecond, as the database keeps them.
qint64 Milliseconds(TDateTime value)
{
  // TDateTime counts days, so half a day (0.5) becomes 43,200,000. Two values less than half a
  // millisecond apart share a key.
  return static_cast<qint64>(std::llround(value * MSecsPerDay));
}

// Gives every text field of a new club an empty value; the callers then set the name and city or
// the licence.
void ClearClubTexts(TClubEditBO &club)
{
  club.SetClubAddress(QString());
  club.SetClubPostalCode(QString());
  club.SetClubCity(QString());
  club.SetClubPhone(QString());
  club.SetSecretariatName(QString());
  club.SetSecretariatAddress(QString());
  club.SetSecretariatPostalCode(QString());
  club.SetSecretariatCity(QString());
  club.SetSecretariatPhone(QString());
  club.SetComment(QString());
  club.SetEmail(QString());
  club.SetHomepage(QString());
}

// A new shooter starts with last name "?", sex " ", no birth date, visible, and every other text
// empty, until the lookup's own values are set.
void InitNewShooter(TShooterEditBO &shooter)
{
  shooter.SetLastName(QStringLiteral("?"));
  shooter.SetFirstName(QString());
  shooter.SetMiddleName(QString());
  shooter.SetFirstInitials(QString());
  shooter.SetSex(QStringLiteral(" "));
  shooter.ClearBirthDate();
  shooter.SetIsVisible(true);
  shooter.SetAddress(QString());
  shooter.SetPostalCode(QString());
  shooter.SetCity(QString());
  shooter.SetPhone(QString());
  shooter.SetMobilePhone(QString());
  shooter.SetEmail(QString());
  shooter.SetHomepage(QString());
  shooter.SetBankAccount(QString());
  shooter.SetIBAN(QString());
  shooter.SetBIC(QString());
  shooter.SetComment(QString());
}

// The integer in the first row of the query, 0 when there is none or it is null.
int FirstInteger(TFwCustomSQLTransaction &transaction, const QString &sql,
                 const std::function<void(TFwQuery &)> &params)
{
  const std::unique_ptr<TFwQuery> query = transaction.CreateQuery(sql);
  params(*query);
  query->Open();
  // Eof covers a query with no rows, and IsNullAt covers a row holding null, as MAX over no rows
  // gives.
  const int value = query->Eof() || query->IsNullAt(0) ? 0 : query->AsIntegerAt(0);
  query->Close();
  return value;
}

// The stored object under the key while it still loads; otherwise a new one,
// filled in by initNew. Either way it is kept in the list.
template <class T, class SetKey, class InitNew>
T *KeepStoredOrNew(TImportObjectList<T> &list, TFwCustomSQLTransaction &lookup, int key, SetKey setKey,
                   InitNew initNew)
{
  // Key 0 (nothing found) and a key whose row does not load both lead to a new object.
  if (key > 0)
  {
    auto stored = std::make_unique<T>();
    // setKey is a member function pointer such as TClubEditBO::SetClubID; the key is set before
    // Load reads the object.
    std::invoke(setKey, *stored, key);
    if (lookup.Load(*stored))
      return list.Add(std::move(stored));
  }
  auto object = std::make_unique<T>();
  initNew(*object);
  return list.Add(std::move(object));
}

// ---- keys ----------------------------------------------------------------------
// Two texts compare equal without regard to case exactly when their keys are
// equal: each code point folded as QString::compare folds it. Parts are
// joined with their lengths, so no text can pass for two.

void AppendFolded(QString &key, const QString &text)
{
  // The length prefix counts UTF-16 units of the unfolded text. "ab"+"c" gives "2:ab1:c" and
  // "a"+"bc" gives "1:a2:bc", so the two stay apart.
  key += QString::number(text.size()) + u':';
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i)
  {
    const QChar ch = text.at(i);
    // A surrogate pair is folded as one code point; folding the halves separately cannot fold
    // characters outside the Basic Multilingual Plane.
    if (ch.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate())
    {
      const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(ch, text.at(i + 1)));
      key += QChar(QChar::highSurrogate(folded));
      key += QChar(QChar::lowSurrogate(folded));
      ++i;
    }
    else
      key += ch.toCaseFolded();
  }
}

// The kind letter keeps key families apart within one index, such as a club's licence keys 'L' and
// its name key 'N'.
QString TextKey(QChar kind, const QString &first, const QString &second = QString())
{
  QString key(kind);
  AppendFolded(key, first);
  AppendFolded(key, second);
  return key;
}

// Licences and names compare without trailing blanks.
QString LicenseKey(const QString &type, const QString &license)
{
  return TextKey(u'L', TrimRightSpaces(type), TrimRightSpaces(license));
}

// Used with last and first name for shooters, and with name and city for clubs.
QString NameKey(const QString &first, const QString &second)
{
  return TextKey(u'N', TrimRightSpaces(first), TrimRightSpaces(second));
}

// Numbers need no folding; team or program 5 gives "N5".
QString NumberKey(int number)
{
  return QStringLiteral("N") + QString::number(number);
}

QString MomentKey(qint64 date, qint64 time)
{
  return QStringLiteral("T%1:%2").arg(date).arg(time);
}

// A club is found by any of its licences or by name and city, so one club can sit under several
// keys.
QStringList ClubKeys(const TClubEditBO &club)
{
  QStringList keys;
  for (int i = 0; i < club.GetClubLicenseCount(); ++i)
  {
    const TClubLicenseBO *license = club.GetClubLicense(i);
    keys << LicenseKey(license->GetLicenseType(), license->GetClubLicense());
  }
  keys << NameKey(club.GetClubName(), club.GetClubCity());
  return keys;
}

QStringList ShooterKeys(const TShooterEditBO &shooter)
{
  QStringList keys;
  for (int i = 0; i < shooter.GetShooterLicenseCount(); ++i)
  {
    const TShooterLicenseBO *license = shooter.GetShooterLicense(i);
    keys << LicenseKey(license->GetLicenseType(), license->GetLicense());
  }
  keys << NameKey(shooter.GetLastName(), shooter.GetFirstName());
  return keys;
}

QStringList ParticipantKeys(const TParticipantBO &participant)
{
  return {TextKey(u'R', participant.GetRegisterCode())};
}

QStringList TeamKeys(const TTeamBO &team)
{
  return {NumberKey(team.GetTeamNumber())};
}

// ---- stored keys -----------------------------------------------------------------
// The database compares these texts byte by byte with trailing blanks ignored
// (its Dutch collation tells every other difference apart, letter case and
// accents too): the parts without trailing blanks, joined with their
// lengths.
QString StoredKey(std::initializer_list<QString> parts)
{
  // Only spaces are trimmed and case is kept. For example, {"AB  ", "c"} gives "2:AB1:c", while
  // {"ab", "c"} gives a different key.
  QString key;
  for (const QString &part : parts)
  {
    qsizetype end = part.size();
    while (end > 0 && part.at(end - 1) == u' ')
      --end;
    key += QString::number(end) + u':';
    key += QStringView(part).left(end);
  }
  return key;
}

// The stored date and time of a moment, as a query parameter of a DATE and
// of a TIME column carries them.
QString DateKey(TDateTime date)
{
  qint32 day = 0;
  quint32 time = 0;
  // DateTimeToFbTimestamp splits a moment into the database's day number and time units. DateKey
  // keeps only the day and TimeKey only the units, matching the two texts that the ProgramMoment
  // query produces.
  DateTimeToFbTimestamp(date, day, time);
  return QString::number(day);
}

QString TimeKey(TDateTime time)
{
  qint32 day = 0;
  quint32 units = 0;
  DateTimeToFbTimestamp(time, day, units);
  return QString::number(units);
}

QStringList ProgramKeys(const TProgramEditBO &program)
{
  // Every program has a number key. One with both a date and a begin time also has a moment key,
  // so a program at 9:00 carries "N3" and "T<day ms>:32400000".
  QStringList keys{NumberKey(program.GetProgramNumber())};
  if (!program.IsProgramDateNull() && !program.IsBeginTimeNull())
    keys << MomentKey(Milliseconds(DateOf(program.GetProgramDate())),
                      Milliseconds(TimeOf(program.GetBeginTime())));
  return keys;
}
} // namespace

// ---- TImportObjectList -----------------------------------------------------------

template <class T> T *TImportObjectList<T>::Find(const QString &key)
{
  // Touched objects may have changed their keys since they were indexed, so the index is updated
  // first. Of several objects under one key, the one added earliest wins. The found object is
  // touched because the caller may edit it.
  Refresh();
  const auto found = FIndex.constFind(key);
  if (found == FIndex.constEnd() || found->empty())
    return nullptr;
  T *object = FItems[static_cast<size_t>(found->front())].get();
  Touch(object);
  return object;
}

template <class T> T *TImportObjectList<T>::Add(std::unique_ptr<T> object)
{
  // place is the object's position in FItems. Its keys as they are now are indexed and remembered
  // in FIndexedKeys, and it is touched so that edits through the returned pointer are picked up.
  const int place = static_cast<int>(FItems.size());
  T *added = object.get();
  FItems.push_back(std::move(object));
  FIndexedKeys.push_back(FKeysOf(*added));
  Index(place, FIndexedKeys.back());
  FPlaces.insert(added, place);
  Touch(added);
  return added;
}

template <class T> void TImportObjectList<T>::Touch(const T *object)
{
  // Null and objects outside this list are ignored. A place may be queued more than once; Refresh
  // then finds its keys unchanged and skips it.
  if (!object)
    return;
  const auto place = FPlaces.constFind(object);
  if (place != FPlaces.constEnd())
    FTouched.push_back(*place);
}

template <class T> void TImportObjectList<T>::Refresh()
{
  // Only objects whose keys differ from the indexed ones are moved: their old keys are removed
  // before the new ones are added.
  for (const int place : FTouched)
  {
    QStringList keys = FKeysOf(*FItems[static_cast<size_t>(place)]);
    QStringList &indexed = FIndexedKeys[static_cast<size_t>(place)];
    if (keys == indexed)
      continue;
    Unindex(place, indexed);
    Index(place, keys);
    indexed = std::move(keys);
  }
  FTouched.clear();
}

template <class T> void TImportObjectList<T>::Index(int place, const QStringList &keys)
{
  for (const QString &key : keys)
  {
    // FIndex[key] creates the list for a new key. Places are kept in ascending order, which is the
    // order the objects were added, and no place is listed twice.
    std::vector<int> &places = FIndex[key];
    // Places stay in the order met: the first one is the first match.
    const auto at = std::lower_bound(places.begin(), places.end(), place);
    if (at == places.end() || *at != place)
      places.insert(at, place);
  }
}

template <class T> void TImportObjectList<T>::Unindex(int place, const QStringList &keys)
{
  for (const QString &key : keys)
  {
    const auto found = FIndex.find(key);
    if (found == FIndex.end())
      continue;
    std::vector<int> &places = *found;
    const auto at = std::lower_bound(places.begin(), places.end(), place);
    if (at != places.end() && *at == place)
      places.erase(at);
    // A key left with no places is removed, so every key in the index leads to at least one
    // object.
    if (places.empty())
      FIndex.erase(found);
  }
}

QString ImportErrorInFile(const QString &fileName, int line, const QString &message)
{
  const QString where = line > 0
                            ? QStringLiteral("%1, regel %2").arg(QDir::toNativeSeparators(fileName)).arg(line)
                            : QDir::toNativeSeparators(fileName);
  return where.isEmpty() ? message : QStringLiteral("%1: %2").arg(where, message);
}

// ---- TImportLine -------------------------------------------------------------

TClubEditBO *TImportLine::Club() const
{
  // Every getter touches its object, because the caller may change its key fields through the
  // pointer; the list re-indexes it at its next Find.
  FManager.Touch(FClub);
  return FClub;
}

TShooterEditBO *TImportLine::Shooter() const
{
  FManager.Touch(FShooter);
  return FShooter;
}

TParticipantBO *TImportLine::Participant() const
{
  FManager.Touch(FParticipant);
  return FParticipant;
}

TTeamBO *TImportLine::Team() const
{
  FManager.Touch(FTeam);
  return FTeam;
}

TProgramEditBO *TImportLine::Program() const
{
  FManager.Touch(FProgram);
  return FProgram;
}

TClubEditBO *TImportLine::SetClubByLicense(const QString &licenseType, const QString &clubLicense)
{
  // The line now points at the found, loaded or new club; every line that names the same club
  // shares one object.
  FClub = FManager.FindClubByLicense(licenseType, clubLicense);
  return FClub;
}

TClubEditBO *TImportLine::SetClubByName(const QString &name, const QString &city)
{
  // Null when the trimmed name is empty.
  FClub = FManager.FindClubByName(name, city);
  return FClub;
}

TShooterEditBO *TImportLine::SetShooterByLicense(const QString &licenseType, const QString &license)
{
  FShooter = FManager.FindShooterByLicense(licenseType, license);
  return FShooter;
}

TShooterEditBO *TImportLine::SetShooterByName(const QString &lastName, const QString &firstName)
{
  FShooter = FManager.FindShooterByName(lastName, firstName);
  return FShooter;
}

TParticipantBO *TImportLine::SetParticipantByStartNumber(const QString &startNumber)
{
  FParticipant = FManager.FindParticipant(startNumber);
  return FParticipant;
}

TCompetitionDiscipline *TImportLine::SetDisciplineCode(const QString &code)
{
  // Null for an unknown code. A discipline with a single category picks that category, and a
  // category with a single class picks that class too. Otherwise category and class are left to
  // SetCategoryCode and SetClassCode.
  FDiscipline = FManager.Disciplines().FindByDisciplineCode(code);
  if (FDiscipline && FDiscipline->GetCategoryCount() == 1)
  {
    FCategory = FDiscipline->GetCategory(0);
    if (FCategory->GetClassCount() == 1)
      FClass = FCategory->GetClass(0);
  }
  return FDiscipline;
}

TCompetitionCategory *TImportLine::SetCategoryCode(const QString &code)
{
  if (!FDiscipline)
    return nullptr;
  FCategory = FDiscipline->FindCategoryByCode(code);
  if (FCategory && FCategory->GetClassCount() == 1)
    FClass = FCategory->GetClass(0);
  return FCategory;
}

TCompetitionClass *TImportLine::SetClassCode(const QString &code)
{
  if (!FCategory)
    return nullptr;
  // With a single class the code is not consulted, so even an unknown code yields that class.
  FClass = FCategory->GetClassCount() == 1 ? FCategory->GetClass(0) : FCategory->FindClassByCode(code);
  return FClass;
}

TTeamBO *TImportLine::SetTeamByNumber(int number)
{
  FTeam = FManager.FindTeam(number);
  return FTeam;
}

TProgramEditBO *TImportLine::SetProgramByNumber(int number)
{
  FProgram = FManager.FindProgramByNumber(number);
  return FProgram;
}

TProgramEditBO *TImportLine::SetProgramByStartTime(TDateTime moment)
{
  FProgram = FManager.FindProgramByStartTime(moment);
  return FProgram;
}

TLaneBO *TImportLine::SetLane(int laneNumber)
{
  // A lane needs a program; without one the line has no lane.
  FLane = FProgram ? FProgram->GetOrAddLane(laneNumber) : nullptr;
  return FLane;
}

// ---- TImportManager ----------------------------------------------------------

TImportManager::TImportManager(TFwCustomSQLTransaction &transaction, TVnCompetitionCache &cache)
    : FTransaction(transaction), FDisciplines(std::make_unique<TCompetitionDisciplinesBO>()), FClubs(&ClubKeys),
      FShooters(&ShooterKeys), FParticipants(&ParticipantKeys), FTeams(&TeamKeys), FPrograms(&ProgramKeys)
{
  // Each object list is built with its key function, and the manager works on its own copy of the
  // competition's disciplines.
  FCompetitionID = cache.GetCompetitionID();
  CopyCachedDisciplines(&cache, *FDisciplines);
}

TImportManager::~TImportManager()
{
  // Lines point at the objects; they go first.
  FLines.clear();
}

void TImportManager::Touch(const TClubEditBO *club)
{
  FClubs.Touch(club);
}

void TImportManager::Touch(const TShooterEditBO *shooter)
{
  FShooters.Touch(shooter);
}

void TImportManager::Touch(const TParticipantBO *participant)
{
  FParticipants.Touch(participant);
}

void TImportManager::Touch(const TTeamBO *team)
{
  FTeams.Touch(team);
}

void TImportManager::Touch(const TProgramEditBO *program)
{
  FPrograms.Touch(program);
}

TImportLine *TImportManager::AddLine()
{
  // Each line is held by a unique_ptr, so its address stays the same as more lines are added.
  FLines.push_back(std::make_unique<TImportLine>(*this));
  return FLines.back().get();
}

int TImportManager::LookupKey(const QString &sql, const std::function<void(TFwQuery &)> &params)
{
  return FirstInteger(FTransaction, sql, params);
}

int TImportManager::StoredID(TStored kind, std::initializer_list<QString> parts)
{
  // There is one cached table per kind, indexed by the kind and read on first use.
  std::optional<QHash<QString, int>> &stored = FStored[static_cast<size_t>(kind)];
  if (!stored)
  {
    // Each kind reads its key columns as texts and then the row's key, the
    // lowest key first: of several rows under one key the first is kept.
    QString sql;
    switch (kind)
    {
    case TStored::ClubLicense:
      sql = QStringLiteral("SELECT cl.LicenseType, cl.ClubLicense, cl.ClubID FROM ClubLicenses cl ORDER BY "
                           "cl.ClubID");
      break;
    case TStored::ClubName:
      sql =
          QStringLiteral("SELECT c.ClubName, c.ClubCity, c.ClubID FROM Clubs c WHERE c.ClubCity IS NOT NULL "
                         "ORDER BY c.ClubID");
      break;
    case TStored::ShooterLicense:
      sql = QStringLiteral("SELECT sl.LicenseType, sl.License, sl.ShooterID FROM ShooterLicenses sl ORDER BY "
                           "sl.ShooterID");
      break;
    case TStored::ShooterName:
      sql = QStringLiteral("SELECT s.Lastname, s.Firstname, s.ShooterID FROM Shooters s WHERE s.Lastname IS "
                           "NOT NULL and s.Firstname IS NOT NULL ORDER BY s.ShooterID");
      break;
    case TStored::Participant:
      sql =
          QStringLiteral("SELECT p.RegisterCode, p.ParticipantID FROM Participants p WHERE p.CompetitionID = "
                         ":CompetitionID and p.RegisterCode IS NOT NULL ORDER BY p.ParticipantID");
      break;
    case TStored::Team:
      sql = QStringLiteral("SELECT CAST(t.TeamNumber AS VARCHAR(11)), t.TeamID FROM Teams t WHERE "
                           "t.CompetitionID = :CompetitionID and t.TeamNumber IS NOT NULL ORDER BY t.TeamID");
      break;
    case TStored::ProgramNumber:
      sql = QStringLiteral("SELECT CAST(p.ProgramNumber AS VARCHAR(11)), p.ProgramID FROM Programs p WHERE "
                           "p.CompetitionID = :CompetitionID and p.ProgramNumber IS NOT NULL ORDER BY "
                           "p.ProgramID");
      break;
    case TStored::ProgramMoment:
      // The day and the time in the units the database keeps them in (days
      // from 17 November 1858, ten-thousandths of a second).
      sql = QStringLiteral(
          "SELECT CAST(DATEDIFF(DAY FROM DATE '1858-11-17' TO p.ProgramDate) AS VARCHAR(11)), "
          "CAST(CAST(EXTRACT(HOUR FROM p.BeginTime) * 36000000 + EXTRACT(MINUTE FROM p.BeginTime) * 600000 + "
          "EXTRACT(SECOND FROM p.BeginTime) * 10000 AS BIGINT) AS VARCHAR(11)), p.ProgramID FROM Programs p "
          "WHERE p.CompetitionID = :CompetitionID and p.ProgramDate IS NOT NULL and p.BeginTime IS NOT NULL "
          "ORDER BY p.ProgramID");
      break;
    case TStored::Count:
      break;
    }
    QHash<QString, int> ids;
    const std::unique_ptr<TFwQuery> query = FTransaction.CreateQuery(sql);
    // Only the competition-scoped queries have this parameter.
    if (sql.contains(QStringLiteral(":CompetitionID")))
      query->SetParamAsInteger(QStringLiteral("CompetitionID"), FCompetitionID);
    query->Open();
    // Two key columns give a two-part key and one gives a one-part key; in each query the ID is
    // the last column.
    const int last = query->GetFieldCount() - 1;
    while (!query->Eof())
    {
      const QString key = last == 2 ? StoredKey({query->AsStringAt(0), query->AsStringAt(1)})
                                    : StoredKey({query->AsStringAt(0)});
      if (!ids.contains(key))
        ids.insert(key, query->AsIntegerAt(last));
      query->Next();
    }
    query->Close();
    stored = std::move(ids);
  }
  // The parts are keyed the same way as the rows, with trailing blanks ignored; the result is 0
  // when no stored row matches.
  return stored->value(StoredKey(parts), 0);
}

bool TImportManager::Fits(const char *column, const QString &text)
{
  // Read once from the system tables for the five searched tables. "CLUBS.CLUBNAME" maps to its
  // length in characters and "CLUBS.CLUBNAME/charset" to its character set ID, or 0 when null.
  if (!FColumnWidths)
  {
    // Width and character set of every text column a find compares.
    QHash<QString, int> widths;
    const std::unique_ptr<TFwQuery> query = FTransaction.CreateQuery(QStringLiteral(
        "SELECT TRIM(rf.RDB$RELATION_NAME) || '.' || TRIM(rf.RDB$FIELD_NAME), f.RDB$CHARACTER_LENGTH, "
        "f.RDB$CHARACTER_SET_ID FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = "
        "rf.RDB$FIELD_SOURCE WHERE f.RDB$CHARACTER_LENGTH IS NOT NULL and rf.RDB$RELATION_NAME IN ('CLUBS', "
        "'CLUBLICENSES', 'SHOOTERS', 'SHOOTERLICENSES', 'PARTICIPANTS')"));
    query->Open();
    while (!query->Eof())
    {
      widths.insert(query->AsStringAt(0), query->AsIntegerAt(1));
      widths.insert(query->AsStringAt(0) + QStringLiteral("/charset"),
                    query->IsNullAt(2) ? 0 : query->AsIntegerAt(2));
      query->Next();
    }
    query->Close();
    FColumnWidths = std::move(widths);
  }
  const QString name = QString::fromLatin1(column);
  const auto width = FColumnWidths->constFind(name);
  // An unknown column, or a text longer than the column in UTF-16 units, does not fit; the caller
  // then asks the database with a direct query instead of using the cached keys.
  if (width == FColumnWidths->constEnd() || text.size() > *width)
    return false;
  const int charset = FColumnWidths->value(name + QStringLiteral("/charset"));
  // NONE and OCTETS accept any text; any other character set must be able to hold every character
  // of the text.
  return charset == TFbCharset::None || charset == TFbCharset::Octets ||
         TFbCharset::UnrepresentableCharacters(charset, text).isEmpty();
}

TClubEditBO *TImportManager::FindClubByLicense(const QString &licenseType, const QString &clubLicense)
{
  // Objects met earlier in this import come first, compared without case. Only then is the
  // database asked, which compares exactly apart from trailing blanks.
  if (TClubEditBO *club = FClubs.Find(LicenseKey(licenseType, clubLicense)))
    return club;
  const int key =
      Fits("CLUBLICENSES.LICENSETYPE", licenseType) && Fits("CLUBLICENSES.CLUBLICENSE", clubLicense)
          ? StoredID(TStored::ClubLicense, {licenseType, clubLicense})
          : LookupKey(QStringLiteral("SELECT cl.ClubID FROM ClubLicenses cl WHERE cl.LicenseType = "
                                     ":LicenseType and cl.ClubLicense = :ClubLicense"),
                      [&](TFwQuery &query)
                      {
                        query.SetParamAsString(QStringLiteral("LicenseType"), licenseType);
                        query.SetParamAsString(QStringLiteral("ClubLicense"), clubLicense);
                      });
  // A new club gets "?" as its name and the licence it was looked up by, so the same licence finds
  // it again later in the import.
  return KeepStoredOrNew(FClubs, FTransaction, key, &TClubEditBO::SetClubID,
                         [&](TClubEditBO &club)
                         {
                           club.SetClubName(QStringLiteral("?"));
                           ClearClubTexts(club);
                           TClubLicenseBO *license = club.AddClubLicense();
                           license->SetLicenseType(licenseType);
                           license->SetClubLicense(clubLicense);
                         });
}

TClubEditBO *TImportManager::FindClubByName(const QString &name, const QString &city)
{
  const QString clubName = TrimRightSpaces(name);
  const QString clubCity = TrimRightSpaces(city);
  if (clubName.isEmpty())
    return nullptr;
  if (TClubEditBO *club = FClubs.Find(NameKey(clubName, clubCity)))
    return club;
  // The untrimmed texts go to the database; both StoredKey and the column comparison ignore
  // trailing blanks.
  const int key =
      Fits("CLUBS.CLUBNAME", name) && Fits("CLUBS.CLUBCITY", city)
          ? StoredID(TStored::ClubName, {name, city})
          : LookupKey(
                QStringLiteral(
                    "SELECT c.ClubID FROM Clubs c WHERE c.ClubName = :ClubName and c.ClubCity = :ClubCity"),
                [&](TFwQuery &query)
                {
                  query.SetParamAsString(QStringLiteral("ClubName"), name);
                  query.SetParamAsString(QStringLiteral("ClubCity"), city);
                });
  return KeepStoredOrNew(FClubs, FTransaction, key, &TClubEditBO::SetClubID,
                         [&](TClubEditBO &club)
                         {
                           ClearClubTexts(club);
                           club.SetClubName(name);
                           club.SetClubCity(city);
                         });
}

TShooterEditBO *TImportManager::FindShooterByLicense(const QString &licenseType, const QString &license)
{
  if (TShooterEditBO *shooter = FShooters.Find(LicenseKey(licenseType, license)))
    return shooter;
  const int key =
      Fits("SHOOTERLICENSES.LICENSETYPE", licenseType) && Fits("SHOOTERLICENSES.LICENSE", license)
          ? StoredID(TStored::ShooterLicense, {licenseType, license})
          : LookupKey(QStringLiteral("SELECT sl.ShooterID FROM ShooterLicenses sl WHERE sl.LicenseType = "
                                     ":LicenseType and sl.License = :License"),
                      [&](TFwQuery &query)
                      {
                        query.SetParamAsString(QStringLiteral("LicenseType"), licenseType);
                        query.SetParamAsString(QStringLiteral("License"), license);
                      });
  return KeepStoredOrNew(FShooters, FTransaction, key, &TShooterEditBO::SetShooterID,
                         [&](TShooterEditBO &shooter)
                         {
                           InitNewShooter(shooter);
                           TShooterLicenseBO *item = shooter.AddShooterLicense();
                           item->SetLicenseType(licenseType);
                           item->SetLicense(license);
                         });
}

TShooterEditBO *TImportManager::FindShooterByName(const QString &lastName, const QString &firstName)
{
  const QString last = TrimRightSpaces(lastName);
  const QString first = TrimRightSpaces(firstName);
  // Both names are needed; with either empty, nothing is looked up and the line gets no shooter.
  if (last.isEmpty() || first.isEmpty())
    return nullptr;
  if (TShooterEditBO *shooter = FShooters.Find(NameKey(last, first)))
    return shooter;
  const int key =
      Fits("SHOOTERS.LASTNAME", lastName) && Fits("SHOOTERS.FIRSTNAME", firstName)
          ? StoredID(TStored::ShooterName, {lastName, firstName})
          : LookupKey(QStringLiteral("SELECT s.ShooterID FROM Shooters s WHERE s.Lastname = :Lastname and "
                                     "s.Firstname = :Firstname"),
                      [&](TFwQuery &query)
                      {
                        query.SetParamAsString(QStringLiteral("Lastname"), lastName);
                        query.SetParamAsString(QStringLiteral("Firstname"), firstName);
                      });
  return KeepStoredOrNew(FShooters, FTransaction, key, &TShooterEditBO::SetShooterID,
                         [&](TShooterEditBO &shooter)
                         {
                           InitNewShooter(shooter);
                           shooter.SetLastName(lastName);
                           shooter.SetFirstName(firstName);
                         });
}

TParticipantBO *TImportManager::FindParticipant(const QString &registerCode)
{
  if (TParticipantBO *participant = FParticipants.Find(TextKey(u'R', registerCode)))
    return participant;
  // Register codes are looked up only within this competition, both in the cached table and in the
  // direct query.
  const int key =
      Fits("PARTICIPANTS.REGISTERCODE", registerCode)
          ? StoredID(TStored::Participant, {registerCode})
          : LookupKey(QStringLiteral("SELECT p.ParticipantID FROM Participants p WHERE p.RegisterCode = "
                                     ":RegisterCode and p.CompetitionID = :CompetitionID"),
                      [&](TFwQuery &query)
                      {
                        query.SetParamAsString(QStringLiteral("RegisterCode"), registerCode);
                        query.SetParamAsInteger(QStringLiteral("CompetitionID"), FCompetitionID);
                      });
  return KeepStoredOrNew(FParticipants, FTransaction, key, &TParticipantBO::SetParticipantID,
                         [&](TParticipantBO &participant)
                         {
                           // A new participant belongs to this competition, has no class, uses
                           // personal scoring only and starts with zero series counts.
                           participant.SetCompetitionID(FCompetitionID);
                           // Also gives RegisterID the number, or null when the text is no number above 0.
                           participant.SetRegisterCode(registerCode);
                           participant.ClearClassID();
                           participant.SetComment(QString());
                           participant.SetUsePersonal(true);
                           participant.SetUseChampionship(false);
                           participant.SetUsePerformance(false);
                           participant.SetUseInterval(false);
                           participant.SetUseRecMed(false);
                           participant.SetPersonalUnlimitedSeries(0);
                           participant.SetExtraUnlimitedSeries(0);
                           participant.SetPersonalDivisorSeries(0);
                           participant.SetExtraDivisorSeries(0);
                         });
}

TTeamBO *TImportManager::FindTeam(int teamNumber)
{
  if (TTeamBO *team = FTeams.Find(NumberKey(teamNumber)))
    return team;
  // Numbers need no width check, because the stored query casts them to text the same way
  // QString::number writes them.
  const int key = StoredID(TStored::Team, {QString::number(teamNumber)});
  return KeepStoredOrNew(FTeams, FTransaction, key, &TTeamBO::SetTeamID,
                         [&](TTeamBO &team)
                         {
                           team.SetCompetitionID(FCompetitionID);
                           team.SetTeamName(QStringLiteral("?"));
                           team.SetTeamNumber(teamNumber);
                         });
}

TProgramEditBO *TImportManager::FindProgramByNumber(int programNumber)
{
  if (TProgramEditBO *program = FPrograms.Find(NumberKey(programNumber)))
    return program;
  const int key = StoredID(TStored::ProgramNumber, {QString::number(programNumber)});
  return KeepStoredOrNew(FPrograms, FTransaction, key, &TProgramEditBO::SetProgramID,
                         [&](TProgramEditBO &program)
                         {
                           // A new program gets the number it was looked up by, with empty
                           // description and code.
                           program.SetCompetitionID(FCompetitionID);
                           program.SetDescription(QString());
                           program.SetProgramNumber(programNumber);
                           program.SetProgramCode(QString());
                         });
}

TProgramEditBO *TImportManager::FindProgramByStartTime(TDateTime moment)
{
  // Date and time of day are keyed separately: as milliseconds in memory and in the database's
  // units for the stored table. For example, 9:30 is 34,200,000 ms and 342,000,000 units.
  const TDateTime date = DateOf(moment);
  const TDateTime time = TimeOf(moment);
  if (TProgramEditBO *program = FPrograms.Find(MomentKey(Milliseconds(date), Milliseconds(time))))
    return program;
  const int key = StoredID(TStored::ProgramMoment, {DateKey(date), TimeKey(time)});
  return KeepStoredOrNew(FPrograms, FTransaction, key, &TProgramEditBO::SetProgramID,
                         [&](TProgramEditBO &program)
                         {
                           program.SetCompetitionID(FCompetitionID);
                           program.SetDescription(QString());
                           program.SetProgramCode(QString());
                           // The number is drawn when the program is stored.
                           program.SetProgramNumber(-1);
                           program.SetProgramDate(date);
                           // Begin and end time both take the whole moment, and the date is also
                           // kept on its own.
                           program.SetBeginTime(moment);
                           program.SetEndTime(moment);
                         });
}

void TImportManager::Store()
{
  // Statistics describe only a completed store. On any failure they are reset before the exception
  // goes on; nothing here undoes what the transaction has already written.
  FStatistics = TImportStatistics();
  try
  {
    StoreAll(FTransaction);
  }
  catch (...)
  {
    FStatistics = TImportStatistics();
    throw;
  }
}

template <class T>
void TImportManager::StoreObject(TFwCustomSQLTransaction &transaction, T &object, T *TImportLine::*of)
{
  try
  {
    transaction.Store(object);
  }
  catch (Exception &error)
  {
    // Only on failure: the first line that uses the object tells the user
    // where in the file to look.
    for (const auto &line : FLines)
      if ((*line).*of == &object)
      {
        // The message is changed on the caught object itself, and throw passes that same object
        // on.
        error.SetMessage(ImportErrorInFile(FSourceFileName, line->SourceLine(), error.Message()));
        break;
      }
    throw;
  }
}

void TImportManager::StoreAll(TFwCustomSQLTransaction &transaction)
{
  // The total counts every object, including those skipped below for missing keys, so the progress
  // count still reaches total.
  const int total = static_cast<int>(FClubs.size() + FShooters.size() + FTeams.size() + FParticipants.size() +
                                     FPrograms.size());
  int done = 0;
  const auto step = [&]
  {
    ++done;
    // Progress is reported every 50 objects and at the last one, so 120 objects report 50, 100 and
    // 120.
    if (Progress && (done % 50 == 0 || done == total))
      Progress(done, total);
  };
  const auto counted = [&](auto &object, auto of, int &inserted, int &updated)
  {
    // IsNew is read before storing, because the object's state may change when it is stored.
    const bool isNew = object.IsNew();
    StoreObject(transaction, object, of);
    ++(isNew ? inserted : updated);
  };

  // Clubs are stored first so that the shooters, teams, participants and lanes below can take
  // their IDs.
  for (const auto &club : FClubs)
  {
    counted(*club, &TImportLine::FClub, FStatistics.ClubsInserted, FStatistics.ClubsUpdated);
    step();
  }

  for (const auto &line : FLines)
  {
    TShooterEditBO *shooter = line->FShooter;
    if (!shooter)
      continue;
    // A shooter without a main club takes the club of the first line that has one, else the
    // default club. A shooter still without one is not stored, but still counts toward progress.
    if (line->FClub && shooter->GetMainClubID() < 1)
      shooter->SetMainClubID(line->FClub->GetClubID());
    if (shooter->GetMainClubID() < 1 && FDefaultClubID > 0)
      shooter->SetMainClubID(FDefaultClubID);
  }
  for (const auto &shooter : FShooters)
  {
    if (shooter->GetMainClubID() > 0)
      counted(*shooter, &TImportLine::FShooter, FStatistics.ShootersInserted, FStatistics.ShootersUpdated);
    step();
  }

  for (const auto &line : FLines)
  {
    TTeamBO *team = line->FTeam;
    if (!team)
      continue;
    // Each line with a team sets that team's club and class, so the last such line wins. A team is
    // stored only with both, and teams are not counted in the statistics.
    if (line->FClub)
      team->SetClubID(line->FClub->GetClubID());
    if (line->FClass)
      team->SetClassID(line->FClass->GetClassID());
  }
  for (const auto &team : FTeams)
  {
    if (team->GetClubID() > 0 && team->GetClassID() > 0)
      StoreObject(transaction, *team, &TImportLine::FTeam);
    step();
  }

  for (const auto &line : FLines)
  {
    TParticipantBO *participant = line->FParticipant;
    if (!participant)
      continue;
    // The shooter's main club becomes the participant's club, unless the line names a club of its
    // own, which replaces it.
    if (line->FShooter && line->FShooter->GetShooterID() > 0)
    {
      participant->SetShooterID(line->FShooter->GetShooterID());
      if (line->FShooter->GetMainClubID() > 0)
        participant->SetClubID(line->FShooter->GetMainClubID());
    }
    if (line->FClub && line->FClub->GetClubID() > 0)
      participant->SetClubID(line->FClub->GetClubID());
    if (line->FDiscipline && line->FDiscipline->GetCompetitionDisciplineID() > 0)
      participant->SetCompetitionDisciplineID(line->FDiscipline->GetCompetitionDisciplineID());
    if (line->FTeam && line->FTeam->GetTeamID() > 0)
      participant->SetTeamID(line->FTeam->GetTeamID());
    if (line->FClass && line->FClass->GetClassID() > 0)
      participant->SetClassID(line->FClass->GetClassID());
  }
  for (const auto &participant : FParticipants)
  {
    // Participants without a shooter, club or discipline are skipped.
    if (participant->GetShooterID() > 0 && participant->GetClubID() > 0 &&
        participant->GetCompetitionDisciplineID() > 0)
      counted(*participant, &TImportLine::FParticipant, FStatistics.ParticipantsInserted,
              FStatistics.ParticipantsUpdated);
    step();
  }

  for (const auto &line : FLines)
  {
    TLaneBO *lane = line->FLane;
    if (!lane)
      continue;
    // Lanes take their program, participant and club IDs before the programs are stored below.
    lane->SetProgramID(line->FProgram->GetProgramID());
    if (line->FParticipant)
      lane->SetParticipantID(line->FParticipant->GetParticipantID());
    if (line->FClub)
      lane->SetClubID(line->FClub->GetClubID());
  }
  // New programs without a number count on from the highest stored one:
  // read once, then followed as programs are stored.
  std::optional<int> highest;
  for (const auto &program : FPrograms)
  {
    // If stored programs go up to 7, the first new program gets 8 and the next 9. A program
    // numbered 12 stored in between raises the count, so the next new one gets 13. With no stored
    // programs, MAX is null and the first new one gets 1.
    if (program->GetProgramNumber() == -1)
    {
      if (!highest)
        highest =
            FirstInteger(transaction,
                         QStringLiteral("SELECT MAX(p.ProgramNumber) AS MaxProgramNumber FROM Programs p "
                                        "WHERE p.CompetitionID = :CompetitionID"),
                         [&](TFwQuery &query)
                         { query.SetParamAsInteger(QStringLiteral("CompetitionID"), FCompetitionID); });
      program->SetProgramNumber(*highest + 1);
    }
    StoreObject(transaction, *program, &TImportLine::FProgram);
    // Once highest has been read, it follows each stored number. Before that, the MAX query
    // already sees the programs this transaction has stored.
    if (highest)
      highest = std::max(*highest, program->GetProgramNumber());
    step();
  }
}
