#pragma once

// The extra (bought, not derived) series of one participant, or of every
// participant while the participant is 0: the rows whose DerivedSerie is 0,
// put in order in memory after a load.

#include "framework/container.h"

class TExtraSeries : public TFwCustomContainer
{
  FW_CLASS(TExtraSeries)

public:
  // itemClass: the series' row class; sortText: the order after a load.
  explicit TExtraSeries(const TFwObjectClass *itemClass = FwClassOf<TFwCustomObject>(),
                        const QString &sortText = QString());

  // After the inherited hook: sorted by the sort text.
  void AfterLoad() override;
  // Also copies the participant and the sort text of other extra series.
  void Assign(const TFwCustomContainer &other) override;

  int GetParticipantID() const { return FParticipantID; }
  // Nothing when unchanged; otherwise stores it and rebuilds the filter.
  void SetParticipantID(int value);

private:
  void RebuildFilter();

  int FParticipantID = 0;
  QString FSortText;
};
