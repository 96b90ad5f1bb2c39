/*
 * A modal editor for a TTarget held by reference, with scalar fields on the left, a live preview
 * on the right and the ring list below. Each field change goes through ControlChanged to
 * RedrawPreview, which first writes every control back into the target with WriteControls and then
 * draws the target into an image that the preview box paints. Ring actions change the target's
 * rings and call RingsChanged to rebuild the list and redraw. FListedRings keeps one pointer per
 * list row, which SelectedRing uses to map the current row back to its ring. OK stores the target
 * in a database transaction.
 */
#include "masterdata/ui/target_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/target_rings.h"
#include "masterdata/ui/auto_target_ring_form.h"
#include "masterdata/ui/color_swatch.h"
#include "masterdata/ui/target_ring_form.h"
#include "model/colors.h"
#include "model/target.h"
#include "scoring/draw_target.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Target"));

// Column indexes of the ring list. rcCount is the number of columns and sizes the heading table.
enum TRingColumn
{
  rcRingNumber,
  rcTextVisible,
  rcRingVisible,
  rcRingSize,
  rcFilled,
  rcRingColor,
  rcTextColor,
  rcCount
};

// The colour columns of the ring list: a bar of the colour, 4 pixels high,
// centred in the cell with 2 pixels to spare left and right.
class TColorBarDelegate : public QStyledItemDelegate
{
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The base paint draws the cell first, and the bar goes on top. A cell without a colour in
  // Qt::UserRole gets no bar. For a 100 by 20 cell at 0,0, the bar starts at 2,8 and is 96 by 4.
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
  {
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant color = index.data(Qt::UserRole);
    if (!color.isValid())
      return;
    const QRect cell = option.rect;
    const QRect bar(cell.left() + 2, cell.top() + (cell.height() - 4) / 2, cell.width() - 4, 4);
    painter->fillRect(bar, color.value<QColor>());
  }
};
} // namespace

// target is the dialog's working object: every redraw writes the controls into it, whichever
// button closes the dialog. The result is true only when the dialog closes with OK, after the
// target was stored.
bool EditTarget(TTarget &target)
{
  TfrmTarget form(target);
  return form.exec() == QDialog::Accepted;
}

// ---- Preview box ----------------------------------------------------------------------

TTargetPreviewBox::TTargetPreviewBox(const QImage &picture, QWidget *parent)
    : QWidget(parent), FPicture(picture)
{
}

// Paints the picture unscaled at the top-left. RedrawPreview makes the image at the box's own
// size.
void TTargetPreviewBox::paintEvent(QPaintEvent *)
{
  QPainter painter(this);
  painter.drawImage(0, 0, FPicture);
}

// Emits Resized so that the dialog redraws the preview at the new size.
void TTargetPreviewBox::resizeEvent(QResizeEvent *event)
{
  QWidget::resizeEvent(event);
  emit Resized();
}

// ---- Target editor --------------------------------------------------------------------

