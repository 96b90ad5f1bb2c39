/*
 * Writes one competition from the database to an XML transport file, and reads such a file back. A
 * tree of collections and containers, with TCompetitionTransportContainer at the root, mirrors the
 * competition's tables. Each container narrows its rows with an SQL condition built from the
 * competition ID, and SetCompetitionID on a collection passes the ID down to every member it holds
 * at that moment. Export loads the tree in a read-only transaction, adds the info row, stores the
 * tree as indented XML using the KElementNames mapping, and writes it atomically with owner-only
 * permissions. Import checks the file's root and refuses a DTD, loads the tree, and writes it
 * again beside the source as a "-copy.xml" file.
 */
#include "exchange/competition_transport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include "app/message_texts.h"
#include "framework/atomic_file.h"
#include "framework/number_format.h"
#include "framework/relations.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "framework/xml_storage.h"
#include "model/back_number_form_settings.h"
#include "model/championship_setting_bo.h"
#include "model/championship_total_bo.h"
#include "model/club_license_bo.h"
#include "model/competition_bo.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_discipline_types.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_license_type_bo.h"
#include "model/competition_round_bo.h"
#include "model/competition_rounds.h"
#include "model/competition_setting_bo.h"
#include "model/country_bo.h"
#include "model/custom_competition_settings.h"
#include "model/discipline_bo.h"
#include "model/display_setting.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"
#include "model/final_displays.h"
#include "model/final_shot_bo.h"
#include "model/final_sighter_shot_bo.h"
#include "model/history_total_bo.h"
#include "model/input_settings.h"
#include "model/interval_settings.h"
#include "model/license_type_bo.h"
#include "model/liga_participant_bo.h"
#include "model/liga_participants.h"
#include "model/liga_settings.h"
#include "model/long_competition_settings.h"
#include "model/output_settings.h"
#include "model/packet_settings.h"
#include "model/parent_key_container.h"
#include "model/participant_bo.h"
#include "model/participants.h"
#include "model/period_total_bo.h"
#include "model/personal_serie_bo.h"
#include "model/result_view.h"
#include "model/round_total_bo.h"
#include "model/score_form_settings.h"
#include "model/shooter_license_bo.h"
#include "model/shooter_photo_bo.h"
#include "model/shot_bo.h"
#include "model/sighter_shot_bo.h"
#include "model/start_card_settings.h"
#include "model/table_conventions.h"
#include "model/target.h"
#include "model/target_ring_bo.h"
#include "model/team_bo.h"
#include "model/team_participant_serie_bo.h"
#include "model/team_serie_bo.h"
#include "model/team_total_participant_bo.h"
#include "model/unlimited_serie_shot_bo.h"
#include "model/unlimited_series_settings.h"
#include "refdata/vinter_system_data.h"
#include "setup/lane_bo.h"
#include "setup/program_edit_bo.h"
#include "setup/programs.h"

