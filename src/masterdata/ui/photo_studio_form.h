#pragma once

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QStringList>

#include <functional>
#include <memory>

#include "masterdata/photo_studio.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class QWidget;
class TContactBO;
class TParticipantBO;
class TVnFormStorage;

// Opens the photo studio modally.
void ShowPhotoStudio();

// Takes pass photos in from a watched folder: the files dropped there are
// listed as they arrive, the chosen one is shown large, may be turned and
// cut with a 3:4 frame, and is stored as the pass photo of a participant or
// contact of the open competition. The picture file is then moved into the
// folder's "History" or deleted.
class TfrmPhotoStudio : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmPhotoStudio(QWidget *parent = nullptr);
  ~TfrmPhotoStudio() override;

  // The folder watched from the next poll on.
  QString WatchedFolder() const { return FWatchedFolder; }
  void SetWatchedFolder(const QString &folder);
  // One poll of the watched folder (what the timer runs).
  void PollFiles();
  // Selects the file of the list's row (as a click in the list does).
  void SelectFile(int row);
  void RotateLeft();
  void RotateRight();
  // Stores the shown picture as the chosen person's pass photo, then carries
  // out the file action.
  void StorePassPhoto();
  void ChooseContactOrParticipantClick();
  void PrintAccreditationCardClick();
  // Shows the chosen person (after a choice).
  void ShowPerson();

  const QStringList &FileList() const { return FFiles; }
  const QString &CurrentFile() const { return FCurrentFile; }
  const QImage &Picture() const { return FPicture; }
  const QImage &CurrentPhoto() const { return FCurrentPhoto; }
  const TPhotoCropFrame &Frame() const { return FFrame; }
  // Where the picture was last drawn in pbNewPhoto.
  QRect DisplayRect() const { return FDisplayRect; }
  bool Busy() const { return FBusy; }
  TParticipantBO &Participant() const { return *FParticipant; }
  TContactBO &Contact() const { return *FContact; }
  QTimer *tmrFileMonitor() const { return FTimer; }
  QWidget *pbNewPhoto() const { return FPbNewPhoto; }
  QListWidget *lvFiles() const { return FLvFiles; }
  // Runs inside every poll, after the listing; lets a caller act while the
  // poll is busy.
  void SetPollHook(std::function<void()> hook) { FPollHook = std::move(hook); }

  void done(int result) override;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void RebuildFileList();
  void PaintNewPhoto();
  void PaintCurrentPhoto();
  void Rotate(double angle);
  void ChooseDirectory();
  void CarryOutFileAction();

  // Texts read when the window is made, so the language files list them.
  QString FTextNoPhoto;
  QString FTextMan;
  QString FTextWoman;
  QString FTextNoPersonChosen;
  QString FTextNoPictureChosen;
  QString FTextFrameTooSmall;
  QString FTextFileActionFailed;
  QString FWatchedFolder;
  QStringList FFiles;
  QString FCurrentFile;
  QImage FPicture;
  QImage FCurrentPhoto;
  TPhotoCropFrame FFrame;
  QRect FDisplayRect;
  QImage FRendering;
  QImage FScreen;
  bool FFreshRendering = true;
  bool FBusy = false;
  bool FClosePending = false;
  int FPendingResult = QDialog::Rejected;
  std::function<void()> FPollHook;
  std::unique_ptr<TParticipantBO> FParticipant;
  std::unique_ptr<TContactBO> FContact;

  QTimer *FTimer;
  QListWidget *FLvFiles;
  QLabel *FLblFolder;
  QToolButton *FSbChooseDirectory;
  QCheckBox *FCbAutoResize;
  QRadioButton *FRbMoveSelectedFile;
  QRadioButton *FRbMoveAllFiles;
  QRadioButton *FRbDeleteSelectedFile;
  QRadioButton *FRbDeleteAllFiles;
  QWidget *FPbNewPhoto;
  QLabel *FLblPhotoSize;
  QToolButton *FSbRotateLeft;
  QToolButton *FSbRotateRight;
  QLabel *FLblRegisterID;
  QLabel *FLblName;
  QLabel *FLblAddress;
  QLabel *FLblCity;
  QLabel *FLblClub;
  QWidget *FPbCurrentPhotoBackground;
  QPushButton *FBtnChooseContactOrParticipant;
  QPushButton *FBtnPrintAccreditationCard;
  QPushButton *FBtnAssignNewPhoto;
  QPushButton *FBtnClose;
  TVnFormStorage *FFormStorage;
};
