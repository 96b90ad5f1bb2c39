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

  void SetCompetitionID(int value) { FieldByName(u"CompetitionID").SetAsInteger(value); }
  // The final shown; NULL when its final was deleted.
  int GetFinalID() const { return FieldByName(u"FinalID").GetAsInteger(); }
  void SetFinalID(int value) { FieldByName(u"FinalID").SetAsInteger(value); }
  // The finalist position in focus.
  int GetFinalNumber() const { return FieldByName(u"FinalNumber").GetAsInteger(); }
  void SetFinalNumber(int value) { FieldByName(u"FinalNumber").SetAsInteger(value); }
  QString GetDescription() const { return FieldByName(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FieldByName(u"Description").SetAsString(value); }
  int GetDisplayType() const { return FieldByName(u"DisplayType").GetAsInteger(); }
  void SetDisplayType(int value) { FieldByName(u"DisplayType").SetAsInteger(value); }
  int GetZoomType() const { return FieldByName(u"ZoomType").GetAsInteger(); }
  void SetZoomType(int value) { FieldByName(u"ZoomType").SetAsInteger(value); }
  int GetZoomNumber() const { return FieldByName(u"ZoomNumber").GetAsInteger(); }
  void SetZoomNumber(int value) { FieldByName(u"ZoomNumber").SetAsInteger(value); }
  // The shoot-off shot in focus.
  int GetShootOffNumber() const { return FieldByName(u"ShootOffNumber").GetAsInteger(); }
  void SetShootOffNumber(int value) { FieldByName(u"ShootOffNumber").SetAsInteger(value); }
  // Colour of 10s.
  int GetShotColorMax() const { return FieldByName(u"ShotColorMax").GetAsInteger(); }
  void SetShotColorMax(int value) { FieldByName(u"ShotColorMax").SetAsInteger(value); }
  // Colour of 9s.
  int GetShotColorBeforeMax() const { return FieldByName(u"ShotColorBeforeMax").GetAsInteger(); }
  void SetShotColorBeforeMax(int value) { FieldByName(u"ShotColorBeforeMax").SetAsInteger(value); }
  // Colour of lower shots.
  int GetShotColorNormal() const { return FieldByName(u"ShotColorNormal").GetAsInteger(); }
  void SetShotColorNormal(int value) { FieldByName(u"ShotColorNormal").SetAsInteger(value); }
  // The final shot in focus.
  int GetShotNumber() const { return FieldByName(u"ShotNumber").GetAsInteger(); }
  void SetShotNumber(int value) { FieldByName(u"ShotNumber").SetAsInteger(value); }
  bool GetShowCounter() const { return FieldByName(u"ShowCounter").GetAsBoolean(); }
  void SetShowCounter(bool value) { FieldByName(u"ShowCounter").SetAsBoolean(value); }
  // Seconds of the countdown that runs or ran last.
  int GetCountdownDuration() const { return FieldByName(u"CountdownDuration").GetAsInteger(); }
  void SetCountdownDuration(int value) { FieldByName(u"CountdownDuration").SetAsInteger(value); }
  // When that countdown started, on the database server's clock.
  TDateTime GetCounterStartTime() const { return FieldByName(u"CounterStartTime").GetAsDateTime(); }
  void SetCounterStartTime(TDateTime value) { FieldByName(u"CounterStartTime").SetAsDateTime(value); }
  int GetFinalDisplayID() const { return FieldByName(u"FinalDisplayID").GetAsInteger(); }
  void SetFinalDisplayID(int value) { FieldByName(u"FinalDisplayID").SetAsInteger(value); }
  // The preset countdown lengths of the stages of a final, in seconds.
  int GetCountdownDurationPreparation() const
  {
    return FieldByName(u"CountdownDurationPreparation").GetAsInteger();
  }
  void SetCountdownDurationPreparation(int value)
  {
    FieldByName(u"CountdownDurationPreparation").SetAsInteger(value);
  }
  int GetCountdownDurationShot() const { return FieldByName(u"CountdownDurationShot").GetAsInteger(); }
  void SetCountdownDurationShot(int value) { FieldByName(u"CountdownDurationShot").SetAsInteger(value); }
  int GetCountdownDurationSighters() const
  {
    return FieldByName(u"CountdownDurationSighters").GetAsInteger();
  }
  void SetCountdownDurationSighters(int value)
  {
    FieldByName(u"CountdownDurationSighters").SetAsInteger(value);
  }
  int GetCountdownDurationSighters2() const
  {
    return FieldByName(u"CountdownDurationSighters2").GetAsInteger();
  }
  void SetCountdownDurationSighters2(int value)
  {
    FieldByName(u"CountdownDurationSighters2").SetAsInteger(value);
  }
  int GetCountdownDurationSighters3() const
  {
    return FieldByName(u"CountdownDurationSighters3").GetAsInteger();
  }
  void SetCountdownDurationSighters3(int value)
  {
    FieldByName(u"CountdownDurationSighters3").SetAsInteger(value);
  }
  int GetCountdownDurationSeries() const { return FieldByName(u"CountdownDurationSeries").GetAsInteger(); }
  void SetCountdownDurationSeries(int value) { FieldByName(u"CountdownDurationSeries").SetAsInteger(value); }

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
  void ClearFinalDisplayID() { FieldByName(u"FinalDisplayID").Clear(); }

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
