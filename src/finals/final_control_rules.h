#pragma once

// The rules of the final control panel that do not depend on its window:
// the steps of the shot and shoot-off numbers, the countdown lengths that a
// display type and a shot preset, the lengths the duration box offers, and
// the highest finalist number the panel can show.

#include <QList>

class TFinalDisplayBO;

// The shot number after an up or a down step in a final of that type: the
// elimination types jump between the ends of their series; an upward
// result of 100 or more and a downward result below 0 give 0.
int ShotNumberUp(int finalType, int shotNumber);
int ShotNumberDown(int finalType, int shotNumber);

// The shoot-off shot after a step: up from 99 gives 0, down stays at 0.
int ShootOffNumberUp(int shootOffNumber);
int ShootOffNumberDown(int shootOffNumber);

// The countdown length for the standings and target displays at that shot:
// the series length in the first stage of an elimination final, the length
// of a single shot after it (type 4 by its own table: 200, 150 and 250
// seconds up to shots 15, 30 and 40).
int DurationForShot(const TFinalDisplayBO &display, int finalType, int shotNumber);

// The countdown length that choosing the display type presets; false for
// the presentation, which leaves the length as it is. A display type
// outside 1..5 presets the preparation length.
bool DurationForDisplayType(const TFinalDisplayBO &display, int finalType, int displayType, int &duration);

// The distinct non-zero lengths among the row's current countdown and its
// six presets, in ascending order.
QList<int> CountdownDurationChoices(const TFinalDisplayBO &display);

// The highest finalist number: the number of finalists, or the number of
// pairs (half, rounded to even) in a mixed-team final.
int MaximumFinalistNumber(int finalType, int participants);
