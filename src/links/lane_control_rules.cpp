/*
 * Maps each lane-control button to the ordered steps it performs, choosing the Häring and Intarso
 * differences by link kind. It also holds small lookups for progress rows, the start shot of a
 * finalist's next position and the time test text.
 */
#include "links/lane_control_rules.h"

std::vector<TLaneStep> LaneStepsOf(TLaneButton button, TLaneLinkKind kind)
{
  using S = TLaneStep;
  const bool haering = kind == TLaneLinkKind::Haering;
  switch (button)
  {
  case TLaneButton::PredefinedPractice:
    // The Häring lane threads are switched by the lane range only.
    if (haering)
      return {S::BlockOff, S::Mode, S::Setup};
    return {S::Deactivate, S::BlockOff, S::Mode, S::Setup, S::Activate};
  case TLaneButton::SendGetLaneNrs:
  case TLaneButton::MatchStart:
    return {S::Start};
  case TLaneButton::SetOnSighters:
    return {S::Sighters};
  case TLaneButton::SetOnMatch:
    return {S::Match};
  case TLaneButton::Stop:
  case TLaneButton::MatchStop:
    if (haering)
      return {S::Halt, S::Unlock};
    return {S::Halt};
  case TLaneButton::Terminate:
    if (haering)
      return {S::End};
    return {S::End, S::Unlock};
  case TLaneButton::SetNextMatch:
    return {S::BlockOff, S::Mode, S::Setup};
  case TLaneButton::ConfigureLane:
    return {S::Halt, S::Unlock, S::BlockOff, S::Mode, S::Setup};
  case TLaneButton::NextPositionFinal:
    return {S::Halt, S::Unlock, S::BlockOff, S::FinalMode, S::Setup};
  case TLaneButton::NextPositionOther:
    return {S::Halt, S::Unlock, S::BlockOff, S::Mode, S::Setup};
  }
  // Reached only for a value outside the enum, and then there are no steps.
  return {};
}

bool ActsOnLanesInUse(TLaneButton button)
{
  return button == TLaneButton::SetNextMatch || button == TLaneButton::MatchStart ||
         button == TLaneButton::MatchStop;
}

bool ProgressKindShown(int kind)
{
  // Only kind 1 is hidden; unknown kinds are shown, without colour.
  return kind != 1;
}

std::optional<std::uint32_t> ProgressKindColour(int kind)
{
  switch (kind)
  {
  case 1:
    return 0xFFFFFF;
  case 2:
    return 0xFFFFE0;
  case 3:
    return 0xFFA0A0;
  default:
    return std::nullopt;
  }
}

int NextFinalStartShot(int position, int currentStartShot)
{
  if (position == 1)
    return 16;
  if (position == 2)
    return 31;
  return currentStartShot;
}

QString LaneTimeTestText(int laneNumber, const QTime &time)
{
  // Lane 7 at 09:05:03.042 gives " 007  09:05:03.042".
  return QStringLiteral(" %1  %2")
      .arg(laneNumber, 3, 10, QLatin1Char('0'))
      .arg(time.toString(QStringLiteral("HH:mm:ss.zzz")));
}