TfrmTarget::TfrmTarget(TTarget &target, QWidget *parent) : QDialog(parent), FTarget(target)
{
  setObjectName(QStringLiteral("frmTarget"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Schijf")));
  // Cached once here, and RefreshRingList uses them for every yes/no cell.
  FYesText = KTexts.GetText(QStringLiteral("Yes"), QStringLiteral(">general.Yes"));
  FNoText = KTexts.GetText(QStringLiteral("No"), QStringLiteral(">general.No"));

  const auto edit = [this](const char *name)
  {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    return edit;
  };
  const auto label = [this](const char *name, const char *dutch, QWidget *buddy)
  {
    auto *label = new QLabel(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
  };
  FEdDescription = edit("edDescription");
  FEdDescription->setMaxLength(50);
  FEdTargetSize = edit("edTargetSize");
  FBackgroundColor =
      new TColorSwatch(QStringLiteral("edBackgroundColor"), QStringLiteral("btnBackgroundColor"), this);
  FEdBlackSize = edit("edBlackSize");
  FBlackColor = new TColorSwatch(QStringLiteral("edBlackColor"), QStringLiteral("btnBlackColor"), this);
  FEdRingThickness = edit("edRingThickness");
  FCbTextDiagonal = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbTextDiagonal.Caption"), QStringLiteral("Diagonale tekst")), this);
  FCbTextDiagonal->setObjectName(QStringLiteral("cbTextDiagonal"));
  FCbFontName = new QComboBox(this);
  FCbFontName->setObjectName(QStringLiteral("cbFontName"));
  // The name typed or chosen is stored as it stands, whether this system
  // has the font or not.
  FCbFontName->setEditable(true);
  // NoInsert keeps typed names out of the drop-down list.
  FCbFontName->setInsertPolicy(QComboBox::NoInsert);
  FCbFontName->addItems(QFontDatabase::families());
  FEdFontSizePercent = edit("edFontSizePercent");
  FEdFontSizePercent->setToolTip(KTexts.GetText(QStringLiteral("lblFontSizePercent.Hint"),
                                                QStringLiteral("Lettertype hoogte in procenten")));

  auto *fields = new QFormLayout;
  fields->addRow(label("lblDescription", ">general.Description", FEdDescription), FEdDescription);
  fields->addRow(label("lblTargetSize", "Schijf grootte", FEdTargetSize), FEdTargetSize);
  fields->addRow(label("lblBackgroundColor", "Achtergrondkleur", FBackgroundColor->Edit()), FBackgroundColor);
  fields->addRow(label("lblBlackSize", "Binnencircel grootte", FEdBlackSize), FEdBlackSize);
  fields->addRow(label("lblBlackColor", "Binnenkleur", FBlackColor->Edit()), FBlackColor);
  fields->addRow(label("lblRingThickness", "Ringdikte", FEdRingThickness), FEdRingThickness);
  fields->addRow(QString(), FCbTextDiagonal);
  fields->addRow(label("lblFontName", "Lettertype naam", FCbFontName), FCbFontName);
  QLabel *lblFontSizePercent = label("lblFontSizePercent", "Lettertype hoogte", FEdFontSizePercent);
  lblFontSizePercent->setToolTip(FEdFontSizePercent->toolTip());
  fields->addRow(lblFontSizePercent, FEdFontSizePercent);

  FPbPreview = new TTargetPreviewBox(FPreview, this);
  FPbPreview->setObjectName(QStringLiteral("pbPreview"));
  // Square, as the face is round.
  FPbPreview->setFixedSize(260, 260);
  FEdZoom = new QSpinBox(this);
  FEdZoom->setObjectName(QStringLiteral("edZoom"));
  // Zoom ranges from -1 to 10 and starts at -1. RedrawPreview passes the value to the drawer
  // unchanged as ZoomRing.
  FEdZoom->setRange(-1, 10);
  FEdZoom->setValue(-1);
  auto *zoom = new QHBoxLayout;
  zoom->addStretch();
  zoom->addWidget(FEdZoom);
  auto *preview = new QVBoxLayout;
  preview->addWidget(FPbPreview);
  preview->addLayout(zoom);

  FLvTargetRings = new QTreeWidget(this);
  FLvTargetRings->setObjectName(QStringLiteral("lvTargetRings"));
  FLvTargetRings->setRootIsDecorated(false);
  FLvTargetRings->setUniformRowHeights(true);
  FLvTargetRings->setSelectionMode(QAbstractItemView::SingleSelection);
  FLvTargetRings->setContextMenuPolicy(Qt::CustomContextMenu);
  FLvTargetRings->setColumnCount(rcCount);
  const struct
  {
    const char *Key;
    const char *Dutch;
  } headings[rcCount] = {{"ColumnRingNumber", "Ringnummer"},
                         {"ColumnTextVisible", "Tekst zichtbaar"},
                         {"ColumnRingVisible", "Ring zichtbaar"},
                         {"ColumnRingSize", "Ring breedte"},
                         {"ColumnFilled", "Gevuld"},
                         {"ColumnRingColor", "Ring kleur"},
                         {"ColumnTextColor", "Tekst kleur"}};
  QStringList titles;
  for (const auto &heading : headings)
    titles << KTexts.GetText(QStringLiteral("lvTargetRings.") + QLatin1String(heading.Key),
                             QString::fromUtf8(heading.Dutch));
  FLvTargetRings->setHeaderLabels(titles);
  // Every heading readable in full.
  for (int column = 0; column < rcCount; ++column)
    FLvTargetRings->setColumnWidth(
        column, std::max(80, FLvTargetRings->header()->fontMetrics().horizontalAdvance(titles[column]) + 16));
  // One delegate serves both colour columns. It is parented to the list, which therefore owns it.
  auto *bars = new TColorBarDelegate(FLvTargetRings);
  FLvTargetRings->setItemDelegateForColumn(rcRingColor, bars);
  FLvTargetRings->setItemDelegateForColumn(rcTextColor, bars);

  const auto action = [this](const char *name, const char *dutch)
  {
    auto *action = new QAction(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    action->setObjectName(QLatin1String(name));
    return action;
  };
  FActGenerateRings = action("actGenerateRings", "Genereren");
  FActAddRing = action("actAddRing", ">general.Add");
  FActEditRing = action("actEditRing", ">general.Edit");
  FActDeleteRing = action("actDeleteRing", ">general.Delete");
  connect(FActGenerateRings, &QAction::triggered, this, &TfrmTarget::GenerateRings);
  connect(FActAddRing, &QAction::triggered, this, &TfrmTarget::AddRing);
  connect(FActEditRing, &QAction::triggered, this, &TfrmTarget::EditRing);
  connect(FActDeleteRing, &QAction::triggered, this, &TfrmTarget::DeleteRing);
  auto *popup = new QMenu(this);
  popup->setObjectName(QStringLiteral("pmTargetRings"));
  auto *ringButtons = new QHBoxLayout;
  for (auto [act, name] :
       {std::pair{FActGenerateRings, "btnGenerateRings"}, std::pair{FActAddRing, "btnAddRing"},
        std::pair{FActEditRing, "btnEditRing"}, std::pair{FActDeleteRing, "btnDeleteRing"}})
  {
    popup->addAction(act);
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setDefaultAction(act);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(80);
    ringButtons->addWidget(button);
  }
  ringButtons->addStretch();
  // The request position is in viewport coordinates, so it is mapped through the viewport to place
  // the menu.
  connect(FLvTargetRings, &QTreeWidget::customContextMenuRequested, this,
          [this, popup](const QPoint &position)
          { popup->popup(FLvTargetRings->viewport()->mapToGlobal(position)); });
  // A double-click runs the same path as the Edit action, editing the current ring.
  connect(FLvTargetRings, &QTreeWidget::itemDoubleClicked, this, [this] { EditRing(); });

  // OK goes through btnOkClick, which stores the target before accepting.
  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row;

  auto *top = new QHBoxLayout;
  top->addLayout(fields, 1);
  top->addLayout(preview, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(ringButtons);
  layout->addWidget(FLvTargetRings, 1);
  layout->addLayout(buttons);
  resize(700, 620);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  // Loading: the controls take the target's values before any of them may
  // write back.
  const TFormatSettings user = UserFormatSettings();
  FEdDescription->setText(FTarget.GetDescription());
  // The #0.## format shows up to two decimals with the user's separator: 12.5 shows as 12.5 or
  // 12,5, and 12 shows as 12.
  FEdTargetSize->setText(FormatFloat(QStringLiteral("#0.##"), FTarget.GetTargetSize(), user));
  FEdBlackSize->setText(FormatFloat(QStringLiteral("#0.##"), FTarget.GetBlackSize(), user));
  FEdRingThickness->setText(FormatFloat(QStringLiteral("#0.##"), FTarget.GetRingThickness(), user));
  FBackgroundColor->SetColor(FTarget.GetBackgroundColor());
  FBlackColor->SetColor(FTarget.GetBlackColor());
  FCbTextDiagonal->setChecked(FTarget.GetTextDiagonal());
  FCbFontName->setEditText(FTarget.GetFontName());
  FEdFontSizePercent->setText(IntToStr(FTarget.GetFontSizePercent()));
  RefreshRingList();
  // FLoading is cleared only once every control and the ring list hold the target's values. From
  // here on, ControlChanged redraws.
  FLoading = false;

  // The description and the diagonal box are not connected. Their values reach the target at the
  // next redraw, at OK, or when rings are generated.
  for (QLineEdit *changing : {FEdTargetSize, FEdBlackSize, FEdRingThickness, FEdFontSizePercent})
    connect(changing, &QLineEdit::textChanged, this, &TfrmTarget::ControlChanged);
  connect(FCbFontName, &QComboBox::editTextChanged, this, &TfrmTarget::ControlChanged);
  connect(FBackgroundColor, &TColorSwatch::ColorChosen, this, &TfrmTarget::ControlChanged);
  connect(FBlackColor, &TColorSwatch::ColorChosen, this, &TfrmTarget::ControlChanged);
  connect(FEdZoom, &QSpinBox::valueChanged, this, &TfrmTarget::ControlChanged);
  connect(FPbPreview, &TTargetPreviewBox::Resized, this, &TfrmTarget::ControlChanged);
  // This first redraw also writes all controls into the target once.
  RedrawPreview();
}

// Text is parsed with the user's number format, the same one used to show it. Unparsable sizes
// become 0, ring thickness becomes 0.1 and font size becomes 100 percent. The font name is stored
// as typed.
void TfrmTarget::WriteControls()
{
  const TFormatSettings user = UserFormatSettings();
  FTarget.SetDescription(FEdDescription->text());
  FTarget.SetTargetSize(StrToFloatDef(FEdTargetSize->text(), 0.0, user));
  FTarget.SetBlackSize(StrToFloatDef(FEdBlackSize->text(), 0.0, user));
  FTarget.SetBackgroundColor(FBackgroundColor->Color());
  FTarget.SetBlackColor(FBlackColor->Color());
  FTarget.SetRingThickness(StrToFloatDef(FEdRingThickness->text(), 0.1, user));
  FTarget.SetTextDiagonal(FCbTextDiagonal->isChecked());
  FTarget.SetFontName(FCbFontName->currentText());
  FTarget.SetFontSizePercent(StrToIntDef(FEdFontSizePercent->text(), 100));
}

void TfrmTarget::ControlChanged()
{
  if (!FLoading)
    RedrawPreview();
}

// The controls are written first, so the drawing shows the values on screen. Each call makes a new
// white image at the box's current size. The painter lives in its own block, so it finishes with
// the image before the box is asked to repaint.
void TfrmTarget::RedrawPreview()
{
  WriteControls();
  const QSize size = FPbPreview->size();
  FPreview = QImage(size, QImage::Format_RGB32);
  FPreview.fill(Qt::white);
  {
    QPainter painter(&FPreview);
    TDrawTarget drawer(&FTarget, &painter);
    drawer.Rect.Right = size.width();
    drawer.Rect.Bottom = size.height();
    drawer.ZoomRing = FEdZoom->value();
    drawer.DrawTarget();
  }
  ++FRedrawCount;
  FPbPreview->update();
}

// The selected ring's pointer is read before the list is cleared, and its row is made current
// again if that ring is still listed. Deleted rings stay in the target but get no row, which keeps
// FListedRings aligned with the rows by index. For example, rings A, deleted B and C give row 0
// for A and row 1 for C.
void TfrmTarget::RefreshRingList()
{
  const TTargetRingBO *selected = SelectedRing();
  FLvTargetRings->clear();
  FListedRings.clear();
  const TFormatSettings user = UserFormatSettings();
  for (int i = 0; i < FTarget.GetTargetRingCount(); ++i)
  {
    TTargetRingBO *ring = FTarget.GetTargetRing(i);
    if (ring->IsDeleted())
      continue;
    FListedRings.push_back(ring);
    auto *item = new QTreeWidgetItem(FLvTargetRings);
    item->setText(rcRingNumber, IntToStr(ring->GetRingNumber()));
    item->setText(rcTextVisible, ring->GetTextVisible() ? FYesText : FNoText);
    item->setText(rcRingVisible, ring->GetRingVisible() ? FYesText : FNoText);
    // The #,##0.00 format gives two decimals with grouping: 1234.5 shows as 1,234.50 with the
    // user's separators.
    item->setText(rcRingSize, FormatFloat(QStringLiteral("#,##0.00"), ring->GetRingWidth(), user));
    item->setTextAlignment(rcRingSize, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(rcFilled, ring->GetFilled() ? FYesText : FNoText);
    // The colours go in Qt::UserRole, where the bar delegate reads them.
    item->setData(rcRingColor, Qt::UserRole, ColorToQColor(ring->GetRingColor()));
    item->setData(rcTextColor, Qt::UserRole, ColorToQColor(ring->GetTextColor()));
    if (ring == selected)
      FLvTargetRings->setCurrentItem(item);
  }
}

// Returns null when there is no current row or when the row lies beyond FListedRings.
TTargetRingBO *TfrmTarget::SelectedRing() const
{
  QTreeWidgetItem *item = FLvTargetRings->currentItem();
  if (!item)
    return nullptr;
  const int row = FLvTargetRings->indexOfTopLevelItem(item);
  return row >= 0 && row < static_cast<int>(FListedRings.size()) ? FListedRings[row] : nullptr;
}

void TfrmTarget::RingsChanged()
{
  RefreshRingList();
  RedrawPreview();
}

// The ring dialog edits a detached ring, so cancelling adds nothing. Only confirmed values are
// copied into a new ring of the target, and the last row is then made current.
void TfrmTarget::AddRing()
{
  TTargetRingBO values;
  if (!EditTargetRing(values))
    return;
  TTargetRingBO *ring = FTarget.AddTargetRing();
  CopyRingValues(values, *ring);
  RingsChanged();
  FLvTargetRings->setCurrentItem(FLvTargetRings->topLevelItem(FLvTargetRings->topLevelItemCount() - 1));
}

// The ring is edited in place. The list and preview refresh only when the ring dialog is
// confirmed.
void TfrmTarget::EditRing()
{
  TTargetRingBO *ring = SelectedRing();
  if (ring && EditTargetRing(*ring))
    RingsChanged();
}

void TfrmTarget::DeleteRing()
{
  TTargetRingBO *ring = SelectedRing();
  if (!ring)
    return;
  // The list holds the ring's pointer: it goes from the list before the
  // ring may go from the target.
  FLvTargetRings->clear();
  FListedRings.clear();
  DeleteTargetRing(FTarget, ring);
  RingsChanged();
}

// The controls are written first, so the target handed to the generator holds the values on
// screen, such as a freshly typed target size.
void TfrmTarget::GenerateRings()
{
  WriteControls();
  TAutoTargetRingSettings settings;
  if (!ExecuteAutoTargetRing(settings))
    return;
  GenerateTargetRings(FTarget, settings);
  RingsChanged();
}

// The controls are written once more, so edits to the description or the diagonal box are
// included. The target is then stored and committed before the dialog closes as Accepted.
void TfrmTarget::btnOkClick()
{
  WriteControls();
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Store(FTarget);
  scope.Commit();
  accept();
}
