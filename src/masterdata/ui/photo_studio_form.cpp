/*
 * A dialog that turns picture files from a watched folder into a shooter's pass photo. A timer
 * polls the folder and refills the file list, and choosing a file loads it as the new picture,
 * which can be turned and cropped with a frame dragged by the mouse. Assigning stores the cropped,
 * optionally resized JPEG for the shooter of the chosen contact or participant, then moves or
 * deletes files as the radio buttons say. FBusy and FClosePending keep a running poll and a close
 * request apart, and FFreshRendering tells the paint code to rebuild its cached picture. The
 * folder and the options are restored when the dialog is built and saved when it is destroyed.
 */
#include "masterdata/ui/photo_studio_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/main_window_services.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "framework/exceptions.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/photo_operations.h"
#include "masterdata/shooter_edit_bo.h"
#include "masterdata/ui/choose_contact_or_participant_form.h"
#include "model/club_bo.h"
#include "model/contact_bo.h"
#include "model/participant_bo.h"
#include "model/photo_graphic.h"
#include "model/shooter_photo_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.PhotoStudio"));
const QColor KGrey(128, 128, 128); // colour value 8421504
const QString KMonitorDirectory = QStringLiteral("MonitorDirectory");
// Poll interval in milliseconds.
constexpr int KPollInterval = 500;
} // namespace

// ShowPerson fills the person panel from the participant and contact objects the form holds before
// the modal loop starts.
void ShowPhotoStudio()
{
  TfrmPhotoStudio form;
  form.ShowPerson();
  form.repaint();
  form.exec();
}

