/*
 * Routes every message, question and wait notice to the registered window interface. When none is
 * registered, it routes them to the test seam, which records each window and answers buttons from
 * a queue. Questions turn the button into a boolean and may end the action by throwing
 * SessizIptal. Wait sessions nest through one counter, so only the outermost closes the notice.
 * kxArkaplandaCalistir runs work on a worker thread while a local event loop keeps the screen's
 * thread going, then throws the worker's exception again.
 */
#include "core/base/kxmessages.h"

#include "core/base/kxhata.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>

#include <exception>
#include <memory>

namespace {

MesajArayuzu *g_arayuz = nullptr;

// cevaplar is a queue of answers taken in order; sorulanlar records every window; beklenmeyenler
// records questions that had no answer or an answer naming a missing button.
struct Kanca
{
    bool etkin = false;
    QList<QVariant> cevaplar;
    QList<DiyalogKaydi> sorulanlar;
    QStringList beklenmeyenler;
};

Kanca &kanca()
{
    static Kanca k;
    return k;
}

// Button sets 4 and above give no captions.
QStringList butonlar(int butonSeti)
{
    switch (butonSeti) {
    case 0:
        return {QStringLiteral("TAMAM")};
    case 1:
        return {QStringLiteral("TAMAM"), QStringLiteral("İPTAL")};
    case 2:
        return {QStringLiteral("EVET"), QStringLiteral("HAYIR")};
    case 3:
        return {QStringLiteral("EVET"), QStringLiteral("HAYIR"), QStringLiteral("İPTAL")};
    default:
        return {};
    }
}

} // namespace

void kxMesajArayuzuAta(MesajArayuzu *arayuz)
{
    g_arayuz = arayuz;
}

MesajArayuzu *kxMesajArayuzu()
{
    return g_arayuz;
}

namespace {

QString odakButonu(int butonSeti, bool temkinli)
{
    const QStringList b = butonlar(butonSeti);
    if (b.isEmpty())
        return {};
    // The cautious focus is the last caption: İPTAL for sets 1 and 3, HAYIR for set 2, and TAMAM
    // for set 0.
    return temkinli ? b.last() : b.first();
}

} // namespace

int kxMesajFormu(const QString &mesaj, int butonSeti, const QString &baslik, int resimTuru, bool temkinli)
{
    if (g_arayuz)
        return g_arayuz->mesajFormu(mesaj, butonSeti, baslik, resimTuru, temkinli);
    // No window can be built: only the seam can answer.
    DiyalogKaydi kayit{QStringLiteral("mesaj"), mesaj,     baslik,
                       butonlar(butonSeti),     resimTuru, odakButonu(butonSeti, temkinli)};
    // The wait notice is recorded without taking an answer from the queue.
    if (butonSeti == 4) {
        DiyalogKancasi::kaydet(kayit);
        return kxSonucBekleme;
    }
    // A queued "EVET" on set 2 gives kxSonucEvet. A queued "İPTAL" there is not among the
    // captions, so it is recorded as unexpected and still gives kxSonucIptal.
    return DiyalogKancasi::butonSonucu(kayit);
}

namespace {

bool onay(const QString &mesaj, bool iptalEt, int resimTuru, bool temkinli)
{
    // Anything but TAMAM counts as refused, including an unanswered question in the seam.
    const bool tamam = kxMesajFormu(mesaj, 1, QString(), resimTuru, temkinli) == kxSonucTamam;
    if (!tamam && iptalEt)
        kxSessizIptal();
    return tamam;
}

bool soru(const QString &mesaj, bool iptalEt, int resimTuru, QObject *veriKumesi, bool temkinli)
{
    const bool evet =
        kxMesajFormu(mesaj, 2, QStringLiteral("İşlem Bilgisi"), resimTuru, temkinli) == kxSonucEvet;
    // The "No" hook runs even when the action goes on. The dataset's controls are opened again
    // before the abort, which never returns.
    if (!evet) {
        if (g_arayuz)
            g_arayuz->hayirSonrasi();
        if (iptalEt) {
            if (veriKumesi && g_arayuz)
                g_arayuz->veriKumesiKontrolleriniAc(veriKumesi);
            kxSessizIptal();
        }
    }
    return evet;
}

} // namespace