namespace
{
// The name given to the root container. CheckDocument also compares a file's first element against
// it, without regard to case.
const QString KRootName = QStringLiteral("CompetitionTransport");

QString N(int id)
{
  // Competition IDs enter the SQL conditions below as the decimal digits of an int.
  return QString::number(id);
}

// The rows of the competition's participants in a result table.
QString ParticipantRows(const QString &table, int id)
{
  // For example, table "Totals" and id 7 give "EXISTS(SELECT 1 FROM Participants par   WHERE
  // par.ParticipantID = Totals.ParticipantID and par.CompetitionID = 7)", which keeps only the
  // rows of that competition's participants.
  return QStringLiteral("EXISTS(SELECT 1 FROM Participants par   WHERE par.ParticipantID = ") + table +
         QStringLiteral(".ParticipantID and par.CompetitionID = ") + N(id) + u')';
}

// Hands the competition to a member, whatever kind of member it is.
void PassCompetitionID(TFwCustomTransactionObject *member, int id)
{
  // The casts are tried in order and the first match takes the ID. A TParentKeyContainer receives
  // it as its parent key. A member of none of these types is left as it is.
  if (auto *container = dynamic_cast<TCompetitionTransportBaseContainer *>(member))
    container->SetCompetitionID(id);
  else if (auto *collection = dynamic_cast<TCompetitionTransportBaseCollection *>(member))
    collection->SetCompetitionID(id);
  else if (auto *settings = dynamic_cast<TCustomCompetitionSettings *>(member))
    settings->SetCompetitionID(id);
  else if (auto *packets = dynamic_cast<TPacketSettings *>(member))
    packets->SetCompetitionID(id);
  else if (auto *byParent = dynamic_cast<TParentKeyContainer *>(member))
    byParent->SetParentKey(id);
  else if (auto *competition = dynamic_cast<TCompetitionBO *>(member))
    competition->SetCompetitionID(id);
  else if (auto *licenseType = dynamic_cast<TCompetitionLicenseTypeBO *>(member))
    licenseType->SetCompetitionID(id);
  else if (auto *championship = dynamic_cast<TChampionshipSettingBO *>(member))
    championship->SetCompetitionID(id);
}

// The element names come from the class table (RegisterElementNames): a
// row's own name is its table name, which a load needs as it is.
template <class T> T *AddMember(TFwCustomCollection &collection)
{
  // The collection takes ownership through AddOwned and then lists the member with Add. The
  // returned pointer lives as long as the collection.
  T *member = collection.AddOwned(std::make_unique<T>());
  collection.Add(*member);
  return member;
}

// The class-to-element table of the document.
const std::pair<const char *, const char *> KElementNames[] = {
    {"TCompetitionTransportContainer", "CompetitionTransport"},
    {"TCompetitionBO", "Competition"},
    {"TCompetitionBaseData", "BaseData"},
    {"TCompetitionLicenseTypes", "LicenseTypes"},
    {"TLicenseTypeBO", "LicenseType"},
    {"TCompetitionTargets", "Targets"},
    {"TTarget", "Target"},
    {"TTargetRingBO", "TargetRing"},
    {"TCompetitionDisciplines", "Disciplines"},
    {"TDisciplineBO", "Discipline"},
    {"TCompetitionCountries", "Countries"},
    {"TCountryBO", "Country"},
    {"TCompetitionClubs", "Clubs"},
    {"TCompetitionClub", "Club"},
    {"TClubLicenseBO", "ClubLicense"},
    {"TCompetitionShooters", "Shooters"},
    {"TCompetitionShooter", "Shooter"},
    {"TShooterLicenseBO", "Shooterlicense"},
    {"TCompetitionShooterPhotos", "ShooterPhotos"},
    {"TShooterPhotoBO", "ShooterPhoto"},
    {"TCompetitionSettings", "CompetitionSettings"},
    {"TBackNumberFormSettings", "BackNumberForm"},
    {"TChampionshipSettingBO", "Championship"},
    {"TCompetitionDisciplineTypes", "CompetitionDisciplineTypes"},
    {"TInputSettings", "Input"},
    {"TIntervalSettings", "Interval"},
    {"TOutputSettings", "Output"},
    {"TPacketSettings", "Packets"},
    {"TPacketSetting", "Packet"},
    {"TScoreFormSettings", "ScoreForm"},
    {"TStartCardSettings", "StartCard"},
    {"TUnlimitedSeriesSettings", "UnlimitedSeries"},
    {"TLigaSettings", "Liga"},
    {"TLongCompetitionSettings", "LongCompetition"},
    {"TCompetitionSettingBO", "CompetitionSetting"},
    {"TCompetitionLicenseTypeBO", "CompetitionLicenseType"},
    {"TCompetitionDisciplinesBO", "CompetitionDisciplines"},
    {"TCompetitionDiscipline", "CompetitionDiscipline"},
    {"TCompetitionCategory", "CompetitionCategory"},
    {"TCompetitionClass", "CompetitionClass"},
    {"TCompetitionRounds", "Rounds"},
    {"TCompetitionRoundBO", "Round"},
    {"TDisplaySettings", "DisplaySettings"},
    {"TDisplaySetting", "DisplaySetting"},
    {"TDisplayViewBO", "DisplayView"},
    {"TDisplayFontBO", "DisplayFont"},
    {"TResultViews", "ResultViews"},
    {"TResultView", "ResultView"},
    {"TResultViewClassBO", "ResultViewClass"},
    {"TResultViewTypeBO", "ResultViewType"},
    {"TFinalDisplays", "FinalDisplays"},
    {"TFinalDisplayBO", "FinalDisplay"},
    {"TCompetitionTeams", "Teams"},
    {"TTeamBO", "Team"},
    {"TParticipants", "Participants"},
    {"TParticipantBO", "Participant"},
    {"TLigaParticipants", "LigaParticipants"},
    {"TLigaParticipantBO", "LigaParticipant"},
    {"TCompetitionFinals", "Finals"},
    {"TFinalBO", "Final"},
    {"TPrograms", "Programs"},
    {"TProgramEditBO", "Program"},
    {"TLaneBO", "Lane"},
    {"TCompetitionResultData", "ResultData"},
    {"TCompetitionChampionshipTotals", "ChampionshipTotals"},
    {"TChampionshipTotalBO", "ChampionshipTotal"},
    {"TCompetitionFinalTotals", "FinalTotals"},
    {"TCompetitionFinalTotal", "FinalTotal"},
    {"TFinalSighterShotBO", "FinalSighterShot"},
    {"TFinalShotBO", "FinalShot"},
    {"TCompetitionHistoryTotals", "HistoryTotals"},
    {"THistoryTotalBO", "HistoryTotal"},
    {"TCompetitionPeriodTotals", "PeriodTotals"},
    {"TPeriodTotalBO", "PeriodTotal"},
    {"TCompetitionPersonalTotals", "PersonalTotals"},
    {"TCompetitionPersonalTotal", "PersonalTotal"},
    {"TPersonalSerieBO", "PersonalSerie"},
    {"TCompetitionRoundTotals", "RoundTotals"},
    {"TRoundTotalBO", "RoundTotal"},
    {"TCompetitionTeamParticipantTotals", "TeamParticipantTotals"},
    {"TCompetitionTeamParticipantTotal", "TeamParticipantTotal"},
    {"TTeamParticipantSerieBO", "TeamParticipantSerie"},
    {"TCompetitionTeamTotals", "TeamTotals"},
    {"TCompetitionTeamTotal", "TeamTotal"},
    {"TTeamSerieBO", "TeamSerie"},
    {"TTeamTotalParticipantBO", "TeamTotalParticipant"},
    {"TCompetitionTotals", "Totals"},
    {"TCompetitionTotal", "Total"},
    {"TSighterShotBO", "SighterShot"},
    {"TShotBO", "Shot"},
    {"TCompetitionUnlimitedSerieTotals", "UnlimitedSerieTotals"},
    {"TCompetitionUnlimitedSerieTotal", "UnlimitedSerieTotal"},
    {"TCompetitionUnlimitedSerie", "UnlimitedSerie"},
    {"TUnlimitedSerieShotBO", "UnlimitedSerieShot"},
    {"TCompetitionTransportInfo", "CompetitionTransportInfo"},
};

// Checks the document before the storage reads it: a document type
// declaration (which can point outside the file or define entities) and a
// document of another kind are refused with one message.
void CheckDocument(const QString &fileName)
{
  // Opening the file separately means an unreadable file is reported with the system's error text
  // before the storage is used at all.
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw ECompetitionTransportException(
        Format(GetMessageText(QStringLiteral("FileCannotBeOpened"),
                              QStringLiteral("Het bestand \"%s\" kan niet worden geopend: %s")),
               {fileName, file.errorString()}));
  QXmlStreamReader xml(&file);
  // The check reads only up to the first start element and leaves the rest of the file to the
  // storage.
  while (!xml.atEnd())
  {
    const QXmlStreamReader::TokenType token = xml.readNext();
    // A DTD token comes before the root element, so the check refuses it before the storage sees
    // the file.
    if (token == QXmlStreamReader::DTD)
      throw ECompetitionTransportException(
          Format(GetMessageText(QStringLiteral("TransportFileHasDoctype"),
                                QStringLiteral("Het bestand \"%s\" bevat een documenttypedeclaratie; een "
                                               "overdrachtsbestand van een wedstrijd bevat die niet.")),
                 {fileName}));
    if (token == QXmlStreamReader::StartElement)
    {
      // Only the first element's name is compared, without regard to case. The namespace and
      // attributes are not checked.
      if (xml.name().compare(KRootName, Qt::CaseInsensitive) != 0)
        throw ECompetitionTransportException(
            Format(GetMessageText(
                       QStringLiteral("NotATransportFile"),
                       QStringLiteral("Het bestand \"%s\" is geen overdrachtsbestand van een wedstrijd.")),
                   {fileName}));
      // The first element passed the check, so the storage may now read the file.
      return;
    }
  }
  // Reached when no element was found: the file is empty, holds only a prolog, or fails to parse
  // before its root. The message gives the parser's error text, or the "NoContent" text when there
  // was no error.
  throw ECompetitionTransportException(
      Format(GetMessageText(QStringLiteral("FileCannotBeRead"),
                            QStringLiteral("Het bestand \"%s\" kan niet worden gelezen: %s")),
             {fileName, xml.hasError()
                            ? xml.errorString()
                            : GetMessageText(QStringLiteral("NoContent"), QStringLiteral("geen inhoud"))}));
}

// Writes the bytes so that only the user can read them: the file holds
// addresses and bank accounts. An existing file is replaced as a whole.
void WritePrivateFile(const QString &fileName, const QByteArray &bytes)
{
  // Owner read and write only, applied through the atomic writer's options.
  TFwAtomicFileOptions options;
  options.Permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  WriteFileAtomically(
      fileName, bytes,
      [](const TFwFileWriteFailure &failure)
      {
        // A write failure becomes a transport exception naming the file and the reason. The target
        // is replaced whole or left as it was.
        throw ECompetitionTransportException(
            Format(GetMessageText(QStringLiteral("FileCannotBeWritten"),
                                  QStringLiteral("Het bestand \"%s\" kan niet worden geschreven: %s")),
                   {failure.FileName, failure.Reason}));
      },
      options);
}

QByteArray StoreTree(TCompetitionTransportContainer &tree)
{
  // The tree is stored into memory first, so a storage failure leaves no file behind.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  TFwXMLStorage storage;
  // Names must be registered before StoreToXML, so each class is written under its element name
  // from KElementNames.
  TCompetitionTransportContainer::RegisterElementNames(storage);
  storage.SetStream(buffer);
  storage.SetIndent(true);
  storage.StoreToXML(tree);
  return buffer.data();
}
} // namespace

