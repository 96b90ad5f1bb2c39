#pragma once

// The competition transport file: one competition with everything it uses
// (the master data its rows refer to, settings, disciplines, rounds,
// displays, teams, participants, finals, programs and all results) as one
// XML document. Writing loads the tree in one read transaction; reading
// loads the file into the tree and writes it again as "<name>-copy.xml",
// leaving the database as it was.

#include <QString>

#include <memory>

#include "framework/collection.h"
#include "framework/container.h"
#include "framework/custom_object.h"
#include "framework/exceptions.h"
#include "masterdata/club_edit_bo.h"
#include "masterdata/shooter_edit_bo.h"
#include "model/final_total_bo.h"
#include "model/personal_total_bo.h"
#include "model/team_participant_total_bo.h"
#include "model/team_total_bo.h"
#include "model/totals_bo.h"
#include "model/unlimited_serie_bo.h"
#include "model/unlimited_serie_total_bo.h"

class TFwCustomSQLConnection;
class TFwXMLStorage;

// A transport file that cannot be read or is no transport file.
class ECompetitionTransportException : public Exception
{
public:
  using Exception::Exception;
};

// A container of the transport whose rows are chosen by the competition.
class TCompetitionTransportBaseContainer : public TFwCustomContainer
{
public:
  TCompetitionTransportBaseContainer(const TFwObjectClass *itemClass, const QString &name);

  int GetCompetitionID() const { return FCompetitionID; }
  void SetCompetitionID(int value);

protected:
  // The WHERE condition of the competition (a plain integer, never text
  // from elsewhere).
  virtual QString Condition(int competitionID) const = 0;
  void UpdateFilter();

private:
  int FCompetitionID = 0;
};

#define VN_TRANSPORT_CONTAINER(Class)                                                                        \
  class Class : public TCompetitionTransportBaseContainer                                                    \
  {                                                                                                          \
    FW_CLASS(Class)                                                                                          \
  public:                                                                                                    \
    Class();                                                                                                 \
                                                                                                             \
  protected:                                                                                                 \
    QString Condition(int competitionID) const override;                                                     \
  };

VN_TRANSPORT_CONTAINER(TCompetitionLicenseTypes)
VN_TRANSPORT_CONTAINER(TCompetitionTargets)
VN_TRANSPORT_CONTAINER(TCompetitionDisciplines)
VN_TRANSPORT_CONTAINER(TCompetitionCountries)
VN_TRANSPORT_CONTAINER(TCompetitionClubs)
VN_TRANSPORT_CONTAINER(TCompetitionShooters)
VN_TRANSPORT_CONTAINER(TCompetitionShooterPhotos)
VN_TRANSPORT_CONTAINER(TCompetitionTeams)
VN_TRANSPORT_CONTAINER(TCompetitionFinals)
VN_TRANSPORT_CONTAINER(TCompetitionTotals)
VN_TRANSPORT_CONTAINER(TCompetitionChampionshipTotals)
VN_TRANSPORT_CONTAINER(TCompetitionFinalTotals)
VN_TRANSPORT_CONTAINER(TCompetitionHistoryTotals)
VN_TRANSPORT_CONTAINER(TCompetitionPeriodTotals)
VN_TRANSPORT_CONTAINER(TCompetitionPersonalTotals)
VN_TRANSPORT_CONTAINER(TCompetitionRoundTotals)
VN_TRANSPORT_CONTAINER(TCompetitionTeamParticipantTotals)
VN_TRANSPORT_CONTAINER(TCompetitionTeamTotals)
VN_TRANSPORT_CONTAINER(TCompetitionUnlimitedSerieTotals)

#undef VN_TRANSPORT_CONTAINER

// Rows of the transport with the child rows they carry.
// A new row stamps its creation with the clock; a transport row carries
// only what the file or the database holds.
class TCompetitionShooter : public TShooterEditBO
{
  FW_CLASS(TCompetitionShooter)
public:
  TCompetitionShooter();
};

