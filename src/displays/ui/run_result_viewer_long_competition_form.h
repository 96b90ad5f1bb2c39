/*
 * Declares TfrmRunResultViewerLongCompetition, another launch dialog on the shared base, with its
 * entry.
 */
#pragma once

#include "displays/ui/run_result_viewer_base_form.h"

class TfrmRunResultViewerLongCompetition : public TfrmRunResultViewerBase
{
  Q_OBJECT

public:
  explicit TfrmRunResultViewerLongCompetition(QWidget *parent = nullptr);
};

void RunResultViewerLongCompetition();
