/*
 * Shows a target card with the positioned shots of its own shot list in a separate tool window,
 * with the current shot drawn highlighted on top. SetDiscipline picks the discipline and its
 * target from copies taken from the cache at construction, and Redraw draws nothing until a target
 * is found. Redraw paints into the off-screen FPicture, which the paint box only copies to the
 * screen, and it runs after every change of size, zoom, visibility or shot. The zoom buttons set
 * ZoomRing and switch AutoZoom off, and a Ctrl+Alt drag on the paint box moves the current shot
 * through the event filter. The window placement is restored on the first show and saved whenever
 * a visible viewer is hidden, closed or destroyed.
 */
#include "entry/ui/shot_viewer_form.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/form_storage.h"
#include "model/discipline_bo.h"
#include "model/disciplines.h"
#include "model/target.h"
#include "model/target_ring_bo.h"
#include "model/targets.h"
#include "model/vn_cache.h"
#include "scoring/draw_target.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ShotViewer"));

// The picture of the target, drawn by the viewer.
class TPaintBox : public QWidget
{
public:
  // Holds a reference to the viewer's FPicture rather than a copy, so each repaint shows whatever
  // Redraw last assigned to it.
  TPaintBox(QWidget *parent, const QImage &picture) : QWidget(parent), FPicture(picture) {}

protected:
  void paintEvent(QPaintEvent *) override
  {
    QPainter painter(this);
    // Before the first Redraw, or while there is no target, the image is null and only the widget
    // background shows.
    if (!FPicture.isNull())
      painter.drawImage(0, 0, FPicture);
  }

private:
  const QImage &FPicture;
};
} // namespace

// Created with no parent and as a Qt::Tool window, so it floats as its own window and its lifetime
// is left to whoever creates it.
TfrmShotViewer::TfrmShotViewer()
    : QWidget(nullptr, Qt::Tool), FShots(std::make_unique<TShotList>()),
      FDisciplines(std::make_unique<TDisciplines>()), FTargets(std::make_unique<TTargets>())
{
  setObjectName(QStringLiteral("frmShotViewer"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Schotbeeld")));
  {
    // The lock is held only while copying; later changes to the cache do not reach this viewer.
    TVnCacheLocker<TVnCache> lock(VnCache());
    FDisciplines->Assign(VnCache().GetDisciplines());
    FTargets->Assign(VnCache().GetTargets());
  }
  FZoomPanel = new QWidget(this);
  FZoomPanel->setObjectName(QStringLiteral("pnlZoom"));
  auto *zoom = new QHBoxLayout(FZoomPanel);
  zoom->setContentsMargins(2, 2, 2, 2);
  // Each button gets its caption from the key "<name>.Caption", with the Dutch word as the
  // fallback text, and its click runs the given member slot.
  const auto button = [this, zoom](const char *name, const char *dutch, void (TfrmShotViewer::*click)())
  {
    auto *b = new QToolButton(FZoomPanel);
    b->setObjectName(QLatin1String(name));
    b->setText(KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)));
    connect(b, &QToolButton::clicked, this, click);
    zoom->addWidget(b);
  };
  button("sbZoomIn", "in", &TfrmShotViewer::sbZoomInClick);
  button("sbZoomOut", "uit", &TfrmShotViewer::sbZoomOutClick);
  button("sbZoomVisual", "visueel", &TfrmShotViewer::sbZoomVisualClick);
  button("sbZoomFullTarget", "kaart", &TfrmShotViewer::sbZoomFullTargetClick);
  zoom->addStretch();
  FPaintBox = new TPaintBox(this, FPicture);
  FPaintBox->setObjectName(QStringLiteral("pbShots"));
  // The viewer filters the paint box's events, so mouse handling lives in eventFilter rather than
  // in TPaintBox.
  FPaintBox->installEventFilter(this);
  // With tracking off, MouseMove only arrives while a button is held, which is the only time a
  // drag can run.
  FPaintBox->setMouseTracking(false);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FZoomPanel);
  layout->addWidget(FPaintBox, 1);
  setMinimumSize(120 + FZoomPanel->sizeHint().height(), 120);
  // The extra panel height makes the drawing area start out square, at 300 by 300.
  resize(300, 300 + FZoomPanel->sizeHint().height());
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, false);
}

