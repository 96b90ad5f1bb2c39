/*
 * TFbAttachment wraps one client attachment. Attach and Create build a parameter block through
 * FillDpb, which also settles the connection character set and dialect, open the database through
 * the provider, and record these values in TImpl. The statements and transactions listed in
 * TImpl's sets are released before the attachment closes. The destructor clears their back
 * pointers so that none keeps pointing at a destroyed TImpl. Server calls on an open attachment go
 * through CallOn, so a network failure is flagged as a lost connection.
 */
#include "framework/fb_attachment.h"

#include "framework/fb_api.h"
#include "framework/fb_charset.h"

#include <array>

namespace
{

// One known connection parameter: its name without prefix, its tag, and whether its value is
// parsed as an integer.
struct TDpbName
{
  const char *Name;
  unsigned char Tag;
  bool IsNumber;
};

// The connection parameters the client accepts by name.
constexpr std::array<TDpbName, 16> KDpbNames = {{
    {"user_name", isc_dpb_user_name, false},
    {"password", isc_dpb_password, false},
    {"lc_ctype", isc_dpb_lc_ctype, false},
    {"sql_role_name", isc_dpb_sql_role_name, false},
    {"sql_dialect", isc_dpb_sql_dialect, true},
    {"num_buffers", isc_dpb_num_buffers, true},
    {"connect_timeout", isc_dpb_connect_timeout, true},
    {"force_write", isc_dpb_force_write, true},
    {"no_garbage_collect", isc_dpb_no_garbage_collect, true},
    {"process_name", isc_dpb_process_name, false},
    {"no_db_triggers", isc_dpb_no_db_triggers, true},
    {"page_size", isc_dpb_page_size, true},
    {"set_db_charset", isc_dpb_set_db_charset, false},
    {"set_db_sql_dialect", isc_dpb_set_db_sql_dialect, true},
    {"sweep_interval", isc_dpb_sweep_interval, true},
    {"dummy_packet_interval", isc_dpb_dummy_packet_interval, true},
}};

const TDpbName *FindDpbName(const QString &name)
{
  // The lookup ignores case, and the "isc_dpb_" prefix is optional, so "ISC_DPB_User_Name" finds
  // user_name.
  QString key = name.trimmed().toLower();
  if (key.startsWith(QLatin1String("isc_dpb_")))
    key = key.mid(8);
  for (const auto &entry : KDpbNames)
    if (key == QLatin1String(entry.Name))
      return &entry;
  return nullptr;
}

// Owns a parameter block builder for the duration of one call.
class TDpb
{
public:
  // Builder errors become EFirebirdError through Call. The destructor disposes the builder on
  // every path once construction has succeeded.
  TDpb()
  {
    FBuilder = FbApi::Call(
        [](auto *st) { return FbApi::Util()->getXpbBuilder(st, Firebird::IXpbBuilder::DPB, nullptr, 0); });
  }
  ~TDpb() { FBuilder->dispose(); }
  TDpb(const TDpb &) = delete;
  TDpb &operator=(const TDpb &) = delete;

