#pragma once

// The entry of one extra series (divisor or unlimited) without its window:
// the parameters taken from the participant's category, class and
// discipline, what each key does to the series' shot list, the subtotals,
// the reader shots and the stores. The dialogs draw the single row of
// cells and move the cursor over it.

#include <QChar>
#include <QString>

#include <memory>

#include "app/target_reader_types.h"
#include "entry/shot_cell_entry.h"

class TCompetitionDisciplinesBO;
class TDiscipline;
class TDivisorSerieResult;
class TFwCustomSQLConnection;
class TOpenMatchCompetitionSettings;
class TParticipantBO;
class TShooterBO;
class TShotItem;
class TShotList;
class TUnlimitedSerieResult;

enum class TExtraSerieKind
{
  Divisor,
  Unlimited,
};

using TExtraSerieKey = TShotCellKey;

struct TExtraSerieSubtotal
{
  QString Whole;
  QString Tenth;
  bool WholeBlue = false;
  bool TenthBlue = false;
};

class TExtraSerieEntry : public TShotCellEntry
{
public:
  // Copies the open competition's discipline tree and settings.
  explicit TExtraSerieEntry(TExtraSerieKind kind);
  ~TExtraSerieEntry() override;

  // Loads participant and shooter in one transaction of the connection and
  // takes the parameters; shots is the series' list (not owned).
  void Open(TFwCustomSQLConnection &connection, int participantID, TShotList &shots);

  // ---- keys ----------------------------------------------------------------
  TExtraSerieKey ProcessKey(int shotNumber, const QString &cellText, QChar key) override;
  // A reader's shot into that shot number; false when its value is refused.
  bool ApplyReaderShot(int shotNumber, const TTargetReaderShot &readerShot) override;
  TTargetReaderInitSettings ReaderInitSettings(bool printerEnabled) const override;

  TExtraSerieSubtotal Subtotal() const;
  // The series' score as stored: decimal sum with decimal entry, else the
  // whole-point sum.
  double SerieTotal() const;

  // ---- stores (one transaction of the connection each, with the
  // participant's recalculation) ---------------------------------------------
  void StoreDivisorSerie(TFwCustomSQLConnection &connection, TDivisorSerieResult &serie);
  // A new series gets the number after the highest extra one, 101 at least.
  void StoreUnlimitedSerie(TFwCustomSQLConnection &connection, TUnlimitedSerieResult &serie);

  TShotList &Shots() const override { return *FShots; }
  const TParticipantBO &Participant() const { return *FParticipant; }
  TExtraSerieKind Kind() const { return FKind; }

  int SerieSize = 10;
  // Shots per series when category and class are known, else 0.
  int RequiredShots = 0;

private:
  void LoadParameters();
  TShotList *CellShots() const override { return FShots; }

  TExtraSerieKind FKind;
  TShotList *FShots = nullptr;
  std::unique_ptr<TParticipantBO> FParticipant;
  std::unique_ptr<TShooterBO> FShooter;
  std::unique_ptr<TCompetitionDisciplinesBO> FDisciplines;
  std::unique_ptr<TOpenMatchCompetitionSettings> FSettings;
};
