/*
 * Draws one page: builds a clip from the page margins shifted by the offsets, then has each item
 * compute its device bounds against that clip and paint itself clipped, in list order.
 */
#include "reportengine/report_draw_page.h"

#include "reportengine/report.h"

void TCvDrawPage::Draw(QPainter &canvas, TCvReportPage &page) const
{
  const QRectF clip(QPointF(page.GetLeftMargin() + OffsetX, page.GetTopMargin() + OffsetY),
                    QPointF(page.GetPageWidth() - page.GetRightMargin() + OffsetX,
                            page.GetPageHeight() - page.GetBottomMargin() + OffsetY));
  TCvReportItemList &items = page.GetItems();
  for (int i = 0; i < items.Count(); ++i)
  {
    TCvCustomReportItem *item = items.Items(i);
    // Must run before painting, since painting uses the pixel rectangles this sets.
    item->CalculateBounds(clip, OffsetX, OffsetY, ScaleX, ScaleY);
    item->PaintClipped(canvas);
  }
}
