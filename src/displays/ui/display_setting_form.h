#pragma once

// The editor of one display setting: numbers, footer, the four fonts, the
// shadow directions and the views. Nothing reaches the database before OK,
// which stores the setting with its fonts and views in one transaction.

#include <QDialog>

#include <functional>

#include "displays/display_font.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TDisplaySetting;
class TDisplayViewBO;
class TFwCustomSQLConnection;
class TVnFormStorage;

class TfrmDisplaySetting : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmDisplaySetting(QWidget *parent = nullptr);
  ~TfrmDisplaySetting() override;
  // Runs the editor without owner; a new setting gets the defaults first.
  // True when it was stored.
  static bool Execute(TDisplaySetting &setting);

  void SetSetting(TDisplaySetting &setting);
  // Form to setting; the fallbacks for numbers that are none.
  void FormToSetting();
  // Stores and closes with OK; on failure the error is shown and the
  // dialog stays open with its edits.
  void btnOkClick();
  void FillViews();
  void actViewNewExecute();
  void actViewEditExecute();
  void actViewDeleteExecute();
  // The view of the selected line, or nullptr.
  TDisplayViewBO *SelectedView() const;
  // The font of a sample: 1 default, 2 default shadow, 3 winners, 4
  // winners shadow.
  TDisplayFont &SampleFont(int number);
  void SetSampleFont(int number, const TDisplayFont &font);

  // The view editor; the window by default.
  std::function<bool(TDisplayViewBO &view)> EditView;
  // The database OK stores into; the program's database by default.
  std::function<TFwCustomSQLConnection &()> Connection;

  QLineEdit *edDescription() const { return FEdDescription; }
  QLineEdit *edShooterDelay() const { return FEdShooterDelay; }
  QLineEdit *edMaxShooters() const { return FEdMaxShooters; }
  QLineEdit *edFooter() const { return FEdFooter; }
  QTreeWidget *lvViews() const { return FLvViews; }
  QCheckBox *Shadow(int index) const { return FShadows[index]; }
  QLabel *imExample() const { return FImExample; }
  QPushButton *btnOk() const { return FBtnOk; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void ShowSample(int number);
  void ChooseFont(int number);
  void UpdatePreview();

  TDisplaySetting *FSetting = nullptr;
  TDisplayFont FFonts[4];
  QLabel *FSamples[4];
  QCheckBox *FShadows[8];
  QLineEdit *FEdDescription;
  QLineEdit *FEdShooterDelay;
  QLineEdit *FEdMaxShooters;
  QLineEdit *FEdFooter;
  QTabWidget *FPages;
  QTreeWidget *FLvViews;
  QLabel *FImExample;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  QString FTextBackground;
  QString FTextCommercial;
  TVnFormStorage *FFormStorage;
};