// ---- containers --------------------------------------------------------------------------

TCompetitionTransportBaseContainer::TCompetitionTransportBaseContainer(const TFwObjectClass *itemClass,
                                                                       const QString &name)
    : TFwCustomContainer(itemClass)
{
  // The name is the element name given in VN_TRANSPORT_CONSTRUCTOR.
  SetName(name);
}

void TCompetitionTransportBaseContainer::SetCompetitionID(int value)
{
  // Setting the same ID again leaves the filter as it is.
  if (value == FCompetitionID)
    return;
  FCompetitionID = value;
  UpdateFilter();
}

void TCompetitionTransportBaseContainer::UpdateFilter()
{
  // Condition is supplied by each subclass. An ID of 0 or less clears the SQL text and turns the
  // filter off, so no competition condition applies.
  GetFilter().SetSQLText(FCompetitionID > 0 ? Condition(FCompetitionID) : QString());
  GetFilter().SetActive(FCompetitionID > 0);
}

// Each container here only names its row class and element name. Its Condition is defined
// separately below.
#define VN_TRANSPORT_CONSTRUCTOR(Class, Row, Name)                                                           \
  Class::Class() : TCompetitionTransportBaseContainer(FwClassOf<Row>(), QStringLiteral(Name))                \
  {                                                                                                          \
  }

