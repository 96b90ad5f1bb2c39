#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class TCvClientDataset;
class TCvDBGrid;
class TParticipantBO;
class TVnFormStorage;

// The participant chooser of the link dialogs: the open competition's
// participants filtered by name and club as the operator types, one row per
// linked discipline (position) and per lane. A double click or Enter picks
// the current row; closing the window cancels.
class TfrmLinkParticipants : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmLinkParticipants(QWidget *parent = nullptr);
  ~TfrmLinkParticipants() override;

  // True when a row was picked: the participant is loaded and
  // positionNumber holds the row's position (0 when it has none).
  static bool Execute(TParticipantBO &participant, int &positionNumber);

  // The list for the two filter texts, keeping the current row and the
  // column layout.
  void btnSearchClick();
  // Searches again, or empties the list when both filters are empty.
  void edClubNameChange();
  // Picks the current row; nothing while the list is closed or empty.
  void grdParticipantsDblClick();

  QLineEdit *edParticipantName() const { return FEdParticipantName; }
  QLineEdit *edClubName() const { return FEdClubName; }
  QPushButton *btnSearch() const { return FBtnSearch; }
  TCvDBGrid *grdParticipants() const { return FGrid; }
  TCvClientDataset &cdsParticipants() const { return *FDataSet; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void CloseList();

  std::unique_ptr<TCvClientDataset> FDataSet;
  QLineEdit *FEdParticipantName;
  QLineEdit *FEdClubName;
  QPushButton *FBtnSearch;
  TCvDBGrid *FGrid;
  TVnFormStorage *FFormStorage;
};
