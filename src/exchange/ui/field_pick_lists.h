#pragma once
// The field lists the participants export and the mail merge share: the
// catalogue's selectable fields on the left, the picked fields on the right
// and the buttons that move selected fields between and within them.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class QHBoxLayout;
class QObject;
class QPushButton;
class QTreeWidget;
class QWidget;
class TFieldLinks;
class TLanguageLazyValueLookup;

// The moves between two field lists and within the chosen one: selected
// entries go to the end of the other list in list order; up and down walk
// from the top (bottom) and stop at a selected entry already first (last).
void MoveSelectedFieldItems(QTreeWidget &from, QTreeWidget &to);
void MoveSelectedFieldItemsUp(QTreeWidget &list);
void MoveSelectedFieldItemsDown(QTreeWidget &list);

struct TFieldPickLists
{
  // What differs between the dialogs: the picked list's columns (language
  // key and default text), the default captions of up and down, the width.
  struct TTexts
  {
    QList<std::pair<QString, QString>> DestinationHeaders;
    QString UpCaption;
    QString DownCaption;
    int MinimumWidth = 240;
  };

  QTreeWidget *Source = nullptr;
  QTreeWidget *Destination = nullptr;
  QPushButton *SourceToDestination = nullptr;
  QPushButton *DestinationToSource = nullptr;
  QPushButton *DestinationUp = nullptr;
  QPushButton *DestinationDown = nullptr;

  // Creates the lists and the buttons with the dialog's language texts.
  static TFieldPickLists Create(QWidget *parent, const TLanguageLazyValueLookup &texts, const TTexts &design);
  // The two lists with the buttons between them; an extra button goes
  // below the moves.
  QHBoxLayout *Layout(QWidget *extraButton = nullptr) const;
  // Buttons and double clicks move the selected fields.
  void Connect(QObject *context) const;
  // Empties both lists and lists the selectable fields of the catalogue;
  // every entry keeps its field name.
  void Fill(const TFieldLinks &links, bool showFieldName) const;
  // The field names of the picked list, in its order.
  QStringList PickedFieldNames() const;
};
