#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <array>
#include <memory>

class QNetworkReply;
class QSaveFile;

// What the download window needs that is not a window: the size text, the file helpers, ending the
// programs that hold a file being replaced, the maker's web host, the speed display and the HTTP
// transfer itself.

// A byte count as text, at most two decimals, no trailing zeros and no leading zero, with the locale's
// decimal separator: above 1073741824 "Gb", above 1048576 "Mb", above 1024 "Kb", otherwise "Byte"
// (0 gives " Byte", 1024 gives "1024 Byte", 1536 gives "1,5 Kb").
QString BoyutMetni(qint64 bayt);
// The size of a file on disk; 0 when it is missing.
qint64 DosyaBoyutu(const QString &yol);
// Takes every executable bit off a file: what is downloaded is data, never a program run from here.
void kxCalistirmaIzniniKaldir(const QString &yol);
// The part of a path after its last separator; the whole text when it has none.
QString DosyaAdiAl(const QString &yol);
// Ends the running programs of this user whose executable's file name equals the file name of the path
// (the letters a to z compared without case), wherever they run from; never this program itself.
// Asks each to end, and ends it by force when it has not after two seconds. Returns how many ended.
int ProsesSonlandir(const QString &dosya);

// The maker's web host: the setting "WebSunucusu" in section "GENEL". Its default names no real host,
// so nothing is fetched from anywhere until a shop has been given its address.
QString kxWebSunucusu();
// The address of a path on that host ("Download/LocalDbSetup.rar").
QString kxWebAdresi(const QString &yol);

// A download goes only to an https address (certificates checked), or to plain http on this machine;
// on false, neden tells why.
bool kxIndirmeAdresiIzinli(const QUrl &adres, QString *neden = nullptr);
// The file name a download takes from its address must be a plain name inside the target folder.
bool kxIndirmeDosyaAdiGecerli(const QString &ad);

// The speed display: a ring of the last 10 samples in bytes per second, averaged over all 10 slots.
class KxHizOlcer
{
public:
    // A new transfer: empty ring, write position at the first slot, counted from 0 bytes at simdi.
    void basla(qint64 simdiMs);
    // One progress report: takes a sample when time has passed since the last report and returns the
    // average (the last one when no sample was taken). Rounding is half to even.
    qint64 rapor(qint64 sayi, qint64 simdiMs);
    qint64 hiz() const { return m_hiz; }

private:
    std::array<qint64, 10> m_halka{};
    int m_konum = 0;
    qint64 m_sonSayi = 0;
    qint64 m_sonTik = 0;
    qint64 m_hiz = 0;
};

// One download's HTTP traffic: HEAD for the size, then GET streamed into a temporary file beside the
// target that takes the target's name only once the whole body has arrived. Cookies are kept, no proxy
// is used, redirects to a less safe scheme are refused, certificate errors fail the request.
class KxIndirici : public QObject
{
    Q_OBJECT
public:
    explicit KxIndirici(QObject *parent = nullptr);
    ~KxIndirici() override;

    // Emits boyutGeldi or hata.
    void boyutSor(const QUrl &adres);
    // Emits ilerleme while the body arrives, then bitti or hata. Nothing is saved unless bitti comes.
    // With the size HEAD named (above 0), a body that came without a length of its own and holds
    // another number of bytes ends with hata.
    void indir(const QUrl &adres, const QString &hedef, qint64 beklenenBoyut = -1);
    // Stops the running request; it ends with hata.
    void durdur();
    bool calisiyor() const { return !m_cevap.isNull(); }

signals:
    void boyutGeldi(qint64 boyut); // -1 when the server names none
    void ilerleme(qint64 alinan);
    void bitti();
    void hata(const QString &sinif, const QString &mesaj);

private:
    QNetworkReply *istek(const QUrl &adres, bool bas);
    void cevapHatasi(QNetworkReply *cevap);

    QNetworkAccessManager m_ag;
    QPointer<QNetworkReply> m_cevap;
    std::unique_ptr<QSaveFile> m_dosya;
};
