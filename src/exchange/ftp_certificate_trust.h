#pragma once

// FTP server certificates that the user trusted although no certificate
// authority vouches for them (self-signed ones, as small web hosts have):
// per host the pin of the certificate's public key, kept in the local
// settings. Only the key is kept, never a login.

#include "exchange/ftp_client.h"

#include <QString>

// The pin trusted for the host ("name" or "name:port"); empty when none.
QString TrustedFtpKeyPin(const QString &host);
// Keeps the certificate's key as trusted for its host.
void TrustFtpCertificate(const TFtpCertificate &certificate);
// The question that shows the certificate (host, fingerprint, validity).
QString FtpCertificateQuestion(const TFtpCertificate &certificate);
// Asks the user (Yes/No, No the default) and keeps the trust on Yes.
bool AskToTrustFtpCertificate(const TFtpCertificate &certificate);
