#pragma once

// What the lane-link windows do to their list, kept apart from the widgets:
// the three imports (a program's lanes, a final's finalists, the league
// line-up), placeholder links for a range of lanes, and the copy of a link
// on another lane. Imports only append: importing twice gives every lane its
// links twice.

#include <QString>

class TFwCustomSQLConnection;
class THaeringLinkItem;
class THaeringLinkList;

// The imports a competition kind offers: open, international and simple
// matches import programs and finals, a league match its line-up; period
// competitions and team matches none.
struct TLaneLinkImports
{
  bool Program = false;
  bool Final = false;
  bool Liga = false;
};
TLaneLinkImports LaneLinkImportsForKind(int competitionType);

// Every lane of the program with a participant, on its own lane. A
// multi-position discipline is imported with its first linked discipline.
void ImportProgramLinks(TFwCustomSQLConnection &connection, THaeringLinkList &list, int programID,
                        int defaultShootingTime);
// Finalist n on lane n + startLane - 1, with the final and the finalist's
// round.
void ImportFinalLinks(TFwCustomSQLConnection &connection, THaeringLinkList &list, int finalID, int startLane,
                      int defaultShootingTime);
// The league participants on consecutive lanes from startLane, by team
// position, then team number.
void ImportLigaLinks(TFwCustomSQLConnection &connection, THaeringLinkList &list, int competitionID,
                     int startLane, int defaultShootingTime);

// Copies of the template on every lane from first to last; with
// onlyUnusedLanes, lanes that already have a link are left out. The copies
// are dummies (participant and final -1). Returns how many were added.
int AddDummyLinks(THaeringLinkList &list, const THaeringLinkItem &templateItem, int firstLane, int lastLane,
                  bool onlyUnusedLanes);

// A copy of the link on the new lane with its own start shot; the original
// stays, removing it is a separate step.
void AddMovedLinkCopy(THaeringLinkList &list, const THaeringLinkItem &link, int newLane, int startShotNr);