// The participant and contact are owned here and are only filled in by ChooseContactOrParticipant.
TfrmPhotoStudio::TfrmPhotoStudio(QWidget *parent)
    : QDialog(parent), FParticipant(std::make_unique<TParticipantBO>()),
      FContact(std::make_unique<TContactBO>())
{
  setObjectName(QStringLiteral("frmPhotoStudio"));
  setProperty("HelpKeyword", QStringLiteral("photostudio"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Foto studio")));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  // All message texts are looked up once here; the storing and polling code only uses these
  // members.
  FTextNoPhoto = KTexts.GetText(QStringLiteral("TextNoPhoto"), QStringLiteral("Geen Foto"));
  FTextMan = KTexts.GetText(QStringLiteral("TextMan"), QStringLiteral(">general.Man"));
  FTextWoman = KTexts.GetText(QStringLiteral("TextWoman"), QStringLiteral(">general.Woman"));
  FTextNoPersonChosen = KTexts.GetText(QStringLiteral("TextNoPersonChosen"),
                                       QStringLiteral("Kies eerst een deelnemer of contact."));
  FTextNoPictureChosen =
      KTexts.GetText(QStringLiteral("TextNoPictureChosen"), QStringLiteral("Kies eerst een foto."));
  FTextFrameTooSmall = KTexts.GetText(QStringLiteral("TextFrameTooSmall"),
                                      QStringLiteral("Het kader is te klein; er is geen foto opgeslagen."));
  FTextFileActionFailed =
      KTexts.GetText(QStringLiteral("TextFileActionFailed"),
                     QStringLiteral("Deze bestanden konden niet worden verplaatst of verwijderd:"));

  // Files.
  auto *lblFiles =
      new QLabel(KTexts.GetText(QStringLiteral("lblFiles.Caption"), QStringLiteral("Bestanden")), this);
  lblFiles->setObjectName(QStringLiteral("lblFiles"));
  FSbChooseDirectory = new QToolButton(this);
  FSbChooseDirectory->setObjectName(QStringLiteral("sbChooseDirectory"));
  FSbChooseDirectory->setText(QStringLiteral("..."));
  FLblFolder = new QLabel(this);
  FLblFolder->setObjectName(QStringLiteral("lblFolder"));
  FLblFolder->setWordWrap(true);
  FLvFiles = new QListWidget(this);
  FLvFiles->setObjectName(QStringLiteral("lvFiles"));
  FLvFiles->setMinimumWidth(200);
  FCbAutoResize = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbAutoResize.Caption"), QStringLiteral("Automatisch aanpassen")), this);
  FCbAutoResize->setObjectName(QStringLiteral("cbAutoResize"));
  FCbAutoResize->setToolTip(
      KTexts.GetText(QStringLiteral("cbAutoResize.Hint"), QStringLiteral("768 * 1024")));
  FCbAutoResize->setChecked(true);
  auto *gbFileActions = new QGroupBox(
      KTexts.GetText(QStringLiteral("gbFileActions.Caption"), QStringLiteral("Bestand acties")), this);
  gbFileActions->setObjectName(QStringLiteral("gbFileActions"));
  auto *actions = new QVBoxLayout(gbFileActions);
  // Builds one radio button of the file action group, named and captioned like the other widgets.
  const auto radio = [this, gbFileActions, actions](const char *name, const char *dutch)
  {
    auto *button = new QRadioButton(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)),
        gbFileActions);
    button->setObjectName(QLatin1String(name));
    actions->addWidget(button);
    return button;
  };
  FRbMoveSelectedFile = radio("rbMoveSelectedFile", "Verplaats geselecteerd");
  FRbMoveAllFiles = radio("rbMoveAllFiles", "Verplaats allemaal");
  FRbDeleteSelectedFile = radio("rbDeleteSelectedFile", "Verwijder geselecteerd");
  FRbDeleteAllFiles = radio("rbDeleteAllFiles", "Verwijder allemaal");
  // This is the choice that stays if no stored option turns out true.
  FRbMoveSelectedFile->setChecked(true);
  auto *folderRow = new QHBoxLayout;
  folderRow->addWidget(lblFiles);
  folderRow->addStretch();
  folderRow->addWidget(FSbChooseDirectory);
  auto *left = new QVBoxLayout;
  left->addLayout(folderRow);
  left->addWidget(FLblFolder);
  left->addWidget(FLvFiles, 1);
  left->addWidget(FCbAutoResize);
  left->addWidget(gbFileActions);

  // The new photo.
  FPbNewPhoto = new QWidget(this);
  FPbNewPhoto->setObjectName(QStringLiteral("pbNewPhoto"));
  FPbNewPhoto->setMinimumSize(360, 400);
  FPbNewPhoto->setAttribute(Qt::WA_OpaquePaintEvent);
  FPbNewPhoto->installEventFilter(this);
  FLblPhotoSize = new QLabel(this);
  FLblPhotoSize->setObjectName(QStringLiteral("lblPhotoSize"));
  const auto tool = [this](const char *name, const char *dutch, const char *symbol)
  {
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(QString::fromUtf8(symbol));
    button->setToolTip(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Hint"), QString::fromUtf8(dutch)));
    return button;
  };
  FSbRotateLeft = tool("sbRotateLeft", "Linksom draaien", "\u21BA");
  FSbRotateRight = tool("sbRotateRight", "Rechtsom draaien", "\u21BB");
  auto *photoRow = new QHBoxLayout;
  photoRow->addWidget(FSbRotateLeft);
  photoRow->addWidget(FSbRotateRight);
  photoRow->addStretch();
  photoRow->addWidget(FLblPhotoSize);
  auto *middle = new QVBoxLayout;
  middle->addWidget(FPbNewPhoto, 1);
  middle->addLayout(photoRow);

  // The person.
  auto *gbParticipant = new QGroupBox(
      KTexts.GetText(QStringLiteral("gbParticipant.Caption"), QStringLiteral(">general.Participant")), this);
  gbParticipant->setObjectName(QStringLiteral("gbParticipant"));
  auto *person = new QVBoxLayout(gbParticipant);
  const auto line = [gbParticipant, person](const char *name)
  {
    auto *label = new QLabel(gbParticipant);
    label->setObjectName(QLatin1String(name));
    person->addWidget(label);
    return label;
  };
  FLblRegisterID = line("lblRegisterID");
  FLblName = line("lblName");
  FLblAddress = line("lblAddress");
  FLblCity = line("lblCity");
  FLblClub = line("lblClub");
  // The current pass photo is drawn into this fixed 180 by 240 box.
  FPbCurrentPhotoBackground = new QWidget(gbParticipant);
  FPbCurrentPhotoBackground->setObjectName(QStringLiteral("pbCurrentPhotoBackground"));
  FPbCurrentPhotoBackground->setFixedSize(180, 240);
  FPbCurrentPhotoBackground->installEventFilter(this);
  person->addWidget(FPbCurrentPhotoBackground, 0, Qt::AlignHCenter);
  person->addStretch();
  // autoDefault is off, so Return does not click any of these buttons.
  const auto button = [this](const char *name, const char *dutch)
  {
    auto *b = new QPushButton(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
  };
  FBtnChooseContactOrParticipant = button("btnChooseContactOrParticipant", "Kies deelnemer/contact...");
  FBtnPrintAccreditationCard = button("btnPrintAccreditationCard", "Afdrukken accreditatie");
  FBtnAssignNewPhoto = button("btnAssignNewPhoto", "Toekennen nieuwe foto");
  // Stays disabled until a person has been chosen in this dialog.
  FBtnAssignNewPhoto->setEnabled(false);
  FBtnClose = button("btnClose", ">general.Close");
  // The card is printed by the report layer; without it there is nothing to
  // print with.
  FBtnPrintAccreditationCard->setVisible(ResultPrintServices().PrintAccreditationCardForParticipant ||
                                         ResultPrintServices().PrintAccreditationCardForContact);
  auto *right = new QVBoxLayout;
  right->addWidget(gbParticipant, 1);
  right->addWidget(FBtnChooseContactOrParticipant);
  right->addWidget(FBtnPrintAccreditationCard);
  right->addWidget(FBtnAssignNewPhoto);
  right->addSpacing(12);
  right->addWidget(FBtnClose);

  auto *layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(middle, 1);
  layout->addLayout(right);

  // Each stored value is registered with a default, restored, and then copied to the widgets; the
  // destructor writes the widgets' states back.
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  FFormStorage->AddStoredValue(KMonitorDirectory, QString());
  FFormStorage->AddStoredValue(QStringLiteral("cbAutoResize"), true);
  FFormStorage->AddStoredValue(QStringLiteral("rbMoveSelectedFile"), true);
  FFormStorage->AddStoredValue(QStringLiteral("rbMoveAllFiles"), false);
  FFormStorage->AddStoredValue(QStringLiteral("rbDeleteSelectedFile"), false);
  FFormStorage->AddStoredValue(QStringLiteral("rbDeleteAllFiles"), false);
  FFormStorage->RestoreStoredValues();
  FWatchedFolder = FFormStorage->StoredValue(KMonitorDirectory).toString();
  FCbAutoResize->setChecked(FFormStorage->StoredValue(QStringLiteral("cbAutoResize")).toBool());
  // Checking one radio button unchecks the others, so if more than one stored value is true, the
  // last of them in this order wins.
  for (QRadioButton *rb : {FRbMoveSelectedFile, FRbMoveAllFiles, FRbDeleteSelectedFile, FRbDeleteAllFiles})
    if (FFormStorage->StoredValue(rb->objectName()).toBool())
      rb->setChecked(true);
  FLblFolder->setText(FWatchedFolder);

  // RebuildFileList blocks this signal while it refills the list, so a refill only loads a picture
  // when it calls SelectFile itself.
  connect(FLvFiles, &QListWidget::currentRowChanged, this, &TfrmPhotoStudio::SelectFile);
  connect(FSbChooseDirectory, &QToolButton::clicked, this, &TfrmPhotoStudio::ChooseDirectory);
  connect(FSbRotateLeft, &QToolButton::clicked, this, &TfrmPhotoStudio::RotateLeft);
  connect(FSbRotateRight, &QToolButton::clicked, this, &TfrmPhotoStudio::RotateRight);
  connect(FBtnChooseContactOrParticipant, &QPushButton::clicked, this,
          &TfrmPhotoStudio::ChooseContactOrParticipantClick);
  connect(FBtnPrintAccreditationCard, &QPushButton::clicked, this,
          &TfrmPhotoStudio::PrintAccreditationCardClick);
  connect(FBtnAssignNewPhoto, &QPushButton::clicked, this, &TfrmPhotoStudio::StorePassPhoto);
  connect(FBtnClose, &QPushButton::clicked, this, &QDialog::close);

  // The timer is a child of the dialog, and the first poll comes one interval after construction.
  FTimer = new QTimer(this);
  FTimer->setObjectName(QStringLiteral("tmrFileMonitor"));
  FTimer->setInterval(KPollInterval);
  connect(FTimer, &QTimer::timeout, this, &TfrmPhotoStudio::PollFiles);
  FTimer->start();
}

TfrmPhotoStudio::~TfrmPhotoStudio()
{
  FTimer->stop();
  // The folder saved is the one in use, whether it came from storage, the folder chooser or
  // SetWatchedFolder.
  FFormStorage->SetStoredValue(KMonitorDirectory, FWatchedFolder);
  FFormStorage->SetStoredValue(QStringLiteral("cbAutoResize"), FCbAutoResize->isChecked());
  for (QRadioButton *rb : {FRbMoveSelectedFile, FRbMoveAllFiles, FRbDeleteSelectedFile, FRbDeleteAllFiles})
    FFormStorage->SetStoredValue(rb->objectName(), rb->isChecked());
  FFormStorage->SaveStoredValues();
}

void TfrmPhotoStudio::done(int result)
{
  // A poll in progress finishes first; the window closes right after it.
  if (FBusy)
  {
    FClosePending = true;
    // The result is kept so the deferred call in PollFiles closes with the same result.
    FPendingResult = result;
    return;
  }
  FTimer->stop();
  QDialog::done(result);
}

// ---- Polling ---------------------------------------------------------------------------

void TfrmPhotoStudio::PollFiles()
{
  // With the timer stopped, no second poll can start while the folder is read or the list is
  // rebuilt. finish restarts the timer, or runs a close asked for meanwhile through a zero-delay
  // single shot, so done is called after this poll has returned.
  FTimer->stop();
  FBusy = true;
  const auto finish = [this]
  {
    FBusy = false;
    if (FClosePending)
    {
      FClosePending = false;
      QTimer::singleShot(0, this, [this] { done(FPendingResult); });
      return;
    }
    FTimer->start();
  };
  try
  {
    if (!FWatchedFolder.isEmpty())
    {
      // FPollHook, when set, runs on every poll, with or without a folder.
      const QStringList files = WatchedFolderFiles(FWatchedFolder);
      if (FPollHook)
        FPollHook();
      // Only a change of the number of files is noticed.
      if (files.size() != FFiles.size())
      {
        FFiles = files;
        RebuildFileList();
      }
    }
    else if (FPollHook)
      FPollHook();
  }
  catch (...)
  {
    // An exception still clears FBusy and restarts the timer before it is passed on.
    finish();
    throw;
  }
  finish();
}

void TfrmPhotoStudio::RebuildFileList()
{
  // The position of the shown file in the new list is found before the list is cleared.
  const int current = FFiles.indexOf(FCurrentFile);
  {
    // With signals blocked, clearing and reselecting do not call SelectFile, so a file that is
    // still listed is not loaded again.
    const QSignalBlocker blocker(FLvFiles);
    FLvFiles->clear();
    for (const QString &file : FFiles)
      FLvFiles->addItem(QFileInfo(file).fileName());
    // When the folder has become empty, the list stays empty and the shown picture is kept.
    if (FFiles.isEmpty())
      return;
    FLvFiles->setCurrentRow(current >= 0 ? current : 0);
  }
  // The shown picture stays while its file is listed; else the first file
  // is shown.
  if (current < 0)
    SelectFile(0);
}

// ---- The selected file -----------------------------------------------------------------

void TfrmPhotoStudio::SelectFile(int row)
{
  // The poll waits while a picture loads.
  const bool wasActive = FTimer->isActive();
  FTimer->stop();
  // A row outside the list, such as -1, loads nothing and only causes a redraw.
  if (row >= 0 && row < FFiles.size())
  {
    FCurrentFile = FFiles.at(row);
    // The picture is cleared before loading, so a missing or unreadable file ends with no picture.
    FPicture = QImage();
    FLblPhotoSize->clear();
    if (QFileInfo::exists(FCurrentFile))
    {
      try
      {
        std::unique_ptr<TPhotoGraphic> graphic = LoadPhotoFile(FCurrentFile);
        FPicture = graphic->ToImage();
      }
      catch (const Exception &)
      {
        // What cannot be read as a picture is simply not shown.
        FPicture = QImage();
      }
    }
    // With no picture there is no current file either, so the "selected" file actions do nothing
    // for it.
    if (FPicture.isNull())
      FCurrentFile.clear();
    else
      FLblPhotoSize->setText(QStringLiteral("(%1 * %2)").arg(FPicture.width()).arg(FPicture.height()));
  }
  // The cached rendering is rebuilt on the next paint.
  FFreshRendering = true;
  FPbNewPhoto->update();
  // Inside a poll the poll restarts the timer when it ends.
  if (!FBusy && (wasActive || isVisible()))
    FTimer->start();
}

// ---- Drawing and the crop frame --------------------------------------------------------

void TfrmPhotoStudio::PaintNewPhoto()
{
  // Drawing uses two layers. FRendering holds the border and the scaled picture and is rebuilt
  // only when flagged or resized. FScreen is a copy with the crop frame drawn over it on every
  // paint, so dragging the frame never scales the picture again.
  const QSize size = FPbNewPhoto->size();
  if (size.isEmpty())
    return;
  if (FFreshRendering || FRendering.size() != size)
  {
    FFreshRendering = false;
    FRendering = QImage(size, QImage::Format_RGB32);
    FRendering.fill(Qt::white);
    QPainter painter(&FRendering);
    painter.setPen(KGrey);
    // The border is drawn one pixel in from the right and bottom edges so it stays inside the
    // image.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    // FDisplayRect is reset with every rebuild and set only where the picture is drawn;
    // StorePassPhoto maps the frame to picture pixels through it.
    FDisplayRect = QRect();
    if (!FPicture.isNull())
    {
      FDisplayRect = PhotoDisplayRect(size, FPicture.size());
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(FDisplayRect, FPicture);
    }
  }
  FScreen = FRendering.copy();
  if (FFrame.Exists())
  {
    QPainter painter(&FScreen);
    QPen dotted(Qt::black, 1, Qt::DotLine);
    painter.setPen(dotted);
    painter.drawRect(FFrame.Rect());
    // The handles are drawn solid over the dotted frame, and only while the frame reports them
    // active.
    if (FFrame.HandlesActive())
    {
      painter.setPen(Qt::black);
      for (const QRect &handle : FFrame.Handles())
        painter.drawRect(handle);
    }
  }
  QPainter screen(FPbNewPhoto);
  screen.drawImage(0, 0, FScreen);
}

void TfrmPhotoStudio::PaintCurrentPhoto()
{
  QPainter painter(FPbCurrentPhotoBackground);
  const QRect box = FPbCurrentPhotoBackground->rect();
  painter.fillRect(box, Qt::white);
  painter.setPen(KGrey);
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  if (FCurrentPhoto.isNull())
  {
    painter.setFont(QFont(QStringLiteral("Arial"), 10));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, FTextNoPhoto);
    return;
  }
  // The photo is scaled to fit inside the 1-pixel border and centred. For example, a 400 by 400
  // photo in the 178 by 238 inner box becomes 178 by 178 and is placed at (1, 31).
  const QSize inner = box.adjusted(1, 1, -1, -1).size();
  const QSize shown = FCurrentPhoto.size().scaled(inner, Qt::KeepAspectRatio);
  const QRect target(
      QPoint(1 + (inner.width() - shown.width()) / 2, 1 + (inner.height() - shown.height()) / 2), shown);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, FCurrentPhoto);
}

