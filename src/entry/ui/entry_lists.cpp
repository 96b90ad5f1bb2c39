/*
 * Helpers shared by the entry windows: the open competition's key, a discipline combo box filled
 * from the competition cache, and grid column setup from a table of captions, visibility and
 * widths. FillCompetitionDisciplineList and FindCompetitionDiscipline lock the cache around their
 * reads and unlock it before returning. SetupColumns finishes with WidenColumnsToTitles so
 * translated titles fit.
 */
#include "entry/ui/entry_lists.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "model/competition_bo.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/vn_competition_cache.h"

int OpenCompetitionID()
{
  const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
  // A competition that is not existing reads as 0, the same as none open.
  return competition.IsExisting() ? competition.GetCompetitionID() : 0;
}

QString CompetitionDisciplineText(const QString &description, const QString &code)
{
  // For example, description "Trap" with code "T1  " gives "Trap  (T1)".
  return description + QStringLiteral("  (") + code.trimmed() + QLatin1Char(')');
}

void FillCompetitionDisciplineList(QComboBox &list, const QString &noneText, bool onlyWithCategories,
                                   int keepID)
{
  // The entries are copied out under the lock, so sorting and filling the widget happen after the
  // cache is released.
  std::vector<std::pair<QString, int>> entries;
  {
    TVnCompetitionCache &cache = VnCompetitionCache();
    cache.Lock();
    try
    {
      const TCompetitionDisciplinesBO &disciplines = cache.GetCompetitionDisciplines();
      for (int i = 0; i < disciplines.GetCount(); ++i)
      {
        const TCompetitionDiscipline *discipline = disciplines.GetDiscipline(i);
        // keepID admits that one discipline even when it has no categories.
        if (onlyWithCategories && discipline->GetCategoryCount() == 0 &&
            discipline->GetCompetitionDisciplineID() != keepID)
          continue;
        entries.emplace_back(
            CompetitionDisciplineText(discipline->GetDescription(), discipline->GetDisciplineCode()),
            discipline->GetCompetitionDisciplineID());
      }
    }
    catch (...)
    {
      // Unlocking before the rethrow keeps a failing read from leaving the cache locked.
      cache.Unlock();
      throw;
    }
    cache.Unlock();
  }
  // A stable sort keeps cache order for equal texts; the comparison follows the user's locale.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto &a, const auto &b)
                   { return QString::localeAwareCompare(a.first, b.first) < 0; });
  // No index-change signals fire while the list is rebuilt; afterwards the none entry is current
  // without a signal for it.
  const QSignalBlocker blocker(list);
  list.clear();
  list.addItem(noneText, 0);
  for (const auto &[text, id] : entries)
    list.addItem(text, id);
}

bool FindCompetitionDiscipline(int competitionDisciplineID)
{
  TVnCompetitionCache &cache = VnCompetitionCache();
  cache.Lock();
  const bool found =
      cache.GetCompetitionDisciplines().FindByCompetitionDisciplineID(competitionDisciplineID) != nullptr;
  cache.Unlock();
  return found;
}

void SetupColumns(TCvDBGrid &grid, const TLanguageLazyValueLookup &texts,
                  std::initializer_list<TEntryColumn> columns)
{
  const QString prefix = QStringLiteral("grdData.Columns.");
  for (const TEntryColumn &entry : columns)
  {
    const int column = grid.FindColumn(QLatin1String(entry.Field));
    // Fields the grid lacks are skipped, so a table may name columns a query does not return.
    if (column < 0)
      continue;
    // With a key the title comes from the texts, Title being its default; with neither key nor
    // title the grid keeps its own title.
    if (*entry.Key)
      grid.SetColumnTitle(column,
                          texts.GetText(prefix + QLatin1String(entry.Key), QString::fromUtf8(entry.Title)));
    else if (*entry.Title)
      grid.SetColumnTitle(column, QString::fromUtf8(entry.Title));
    grid.SetColumnVisible(column, entry.Visible);
    // A width of 0 keeps the grid's width.
    if (entry.Visible && entry.Width > 0)
      grid.SetColumnWidth(column, entry.Width);
  }
  WidenColumnsToTitles(grid);
}

void WidenColumnsToTitles(TCvDBGrid &grid)
{
  // The widths were chosen for a smaller font: a title is never cut off.
  const QFontMetrics metrics(grid.horizontalHeader()->font());
  for (int column = 0; column < grid.ColumnCount(); ++column)
    if (grid.ColumnVisible(column))
    {
      // 12 pixels of room beyond the text: a title 68 pixels wide needs 80, so an 80 pixel column
      // stays and a 60 pixel one grows to 80.
      const int needed = metrics.horizontalAdvance(grid.ColumnTitle(column)) + 12;
      if (grid.ColumnWidth(column) < needed)
        grid.SetColumnWidth(column, needed);
    }
}