bool kxOnay(const QString &mesaj, bool iptalEt, int resimTuru)
{
    return onay(mesaj, iptalEt, resimTuru, false);
}

bool kxTemkinliOnay(const QString &mesaj, bool iptalEt, int resimTuru)
{
    return onay(mesaj, iptalEt, resimTuru, true);
}

bool kxSoru(const QString &mesaj, bool iptalEt, int resimTuru, QObject *veriKumesi)
{
    return soru(mesaj, iptalEt, resimTuru, veriKumesi, false);
}

bool kxTemkinliSoru(const QString &mesaj, bool iptalEt, int resimTuru, QObject *veriKumesi)
{
    return soru(mesaj, iptalEt, resimTuru, veriKumesi, true);
}

bool kxSoruIptalli(const QString &mesaj, bool iptalEt, int resimTuru)
{
    const int sonuc = kxMesajFormu(mesaj, 3, QStringLiteral("İşlem Bilgisi"), resimTuru);
    // HAYIR returns false without aborting; only İPTAL can abort.
    if (sonuc == kxSonucIptal && iptalEt)
        kxSessizIptal();
    return sonuc == kxSonucEvet;
}

void kxMesaj(const QString &mesaj, const QString &baslik, QObject *kontrol, int resimTuru, int sure)
{
    // An empty message shows nothing, not even a balloon.
    if (mesaj.isEmpty())
        return;
    if (kontrol) {
        const QString b = baslik.isEmpty() ? QStringLiteral("Bilgi") : baslik;
        if (g_arayuz)
            g_arayuz->balon(kontrol, mesaj, b, resimTuru, sure);
        else
            DiyalogKancasi::kaydet({QStringLiteral("balon"), mesaj, b, {}, resimTuru, {}});
        return;
    }
    kxMesajFormu(mesaj, 0, baslik.isEmpty() ? QStringLiteral("İşlem Bilgisi") : baslik, resimTuru);
}

void kxKontrolEt(bool kosul, const QString &mesaj, QObject *kontrol, QObject *veriKumesi)
{
    if (!kosul)
        return;
    // A type-7 balloon for 2000 ms. When the condition holds, this function never returns.
    kxMesaj(mesaj, QString(), kontrol, 7, 2000);
    if (g_arayuz) {
        if (kontrol)
            g_arayuz->kontrolOdakla(kontrol);
        if (veriKumesi)
            g_arayuz->veriKumesiKontrolleriniAc(veriKumesi);
    }
    kxSessizIptal();
}

namespace {

int &beklemeDerinligi()
{
    static int derinlik = 0;
    return derinlik;
}

bool ekranIpliginde()
{
    return !QCoreApplication::instance() ||
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

KxBeklemeOturumu::KxBeklemeOturumu(const QString &metin)
{
    ++beklemeDerinligi();
    kxBeklemeNotu(metin);
}

KxBeklemeOturumu::~KxBeklemeOturumu()
{
    // Only the outermost session closes the notice, and only when an interface is registered.
    if (--beklemeDerinligi() == 0 && g_arayuz)
        g_arayuz->beklemeKapat();
}

bool kxBeklemeSuruyor()
{
    return beklemeDerinligi() > 0;
}

void kxBeklemeNotu(const QString &metin)
{
    // From another thread the call is posted to the application object's thread. The text is
    // captured by value because the caller's copy may be gone by then.
    if (!ekranIpliginde()) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [metin] { kxBeklemeNotu(metin); }, Qt::QueuedConnection);
        return;
    }
    // Without an interface, every notice text is recorded, whether or not a session is open.
    if (!g_arayuz)
        DiyalogKancasi::kaydet({QStringLiteral("mesaj"), metin, QStringLiteral("İşlem Bilgisi"), {}, 4, {}});
    // A text that arrives after its session has ended opens no window.
    if (g_arayuz && beklemeDerinligi() > 0)
        g_arayuz->beklemeGoster(metin);
}

