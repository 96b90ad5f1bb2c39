#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class TCompetitionDisciplinesBO;
class TFinalBO;
class TVnFormStorage;

// The definition of a final: its title, class, type, number of finalists
// and shots. Choosing a type puts in that type's finalists and shots, and
// in the elimination types the shot count follows the finalists. OK writes
// the values into the caller's final, checks them (every fault in one error
// box, the dialog stays open) and stores the final in one transaction; a
// failed store keeps the dialog open with its values.
class TfrmFinal : public QDialog
{
  Q_OBJECT

public:
  // Takes a copy of the open competition's disciplines with their
  // categories and classes, and shows the final.
  explicit TfrmFinal(TFinalBO &final, QWidget *parent = nullptr);
  ~TfrmFinal() override;

  // Shows the dialog modally; true when confirmed, the final then stored.
  static bool Execute(TFinalBO &final);

  void FillForm();
  // The dialog's values into the final.
  void StoreForm();
  void FillDisciplines();
  void FillClasses();
  // 0 when no entry is chosen.
  int GetFinalType() const;
  // -1 for the empty entry or none.
  int GetClassID() const;
  int GetCompetitionDisciplineID() const;

  void cbFinalTypeChange();
  void edParticipantsChange();
  void btnOkClick();

  QLineEdit *edDescription() const { return FEdDescription; }
  QComboBox *cbDiscipline() const { return FCbDiscipline; }
  QComboBox *cbClass() const { return FCbClass; }
  QComboBox *cbFinalType() const { return FCbFinalType; }
  QLineEdit *edParticipants() const { return FEdParticipants; }
  QComboBox *cbShots() const { return FCbShots; }

private:
  // Selects the shot count, appended to the list when it is no entry.
  void SelectShots(int shots);
  int ParticipantsValue() const;

  TFinalBO &FFinal;
  std::unique_ptr<TCompetitionDisciplinesBO> FDisciplines;
  QLineEdit *FEdDescription;
  QComboBox *FCbDiscipline;
  QComboBox *FCbClass;
  QComboBox *FCbFinalType;
  QLineEdit *FEdParticipants;
  QComboBox *FCbShots;
  TVnFormStorage *FFormStorage;
  QString FNone;
  QString FIncorrectNumberOfParticipants;
  QString FClassIsRequired;
  // While the dialog shows the final, a type entry chosen there is no
  // user's choice of type.
  bool FFilling = false;
};
