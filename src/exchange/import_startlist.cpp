/*
 * Turns start lists into lines of an import manager, one line per table row or XML record. Tables
 * come from a CSV file or a workbook through a data interface that SetFileName opens, and Read
 * then walks its rows; XML files are read record by record. Each line finds the club and the
 * shooter by license (using the competition's license type, looked up once per reader) or by name,
 * then the participant by start number, the codes, and a program and lane when they are given. An
 * Exception raised while a row or record is read is raised again with the file name and that row's
 * line. Table rows that cannot be imported are collected in FNotImported with the reason.
 */
#include "exchange/import_startlist.h"

#include "app/language_lazy_value_lookup.h"
#include "app/x_data_interface.h"
#include "exchange/import_manager.h"
#include "framework/date_text_parse.h"
#include "framework/exceptions.h"
#include "framework/query.h"
#include "framework/simple_xml_reader.h"
#include "framework/sql_transaction.h"
#include "masterdata/club_edit_bo.h"
#include "masterdata/shooter_edit_bo.h"
#include "model/competition_discipline.h"
#include "model/team_bo.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <initializer_list>

namespace
{
// The report texts belong to the import dialog's language section.
QString ReportText(const char *key, const char *dutch)
{
  // Looks the key up in the import dialog's section; the Dutch text is what is returned when the
  // language has no entry for it.
  return TLanguageLazyValueLookup(QStringLiteral("forms.ImportFromFile"))
      .GetText(QLatin1String(key), QString::fromUtf8(dutch));
}

TFormatSettings ImportDateSettings()
{
  // Fixed settings with year-month-day dates joined by '-', '.' as the decimal sign and ',' for
  // thousands; SetDateFormat can later replace only the table reader's date format.
  TFormatSettings settings = FixedFormatSettings();
  settings.DateSeparator = u'-';
  settings.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
  settings.DecimalSeparator = u'.';
  settings.ThousandSeparator = u',';
  return settings;
}

// What follows the first ":" of a qualified name.
QString LocalName(const QString &name)
{
  const qsizetype colon = name.indexOf(u':');
  // "ns:StarterRecord" gives "StarterRecord"; a name without a colon comes back whole.
  return colon < 0 ? name : name.mid(colon + 1);
}

// The last child of that name, ignoring case and any prefix.
const TCvSimpleXMLElement *Child(const TCvSimpleXMLElement *element, const QString &name)
{
  if (!element)
    return nullptr;
  const TCvSimpleXMLElement *found = nullptr;
  // Every child is checked and a later match overwrites an earlier one, so of two "Name" children
  // the second wins.
  for (int i = 0; i < element->Children().GetCount(); ++i)
  {
    const TCvSimpleXMLElement *child = element->Children().GetItem(i);
    if (LocalName(child->Name()).compare(name, Qt::CaseInsensitive) == 0)
      found = child;
  }
  return found;
}

const TCvSimpleXMLElement *Path(const TCvSimpleXMLElement *element, std::initializer_list<const char *> names)
{
  // A missing step gives nullptr, and Child returns nullptr for a null element, so every later
  // step stays null.
  for (const char *name : names)
    element = Child(element, QLatin1String(name));
  return element;
}

QString PathText(const TCvSimpleXMLElement *element, std::initializer_list<const char *> names)
{
  const TCvSimpleXMLElement *found = Path(element, names);
  // A missing element gives an empty string.
  return found ? found->Value().trimmed() : QString();
}

int PathInteger(const TCvSimpleXMLElement *element, std::initializer_list<const char *> names)
{
  // Both a missing element and text that is not a whole number, such as "12a", give -1; the
  // callers only use values above 0.
  int value = -1;
  return TryStrToInt(PathText(element, names), value) ? value : -1;
}

// A file name and a place in it in front of an error of reading it.
[[noreturn]] void RaiseInFile(const QString &fileName, int line, const QString &message)
{
  // The message is built by ImportErrorInFile from the file name, the line and the original
  // message.
  throw Exception(ImportErrorInFile(fileName, line, message));
}
// The shooter's details a start-list row gives; an empty name keeps the
// stored one. "M" and "W" are the lists' sexes ("W" is stored as "F").
void SetShooterDetails(TShooterEditBO &shooter, const QString &lastName, const QString &firstName,
                       TDateTime birthday, const QString &gender)
{
  if (!lastName.isEmpty())
    shooter.SetLastName(lastName);
  if (!firstName.isEmpty())
    shooter.SetFirstName(firstName);
  // A date of 0, which callers pass for an absent or unparsable date, is not stored.
  if (birthday > 1)
    shooter.SetBirthDate(birthday);
  // Any other value, including an empty one, leaves the stored sex unchanged.
  if (gender == QStringLiteral("M"))
    shooter.SetSex(QStringLiteral("M"));
  else if (gender == QStringLiteral("W"))
    shooter.SetSex(QStringLiteral("F"));
}

} // namespace

