/*
 * Keeps, per host, the SHA-256 public-key pin of an FTP certificate the user accepted, in one
 * registry key whose value names are host strings. TrustedFtpKeyPin reads a pin back and accepts
 * only values in the "sha256//" form, so anything else counts as not trusted.
 * AskToTrustFtpCertificate shows the certificate's details and stores the pin only when the answer
 * is Yes.
 */
#include "exchange/ftp_certificate_trust.h"

#include "app/message_boxes.h"
#include "app/registry.h"

namespace
{
const QString KTrustKey = QStringLiteral("Software\\Corvane\\Vinter\\LocalSettings\\FtpTrustedCertificates");

// Trimmed and lower-cased, so " Ftp.Example.org " and "ftp.example.org" share one stored pin; a
// port stays part of the key, so each port has its own pin.
QString HostKey(const QString &host)
{
  return host.trimmed().toLower();
}

QString DateText(const QDateTime &value)
{
  return value.isValid() ? value.toLocalTime().toString(QStringLiteral("dd-MM-yyyy HH:mm"))
                         : QStringLiteral("-");
}
} // namespace

QString TrustedFtpKeyPin(const QString &host)
{
  if (HostKey(host).isEmpty())
    return QString();
  const TRegistry registry(KTrustKey);
  const QString pin = registry.ReadString(HostKey(host));
  return pin.startsWith(QStringLiteral("sha256//")) ? pin : QString();
}

void TrustFtpCertificate(const TFtpCertificate &certificate)
{
  if (HostKey(certificate.Host).isEmpty() || !certificate.PublicKeyPin.startsWith(QStringLiteral("sha256//")))
    return;
  TRegistry registry(KTrustKey);
  registry.WriteString(HostKey(certificate.Host), certificate.PublicKeyPin);
  registry.Flush();
}

QString FtpCertificateQuestion(const TFtpCertificate &certificate)
{
  return QStringLiteral("Het certificaat van de FTP-server wordt niet vertrouwd.\n\n"
                        "Server: %1\nUitgegeven aan: %2\nUitgegeven door: %3\n"
                        "Vingerafdruk (SHA-256): %4\nGeldig van %5 tot %6\n\n"
                        "Dit certificaat voor deze server vertrouwen?")
      .arg(certificate.Host, certificate.Subject, certificate.Issuer, certificate.Fingerprint,
           DateText(certificate.ValidFrom), DateText(certificate.ValidTo));
}

bool AskToTrustFtpCertificate(const TFtpCertificate &certificate)
{
  if (AskQuestion(FtpCertificateQuestion(certificate), true) != mrYes)
    return false;
  TrustFtpCertificate(certificate);
  return true;
}
