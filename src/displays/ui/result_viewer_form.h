/*
 * Declares the viewer for ordinary competitions; it owns the loaded discipline types and overrides
 * Prepare to pass their descriptions to the viewer.
 */
#pragma once

#include <memory>

#include "displays/ui/result_viewer_base_form.h"

class TCompetitionDisciplineTypes;
class TDisplaySetting;
class TResultView;

class TfrmResultViewer : public TfrmResultViewerBase
{
  Q_OBJECT

public:
  explicit TfrmResultViewer(QWidget *parent = nullptr);
  ~TfrmResultViewer() override;

  void Prepare(TResultView &view, TDisplaySetting &setting, bool fullScreen) override;

private:
  std::unique_ptr<TCompetitionDisciplineTypes> FDisciplineTypes;
};
