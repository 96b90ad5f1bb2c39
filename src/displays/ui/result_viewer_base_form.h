#pragma once

// The result viewers' windows: the scoreboard filling the window, run
// modally, optionally full screen (no border, above all other windows, the
// previous bounds restored afterwards). Escape closes, Space turns the page.
// The viewer of period competitions never hides the mouse cursor; the other
// hides it 5000 ms after the last movement over the window.

#include <QDialog>

#include "displays/ui/scorebord_window.h"

#include <memory>

class TCompetitionResultList;
class TDisplaySetting;
class TResultView;
class TResultViewer;

class TfrmResultViewerBase : public TScorebordWindow<QDialog>
{
  Q_OBJECT

public:
  ~TfrmResultViewerBase() override;

  // Runs the viewer modally over the view with the setting.
  int Execute(TResultView &view, TDisplaySetting &setting, bool fullScreen);
  // Execute's steps before and after the modal run; tests show the window
  // in between and drive the board's clock themselves.
  virtual void Prepare(TResultView &view, TDisplaySetting &setting, bool fullScreen);
  void Finish();

  TResultViewer &Viewer() const { return *FViewer; }
  bool FullScreen() const { return FFullScreen; }
  QRect SavedBounds() const { return FSavedBounds; }

protected:
  TfrmResultViewerBase(QWidget *parent, bool hideCursor);
  // The builder of the open competition, made on first use: a window made
  // only for its texts needs no competition.
  TCompetitionResultList &Builder();
  void ConnectSource();

  std::unique_ptr<TResultViewer> FViewer;
  std::unique_ptr<TCompetitionResultList> FBuilder;

private:
  bool FFullScreen = false;
  QRect FSavedBounds;
};
