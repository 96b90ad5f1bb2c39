/*
 * Connects the import and export windows to the slots of the exchange-service table, so the lower
 * layers can open them without including them. It also lists those windows for the language-key
 * register. RegisterExchangeServices fills each slot with a lambda or function that opens a window
 * or runs a transport. UnregisterExchangeServices sets the same slots back to empty and frees the
 * import-queue and live-export windows. The static class list is built once and handed to both
 * calls, so register and unregister see the same entries.
 */
#include "program/layer_services.h"

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/main_window_services.h"
#include "app/message_boxes.h"
#include "app/ui/export_dataset_base_form.h"
#include "entry/vn_filter.h"
#include "exchange/competition_transport.h"
#include "exchange/ui/ask_for_knsa_csv_info_form.h"
#include "exchange/ui/ask_for_knsa_csv_uuf_info_form.h"
#include "exchange/ui/choose_ftp_directory_form.h"
#include "exchange/ui/export_dataset_form.h"
#include "exchange/ui/export_results_form.h"
#include "exchange/ui/export_results_live_as_web_form.h"
#include "exchange/ui/export_to_scorvex_web_form.h"
#include "exchange/ui/fkpa_teams_form.h"
#include "exchange/ui/import_csv_startlist_form.h"
#include "exchange/ui/import_from_file_form.h"
#include "exchange/ui/import_queue_form.h"
#include "exchange/ui/live_final_picture.h"
#include "exchange/ui/participants_export_form.h"
#include "exchange/ui/participants_word_mail_merge_form.h"
#include "exchange/ui/print_teams_fkpa.h"

namespace
{
// Every window and print of the imports and exports, with the dialogs they
// open, for the language editor.
const TLanguageKeyClassList &ExchangeClasses()
{
  // Each entry pairs a class name with a routine that builds one window and lets it go out of
  // scope. Most entries use CreateAndFree; the rest build the arguments that their constructor
  // demands.
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmAskForKnsaCsvInfo"), CreateAndFree<TfrmAskForKnsaCsvInfo>()},
      {QStringLiteral("TfrmAskForKnsaCsvUUFInfo"), CreateAndFree<TfrmAskForKnsaCsvUUFInfo>()},
      {QStringLiteral("TfrmImportQueue"), CreateAndFree<TfrmImportQueue>()},
      {QStringLiteral("TfrmExportResultsAsWeb"), CreateAndFree<TfrmExportResultsAsWeb>()},
      {QStringLiteral("TfrmFKPATeams"), CreateAndFree<TfrmFKPATeams>()},
      {QStringLiteral("TPrintTeamsFKPA"), CreateAndFree<TPrintTeamsFKPA>()},
      {QStringLiteral("TfrmExportDatasetToXInterface"),
       []
       {
         // The dataset form cannot be built without a dataset and a name, so an empty local
         // dataset and an empty string serve. Locals are destroyed in reverse order, so the form
         // goes before the dataset it was given.
         TCvClientDataset dataSet;
         TfrmExportDatasetToXInterface form(dataSet, QString());
       }},
      {QStringLiteral("TfrmImportFromFile"), CreateAndFree<TfrmImportFromFile>()},
      {QStringLiteral("TfrmImportCSVStartlist"), CreateAndFree<TfrmImportCSVStartlist>()},
      {QStringLiteral("TfrmExportResultsLiveAsWeb"), CreateAndFree<TfrmExportResultsLiveAsWeb>()},
      {QStringLiteral("TfrmChooseFTPDirectory"), CreateAndFree<TfrmChooseFTPDirectory>()},
      {QStringLiteral("TfrmExportToScorvexWeb"), CreateAndFree<TfrmExportToScorvexWeb>()},
      {QStringLiteral("TfrmParticipantsExport"), CreateAndFree<TfrmParticipantsExport>()},
      {QStringLiteral("TfrmParticipantsWordMailMerge"), CreateAndFree<TfrmParticipantsWordMailMerge>()},
  };
  return classes;
}
} // namespace

