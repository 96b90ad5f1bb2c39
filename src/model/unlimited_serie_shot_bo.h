#pragma once

// A shot of an extra unlimited series (table Unlimitedserieshots).

#include "model/custom_serie_shot_wrapper.h"

class TUnlimitedSerieShotWrapper : public TCustomSerieShotWrapper
{
  FW_CLASS(TUnlimitedSerieShotWrapper)

public:
  TUnlimitedSerieShotWrapper();

  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  int GetSerieNumber() const { return FW_FIELD(u"SerieNumber").GetAsInteger(); }
  void SetSerieNumber(int value) { FW_FIELD(u"SerieNumber").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is composite: no key trigger.
class TUnlimitedSerieShotBO : public TUnlimitedSerieShotWrapper
{
  FW_CLASS(TUnlimitedSerieShotBO)
};
