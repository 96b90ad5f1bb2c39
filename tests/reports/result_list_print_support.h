/*
 * Helpers for result-list print tests. TResultTreeBuilder builds a discipline-type tree by hand:
 * each node it adds is owned by its parent list and returned as a raw pointer so the caller can
 * keep filling it. Once a report has prepared its pages, PrintedRecords turns every band copy into
 * a TPrintedRecord, and the Find helpers pick records, items, fields or texts out of those records
 * or out of the design page. ResetResultListPrintState puts the competition management and both
 * caches back to a fresh state, so each print starts from the same process-wide data.
 */
#pragma once

// Hand-built result-list trees for the result-list print, and a look at the
// records it printed: every band copy of the prepared pages with the texts
// of its data items by field name.

#include "model/competition_management.h"
#include "model/disciplines.h"
#include "model/long_competition_settings.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "reportengine/report.h"
#include "reportengine/report_data_items.h"
#include "scoring/result_list_model.h"

#include <QMap>

#include <vector>

// Builds a result-list tree top-down: Type, then Discipline under a type, then Class or OwnList
// under a discipline. The returned pointers stay valid only while Tree lives, because every node
// and list is owned further up.
class TResultTreeBuilder
{
public:
  // The root list. A test passes it to the print; every node the methods below add ends up owned
  // here.
  TDisciplineTypeList Tree;

  // Adds a discipline-type node with the given kind and heading. The pointer returned is the one
  // Discipline expects.
  TDisciplineTypeItem *Type(int kind, const QString &description)
  {
    TDisciplineTypeItem *type = Tree.Add();
    type->Kind = kind;
    type->Description = description;
    return type;
  }
  // Inner tens count for the discipline unless told otherwise.
  TDisciplineItem *Discipline(TDisciplineTypeItem *type, const QString &description, bool multi = false)
  {
    TDisciplineItem *discipline = type->Disciplines.Add();
    discipline->Description = description;
    discipline->MultiDiscipline = multi;
    discipline->SpecialTieBreak = true;
    return discipline;
  }
  // Adds a category-class group under the discipline and gives it a new list of type TList. The
  // group owns the list through a unique_ptr, so the returned raw pointer lives exactly as long as
  // the group. Pass tenths as true to mark the group as decimal.
  template <class TList> TList *Class(TDisciplineItem *discipline, const QString &title, bool tenths = false)
  {
    TCategoryClassItem *group = discipline->CategoryClasses.Add();
    group->Title = title;
    group->Decimal = tenths;
    auto list = std::make_unique<TList>();
    TList *result = list.get();
    group->List = std::move(list);
    return result;
  }
  // Gives the discipline one list of its own, not tied to any class, by handing ownership to
  // SetOwnedDisciplineList. It returns a raw pointer for filling rows.
  template <class TList> TList *OwnList(TDisciplineItem *discipline)
  {
    auto list = std::make_unique<TList>();
    TList *result = list.get();
    discipline->SetOwnedDisciplineList(std::move(list));
    return result;
  }
};

// One band copy on a prepared page, as PrintedRecords saw it.
struct TPrintedRecord
{
  QString Band;
  // Points into the report's prepared pages, so it is valid only until the report prepares its
  // pages again or is destroyed.
  TCvReportBand *Copy = nullptr;
  // Field name mapped to printed text. It holds only text data items whose field link has a name,
  // and when two items share a field name the later one wins, because QMap insert overwrites.
  QMap<QString, QString> Values;
  double Top = 0;
  int Page = 0;
};

// Walks every prepared page in order and, on each page, every top-level item that is a band. It
// records the band's name, position, page index and data texts, so the records come out in page
// order and, within a page, in item order.
inline std::vector<TPrintedRecord> PrintedRecords(TCvCustomReport &report)
{
  std::vector<TPrintedRecord> records;
  for (int p = 0; p < report.GetPreparedPages().Count(); ++p)
  {
    TCvReportItemList &items = report.GetPreparedPages().Items(p)->GetItems();
    for (int i = 0; i < items.Count(); ++i)
      if (auto *band = dynamic_cast<TCvReportBand *>(items.Items(i)))
      {
        TPrintedRecord record{band->GetName(), band, {}, band->GetTop(), p};
        for (int j = 0; j < band->GetItems().Count(); ++j)
          if (auto *data = dynamic_cast<TCvReportTextData *>(band->GetItems().Items(j));
              data && !data->GetFieldLink().FieldName.isEmpty())
            record.Values.insert(data->GetFieldLink().FieldName, data->GetText());
        records.push_back(record);
      }
  }
  return records;
}

