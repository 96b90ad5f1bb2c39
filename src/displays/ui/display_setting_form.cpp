/*
 * Edits one display setting in a modal dialog: its description, delay per participant,
 * participants per screen, footer, four font samples, eight shadow directions and the list of its
 * views (the background and the commercials) with a preview of the selected view. SetSetting
 * copies the setting into the widgets and into a local array of four fonts, which ChooseFont
 * changes until OK. Views are edited on detached copies through EditView and copied back with
 * their numbers kept. On OK, btnOkClick checks the participant count, FormToSetting writes the
 * widgets back, and StoreEditedDisplaySetting stores the setting through Connection before the
 * dialog is accepted.
 */
#include "displays/ui/display_setting_form.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "displays/display_setting_editing.h"
#include "displays/ui/display_view_form.h"
#include "framework/sql_connection.h"
#include "model/colors.h"
#include "model/display_setting.h"
#include "model/photo_graphic.h"

namespace
{
// The samples in their order on the page, with their font numbers.
const struct
{
  // Name is both the object name and the prefix of the language key, Dutch the fallback text, and
  // Number the font number: 1-based, it indexes FFonts and FSamples, so the row on the page and
  // the array slot differ (row 0 shows font 3, in slot 2).
  const char *Name;
  const char *Dutch;
  int Number;
} KSamples[] = {{"stWinnersFont", "Lettertype winnaars", 3},
                {"stWinnersShadowFont", "Lettertype schaduw winnaars", 4},
                {"stDefaultFont", "Lettertype standaard", 1},
                {"stDefaultShadowFont", "Lettertype schaduw standaard", 2}};

// The order here is the order of FShadows and must match the getter list in SetSetting and the
// setter order in FormToSetting; index 0 is the top, going clockwise.
const struct
{
  const char *Name;
  const char *Dutch;
} KShadows[] = {{"cbShadowTop", "Midden boven"},    {"cbShadowRightTop", "Rechts boven"},
                {"cbShadowRight", "Rechts midden"}, {"cbShadowRightBottom", "Rechts onder"},
                {"cbShadowBottom", "Midden onder"}, {"cbShadowLeftBottom", "Links onder"},
                {"cbShadowLeft", "Links midden"},   {"cbShadowLeftTop", "Links boven"}};

// FImExample is fixed to this size, and UpdatePreview draws the preview at the label's size, so
// the picture is always drawn at 240 x 150.
constexpr int KPreviewWidth = 240;
constexpr int KPreviewHeight = 150;
} // namespace

