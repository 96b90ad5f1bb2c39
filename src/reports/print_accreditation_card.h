#pragma once

// A credit-card-sized accreditation card for a participant of the open
// competition or for a contact: pass photo, first and last name in large
// type, a bar in the colour of the person's contact group, the
// competition's short title, the group and function (or, for a
// participant, discipline and category) and the club. Nothing is stored.
//
// One object per print: create it, print one card, free it.

#include <QString>

#include <memory>

class TClubBO;
class TContactGroupBO;
class TContactGroups;
class TCvCustomReport;
class TCvReportPage;
class TFwCustomSQLTransaction;
class TOutputSettings;
class TShooterBO;
class TShooterPhotoBO;

class TPrintAccreditationCard
{
public:
  static constexpr double CardWidth = 85.4;
  static constexpr double CardHeight = 53.7;
  // The band: the card less its margins (left 4, right 2; top 4, bottom 2).
  static constexpr double BandWidth = CardWidth - 4 - 2;
  static constexpr double BandHeight = CardHeight - 4 - 2;
  // A pass photo is refused when decoding it would take more than this.
  static constexpr int MaxPhotoAllocationMB = 64;

  TPrintAccreditationCard();
  virtual ~TPrintAccreditationCard();
  TPrintAccreditationCard(const TPrintAccreditationCard &) = delete;
  TPrintAccreditationCard &operator=(const TPrintAccreditationCard &) = delete;

  // The card of a participant of the open competition, read in the caller's
  // transaction.
  void PrintParticipant(TFwCustomSQLTransaction &transaction, int participantID);
  // The card of a contact with its function; contactGroupID above 0 names
  // the group of the card, else the contact's own group decides. A contact
  // that is not found or has no shooter prints nothing.
  void PrintContact(TFwCustomSQLTransaction &transaction, int contactID, int contactGroupID = 0);
  // Loads, chooses the group, builds and prints. The three ids of a
  // participant's class, category and competition discipline are -1 for a
  // contact, the contact group -1 for a participant; a club of 0 or below
  // takes the shooter's main club.
  void PrintCard(TFwCustomSQLTransaction &transaction, int shooterID, const QString &function, int classID,
                 int categoryID, int competitionDisciplineID, int contactGroupID, int clubID);

  // The same three laid out into the report's prepared pages, without
  // output; false when there is no card to print. A failing read reaches
  // the caller.
  bool BuildParticipant(TCvCustomReport &report, TFwCustomSQLTransaction &transaction, int participantID);
  bool BuildContact(TCvCustomReport &report, TFwCustomSQLTransaction &transaction, int contactID,
                    int contactGroupID = 0);
  void BuildCard(TCvCustomReport &report, TFwCustomSQLTransaction &transaction, int shooterID,
                 const QString &function, int classID, int categoryID, int competitionDisciplineID,
                 int contactGroupID, int clubID);

  // The group the last card was built for; nullptr when none.
  const TContactGroupBO *GetChosenGroup() const { return FChosenGroup; }

  // The name height in mm for a first and a last name.
  static double NameFontHeight(const QString &firstName, const QString &lastName);
  // The two lines under the title: the group's description and function,
  // or discipline and category.
  static void GroupLines(bool hasGroup, const QString &groupDescription, const QString &function,
                         const QString &discipline, const QString &disciplineCode, const QString &category,
                         QString &line1, QString &line2);

private:
  void ChooseGroup(int classID, int categoryID, int competitionDisciplineID, int contactGroupID);
  void BuildPage(TCvCustomReport &report);
  void AddCardBand(TCvReportPage &page);

  int FCompetitionID = 0;
  std::unique_ptr<TClubBO> FClub;
  std::unique_ptr<TContactGroups> FContactGroups;
  TContactGroupBO *FChosenGroup = nullptr;
  std::unique_ptr<TShooterBO> FShooter;
  std::unique_ptr<TShooterPhotoBO> FPassPhoto;
  // The competition's output settings as stored: the competition cache
  // puts the competition's title in place of the short title ".", the card
  // prints the short title as the user left it.
  std::unique_ptr<TOutputSettings> FOutputSettings;
  QString FDiscipline;
  QString FDisciplineCode;
  QString FCategory;
  QString FCategoryCode;
  QString FFunction;
};
