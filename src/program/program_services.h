#pragma once

// The layers above the application shell register what the shell calls of
// them, for the lifetime of the program: the current-competition holder as
// the shell's link to the open competition, and (as they come) the
// participants panels and the lane-control windows in the main window's
// services.
void RegisterProgramServices();
// Takes every registration back again, before the objects behind them go.
void UnregisterProgramServices();
