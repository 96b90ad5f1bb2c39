#include "program/layer_services.h"

#include "app/main_window_services.h"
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
  prints.PrintIndividualResult = [](int participantID, bool textVariant, int totalNumber)
  {
    TPrintIndividualResult card;
    card.Print(participantID, textVariant, totalNumber);
  };
  prints.PrintIndividualResultToFile =
      [](int participantID, bool textVariant, int totalNumber, const QString &fileName)
  {
    TPrintIndividualResult card;
    card.SaveAsPDF(participantID, textVariant, totalNumber, fileName);
  };
  prints.PrintTeamResult = [](int teamID)
  {
    TPrintTeamResult form;
    form.Print(teamID);
  };
  prints.PrintTeamResultForParticipant = [](int participantID)
  {
    TPrintTeamResult form;
    form.PrintForParticipant(participantID);
  };
  prints.PrintClubParticipantList = [](TCvClientDataset &dataset)
  {
    TPrintClubParticipantList list;
    list.Print(dataset);
  };
  prints.PrintResultLiga = [] { TPrintResultLiga::PrintLigaResults(); };
  prints.PrintAccreditationCardForParticipant = [](int participantID)
  {
    TPrintAccreditationCard card;
    card.PrintParticipant(participantID);
  };
  prints.PrintAccreditationCardForContact = [](int contactID, int contactGroupID)
  {
    TPrintAccreditationCard card;
    card.PrintContact(contactID, contactGroupID);
  };
}

void UnregisterReportsServices()
{
  ReportServices().ExecutePrintResultList = nullptr;
  ReportServices().ExecuteReportFooterClasses = nullptr;
  ReportServices().ShowAutoPrintResults = nullptr;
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
  UnregisterLanguageKeyClasses(ReportsClasses());
}
