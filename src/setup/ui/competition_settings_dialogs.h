#pragma once

// Connects the competition editor's buttons to the settings dialogs of this
// folder (every entry of CompetitionSettingsDialogs() but the disciplines),
// and takes them off again.
void ConnectCompetitionSettingsDialogs();
void DisconnectCompetitionSettingsDialogs();
