#include "app/ui/key_filters.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "framework/number_format.h"

namespace
{
// A key that types a character (as opposed to a control key or a
// shortcut with Ctrl or Alt).
bool IsPrintableKey(const QKeyEvent &key)
{
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return false;
  const QString text = key.text();
  return !text.isEmpty() && text.at(0).isPrint();
}
} // namespace

TDigitsOnlyKeyFilter::TDigitsOnlyKeyFilter(QObject *parent) : QObject(parent)
{
}

bool TDigitsOnlyKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::KeyPress)
  {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (IsPrintableKey(*key))
    {
      for (const QChar ch : key->text())
        if (!(ch >= u'0' && ch <= u'9'))
          return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void SetDigitsOnly(QLineEdit *edit)
{
  edit->installEventFilter(new TDigitsOnlyKeyFilter(edit));
  // What the filter cannot see (a paste, a drop) loses its other characters.
  QObject::connect(edit, &QLineEdit::textEdited, edit,
                   [edit](const QString &text)
                   {
                     QString digits;
                     for (const QChar ch : text)
                       if (ch >= u'0' && ch <= u'9')
                         digits += ch;
                     if (digits != text)
                       edit->setText(digits);
                   });
}

TDecimalKeyFilter::TDecimalKeyFilter(QObject *parent) : QObject(parent)
{
}

bool TDecimalKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::KeyPress)
  {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (IsPrintableKey(*key))
    {
      const QString text = key->text();
      if (text.size() == 1 && (text.at(0) == u',' || text.at(0) == u'.'))
      {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit)
          return true;
        const QChar separator = UserDecimalSeparator();
        QString remaining = edit->text();
        if (edit->hasSelectedText())
          remaining.remove(edit->selectionStart(), edit->selectedText().size());
        if (!remaining.contains(separator))
          edit->insert(QString(separator));
        return true;
      }
      for (const QChar ch : text)
        if (!(ch >= u'0' && ch <= u'9'))
          return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void SetDecimalOnly(QLineEdit *edit)
{
  edit->installEventFilter(new TDecimalKeyFilter(edit));
}