// These names match the KElementNames entries of the same classes, so the container's own name and
// the registered mapping agree.
VN_TRANSPORT_CONSTRUCTOR(TCompetitionLicenseTypes, TLicenseTypeBO, "LicenseTypes")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionTargets, TTarget, "Targets")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionDisciplines, TDisciplineBO, "Disciplines")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionCountries, TCountryBO, "Countries")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionClubs, TCompetitionClub, "Clubs")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionShooters, TCompetitionShooter, "Shooters")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionShooterPhotos, TShooterPhotoBO, "ShooterPhotos")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionTeams, TTeamBO, "Teams")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionFinals, TFinalBO, "Finals")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionTotals, TCompetitionTotal, "Totals")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionChampionshipTotals, TChampionshipTotalBO, "ChampionshipTotals")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionFinalTotals, TCompetitionFinalTotal, "FinalTotals")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionHistoryTotals, THistoryTotalBO, "HistoryTotals")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionPeriodTotals, TPeriodTotalBO, "PeriodTotals")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionPersonalTotals, TCompetitionPersonalTotal, "PersonalTotals")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionRoundTotals, TRoundTotalBO, "RoundTotals")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionTeamParticipantTotals, TCompetitionTeamParticipantTotal,
                         "TeamParticipantTotals")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionTeamTotals, TCompetitionTeamTotal, "TeamTotals")
VN_TRANSPORT_CONSTRUCTOR(TCompetitionUnlimitedSerieTotals, TCompetitionUnlimitedSerieTotal,
                         "UnlimitedSerieTotals")

#undef VN_TRANSPORT_CONSTRUCTOR

QString TCompetitionShooters::Condition(int id) const
{
  // Shooters who have a participant row in the competition.
  return QStringLiteral("EXISTS(SELECT 1 FROM Participants p WHERE p.ShooterID = Shooters.ShooterID and "
                        "p.CompetitionID = ") +
         N(id) + u')';
}

QString TCompetitionShooterPhotos::Condition(int id) const
{
  // Photos of shooters who have a participant row in the competition, matched the same way as
  // TCompetitionShooters.
  return QStringLiteral("EXISTS(SELECT 1 FROM Participants p WHERE p.ShooterID = ShooterPhotos.ShooterID and "
                        "p.CompetitionID = ") +
         N(id) + u')';
}

QString TCompetitionClubs::Condition(int id) const
{
  // A club is kept when any of four links reaches the competition: a participant's club, a
  // participant shooter's main club, a team's club, or a lane club through the lane's program.
  // Every %1 is replaced by the same ID.
  const QString n = N(id);
  return QStringLiteral(
             "(EXISTS(SELECT 1 FROM Participants p WHERE p.ClubID = Clubs.ClubID and "
             "p.CompetitionID = %1) or EXISTS(SELECT 1 FROM Participants p JOIN Shooters s ON "
             "(s.ShooterID = p.ShooterID) WHERE s.MainClubID = Clubs.ClubID and p.CompetitionID = "
             "%1) or EXISTS(SELECT 1 FROM Teams t WHERE t.ClubID = Clubs.ClubID and t.CompetitionID "
             "= %1) or EXISTS(SELECT 1 FROM Lanes l JOIN Programs pr ON (pr.ProgramID = l.ProgramID) "
             "WHERE l.ClubID = Clubs.ClubID and pr.CompetitionID = %1))")
      .arg(n);
}