void kxArkaplandaCalistir(const std::function<void()> &is)
{
    std::exception_ptr hata;
    // Reference captures hold because this function waits for the thread. An exception is carried
    // out through exception_ptr, since it cannot cross threads by itself.
    const std::unique_ptr<QThread> isci(QThread::create([&is, &hata] {
        try {
            is();
        } catch (...) {
            hata = std::current_exception();
        }
    }));
    QEventLoop dongu;
    // The queued quit is delivered only once the loop runs, so a worker that finishes before
    // exec() still ends the loop.
    QObject::connect(isci.get(), &QThread::finished, &dongu, &QEventLoop::quit, Qt::QueuedConnection);
    isci->start();
    // Input is held by the session's notice; everything else (painting, the clock) goes on.
    dongu.exec();
    // Waiting after the loop ends lets the thread finish before the unique_ptr destroys it.
    isci->wait();
    if (hata)
        std::rethrow_exception(hata);
}

void kxMesajFormunuKapat()
{
    if (g_arayuz)
        g_arayuz->mesajFormunuKapat();
}

void kxTepsiBalonu(const QString &baslik, const QString &metin, int balonTuru, int sure)
{
    // No tray icon is registered anywhere in the program, so there is nothing to show.
    Q_UNUSED(baslik)
    Q_UNUSED(metin)
    Q_UNUSED(balonTuru)
    Q_UNUSED(sure)
}

namespace DiyalogKancasi {

void baslat()
{
    // Clearing first keeps answers or records from an earlier run out of the new one.
    temizle();
    kanca().etkin = true;
}

void bitir()
{
    temizle();
    kanca().etkin = false;
}

bool etkin()
{
    return kanca().etkin;
}

void cevapla(const QVariant &cevap)
{
    kanca().cevaplar.append(cevap);
}

std::optional<QVariant> cevapAl(const DiyalogKaydi &kayit)
{
    Kanca &k = kanca();
    k.sorulanlar.append(kayit);
    // An empty queue records the question as unexpected and answers nothing.
    if (k.cevaplar.isEmpty()) {
        k.beklenmeyenler.append(kayit.tur + QStringLiteral(": ") + kayit.metin);
        return std::nullopt;
    }
    return k.cevaplar.takeFirst();
}

void kaydet(const DiyalogKaydi &kayit)
{
    kanca().sorulanlar.append(kayit);
}

QList<DiyalogKaydi> sorulanlar()
{
    return kanca().sorulanlar;
}

QStringList beklenmeyenler()
{
    return kanca().beklenmeyenler;
}

int bekleyenCevapSayisi()
{
    return int(kanca().cevaplar.size());
}

void temizle()
{
    Kanca &k = kanca();
    k.cevaplar.clear();
    k.sorulanlar.clear();
    k.beklenmeyenler.clear();
}

int butonSonucu(const DiyalogKaydi &kayit)
{
    const std::optional<QVariant> cevap = cevapAl(kayit);
    if (!cevap)
        return kxSonucIptal;
    const QString metin = cevap->toString();
    if (!kayit.butonlar.contains(metin)) {
        kanca().beklenmeyenler.append(QStringLiteral("no button \"%1\" in: %2").arg(metin, kayit.metin));
        return kxSonucIptal;
    }
    if (metin == QLatin1String("TAMAM"))
        return kxSonucTamam;
    if (metin == QLatin1String("EVET"))
        return kxSonucEvet;
    if (metin == QLatin1String("HAYIR"))
        return kxSonucHayir;
    return kxSonucIptal;
}

} // namespace DiyalogKancasi
