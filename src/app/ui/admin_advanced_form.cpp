#include "app/ui/admin_advanced_form.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/client_dataset.h"
#include "app/current_competition_link.h"
#include "app/database.h"
#include "app/language_manager.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/query_dataset_provider.h"
#include "app/registry.h"
#include "app/ui/db_grid.h"
#include "framework/exceptions.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "framework/uib_query.h"

#include <exception>
#include <vector>

namespace
{

const QString KFormName = QStringLiteral("frmAdminAdvanced");
// Where the form keeps its stored values (the editor's lines, the panel's height).
const QString KStorageKey = QStringLiteral("Software\\Corvane\\Vinter\\Forms\\frmAdminAdvanced");

const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.AdminAdvanced"));

// The rows of one run, read completely before the grid's dataset changes.
struct TFetchedRows
{
  QStringList Names;
  std::vector<QVariantList> Rows;
  quint64 RowsAffected = 0;
};

// Columns by position where the layer allows it: a query may return two
// columns of one name, which reading by name would mix up.
QVariant ColumnValue(TFwQuery &query, int index, const QString &name)
{
  if (auto *uib = dynamic_cast<TFwUIBQuery *>(&query))
    return uib->GetStatement().Value(index);
  return query.AsVariant(name);
}

TFetchedRows RunQuery(TFwCustomSQLConnection &connection, const QString &sql)
{
  TFetchedRows fetched;
  try
  {
    TFwTransactionScope scope(connection);
    const std::unique_ptr<TFwQuery> query = scope->CreateQuery(sql);
    if (query->HasParam(QStringLiteral("CompetitionID")))
    {
      // Never a made-up identifier: without an open competition the query
      // does not run.
      const std::optional<int> competition = VnCurrentCompetitionID();
      if (!competition)
        throw Exception(KTexts.GetText(
            QStringLiteral("MessageNoCompetition"),
            QStringLiteral("Er is geen competitie geopend: :CompetitionID heeft geen waarde.")));
      query->SetParamAsInteger(QStringLiteral("CompetitionID"), *competition);
    }
    fetched.RowsAffected = query->Execute();
    const int columns = query->GetFieldCount();
    for (int column = 0; column < columns; ++column)
      fetched.Names.append(query->GetFieldName(column));
    if (columns > 0)
    {
      while (!query->Eof())
      {
        QVariantList row;
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
          row.append(ColumnValue(*query, column, fetched.Names.at(column)));
        fetched.Rows.push_back(std::move(row));
        query->Next();
      }
    }
    query->Close();
    scope.Commit();
  }
  catch (...)
  {
    // The scope has rolled the statement back by now.
    QString message;
    try
    {
      throw;
    }
    catch (const Exception &e)
    {
      message = e.Message();
    }
    catch (const std::exception &e)
    {
      message = QString::fromLocal8Bit(e.what());
    }
    throw Exception(message + QStringLiteral("\r\n\r\n") +
                    KTexts.GetText(QStringLiteral("MessageRolledBack"),
                                   QStringLiteral("De transactie is teruggedraaid: er is niets gewijzigd.")));
  }
  return fetched;
}

} // namespace

