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

TDecimalKeyFilter::TDecimalKeyFilter(QLineEdit *edit, bool allowSign)
    : QObject(edit), FEdit(edit), FAllowSign(allowSign)
{
}

bool TDecimalKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::KeyPress)
  {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (IsPrintableKey(*key))
    {
      const QChar ch = key->text().at(0);
      if (ch >= u'0' && ch <= u'9')
        return QObject::eventFilter(watched, event);
      const QChar separator = UserDecimalSeparator();
      if (ch == u',' || ch == u'.' || ch == separator)
      {
        // The separator once; a selected separator may be typed over.
        const QString kept =
            FEdit->text().remove(FEdit->selectionStart() < 0 ? FEdit->text().size() : FEdit->selectionStart(),
                                 FEdit->selectedText().size());
        if (!kept.contains(separator) &&
            FEdit->text().size() - FEdit->selectedText().size() < FEdit->maxLength())
          FEdit->insert(QString(separator));
        return true;
      }
      if (ch == u'-' && FAllowSign)
      {
        const QString text = FEdit->text();
        const int cursor = FEdit->cursorPosition();
        if (text.startsWith(u'-'))
        {
          FEdit->setText(text.mid(1));
          FEdit->setCursorPosition(qMax(0, cursor - 1));
        }
        else if (text.size() < FEdit->maxLength())
        {
          FEdit->setText(QStringLiteral("-") + text);
          FEdit->setCursorPosition(cursor + 1);
        }
        return true;
      }
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void SetDecimalOnly(QLineEdit *edit, bool allowSign)
{
  edit->installEventFilter(new TDecimalKeyFilter(edit, allowSign));
}