QString LookupCompetitionLicenseType(TImportManager &manager)
{
  // Runs inside the manager's transaction; no row or a NULL gives an empty type, and otherwise the
  // value is trimmed.
  const std::unique_ptr<TFwQuery> query = manager.Transaction().CreateQuery(QStringLiteral(
      "SELECT clt.LicenseType FROM CompetitionLicenseType clt WHERE clt.CompetitionID = :CompetitionID"));
  query->SetParamAsInteger(QStringLiteral("CompetitionID"), manager.GetCompetitionID());
  query->Open();
  const QString type = query->Eof() || query->IsNullAt(0) ? QString() : query->AsStringAt(0).trimmed();
  query->Close();
  return type;
}

// ---- tables ------------------------------------------------------------------

TImportCSVStartlist::TImportCSVStartlist() : FDateSettings(ImportDateSettings())
{
}

TImportCSVStartlist::~TImportCSVStartlist() = default;

void TImportCSVStartlist::SetFileName(const QString &fileName)
{
  // The interface is dropped first, so a path that is not an existing file leaves none and Read
  // then does nothing.
  FInterface.reset();
  FFileName = fileName;
  if (!QFileInfo(fileName).isFile())
    return;
  // Only a "csv" suffix, in any case, picks the CSV reader; every other file is opened as a
  // workbook.
  if (QFileInfo(fileName).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0)
  {
    auto csv = std::make_unique<TCSVDataInterface>();
    csv->SetFileName(fileName);
    FInterface = std::move(csv);
  }
  else
  {
    auto xls = std::make_unique<TXLSDataInterface>();
    xls->SetFileName(fileName);
    FInterface = std::move(xls);
  }
  // Header rows are reset to 0 and the reader is placed on the first row; a caller sets the real
  // header count afterwards.
  FInterface->OpenRead();
  SetHeaderRowCount(0);
  FInterface->First();
}

void TImportCSVStartlist::SetDateFormat(const QString &format)
{
  FDateSettings.ShortDateFormat = format;
}

int TImportCSVStartlist::HeaderRowCount() const
{
  // With no interface both casts fail and 0 is returned.
  if (auto *csv = dynamic_cast<TCSVDataInterface *>(FInterface.get()))
    return csv->HeaderRowCount();
  if (auto *xls = dynamic_cast<TXLSDataInterface *>(FInterface.get()))
    return xls->HeaderRowCount();
  return 0;
}

void TImportCSVStartlist::SetHeaderRowCount(int count)
{
  if (auto *csv = dynamic_cast<TCSVDataInterface *>(FInterface.get()))
    csv->SetHeaderRowCount(count);
  else if (auto *xls = dynamic_cast<TXLSDataInterface *>(FInterface.get()))
    xls->SetHeaderRowCount(count);
}

int TImportCSVStartlist::RowCount() const
{
  // The CSV side counts its header lines, the workbook side does not.
  if (auto *csv = dynamic_cast<TCSVDataInterface *>(FInterface.get()))
    return csv->GetRowCount();
  if (auto *xls = dynamic_cast<TXLSDataInterface *>(FInterface.get()))
    return xls->GetRowCount() + xls->HeaderRowCount();
  return 0;
}

QString TImportCSVStartlist::CellText(int column) const
{
  // A mapping of -1 marks an unmapped column, which reads as empty text. The interface must exist.
  if (column < 0 || column >= FInterface->Fields().GetCount())
    return QString();
  const QVariant value = FInterface->Fields().GetItem(column)->GetValue();
  // Workbook cells come typed: dates in the chosen format, numbers as
  // the fixed settings write them.
  switch (value.typeId())
  {
  case QMetaType::QDate:
    return FormatDateTime(FDateSettings.ShortDateFormat, QDateToDateTime(value.toDate()), FDateSettings);
  case QMetaType::QDateTime:
  {
    const TDateTime moment = QDateTimeToDateTime(value.toDateTime());
    // A moment at midnight is written as a date only; 14:30 adds " hh:nn", so CellDate with time
    // can parse it back.
    const QString format = Frac(moment) == 0 ? FDateSettings.ShortDateFormat
                                             : FDateSettings.ShortDateFormat + QStringLiteral(" hh:nn");
    return FormatDateTime(format, moment, FDateSettings);
  }
  case QMetaType::Double:
    return FloatToStr(value.toDouble(), FDateSettings);
  default:
    return FInterface->Fields().GetItem(column)->GetAsString();
  }
}