TfrmDisplaySetting::TfrmDisplaySetting(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmDisplaySetting"));
  setProperty("HelpKeyword", QStringLiteral("displaysetting"));
  const TLanguageLazyValueLookup texts(QStringLiteral("forms.DisplaySetting"));
  // Looks each caption up under its key and falls back to the given Dutch text.
  const auto text = [&texts](const char *key, const char *dutch)
  { return texts.GetText(QLatin1String(key), QString::fromUtf8(dutch)); };
  setWindowTitle(text("Caption", "Weergave instelling"));
  FTextBackground = text("TextBackground", "Achtergrond");
  FTextCommercial = text("TextCommercial", "Reclame");

  // Every edit is owned by the dialog; a digits edit gets the SetDigitsOnly filter, so delay and
  // count take only digits besides the length limit.
  const auto edit = [this](const char *name, int maxLength, bool digits)
  {
    auto *result = new QLineEdit(this);
    result->setObjectName(QLatin1String(name));
    result->setMaxLength(maxLength);
    if (digits)
      SetDigitsOnly(result);
    return result;
  };
  FEdDescription = edit("edDescription", 40, false);
  FEdShooterDelay = edit("edShooterDelay", 5, true);
  FEdMaxShooters = edit("edMaxShooters", 2, true);
  FEdFooter = edit("edFooter", 80, false);
  auto *fields = new QFormLayout;
  fields->addRow(text("lblDescription.Caption", ">general.Description"), FEdDescription);
  fields->addRow(text("lblShooterDelay.Caption", "Vertraging per deelnemer"), FEdShooterDelay);
  fields->addRow(text("lblMaxShooters.Caption", "Aantal deelnemers per scherm"), FEdMaxShooters);
  fields->addRow(text("lblFooter.Caption", "Voettekst"), FEdFooter);

  FPages = new QTabWidget(this);
  auto *tsText = new QWidget(FPages);
  tsText->setObjectName(QStringLiteral("tsText"));
  auto *textLayout = new QGridLayout(tsText);
  for (int i = 0; i < 4; ++i)
  {
    // The number is captured by value, so each button opens the font of its own row and not the
    // last one the loop reached.
    const int number = KSamples[i].Number;
    auto *sample = new QLabel(
        QLatin1Char(' ') + text((QByteArray(KSamples[i].Name) + ".Caption").constData(), KSamples[i].Dutch),
        tsText);
    sample->setObjectName(QLatin1String(KSamples[i].Name));
    sample->setAutoFillBackground(true);
    sample->setFrameShape(QFrame::Panel);
    sample->setMinimumHeight(40);
    FSamples[number - 1] = sample;
    auto *button = new QPushButton(QStringLiteral("..."), tsText);
    button->setFixedWidth(32);
    connect(button, &QPushButton::clicked, this, [this, number] { ChooseFont(number); });
    textLayout->addWidget(sample, i, 0);
    textLayout->addWidget(button, i, 1);
  }
  auto *gbShadow = new QGroupBox(text("gbShadow.Caption", "Schaduw weergave"), tsText);
  gbShadow->setObjectName(QStringLiteral("gbShadow"));
  auto *shadowGrid = new QGridLayout(gbShadow);
  for (int i = 0; i < 8; ++i)
  {
    // The key is the checkbox name plus ".Caption", e.g. "cbShadowTop.Caption".
    FShadows[i] = new QCheckBox(
        text((QByteArray(KShadows[i].Name) + ".Caption").constData(), KShadows[i].Dutch), gbShadow);
    FShadows[i]->setObjectName(QLatin1String(KShadows[i].Name));
    // Two boxes per grid row: index 0 lands at (0,0), 1 at (0,1) and 7 at (3,1).
    shadowGrid->addWidget(FShadows[i], i / 2, i % 2);
  }
  textLayout->addWidget(gbShadow, 4, 0, 1, 2);
  FPages->addTab(tsText, text("tsText.Caption", "Tekst"));

  auto *tsScreen = new QWidget(FPages);
  tsScreen->setObjectName(QStringLiteral("tsScreen"));
  // Three columns: view number, kind (background or commercial) and delay; only the kind column
  // stretches.
  FLvViews = new QTreeWidget(tsScreen);
  FLvViews->setObjectName(QStringLiteral("lvViews"));
  FLvViews->setRootIsDecorated(false);
  FLvViews->setColumnCount(3);
  FLvViews->setHeaderHidden(true);
  FLvViews->header()->setStretchLastSection(false);
  FLvViews->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  FLvViews->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  FLvViews->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  auto *btnNew = new QPushButton(text("actViewNew.Caption", ">general.Add"), tsScreen);
  btnNew->setObjectName(QStringLiteral("btnViewNew"));
  auto *btnEdit = new QPushButton(text("actViewEdit.Caption", ">general.Edit"), tsScreen);
  btnEdit->setObjectName(QStringLiteral("btnViewEdit"));
  auto *btnDelete = new QPushButton(text("actViewDelete.Caption", ">general.Delete"), tsScreen);
  btnDelete->setObjectName(QStringLiteral("btnViewDelete"));
  FImExample = new QLabel(tsScreen);
  FImExample->setObjectName(QStringLiteral("imExample"));
  FImExample->setFixedSize(KPreviewWidth, KPreviewHeight);
  auto *viewButtons = new QHBoxLayout;
  viewButtons->addWidget(btnNew);
  viewButtons->addWidget(btnEdit);
  viewButtons->addWidget(btnDelete);
  viewButtons->addStretch();
  auto *screenLeft = new QVBoxLayout;
  screenLeft->addWidget(FLvViews);
  screenLeft->addLayout(viewButtons);
  auto *screenRight = new QVBoxLayout;
  screenRight->addWidget(new QLabel(text("stExample.Caption", "Voorbeeld"), tsScreen));
  screenRight->addWidget(FImExample);
  screenRight->addStretch();
  auto *screenLayout = new QHBoxLayout(tsScreen);
  screenLayout->addLayout(screenLeft, 1);
  screenLayout->addLayout(screenRight);
  FPages->addTab(tsScreen, text("tsScreen.Caption", "Scherm"));

  // The OK button runs btnOkClick, which alone accepts the dialog.
  const TOkCancelRow buttons = NewOkCancelRow(*this, texts, [this] { btnOkClick(); });
  FBtnOk = buttons.Ok;
  FBtnCancel = buttons.Cancel;
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(FPages, 1);
  layout->addLayout(buttons.Row);

  // Default editor and connection; both are members called through at run time, so other code can
  // assign its own before the dialog is used.
  EditView = [](TDisplayViewBO &view) { return TfrmDisplayView::Execute(view); };
  Connection = []() -> TFwCustomSQLConnection & { return VnDatabase().GetConnection(); };
  connect(btnNew, &QPushButton::clicked, this, &TfrmDisplaySetting::actViewNewExecute);
  connect(btnEdit, &QPushButton::clicked, this, &TfrmDisplaySetting::actViewEditExecute);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmDisplaySetting::actViewDeleteExecute);
  connect(FLvViews, &QTreeWidget::itemDoubleClicked, this, &TfrmDisplaySetting::actViewEditExecute);
  // Lets eventFilter turn Enter on the list into an edit.
  FLvViews->installEventFilter(this);
  // The preview follows the current item, also when the list is cleared and no item is current.
  connect(FLvViews, &QTreeWidget::currentItemChanged, this, &TfrmDisplaySetting::UpdatePreview);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

