#include "scoring/result_list_context.h"

#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/final_bo.h"
#include "model/long_competition_settings.h"
#include "model/open_match_competition_settings.h"
#include "scoring/result_list_model.h"
#include "scoring/sortkey_manager.h"

int TResultListClass::TieBreakingMethod() const
{
  return Discipline ? Discipline->TCompetitionDisciplineWrapper::GetTieBreakingMethod() : 0;
}

bool TResultListClass::SpecialTieBreak() const
{
  const int method = TieBreakingMethod();
  return method == 1 || method == 2 || method == 4;
}

int TResultListClass::MultiDiscipline() const
{
  return Discipline ? Discipline->GetMultiDiscipline() : 0;
}

QString ResultNumberText(const char *mask, double value)
{
  return FormatFloat(QString::fromLatin1(mask), value, UserFormatSettings());
}

TResultListContext::TResultListContext(TFwCustomSQLConnection &connection, const TCompetitionBO &competition)
    : FUnitOfWork(&connection), FCompetition(&competition),
      FSortkeyManager(std::make_unique<TSortkeyManager>()),
      FSettings(std::make_unique<TOpenMatchCompetitionSettings>()),
      FLongSettings(std::make_unique<TLongCompetitionSettings>()),
      FDisciplines(std::make_unique<TCompetitionDisciplinesBO>()), FFinal(std::make_unique<TFinalBO>())
{
}

TResultListContext::TResultListContext(TFwCustomSQLTransaction &transaction,
                                       const TCompetitionBO &competition)
    : FUnitOfWork(&transaction), FCompetition(&competition),
      FSortkeyManager(std::make_unique<TSortkeyManager>()),
      FSettings(std::make_unique<TOpenMatchCompetitionSettings>()),
      FLongSettings(std::make_unique<TLongCompetitionSettings>()),
      FDisciplines(std::make_unique<TCompetitionDisciplinesBO>()), FFinal(std::make_unique<TFinalBO>())
{
}

TResultListContext::~TResultListContext() = default;

int TResultListContext::CompetitionKind() const
{
  return FCompetition->GetCompetitionType();
}

int TResultListContext::CompetitionID() const
{
  return FCompetition->GetCompetitionID();
}

TResultListClass TResultListContext::FindClass(int classID) const
{
  TResultListClass info;
  info.Discipline = FDisciplines->FindDisciplineByClassID(classID);
  info.Category = FDisciplines->FindCategoryByClassID(classID);
  info.Class = FDisciplines->FindClass(classID);
  return info;
}

QString TResultListContext::GetListTitle(int classID, int grouping) const
{
  const TResultListClass info = FindClass(classID);
  QString title = info.Discipline ? info.Discipline->GetDescription() : QString();
  if ((grouping == grClass || grouping == grCategory) && info.Category &&
      !info.Category->GetDescription().isEmpty())
    title += u' ' + info.Category->GetDescription();
  if (grouping == grClass && info.Class && !info.Class->GetDescription().isEmpty())
    title += u' ' + info.Class->GetDescription();
  return title;
}

void TResultListContext::InTransaction(const std::function<void(TFwCustomSQLTransaction &)> &work)
{
  // A final loaded by an earlier build may have been edited since; every
  // build reads its finals afresh.
  FFinal = std::make_unique<TFinalBO>();
  if (auto *const *given = std::get_if<TFwCustomSQLTransaction *>(&FUnitOfWork))
  {
    // The caller's unit of work: it starts and ends the transaction.
    work(**given);
    return;
  }
  TFwTransactionScope scope(*std::get<TFwCustomSQLConnection *>(FUnitOfWork));
  work(*scope);
  scope.Commit();
}

std::unique_ptr<TFwQuery> TResultListContext::Query(TFwCustomSQLTransaction &transaction, const QString &sql)
{
  if (FSQLObserver)
    FSQLObserver(sql);
  std::unique_ptr<TFwQuery> query = transaction.CreateQuery(sql);
  if (FQueryWrapper)
    return FQueryWrapper(std::move(query));
  return query;
}

bool TResultListContext::LoadFinal(TFwCustomSQLTransaction &transaction, int finalID)
{
  if (FFinal->GetFinalID() == finalID && finalID > 0)
    return true;
  FFinal = std::make_unique<TFinalBO>();
  FFinal->SetFinalID(finalID);
  return transaction.Load(*FFinal);
}

// ---- the row's sort key -------------------------------------------------------

void TResultListContext::LoadSortkey(const QString &key)
{
  FSortkeyManager->LoadSortkey(key);
}

QString TResultListContext::SerieText(int index) const
{
  if (index >= FSortkeyManager->GetSerieCount())
    return QString();
  const TSortkeySerie &serie = FSortkeyManager->GetSerieAt(index);
  if (serie.IsEmpty())
    return QString();
  return ResultNumberText(FSortkeyManager->Decimal ? "##0.0" : "##0", serie.GetValue());
}

