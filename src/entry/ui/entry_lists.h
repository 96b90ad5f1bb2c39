#pragma once

// What the team and participant windows share: the open competition, the
// discipline lists built from the competition cache and the grid columns.

#include <QString>

#include <initializer_list>

class QComboBox;
class TCvDBGrid;
class TLanguageLazyValueLookup;

// The open competition's key, 0 while none is open.
int OpenCompetitionID();

// The discipline's list text: Description, two blanks and the trimmed code
// in brackets.
QString CompetitionDisciplineText(const QString &description, const QString &code);

// Fills the list with the open competition's disciplines (data: the
// CompetitionDisciplineID), sorted by text, under the none entry (data 0).
// onlyWithCategories: only disciplines with a category, and keepID.
void FillCompetitionDisciplineList(QComboBox &list, const QString &noneText, bool onlyWithCategories,
                                   int keepID);

// True when the open competition has that discipline.
bool FindCompetitionDiscipline(int competitionDisciplineID);

struct TEntryColumn
{
  const char *Field;
  const char *Key; // empty: no caption key
  const char *Title;
  bool Visible;
  int Width;
};

// Captions (section "<texts>.grdData.Columns"), visibility and widths.
void SetupColumns(TCvDBGrid &grid, const TLanguageLazyValueLookup &texts,
                  std::initializer_list<TEntryColumn> columns);
// Widens each visible column whose title would not fit.
void WidenColumnsToTitles(TCvDBGrid &grid);
