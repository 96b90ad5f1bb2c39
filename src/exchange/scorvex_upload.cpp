/*
 * Sends a competition's entry data to a web service as JSON commands, one HTTP POST per command.
 * Upload first clears the five tables. Then, for the disciplines, categories, countries and
 * participants in that order, it runs a query in a read-only transaction of its own, turns the
 * columns and rows into an insert command and posts it. The competition title goes into the info
 * table last. Clear empties the tables and writes only the title. OnCommand receives each
 * command's description before it is sent, and OnLog receives the service's answer line by line.
 * An HTTP error status is logged and the sequence goes on, while any other failure throws and
 * stops the remaining commands.
 */
#include "exchange/scorvex_upload.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

#include "app/message_texts.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"

namespace
{
// Puts the parts of an insert command on separate lines; JSON allows this whitespace between its
// tokens.
const QString KCRLF = QStringLiteral("\r\n");
const QString KInfoTable = QStringLiteral("scx_entry_info");
const QString KParticipantsTable = QStringLiteral("scx_entry_participants");
const QString KCountriesTable = QStringLiteral("scx_entry_countries");
const QString KCategoriesTable = QStringLiteral("scx_entry_categories");
const QString KDisciplinesTable = QStringLiteral("scx_entry_disciplines");

// A request that neither answers nor fails stops the sequence instead of
// blocking the dialog for ever.
constexpr int KTransferTimeoutMs = 60000;

// Escapes the text and wraps it in double quotes: a"b becomes "a\"b".
QString Quoted(const QString &text)
{
  return u'"' + TScorvexEntryUpload::EscapeValue(text) + u'"';
}
} // namespace

TScorvexEntryUpload::TScorvexEntryUpload(TFwCustomSQLConnection &connection) : FConnection(connection)
{
}

const QStringList &TScorvexEntryUpload::ClearedTables()
{
  // The order in which ClearAll posts its clear commands.
  static const QStringList tables = {KInfoTable, KParticipantsTable, KCountriesTable, KCategoriesTable,
                                     KDisciplinesTable};
  return tables;
}

QString TScorvexEntryUpload::DefaultURL()
{
  return QStringLiteral("https://www.scorvex.com/~scorvex/import_vn_data.php");
}

QString TScorvexEntryUpload::EscapeValue(const QString &value)
{
  QString result;
  // Reserves a little extra room for a few escape sequences.
  result.reserve(value.size() + 8);
  for (const QChar c : value)
  {
    switch (c.unicode())
    {
    case u'"':
      result += QStringLiteral("\\\"");
      break;
    case u'\\':
      result += QStringLiteral("\\\\");
      break;
    case u'\n':
      result += QStringLiteral("\\n");
      break;
    case u'\r':
      result += QStringLiteral("\\r");
      break;
    case u'\t':
      result += QStringLiteral("\\t");
      break;
    case u'\b':
      result += QStringLiteral("\\b");
      break;
    case u'\f':
      result += QStringLiteral("\\f");
      break;
    default:
      if (c.unicode() < 0x20)
        result += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
      else
        result += c;
    }
  }
  return result;
}

QString TScorvexEntryUpload::ClearCommand(const QString &table)
{
  // For table T this gives {"table": {"name":"T", "actions": [{"action":"clear"}] }}.
  return QStringLiteral("{\"table\": {\"name\":") + Quoted(table) +
         QStringLiteral(", \"actions\": [{\"action\":\"clear\"}] }}");
}

QString TScorvexEntryUpload::TitleCommand(const QString &title)
{
  return QStringLiteral("{\"table\": {\"name\":\"scx_entry_info\", \"fields\": [\"competitiontitle\"], "
                        "\"actions\": [{\"action\":\"insert\", \"data\": [{\"competitiontitle\":") +
         Quoted(title) + QStringLiteral("}]}] }}");
}

