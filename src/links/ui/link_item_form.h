#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class THaeringLinkItem;
class THaeringLinkList;
class TVnFormStorage;

// What OK checks before the dialog closes. A link of a lane-link list needs
// a lane it can be sent to, and a lane that has a link already is a question;
// the template of the dummy links gets its lanes later and is not checked.
struct TLinkItemCheck
{
  bool CheckLink = false;
  // The other links of the list, to warn about a lane that has one already.
  const THaeringLinkList *Others = nullptr;
  // The link being edited, which is in Others itself.
  const THaeringLinkItem *Self = nullptr;
};

// The editor of one lane link: participant (and round) or final, the name
// and licence the lane shows, the installation's discipline code, shots,
// series size, shooting time, start shot number, positions and tenths. It
// edits a private copy and hands every field back on OK only. The Häring and
// the Intarso dialog differ only in their language section and caption.
class TfrmLinkItem : public QDialog
{
  Q_OBJECT

public:
  TfrmLinkItem(const QString &section, const char *caption, QWidget *parent = nullptr);
  ~TfrmLinkItem() override;

  void SetItem(const THaeringLinkItem &item);
  void SetCheck(const TLinkItemCheck &check) { FCheck = check; }
  const THaeringLinkItem &Item() const { return *FItem; }
  void FillControls();
  // The controls into the private item; numbers that are no integer fall
  // back per field.
  void ReadControls();

  // Chooses a participant (and, in a period competition, the round) and
  // fills the link from it.
  void btnChooseParticipantClick();
  void btnOkClick();

  QTabWidget *pcItem() const { return FPages; }
  QLineEdit *edLane() const { return FEdLane; }
  QLineEdit *edRegisterID() const { return FEdRegisterID; }
  QCheckBox *cbLinked() const { return FCbLinked; }
  QLineEdit *edLicense() const { return FEdLicense; }
  QLineEdit *edName() const { return FEdName; }
  QLabel *lblParticipantLinkInfo() const { return FLblParticipantLinkInfo; }
  QLabel *lblFinalLinkInfo() const { return FLblFinalLinkInfo; }
  QLineEdit *edDisciplineCode() const { return FEdDisciplineCode; }
  QLineEdit *edDisciplineDescription() const { return FEdDisciplineDescription; }
  QLineEdit *edShots() const { return FEdShots; }
  QLineEdit *edSubSerieShots() const { return FEdSubSerieShots; }
  QCheckBox *cbTenth() const { return FCbTenth; }
  QLineEdit *edStartAtShotNr() const { return FEdStartAtShotNr; }
  QLineEdit *edShootingTime() const { return FEdShootingTime; }
  QComboBox *cbPositions() const { return FCbPositions; }
  QPushButton *btnChooseParticipant() const { return FBtnChooseParticipant; }
  QPushButton *btnOk() const { return FBtnOk; }
  QPushButton *btnCancel() const { return FBtnCancel; }

protected:
  // Shows the dialog on a copy of the item; on OK the caller's item gets the
  // edited copy.
  static bool ExecuteOn(TfrmLinkItem &form, THaeringLinkItem &item, const TLinkItemCheck &check);
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // False (with the user told why) when the link cannot be stored as it is.
  bool CheckLink();

  QString FSection;
  TLinkItemCheck FCheck;
  std::unique_ptr<THaeringLinkItem> FItem;
  QTabWidget *FPages;
  QLineEdit *FEdLane;
  QLineEdit *FEdRegisterID;
  QCheckBox *FCbLinked;
  QLineEdit *FEdLicense;
  QLineEdit *FEdName;
  QLabel *FLblParticipantLinkInfo;
  QLabel *FLblFinalLinkInfo;
  QLineEdit *FEdDisciplineCode;
  QLineEdit *FEdDisciplineDescription;
  QLineEdit *FEdShots;
  QLineEdit *FEdSubSerieShots;
  QCheckBox *FCbTenth;
  QLineEdit *FEdStartAtShotNr;
  QLineEdit *FEdShootingTime;
  QComboBox *FCbPositions;
  QPushButton *FBtnChooseParticipant;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
};
