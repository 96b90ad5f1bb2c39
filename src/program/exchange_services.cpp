#include "program/layer_services.h"

#include "app/client_dataset.h"
#include "app/main_window_services.h"
#include "app/ui/export_dataset_base_form.h"
#include "entry/vn_filter.h"
#include "exchange/ui/ask_for_knsa_csv_info_form.h"
#include "exchange/ui/ask_for_knsa_csv_uuf_info_form.h"
#include "exchange/ui/export_dataset_form.h"
#include "exchange/ui/export_results_form.h"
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
// The import queue window, the result-list export, the header dialogs of
// the federation's result files, which the export opens, the FKPA team
// match with its printed match list, the data grids' export window and the
// participants panels' export and Word mail merge.
const TLanguageKeyClassList &ExchangeClasses()
{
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
         TCvClientDataset dataSet;
         TfrmExportDatasetToXInterface form(dataSet, QString());
       }},
      {QStringLiteral("TfrmImportFromFile"), CreateAndFree<TfrmImportFromFile>()},
      {QStringLiteral("TfrmImportCSVStartlist"), CreateAndFree<TfrmImportCSVStartlist>()},
      {QStringLiteral("TfrmParticipantsExport"), CreateAndFree<TfrmParticipantsExport>()},
      {QStringLiteral("TfrmParticipantsWordMailMerge"), CreateAndFree<TfrmParticipantsWordMailMerge>()},
  };
  return classes;
}
} // namespace

void RegisterExchangeServices()
{
  ExchangeServices().ShowImportQueue = [] { ImportQueueWindow().ShowQueueWindow(); };
  ExchangeServices().ExecuteExportResultsAsWeb = [] { ExecuteExportResultsAsWeb(); };
  LiveFinalPictureFactory() = MakeLiveFinalPicture;
  ExchangeServices().ExecuteFKPATeams = [] { RunFKPATeams(); };
  RegisterExportDatasetForm();
  ExchangeServices().ExecuteImportFromFile = [] { TfrmImportFromFile::Execute(); };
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
  FreeImportQueueWindow();
  ExchangeServices().ExecuteExportResultsAsWeb = nullptr;
  LiveFinalPictureFactory() = nullptr;
  ExchangeServices().ExecuteFKPATeams = nullptr;
  TfrmExportDatasetToXInterfaceBaseForm::SetWindowClass({});
  ExchangeServices().ExecuteImportFromFile = nullptr;
  ExchangeServices().ExportParticipants = nullptr;
  ExchangeServices().MailMergeParticipants = nullptr;
  ExchangeServices().MailMergeParticipantsWithTemplate = nullptr;
  UnregisterLanguageKeyClasses(ExchangeClasses());
}
