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

class TCompetitionDisciplinesBO;
class TDiscipline;
class TDivisorSerieResult;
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

// What a key typed in a shot cell did.
struct TExtraSerieKey
{
  QString Text;
  bool Complete = false;
  bool Changed = false;
};

struct TExtraSerieSubtotal
{
  QString Whole;
  QString Tenth;
  bool WholeBlue = false;
  bool TenthBlue = false;
};

class TExtraSerieEntry
{
public:
  // Copies the open competition's discipline tree and settings.
  explicit TExtraSerieEntry(TExtraSerieKind kind);
  ~TExtraSerieEntry();
  TExtraSerieEntry(const TExtraSerieEntry &) = delete;
  TExtraSerieEntry &operator=(const TExtraSerieEntry &) = delete;

  // Loads participant and shooter in one transaction and takes the
  // parameters; shots is the series' list (not owned).
  void Open(int participantID, TShotList &shots);

  // ---- cells ---------------------------------------------------------------
  QString CellText(int shotNumber) const;
  // Number, position and divisor of an entered shot; empty otherwise.
  QString HintText(int shotNumber) const;
  bool IsInnerTen(int shotNumber) const;
  bool IsHighValue(int shotNumber) const;

  // ---- keys ----------------------------------------------------------------
  TExtraSerieKey ProcessKey(int shotNumber, const QString &cellText, QChar key);
  // "*": toggles the mark of an entered shot, or enters the maximum as an
  // inner ten; true when the cursor moves on then.
  bool ProcessInnerTenKey(int shotNumber);
  void ClearShot(int shotNumber);
  // A reader's shot into that shot number; false when its value is refused.
  bool ApplyReaderShot(int shotNumber, const TTargetReaderShot &readerShot);
  TTargetReaderInitSettings ReaderInitSettings(bool printerEnabled) const;

  TExtraSerieSubtotal Subtotal() const;
  // The series' score as stored: decimal sum with decimal entry, else the
  // whole-point sum.
  double SerieTotal() const;

  // ---- stores (one transaction each, with the participant's recalculation) --
  void StoreDivisorSerie(TDivisorSerieResult &serie);
  // A new series gets the number after the highest extra one, 101 at least.
  void StoreUnlimitedSerie(TUnlimitedSerieResult &serie);

  TShotList &Shots() const { return *FShots; }
  const TParticipantBO &Participant() const { return *FParticipant; }
  int DisciplineID() const;
  TExtraSerieKind Kind() const { return FKind; }

  int SerieSize = 10;
  // Shots per series when category and class are known, else 0.
  int RequiredShots = 0;
  bool DecimalEntry = true;
  int MinScore = 0;
  int MaxScore = 10;
  int DivisorLimit = -1;
  double DivisorFactor = 1.0;
  int ShotsOnVisual = 1;
  double Caliber = 0.0;
  QString CaliberUnit;
  int TargetReaderTargetID = 0;
  QString ShooterName;
  QString RegisterID;
  QString DisciplineDescription;
  QString ClassPersonal;

private:
  void LoadParameters();
  const TShotItem *FindShot(int shotNumber) const;
  void DecideInnerTen(TShotItem &shot) const;

  TExtraSerieKind FKind;
  TShotList *FShots = nullptr;
  std::unique_ptr<TParticipantBO> FParticipant;
  std::unique_ptr<TShooterBO> FShooter;
  std::unique_ptr<TCompetitionDisciplinesBO> FDisciplines;
  std::unique_ptr<TOpenMatchCompetitionSettings> FSettings;
  std::unique_ptr<TDiscipline> FDiscipline;
};
