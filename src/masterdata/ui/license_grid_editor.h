#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QLineEdit;
class QTableWidget;
class QWidget;
class TFwQuery;
class TLanguageLazyValueLookup;

// The licence grid of the club and shooter editors: one row per visible
// licence type (column 0 the type code, column 1 the owner's number of that
// type) with its in-place editor, a line edit over the number cell of the
// current row. Moving to a number cell opens it there; arrow up and down move
// a row and reopen it, Return, Enter and leaving the field write the text
// back, Escape drops the change, and F2 on the grid goes to the number column.
// What differs per owner (where its numbers live, which query finds another
// holder) is passed in by the editor that owns the grid.
class TLicenseGridEditor : public QObject
{
public:
  // One licence as the grid sees it: type code and number.
  using TLicenseText = std::pair<QString, QString>;

  // Creates the grid "sgLicenses" on the parent with its headers from the
  // owner's texts, and copies the visible licence types of the cache: a
  // refresh of the cache while the editor is open changes nothing here.
  TLicenseGridEditor(QWidget *parent, const TLanguageLazyValueLookup &texts, int typeColumnWidth,
                     int maxLength);

  QTableWidget *Grid() const { return FGrid; }
  QLineEdit *Editor() const { return FEditor; }
  // Writes the open editor's text into its cell and hides it.
  void Close();

  // Shows each licence's number on the row of its type (case-insensitive);
  // a licence of a hidden type is not shown.
  void Fill(const std::vector<TLicenseText> &licenses);

  // Brings the owner's licence list in line with the grid. A filled row sets
  // the licence of its type (reviving one cleared at an earlier refused OK),
  // a cleared row drops a new licence and marks a stored one deleted, and a
  // licence of a hidden type stays untouched. TList reaches the owner's list:
  // Count(), Item(i), Add(), Remove(license), and the static Number(license)
  // and SetNumber(license, text).
  template <class TList> void ReadInto(TList &list) const
  {
    for (int row = 0; row < RowCount(); ++row)
    {
      const QString type = RowType(row);
      const QString number = RowNumber(row).trimmed();
      decltype(list.Item(0)) license = nullptr;
      for (int i = 0; i < list.Count() && !license; ++i)
        if (list.Item(i)->GetLicenseType().trimmed().compare(type, Qt::CaseInsensitive) == 0)
          license = list.Item(i);
      if (license && !number.isEmpty())
      {
        license->UndoDelete();
        TList::SetNumber(*license, number);
      }
      else if (license && license->IsNew())
        list.Remove(license);
      else if (license)
        license->MarkDeleted();
      else if (!number.isEmpty())
      {
        license = list.Add();
        license->SetLicenseType(type);
        TList::SetNumber(*license, number);
      }
    }
  }

  // The licences of the list as the grid sees them; deleted ones only when
  // asked for.
  template <class TList> static std::vector<TLicenseText> Texts(const TList &list, bool withDeleted)
  {
    std::vector<TLicenseText> texts;
    for (int i = 0; i < list.Count(); ++i)
      if (withDeleted || !list.Item(i)->IsDeleted())
        texts.emplace_back(list.Item(i)->GetLicenseType(), TList::Number(*list.Item(i)));
    return texts;
  }

  // One message per licence that another owner already holds, in one
  // transaction: the query takes :LicenseType, :License and the owner's own
  // key (so it does not find itself); holder names the other owner from the
  // row found, and the message gets "type-number" and that name.
  static QStringList LicensesHeldElsewhere(const std::vector<TLicenseText> &licenses, const QString &sql,
                                           const QString &ownerKey, int ownerID, const QString &message,
                                           const std::function<QString(TFwQuery &)> &holder);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void Open(int row);
  int RowCount() const;
  QString RowType(int row) const;
  QString RowNumber(int row) const;

  QTableWidget *FGrid;
  QLineEdit *FEditor;
  QStringList FLicenseTypes;
  int FRow = -1;
};
