#pragma once

// Filling lane links from the competition's own data: one participant (the
// item dialogs, the lane-control windows) or a whole program, final or league
// line-up (the lane-link windows). The installation's discipline code comes
// from the three code tables, highest first: the detail link by code and
// shots, the discipline link by code, the target link by target type.
// Häring and Intarso links share one item class, so one routine serves both.

#include <QString>

#include <memory>

class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TFwQuery;
class THaeringLinkItem;
class THaeringLinkList;
class THaeringTRTLinks;
class THaeringCDLinks;
class THaeringItemSettings;

// The three code tables, loaded whole.
class TLinkCodeTables
{
public:
  TLinkCodeTables();
  ~TLinkCodeTables();
  TLinkCodeTables(const TLinkCodeTables &) = delete;
  TLinkCodeTables &operator=(const TLinkCodeTables &) = delete;

  void Load(TFwCustomSQLTransaction &transaction);

  // The rules every participant row follows, from a query with the columns
  // ParticipantID, RegisterID, ParticipantFullName, CompetitionLicense,
  // PersonalShots, TeamShots, TargetReaderTargetID, DisciplineCode and
  // DisciplineDescription: identity, names, shots (the larger of personal
  // and team shots), the default shooting time, and the code, shooting time
  // and series size from the code tables. Returns the shots.
  int ApplyRow(THaeringLinkItem &item, const TFwQuery &row, int defaultShootingTime);

  THaeringTRTLinks &TargetLinks() { return *FTargetLinks; }
  THaeringCDLinks &DisciplineLinks() { return *FDisciplineLinks; }
  THaeringItemSettings &DetailLinks() { return *FDetailLinks; }

private:
  std::unique_ptr<THaeringTRTLinks> FTargetLinks;
  std::unique_ptr<THaeringCDLinks> FDisciplineLinks;
  std::unique_ptr<THaeringItemSettings> FDetailLinks;
};

// Columns of a participant row that the lane links read the same way
// everywhere: a missing integer counts as 0; positions 1 to 3 from a
// discipline's MultiDiscipline column (anything else is a single position);
// tenths when the personal or the team scoring counts in tenths.
int LinkRowInteger(const TFwQuery &row, const QString &name);
int LinkRowPositions(const TFwQuery &row, const QString &multiDisciplineColumn);
bool LinkRowTenth(const TFwQuery &row);

// The shooting time new lane links start with (the Häring control settings,
// which the Intarso link uses too).
int LinkDefaultShootingTime();

// Sets the item up for the participant at that position (1 to 3 of a
// multi-position discipline; others count as 1) and round. Stores nothing.
// A participant that is not there leaves the item with only its
// participant, round and final (0) changed.
void FillLinkItemFromParticipant(TFwCustomSQLConnection &connection, THaeringLinkItem &item,
                                 int participantID, int positionNumber, int totalNumber);
