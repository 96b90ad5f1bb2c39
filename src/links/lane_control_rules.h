#pragma once

// The rules the two lane-control windows share, kept apart from the widgets:
// which commands each button queues for a lane, how long the event and
// progress lists grow, and the start shot of a finalist's next position.
// The windows differ in a few commands only; those differences live here so
// both windows run one command routine.

#include <QString>
#include <QTime>

#include <cstdint>
#include <optional>
#include <vector>

enum class TLaneLinkKind
{
  Intarso,
  Haering
};

// One step a command button performs for a lane, in order.
enum class TLaneStep
{
  Deactivate,
  Activate,
  Halt,
  End,
  Unlock,
  Sighters,
  Match,
  Start,
  BlockOff,
  // The qualification mode, or the final mode when the link has a final.
  Mode,
  FinalMode,
  Setup
};

enum class TLaneButton
{
  PredefinedPractice, // "wedstrijd voorinstelling", selected lanes
  SendGetLaneNrs,     // "starten", selected lanes
  SetOnSighters,      // selected lanes
  SetOnMatch,         // selected lanes
  Stop,               // selected lanes
  Terminate,          // selected lanes
  SetNextMatch,       // lanes in use, after a confirmation
  MatchStart,         // lanes in use, after a confirmation
  MatchStop,          // lanes in use, after a confirmation
  ConfigureLane,      // one lane, after its link item dialog
  NextPositionFinal,  // selected finalist lanes
  NextPositionOther   // selected lanes of a multi-position discipline
};

std::vector<TLaneStep> LaneStepsOf(TLaneButton button, TLaneLinkKind kind);
// Whether the button acts on the lanes in use rather than the selected ones.
bool ActsOnLanesInUse(TLaneButton button);

// The event list keeps its newest rows: beyond 2000 it is cut back to 1800.
constexpr int KLaneListLimit = 2000;
constexpr int KLaneListKeep = 1800;
inline int EventRowsToKeep(int rows)
{
  return rows > KLaneListLimit ? KLaneListKeep : rows;
}
// The progress list is cut back as soon as it reaches 2000 rows.
inline int ProgressRowsToKeep(int rows)
{
  return rows >= KLaneListLimit ? KLaneListKeep : rows;
}

// Progress kinds: 1 is dropped from the list, 2 and 3 are coloured. Colours
// as 0xRRGGBB.
bool ProgressKindShown(int kind);
std::optional<std::uint32_t> ProgressKindColour(int kind);
constexpr std::uint32_t KErrorEventColour = 0xFFA0A0;

// The start shot of a finalist moving from position p to p + 1: the second
// position starts at shot 16, the third at 31; other moves keep it.
int NextFinalStartShot(int position, int currentStartShot);

// The time test text of one lane: a blank, the lane number in three digits,
// two blanks and the time with milliseconds.
QString LaneTimeTestText(int laneNumber, const QTime &time);