QString TCompetitionCountries::Condition(int id) const
{
  // A country is kept through any of five links: a participant shooter's country, or the country
  // of a participant's club, a participant shooter's main club, a team's club or a lane's club in
  // a program of the competition.
  return QStringLiteral(
             "(EXISTS(SELECT 1 FROM Participants p JOIN Shooters s ON (s.ShooterID = p.ShooterID) WHERE "
             "s.CountryID = Countries.CountryID and p.CompetitionID = %1) or EXISTS(SELECT 1 FROM "
             "Participants p JOIN Clubs c ON (c.ClubID = p.ClubID) WHERE c.ClubCountryID = "
             "Countries.CountryID "
             "and p.CompetitionID = %1) or EXISTS(SELECT 1 FROM Participants p JOIN Shooters s ON "
             "(s.ShooterID "
             "= p.ShooterID) JOIN Clubs c ON (c.ClubID = s.MainClubID) WHERE c.ClubCountryID = "
             "Countries.CountryID and p.CompetitionID = %1) or EXISTS(SELECT 1 FROM Teams t JOIN Clubs c ON "
             "(c.ClubID = t.ClubID) WHERE c.ClubCountryID = Countries.CountryID and t.CompetitionID = %1) or "
             "EXISTS(SELECT 1 FROM Lanes l JOIN Programs pr ON (pr.ProgramID = l.ProgramID) JOIN Clubs c ON "
             "(c.ClubID = l.ClubID) WHERE c.ClubCountryID = Countries.CountryID and pr.CompetitionID = %1))")
      .arg(N(id));
}

QString TCompetitionDisciplines::Condition(int id) const
{
  // Only disciplines with System = 0 that the competition uses through CompetitionDisciplines are
  // kept.
  return QStringLiteral("Disciplines.System = 0 and EXISTS(SELECT 1 FROM CompetitionDisciplines cd   WHERE "
                        "cd.DisciplineID = Disciplines.DisciplineID and cd.CompetitionID = ") +
         N(id) + QStringLiteral(") ");
}

QString TCompetitionTargets::Condition(int id) const
{
  // Only targets with an ID of 10000 or more are kept, and only when a discipline of the
  // competition uses them.
  return QStringLiteral("Targets.TargetID >= 10000 and EXISTS(SELECT 1 FROM CompetitionDisciplines cd   JOIN "
                        "Disciplines dis ON (dis.DisciplineID = cd.DisciplineID)   WHERE dis.TargetID = "
                        "Targets.TargetID and cd.CompetitionID = ") +
         N(id) + QStringLiteral(") ");
}

QString TCompetitionLicenseTypes::Condition(int id) const
{
  // Only license types with System = 0 are kept, when the competition lists them itself or any of
  // its participants, their shooters, their clubs, their shooters' main clubs or its teams' clubs
  // hold a license of that type.
  return QStringLiteral(
             "LicenseTypes.System = 0 and (EXISTS(SELECT 1 FROM CompetitionLicenseType clt WHERE "
             "clt.LicenseType = LicenseTypes.LicenseType and clt.CompetitionID = %1) or EXISTS(SELECT 1 FROM "
             "Participants p JOIN ShooterLicenses sl ON (sl.ShooterID = p.ShooterID) WHERE sl.LicenseType = "
             "LicenseTypes.LicenseType and p.CompetitionID = %1) or EXISTS(SELECT 1 FROM Participants p JOIN "
             "ClubLicenses cl ON (cl.ClubID = p.ClubID) WHERE cl.LicenseType = LicenseTypes.LicenseType and "
             "p.CompetitionID = %1) or EXISTS(SELECT 1 FROM Participants p JOIN Shooters s ON (s.ShooterID = "
             "p.ShooterID) JOIN ClubLicenses cl ON (cl.ClubID = s.MainClubID) WHERE cl.LicenseType = "
             "LicenseTypes.LicenseType and p.CompetitionID = %1) or EXISTS(SELECT 1 FROM Teams t JOIN "
             "ClubLicenses cl ON (cl.ClubID = t.ClubID) WHERE cl.LicenseType = LicenseTypes.LicenseType and "
             "t.CompetitionID = %1))")
      .arg(N(id));
}

QString TCompetitionTeams::Condition(int id) const
{
  // Teams and finals carry the competition ID directly, so no subquery is needed.
  return QStringLiteral("Teams.CompetitionID = ") + N(id) + u' ';
}

QString TCompetitionFinals::Condition(int id) const
{
  return QStringLiteral("Finals.CompetitionID = ") + N(id) + u' ';
}

QString TCompetitionTotals::Condition(int id) const
{
  // The result tables below hold rows per participant and are narrowed through ParticipantRows.
  return ParticipantRows(QStringLiteral("Totals"), id);
}