TfrmAdminAdvanced::TfrmAdminAdvanced(TFwCustomSQLConnection &connection, QWidget *parent)
    : QDialog(parent), FConnection(connection),
      FCdsData(std::make_unique<TCvClientDataset>(QStringLiteral("cdsData")))
{
  setObjectName(KFormName);
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Advanced admin control")));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);

  FPnlQuery = new QWidget(this);
  FPnlQuery->setObjectName(QStringLiteral("pnlQuery"));
  FPnlQuery->setMinimumHeight(45);
  FSmSQL = new QPlainTextEdit(FPnlQuery);
  FSmSQL->setObjectName(QStringLiteral("smSQL"));
  QFont courier(QStringLiteral("Courier New"));
  courier.setStyleHint(QFont::Monospace);
  FSmSQL->setFont(courier);
  FSmSQL->setLineWrapMode(QPlainTextEdit::NoWrap);
  FBtnExecute = new QPushButton(
      KTexts.GetText(QStringLiteral("btnExecute.Caption"), QStringLiteral("Execute")), FPnlQuery);
  FBtnExecute->setObjectName(QStringLiteral("btnExecute"));
  FBtnExecute->setAutoDefault(false);
  connect(FBtnExecute, &QPushButton::clicked, this, &TfrmAdminAdvanced::btnExecuteClick);
  auto *queryLayout = new QHBoxLayout(FPnlQuery);
  queryLayout->setContentsMargins(0, 0, 0, 0);
  queryLayout->addWidget(FSmSQL, 1);
  queryLayout->addWidget(FBtnExecute, 0, Qt::AlignTop);

  FGrdData = new TCvDBGrid(this);
  FGrdData->setObjectName(QStringLiteral("grdData"));
  FGrdData->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrdData->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrdData->SetRegRootKey(QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\") + KFormName);
  FGrdData->SetRegSection(QStringLiteral("AdminAdvanced"));
  FGrdData->SetDataSet(FCdsData.get());

  FSplitter = new QSplitter(Qt::Vertical, this);
  FSplitter->setObjectName(QStringLiteral("Splitter"));
  FSplitter->setChildrenCollapsible(false);
  FSplitter->addWidget(FPnlQuery);
  FSplitter->addWidget(FGrdData);
  FSplitter->setStretchFactor(1, 1);

  FStatusBar = new QStatusBar(this);
  FStatusBar->setObjectName(QStringLiteral("StatusBar"));
  FStatusBar->setSizeGripEnabled(false);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->addWidget(FSplitter, 1);
  layout->addWidget(FStatusBar);
  resize(800, 560);
  LoadStoredValues();
}

TfrmAdminAdvanced::~TfrmAdminAdvanced()
{
  // The grid goes with the dialog's children; it must not outlive its dataset.
  FGrdData->SetDataSet(nullptr);
}

QString TfrmAdminAdvanced::DefaultSQL()
{
  return QStringLiteral(
      "SELECT p.RegisterID, s.LastName, s.FirstName, cl.ClubName, cl.ClubCity,\n"
      "  cd.DisciplineCode, cd.Description AS DisciplineDescription,\n"
      "  ca.CategoryCode, ca.Description AS CategoryDescription,\n"
      "  k.ClassCode, k.Description AS ClassDescription,\n"
      "  pt.Total\n"
      "FROM Competitions c\n"
      "  JOIN Participants p ON p.CompetitionID = c.CompetitionID\n"
      "  JOIN Shooters s ON s.ShooterID = p.ShooterID\n"
      "  LEFT JOIN Clubs cl ON cl.ClubID = p.ClubID\n"
      "  JOIN CompetitionDisciplines cd ON cd.CompetitionDisciplineID = p.CompetitionDisciplineID\n"
      "  LEFT JOIN Classes k ON k.ClassID = p.ClassID\n"
      "  LEFT JOIN Categories ca ON ca.CategoryID = k.CategoryID\n"
      "  LEFT JOIN PersonalTotals pt ON pt.ParticipantID = p.ParticipantID AND pt.TotalNumber = 0\n"
      "WHERE c.CompetitionID = :CompetitionID\n"
      "ORDER BY s.LastName, s.FirstName");
}

void TfrmAdminAdvanced::LoadStoredValues()
{
  const TRegistry storage(KStorageKey);
  const QString lines = storage.ReadString(QStringLiteral("smSQL.Lines"));
  FSmSQL->setPlainText(lines.isEmpty() ? DefaultSQL() : lines);
  int height = 0;
  try
  {
    height = storage.ReadInteger(QStringLiteral("pnlQuery.Height"), 0);
  }
  catch (const ERegistryException &)
  {
    height = 0;
  }
  if (height < FPnlQuery->minimumHeight())
    height = 160;
  FSplitter->setSizes({height, qMax(100, this->height() - height)});
}

void TfrmAdminAdvanced::SaveStoredValues()
{
  TRegistry storage(KStorageKey);
  storage.WriteString(QStringLiteral("smSQL.Lines"), FSmSQL->toPlainText());
  storage.WriteInteger(QStringLiteral("pnlQuery.Height"), FPnlQuery->height());
  storage.Flush();
  FGrdData->SaveSettings();
}

void TfrmAdminAdvanced::done(int result)
{
  try
  {
    SaveStoredValues();
  }
  catch (const Exception &e)
  {
    ShowExceptionMessage(e);
  }
  QDialog::done(result);
}

void TfrmAdminAdvanced::ExecuteSQL()
{
  auto fetched = std::make_shared<TFetchedRows>(RunQuery(FConnection, FSmSQL->toPlainText()));
  FCdsData->Close();
  FCdsData->SetProvider([fetched](TCvClientDataset &dataSet)
                        { FillDatasetFromRows(dataSet, fetched->Names, fetched->Rows); });
  FCdsData->Open();
  FGrdData->LoadSettings();
  if (fetched->Names.isEmpty())
    FStatusBar->showMessage(
        KTexts.GetText(QStringLiteral("MessageRowsAffected"), QStringLiteral("Rijen gewijzigd: ")) +
        QString::number(fetched->RowsAffected));
  else
    FStatusBar->showMessage(KTexts.GetText(QStringLiteral("MessageRecordCount"), QStringLiteral("Rijen: ")) +
                            QString::number(FCdsData->RecordCount()));
}

void TfrmAdminAdvanced::btnExecuteClick()
{
  try
  {
    ExecuteSQL();
  }
  catch (const Exception &e)
  {
    ShowExceptionMessage(e);
  }
}

void TfrmAdminAdvanced::Execute()
{
  Execute(VnDatabase().GetConnection());
}

void TfrmAdminAdvanced::Execute(TFwCustomSQLConnection &connection)
{
  TfrmAdminAdvanced form(connection, QApplication::activeWindow());
  form.exec();
}
