/*
 * Builds and sends mail over SMTPS with libcurl, taking server, port, sender and password from the
 * MAIL section of the settings. kxMailGonder checks those settings and the recipient list and
 * checks the internet; with attachments over 20 MB it only connects and signs in, otherwise it
 * passes the MIME text built by kxMailIcerigi to curl through the oku read callback. komutIzle
 * watches the SMTP dialogue, so that a failure before MAIL FROM is reported as a connection
 * problem and refused recipients can be named. The outcome goes to the caller's text, a message
 * box and, for failures, the error log.
 */
#include "core/services/mail.h"

#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/report/raporortak.h"
#include "core/services/kabuk.h"
#include "core/settings/ayarlar.h"
#include "core/settings/hatalog.h"
#include "core/text/kodlama.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>
#include <iconv.h>

#include <memory>

namespace {

const QString kxMail = QStringLiteral("MAIL");

// Held only in memory for this process; kxGunSonuMailAdresi and kxGunSonuMailAdresiAta read and
// set it, and kxMailGonder does not use it.
QString gunSonuAdresi;

QString ayar(const char *anahtar, const QString &varsayilan = {})
{
    return kxAyarOku(QLatin1String(anahtar), varsayilan, kxMail);
}

// A header text in the header charset (iso-8859-9) as RFC 2047 encoded words; texts that need no
// encoding stay as they are, and a character that charset lacks falls back to UTF-8.
QByteArray basliKodla(const QString &metin)
{
    // Printable ASCII (32 to 126) goes unencoded; any other character, control characters
    // included, makes the whole text encoded.
    bool ascii = true;
    for (QChar c : metin) {
        if (c.unicode() > 126 || c.unicode() < 32)
            ascii = false;
    }
    if (ascii)
        return metin.toLatin1();
    QByteArray ham;
    QByteArray karakterSeti = "iso-8859-9";
    const QByteArray utf8 = metin.toUtf8();
    iconv_t cd = iconv_open("ISO-8859-9", "UTF-8");
    if (cd != iconv_t(-1)) {
        // Twice the UTF-8 size plus four is room enough, since ISO-8859-9 needs one byte for each
        // character and UTF-8 at least one.
        ham.resize(utf8.size() * 2 + 4);
        char *giris = const_cast<char *>(utf8.constData());
        size_t girisKalan = size_t(utf8.size());
        char *cikis = ham.data();
        size_t cikisKalan = size_t(ham.size());
        // A character missing from ISO-8859-9 makes iconv fail; the buffer is then cleared, which
        // selects UTF-8 below, as does a failed iconv_open.
        if (iconv(cd, &giris, &girisKalan, &cikis, &cikisKalan) == size_t(-1))
            ham.clear();
        else
            ham.resize(ham.size() - qsizetype(cikisKalan));
        iconv_close(cd);
    }
    if (ham.isEmpty()) {
        ham = utf8;
        karakterSeti = "UTF-8";
    }
    // Encoded words stay under 76 characters; with UTF-8 a character is never split between two.
    QByteArray sonuc;
    qsizetype i = 0;
    while (i < ham.size()) {
        // 42 raw bytes become 56 base64 characters, so with "=?iso-8859-9?B?" and "?=" an encoded
        // word is at most 73 characters.
        qsizetype n = std::min<qsizetype>(42, ham.size() - i);
        if (karakterSeti == "UTF-8") {
            // Steps back while the byte after the chunk is a continuation byte (10xxxxxx), so a
            // multibyte character starts the next chunk instead of being split.
            while (i + n < ham.size() && (quint8(ham.at(i + n)) & 0xC0) == 0x80)
                --n;
        }
        // Encoded words after the first go on folded continuation lines, CRLF followed by a space.
        if (!sonuc.isEmpty())
            sonuc += "\r\n ";
        sonuc += "=?" + karakterSeti + "?B?" + ham.mid(i, n).toBase64() + "?=";
        i += n;
    }
    return sonuc;
}

QByteArray base64Satirlari(const QByteArray &veri)
{
    const QByteArray b = veri.toBase64();
    QByteArray sonuc;
    // Base64 text cut into lines of 76 characters, each ended by CRLF.
    for (qsizetype i = 0; i < b.size(); i += 76)
        sonuc += b.mid(i, 76) + "\r\n";
    return sonuc;
}

QByteArray dosyaAdiParametresi(const char *ad, const QString &dosya)
{
    bool ascii = true;
    for (QChar c : dosya) {
        // A quote or backslash would break the quoted form, so they also switch to the encoded
        // form.
        if (c.unicode() > 126 || c.unicode() < 32 || c == QLatin1Char('"') || c == QLatin1Char('\\'))
            ascii = false;
    }
    if (ascii)
        return QByteArray(ad) + "=\"" + dosya.toLatin1() + "\"";
    // The RFC 2231 form: "Fiş.pdf" gives filename*=UTF-8''Fi%C5%9F.pdf.
    return QByteArray(ad) + "*=UTF-8''" + QUrl::toPercentEncoding(dosya);
}

bool satirSonuVar(const QString &s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

QStringList adresler(const QString &metin)
{
    QStringList l;
    // Commas and semicolons both separate; blanks around each address are dropped and empty items
    // skipped, so "a@x; ,b@y" gives two addresses.
    for (QString a : metin.split(QRegularExpression(QStringLiteral("[,;]")))) {
        a = a.trimmed();
        if (!a.isEmpty())
            l.append(a);
    }
    return l;
}

struct Okuma
{
    QByteArray veri;
    qsizetype yer = 0;
};

size_t oku(char *hedef, size_t boyut, size_t adet, void *kullanici)
{
    auto *o = static_cast<Okuma *>(kullanici);
    // Copies as much as curl asks for from the current position; once the text is used up this
    // returns 0, which tells curl the body is complete.
    const size_t n = std::min(boyut * adet, size_t(o->veri.size() - o->yer));
    memcpy(hedef, o->veri.constData() + o->yer, n);
    o->yer += qsizetype(n);
    return n;
}

// Failures before the message goes: the server cannot be reached, the TLS handshake or the
// certificate check fails, or the login is refused.
bool baglantiHatasi(CURLcode k)
{
    // These codes can only arise while connecting, in TLS, or at login; kxMailGonder still checks
    // girisSonrasi, because some of them can also come later.
    switch (k) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
        return true;
    default:
        return false;
    }
}

struct CurlSil
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct ListeSil
{
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

// What the conversation with the server showed besides its outcome.
struct Konusma
{
    bool girisSonrasi = false; // MAIL FROM has gone: the login is behind
    QByteArray sonAlici;       // the recipient of the RCPT TO awaiting its reply
    QStringList reddedilenler; // recipients the server refused
};

// Watches the commands going out and the replies coming in: once MAIL FROM has gone, a failure is a
// failed send, not a failed connection; a RCPT TO answered with an error names a refused recipient.
int komutIzle(CURL *, curl_infotype tur, char *veri, size_t boyut, void *kullanici)
{
    auto *k = static_cast<Konusma *>(kullanici);
    const QByteArray satir = QByteArray(veri, qsizetype(boyut)).trimmed();
    if (tur == CURLINFO_HEADER_OUT) {
        // Compared without letter case, since the prefix check is qstrnicmp.
        if (satir.size() >= 9 && qstrnicmp(satir.constData(), "MAIL FROM", 9) == 0)
            k->girisSonrasi = true;
        // Every other outgoing line clears the pending recipient, so only the reply that directly
        // follows a RCPT TO is taken as its answer.
        k->sonAlici = satir.size() >= 8 && qstrnicmp(satir.constData(), "RCPT TO:", 8) == 0
                          ? satir.mid(8).trimmed()
                          : QByteArray();
    } else if (tur == CURLINFO_HEADER_IN && !k->sonAlici.isEmpty() && !satir.isEmpty()) {
        // A reply starting with 4 or 5 is a refusal; the angle brackets round the address are
        // stripped for the report.
        if (satir.at(0) == '4' || satir.at(0) == '5') {
            QByteArray adres = k->sonAlici;
            if (adres.startsWith('<') && adres.endsWith('>'))
                adres = adres.mid(1, adres.size() - 2);
            k->reddedilenler << QString::fromUtf8(adres);
        }
        k->sonAlici.clear();
    }
    return 0;
}

void basarisizlik(const QString &o)
{
    kxMesaj(QStringLiteral("Mail Gönderimi...\r\n") + o, QStringLiteral("MAİL HATA !"), nullptr, 3);
}

} // namespace

QString kxGunSonuMailAdresi()
{
    return gunSonuAdresi;
}

void kxGunSonuMailAdresiAta(const QString &adres)
{
    gunSonuAdresi = adres;
}

QByteArray kxMailIcerigi(const QString &konu, const QString &govde, const QStringList &alicilar,
                         const QStringList &ekler)
{
    const QString gonderen = ayar("GonderenAdres");
    const QString gorunenAd = kxUygulamaBasligi() + kxSurumMetni();
    // Base64 never contains '_', so this boundary cannot occur inside any encoded part; the random
    // number makes it differ between mails.
    const QByteArray sinir =
        "=_KNSatis_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "_=";
    QByteArray m;
    m += "From: " + basliKodla(gorunenAd) + " <" + gonderen.toUtf8() + ">\r\n";
    m += "Reply-To: <" + gonderen.toUtf8() + ">\r\n";
    // Without recipients no To header is written at all.
    if (!alicilar.isEmpty())
        m += "To: " + alicilar.join(QStringLiteral(", ")).toUtf8() + "\r\n";
    m += "Subject: " + basliKodla(konu) + "\r\n";
    m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    m += "Message-ID: <" + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "." +
         QByteArray::number(QRandomGenerator::global()->generate(), 16) + "@knsatis>\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; charset=UTF-8; boundary=\"" + sinir + "\"\r\n\r\n";
    m += "This is a multi-part message in MIME format.\r\n";
    // The program version is always appended to the body.
    const QString metin = govde + QStringLiteral("\r\n\r\n\r\nProgram Versiyonu\t: ") + kxSurumMetni();
    m += "--" + sinir + "\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += base64Satirlari(metin.toUtf8());
    const QMimeDatabase mimeTuru;
    for (const QString &ek : ekler) {
        const QFileInfo bilgi(ek);
        QFile f(ek);
        // Empty paths, anything that is not a file and files that cannot be opened are skipped
        // without notice.
        if (ek.isEmpty() || !bilgi.isFile() || !f.open(QIODevice::ReadOnly))
            continue;
        const QString ad = bilgi.fileName();
        // The registered type of the name's extension (application/pdf for a PDF), so a mail program
        // opens it with the right program; an unknown one goes as application/octet-stream.
        const QByteArray tur = mimeTuru.mimeTypeForFile(bilgi, QMimeDatabase::MatchExtension).name().toUtf8();
        m += "--" + sinir + "\r\n";
        m += "Content-Type: " + tur + "; " + dosyaAdiParametresi("name", ad) + "\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        // The Content-ID is the percent-encoded file name.
        m += "Content-ID: <" + QUrl::toPercentEncoding(ad) + ">\r\n";
        m += "Content-Disposition: attachment; " + dosyaAdiParametresi("filename", ad) + "\r\n\r\n";
        m += base64Satirlari(f.readAll());
    }
    m += "--" + sinir + "--\r\n";
    return m;
}

void kxMailGonder(const QString &konu, const QString &govde, const QString &alici, const QStringList &ekler,
                  QString *sonuc)
{
    QString bos;
    // o refers to the caller's text, or to a local one when none is given, so every step below can
    // write it the same way.
    QString &o = sonuc ? *sonuc : bos;
    o.clear();

    const QString sunucu = ayar("SmtpSunucu").trimmed();
    const QString port = ayar("SmtpPort", QStringLiteral("465")).trimmed();
    const QString gonderen = ayar("GonderenAdres").trimmed();
    const QString sabit = ayar("SabitAdres").trimmed();
    // MailSifre is stored encoded and decoded here by kxKodCoz.
    const QString sifre = kxKodCoz(ayar("MailSifre"));

    // Without an account there is nothing to connect to: that is the message, not the network.
    if (sunucu.isEmpty() || gonderen.isEmpty()) {
        o = QStringLiteral("Mail gönderilemedi !!!\r\nMail ayarları eksik: Ayarlar.ini dosyasının [MAIL] "
                           "bölümünde SmtpSunucu ve GonderenAdres tanımlanmamış.");
        basarisizlik(o);
        return;
    }

    // A line break in an address would let it write headers or commands of its own.
    if (satirSonuVar(alici) || satirSonuVar(gonderen) || satirSonuVar(sabit)) {
        o = QStringLiteral("Mail gönderilemedi !!!\r\nAlıcı adresi geçersiz.");
        basarisizlik(o);
        return;
    }
    QStringList alicilar = adresler(alici);
    // SabitAdres is added when there is no recipient or when the sender is SabitAdres itself, and
    // never twice (case ignored): an empty alici with SabitAdres "x@y" gives the one recipient
    // "x@y".
    if (alicilar.isEmpty() || gonderen.compare(sabit, Qt::CaseInsensitive) == 0) {
        if (!sabit.isEmpty() && !alicilar.contains(sabit, Qt::CaseInsensitive))
            alicilar.append(sabit);
    }
    if (alicilar.isEmpty()) {
        // With no recipient the client would only say HELP and the mail would go nowhere.
        o = QStringLiteral("Mail gönderilemedi !!!\r\nAlıcı adresi yok.");
        basarisizlik(o);
        return;
    }
    kxInternetKontrol();

    // Sizes of existing attachments in MiB; above 20 (20×1024×1024 bytes) the mail is not sent.
    double toplamMb = 0;
    for (const QString &ek : ekler) {
        const QFileInfo bilgi(ek);
        if (!ek.isEmpty() && bilgi.isFile())
            toplamMb += double(bilgi.size()) / 1024.0 / 1024.0;
    }
    const bool reddedildi = toplamMb > 20;

    std::unique_ptr<CURL, CurlSil> curl(curl_easy_init());
    if (!curl)
        throw KxHata(QStringLiteral("Mail gönderilemedi: istemci kurulamadı"));
    char hataMetni[CURL_ERROR_SIZE] = {};
    // smtps means TLS from the first byte; QUrl::toAce turns a non-ASCII host name into its ASCII
    // form, and the port follows the colon.
    const QByteArray adres = "smtps://" + QUrl::toAce(sunucu) + ":" + port.toLatin1();
    const QByteArray kullanici = gonderen.toUtf8();
    const QByteArray parola = sifre.toUtf8();
    const QByteArray kimden = "<" + gonderen.toUtf8() + ">";
    const QByteArray caDosyasi = QFile::encodeName(ayar("SmtpSertifika"));
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, adres.constData());
    // Only smtps is allowed, and TLS is required with the peer certificate and host name checked;
    // SmtpSertifika, when set, names the CA file.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtps");
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caDosyasi.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caDosyasi.constData());
    // Credentials are set only when both name and password are present; otherwise curl connects
    // without signing in.
    if (!kullanici.isEmpty() && !parola.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, kullanici.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, parola.constData());
    }
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, hataMetni);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    // A transfer slower than 1 byte per second for 60 seconds is aborted.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    Konusma konusma;
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &komutIzle);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &konusma);
    // Verbose mode is needed for curl to call the debug function, and so komutIzle, at all.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);

    // curl's own error text when it wrote one into the buffer, otherwise the general text for the
    // code.
    const auto hataMesaji = [&hataMetni](CURLcode k) {
        const QString ayrinti = QString::fromUtf8(hataMetni).trimmed();
        return ayrinti.isEmpty() ? QString::fromUtf8(curl_easy_strerror(k)) : ayrinti;
    };
    // Not connected or not signed in: the warning, and the error log's line as for any mail that
    // did not go. The outcome text stays empty: nothing was sent.
    const auto baglantiUyarisi = [&](CURLcode k) {
        const QString mesaj = hataMesaji(k);
        // Treated as a GMail case only when the sender contains "gmail" and the error text
        // mentions "account".
        const bool gmail =
            gonderen.contains(QLatin1String("gmail")) && mesaj.contains(QLatin1String("account"));
        QString uyari;
        if (gmail) {
            uyari = QStringLiteral("GMail güvenlik ayarlarınızı kontrol ediniz veya GMail ayarlarınızda "
                                   "bulunan \"Daha az güvenli uygulamalara izin ver: AÇIK\" parametrenizi "
                                   "açınız. \r\n") +
                    mesaj;
        } else {
            uyari = (k == CURLE_LOGIN_DENIED || k == CURLE_AUTH_ERROR
                         ? QStringLiteral("Mail hesabına giriş yapılamadı; GonderenAdres ve MailSifre "
                                          "ayarlarını kontrol ediniz.")
                         : QStringLiteral("Mail sunucusuna bağlanılamadı; SmtpSunucu ve SmtpPort ayarlarını "
                                          "ve internet bağlantısını kontrol ediniz.")) +
                    QStringLiteral("\r\nCannot authenticate: ") + mesaj;
        }
        kxHataLogYaz(uyari, QStringLiteral("Mail Gönderimi"), QStringLiteral("HATA"));
        kxMesajFormu(uyari, 0, QStringLiteral("Uyarı"), 7);
        if (gmail) {
            // The page to open comes from HesapGuvenlikSayfasi; when that is empty nothing is
            // opened.
            const QString sayfa = ayar("HesapGuvenlikSayfasi").trimmed();
            if (!sayfa.isEmpty())
                kxDosyaAc(sayfa);
        }
    };

    if (reddedildi) {
        // Connect and sign in as for a send, then leave without sending.
        curl_easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
        const CURLcode k = curl_easy_perform(c);
        if (k != CURLE_OK) {
            baglantiUyarisi(k);
            return;
        }
        // Resetting the handle closes the signed-in connection before the notice is shown.
        curl.reset();
        o = QStringLiteral(
                "Gönderilmek istenen dosya Boyutu 20MB üzerinde ! (%1MB)\r\nGönderim iptal edildi...")
                .arg(QLocale().toString(toplamMb, 'f', 2));
        basarisizlik(o);
        QCoreApplication::processEvents();
        return;
    }

    std::unique_ptr<curl_slist, ListeSil> rcpt;
    for (const QString &a : alicilar)
        rcpt.reset(curl_slist_append(rcpt.release(), QByteArray("<" + a.toUtf8() + ">").constData()));
    // The whole message is built before sending; okuma reads it from position 0.
    Okuma okuma{kxMailIcerigi(konu, govde, alicilar, ekler)};
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, kimden.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    // A refused recipient does not stop the mail to the others; all refused is still a failure.
#if LIBCURL_VERSION_NUM >= 0x080200
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT_ALLOWFAILS, 1L);
#else
    // Libraries older than 0x080200 name the same option with three Ls.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