  void AddString(unsigned char tag, const QByteArray &value)
  {
    FbApi::Call([&](auto *st) { FBuilder->insertBytes(st, tag, value.constData(), unsigned(value.size())); });
  }
  void AddInt(unsigned char tag, int value)
  {
    FbApi::Call([&](auto *st) { FBuilder->insertInt(st, tag, value); });
  }
  // Length and Buffer read the builder's current contents, so they are meant to be called after
  // every Add.
  unsigned Length()
  {
    return FbApi::Call([&](auto *st) { return FBuilder->getBufferLength(st); });
  }
  const unsigned char *Buffer()
  {
    return FbApi::Call([&](auto *st) { return FBuilder->getBuffer(st); });
  }

private:
  Firebird::IXpbBuilder *FBuilder = nullptr;
};

// What the connection ends up with; Attach and Create copy it into TImpl once the attachment is
// open.
struct TConnectSetup
{
  int CharsetId = TFbCharset::Utf8;
  int Dialect = 3;
};

TConnectSetup FillDpb(TDpb &dpb, const TFbParams &params)
{
  TConnectSetup setup;
  // An empty lc_ctype yields UTF8, which stays the default when no lc_ctype parameter is given.
  QString charset = TFbAttachment::EffectiveCharacterSet(QString());
  for (const auto &param : params)
  {
    const TDpbName *entry = FindDpbName(param.first);
    if (!entry)
      throw EFirebirdError(QStringLiteral("Unknown connection parameter \"%1\"").arg(param.first));
    // lc_ctype is not written here; the last one given wins and is written once at the end, after
    // it has been checked.
    if (entry->Tag == isc_dpb_lc_ctype)
    {
      charset = TFbAttachment::EffectiveCharacterSet(param.second);
      continue;
    }
    if (entry->IsNumber)
    {
      bool ok = false;
      // Blanks around the value are allowed, so " 3 " gives 3; "3a" throws with the parameter's
      // name.
      const int value = param.second.trimmed().toInt(&ok);
      if (!ok)
        throw EFirebirdError(QStringLiteral("Invalid value \"%1\" of connection parameter \"%2\"")
                                 .arg(param.second, param.first));
      // The dialect is also remembered, since ExecuteImmediate passes it with every statement.
      if (entry->Tag == isc_dpb_sql_dialect)
        setup.Dialect = value;
      dpb.AddInt(entry->Tag, value);
    }
    else
      dpb.AddString(entry->Tag, param.second.toUtf8());
  }
  // An unknown name gives -1 and throws. A known set that is not Supported, such as one with no
  // codec in this Qt, throws too.
  setup.CharsetId = TFbCharset::IdByName(charset);
  if (setup.CharsetId < 0 || !TFbCharset::Supported(setup.CharsetId))
    throw EFirebirdError(QStringLiteral("Character set \"%1\" is not supported").arg(charset));
  // The table's name for the id is sent, not the text as typed.
  dpb.AddString(isc_dpb_lc_ctype, TFbCharset::NameById(setup.CharsetId).toLatin1());
  return setup;
}

} // namespace

Firebird::IAttachment *TFbAttachment::TImpl::Checked() const
{
  if (!Handle)
    throw EFirebirdError(QStringLiteral("Database is not attached"));
  return Handle;
}

TFbAttachment::TFbAttachment() : FImpl(std::make_unique<TImpl>())
{
  FImpl->Owner = this;
}

TFbAttachment::~TFbAttachment()
{
  try
  {
    Detach();
  }
  catch (...)
  {
    // The handle is gone either way; nothing more to do in a destructor.
  }
  for (TFbTransaction::TImpl *t : FImpl->Transactions)
    t->Attachment = nullptr;
  for (TFbStatement::TImpl *s : FImpl->Statements)
    s->Attachment = nullptr;
}

void TFbAttachment::Attach(const QString &database, const TFbParams &params)
{
  // A second Attach is refused. Handle is set only after attachDatabase succeeds, so a failure
  // leaves the object detached and unchanged.
  if (FImpl->Handle)
    throw EFirebirdError(QStringLiteral("Database is already attached"));
  TDpb dpb;
  const TConnectSetup setup = FillDpb(dpb, params);
  const QByteArray path = FbApi::PathBytes(database);
  FImpl->Handle = FbApi::Call(
      [&](auto *st)
      { return FbApi::Provider()->attachDatabase(st, path.constData(), dpb.Length(), dpb.Buffer()); });
  FImpl->Database = database;
  FImpl->CharsetId = setup.CharsetId;
  FImpl->Dialect = setup.Dialect;
  // A fresh attachment starts with its lost flag cleared.
  FImpl->Lost = false;
}

