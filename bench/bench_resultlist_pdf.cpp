// Prepares the printed result list of one large open match (personal lists
// with finalists, team lists with their members, footer lines) and exports
// it to PDF. The tree is built in memory, as the result-list builder hands
// it to the print.
//
//   bench_resultlist_pdf [rows per class] [rounds] [pdf file to keep]
//
// Every round counts, the first one too: the last line is the slowest
// round's prepare + export time per 100 pages,
// "s per 100 pages: <slowest> (rounds: <each round>)".

#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "reportengine/report.h"
#include "reportengine/report_pdf_export.h"
#include "reports/print_result_list_open_match.h"
#include "scoring/result_list_model.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{

void FillPersonal(TPersonalList &list, int rows, int finalists)
{
  for (int i = 0; i < rows; ++i)
  {
    TPersonalItem *row = list.Add();
    row->Rank = QString::number(i + 1);
    row->Name = QStringLiteral("Schutter %1, Jan").arg(i);
    row->ClubName = QStringLiteral("SV De Roos - Plaats %1").arg(i % 40);
    row->RegisterCode = QString::number(1000 + i);
    for (int s = 1; s <= 6; ++s)
      row->Series[static_cast<size_t>(s)] = QString::number(90 + (i + s) % 10);
    row->Total = QString::number(580 - i / 3);
    row->InnerTens = QString::number(i % 30);
    row->Prize = i >= finalists && i < finalists + 3;
    if (i < finalists)
    {
      row->InFinal = true;
      row->Remarks = QStringLiteral("QF ");
      row->Final.Present = true;
      row->Final.FinalType = i % 2 == 0 ? 3 : 0;
      for (int n = 1; n <= 20; ++n)
        row->Final.SetShot(n, QStringLiteral("10.%1").arg(n % 10));
      for (int last = 3; last <= 20; ++last)
        row->Final.SetSum(1, last, QString::number(10.3 * last, 'f', 1));
      row->Final.Total = QStringLiteral("780.4");
      row->Final.FinalTotal = QStringLiteral("200.4");
    }
  }
  list.Footer << QStringLiteral("Scheidsrechter: A. Mulder") << QStringLiteral("Jury: B. Visser");
}

void FillTeams(TTeamList &list, int rows)
{
  for (int i = 0; i < rows; ++i)
  {
    TTeamItem *row = list.Add();
    row->Rank = QString::number(i + 1);
    row->TeamName = QStringLiteral("Team %1").arg(i);
    row->Total = QString::number(1700 - i);
    row->Prize = i < 3;
    for (int m = 0; m < 3; ++m)
    {
      TTeamParticipantItem *member = row->Members.Add();
      member->Name = QStringLiteral("Lid %1-%2").arg(i).arg(m);
      member->Total = QString::number(570 - m);
      for (int s = 1; s <= 6; ++s)
        member->Series[static_cast<size_t>(s)] = QString::number(95);
    }
  }
}

void BuildTree(TDisciplineTypeList &tree, int rowsPerClass)
{
  TDisciplineTypeItem *personal = tree.Add();
  personal->Kind = 1;
  personal->Description = QStringLiteral("Persoonlijk");
  TDisciplineTypeItem *teams = tree.Add();
  teams->Kind = 2;
  teams->Description = QStringLiteral("Teams");
  for (int d = 0; d < 4; ++d)
  {
    TDisciplineItem *discipline = personal->Disciplines.Add();
    discipline->Description = QStringLiteral("Discipline %1").arg(d + 1);
    discipline->SpecialTieBreak = d % 2 == 0;
    TDisciplineItem *teamDiscipline = teams->Disciplines.Add();
    teamDiscipline->Description = discipline->Description;
    for (int c = 0; c < 4; ++c)
    {
      TCategoryClassItem *group = discipline->CategoryClasses.Add();
      group->Title = QStringLiteral("Senioren Klasse %1").arg(QChar(u'A' + c));
      group->Decimal = d == 0;
      auto list = std::make_unique<TPersonalList>();
      FillPersonal(*list, rowsPerClass, 8);
      group->List = std::move(list);
      TCategoryClassItem *teamGroup = teamDiscipline->CategoryClasses.Add();
      teamGroup->Title = group->Title;
      auto teamList = std::make_unique<TTeamList>();
      FillTeams(*teamList, rowsPerClass / 10);
      teamGroup->List = std::move(teamList);
    }
  }
}

} // namespace

int main(int argc, char **argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int rowsPerClass = argc > 1 ? std::atoi(argv[1]) : 350;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  CompetitionManagement().GetCompetition().SetTitle(QStringLiteral("Open kampioenschap"));
  QTemporaryDir folder;
  const QString file =
      argc > 3 ? QString::fromLocal8Bit(argv[3]) : folder.filePath(QStringLiteral("Results.pdf"));
  TDisciplineTypeList tree;
  BuildTree(tree, rowsPerClass);
  qint64 worst = 0;
  QStringList each;
  int pages = 0;
  for (int round = 0; round < rounds; ++round)
  {
    QElapsedTimer clock;
    clock.start();
    TCvCustomReport report;
    TPrintResultListOpenMatch print;
    print.FooterText = QStringLiteral("Vinter");
    print.PrepareResultList(tree, report);
    const qint64 prepare = clock.elapsed();
    ExportReportToPDF(report, file, QStringLiteral("Results"));
    const qint64 total = clock.elapsed();
    pages = report.GetPreparedPages().Count();
    std::printf("round %d: prepare %lld ms, prepare + export %lld ms, %d pages\n", round + 1,
                static_cast<long long>(prepare), static_cast<long long>(total), pages);
    worst = std::max(worst, total);
    each << QString::number(total / 10.0 / pages, 'f', 2);
  }
  std::printf("s per 100 pages: %.2f (rounds: %s)\n", pages > 0 ? worst / 10.0 / pages : 0.0,
              qPrintable(each.join(QStringLiteral(", "))));
  return pages >= 100 ? 0 : 1;
}
