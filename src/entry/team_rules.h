#pragma once

// Rules of teams and participants that the team list, the team editor and
// the participant editor share, free of windows.

class TFwCustomSQLTransaction;
class TTeamEditBO;

// Deletes the team row and recalculates its former members in the same
// transaction. The database clears the members' TeamID with the row, so
// without the recalculation their totals would still count them as team
// shooters of a team that no longer exists.
void DeleteTeamAndRecalculate(TFwCustomSQLTransaction &transaction, int teamID);

// Stores the team with its members (removed members with TeamID NULL), then
// recalculates every row of the relation, members and removed ones, and the
// team itself, all in the caller's transaction.
void StoreTeamAndRecalculate(TFwCustomSQLTransaction &transaction, TTeamEditBO &team);

// The maximum number of members of a team of that class: MaxShootersInTeam
// of the class's category, 10000 when the class is not found.
int TeamMemberMaximum(TFwCustomSQLTransaction &transaction, int classID);
// The members whose totals make the team total (the category's
// ShootersInTeam); a team with fewer gets no team total. 0 without class.
int TeamMemberRequired(TFwCustomSQLTransaction &transaction, int classID);

// Cards a total of `shots` takes at `shotsOnVisual` shots per card; 0 when a
// card takes no shots (no card count can be given then).
int CardCount(int shots, int shotsOnVisual);

// The last card number of a participant whose first card is firstCard:
// the larger of the personal and the team card counts, counted from the
// first card; 0 (no last card) when neither gives a card.
int LastCardNumber(int firstCard, int personalCards, int teamCards);