void RegisterExchangeServices()
{
  // Each slot wraps its call in a lambda, so the window is reached only when the slot fires, not
  // at registration.
  ExchangeServices().ShowImportQueue = [] { ImportQueueWindow().ShowQueueWindow(); };
  ExchangeServices().ExecuteExportResultsAsWeb = [] { ExecuteExportResultsAsWeb(); };
  ExchangeServices().ShowExportResultsLiveAsWeb = [] { LiveExportWindow().ShowLiveExport(); };
  // The live-final picture is reached through its own factory rather than the service table;
  // Unregister empties that factory again.
  LiveFinalPictureFactory() = MakeLiveFinalPicture;
  ExchangeServices().ExecuteFKPATeams = [] { RunFKPATeams(); };
  // Gives the dataset-export base form its window class; Unregister undoes this by passing an
  // empty class.
  RegisterExportDatasetForm();
  ExchangeServices().ExecuteImportFromFile = [] { TfrmImportFromFile::Execute(); };
  ExchangeServices().ExecuteExportToScorvexWeb = [] { TfrmExportToScorvexWeb::Execute(); };
  // The export reads from the open database connection, while the import below is built without
  // one.
  ExchangeServices().ExportCompetition = [](const QString &fileName, int competitionID)
  {
    // A failure goes up to the menu's event and is shown and logged there.
    TCompetitionExport transport(VnDatabase().GetConnection());
    transport.FileName = fileName;
    transport.CompetitionID = competitionID;
    transport.Execute();
  };
  ExchangeServices().ImportCompetition = [](const QString &fileName)
  {
    TCompetitionImport transport;
    transport.FileName = fileName;
    transport.Execute();
  };
  // The panels own their filter; the export brings it up to date before use.
  ExchangeServices().ExportParticipants = [](const TVnFilter *filter, const QString &orderBy, bool ascending)
  { TfrmParticipantsExport::Execute(const_cast<TVnFilter *>(filter), orderBy, ascending); };
  ExchangeServices().MailMergeParticipants =
      [](const TVnFilter *filter, const QString &orderBy, bool ascending)
  { TfrmParticipantsWordMailMerge::Execute(const_cast<TVnFilter *>(filter), orderBy, ascending); };
  ExchangeServices().MailMergeParticipantsWithTemplate =
      [](const QString &templateFile, const TVnFilter *filter, const QString &orderBy, bool ascending)
  {
    TfrmParticipantsWordMailMerge::Merge(templateFile, const_cast<TVnFilter *>(filter), orderBy, ascending);
  };
  RegisterLanguageKeyClasses(ExchangeClasses());
}

void UnregisterExchangeServices()
{
  ExchangeServices().ShowImportQueue = nullptr;
  // The slot is emptied before the queue window is freed, so the service no longer leads to a
  // window that is being torn down.
  FreeImportQueueWindow();
  ExchangeServices().ExecuteExportResultsAsWeb = nullptr;
  ExchangeServices().ShowExportResultsLiveAsWeb = nullptr;
  FreeLiveExportWindow();
  LiveFinalPictureFactory() = nullptr;
  ExchangeServices().ExecuteFKPATeams = nullptr;
  TfrmExportDatasetToXInterfaceBaseForm::SetWindowClass({});
  ExchangeServices().ExecuteImportFromFile = nullptr;
  ExchangeServices().ExecuteExportToScorvexWeb = nullptr;
  ExchangeServices().ExportCompetition = nullptr;
  ExchangeServices().ImportCompetition = nullptr;
  ExchangeServices().ExportParticipants = nullptr;
  ExchangeServices().MailMergeParticipants = nullptr;
  ExchangeServices().MailMergeParticipantsWithTemplate = nullptr;
  UnregisterLanguageKeyClasses(ExchangeClasses());
}
