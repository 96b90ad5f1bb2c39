/*
 * Fills the reports layer's seams: the shell's report entry points, the result-print routines the
 * calling panels and forms use, and the reports prints and windows in the language-key register.
 * Each print routine builds a fresh print object per call. Except for the individual card and the
 * liga results, each one wraps its print in a read-only transaction scope and commits only after
 * the print returns. Unregistration clears every routine, frees the automatic printing window and
 * removes the classes.
 */
#include "program/layer_services.h"

#include "app/database.h"
#include "app/main_window_services.h"
#include "framework/sql_connection.h"
#include "framework/transaction_scope.h"
#include "model/report_footer_class_bo.h"
#include "reports/print_accreditation_card.h"
#include "reports/print_club_participant_list.h"
#include "reports/print_individual_result.h"
#include "reports/print_result_liga.h"
#include "reports/print_team_result.h"
#include "reports/ui/auto_print_results_form.h"
#include "reports/ui/print_result_list_form.h"
#include "reports/ui/report_footer_class_form.h"
#include "reports/ui/report_footer_classes_form.h"

namespace
{
// The prints of the reports layer and their windows.
const TLanguageKeyClassList &ReportsClasses()
{
  // Each entry pairs a class name with a routine that builds and drops an object of that class.
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TPrintIndividualResult"), CreateAndFree<TPrintIndividualResult>()},
      {QStringLiteral("TPrintTeamResult"), CreateAndFree<TPrintTeamResult>()},
      {QStringLiteral("TPrintClubParticipantList"), CreateAndFree<TPrintClubParticipantList>()},
      {QStringLiteral("TPrintResultLiga"), CreateAndFree<TPrintResultLiga>()},
      {QStringLiteral("TfrmPrintResultList"), CreateAndFree<TfrmPrintResultList>()},
      {QStringLiteral("TfrmAutoPrintResults"), CreateAndFree<TfrmAutoPrintResults>()},
      {QStringLiteral("TfrmReportFooterClasses"), CreateAndFreeList<TfrmReportFooterClasses>()},
      {QStringLiteral("TfrmReportFooterClass"),
       []
       {
         // The footer form needs a footer to show, so an empty one lives just as long as the form.
         TReportFooterClassBO footer;
         TfrmReportFooterClass form(footer);
       }},
  };
  return classes;
}
} // namespace

void RegisterReportsServices()
{
  ReportServices().ExecutePrintResultList = [] { ExecutePrintResultList(); };
  ReportServices().ExecuteReportFooterClasses = [] { TfrmReportFooterClasses::Execute(); };
  // One automatic printing window per process, shown again with its log.
  ReportServices().ShowAutoPrintResults = [] { AutoPrintResults().ShowWindow(); };
  RegisterLanguageKeyClasses(ReportsClasses());
  // The personal result card: one card object per call, so nothing of an
  // earlier card stays; every failure reaches the calling panel or form.
  TVnResultPrintServices &prints = ResultPrintServices();
  // The card reads through the database connection directly; no transaction scope is opened here.
  prints.PrintIndividualResult = [](int participantID, bool textVariant, int totalNumber)
  {
    TPrintIndividualResult card;
    card.Print(VnDatabase().GetConnection(), participantID, textVariant, totalNumber);
  };
  // The same card object type, saved as a PDF under fileName instead of printed.
  prints.PrintIndividualResultToFile =
      [](int participantID, bool textVariant, int totalNumber, const QString &fileName)
  {
    TPrintIndividualResult card;
    card.SaveAsPDF(VnDatabase().GetConnection(), participantID, textVariant, totalNumber, fileName);
  };
  prints.PrintTeamResult = [](int teamID)
  {
    TPrintTeamResult form;
    // Read-only scope; Commit is reached only when the print returns without throwing, so a
    // failing print ends the scope uncommitted and its exception goes to the caller.
    TFwTransactionScope scope(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly);
    form.Print(*scope, teamID);
    scope.Commit();
  };
  prints.PrintTeamResultForParticipant = [](int participantID)
  {
    TPrintTeamResult form;
    TFwTransactionScope scope(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly);
    form.PrintForParticipant(*scope, participantID);
    scope.Commit();
  };
  prints.PrintClubParticipantList = [](TCvClientDataset &dataset)
  {
    TPrintClubParticipantList list;
    TFwTransactionScope scope(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly);
    list.Print(*scope, dataset);
    scope.Commit();
  };
  // The liga results go through a static routine that takes the connection, with no print object
  // or scope made here.
  prints.PrintResultLiga = [] { TPrintResultLiga::PrintLigaResults(VnDatabase().GetConnection()); };
  prints.PrintAccreditationCardForParticipant = [](int participantID)
  {
    TPrintAccreditationCard card;
    TFwTransactionScope scope(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly);
    card.PrintParticipant(*scope, participantID);
    scope.Commit();
  };
  prints.PrintAccreditationCardForContact = [](int contactID, int contactGroupID)
  {
    TPrintAccreditationCard card;
    TFwTransactionScope scope(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly);
    card.PrintContact(*scope, contactID, contactGroupID);
    scope.Commit();
  };
}

void UnregisterReportsServices()
{
  ReportServices().ExecutePrintResultList = nullptr;
  ReportServices().ExecuteReportFooterClasses = nullptr;
  ReportServices().ShowAutoPrintResults = nullptr;
  // The window is freed after its show routine is cleared, so the shell's entry no longer leads to
  // it.
  FreeAutoPrintResults();
  TVnResultPrintServices &prints = ResultPrintServices();
  prints.PrintIndividualResult = nullptr;
  prints.PrintIndividualResultToFile = nullptr;
  prints.PrintTeamResult = nullptr;
  prints.PrintTeamResultForParticipant = nullptr;
  prints.PrintClubParticipantList = nullptr;
  prints.PrintResultLiga = nullptr;
  prints.PrintAccreditationCardForParticipant = nullptr;
  prints.PrintAccreditationCardForContact = nullptr;
  // The language-key classes go last, after every print routine is gone.
  UnregisterLanguageKeyClasses(ReportsClasses());
}
