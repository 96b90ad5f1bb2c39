/*
 * Declares the period-competition viewer; LongViewer gives the base's viewer as a
 * TLongResultViewer.
 */
#pragma once

#include "displays/ui/result_viewer_base_form.h"

class TDisplaySetting;
class TLongResultViewer;
class TResultView;

class TfrmResultViewerLongCompetition : public TfrmResultViewerBase
{
  Q_OBJECT

public:
  explicit TfrmResultViewerLongCompetition(QWidget *parent = nullptr);

  void Prepare(TResultView &view, TDisplaySetting &setting, bool fullScreen) override;
  TLongResultViewer &LongViewer() const;
};
