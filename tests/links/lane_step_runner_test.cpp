/*
 * Checks that RunLaneSteps turns the step list from LaneStepsOf, chosen by lane button and link
 * kind, into calls on a lane manager, made in order. Two fake managers log each call as text with
 * its lane number. The one with Activate and Deactivate stands for a manager that can switch a
 * single lane. Each expected list is compared whole, so both order and count matter. Calls is
 * cleared between runs so that each check sees only its own steps.
 */
#include <gtest/gtest.h>

#include "links/lane_step_runner.h"
#include "support/qt_printers.h"

#include <QStringList>

namespace lane_step_runner_test
{

namespace
{
// Records what a manager would queue, in the managers' own operation names.
struct TRecordingManager
{
  // Each send appends one entry, so the list order is the order in which the runner called the
  // manager.
  QStringList Calls;
  void SendHalt(int lane) { Calls << QStringLiteral("Halt %1").arg(lane); }
  void SendEnd(int lane) { Calls << QStringLiteral("End %1").arg(lane); }
  void SendUnlock(int lane) { Calls << QStringLiteral("Unlock %1").arg(lane); }
  void SendSighters(int lane) { Calls << QStringLiteral("Sighters %1").arg(lane); }
  void SendMatch(int lane) { Calls << QStringLiteral("Match %1").arg(lane); }
  void SendStart(int lane) { Calls << QStringLiteral("Start %1").arg(lane); }
  void SendBlockOff(int lane) { Calls << QStringLiteral("BlockOff %1").arg(lane); }
  void SendFinalMode(int lane) { Calls << QStringLiteral("FinalMode %1").arg(lane); }
  void SendQualificationMode(int lane) { Calls << QStringLiteral("QualificationMode %1").arg(lane); }
  void SendSetup(int lane, const THaeringLinkItem &item)
  {
    // The final ID is logged to show which link item reached the setup step.
    Calls << QStringLiteral("Setup %1 final %2").arg(lane).arg(item.GetFinalID());
  }
};

struct TSwitchingManager : TRecordingManager
{
  void Activate(int lane) { Calls << QStringLiteral("Activate %1").arg(lane); }
  void Deactivate(int lane) { Calls << QStringLiteral("Deactivate %1").arg(lane); }
};
} // namespace

// The mode follows the link: a final link is put in final mode, and a lane
// manager without single-lane switching skips those steps.
TEST(LaneStepRunner, StepsBecomeManagerCallsInOrder)
{
  THaeringLinkItem link;
  TSwitchingManager intarso;
  // The link's final ID is still 0, so qualification mode is expected, and the switching steps
  // come first and last.
  RunLaneSteps(intarso, 3, LaneStepsOf(TLaneButton::PredefinedPractice, TLaneLinkKind::Intarso), link);
  EXPECT_EQ(intarso.Calls, (QStringList{"Deactivate 3", "BlockOff 3", "QualificationMode 3", "Setup 3 final 0",
                                        "Activate 3"}));

  link.SetFinalID(9);
  TRecordingManager haering;
  // The Intarso steps on a manager without lane switching: those are skipped.
  RunLaneSteps(haering, 5, LaneStepsOf(TLaneButton::PredefinedPractice, TLaneLinkKind::Intarso), link);
  // With final ID 9, the mode step becomes FinalMode.
  EXPECT_EQ(haering.Calls, (QStringList{"BlockOff 5", "FinalMode 5", "Setup 5 final 9"}));

  haering.Calls.clear();
  RunLaneSteps(haering, 5, LaneStepsOf(TLaneButton::Stop, TLaneLinkKind::Haering), link);
  RunLaneSteps(haering, 6, LaneStepsOf(TLaneButton::Terminate, TLaneLinkKind::Haering), link);
  // A stop on lane 5 is a halt followed by an unlock. A terminate on lane 6 is a single end.
  EXPECT_EQ(haering.Calls, (QStringList{"Halt 5", "Unlock 5", "End 6"}));

  intarso.Calls.clear();
  RunLaneSteps(intarso, 2, LaneStepsOf(TLaneButton::Terminate, TLaneLinkKind::Intarso), link);
  RunLaneSteps(intarso, 2, LaneStepsOf(TLaneButton::SetOnMatch, TLaneLinkKind::Intarso), link);
  // SetOnMatch gives an unlock and then the match, queued after the end from the terminate.
  EXPECT_EQ(intarso.Calls, (QStringList{"End 2", "Unlock 2", "Match 2"}));
}

} // namespace lane_step_runner_test
