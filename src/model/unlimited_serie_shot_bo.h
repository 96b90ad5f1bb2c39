#pragma once

// A shot of an extra unlimited series (table Unlimitedserieshots).

#include "model/custom_serie_shot_wrapper.h"

class TUnlimitedSerieShotWrapper : public TCustomSerieShotWrapper
{
  FW_CLASS(TUnlimitedSerieShotWrapper)

public:
  TUnlimitedSerieShotWrapper();

  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  int GetSerieNumber() const { return FieldByName(u"SerieNumber").GetAsInteger(); }
  void SetSerieNumber(int value) { FieldByName(u"SerieNumber").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is composite: no key trigger.
class TUnlimitedSerieShotBO : public TUnlimitedSerieShotWrapper
{
  FW_CLASS(TUnlimitedSerieShotBO)
};
