#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class TCvClientDataset;
class TCvDBGrid;
class TContactBO;
class TParticipantBO;
class TVnFormStorage;

// Chooses a participant or a contact of the open competition. On OK both
// objects are reset to new and the chosen row's participant or contact is
// loaded. True when one was chosen.
bool ChooseContactOrParticipant(TParticipantBO &participant, TContactBO &contact);

// The participants and contacts of the open competition in one list, with
// whether the shooter has a pass photo, searched by name and club.
class TfrmChooseContactOrParticipant : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmChooseContactOrParticipant(QWidget *parent = nullptr);
  ~TfrmChooseContactOrParticipant() override;

  // Queries the list with the two fields.
  void Search();
  // OK when the list is open and not empty.
  void Confirm();
  // The current row's keys; 0 for none.
  int CurrentParticipantID() const;
  int CurrentContactID() const;

  QLineEdit *edParticipantName() const { return FEdParticipantName; }
  QLineEdit *edClubName() const { return FEdClubName; }
  TCvDBGrid *grdData() const { return FGrid; }
  TCvClientDataset &cdsData() const { return *FDataSet; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void FilterChanged();
  int CurrentKey(const QString &field) const;

  QLineEdit *FEdParticipantName;
  QLineEdit *FEdClubName;
  QPushButton *FBtnSearch;
  TCvDBGrid *FGrid;
  std::unique_ptr<TCvClientDataset> FDataSet;
  TVnFormStorage *FFormStorage;
  bool FShown = false;
};
