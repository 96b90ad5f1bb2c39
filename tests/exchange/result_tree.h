#pragma once

// Small result-list trees built in memory, the way the result-list builder
// hands them to the file writers: every value already a formatted text.

#include <QStringList>

#include <initializer_list>
#include <memory>

#include "scoring/result_list_model.h"

struct TPersonalRowData
{
  QString Rank;
  QString Name;
  QString Club;
  QStringList Series;
  QString Total;
  bool Prize = false;
  QString StartNumber;
  QString License;
  QString ClubLicense;
  QString InnerTens;
  QString Remarks;
  int PricePreference = 0;
  int ParticipantID = 0;
};

inline TPersonalItem *AddPersonalRow(TPersonalList &list, const TPersonalRowData &data)
{
  TPersonalItem *row = list.Add();
  row->Rank = data.Rank;
  row->Name = data.Name;
  row->ClubName = data.Club;
  for (int i = 0; i < data.Series.size(); ++i)
    row->Series.at(static_cast<size_t>(i + 1)) = data.Series.at(i);
  row->Total = data.Total;
  row->Prize = data.Prize;
  row->RegisterCode = data.StartNumber;
  row->License = data.License;
  row->ClubLicense = data.ClubLicense;
  row->InnerTens = data.InnerTens;
  row->Remarks = data.Remarks;
  row->PricePreference = data.PricePreference;
  row->ParticipantID = data.ParticipantID;
  return row;
}

// One discipline type holding one discipline; the list goes either to a
// category/class group (groupTitle not empty) or to the discipline itself.
template <class TList>
TList &AddList(TDisciplineTypeList &tree, const QString &typeDescription, const QString &discipline,
               const QString &groupTitle, int typeKind = 1, const QString &categoryCode = QStringLiteral("S"),
               const QString &classCode = QStringLiteral("A"),
               const QString &disciplineCode = QStringLiteral("LG"))
{
  TDisciplineTypeItem *type = tree.Add();
  type->Description = typeDescription;
  type->Kind = typeKind;
  TDisciplineItem *item = type->Disciplines.Add();
  item->Description = discipline;
  item->DisciplineCode = disciplineCode;
  auto list = std::make_unique<TList>();
  TList &result = *list;
  if (groupTitle.isEmpty())
    item->SetOwnedDisciplineList(std::move(list));
  else
  {
    TCategoryClassItem *group = item->CategoryClasses.Add();
    group->Title = groupTitle;
    group->CategoryCode = categoryCode;
    group->ClassCode = classCode;
    group->List = std::move(list);
  }
  return result;
}

// The lines of a file text without their CR LF ends.
inline QStringList Lines(const QString &text)
{
  QStringList lines = text.split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}