void TFbAttachment::Create(const QString &database, const TFbParams &params, const TFbCreateOptions &options)
{
  if (FImpl->Handle)
    throw EFirebirdError(QStringLiteral("Database is already attached"));
  TDpb dpb;
  const TConnectSetup setup = FillDpb(dpb, params);
  dpb.AddInt(isc_dpb_page_size, options.PageSize);
  dpb.AddInt(isc_dpb_set_db_sql_dialect, options.Dialect);
  if (!options.DefaultCharacterSet.isEmpty())
    dpb.AddString(isc_dpb_set_db_charset, options.DefaultCharacterSet.toLatin1());
  const QByteArray path = FbApi::PathBytes(database);
  FImpl->Handle = FbApi::Call(
      [&](auto *st)
      { return FbApi::Provider()->createDatabase(st, path.constData(), dpb.Length(), dpb.Buffer()); });
  FImpl->Database = database;
  FImpl->CharsetId = setup.CharsetId;
  // The dialect comes from the options, not from an sql_dialect parameter.
  FImpl->Dialect = options.Dialect;
  FImpl->Lost = false;
}

void TFbAttachment::Detach()
{
  if (!FImpl->Handle)
    return;
  // Statement handles go first, then transactions are abandoned, and both happen before the
  // attachment itself closes.
  for (TFbStatement::TImpl *s : FImpl->Statements)
    s->ReleaseHandles();
  for (TFbTransaction::TImpl *t : FImpl->Transactions)
    t->Abandon();
  Firebird::IAttachment *handle = FImpl->Handle;
  // The handle is cleared before detach, so the object counts as detached even when detach throws.
  FImpl->Handle = nullptr;
  FImpl->Lost = false;
  FbApi::TStatus status;
  try
  {
    // detach releases the interface when it succeeds.
    handle->detach(status.Get());
  }
  catch (const Firebird::FbException &e)
  {
    // On failure the interface is released explicitly, then the server's error is raised.
    handle->release();
    FbApi::Raise(e);
  }
}

void TFbAttachment::Drop()
{
  // Checked throws when the object is not attached.
  Firebird::IAttachment *handle = FImpl->Checked();
  for (TFbStatement::TImpl *s : FImpl->Statements)
    s->ReleaseHandles();
  for (TFbTransaction::TImpl *t : FImpl->Transactions)
    t->Abandon();
  // dropDatabase releases the interface when it succeeds.
  FbApi::Call([&](auto *st) { handle->dropDatabase(st); });
  FImpl->Handle = nullptr;
}

bool TFbAttachment::Attached() const
{
  return FImpl->Handle != nullptr;
}

bool TFbAttachment::ConnectionLost() const
{
  return FImpl->Handle != nullptr && FImpl->Lost;
}

const QString &TFbAttachment::Database() const
{
  return FImpl->Database;
}

QString TFbAttachment::CharacterSet() const
{
  return TFbCharset::NameById(FImpl->CharsetId);
}

int TFbAttachment::CharacterSetId() const
{
  return FImpl->CharsetId;
}

int TFbAttachment::Dialect() const
{
  return FImpl->Dialect;
}

void TFbAttachment::ExecuteImmediate(TFbTransaction &transaction, const QString &sql)
{
  Firebird::IAttachment *handle = FImpl->Checked();
  Firebird::ITransaction *tra = transaction.Impl()->Checked();
  // Passing None as the column set makes the text travel in the connection's character set;
  // unrepresentable characters raise before any call reaches the server.
  const QByteArray text = TFbCharset::Encode(TFbCharset::None, sql, FImpl->CharsetId);
  FbApi::CallOn(FImpl.get(),
                [&](auto *st)
                {
                  handle->execute(st, tra, unsigned(text.size()), text.constData(), unsigned(FImpl->Dialect),
                                  nullptr, nullptr, nullptr, nullptr);
                });
}

QString TFbAttachment::ConnectionString(const QString &server, const QString &database)
{
  // An empty server gives the path alone; otherwise "host/port" and the path are joined by a
  // colon.
  return server.isEmpty() ? database : server + QLatin1Char(':') + database;
}

QString TFbAttachment::EffectiveCharacterSet(const QString &lcCtype)
{
  const QString trimmed = lcCtype.trimmed();
  // An empty value or NONE in any case gives UTF8; anything else is trimmed and upper-cased, so "
  // win1252 " gives "WIN1252".
  if (trimmed.isEmpty() || trimmed.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("UTF8");
  return trimmed.toUpper();
}
