#pragma once

// The FTP password of the live export in the desktop's keyring, where one
// runs; never in the program's settings. Without a keyring (or a build
// without keyring support) nothing is kept beyond the process.

#include <QString>

#include <functional>

// Whether a keyring can be asked at all (a desktop session is running).
bool FtpKeyringAvailable();
// Finds out whether a keyring service answers; done is called (at once when
// there is no desktop session, else later on the main thread) with the
// answer. Without one the password is kept for the session only.
void ProbeFtpKeyring(std::function<void(bool available)> done);
// Asks for the password of user at host; found is called (later, on the
// main thread) only when the keyring holds one.
void ReadFtpPassword(const QString &host, const QString &user, std::function<void(const QString &)> found);
// Keeps the password of user at host in the keyring.
void WriteFtpPassword(const QString &host, const QString &user, const QString &password);
