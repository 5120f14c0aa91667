#pragma once

#include <QString>
#include <QStringList>

// Mail through the shop's own SMTP account over implicit TLS (smtps, port 465), with the server's
// certificate and host name verified. The account lives in section "MAIL" of "Ayarlar.ini":
//   SmtpSunucu, SmtpPort (465), GonderenAdres (sender, login and reply-to), SabitAdres (fixed
//   mailbox; empty adds no recipient), MailSifre (scrambled with kxKodla), PingSunucusu (echo target
//   of the internet check; default the SMTP server), SmtpSertifika (a CA file to trust instead of the
//   system's, for a shop's own server), HesapGuvenlikSayfasi (the page opened after a refused
//   provider login; empty opens nothing).
// Notices, dialogs and the error-log entry are those of the mail run: the wait notice, a success or
// failure notice, a warning dialog when connecting or signing in fails, and one "Mail Gönderimi"
// log entry (the Turkish sentence first) when connecting, signing in or sending fails. Attachments
// over 20 MB in total are refused. Each attachment goes with the registered MIME type of its name
// (application/pdf for a PDF). *sonuc receives the outcome text (empty after a connect or sign-in
// failure). SabitAdres receives the mail when the recipient is empty, or always when it is the
// sender's own address.
void kxMailGonder(const QString &konu, const QString &govde, const QString &alici, const QStringList &ekler,
                  QString *sonuc = nullptr);

// The message as it goes to the server (exposed for tests): headers and the MIME body.
QByteArray kxMailIcerigi(const QString &konu, const QString &govde, const QStringList &alicilar,
                         const QStringList &ekler);

// The program-wide day-end mail recipient, set by the end-of-day report and used by the report
// runner's mail mode.
QString kxGunSonuMailAdresi();
void kxGunSonuMailAdresiAta(const QString &adres);
