#pragma once

#include <functional>

#include "app/ui/base_search_form.h"

class QAction;
class TLanguageLazyValueLookup;

// The score cards of a participant's extra series; filled in where the
// cards are built. A print action whose routine is empty is not shown.
struct TExtraSeriesPrints
{
  std::function<void(int participantID, bool textOnly)> PrintExtraDivisorSeries;
  std::function<void(int participantID, bool textOnly)> PrintExtraUnlimitedSeries;
};

TExtraSeriesPrints &ExtraSeriesPrints();

// What the two extra-series lists share: one participant's extra series
// with their first shots, new / edit / delete (each store recalculating the
// participant) and the graphic and text score cards.
class TfrmExtraSeriesList : public TfrmBaseSearch
{
  Q_OBJECT

public:
  int ParticipantID() const { return FParticipantID; }
  QAction *actPrintParticipantResultGraphic() const { return FActPrintGraphic; }
  QAction *actPrintParticipantResultText() const { return FActPrintText; }

  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void DeleteCurrent() override;
  void PrintList() override;
  void PrintSeries(bool textOnly);

protected:
  TfrmExtraSeriesList(const QString &formName, const TLanguageLazyValueLookup &texts, int participantID,
                      const char *serieHint, const char *graphicCaption, const char *textCaption,
                      std::function<void(int, bool)> TExtraSeriesPrints::*print);
  virtual QString DeleteQuestion() = 0;
  // Deletes the current row's series inside the transaction.
  virtual void DeleteSerie(TFwCustomSQLTransaction &transaction) = 0;

  const TLanguageLazyValueLookup &FTexts;

private:
  std::function<void(int, bool)> TExtraSeriesPrints::*FPrint;
  int FParticipantID;
  QAction *FActPrintGraphic;
  QAction *FActPrintText;
};
