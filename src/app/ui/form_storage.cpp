#include "app/ui/form_storage.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "app/registry_storage.h"
#include "framework/exceptions.h"

namespace
{
const QString KFormNamePlaceholder = QStringLiteral("%FORM_NAME%");

// A window of fixed size: its size is not the user's to choose.
bool IsFixedSize(const QWidget &form)
{
  if (form.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint))
    return true;
  if (form.layout() && form.layout()->sizeConstraint() == QLayout::SetFixedSize)
    return true;
  return form.minimumSize() == form.maximumSize();
}

// True when a window at that place would be seen on some screen.
bool OnSomeScreen(const QRect &rect)
{
  const QList<QScreen *> screens = QGuiApplication::screens();
  if (screens.isEmpty())
    return true;
  for (const QScreen *screen : screens)
    if (screen->availableGeometry().intersects(rect))
      return true;
  return false;
}

// The window frame the window manager puts around a window: measured on a
// window that shows already (the opener first), none while no window shows.
QMargins FrameMargins(const QWidget &form)
{
  // Its own frame where the window system knows it already.
  if (const QWindow *handle = form.windowHandle())
    if (const QMargins own = handle->frameMargins(); !own.isNull())
      return own;
  QList<QWidget *> candidates;
  if (form.parentWidget())
    candidates << form.parentWidget()->window();
  candidates << QApplication::activeWindow();
  candidates << QApplication::topLevelWidgets();
  for (const QWidget *window : candidates)
  {
    if (!window || window == &form || !window->isVisible() || !window->isWindow())
      continue;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    if (frame == client)
      continue;
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
  }
  return {};
}

// The screen a window at that place is shown on: the one under its centre,
// else the one of its opener, else the primary screen.
QScreen *ScreenOf(const QWidget &form, const QRect &rect)
{
  if (QScreen *screen = QGuiApplication::screenAt(rect.center()))
    return screen;
  if (form.parentWidget())
    if (QScreen *screen = form.parentWidget()->window()->screen())
      return screen;
  return QGuiApplication::primaryScreen();
}

// The place moved (and, where the window allows it, shrunk) so that the
// window with its frame lies within the available area of its screen: no
// part of it under a task bar or beyond the screen's edge.
QRect FittedOnScreen(const QWidget &form, QRect rect, bool placed)
{
  const QScreen *screen = ScreenOf(form, rect);
  if (!screen)
    return rect;
  const QRect area = screen->availableGeometry().marginsRemoved(FrameMargins(form));
  if (area.isEmpty())
    return rect;
  rect.setSize(rect.size().boundedTo(area.size()).expandedTo(form.minimumSize()));
  // Nobody placed it: the window manager places it, on screen.
  if (!placed)
    return rect;
  if (rect.right() > area.right())
    rect.moveRight(area.right());
  if (rect.bottom() > area.bottom())
    rect.moveBottom(area.bottom());
  if (rect.left() < area.left())
    rect.moveLeft(area.left());
  if (rect.top() < area.top())
    rect.moveTop(area.top());
  return rect;
}

QVariant Converted(const QString &text, const QVariant &initial)
{
  if (initial.typeId() == QMetaType::Int)
  {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? QVariant(value) : initial;
  }
  return QVariant(text);
}
} // namespace

TVnFormStorage::TVnFormStorage(QWidget *form) : QObject(form), FForm(form)
{
  setObjectName(QStringLiteral("FormStorage"));
  form->installEventFilter(this);
}

QString TVnFormStorage::StoragePath() const
{
  QString path = FAppStoragePath;
  path.replace(KFormNamePlaceholder, FForm->objectName(), Qt::CaseInsensitive);
  return path;
}

void TVnFormStorage::AddStoredValue(const QString &name, const QVariant &initialValue)
{
  if (TStoredValue *value = FindValue(name))
  {
    value->Initial = initialValue;
    value->Value = initialValue;
    return;
  }
  FValues.push_back({name, initialValue, initialValue});
}

TVnFormStorage::TStoredValue *TVnFormStorage::FindValue(const QString &name)
{
  for (TStoredValue &value : FValues)
    if (value.Name.compare(name, Qt::CaseInsensitive) == 0)
      return &value;
  return nullptr;
}

const TVnFormStorage::TStoredValue *TVnFormStorage::FindValue(const QString &name) const
{
  return const_cast<TVnFormStorage *>(this)->FindValue(name);
}

