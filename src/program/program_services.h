#pragma once

// The one place where the program fills the seams that the lower layers
// leave for the higher ones, at start-up: every layer's registrations
// (program/layer_services.h) in layer order, then the program's own windows
// in the language-key register.
void RegisterProgramServices();
// Takes every registration back again, in reverse order, before the objects
// behind them go.
void UnregisterProgramServices();
