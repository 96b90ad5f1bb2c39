#pragma once

// Runs the steps of a command button for one lane on a link manager. Both
// link managers queue the same commands under the same names; only the
// Intarso manager switches single lane threads on and off, so those steps are
// skipped for a manager that has no such operation.

#include "links/haering_link_item.h"
#include "links/lane_control_rules.h"

#include <vector>

template <class TManager>
void RunLaneSteps(TManager &manager, int lane, const std::vector<TLaneStep> &steps, const THaeringLinkItem &link)
{
  const bool hasFinal = link.GetFinalID() > 0;
  for (const TLaneStep step : steps)
  {
    switch (step)
    {
    case TLaneStep::Deactivate:
      if constexpr (requires { manager.Deactivate(lane); })
        manager.Deactivate(lane);
      break;
    case TLaneStep::Activate:
      if constexpr (requires { manager.Activate(lane); })
        manager.Activate(lane);
      break;
    case TLaneStep::Halt:
      manager.SendHalt(lane);
      break;
    case TLaneStep::End:
      manager.SendEnd(lane);
      break;
    case TLaneStep::Unlock:
      manager.SendUnlock(lane);
      break;
    case TLaneStep::Sighters:
      manager.SendSighters(lane);
      break;
    case TLaneStep::Match:
      manager.SendMatch(lane);
      break;
    case TLaneStep::Start:
      manager.SendStart(lane);
      break;
    case TLaneStep::BlockOff:
      manager.SendBlockOff(lane);
      break;
    case TLaneStep::Mode:
      if (hasFinal)
        manager.SendFinalMode(lane);
      else
        manager.SendQualificationMode(lane);
      break;
    case TLaneStep::FinalMode:
      manager.SendFinalMode(lane);
      break;
    case TLaneStep::Setup:
      manager.SendSetup(lane, link);
      break;
    }
  }
}
