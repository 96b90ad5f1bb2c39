#pragma once

// The launch dialogs of the result viewers: a result view and a display
// setting of the open competition, normal or full screen. Both keep their
// choice under one form storage, so switching between a period competition
// and another keeps the last choice of each.

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TDisplaySetting;
class TDisplaySettings;
class TResultView;
class TResultViews;
class TVnFormStorage;

class TfrmRunResultViewerBase : public QDialog
{
  Q_OBJECT

public:
  ~TfrmRunResultViewerBase() override;

  // Loads the lists, selects the stored choice, runs modally, stores the
  // choice.
  int Run();
  void LoadLists();
  void SelectStored();
  void StoreChoice();

  void btnRunClick();
  void btnEditResultViewClick();

  TResultView *SelectedView() const;
  // Whether the viewer has a list to build for the view.
  bool CanRun(const TResultView &view) const;
  TDisplaySetting *SelectedSetting() const;

  QComboBox *cbResultView;
  QPushButton *btnEditResultView;
  QComboBox *cbDisplaySetting;
  QRadioButton *rbViewMethodNormal;
  QRadioButton *rbViewMethodFull;
  QPushButton *btnRun;
  QPushButton *btnClose;
  QLabel *lblMessage;

  // Runs the viewer; tests replace it to see what would be run.
  std::function<void(TResultView &, TDisplaySetting &, bool fullScreen)> RunViewer;

protected:
  TfrmRunResultViewerBase(QWidget *parent, const QString &section);
  bool FNeedsTypes = true;

private:
  void UpdateRun();

  std::unique_ptr<TResultViews> FResultViews;
  std::unique_ptr<TDisplaySettings> FDisplaySettings;
  TVnFormStorage *FFormStorage;
  QString FCannotRunText;
};