TDateTime TImportCSVStartlist::CellDate(int column, bool withTime) const
{
  const QString text = CellText(column);
  TDateTime value = 0;
  // Empty or unparsable text gives 0, which callers treat as no date.
  if (text.isEmpty())
    return 0;
  if (withTime ? TryStrToDateTime(text, FDateSettings, value) : TryStrToDate(text, FDateSettings, value))
    return value;
  return 0;
}

int TImportCSVStartlist::CellInteger(int column) const
{
  if (column < 0 || column >= FInterface->Fields().GetCount())
    return 0;
  const QVariant value = FInterface->Fields().GetItem(column)->GetValue();
  // Workbook numbers come as doubles and are rounded, so 2.6 gives 3; other values go through
  // GetAsInteger.
  if (value.typeId() == QMetaType::Double)
    return static_cast<int>(Round(value.toDouble()));
  return FInterface->Fields().GetItem(column)->GetAsInteger();
}

void TImportCSVStartlist::Read(TImportManager &manager)
{
  // Without an opened file there is nothing to read.
  if (!FInterface)
    return;
  if (!FLicenseTypeRead)
  {
    FLicenseType = LookupCompetitionLicenseType(manager);
    FLicenseTypeRead = true;
  }
  manager.SetSourceFileName(FFileName);
  const int headerRows = HeaderRowCount();
  // Used only for Progress; it never goes below 0.
  const int total = std::max(RowCount() - headerRows, 0);
  int row = 0;
  FInterface->First();
  while (!FInterface->Eof())
  {
    ++row;
    // A quoted cell may hold line breaks: the row's own first line.
    const int fileLine =
        FInterface->CurrentLineNumber() > 0 ? FInterface->CurrentLineNumber() : headerRows + row;
    try
    {
      ReadLine(manager, fileLine);
    }
    catch (const Exception &error)
    {
      // Only Exception is caught and wrapped; other exceptions pass through unchanged.
      RaiseInFile(FFileName, fileLine, error.Message());
    }
    if (Progress)
      Progress(row, total);
    FInterface->Next();
  }
}