TfrmDisplaySetting::~TfrmDisplaySetting() = default;

bool TfrmDisplaySetting::eventFilter(QObject *watched, QEvent *event)
{
  // Enter on the view list edits the view, as a double click does, instead
  // of pressing the dialog's default button.
  if (watched == FLvViews && event->type() == QEvent::KeyPress)
  {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
    {
      actViewEditExecute();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmDisplaySetting::SetSetting(TDisplaySetting &setting)
{
  // Only the pointer is kept: the setting must stay valid while the dialog is open, as the view
  // actions and btnOkClick work on it directly.
  FSetting = &setting;
  FEdDescription->setText(setting.GetDescription());
  FEdShooterDelay->setText(QString::number(setting.GetShooterDelay()));
  FEdMaxShooters->setText(QString::number(setting.GetMaxShooters()));
  FEdFooter->setText(setting.GetFooter());
  const bool shadows[] = {setting.GetShadowTop(),    setting.GetShadowRightTop(),
                          setting.GetShadowRight(),  setting.GetShadowRightBottom(),
                          setting.GetShadowBottom(), setting.GetShadowLeftBottom(),
                          setting.GetShadowLeft(),   setting.GetShadowLeftTop()};
  for (int i = 0; i < 8; ++i)
    FShadows[i]->setChecked(shadows[i]);
  // A missing font row is added with its number here, so each of the four rows exists when
  // FormToSetting looks them up by FindFont.
  for (const int number : {3, 4, 1, 2})
  {
    TDisplayFontBO *row = setting.FindFont(number);
    if (!row)
    {
      row = setting.AddFont();
      row->SetDisplayFontID(number);
    }
    // FFonts is the working copy; ChooseFont changes only it until OK writes it back.
    AssignToFont(*row, FFonts[number - 1]);
    ShowSample(number);
  }
  FillViews();
  FPages->setCurrentIndex(0);
}

TDisplayFont &TfrmDisplaySetting::SampleFont(int number)
{
  // The number must be 1 to 4; it is not checked.
  return FFonts[number - 1];
}

void TfrmDisplaySetting::SetSampleFont(int number, const TDisplayFont &font)
{
  FFonts[number - 1] = font;
  ShowSample(number);
}

void TfrmDisplaySetting::ShowSample(int number)
{
  QLabel *sample = FSamples[number - 1];
  sample->setFont(FFonts[number - 1].Font);
  QPalette palette = sample->palette();
  const QColor color = ColorToQColor(FFonts[number - 1].Color);
  palette.setColor(QPalette::WindowText, color);
  // The displays show light texts on a dark screen: a light font is shown
  // on black so that it can be judged, a dark one (a shadow) on white so
  // that it can be seen at all.
  palette.setColor(QPalette::Window, DisplaySampleTextColor(color));
  sample->setPalette(palette);
}

void TfrmDisplaySetting::ChooseFont(int number)
{
  bool ok = false;
  // Only the font face is changed; the colour stays. Cancel leaves the font as it was.
  const QFont font = QFontDialog::getFont(&ok, FFonts[number - 1].Font, this);
  if (!ok)
    return;
  FFonts[number - 1].Font = font;
  ShowSample(number);
}

void TfrmDisplaySetting::FillViews()
{
  // The list is rebuilt from the setting, so its items always mirror the current views.
  FLvViews->clear();
  if (!FSetting)
    return;
  for (int i = 0; i < FSetting->ViewCount(); ++i)
  {
    TDisplayViewBO *view = FSetting->Views(i);
    if (view->IsDeleted())
      continue;
    // View ID 1 is the background and shows no number; a commercial shows its ID minus one, so ID
    // 3 is listed as 2.
    const bool background = view->GetDisplayViewID() == 1;
    auto *item = new QTreeWidgetItem(FLvViews);
    item->setText(0, background ? QString() : QString::number(view->GetDisplayViewID() - 1));
    item->setText(1, background ? FTextBackground : FTextCommercial);
    item->setText(2, QString::number(view->GetDelay()));
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    // The item holds a raw pointer to the view in the setting; SelectedView reads it back.
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(view)));
  }
}

TDisplayViewBO *TfrmDisplaySetting::SelectedView() const
{
  const QTreeWidgetItem *item = FLvViews->currentItem();
  return item ? static_cast<TDisplayViewBO *>(item->data(0, Qt::UserRole).value<void *>()) : nullptr;
}

void TfrmDisplaySetting::actViewNewExecute()
{
  if (!FSetting)
    return;
  // The new view is edited detached, with a delay of 2500 and an empty content type; cancelling
  // adds nothing to the setting.
  TDisplayViewBO detached;
  detached.SetDelay(2500);
  detached.SetImageContentType(QString());
  if (!EditView(detached))
    return;
  // The row is added first to get its ID, which Assign would overwrite and is therefore put back
  // before RenumberDisplayViews.
  TDisplayViewBO *view = FSetting->AddView();
  const int number = view->GetDisplayViewID();
  view->Assign(detached);
  view->SetDisplayViewID(number);
  view->MarkNew();
  RenumberDisplayViews(*FSetting);
  FillViews();
}

void TfrmDisplaySetting::actViewEditExecute()
{
  TDisplayViewBO *view = SelectedView();
  if (!view)
    return;
  TDisplayViewBO detached;
  // Cancel leaves the view untouched; on OK the copy is written back while the view's ID and
  // setting ID are kept, so an edit cannot move the view.
  detached.Assign(*view);
  if (!EditView(detached))
    return;
  const int number = view->GetDisplayViewID();
  const int setting = view->GetDisplaySettingID();
  view->Assign(detached);
  view->SetDisplayViewID(number);
  view->SetDisplaySettingID(setting);
  FillViews();
}

void TfrmDisplaySetting::actViewDeleteExecute()
{
  TDisplayViewBO *view = SelectedView();
  if (!view || !FSetting)
    return;
  // The background can never be deleted.
  if (view->GetDisplayViewID() == 1)
  {
    const TLanguageLazyValueLookup messages(QStringLiteral("messages"));
    ShowWarningMessage(messages.GetText(QStringLiteral("CannotRemoveBackground"),
                                        QStringLiteral("Achtergrond kan niet verwijderd worden")));
    return;
  }
  // The list is emptied first, so no item and no preview refers to the view while
  // DeleteDisplayView removes it.
  FLvViews->clear();
  DeleteDisplayView(*FSetting, view);
  FillViews();
}

void TfrmDisplaySetting::UpdatePreview()
{
  const TDisplayViewBO *view = SelectedView();
  if (!view)
  {
    FImExample->clear();
    return;
  }
  TDisplayPreview preview;
  preview.Background = ColorToQColor(view->GetBackgroundColor());
  preview.ImagePosition = view->GetImagePosition();
  preview.Visible = view->GetImageVisible();
  preview.Transparent = view->GetImageTransparent();
  const std::unique_ptr<TPhotoGraphic> graphic = view->GetGraphic();
  // The stored graphic comes first; the file at the image path is loaded only when the stored
  // graphic gives no picture.
  if (graphic)
    preview.Picture = graphic->ToImage();
  if (preview.Picture.isNull() && !view->GetImagePath().isEmpty())
    LoadDisplayPicture(view->GetImagePath(), preview.Picture);
  FImExample->setPixmap(QPixmap::fromImage(DrawDisplayPreview(preview, FImExample->size())));
}

void TfrmDisplaySetting::FormToSetting()
{
  // Not checked for null; btnOkClick tests FSetting before calling this.
  TDisplaySetting &setting = *FSetting;
  setting.SetDescription(DisplaySettingDescription(FEdDescription->text()));
  // 6000 and 20 are the fallbacks passed to DisplayNumberOr with the edit text.
  setting.SetShooterDelay(DisplayNumberOr(FEdShooterDelay->text(), 6000));
  setting.SetMaxShooters(DisplayNumberOr(FEdMaxShooters->text(), 20));
  setting.SetFooter(FEdFooter->text());
  setting.SetShadowTop(FShadows[0]->isChecked());
  setting.SetShadowRightTop(FShadows[1]->isChecked());
  setting.SetShadowRight(FShadows[2]->isChecked());
  setting.SetShadowRightBottom(FShadows[3]->isChecked());
  setting.SetShadowBottom(FShadows[4]->isChecked());
  setting.SetShadowLeftBottom(FShadows[5]->isChecked());
  setting.SetShadowLeft(FShadows[6]->isChecked());
  setting.SetShadowLeftTop(FShadows[7]->isChecked());
  // Fonts are written only to rows that exist, which SetSetting made sure of for all four numbers.
  for (const int number : {3, 4, 1, 2})
    if (TDisplayFontBO *row = setting.FindFont(number))
      AssignFromFont(*row, FFonts[number - 1]);
}

void TfrmDisplaySetting::btnOkClick()
{
  if (!FSetting)
    return;
  // A screen for no participants shows nothing at all.
  bool ok = false;
  // Only a parsed number below 1 is refused: "0" warns and keeps the dialog open, while an empty
  // or unparsable text passes here and goes to DisplayNumberOr with its fallback.
  const int maxShooters = FEdMaxShooters->text().trimmed().toInt(&ok);
  if (ok && maxShooters < 1)
  {
    ShowWarningMessage(TLanguageLazyValueLookup(QStringLiteral("forms.DisplaySetting"))
                           .GetText(QStringLiteral("MaxShootersMustBePositive"),
                                    QStringLiteral("Het aantal deelnemers per scherm moet 1 of meer zijn.")));
    FEdMaxShooters->setFocus();
    return;
  }
  // The widgets are written into the setting before storing, so the store sees the edited values.
  FormToSetting();
  try
  {
    StoreEditedDisplaySetting(*FSetting, Connection());
  }
  catch (...)
  {
    // The transaction is rolled back; the dialog stays open with its edits
    // and the application shows the error.
    setResult(0);
    throw;
  }
  // Accepted only after a store that did not throw, so Execute returns true only when the setting
  // was stored.
  accept();
}

bool TfrmDisplaySetting::Execute(TDisplaySetting &setting)
{
  // A new setting gets its defaults before SetSetting loads it into the widgets.
  if (setting.IsNew())
    setting.SetDefaults();
  TfrmDisplaySetting form;
  form.SetSetting(setting);
  return form.exec() == QDialog::Accepted;
}
