#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class TCompetitionCategory;
class TCompetitionDisciplinesBO;
class TDiscipline;
class TParticipantBO;
class TParticipantResult;
class TShooterBO;
class TVnFormStorage;

// One row of the squad sheet: a participant of the chosen competition
// discipline and the round of its total 0 shown on the sheet's grid.
class TResultEditBlock
{
public:
  TResultEditBlock(int position, QWidget *parent);
  ~TResultEditBlock();
  TResultEditBlock(const TResultEditBlock &) = delete;
  TResultEditBlock &operator=(const TResultEditBlock &) = delete;

  // The participant (a copy of the chosen one) with its shooter and total 0
  // with its shots, its category and its discipline.
  void LoadParticipant(const TParticipantBO &participant, const TCompetitionDisciplinesBO &disciplines);
  // Shows the participant and opens the round after the last one shot.
  void Refresh();
  void SetRound(int round);
  void RefreshTotal();
  bool HasParticipant() const;
  // The cell's shot is usable: within the round and the participant's shots.
  bool IsUsable(int column) const;
  int ShotNumber(int column) const { return FirstShot + column; }

  std::unique_ptr<TParticipantResult> Result;
  std::unique_ptr<TParticipantBO> Participant;
  std::unique_ptr<TShooterBO> Shooter;
  std::unique_ptr<TCompetitionCategory> Category;
  std::unique_ptr<TDiscipline> Discipline;
  int Position;
  QLabel *lblPosition;
  QLineEdit *edParticipant;
  QPushButton *btnChooseParticipant;
  QComboBox *cbRoundParticipant;
  QLabel *stTotal;
  int CompetitionDisciplineID = -1;
  int ShotCount = 0;
  int FirstShot = 1;
  std::function<void()> OnChange;
  int SerieSize = 25;
  int MaxScore = 1;
};

// The entry sheet of a clay-target squad: up to six participants of one
// competition discipline, one round each, entered target by target. OK
// stores every row with its recalculation, each row as one unit.
class TfrmResultEditShotgunSquad : public QDialog
{
  Q_OBJECT

public:
  static constexpr int KBlockCount = 6;
  static constexpr int KColumnCount = 30;

  TfrmResultEditShotgunSquad();
  ~TfrmResultEditShotgunSquad() override;

  static bool Execute();
  // Restores the stored values and fills the discipline list.
  void Prepare();
  // Keeps the chosen discipline for the next time.
  void Finish();

  TResultEditBlock &Block(int index) const { return *FBlocks[index]; }
  QTableWidget *Grid() const { return FGrid; }
  QComboBox *cbDiscipline() const { return FCbDiscipline; }
  // Puts the participant on the row, as choosing it does.
  void SetBlockParticipant(int index, const TParticipantBO &participant);
  void ChooseParticipant(int index);
  void btnOkClick();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  bool GridKeyPress(QKeyEvent *key);
  void WriteRow(int row);
  void MoveRight(int row, int column);
  void DisciplineChanged();

  std::unique_ptr<TCompetitionDisciplinesBO> FDisciplines;
  std::vector<std::unique_ptr<TResultEditBlock>> FBlocks;
  TVnFormStorage *FFormStorage;
  QComboBox *FCbDiscipline;
  QTableWidget *FGrid;
};