void TImportCSVStartlist::ReadLine(TImportManager &manager, int fileLine)
{
  const TImportCSVMappings &m = FMappings;
  const QString clubName = CellText(m.ClubName);
  const QString clubCity = CellText(m.ClubCity);
  const QString clubLicense = CellText(m.ClubLicense).trimmed();
  const QString license = CellText(m.License).trimmed();
  const QString lastName = CellText(m.LastName);
  const QString firstName = CellText(m.FirstName);
  int startNumber = -1;
  // A mapped cell that is not a whole number after trimming leaves -1, so no participant is looked
  // up.
  if (m.StartNumber >= 0 && !TryStrToInt(CellText(m.StartNumber).trimmed(), startNumber))
    startNumber = -1;
  const TDateTime birthday = m.Birthday >= 0 ? CellDate(m.Birthday, false) : 0;
  // Only the first letter counts: "Vrouw" gives "V" and "female" gives "F", both turned into "W";
  // "Man" stays "M".
  QString gender = CellText(m.Gender).trimmed().toUpper().left(1);
  if (gender == QStringLiteral("F") || gender == QStringLiteral("V"))
    gender = QStringLiteral("W");
  const QString disciplineCode = CellText(m.DisciplineCode).trimmed();
  const QString categoryCode = CellText(m.CategoryCode).trimmed();
  const QString classCode = CellText(m.ClassCode).trimmed();
  const int programNumber = m.ProgramNumber >= 0 ? CellInteger(m.ProgramNumber) : -1;
  const int laneNumber = m.LaneNumber >= 0 ? CellInteger(m.LaneNumber) : -1;
  const TDateTime startDateTime = m.StartDateTime >= 0 ? CellDate(m.StartDateTime, true) : 0;

  // A line is added for every row, including rows reported below as not imported.
  TImportLine *line = manager.AddLine();
  line->SetSourceLine(fileLine);
  // A license wins over the name. An existing club's name or city is replaced only when both the
  // cell and the stored value are non-empty.
  TClubEditBO *club = !clubLicense.isEmpty() ? line->SetClubByLicense(FLicenseType, clubLicense)
                                             : line->SetClubByName(clubName, clubCity);
  if (club)
  {
    if (!clubName.isEmpty() && !club->GetClubName().isEmpty())
      club->SetClubName(clubName);
    if (!clubCity.isEmpty() && !club->GetClubCity().isEmpty())
      club->SetClubCity(clubCity);
  }
  TShooterEditBO *shooter = !license.isEmpty() ? line->SetShooterByLicense(FLicenseType, license)
                                               : line->SetShooterByName(lastName, firstName);
  if (shooter)
    SetShooterDetails(*shooter, lastName, firstName, birthday, gender);
  // The number must be above 0 and is passed on as text.
  if (startNumber > 0)
    line->SetParticipantByStartNumber(IntToStr(startNumber));
  if (!disciplineCode.isEmpty())
    line->SetDisciplineCode(disciplineCode);
  if (!categoryCode.isEmpty())
    line->SetCategoryCode(categoryCode);
  if (!classCode.isEmpty())
    line->SetClassCode(classCode);

  // A row that is not imported says why, so the user can mend the file or
  // the mapping.
  QString reason;
  // Two cases are reported: neither a club nor a shooter, or a participant with no discipline of
  // the competition, told apart by an empty code or an unknown code, which replaces "%s".
  if (!line->Club() && !line->Shooter())
    reason = ReportText("ReasonNoClubOrShooter",
                        "geen vereniging en geen schutter: de licentie of de naam ontbreekt");
  else if (line->Participant() && !line->CompetitionDiscipline())
    reason = disciplineCode.isEmpty() ? ReportText("ReasonNoDisciplineCode", "geen discipline code")
                                      : ReportText("ReasonUnknownDisciplineCode",
                                                   "discipline code \"%s\" bestaat niet in deze competitie")
                                            .replace(QStringLiteral("%s"), disciplineCode);
  if (!reason.isEmpty())
  {
    // All cells are joined with ';' and the reason is added in parentheses, so cells "A" and "B"
    // give "A;B  (reason)".
    QStringList cells;
    for (int i = 0; i < FInterface->Fields().GetCount(); ++i)
      cells << CellText(i);
    FNotImported << cells.join(u';') + QStringLiteral("  (") + reason + u')';
  }
  else if ((programNumber > 0 || startDateTime >= 1) && laneNumber > 0)
  {
    // Reached only for an imported row with a lane above 0 and either a program number above 0 or
    // a start time; the number wins when both are given.
    if (programNumber > 0)
      line->SetProgramByNumber(programNumber);
    else
      line->SetProgramByStartTime(startDateTime);
    line->SetLane(laneNumber);
  }
}

// ---- XML start lists ---------------------------------------------------------

TImportOpenXMLStartlist::TImportOpenXMLStartlist() : FDateSettings(ImportDateSettings())
{
}

TImportOpenXMLStartlist::~TImportOpenXMLStartlist() = default;

void TImportOpenXMLStartlist::Read(TImportManager &manager)
{
  if (!FLicenseTypeRead)
  {
    FLicenseType = LookupCompetitionLicenseType(manager);
    FLicenseTypeRead = true;
  }
  // Each record is read as soon as the file has it and then dropped: a
  // long list never stands in memory whole as a tree.
  TCvSimpleXMLReader xml;
  bool inRecord = false;
  try
  {
    xml.ReadChildren(
        FFileName,
        [&](const TCvSimpleXMLElement &record)
        {
          // Only "StarterRecord" children of a "Startlist" root, in any case and with any prefix,
          // are read; a file with any other root adds no lines.
          if (LocalName(xml.Root().Name()).compare(QStringLiteral("Startlist"), Qt::CaseInsensitive) != 0 ||
              LocalName(record.Name()).compare(QStringLiteral("StarterRecord"), Qt::CaseInsensitive) != 0)
            return;
          manager.SetSourceFileName(FFileName);
          // A record's errors name the line it starts on, as a table's rows do.
          inRecord = true;
          try
          {
            ReadRecord(manager, &record);
          }
          catch (const Exception &error)
          {
            RaiseInFile(FFileName, record.SourceLine(), error.Message());
          }
          // Stays true when ReadRecord throws, so the outer handler raises the wrapped error again
          // unchanged.
          inRecord = false;
        });
  }
  catch (const Exception &error)
  {
    if (inRecord)
      throw;
    RaiseInFile(FFileName, 0, error.Message());
  }
}

