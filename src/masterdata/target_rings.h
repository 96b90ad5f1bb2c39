#pragma once

// The target editor's work on a target without its windows: the values of a
// new target, the ring generator, the removal of a ring, and the discipline
// groups that still shoot on a target.

#include <QString>
#include <QStringList>

class TFwCustomSQLTransaction;
class TTarget;
class TTargetBO;
class TTargetRingBO;

// What the ring generator asks for; all zero when created.
struct TAutoTargetRingSettings
{
  int FromRingNumber = 0;
  int ToRingNumber = 0;
  // The diameter of the first generated ring.
  double FromRingWidth = 0.0;
  // Added to the diameter for each next ring (may be negative).
  double StepSize = 0.0;
};

// A new target: size 170, white background, a black of 59.5 in black, ring
// lines of 0.1, ring numbers in "Arial" at 100 percent.
void SetNewTargetDefaults(TTargetBO &target);

// Appends one ring per number from FromRingNumber to ToRingNumber (upward or
// downward; one ring when they are equal); rings that exist stay. The
// diameter starts at FromRingWidth and grows by StepSize per ring. A ring
// inside the black is drawn in the background colour, one outside it in the
// black colour; its number takes the black colour only when the number (a
// quarter step beyond the line) lies outside the black too. Numbers are
// shown below 9.
void GenerateTargetRings(TTarget &target, const TAutoTargetRingSettings &settings);

// The ring's values (number, flags, width, colours, offset) onto another.
void CopyRingValues(const TTargetRingBO &source, TTargetRingBO &destination);

// A ring that was never stored leaves the target at once (nothing is ever
// written for it); a stored one is marked deleted and goes when the target
// is stored.
void DeleteTargetRing(TTarget &target, TTargetRingBO *ring);

// The descriptions (or codes, when without one) of the discipline groups
// whose target this is, in code order.
QStringList DisciplinesUsingTarget(TFwCustomSQLTransaction &transaction, int targetID);
