#include "program/layer_services.h"

#include "app/database.h"
#include "app/language_collection.h"
#include "app/language_list.h"
#include "app/main_window_services.h"
#include "app/ui/admin_advanced_form.h"
#include "app/ui/ask_for_password_form.h"
#include "app/ui/backup_restore_progress_form.h"
#include "app/ui/change_password_form.h"
#include "app/ui/choose_language_form.h"
#include "app/ui/database_settings_form.h"
#include "app/ui/info_form.h"
#include "app/ui/language_edit_form.h"
#include "app/ui/language_editor_form.h"
#include "app/ui/language_key_editor_form.h"
#include "app/ui/printer_setup_form.h"
#include "app/ui/printers.h"
#include "app/ui/switch_admin_mode_form.h"
#include "framework/sql_connection.h"

namespace
{
// The windows of the application shell.
const TLanguageKeyClassList &AppClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmAdminAdvanced"), [] { TfrmAdminAdvanced form(VnDatabase().GetConnection()); }},
      {QStringLiteral("TfrmAskForPassword"), CreateAndFree<TfrmAskForPassword>()},
      {QStringLiteral("TfrmBackupRestoreProgress"), CreateAndFree<TfrmBackupRestoreProgress>()},
      {QStringLiteral("TfrmChangePassword"), [] { TfrmChangePassword form(VnDatabase().GetConnection()); }},
      {QStringLiteral("TfrmChooseLanguage"),
       [] { TfrmChooseLanguage form(LanguageCollection(), QString()); }},
      {QStringLiteral("TfrmDatabaseSettings"),
       [] {
         TfrmDatabaseSettings form{QString(), QString()};
       }},
      {QStringLiteral("TfrmInfo"), CreateAndFree<TfrmInfo>()},
      {QStringLiteral("TfrmLanguageEdit"),
       []
       {
         TLanguageList language;
         TfrmLanguageEdit form(language);
       }},
      {QStringLiteral("TfrmLanguageEditor"), CreateAndFree<TfrmLanguageEditor>()},
      {QStringLiteral("TfrmLanguageKeyEditor"),
       [] {
         TfrmLanguageKeyEditor form{QString(), QString(), QString()};
       }},
      {QStringLiteral("TfrmPrinterSetup"), [] { TfrmPrinterSetup form(Printers()); }},
      {QStringLiteral("TfrmSwitchAdminMode"),
       [] { TfrmSwitchAdminMode form(VnDatabase().GetIniFileName()); }},
  };
  return classes;
}
} // namespace

void RegisterAppServices()
{
  ShellServices().ChooseLanguage = [](QString &code) { return TfrmChooseLanguage::Execute(code); };
  ShellServices().ExecuteLanguageEditor = [] { TfrmLanguageEditor::Execute(); };
  RegisterLanguageKeyClasses(AppClasses());
}

void UnregisterAppServices()
{
  ShellServices().ChooseLanguage = nullptr;
  ShellServices().ExecuteLanguageEditor = nullptr;
  UnregisterLanguageKeyClasses(AppClasses());
}
