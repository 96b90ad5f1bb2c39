#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
struct TCompetitionCopyOptions;

// Asks which parts of a competition a copy takes besides those it always
// takes. The parts that need the participants are off while Participants
// is, the contacts while the contact groups are; OK hands over every box as
// it stands.
class TfrmCompetitionCopyOptions : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmCompetitionCopyOptions(QWidget *parent = nullptr);

  // Shows the options (all on); on OK fills options and returns true.
  static bool Execute(TCompetitionCopyOptions &options, QWidget *parent = nullptr);

  // The boxes' states into options.
  void ReadOptions(TCompetitionCopyOptions &options) const;
  void UpdateEnabled();

  QCheckBox *cbParticipants() const { return FCbParticipants; }
  QCheckBox *cbRegisterID() const { return FCbRegisterID; }
  QCheckBox *cbPersonalClassInfo() const { return FCbPersonalClassInfo; }
  QCheckBox *cbHistory() const { return FCbHistory; }
  QCheckBox *cbTeams() const { return FCbTeams; }
  QCheckBox *cbPrograms() const { return FCbPrograms; }
  QCheckBox *cbContactGroups() const { return FCbContactGroups; }
  QCheckBox *cbContacts() const { return FCbContacts; }

private:
  QCheckBox *FCbParticipants;
  QGroupBox *FGbPersonal;
  QCheckBox *FCbRegisterID;
  QCheckBox *FCbPersonalClassInfo;
  QCheckBox *FCbHistory;
  QCheckBox *FCbTeams;
  QCheckBox *FCbPrograms;
  QCheckBox *FCbContactGroups;
  QCheckBox *FCbContacts;
};
