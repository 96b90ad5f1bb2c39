/*
 * Makes the controls that the display launch dialogs share, each with an object name and a caption
 * from a language lookup. Caption forms the key from the control name plus ".Caption", with the
 * Dutch text as the fallback, and Control builds any widget that takes a text and a parent. The
 * view-method box stacks its two radio buttons vertically with Full checked, and the button row
 * puts Start and Close at the right, behind a stretch.
 */
#include "displays/ui/run_form_parts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"

namespace
{
QString Caption(const TLanguageLazyValueLookup &texts, const QString &name, const QString &dutch)
{
  // For the name btnRun the key looked up is btnRun.Caption.
  return texts.GetText(name + QStringLiteral(".Caption"), dutch);
}

template <class TControl>
TControl *Control(QWidget *parent, const TLanguageLazyValueLookup &texts, const QString &name,
                  const QString &dutch)
{
  // TControl needs a constructor taking a text and a parent; QLabel, QGroupBox, QRadioButton and
  // QPushButton all have one.
  auto *control = new TControl(Caption(texts, name, dutch), parent);
  control->setObjectName(name);
  return control;
}
} // namespace

QLabel *MakeLabel(QWidget *parent, const TLanguageLazyValueLookup &texts, const QString &name,
                  const QString &dutch, QWidget *buddy)
{
  auto *label = Control<QLabel>(parent, texts, name, dutch);
  label->setBuddy(buddy);
  return label;
}

TViewMethodBox MakeViewMethodBox(QWidget *parent, const TLanguageLazyValueLookup &texts)
{
  TViewMethodBox result{};
  result.Box =
      Control<QGroupBox>(parent, texts, QStringLiteral("gbViewMethod"), QStringLiteral("Scherm methode"));
  result.Normal = Control<QRadioButton>(result.Box, texts, QStringLiteral("rbViewMethodNormal"),
                                        QStringLiteral("Normaal"));
  result.Full = Control<QRadioButton>(result.Box, texts, QStringLiteral("rbViewMethodFull"),
                                      QStringLiteral("Volledig"));
  result.Full->setChecked(true);
  auto *layout = new QVBoxLayout(result.Box);
  layout->addWidget(result.Normal);
  layout->addWidget(result.Full);
  return result;
}

TRunButtons MakeRunButtons(QWidget *parent, const TLanguageLazyValueLookup &texts)
{
  TRunButtons result{};
  result.Run =
      Control<QPushButton>(parent, texts, QStringLiteral("btnRun"), QStringLiteral(">general.Start"));
  result.Run->setDefault(true);
  result.Close =
      Control<QPushButton>(parent, texts, QStringLiteral("btnClose"), QStringLiteral(">general.Close"));
  // The row is made without a parent and becomes owned once the caller adds it to a layout.
  result.Row = new QHBoxLayout;
  result.Row->addStretch();
  result.Row->addWidget(result.Run);
  result.Row->addWidget(result.Close);
  return result;
}