#endif
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &oku);
    curl_easy_setopt(c, CURLOPT_READDATA, &okuma);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // The length is given ahead, so curl knows how many bytes oku will supply.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(okuma.veri.size()));

    const QString tirnakliKonu = QLatin1Char('"') + konu + QLatin1Char('"');
    // The wait notice stays up during the blocking send and is closed as soon as it returns.
    kxMesajFormu(tirnakliKonu + QStringLiteral(" Konulu Mail Gönderiliyor lütfen bekleyiniz"), 4,
                 QStringLiteral("Mail Gönderimi"), 4);
    CURLcode k = curl_easy_perform(c);
    kxMesajFormunuKapat();
    long yanit = 0;
    // The last SMTP reply code; only 2xx after the message counts as accepted.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &yanit);
    curl.reset();
    if (k == CURLE_OK && (yanit < 200 || yanit > 299)) {
        // Only the server's acceptance of the message counts as sent.
        k = CURLE_SEND_ERROR;
        snprintf(hataMetni, sizeof hataMetni, "Sunucu iletiyi kabul etmedi (yanıt %ld)", yanit);
    }
    if (k == CURLE_OK) {
        o = tirnakliKonu + QStringLiteral(" Konulu Mail Gönderildi");
        if (!konusma.reddedilenler.isEmpty()) {
            // Sent to the others: the refused addresses are said, and kept in the error log.
            const QString red = QStringLiteral("Sunucunun kabul etmediği alıcılar: ") +
                                konusma.reddedilenler.join(QStringLiteral(", "));
            o += QStringLiteral("\r\n") + red;
            kxHataLogYaz(red, QStringLiteral("Mail Gönderimi"), QStringLiteral("HATA"));
        }
        kxMesaj(QStringLiteral("Mail Gönderimi...\r\n") + o, QString(), nullptr, 5);
    } else if (baglantiHatasi(k) && !konusma.girisSonrasi) {
        baglantiUyarisi(k);
    } else {
        // A failed send fills the outcome text, shows it and writes it to the error log; a
        // connection problem leaves the outcome empty.
        o = QStringLiteral("Mail gönderilemedi: ") + hataMesaji(k);
        basarisizlik(o);
        kxHataLogYaz(o, QStringLiteral("Mail Gönderimi"), QStringLiteral("HATA"));
    }
    QCoreApplication::processEvents();
}
