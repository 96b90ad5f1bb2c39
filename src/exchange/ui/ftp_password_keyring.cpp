/*
 * Keeps the live export's FTP password in the desktop keyring through QtKeychain jobs, one entry
 * per user and host under a single service name. Each call first checks for a session bus. Without
 * one, or in a build without keyring support, probing reports false at once and reading and
 * writing do nothing. Jobs run asynchronously, delete themselves when finished and have the
 * library's plain-text fallback turned off, so results reach the caller only through the
 * callbacks.
 */
#include "exchange/ui/ftp_password_keyring.h"

#ifdef VINTER_HAVE_QTKEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace
{
[[maybe_unused]] const QString KService = QStringLiteral("Vinter live export");

[[maybe_unused]] QString Key(const QString &host, const QString &user)
{
  return QStringLiteral("ftp://") + user + u'@' + host;
}
} // namespace

bool FtpKeyringAvailable()
{
#ifdef VINTER_HAVE_QTKEYCHAIN
  // The keyring lives on the session bus; without a session there is none
  // to ask, and asking would only wait.
  return qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
#else
  return false;
#endif
}

void ProbeFtpKeyring(std::function<void(bool available)> done)
{
#ifdef VINTER_HAVE_QTKEYCHAIN
  if (!FtpKeyringAvailable())
  {
    done(false);
    return;
  }
  // A key nobody writes: a keyring that runs answers "not found".
  auto *job = new QKeychain::ReadPasswordJob(KService);
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  job->setKey(QStringLiteral("probe"));
  QObject::connect(job, &QKeychain::Job::finished,
                   [done = std::move(done)](QKeychain::Job *finished)
                   {
                     // EntryNotFound counts as available because it shows the keyring service
                     // answered. Any other error reports false.
                     const QKeychain::Error error = finished->error();
                     done(error == QKeychain::NoError || error == QKeychain::EntryNotFound);
                   });
  job->start();
#else
  done(false);
#endif
}

void ReadFtpPassword(const QString &host, const QString &user, std::function<void(const QString &)> found)
{
#ifdef VINTER_HAVE_QTKEYCHAIN
  if (!FtpKeyringAvailable() || host.isEmpty() || user.isEmpty())
    return;
  auto *job = new QKeychain::ReadPasswordJob(KService);
  job->setAutoDelete(true);
  // Never the library's plain-text fallback in a settings file.
  job->setInsecureFallback(false);
  job->setKey(Key(host, user));
  QObject::connect(job, &QKeychain::Job::finished,
                   [found = std::move(found)](QKeychain::Job *done)
                   {
                     const auto *read = static_cast<QKeychain::ReadPasswordJob *>(done);
                     // An empty stored text counts as no password, so found is never called with
                     // an empty string.
                     if (read->error() == QKeychain::NoError && !read->textData().isEmpty())
                       found(read->textData());
                   });
  job->start();
#else
  Q_UNUSED(host);
  Q_UNUSED(user);
  Q_UNUSED(found);
#endif
}

void WriteFtpPassword(const QString &host, const QString &user, const QString &password)
{
#ifdef VINTER_HAVE_QTKEYCHAIN
  if (!FtpKeyringAvailable() || host.isEmpty() || user.isEmpty() || password.isEmpty())
    return;
  auto *job = new QKeychain::WritePasswordJob(KService);
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  job->setKey(Key(host, user));
  job->setTextData(password);
  job->start();
#else
  Q_UNUSED(host);
  Q_UNUSED(user);
  Q_UNUSED(password);
#endif
}