QString TCompetitionChampionshipTotals::Condition(int id) const
{
  return ParticipantRows(QStringLiteral("ChampionshipTotals"), id);
}

QString TCompetitionFinalTotals::Condition(int id) const
{
  return ParticipantRows(QStringLiteral("FinalTotals"), id);
}

QString TCompetitionHistoryTotals::Condition(int id) const
{
  return ParticipantRows(QStringLiteral("HistoryTotals"), id);
}

QString TCompetitionPeriodTotals::Condition(int id) const
{
  return ParticipantRows(QStringLiteral("PeriodTotals"), id);
}

QString TCompetitionPersonalTotals::Condition(int id) const
{
  return ParticipantRows(QStringLiteral("PersonalTotals"), id);
}

QString TCompetitionRoundTotals::Condition(int id) const
{
  return ParticipantRows(QStringLiteral("RoundTotals"), id);
}

QString TCompetitionTeamParticipantTotals::Condition(int id) const
{
  return ParticipantRows(QStringLiteral("TeamParticipantTotals"), id);
}

QString TCompetitionUnlimitedSerieTotals::Condition(int id) const
{
  return ParticipantRows(QStringLiteral("UnlimitedSerieTotals"), id);
}

QString TCompetitionTeamTotals::Condition(int id) const
{
  // Team totals hold no participant, so they are matched through their team's competition.
  return QStringLiteral("EXISTS(SELECT 1 FROM Teams   WHERE Teams.TeamID = TeamTotals.TeamID and "
                        "Teams.CompetitionID = ") +
         N(id) + u')';
}

// ---- rows --------------------------------------------------------------------------------

TCompetitionShooter::TCompetitionShooter()
{
  // TCompetitionClub clears the same two fields in its constructor.
  FW_FIELD(u"Created").Clear();
  FW_FIELD(u"Modified").Clear();
}

TCompetitionClub::TCompetitionClub()
{
  FW_FIELD(u"Created").Clear();
  FW_FIELD(u"Modified").Clear();
}

TCompetitionTotal::TCompetitionTotal()
{
  // Sighter shots and shots are matched on ParticipantID and TotalNumber on both sides and ordered
  // by ShotNumber, so each total carries its own shots.
  const QStringList key = {QStringLiteral("ParticipantID"), QStringLiteral("TotalNumber")};
  GetRelations().AddRelation(QStringLiteral("SighterShots"), FwClassOf<TSighterShotBO>(), key, key,
                             QStringLiteral("ShotNumber ASC"));
  GetRelations().AddRelation(QStringLiteral("Shots"), FwClassOf<TShotBO>(), key, key,
                             QStringLiteral("ShotNumber ASC"));
}

TCompetitionFinalTotal::TCompetitionFinalTotal()
{
  const QStringList key = {QStringLiteral("FinalID"), QStringLiteral("FinalNumber")};
  // Final shots belong to a final total through FinalID and FinalNumber.
  GetRelations().AddRelation(QStringLiteral("FinalSighterShots"), FwClassOf<TFinalSighterShotBO>(), key, key,
                             QStringLiteral("ShotNumber ASC"));
  GetRelations().AddRelation(QStringLiteral("FinalShots"), FwClassOf<TFinalShotBO>(), key, key,
                             QStringLiteral("ShotNumber ASC"));
}

TCompetitionPersonalTotal::TCompetitionPersonalTotal()
{
  const QStringList key = {QStringLiteral("ParticipantID")};
  // Personal series hang on the participant only and are ordered by SerieNumber.
  GetRelations().AddRelation(QStringLiteral("PersonalSeries"), FwClassOf<TPersonalSerieBO>(), key, key,
                             QStringLiteral("SerieNumber ASC"));
}

TCompetitionTeamParticipantTotal::TCompetitionTeamParticipantTotal()
{
  const QStringList key = {QStringLiteral("TeamID"), QStringLiteral("ParticipantID")};
  // Team participant series match on both TeamID and ParticipantID, so one participant's series
  // stay apart from team to team.
  GetRelations().AddRelation(QStringLiteral("TeamParticipantSeries"), FwClassOf<TTeamParticipantSerieBO>(),
                             key, key, QStringLiteral("SerieNumber ASC"));
}

TCompetitionTeamTotal::TCompetitionTeamTotal()
{
  const QStringList key = {QStringLiteral("TeamID")};
  // A team total carries two child lists, both matched on TeamID: its series by SerieNumber and
  // its participants by ParticipantID.
  GetRelations().AddRelation(QStringLiteral("TeamSeries"), FwClassOf<TTeamSerieBO>(), key, key,
                             QStringLiteral("SerieNumber ASC"));
  GetRelations().AddRelation(QStringLiteral("TeamTotalParticipants"), FwClassOf<TTeamTotalParticipantBO>(),
                             key, key, QStringLiteral("ParticipantID ASC"));
}