QString TScorvexEntryUpload::InsertCommand(const QString &table, const QStringList &fields,
                                           const std::vector<TRow> &rows)
{
  QString command = QStringLiteral("{\"table\": {\"name\":") + Quoted(table) + KCRLF;
  // Without fields the "fields" member is left out, and without rows the "actions" member is, so a
  // query with no rows sends only the table name.
  if (!fields.isEmpty())
  {
    QStringList names;
    for (const QString &field : fields)
      names << Quoted(field);
    command += QStringLiteral(", \"fields\": [") + names.join(QStringLiteral(", ")) + u']' + KCRLF;
  }
  if (!rows.empty())
  {
    QStringList objects;
    for (const TRow &row : rows)
    {
      QStringList members;
      for (int i = 0; i < fields.size(); ++i)
      {
        // A row shorter than the field list gives null for the missing values, and values past the
        // last field are ignored.
        const QVariant value = static_cast<size_t>(i) < row.size() ? row[static_cast<size_t>(i)] : QVariant();
        // Every non-null value is sent as a JSON string, numbers included: fields [id, name] and
        // row [1, NULL] give {"id":"1", "name":null}.
        members << Quoted(fields[i]) + u':' +
                       (value.isNull() ? QStringLiteral("null") : Quoted(value.toString()));
      }
      objects << u'{' + members.join(QStringLiteral(", ")) + u'}';
    }
    command += QStringLiteral(", \"actions\": [{\"action\":\"insert\", \"data\": [") +
               objects.join(QStringLiteral(", ")) + QStringLiteral("]}]") + KCRLF;
  }
  // Closes the table object and then the outer object.
  command += QStringLiteral(" }") + KCRLF + u'}';
  return command;
}

QString TScorvexEntryUpload::DisciplinesSQL(int competitionID)
{
  // Only disciplines that some participant of this competition is entered in; the ID is inserted
  // into the text as an integer.
  return QStringLiteral("SELECT   cd.COMPETITIONDISCIPLINEID AS \"disciplineid\",   cd.DESCRIPTION AS "
                        "\"description\" FROM   COMPETITIONDISCIPLINES cd WHERE   EXISTS(SELECT 1 FROM "
                        "PARTICIPANTS p WHERE p.COMPETITIONDISCIPLINEID = cd.COMPETITIONDISCIPLINEID and "
                        "p.COMPETITIONID = %1) ORDER BY   cd.COMPETITIONDISCIPLINEID ")
      .arg(competitionID);
}

QString TScorvexEntryUpload::CategoriesSQL(int competitionID)
{
  // Categories are reached through the classes of this competition's participants, one result row
  // per such class.
  return QStringLiteral(
             "SELECT   cat.CATEGORYID AS \"categoryid\",   cat.DESCRIPTION AS \"description\" FROM "
             "  CLASSES cla   JOIN CATEGORIES cat ON (cat.CATEGORYID = cla.CATEGORYID) WHERE   "
             "EXISTS(SELECT 1 FROM PARTICIPANTS p WHERE p.CLASSID = cla.CLASSID and "
             "p.COMPETITIONID = %1) ORDER BY   cat.CATEGORYID ")
      .arg(competitionID);
}

QString TScorvexEntryUpload::CountriesSQL(int competitionID)
{
  // The clubs of the participants are sent as the service's countries, with CLUBID as countryid.
  return QStringLiteral("SELECT   c.CLUBID AS \"countryid\",   c.CLUBNAME AS \"name\" FROM   CLUBS c WHERE   "
                        "EXISTS(SELECT 1 FROM PARTICIPANTS p WHERE p.CLUBID = c.CLUBID and p.COMPETITIONID = "
                        "%1) ORDER BY   c.CLUBID ")
      .arg(competitionID);
}

QString TScorvexEntryUpload::ParticipantsSQL(int competitionID)
{
  // Each participant's club goes out as countryid, and the category comes through the
  // participant's class.
  return QStringLiteral(
             "SELECT   p.PARTICIPANTID AS \"participantid\",   s.FIRSTNAME AS \"givenname\",   s.LASTNAME AS "
             "\"familyname\",   p.CLUBID AS \"countryid\",   p.COMPETITIONDISCIPLINEID AS \"disciplineid\",  "
             " "
             "cat.CATEGORYID AS \"categoryid\",   p.REGISTERID AS \"registerid\" FROM   PARTICIPANTS p   "
             "JOIN "
             "CLASSES cla ON (cla.CLASSID = p.CLASSID)   JOIN CATEGORIES cat ON (cat.CATEGORYID = "
             "cla.CATEGORYID)   JOIN SHOOTERS s ON (s.SHOOTERID = p.SHOOTERID) WHERE   p.COMPETITIONID = %1 "
             "ORDER BY   p.PARTICIPANTID ")
      .arg(competitionID);
}

