#pragma once

// Installs the shell's windows behind the seams of the core: the application's
// message box behind the message-box helpers, the file dialogs and progress
// window behind backup and restore, and Qt's own texts following the
// interface language. The program calls it once at start-up,
// before the first message can appear.
void InstallApplicationUi();
