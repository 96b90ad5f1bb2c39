#pragma once

// The state of one final display (table FinalDisplays): the control panel
// writes it, every final monitor on any workstation polls it. Colours are
// integers with the bytes blue, green, red.

#include "framework/custom_object.h"

// What the monitors show (FinalDisplays.DisplayType); other values show as
// nothing.
enum TFinalDisplayType : int
{
  fdtNone = 0,
  fdtSighters = 1,
  fdtResultList = 2,
  fdtVisuals = 3,
  fdtShootOff = 4,
  fdtPresentation = 5,
};

// How target pictures are scaled (FinalDisplays.ZoomType).
enum TFinalZoomType : int
{
  fztPerParticipant = 0,
  fztAllParticipants = 1,
};

class TFinalDisplayWrapper : public TFwCustomObject
{
  FW_CLASS(TFinalDisplayWrapper)

public:
  TFinalDisplayWrapper();

  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  // The final shown; NULL when its final was deleted.
  int GetFinalID() const { return FW_FIELD(u"FinalID").GetAsInteger(); }
  void SetFinalID(int value) { FW_FIELD(u"FinalID").SetAsInteger(value); }
  // The finalist position in focus.
  int GetFinalNumber() const { return FW_FIELD(u"FinalNumber").GetAsInteger(); }
  void SetFinalNumber(int value) { FW_FIELD(u"FinalNumber").SetAsInteger(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }
  int GetDisplayType() const { return FW_FIELD(u"DisplayType").GetAsInteger(); }
  void SetDisplayType(int value) { FW_FIELD(u"DisplayType").SetAsInteger(value); }
  int GetZoomType() const { return FW_FIELD(u"ZoomType").GetAsInteger(); }
  void SetZoomType(int value) { FW_FIELD(u"ZoomType").SetAsInteger(value); }
  int GetZoomNumber() const { return FW_FIELD(u"ZoomNumber").GetAsInteger(); }
  void SetZoomNumber(int value) { FW_FIELD(u"ZoomNumber").SetAsInteger(value); }
  // The shoot-off shot in focus.
  int GetShootOffNumber() const { return FW_FIELD(u"ShootOffNumber").GetAsInteger(); }
  void SetShootOffNumber(int value) { FW_FIELD(u"ShootOffNumber").SetAsInteger(value); }
  // Colour of 10s.
  int GetShotColorMax() const { return FW_FIELD(u"ShotColorMax").GetAsInteger(); }
  void SetShotColorMax(int value) { FW_FIELD(u"ShotColorMax").SetAsInteger(value); }
  // Colour of 9s.
  int GetShotColorBeforeMax() const { return FW_FIELD(u"ShotColorBeforeMax").GetAsInteger(); }
  void SetShotColorBeforeMax(int value) { FW_FIELD(u"ShotColorBeforeMax").SetAsInteger(value); }
  // Colour of lower shots.
  int GetShotColorNormal() const { return FW_FIELD(u"ShotColorNormal").GetAsInteger(); }
  void SetShotColorNormal(int value) { FW_FIELD(u"ShotColorNormal").SetAsInteger(value); }
  // The final shot in focus.
  int GetShotNumber() const { return FW_FIELD(u"ShotNumber").GetAsInteger(); }
  void SetShotNumber(int value) { FW_FIELD(u"ShotNumber").SetAsInteger(value); }
  bool GetShowCounter() const { return FW_FIELD(u"ShowCounter").GetAsBoolean(); }
  void SetShowCounter(bool value) { FW_FIELD(u"ShowCounter").SetAsBoolean(value); }
  // Seconds of the countdown that runs or ran last.
  int GetCountdownDuration() const { return FW_FIELD(u"CountdownDuration").GetAsInteger(); }
  void SetCountdownDuration(int value) { FW_FIELD(u"CountdownDuration").SetAsInteger(value); }
  // When that countdown started, on the database server's clock.
  TDateTime GetCounterStartTime() const { return FW_FIELD(u"CounterStartTime").GetAsDateTime(); }
  void SetCounterStartTime(TDateTime value) { FW_FIELD(u"CounterStartTime").SetAsDateTime(value); }
  int GetFinalDisplayID() const { return FW_FIELD(u"FinalDisplayID").GetAsInteger(); }
  void SetFinalDisplayID(int value) { FW_FIELD(u"FinalDisplayID").SetAsInteger(value); }
  // The preset countdown lengths of the stages of a final, in seconds.
  int GetCountdownDurationPreparation() const
  {
    return FW_FIELD(u"CountdownDurationPreparation").GetAsInteger();
  }
  void SetCountdownDurationPreparation(int value)
  {
    FW_FIELD(u"CountdownDurationPreparation").SetAsInteger(value);
  }
  int GetCountdownDurationShot() const { return FW_FIELD(u"CountdownDurationShot").GetAsInteger(); }
  void SetCountdownDurationShot(int value) { FW_FIELD(u"CountdownDurationShot").SetAsInteger(value); }
  int GetCountdownDurationSighters() const { return FW_FIELD(u"CountdownDurationSighters").GetAsInteger(); }
  void SetCountdownDurationSighters(int value) { FW_FIELD(u"CountdownDurationSighters").SetAsInteger(value); }
  int GetCountdownDurationSighters2() const { return FW_FIELD(u"CountdownDurationSighters2").GetAsInteger(); }
  void SetCountdownDurationSighters2(int value)
  {
    FW_FIELD(u"CountdownDurationSighters2").SetAsInteger(value);
  }
  int GetCountdownDurationSighters3() const { return FW_FIELD(u"CountdownDurationSighters3").GetAsInteger(); }
  void SetCountdownDurationSighters3(int value)
  {
    FW_FIELD(u"CountdownDurationSighters3").SetAsInteger(value);
  }
  int GetCountdownDurationSeries() const { return FW_FIELD(u"CountdownDurationSeries").GetAsInteger(); }
  void SetCountdownDurationSeries(int value) { FW_FIELD(u"CountdownDurationSeries").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// A new display shows nothing, focuses shot 1 and shoot-off shot 1, has no
// running countdown (it started long ago) and the default colours and stage
// lengths.
class TFinalDisplayBO : public TFinalDisplayWrapper
{
  FW_CLASS(TFinalDisplayBO)

public:
  TFinalDisplayBO();

  // The enumerations keep the low 7 bits of the value, as they are stored.
  TFinalDisplayType GetDisplayType() const
  {
    return static_cast<TFinalDisplayType>(TFinalDisplayWrapper::GetDisplayType());
  }
  using TFinalDisplayWrapper::SetDisplayType;
  void SetDisplayType(TFinalDisplayType value) { TFinalDisplayWrapper::SetDisplayType(value & 0x7F); }
  TFinalZoomType GetZoomType() const
  {
    return static_cast<TFinalZoomType>(TFinalDisplayWrapper::GetZoomType());
  }
  using TFinalDisplayWrapper::SetZoomType;
  void SetZoomType(TFinalZoomType value) { TFinalDisplayWrapper::SetZoomType(value & 0x7F); }
  void ClearFinalDisplayID() { FW_FIELD(u"FinalDisplayID").Clear(); }

  // Set when a countdown was started here: the next store must first put the
  // server's time into CounterStartTime. Never stored.
  bool GetCounterStartPending() const { return FCounterStartPending; }
  void SetCounterStartPending(bool value) { FCounterStartPending = value; }

  // Makes this display show what another one shows: copies the pending
  // flag, display and zoom type, countdown start and length, finalist and
  // shot in focus, the colours, the counter switch and the zoom number. The
  // identity, the shoot-off in focus and the stage lengths stay.
  void AssignDisplayState(const TFinalDisplayBO &source);
  // Also copies the pending flag of another display.
  void Assign(const TFwCustomObject &other) override;

private:
  bool FCounterStartPending = false;
};