QString TScorvexEntryUpload::BuildInsertCommand(const QString &table, const QString &sql)
{
  QStringList fields;
  std::vector<TRow> rows;
  {
    // The query only reads, and the scope is committed once all rows have been copied into fields
    // and rows.
    TFwTransactionScope scope(FConnection, TFwTransactionScope::ReadOnly);
    TFwCustomSQLTransaction *const transaction = &scope.GetTransaction();
    const std::unique_ptr<TFwQuery> query = transaction->CreateQuery(sql);
    query->Open();
    const int count = query->GetFieldCount();
    for (int i = 0; i < count; ++i)
      fields << query->GetFieldName(i);
    for (; !query->Eof(); query->Next())
    {
      TRow row;
      row.reserve(static_cast<size_t>(count));
      for (int i = 0; i < count; ++i)
        row.push_back(query->IsNullAt(i) ? QVariant() : QVariant(query->AsStringAt(i)));
      rows.push_back(std::move(row));
    }
    query->Close();
    scope.Commit();
  }
  return InsertCommand(table, fields, rows);
}

void TScorvexEntryUpload::Log(const QString &text)
{
  // Nothing to do when no log handler is set.
  if (!OnLog)
    return;
  QString lines = text;
  // CR LF is made LF first so each line is reported once: "a\r\nb" gives "a" and "b".
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (const QString &line : lines.split(u'\n'))
    OnLog(line);
}

void TScorvexEntryUpload::Post(const QString &description, const QString &command)
{
  if (OnCommand)
    OnCommand(description);
  // The URL is trimmed and parsed strictly; an invalid URL, one without a host or one whose scheme
  // is not http or https is refused before anything is sent.
  const QUrl url(URL.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() ||
      (url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https")))
    throw EScorvexUploadException(
        GetMessageText(QStringLiteral("InvalidURL"), QStringLiteral("Ongeldige URL: ")) + URL);

  // A new client per command, as every command stands on its own. The
  // default TLS configuration checks the certificate of an https address.
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=utf-8"));
  // A request still open after 60 s is aborted; it ends with no HTTP status and so throws further
  // down.
  request.setTransferTimeout(KTransferTimeoutMs);
  // reply is declared after manager, so it is destroyed first when Post returns.
  std::unique_ptr<QNetworkReply> reply(manager.post(request, command.toUtf8()));
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // The isFinished check avoids waiting for a finished signal that has already been emitted; user
  // input is kept out of the loop while it waits.
  if (!reply->isFinished())
    loop.exec(QEventLoop::ExcludeUserInputEvents);

  const QString body = QString::fromUtf8(reply->readAll());
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (reply->error() == QNetworkReply::NoError)
  {
    if (!body.isEmpty())
      Log(body);
    return;
  }
  // For example, status 500 logs "ERROR HTTP/1.1 500" with the reason phrase, followed by the
  // body.
  if (status.isValid() && status.toInt() >= 300)
  {
    // The service answered with an error status: its answer is logged and
    // the next command may still do its work.
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    Log(QStringLiteral("ERROR HTTP/1.1 %1 %2:").arg(status.toInt()).arg(reason));
    if (!body.isEmpty())
      Log(body);
    return;
  }
  // Any failure without an error status (network, TLS or timeout) throws, and the commands after
  // this one are not sent.
  throw EScorvexUploadException(reply->errorString());
}

void TScorvexEntryUpload::ClearAll()
{
  for (const QString &table : ClearedTables())
    Post(QStringLiteral("clear ") + table, ClearCommand(table));
}

void TScorvexEntryUpload::Clear()
{
  ClearAll();
  Post(QStringLiteral("insert ") + KInfoTable, TitleCommand(Title));
}

void TScorvexEntryUpload::Upload()
{
  ClearAll();
  // Table refers to the namespace-level constants, which outlive this array; the four inserts run
  // in this order.
  const struct
  {
    const QString &Table;
    QString SQL;
  } inserts[] = {
      {KDisciplinesTable, DisciplinesSQL(CompetitionID)},
      {KCategoriesTable, CategoriesSQL(CompetitionID)},
      {KCountriesTable, CountriesSQL(CompetitionID)},
      {KParticipantsTable, ParticipantsSQL(CompetitionID)},
  };
  for (const auto &insert : inserts)
  {
    // The command is built in its own transaction, which has ended before
    // the request goes out.
    const QString command = BuildInsertCommand(insert.Table, insert.SQL);
    Post(QStringLiteral("insert ") + insert.Table, command);
  }
  // The title goes into the info table after every other table has been filled.
  Post(QStringLiteral("insert ") + KInfoTable, TitleCommand(Title));
}