QVariant TVnFormStorage::StoredValue(const QString &name) const
{
  const TStoredValue *value = FindValue(name);
  return value ? value->Value : QVariant();
}

void TVnFormStorage::SetStoredValue(const QString &name, const QVariant &value)
{
  if (TStoredValue *stored = FindValue(name))
    stored->Value = value;
  else
    FValues.push_back({name, QVariant(), value});
}

void TVnFormStorage::RestoreStoredValues()
{
  if (!FAppStorage)
    return;
  const QString path = StoragePath();
  for (TStoredValue &value : FValues)
  {
    if (FAppStorage->ValueExists(path, value.Name))
      value.Value = Converted(FAppStorage->ReadString(path, value.Name, QString()), value.Initial);
    else
      value.Value = value.Initial;
  }
}

void TVnFormStorage::SaveStoredValues()
{
  if (!FAppStorage)
    return;
  const QString path = StoragePath();
  for (const TStoredValue &value : FValues)
  {
    if (value.Value.typeId() == QMetaType::Int)
      FAppStorage->WriteInteger(path, value.Name, value.Value.toInt());
    else
      FAppStorage->WriteString(path, value.Name, value.Value.toString());
  }
}

void TVnFormStorage::RestoreFormPlacement()
{
  FPlacementRestored = true;
  QRect rect = FForm->geometry();
  bool placed = FForm->testAttribute(Qt::WA_Moved);
  if (FAppStorage)
  {
    const QString path = StoragePath();
    if (FOptions & fpSize)
    {
      const int width = FAppStorage->ReadInteger(path, QStringLiteral("Width"), 0);
      const int height = FAppStorage->ReadInteger(path, QStringLiteral("Height"), 0);
      if (width > 0 && height > 0)
        rect.setSize(QSize(width, height).expandedTo(FForm->minimumSize()).boundedTo(FForm->maximumSize()));
    }
    if ((FOptions & fpPosition) && FAppStorage->ValueExists(path, QStringLiteral("Left")) &&
        FAppStorage->ValueExists(path, QStringLiteral("Top")))
    {
      const QPoint position(FAppStorage->ReadInteger(path, QStringLiteral("Left"), rect.x()),
                            FAppStorage->ReadInteger(path, QStringLiteral("Top"), rect.y()));
      // A screen that is gone since must not leave the window out of sight.
      if (OnSomeScreen(QRect(position, rect.size())))
      {
        rect.moveTopLeft(position);
        placed = true;
      }
    }
  }
  // Kept or default, the place may no longer fit (another screen, a larger
  // font): the window opens whole on its screen all the same.
  if (FForm->isWindow() && !FForm->isMaximized() && !FForm->isFullScreen())
    rect = FittedOnScreen(*FForm, rect, placed);
  if (rect != FForm->geometry())
    FForm->setGeometry(rect);
}

void TVnFormStorage::SaveFormPlacement()
{
  if (!FAppStorage || !FPlacementRestored)
    return;
  const QString path = StoragePath();
  const bool normal = !FForm->isMaximized() && !FForm->isFullScreen() && !FForm->isMinimized();
  const QRect rect = normal ? FForm->geometry() : FForm->normalGeometry();
  if (FOptions & fpPosition)
  {
    FAppStorage->WriteInteger(path, QStringLiteral("Left"), rect.x());
    FAppStorage->WriteInteger(path, QStringLiteral("Top"), rect.y());
  }
  if (FOptions & fpSize)
  {
    FAppStorage->WriteInteger(path, QStringLiteral("Width"), rect.width());
    FAppStorage->WriteInteger(path, QStringLiteral("Height"), rect.height());
  }
}

bool TVnFormStorage::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FForm && !event->spontaneous())
  {
    if (event->type() == QEvent::Show && !FPlacementRestored)
      RestoreFormPlacement();
    else if (event->type() == QEvent::Hide)
    {
      try
      {
        SaveFormPlacement();
      }
      catch (const Exception &error)
      {
        // The window closes all the same; only its placement is not kept.
        qWarning("%s", qUtf8Printable(error.Message()));
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

void InitFormStorage(TVnFormStorage &storage, bool placementOptions)
{
  storage.SetAppStorage(&FormRegistryStorage());
  storage.SetAppStoragePath(QStringLiteral("Forms\\%FORM_NAME%\\"));
  if (placementOptions && storage.Form() && storage.Form()->isWindow())
    storage.SetOptions(IsFixedSize(*storage.Form()) ? fpPosition : (fpPosition | fpSize));
}