TCompetitionUnlimitedSerie::TCompetitionUnlimitedSerie()
{
  const QStringList key = {QStringLiteral("ParticipantID"), QStringLiteral("SerieNumber")};
  // The shots of one unlimited series, matched on ParticipantID and SerieNumber.
  GetRelations().AddRelation(QStringLiteral("UnlimitedSerieShots"), FwClassOf<TUnlimitedSerieShotBO>(), key,
                             key, QStringLiteral("ShotNumber ASC"));
}

TCompetitionUnlimitedSerieTotal::TCompetitionUnlimitedSerieTotal()
{
  const QStringList key = {QStringLiteral("ParticipantID")};
  // The nesting goes two levels down: total, then its series (TCompetitionUnlimitedSerie), then
  // each series' shots.
  GetRelations().AddRelation(QStringLiteral("UnlimitedSeries"), FwClassOf<TCompetitionUnlimitedSerie>(), key,
                             key, QStringLiteral("SerieNumber ASC"));
}

// ---- collections -------------------------------------------------------------------------

void TCompetitionTransportBaseCollection::SetCompetitionID(int value)
{
  // The ID reaches only members present now, so members must be added before this is called. The
  // constructors below add all of theirs at once.
  FCompetitionID = value;
  for (int i = 0; i < GetCount(); ++i)
    PassCompetitionID(GetMember(i), value);
}

TCompetitionBaseData::TCompetitionBaseData()
{
  // Members are added in this order, which is the order in which they are held in the tree.
  SetName(QStringLiteral("BaseData"));
  AddMember<TCompetitionLicenseTypes>(*this);
  AddMember<TCompetitionTargets>(*this);
  AddMember<TCompetitionDisciplines>(*this);
  AddMember<TCompetitionCountries>(*this);
  AddMember<TCompetitionClubs>(*this);
  AddMember<TCompetitionShooters>(*this);
}

TCompetitionSettings::TCompetitionSettings()
{
  SetName(QStringLiteral("CompetitionSettings"));
  AddMember<TBackNumberFormSettings>(*this);
  AddMember<TChampionshipSettingBO>(*this);
  AddMember<TCompetitionDisciplineTypes>(*this);
  AddMember<TInputSettings>(*this);
  AddMember<TIntervalSettings>(*this);
  AddMember<TOutputSettings>(*this);
  AddMember<TPacketSettings>(*this);
  AddMember<TScoreFormSettings>(*this);
  AddMember<TStartCardSettings>(*this);
  AddMember<TUnlimitedSeriesSettings>(*this);
  AddMember<TLigaSettings>(*this);
  AddMember<TLongCompetitionSettings>(*this);
}

TCompetitionResultData::TCompetitionResultData()
{
  SetName(QStringLiteral("ResultData"));
  AddMember<TCompetitionChampionshipTotals>(*this);
  AddMember<TCompetitionFinalTotals>(*this);
  AddMember<TCompetitionHistoryTotals>(*this);
  AddMember<TCompetitionPeriodTotals>(*this);
  AddMember<TCompetitionPersonalTotals>(*this);
  AddMember<TCompetitionRoundTotals>(*this);
  AddMember<TCompetitionTeamParticipantTotals>(*this);
  AddMember<TCompetitionTeamTotals>(*this);
  AddMember<TCompetitionTotals>(*this);
  AddMember<TCompetitionUnlimitedSerieTotals>(*this);
}

TCompetitionTransportInfo::TCompetitionTransportInfo()
{
  SetName(QStringLiteral("CompetitionTransportInfo"));
  // The table name is set for the row itself, since it has no container that gives it one.
  SetTableName(*this, QStringLiteral("CompetitionTransportInfo"));
}

void TCompetitionTransportInfo::DefineFields(TFwFieldList &fields)
{
  // Two text fields and two numbers, filled by TCompetitionExport::Execute.
  AddStringField(fields, QStringLiteral("ProgramName"));
  AddStringField(fields, QStringLiteral("ProgramVersion"));
  AddNumberField(fields, QStringLiteral("MetadataVersion"));
  AddNumberField(fields, QStringLiteral("SystemDataVersion"));
}

TCompetitionTransportContainer::TCompetitionTransportContainer()
    : FInfo(std::make_unique<TCompetitionTransportInfo>())
{
  SetName(KRootName);
  AddMember<TCompetitionBO>(*this);
  AddMember<TCompetitionBaseData>(*this);
  AddMember<TCompetitionSettings>(*this);
  AddMember<TCompetitionLicenseTypeBO>(*this);
  AddMember<TCompetitionDisciplinesBO>(*this);
  AddMember<TCompetitionRounds>(*this);
  AddMember<TDisplaySettings>(*this);
  AddMember<TResultViews>(*this);
  AddMember<TFinalDisplays>(*this);
  AddMember<TCompetitionTeams>(*this);
  AddMember<TParticipants>(*this);
  AddMember<TLigaParticipants>(*this);
  AddMember<TCompetitionFinals>(*this);
  AddMember<TPrograms>(*this);
  AddMember<TCompetitionResultData>(*this);
}