bool TfrmPhotoStudio::eventFilter(QObject *watched, QEvent *event)
{
  // Every paint and mouse event of the new photo widget is handled here and not passed on. Only
  // the left button starts, drags and ends the frame; a press of another button is still reported
  // to the frame as Other.
  if (watched == FPbNewPhoto)
  {
    switch (event->type())
    {
    case QEvent::Paint:
      PaintNewPhoto();
      return true;
    case QEvent::MouseButtonPress:
    {
      const auto *mouse = static_cast<QMouseEvent *>(event);
      FFrame.MouseDown(mouse->button() == Qt::LeftButton ? TPhotoCropFrame::TButton::Left
                                                         : TPhotoCropFrame::TButton::Other,
                       mouse->position().toPoint());
      FPbNewPhoto->update();
      return true;
    }
    case QEvent::MouseMove:
    {
      const auto *mouse = static_cast<QMouseEvent *>(event);
      if (mouse->buttons() & Qt::LeftButton)
      {
        FFrame.MouseMove(mouse->position().toPoint());
        FPbNewPhoto->update();
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
    {
      const auto *mouse = static_cast<QMouseEvent *>(event);
      if (mouse->button() == Qt::LeftButton)
      {
        FFrame.MouseUp();
        FPbNewPhoto->update();
      }
      return true;
    }
    default:
      break;
    }
  }
  else if (watched == FPbCurrentPhotoBackground && event->type() == QEvent::Paint)
  {
    PaintCurrentPhoto();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// The angle sign is passed to RotateBitmap as it stands, and corners the turn leaves uncovered are
// filled white.
void TfrmPhotoStudio::RotateLeft()
{
  Rotate(90);
}

void TfrmPhotoStudio::RotateRight()
{
  Rotate(-90);
}

void TfrmPhotoStudio::Rotate(double angle)
{
  // Without a picture there is nothing to turn, and the size label stays as it is.
  if (FPicture.isNull())
    return;
  // The turned picture is kept as the JPEG it would be stored as; the file
  // itself is not changed.
  std::unique_ptr<TPhotoGraphic> turned =
      JpegPhoto(RotateBitmap(FPicture.convertToFormat(QImage::Format_RGB32), Qt::white, angle));
  // If JpegPhoto gives nothing, the picture stays unturned, but the label and the redraw still
  // happen.
  if (turned)
    FPicture = turned->ToImage();
  FLblPhotoSize->setText(QStringLiteral("(%1 * %2)").arg(FPicture.width()).arg(FPicture.height()));
  FFreshRendering = true;
  FPbNewPhoto->update();
}

// ---- Storing ---------------------------------------------------------------------------

void TfrmPhotoStudio::StorePassPhoto()
{
  // A chosen contact takes precedence over a participant. A person without a shooter gives 0,
  // which is refused.
  const int shooterID = FContact->GetContactID() > 0           ? FContact->GetShooterID()
                        : FParticipant->GetParticipantID() > 0 ? FParticipant->GetShooterID()
                                                               : 0;
  if (shooterID <= 0)
    throw Exception(FTextNoPersonChosen);
  if (FPicture.isNull())
    throw Exception(FTextNoPictureChosen);
  std::optional<QRect> source;
  // Without a frame no source rectangle is passed. PhotoSourceRect gets the frame in widget
  // coordinates, the rectangle the picture was drawn in, and the picture's height.
  if (FFrame.Exists())
    source = PhotoSourceRect(FFrame.Rect(), FDisplayRect, FPicture.height());
  const QImage image = PassPhotoImage(FPicture, source, FCbAutoResize->isChecked());
  // A frame of a pixel or two leaves nothing of the picture.
  if (image.isNull())
    throw Exception(FTextFrameTooSmall);
  std::unique_ptr<TPhotoGraphic> jpeg = JpegPhoto(image);
  if (!jpeg)
    throw Exception(FTextFrameTooSmall);
  // The row is stored before any file is touched, so if storing throws, no file is moved or
  // deleted and the view is unchanged.
  StorePassPhotoRow(VnDatabase().GetConnection(), shooterID, *jpeg);
  // What is shown and held from now on is what was stored.
  FCurrentPhoto = jpeg->ToImage();
  FPicture = FCurrentPhoto;
  FLblPhotoSize->setText(QStringLiteral("(%1 * %2)").arg(FPicture.width()).arg(FPicture.height()));
  FPbCurrentPhotoBackground->update();
  // The frame is dropped because the stored picture is already cropped.
  FFrame.Clear();
  FFreshRendering = true;
  FPbNewPhoto->update();
  CarryOutFileAction();
}

void TfrmPhotoStudio::CarryOutFileAction()
{
  // One timestamp serves all files moved in this action.
  const QDateTime now = QDateTime::currentDateTime();
  QStringList failed;
  // The "selected" actions need a current file. The "all" actions use FFiles as the last poll left
  // it, which is only refreshed when the file count changes.
  if (FRbMoveSelectedFile->isChecked())
  {
    if (!FCurrentFile.isEmpty())
      failed = MoveFilesToHistory(FWatchedFolder, {FCurrentFile}, now);
  }
  else if (FRbMoveAllFiles->isChecked())
    failed = MoveFilesToHistory(FWatchedFolder, FFiles, now);
  else if (FRbDeleteSelectedFile->isChecked())
  {
    if (!FCurrentFile.isEmpty())
      failed = DeletePhotoFiles({FCurrentFile});
  }
  else if (FRbDeleteAllFiles->isChecked())
    failed = DeletePhotoFiles(FFiles);
  // All failed files are listed in one warning, one file per line.
  if (!failed.isEmpty())
    ShowWarningMessage(FTextFileActionFailed + QStringLiteral("\r\n") + failed.join(QStringLiteral("\r\n")));
}

// ---- The person ------------------------------------------------------------------------

void TfrmPhotoStudio::ChooseContactOrParticipantClick()
{
  // A cancelled choice leaves the person, the panel and the assign button as they were.
  if (!ChooseContactOrParticipant(*FParticipant, *FContact))
    return;
  ShowPerson();
  // Assigning is enabled only after a choice here; the first ShowPerson from ShowPhotoStudio does
  // not enable it.
  FBtnAssignNewPhoto->setEnabled(true);
}

void TfrmPhotoStudio::ShowPerson()
{
  // All labels and the current photo are cleared first, so a shooter or club that cannot be loaded
  // leaves them blank.
  const bool hasContact = FContact->GetContactID() > 0;
  const bool hasParticipant = FParticipant->GetParticipantID() > 0;
  const int shooterID = hasContact       ? FContact->GetShooterID()
                        : hasParticipant ? FParticipant->GetShooterID()
                                         : 0;
  FLblRegisterID->setText(hasParticipant && !FParticipant->IsRegisterIDNull()
                              ? QString::number(FParticipant->GetRegisterID())
                              : QString());
  FLblName->clear();
  FLblAddress->clear();
  FLblCity->clear();
  FLblClub->clear();
  FCurrentPhoto = QImage();
  int clubID = hasParticipant ? FParticipant->GetClubID() : 0;
  if (shooterID > 0)
  {
    TShooterEditBO shooter;
    shooter.SetShooterID(shooterID);
    TShooterPhotoBO photo;
    photo.SetShooterID(shooterID);
    photo.SetPhotoType(sptPassPhoto);
    TFwTransactionScope scope(VnDatabase().GetConnection());
    const bool found = scope->Load(shooter);
    // The photo is read only for a shooter that was found, in the same transaction.
    const bool hasPhoto = found && scope->Load(photo);
    scope.Commit();
    if (found)
    {
      QString name = shooter.GetLastName() + QStringLiteral(", ") + shooter.GetFirstName();
      // Only the sex codes "M" and "F" add a suffix; any other value shows the name alone.
      if (shooter.GetSex() == QLatin1String("M"))
        name += QStringLiteral(" (") + FTextMan + QLatin1Char(')');
      else if (shooter.GetSex() == QLatin1String("F"))
        name += QStringLiteral(" (") + FTextWoman + QLatin1Char(')');
      FLblName->setText(name);
      FLblAddress->setText(shooter.GetAddress());
      // With a postal code, two blanks separate it from the city.
      FLblCity->setText(shooter.GetPostalCode().isEmpty()
                            ? shooter.GetCity()
                            : shooter.GetPostalCode() + QStringLiteral("  ") + shooter.GetCity());
      if (hasPhoto && !photo.IsPhotoNull())
        if (std::unique_ptr<TPhotoGraphic> graphic = photo.GetPhotoGraphic())
          FCurrentPhoto = graphic->ToImage();
      // For a contact, the club shown is the shooter's main club rather than the participant's
      // club.
      if (hasContact)
        clubID = shooter.GetMainClubID();
    }
  }
  if (clubID > 0)
  {
    TClubBO club;
    club.SetClubID(clubID);
    TFwTransactionScope scope(VnDatabase().GetConnection());
    const bool found = scope->Load(club);
    scope.Commit();
    if (found)
    {
      QString text = club.GetClubName();
      // The dash is added only when both name and city are present, so a name "A" with no city
      // shows as "A".
      if (!club.GetClubName().isEmpty() && !club.GetClubCity().isEmpty())
        text += QStringLiteral(" - ");
      FLblClub->setText(text + club.GetClubCity());
    }
  }
  FPbCurrentPhotoBackground->update();
}

void TfrmPhotoStudio::PrintAccreditationCardClick()
{
  TVnResultPrintServices &prints = ResultPrintServices();
  // Here a participant takes precedence over a contact, the reverse of the order StorePassPhoto
  // uses to find the shooter.
  if (FParticipant->GetParticipantID() > 0)
  {
    if (prints.PrintAccreditationCardForParticipant)
      prints.PrintAccreditationCardForParticipant(FParticipant->GetParticipantID());
  }
  else if (FContact->GetContactID() > 0)
  {
    if (prints.PrintAccreditationCardForContact)
      prints.PrintAccreditationCardForContact(FContact->GetContactID(), 0);
  }
}

void TfrmPhotoStudio::SetWatchedFolder(const QString &folder)
{
  // FFiles is left as it is, so the list changes on the next poll only if the new folder holds a
  // different number of files.
  FWatchedFolder = folder;
  FLblFolder->setText(folder);
}

void TfrmPhotoStudio::ChooseDirectory()
{
  const QString folder = QFileDialog::getExistingDirectory(this, QString(), FWatchedFolder);
  // A cancelled folder dialog returns an empty string, and the current folder is kept.
  if (!folder.isEmpty())
    SetWatchedFolder(folder);
}