void TImportOpenXMLStartlist::ReadRecord(TImportManager &manager, const TCvSimpleXMLElement *record)
{
  const int startNo = PathInteger(record, {"StartID", "StartNo"});
  const QString sportPassID = PathText(record, {"Shooter", "SportPassID"});
  // Names are cut to 25 characters, the club name to 30 and the team name to 50.
  const QString familyName = PathText(record, {"Shooter", "FamilyName"}).left(25);
  const QString givenName = PathText(record, {"Shooter", "GivenName"}).left(25);
  TDateTime birthday = 0;
  // An absent or unparsable birthday is 0 and is not stored.
  if (!TryStrToDate(PathText(record, {"Shooter", "Birthday"}), FDateSettings, birthday))
    birthday = 0;
  const QString gender = PathText(record, {"Shooter", "Gender"});
  const QString clubID = PathText(record, {"Club", "ID"});
  const QString clubName = PathText(record, {"Club", "Name"}).left(30);
  const int teamID = PathInteger(record, {"Team", "ID"});
  const QString teamName = PathText(record, {"Team", "Name"}).left(50);
  QString disciplineCode = PathText(record, {"Discipline", "MajorGermanRule"});
  // The minor part is added whenever the element exists, so major 1 and minor 10 give "1.10", and
  // an empty minor element gives "1.".
  if (Path(record, {"Discipline", "MinorGermanRule"}))
    disciplineCode += QStringLiteral(".") + PathText(record, {"Discipline", "MinorGermanRule"});
  const QString classID = PathText(record, {"MatchClass", "ClassNameID", "ID"});
  const QString startTimeText = PathText(record, {"StartTime"});
  TDateTime startTime = 0;
  // Only the first 10 characters are parsed as the date. Hours and minutes are added when a ':'
  // sits between them: 14 and 30 add 14/24 + 30/1440, about 0.604 of a day.
  if (TryStrToDate(startTimeText.left(10), FDateSettings, startTime) && startTime > 1)
  {
    int hours = 0;
    int minutes = 0;
    if (startTimeText.size() >= 16 && startTimeText.at(13) == u':' &&
        TryStrToInt(startTimeText.mid(11, 2), hours) && TryStrToInt(startTimeText.mid(14, 2), minutes))
      startTime += hours / 24.0 + minutes / 1440.0;
  }
  else
    startTime = 0;
  const int laneNo = PathInteger(record, {"LaneNo"});

  TImportLine *line = manager.AddLine();
  line->SetSourceLine(record->SourceLine());
  // A record without a name keeps the name the master data has.
  if (!clubID.isEmpty())
  {
    // A club is found only by its ID as a license, never by its name.
    TClubEditBO *club = line->SetClubByLicense(FLicenseType, clubID);
    if (!clubName.isEmpty())
      club->SetClubName(clubName);
  }
  if (!sportPassID.isEmpty())
  {
    TShooterEditBO *shooter = line->SetShooterByLicense(FLicenseType, sportPassID);
    SetShooterDetails(*shooter, familyName, givenName, birthday, gender);
  }
  if (startNo > 0)
    line->SetParticipantByStartNumber(IntToStr(startNo));
  if (!disciplineCode.isEmpty())
    line->SetDisciplineCode(disciplineCode);
  if (!classID.isEmpty())
    line->SetCategoryCode(classID.startsWith(disciplineCode, Qt::CaseInsensitive) && !disciplineCode.isEmpty()
                              ? classID
                              : disciplineCode + QStringLiteral(".") + classID);
  if (teamID > 0)
  {
    // Teams are found by a number above 0; a non-numeric ID gives -1 and no team.
    TTeamBO *team = line->SetTeamByNumber(teamID);
    if (!teamName.isEmpty())
      team->SetTeamName(teamName);
  }
  // Here the program is found only by start time, and both the time and a lane above 0 are needed.
  if (startTime >= 1 && laneNo > 0)
  {
    line->SetProgramByStartTime(startTime);
    line->SetLane(laneNo);
  }
}
