#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <memory>

class QToolButton;
class TDisciplines;
class TDiscipline;
class TShotItem;
class TShotList;
class TTarget;
class TTargets;
class TVnFormStorage;

// The target with the shots of a shot list, the current shot highlighted.
// A window of its own beside the result form (created without owner, shown
// and hidden by the form). With Ctrl and Alt held the current shot can be
// dragged to another position; every move reports the changed shot.
class TfrmShotViewer : public QWidget
{
  Q_OBJECT

public:
  TfrmShotViewer();
  ~TfrmShotViewer() override;

  void SetDiscipline(int disciplineID);
  // The viewer's own list; the owner fills it with a copy.
  TShotList &Shots() const { return *FShots; }
  int CurrentShot = 0;
  // The ring at the edge of the picture; -1 the whole target card.
  int ZoomRing = -1;
  bool AutoZoom = true;
  int MinRing() const { return FMinRing; }
  int MaxRing() const { return FMaxRing; }
  const TTarget *Target() const { return FTarget; }
  // The last drawn picture (null while there is no target).
  const QImage &Picture() const { return FPicture; }
  QWidget *PaintBox() const { return FPaintBox; }

  void Refresh();
  void ShowViewer();
  void HideViewer();

  void sbZoomInClick();
  void sbZoomOutClick();
  void sbZoomVisualClick();
  void sbZoomFullTargetClick();

signals:
  // The current shot was dragged: its number and the shot as it is now.
  void ShotChanged(int shotNumber, const TShotItem &shot);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  void Redraw();
  double DragScale() const;

  std::unique_ptr<TShotList> FShots;
  std::unique_ptr<TDisciplines> FDisciplines;
  std::unique_ptr<TTargets> FTargets;
  const TDiscipline *FDiscipline = nullptr;
  const TTarget *FTarget = nullptr;
  int FMinRing = 0;
  int FMaxRing = 0;
  QWidget *FPaintBox;
  QWidget *FZoomPanel;
  QImage FPicture;
  TVnFormStorage *FFormStorage;
  bool FDragging = false;
  std::unique_ptr<TShotItem> FDragStart;
  QPoint FDragPoint;
  bool FResizing = false;
};
