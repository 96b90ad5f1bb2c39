#pragma once

class TVnRegistryStorage;

// Where the Häring lane-control window, the link dialogs and the
// lane-assignment windows of both links keep their placement and stored
// values: "Software\Corvane\Vinter\Haering\" with "Forms\<form>\" below it.
// Created on first use and kept for the life of the process.
TVnRegistryStorage &HaeringRegistryStorage();

// The same for the Intarso lane-control window and the two control-settings
// dialogs: "Software\Corvane\Vinter\Intarso\".
TVnRegistryStorage &IntarsoRegistryStorage();
