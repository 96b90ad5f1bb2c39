/*
 * Fills the shared CompetitionSettingsDialogs hooks with lambdas that open each settings form on
 * the part of the competition editor it edits, and resets the same eight hooks to null. The
 * settings form checks each hook before calling it, so once the hooks are disconnected those
 * buttons do nothing.
 */
#include "setup/ui/competition_settings_dialogs.h"

#include "setup/ui/back_number_form_settings_form.h"
#include "setup/ui/competition_discipline_types_form.h"
#include "setup/ui/competition_settings_form.h"
#include "setup/ui/input_settings_form.h"
#include "setup/ui/open_match_settings_form.h"
#include "setup/ui/output_settings_form.h"
#include "setup/ui/period_settings_form.h"
#include "setup/ui/score_form_settings_form.h"
#include "setup/ui/start_card_settings_form.h"

void ConnectCompetitionSettingsDialogs()
{
  TCompetitionSettingsDialogs &dialogs = CompetitionSettingsDialogs();
  // Discipline types, input, output and score form settings depend on the competition kind chosen
  // in the form; discipline types also get the editor's texts.
  dialogs.DisciplineTypes = [](TCompetitionEditor &editor, TCompetitionType kind) {
    TfrmCompetitionDisciplineTypes::Execute(editor.GetCompetitionDisciplineTypes(), kind, editor.GetTexts());
  };
  dialogs.InputSettings = [](TCompetitionEditor &editor, TCompetitionType kind)
  { TfrmInputSettings::Execute(editor.GetInputSettings(), kind); };
  dialogs.OutputSettings = [](TCompetitionEditor &editor, TCompetitionType kind)
  { TfrmOutputSettings::Execute(editor.GetOutputSettings(), kind); };
  dialogs.ScoreFormSettings = [](TCompetitionEditor &editor, TCompetitionType kind)
  { TfrmScoreFormSettings::Execute(editor.GetScoreFormSettings(), kind); };
  // The open-match dialog edits five setting groups of the editor at once.
  dialogs.OpenMatchSettings = [](TCompetitionEditor &editor)
  {
    TfrmOpenMatchSettings::Execute(editor.GetChampionshipSettings(), editor.GetUnlimitedSeriesSettings(),
                                   editor.GetPacketSettings(), editor.GetDivisorSettings(),
                                   editor.GetIntervalSettings());
  };
  // Period, start card and back number dialogs take no kind: each edits one settings group on its
  // own.
  dialogs.PeriodSettings = [](TCompetitionEditor &editor)
  { TfrmPeriodSettings::Execute(editor.GetLongCompetitionSettings()); };
  dialogs.StartCardSettings = [](TCompetitionEditor &editor)
  { TfrmStartCardSettings::Execute(editor.GetStartCardSettings()); };
  dialogs.BackNumberSettings = [](TCompetitionEditor &editor)
  { TfrmBackNumberFormSettings::Execute(editor.GetBackNumberFormSettings()); };
}

void DisconnectCompetitionSettingsDialogs()
{
  TCompetitionSettingsDialogs &dialogs = CompetitionSettingsDialogs();
  dialogs.DisciplineTypes = nullptr;
  dialogs.InputSettings = nullptr;
  dialogs.OutputSettings = nullptr;
  dialogs.ScoreFormSettings = nullptr;
  dialogs.OpenMatchSettings = nullptr;
  dialogs.PeriodSettings = nullptr;
  dialogs.StartCardSettings = nullptr;
  dialogs.BackNumberSettings = nullptr;
}
