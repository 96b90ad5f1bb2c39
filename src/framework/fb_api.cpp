/*
 * Provides process-wide master, util and provider interfaces, each created once on first use
 * through function-local statics. Client status vectors are turned into EFirebirdError:
 * ErrorFromStatus collects the gds codes, joins every line that fb_interpret yields, and adds the
 * SQLSTATE. Raise throws that error; RaiseOn also marks an attached connection lost when the error
 * is network-class.
 */
#include "framework/fb_api.h"

#include <QFile>

#include <mutex>

namespace FbApi
{

Firebird::IMaster *Master()
{
  static Firebird::IMaster *master = Firebird::fb_get_master_interface();
  return master;
}

Firebird::IUtil *Util()
{
  static Firebird::IUtil *util = Master()->getUtilInterface();
  return util;
}

Firebird::IProvider *Provider()
{
  // The dispatcher lives as long as the process; the client library shuts
  // its engine down at exit.
  static Firebird::IProvider *provider = Master()->getDispatcher();
  return provider;
}

namespace
{

QString DecodeMessage(const char *text)
{
  const QByteArray bytes(text);
  QString decoded = QString::fromUtf8(bytes);
  // An invalid UTF-8 byte shows up as a replacement character; Latin-1 then decodes every byte
  // without failing.
  if (decoded.contains(QChar::ReplacementCharacter))
    decoded = QString::fromLatin1(bytes);
  return decoded;
}

} // namespace

EFirebirdError ErrorFromStatus(Firebird::IStatus *status)
{
  const ISC_STATUS *vector = status->getErrors();

  std::vector<long> codes;
  // Each entry is a kind followed by its argument, and a counted string has two argument slots.
  // Only the gds kinds add a code.
  for (const ISC_STATUS *p = vector; *p != isc_arg_end;)
  {
    const ISC_STATUS kind = *p++;
    if (kind == isc_arg_gds)
      codes.push_back(long(*p));
    // A counted string carries its length and its pointer.
    p += kind == isc_arg_cstring ? 2 : 1;
  }

  QString message;
  char buffer[1024];
  const ISC_STATUS *cursor = vector;
  // fb_interpret advances the cursor one message at a time; the lines are joined with a newline
  // and a dash, as isql prints them.
  while (fb_interpret(buffer, sizeof(buffer), &cursor))
  {
    if (!message.isEmpty())
      message += QStringLiteral("\n-");
    message += DecodeMessage(buffer);
  }
  if (message.isEmpty())
    message = QStringLiteral("Unknown Firebird error");

  char state[FB_SQLSTATE_SIZE] = {};
  fb_sqlstate(state, vector);
  return EFirebirdError(message, std::move(codes), QString::fromLatin1(state));
}

void Raise(const Firebird::FbException &e)
{
  throw ErrorFromStatus(e.getStatus());
}

void RaiseOn(TFbAttachment::TImpl *attachment, const Firebird::FbException &e)
{
  EFirebirdError error = ErrorFromStatus(e.getStatus());
  // With no attachment, an attachment already without a handle, or an error that is not
  // network-class, the error is thrown unchanged.
  if (!attachment || !attachment->Handle || !error.IsNetworkError())
    throw error;
  // The flag is set before the throw so that ConnectionLost reports it right away.
  attachment->Lost = true;
  throw EFirebirdError(EFirebirdError::ConnectionLostText() + QStringLiteral("\n-") + error.Message(),
                       error.Codes(), error.SqlState());
}

QByteArray PathBytes(const QString &path)
{
  return QFile::encodeName(path);
}

} // namespace FbApi
