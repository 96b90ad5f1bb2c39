#include "program/program_services.h"

#include "app/database.h"
#include "app/language_collection.h"
#include "app/language_key_register.h"
#include "app/main_window_services.h"
#include "program/statistics_form.h"
#include "app/ui/ask_for_password_form.h"
#include "app/ui/change_password_form.h"
#include "app/ui/choose_language_form.h"
#include "app/ui/database_settings_form.h"
#include "app/ui/info_form.h"
#include "app/ui/language_editor_form.h"
#include "app/ui/language_key_editor_form.h"
#include "app/message_boxes.h"
#include "app/ui/switch_admin_mode_form.h"
#include "framework/sql_connection.h"
#include "model/competition_disciplines_bo.h"
#include "model/result_view.h"
#include "scoring/championship_formula_errors.h"
#include "scoring/ui/recalculate_totals_form.h"
#include "scoring/ui/result_view_form.h"
#include "scoring/ui/result_views_form.h"

#include "app/current_competition_link.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"

namespace
{
// The shell's view of the process-wide current-competition holder.
class THolderCompetitionLink : public TVnCurrentCompetitionLink
{
public:
  std::optional<int> CurrentCompetitionID() const override
  {
    const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
    if (!competition.IsExisting())
      return std::nullopt;
    return competition.GetCompetitionID();
  }
  void SetAdminMode(bool adminMode) override { CompetitionManagement().SetAdmin(adminMode); }
};

// The windows of the shell and of the result views, created once each by the
// language editor so that they register their keys.
template <class T> std::function<void()> CreateAndFree()
{
  return [] { T form; };
}

// A list window also loads its list (which registers its column texts) and
// asks for its delete question.
template <class T> std::function<void()> CreateAndFreeList()
{
  return []
  {
    T form;
    form.RefreshAndLocate();
    form.GetDeleteText();
  };
}

const std::vector<std::pair<QString, std::function<void()>>> &ShellClasses()
{
  static const std::vector<std::pair<QString, std::function<void()>>> classes = {
      {QStringLiteral("TfrmAskForPassword"), CreateAndFree<TfrmAskForPassword>()},
      {QStringLiteral("TfrmChangePassword"), [] { TfrmChangePassword form(VnDatabase().GetConnection()); }},
      {QStringLiteral("TfrmChooseCompetitionDisciplineTypes"),
       CreateAndFree<TfrmChooseCompetitionDisciplineTypes>()},
      {QStringLiteral("TfrmChooseLanguage"),
       [] { TfrmChooseLanguage form(LanguageCollection(), QString()); }},
      {QStringLiteral("TfrmDatabaseSettings"),
       [] {
         TfrmDatabaseSettings form{QString(), QString()};
       }},
      {QStringLiteral("TfrmInfo"), CreateAndFree<TfrmInfo>()},
      {QStringLiteral("TfrmLanguageKeyEditor"),
       [] {
         TfrmLanguageKeyEditor form{QString(), QString(), QString()};
       }},
      {QStringLiteral("TfrmRecalculateTotals"), CreateAndFree<TfrmRecalculateTotals>()},
      {QStringLiteral("TfrmResultView"),
       []
       {
         TResultView view;
         TfrmResultView form(view, true);
       }},
      {QStringLiteral("TfrmResultViewChooseClasses"),
       []
       {
         TCompetitionDisciplinesBO tree;
         TfrmResultViewChooseClasses form(tree);
       }},
      {QStringLiteral("TfrmResultViews"), CreateAndFreeList<TfrmResultViews>()},
      {QStringLiteral("TfrmStatistics"), CreateAndFree<TfrmStatistics>()},
      {QStringLiteral("TfrmSwitchAdminMode"),
       [] { TfrmSwitchAdminMode form(VnDatabase().GetIniFileName()); }},
  };
  return classes;
}

QStringList ShellLanguageKeyClasses()
{
  QStringList names;
  for (const auto &entry : ShellClasses())
    names << entry.first;
  return names;
}

void RegisterShellLanguageKeyClasses()
{
  for (const auto &[name, routine] : ShellClasses())
    RegisterLanguageKeyClass(name, routine);
}

THolderCompetitionLink &HolderLink()
{
  static THolderCompetitionLink link;
  return link;
}
} // namespace

void RegisterProgramServices()
{
  SetVnCurrentCompetitionLink(&HolderLink());
  ShellServices().ExecuteResultViews = [] { BrowseResultViews(); };
  ShellServices().ChooseLanguage = [](QString &code) { return TfrmChooseLanguage::Execute(code); };
  ShellServices().ExecuteLanguageEditor = [] { TfrmLanguageEditor::Execute(); };
  ShellServices().ShowRecalculateTotals = [] { ShowRecalculateTotals(); };
  // A championship formula that cannot be evaluated does not stop the
  // recalculation, so the user learns of it here.
  SetChampionshipFormulaErrorHandler([](int, const QString &message) { ShowErrorMessage(message); });
  RegisterShellLanguageKeyClasses();
}

void UnregisterProgramServices()
{
  if (VnCurrentCompetitionLink() == &HolderLink())
    SetVnCurrentCompetitionLink(nullptr);
  ShellServices().ExecuteResultViews = nullptr;
  ShellServices().ChooseLanguage = nullptr;
  ShellServices().ExecuteLanguageEditor = nullptr;
  ShellServices().ShowRecalculateTotals = nullptr;
  SetChampionshipFormulaErrorHandler(nullptr);
  for (const QString &name : ShellLanguageKeyClasses())
    UnregisterLanguageKeyClass(name);
}
