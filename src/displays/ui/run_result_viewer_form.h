/*
 * Declares the result viewer's launch dialog and its main-window entry.
 */
#pragma once

#include "displays/ui/run_result_viewer_base_form.h"

class TfrmRunResultViewer : public TfrmRunResultViewerBase
{
  Q_OBJECT

public:
  explicit TfrmRunResultViewer(QWidget *parent = nullptr);
};

// The main window's entries.
void RunResultViewer();