TfrmShotViewer::~TfrmShotViewer()
{
  if (isVisible())
    FFormStorage->SaveFormPlacement();
}

void TfrmShotViewer::SetDiscipline(int disciplineID)
{
  // Reset first, so an unknown discipline or target leaves the ring range at 0..0.
  FMinRing = FMaxRing = 0;
  FDiscipline = FDisciplines->FindByDisciplineID(disciplineID);
  FTarget = FDiscipline ? FTargets->FindByTargetID(FDiscipline->GetTargetID()) : nullptr;
  if (!FTarget)
    return;
  for (int i = 0; i < FTarget->GetTargetRingCount(); ++i)
  {
    const int ring = FTarget->GetTargetRing(i)->GetRingNumber();
    // The first ring seeds both bounds; rings numbered 1 to 10 in any order give FMinRing 1 and
    // FMaxRing 10.
    if (i == 0)
      FMinRing = FMaxRing = ring;
    FMinRing = std::min(FMinRing, ring);
    FMaxRing = std::max(FMaxRing, ring);
  }
}

void TfrmShotViewer::Refresh()
{
  Redraw();
}

void TfrmShotViewer::ShowViewer()
{
  // Shown before drawing because Redraw skips hidden windows; placement is restored only once, on
  // the first show.
  show();
  if (!FFormStorage->PlacementRestored())
    FFormStorage->RestoreFormPlacement();
  Redraw();
}

void TfrmShotViewer::HideViewer()
{
  if (isVisible())
    FFormStorage->SaveFormPlacement();
  hide();
}

void TfrmShotViewer::closeEvent(QCloseEvent *event)
{
  if (isVisible())
    FFormStorage->SaveFormPlacement();
  QWidget::closeEvent(event);
}

void TfrmShotViewer::resizeEvent(QResizeEvent *event)
{
  QWidget::resizeEvent(event);
  // Guard against the nested resizeEvent that the resize calls below can cause.
  if (FResizing)
    return;
  // The drawing area stays square.
  FResizing = true;
  // Shrinks the longer side to match the shorter one. With a 30-pixel panel, a 400×330 window has
  // a 400×300 drawing area and becomes 300×330; a 300×400 window has 300×370 and becomes 300×330.
  const int panel = FZoomPanel->sizeHint().height();
  const int h = height() - panel;
  const int w = width();
  if (h < w)
    resize(h, height());
  else if (w < h)
    resize(width(), panel + w);
  FResizing = false;
  Redraw();
}

void TfrmShotViewer::Redraw()
{
  // While hidden or without a target, FPicture keeps its last contents.
  if (!isVisible() || !FTarget)
    return;
  // Never smaller than 1×1, so a collapsed paint box still gets a valid image.
  const QSize size = FPaintBox->size().expandedTo(QSize(1, 1));
  FPicture = QImage(size, QImage::Format_RGB32);
  FPicture.fill(Qt::white);
  QPainter painter(&FPicture);
  TDrawTarget draw(const_cast<TTarget *>(FTarget), &painter);
  draw.SetShotStyle(3);
  if (FDiscipline)
    draw.ShotDiameter = FDiscipline->GetCaliber();
  // The whole image is the drawing area, so the target scales to the paint box size.
  draw.Rect = TDrawRect{0, 0, size.width(), size.height()};
  // Zooms so that the worst positioned shot stays in view: with shots of value 9, 7 and 10 the
  // lowest is 7 and ZoomRing becomes 5. Without any positioned shot, ZoomRing keeps its value. The
  // loop starts at index 1, so entry 0 is never drawn or counted.
  if (AutoZoom)
  {
    bool any = false;
    int lowest = 0;
    for (int i = 1; i < FShots->GetCount(); ++i)
    {
      const TShotItem &shot = FShots->GetShot(i);
      if (shot.Empty || shot.NoPosition)
        continue;
      lowest = any ? std::min(lowest, shot.GetIntegerValue()) : shot.GetIntegerValue();
      any = true;
    }
    if (any)
      ZoomRing = lowest - 2;
  }
  draw.ZoomRing = ZoomRing;
  // The card is drawn first and the shots are drawn over it.
  draw.DrawTarget();
  for (int i = 1; i < FShots->GetCount(); ++i)
  {
    const TShotItem &shot = FShots->GetShot(i);
    if (!shot.Empty && !shot.NoPosition)
      draw.DrawShot(false, shot.XOffset, shot.YOffset);
  }
  // The current shot is drawn last, highlighted, so it stays on top of the others; an index
  // outside 1..count-1 draws no highlight.
  if (CurrentShot > 0 && CurrentShot < FShots->GetCount())
  {
    const TShotItem &shot = FShots->GetShot(CurrentShot);
    if (!shot.NoPosition)
      draw.DrawShot(true, shot.XOffset, shot.YOffset);
  }
  // The painter must end before the paint box copies the image.
  painter.end();
  FPaintBox->update();
}