QString TResultListContext::TotalText() const
{
  return ResultNumberText(FSortkeyManager->Decimal ? "##0.0" : "##0", FSortkeyManager->Total);
}

void TResultListContext::KeySeriesTexts(std::array<QString, 11> &series, int count) const
{
  for (int i = 0; i < count; ++i)
    series.at(static_cast<size_t>(i + 1)) = SerieText(i);
}

void TResultListContext::KeySeriesAndTotal(TPersonalItem &row, int multi,
                                           const TCompetitionCategory *category) const
{
  if (multi > 0 && category)
    SplitStageSeries(row, multi + 1, *category);
  else
    KeySeriesTexts(row.Series, 10);
  row.Total = TotalText();
}

void TResultListContext::SplitStageSeries(TPersonalItem &row, int stageCount,
                                          const TCompetitionCategory &category) const
{
  int index = 0;
  const int shots = category.GetPersonalShots();
  const int serieSize = category.GetSerieSize();
  for (int stage = 0; stage < stageCount; ++stage)
  {
    TStageItem *item = row.Stages.Add();
    double sum = 0.0;
    for (int k = 1; k <= 10 && shots >= serieSize * k; ++k)
    {
      item->Series.at(static_cast<size_t>(k)) = SerieText(index);
      if (index < FSortkeyManager->GetSerieCount() && !FSortkeyManager->GetSerieAt(index).IsEmpty())
        sum += FSortkeyManager->GetSerieAt(index).GetValue();
      ++index;
    }
    item->StageTotal = ResultNumberText(FSortkeyManager->Decimal ? "##0.0" : "##0", sum);
  }
}

void TResultListContext::LoadFooterClasses(TFwCustomSQLTransaction &transaction,
                                           TBaseDisciplineTypeList &list, int classID, int kind)
{
  const auto query =
      Query(transaction,
            QStringLiteral(
                "SELECT rfc.ReportFooterClassID,  rfc.Description,  rfc.SortKeyID FROM ReportFooterClasses "
                "rfc WHERE "
                "rfc.ClassID = :ClassID and rfc.DisciplineTypeID = :DisciplineTypeID ORDER BY rfc.SortKeyID, "
                "rfc.ReportFooterClassID "));
  query->SetParamAsInteger(QStringLiteral("ClassID"), classID);
  query->SetParamAsInteger(QStringLiteral("DisciplineTypeID"), kind);
  query->Open();
  for (; !query->Eof(); query->Next())
    list.Footer << query->AsString(QStringLiteral("Description"));
  query->Close();
}

// ---- grouping of the extra lists ------------------------------------------------

bool TResultListContext::SelectGroup(int classID, int grouping, QString &condition, QString &joins)
{
  switch (grouping)
  {
  case grClass:
    condition = QStringLiteral("p.ClassID = :ClassID");
    return true;
  case grCategory:
  {
    const int category = FDisciplines->GetCategoryIDByClassID(classID);
    if (FDoneCategories.contains(category))
      return false;
    FDoneCategories << category;
    joins = QStringLiteral(" JOIN Classes cl ON (cl.ClassID = p.ClassID) ");
    condition = QStringLiteral("p.CompetitionID = :CompetitionID and  cl.CategoryID = :CategoryID");
    return true;
  }
  case grDiscipline:
  {
    const int discipline = FDisciplines->GetCompetitionDisciplineIDByClassID(classID);
    if (FDoneDisciplines.contains(discipline))
      return false;
    FDoneDisciplines << discipline;
    joins =
        QStringLiteral(" JOIN Classes cl ON (cl.ClassID = p.ClassID)  JOIN Categories ca ON (ca.CategoryID = "
                       "cl.CategoryID) ");
    condition = QStringLiteral("p.CompetitionID = :CompetitionID and  ca.CompetitionDisciplineID = "
                               ":CompetitionDisciplineID");
    return true;
  }
  default:
    return false;
  }
}

void TResultListContext::SetGroupParams(TFwQuery &query, int classID, int grouping) const
{
  if (grouping == grClass)
  {
    query.SetParamAsInteger(QStringLiteral("ClassID"), classID);
    return;
  }
  query.SetParamAsInteger(QStringLiteral("CompetitionID"), CompetitionID());
  if (grouping == grCategory)
    query.SetParamAsInteger(QStringLiteral("CategoryID"), FDisciplines->GetCategoryIDByClassID(classID));
  else
    query.SetParamAsInteger(QStringLiteral("CompetitionDisciplineID"),
                            FDisciplines->GetCompetitionDisciplineIDByClassID(classID));
}

void TResultListContext::ResetDoneLists()
{
  FDoneCategories.clear();
  FDoneDisciplines.clear();
}