TCompetitionTransportContainer::~TCompetitionTransportContainer() = default;

void TCompetitionTransportContainer::SetCompetitionID(int value)
{
  // Forwards to the collection version, which passes the ID to every member. FInfo gets none,
  // since it is no member before AddInfo.
  TCompetitionTransportBaseCollection::SetCompetitionID(value);
}

void TCompetitionTransportContainer::AddInfo()
{
  // The guard keeps the info row from being added twice.
  if (FInfoAdded)
    return;
  Add(*FInfo);
  FInfoAdded = true;
}

void TCompetitionTransportContainer::RegisterElementNames(TFwXMLStorage &storage)
{
  // Adds one class-to-element mapping for each entry of KElementNames.
  for (const auto &[className, element] : KElementNames)
    storage.GetClassMappings().Add(QString::fromLatin1(className), QString::fromLatin1(element));
}

// ---- export and import -------------------------------------------------------------------

TCompetitionExport::TCompetitionExport(TFwCustomSQLConnection &connection) : FConnection(connection)
{
}

void TCompetitionExport::Execute()
{
  // An ID of 0 or less would leave every filter off, so it is refused here.
  if (CompetitionID <= 0)
    throw ECompetitionTransportException(
        GetMessageText(QStringLiteral("NoCompetitionToExport"),
                       QStringLiteral("Er is geen wedstrijd gekozen om te exporteren.")));
  TCompetitionTransportContainer tree;
  {
    // The load and both version reads happen inside one read-only transaction.
    TFwTransactionScope scope(FConnection, TFwTransactionScope::ReadOnly);
    TFwCustomSQLTransaction *const transaction = &scope.GetTransaction();
    // The ID is set before Load, so every container's filter is already active when its rows are
    // read.
    tree.SetCompetitionID(CompetitionID);
    transaction->Load(tree);
    TCompetitionTransportInfo &info = tree.GetInfo();
    info.FW_FIELD(u"ProgramName").SetAsString(QStringLiteral("Vinter"));
    info.FW_FIELD(u"ProgramVersion").SetAsString(QStringLiteral("1.1z"));
    info.FW_FIELD(u"MetadataVersion")
        .SetAsFloat(
            TVinterSystemData::ReadConfigFloat(*transaction, QStringLiteral("MetadataVersion"), false, 0));
    info.FW_FIELD(u"SystemDataVersion")
        .SetAsFloat(
            TVinterSystemData::ReadConfigFloat(*transaction, QStringLiteral("SystemDataVersion"), false, 0));
    // Committed before the file is written, so the write happens outside the transaction.
    scope.Commit();
  }
  // Added only after the load, so Load never sees the info row, yet StoreTree writes it with the
  // rest of the tree.
  tree.AddInfo();
  WritePrivateFile(FileName, StoreTree(tree));
}

QString TCompetitionImport::CopyFileName(const QString &fileName)
{
  const QFileInfo info(fileName);
  const QString suffix = info.suffix();
  // suffix is the text after the last dot. "a/b.xml" gives "a/b-copy.xml", "a/b" gives
  // "a/b-copy.xml", and "a/b.v2.xml" gives "a/b.v2-copy.xml".
  const QString base = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
  return base + QStringLiteral("-copy.xml");
}

void TCompetitionImport::Execute()
{
  // Runs before the storage opens the file, so a file with a DTD or another root element never
  // reaches it.
  CheckDocument(FileName);
  TCompetitionTransportContainer tree;
  // Added before loading, so the document's info element has a row to be read into.
  tree.AddInfo();
  TFwXMLStorage storage;
  TCompetitionTransportContainer::RegisterElementNames(storage);
  storage.SetFileName(FileName);
  storage.SetIndent(true);
  bool loaded = false;
  try
  {
    // An Exception from loading is rethrown as a transport exception naming the file. A false
    // return is reported separately as an incomplete file.
    loaded = storage.LoadFromXML(tree);
  }
  catch (const Exception &error)
  {
    throw ECompetitionTransportException(
        Format(GetMessageText(QStringLiteral("FileCannotBeRead"),
                              QStringLiteral("Het bestand \"%s\" kan niet worden gelezen: %s")),
               {FileName, error.Message()}));
  }
  if (!loaded)
    throw ECompetitionTransportException(Format(
        GetMessageText(
            QStringLiteral("IncompleteTransportFile"),
            QStringLiteral("Het bestand \"%s\" is geen volledig overdrachtsbestand van een wedstrijd.")),
        {FileName}));
  // The tree is written exactly as it was read, to the "-copy.xml" name. The source file is not
  // changed.
  WritePrivateFile(CopyFileName(FileName), StoreTree(tree));
}