void TfrmShotViewer::sbZoomInClick()
{
  AutoZoom = false;
  // Clamped at the innermost ring number; from the full card (-1), one step in goes to ring 0
  // unless FMaxRing is lower.
  ZoomRing = std::min(ZoomRing + 1, FMaxRing);
  Redraw();
}

void TfrmShotViewer::sbZoomOutClick()
{
  AutoZoom = false;
  // Clamped at FMinRing, so zooming out never reaches the full card; only sbZoomFullTargetClick
  // sets -1.
  ZoomRing = std::max(ZoomRing - 1, FMinRing);
  Redraw();
}

void TfrmShotViewer::sbZoomVisualClick()
{
  AutoZoom = false;
  ZoomRing = FMinRing;
  Redraw();
}

void TfrmShotViewer::sbZoomFullTargetClick()
{
  AutoZoom = false;
  ZoomRing = -1;
  Redraw();
}

// Target units per screen pixel: the width of the ZoomRing ring, or the whole target size when no
// ring has that number (as with -1), divided by the paint box width. A ring width of 450 across
// 450 pixels gives 1.0. Needs FTarget, which a drag cannot start without.
double TfrmShotViewer::DragScale() const
{
  double size = FTarget->GetTargetSize();
  if (const TTargetRingBO *ring = FTarget->FindRingByNumber(ZoomRing))
    size = ring->GetRingWidth();
  return size / std::max(1, FPaintBox->width());
}

bool TfrmShotViewer::eventFilter(QObject *watched, QEvent *event)
{
  // Events for any other object take the normal path.
  if (watched != FPaintBox)
    return QWidget::eventFilter(watched, event);
  switch (event->type())
  {
  case QEvent::MouseButtonPress:
  {
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const auto both = Qt::ControlModifier | Qt::AltModifier;
    // Without both Ctrl and Alt, a target and a current shot in 1..count-1, the press passes on
    // unhandled.
    if ((mouse->modifiers() & both) != both || !FTarget || CurrentShot <= 0 ||
        CurrentShot >= FShots->GetCount())
      break;
    TShotItem &shot = FShots->GetShot(CurrentShot);
    // A shot without a position starts its drag from the target centre.
    if (shot.NoPosition)
    {
      shot.SetXOffset(0.0);
      shot.SetYOffset(0.0);
    }
    // Snapshot of the shot at press time: each move adds the total mouse travel since the press to
    // this start, so rounding does not build up over many moves.
    FDragStart = std::make_unique<TShotItem>();
    FDragStart->Assign(shot);
    FDragPoint = mouse->position().toPoint();
    FDragging = true;
    // Returning true consumes the event, so the paint box never sees a drag press.
    return true;
  }
  case QEvent::MouseMove:
  {
    if (!FDragging)
      break;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint point = mouse->position().toPoint();
    const double scale = DragScale();
    TShotItem &shot = FShots->GetShot(CurrentShot);
    // With a scale of 0.1, moving the mouse 20 pixels right and 10 pixels down adds 2.0 to XOffset
    // and 1.0 to YOffset; screen y grows downward and is applied with the same sign.
    shot.SetXOffset(FDragStart->XOffset + (point.x() - FDragPoint.x()) * scale);
    shot.SetYOffset(FDragStart->YOffset + (point.y() - FDragPoint.y()) * scale);
    Redraw();
    // Emitted on every move, not only at release, so listeners follow the drag live.
    emit ShotChanged(CurrentShot, shot);
    return true;
  }
  case QEvent::MouseButtonRelease:
    // Release only ends the drag; FDragStart stays until the next press replaces it.
    if (FDragging)
    {
      FDragging = false;
      return true;
    }
    break;
  default:
    break;
  }
  return QWidget::eventFilter(watched, event);
}