class TCompetitionClub : public TClubEditBO
{
  FW_CLASS(TCompetitionClub)
public:
  TCompetitionClub();
};

class TCompetitionTotal : public TTotalsBO
{
  FW_CLASS(TCompetitionTotal)
public:
  TCompetitionTotal();
};

class TCompetitionFinalTotal : public TFinalTotalBO
{
  FW_CLASS(TCompetitionFinalTotal)
public:
  TCompetitionFinalTotal();
};

class TCompetitionPersonalTotal : public TPersonalTotalBO
{
  FW_CLASS(TCompetitionPersonalTotal)
public:
  TCompetitionPersonalTotal();
};

class TCompetitionTeamParticipantTotal : public TTeamParticipantTotalBO
{
  FW_CLASS(TCompetitionTeamParticipantTotal)
public:
  TCompetitionTeamParticipantTotal();
};

class TCompetitionTeamTotal : public TTeamTotalBO
{
  FW_CLASS(TCompetitionTeamTotal)
public:
  TCompetitionTeamTotal();
};

class TCompetitionUnlimitedSerie : public TUnlimitedSerieBO
{
  FW_CLASS(TCompetitionUnlimitedSerie)
public:
  TCompetitionUnlimitedSerie();
};

class TCompetitionUnlimitedSerieTotal : public TUnlimitedSerieTotalBO
{
  FW_CLASS(TCompetitionUnlimitedSerieTotal)
public:
  TCompetitionUnlimitedSerieTotal();
};

// A collection that passes the competition to its members before loading.
class TCompetitionTransportBaseCollection : public TFwCustomCollection
{
public:
  int GetCompetitionID() const { return FCompetitionID; }
  virtual void SetCompetitionID(int value);

private:
  int FCompetitionID = 0;
};

class TCompetitionBaseData : public TCompetitionTransportBaseCollection
{
  FW_CLASS(TCompetitionBaseData)
public:
  TCompetitionBaseData();
  // Created for its element names; not a member of the document.
  TCompetitionShooterPhotos &GetShooterPhotos() { return FShooterPhotos; }

private:
  TCompetitionShooterPhotos FShooterPhotos;
};

class TCompetitionSettings : public TCompetitionTransportBaseCollection
{
  FW_CLASS(TCompetitionSettings)
public:
  TCompetitionSettings();
};

class TCompetitionResultData : public TCompetitionTransportBaseCollection
{
  FW_CLASS(TCompetitionResultData)
public:
  TCompetitionResultData();
};

// The header row of the file.
class TCompetitionTransportInfo : public TFwCustomObject
{
  FW_CLASS(TCompetitionTransportInfo)
public:
  TCompetitionTransportInfo();

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TCompetitionTransportContainer : public TCompetitionTransportBaseCollection
{
  FW_CLASS(TCompetitionTransportContainer)
public:
  TCompetitionTransportContainer();
  ~TCompetitionTransportContainer() override;

  void SetCompetitionID(int value) override;
  TCompetitionTransportInfo &GetInfo() { return *FInfo; }
  // Puts the header row into the tree as its last member (once).
  void AddInfo();
  // Enters the element names of the tree's classes into the storage.
  static void RegisterElementNames(TFwXMLStorage &storage);

private:
  std::unique_ptr<TCompetitionTransportInfo> FInfo;
  bool FInfoAdded = false;
};

class TCompetitionExport
{
public:
  explicit TCompetitionExport(TFwCustomSQLConnection &connection);

  int CompetitionID = 0;
  QString FileName;
  // Writes the file, readable by the user only, replacing an existing one.
  void Execute();

private:
  TFwCustomSQLConnection &FConnection;
};

class TCompetitionImport
{
public:
  QString FileName;
  // Reads the file and writes the copy; the database is not touched.
  void Execute();
  // The name of the copy: the extension replaced by "-copy.xml".
  static QString CopyFileName(const QString &fileName);
};