// Collects pointers into the given vector, in order. They dangle if that vector is later changed
// or destroyed.
inline std::vector<const TPrintedRecord *> FindRecords(const std::vector<TPrintedRecord> &records,
                                                       const QString &band)
{
  std::vector<const TPrintedRecord *> found;
  for (const TPrintedRecord &record : records)
    if (record.Band == band)
      found.push_back(&record);
  return found;
}

// The n-th record of the band; a failed test (and the first record, so that
// the caller does not crash) when there is none.
inline const TPrintedRecord *FindRecord(const std::vector<TPrintedRecord> &records, const QString &band,
                                        int n = 0)
{
  // A static, default-constructed record: empty band name, no copy, no values. Callers can read it
  // after the reported failure without crashing.
  static const TPrintedRecord none;
  const auto found = FindRecords(records, band);
  if (n >= static_cast<int>(found.size()))
  {
    ADD_FAILURE() << "no record " << n << " of " << band.toStdString();
    return &none;
  }
  return found[static_cast<size_t>(n)];
}

// Returns the first item of the band with that name, or nullptr. Only direct items are searched,
// not child bands.
inline TCvCustomReportItem *FindItem(const TCvReportBand &band, const QString &name)
{
  for (int i = 0; band.GetItems().Count() > i; ++i)
    if (band.GetItems().Items(i)->GetName() == name)
      return band.GetItems().Items(i);
  return nullptr;
}

// Returns the first text data item linked to the field, or nullptr.
inline TCvReportTextData *FindField(const TCvReportBand &band, const QString &field)
{
  for (int i = 0; i < band.GetItems().Count(); ++i)
    if (auto *data = dynamic_cast<TCvReportTextData *>(band.GetItems().Items(i));
        data && data->GetFieldLink().FieldName == field)
      return data;
  return nullptr;
}

// The text of the text item that starts at `left` mm in the band.
inline QString FindTextAt(const TCvReportBand &band, double left)
{
  // Compares positions with exact double equality, so left must be the very value the item was
  // placed at.
  for (int i = 0; i < band.GetItems().Count(); ++i)
    if (auto *text = dynamic_cast<TCvReportText *>(band.GetItems().Items(i)); text && text->GetLeft() == left)
      return text->GetText();
  return QString();
}

// Depth-first search: a band is checked before its child bands, and an earlier sibling's whole
// subtree is searched before the next sibling.
inline TCvReportBand *FindBandIn(const TCvReportBandList &bands, const QString &name)
{
  for (int i = 0; i < bands.Count(); ++i)
  {
    if (bands.Items(i)->GetName() == name)
      return bands.Items(i);
    if (TCvReportBand *found = FindBandIn(bands.Items(i)->GetChildBands(), name))
      return found;
  }
  return nullptr;
}

// Searches only the first design page, which means a report whose bands sit on another page yields
// nullptr.
inline TCvReportBand *FindDesignBand(TCvCustomReport &report, const QString &name)
{
  TCvReportItemList &items = report.GetPages().Items(0)->GetItems();
  for (int i = 0; i < items.Count(); ++i)
    if (auto *band = dynamic_cast<TCvReportBand *>(items.Items(i)))
    {
      if (band->GetName() == name)
        return band;
      if (TCvReportBand *found = FindBandIn(band->GetChildBands(), name))
        return found;
    }
  return nullptr;
}

// Lists only the top-level bands of one prepared page, in item order. The page index is not
// range-checked.
inline QStringList PageBandNames(TCvCustomReport &report, int page)
{
  QStringList names;
  TCvReportItemList &items = report.GetPreparedPages().Items(page)->GetItems();
  for (int i = 0; i < items.Count(); ++i)
    if (auto *band = dynamic_cast<TCvReportBand *>(items.Items(i)))
      names << band->GetName();
  return names;
}

// The process-wide state a print reads, as a new process has it.
inline void ResetResultListPrintState()
{
  // The inner braces release the competition-cache lock before the general cache is locked, so the
  // two locks are never held at the same time.
  FreeCompetitionManagement();
  {
    TVnCacheLocker<TVnCompetitionCache> locker(VnCompetitionCache());
    VnCompetitionCache().GetLongCompetitionSettings().SetCalculationType(0);
  }
  TVnCacheLocker<TVnCache> locker(VnCache());
  VnCache().GetDisciplines().Clear();
}
