#pragma once

// Installs the shell's windows behind the seams of the core: the application's
// message box behind the message-box helpers and the file dialogs and progress
// window behind backup and restore. The program calls it once at start-up,
// before the first message can appear.
void InstallApplicationUi();
