#pragma once

#include <QDialog>
#include <QImage>

#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class TColorSwatch;
class TTarget;
class TTargetRingBO;
class TVnFormStorage;

// Edits a target with its rings and stores both in one transaction on OK;
// true when stored.
bool EditTarget(TTarget &target);

// The paint box of the target editor: shows the editor's preview picture.
class TTargetPreviewBox : public QWidget
{
  Q_OBJECT

public:
  explicit TTargetPreviewBox(const QImage &picture, QWidget *parent = nullptr);

signals:
  void Resized();

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  const QImage &FPicture;
};

class TfrmTarget : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmTarget(TTarget &target, QWidget *parent = nullptr);

  // Writes the controls into the target and stores it with its inserted,
  // changed and deleted rings; a failing store keeps the editor open.
  void btnOkClick();

  void AddRing();
  void EditRing();
  void DeleteRing();
  void GenerateRings();

  // The controls into the target: unreadable sizes count as 0, an
  // unreadable ring thickness as 0.1 and font size as 100.
  void WriteControls();
  // Writes the controls and draws the target into the preview picture.
  void RedrawPreview();

  const QImage &Preview() const { return FPreview; }
  int RedrawCount() const { return FRedrawCount; }
  QTreeWidget *lvTargetRings() const { return FLvTargetRings; }
  // The rings the list shows, row by row.
  const std::vector<TTargetRingBO *> &ListedRings() const { return FListedRings; }

private:
  void ControlChanged();
  void RefreshRingList();
  TTargetRingBO *SelectedRing() const;
  void RingsChanged();

  TTarget &FTarget;
  bool FLoading = true;
  QImage FPreview;
  int FRedrawCount = 0;
  std::vector<TTargetRingBO *> FListedRings;
  QString FYesText;
  QString FNoText;

  QLineEdit *FEdDescription;
  QLineEdit *FEdTargetSize;
  TColorSwatch *FBackgroundColor;
  QLineEdit *FEdBlackSize;
  TColorSwatch *FBlackColor;
  QLineEdit *FEdRingThickness;
  QCheckBox *FCbTextDiagonal;
  QComboBox *FCbFontName;
  QLineEdit *FEdFontSizePercent;
  QSpinBox *FEdZoom;
  TTargetPreviewBox *FPbPreview;
  QTreeWidget *FLvTargetRings;
  QAction *FActGenerateRings;
  QAction *FActAddRing;
  QAction *FActEditRing;
  QAction *FActDeleteRing;
  TVnFormStorage *FFormStorage;
};
