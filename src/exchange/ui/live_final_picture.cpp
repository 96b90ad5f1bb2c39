/*
 * Wraps a final monitor form as a TLiveFinalPicture that renders one final display off screen at
 * the given size and is never shown. MakeLiveFinalPicture builds it; each render of the monitor
 * calls the rendered callback, and Picture returns the monitor's current back buffer.
 */
#include "exchange/ui/live_final_picture.h"

#include "finals/ui/final_monitor_form.h"

namespace
{

class TOffscreenFinalPicture : public TLiveFinalPicture
{
public:
  TOffscreenFinalPicture(int finalDisplayID, int width, int height, std::function<void()> rendered)
      : FMonitor(std::make_unique<TfrmFinalMonitor>()), FRendered(std::move(rendered))
  {
    FMonitor->SetRenderCallback([this](void *, TfrmFinalMonitor &) { FRendered(); }, nullptr);
    FMonitor->StartOffscreen(finalDisplayID, width, height);
  }

  QImage Picture() const override { return FMonitor->BackBuffer(); }

private:
  std::unique_ptr<TfrmFinalMonitor> FMonitor;
  std::function<void()> FRendered;
};

} // namespace

std::unique_ptr<TLiveFinalPicture> MakeLiveFinalPicture(int finalDisplayID, int width, int height,
                                                        std::function<void()> rendered)
{
  return std::make_unique<TOffscreenFinalPicture>(finalDisplayID, width, height, std::move(rendered));
}
