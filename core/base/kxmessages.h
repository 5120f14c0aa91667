#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QObject;

// The message service: every message, question, confirmation and wait notice of the program. The
// routines live here so that non-visual code can ask; the window itself is built by the widgets
// library, which registers itself through kxMesajArayuzuAta.

// Results of a message window.
enum : int
{
    kxSonucTamam = 1,
    kxSonucIptal = 2,
    kxSonucEvet = 6,
    kxSonucHayir = 7,
    kxSonucBekleme = -1, // the buttonless wait notice
};

// Button sets: 0 OK, 1 OK/Cancel, 2 Yes/No, 3 Yes/No/Cancel, 4 none (wait notice).
// The window opens with the focus on its first button (TAMAM or EVET), or, when temkinli, on the
// cautious one (İPTAL, else HAYIR), so that an Enter meant for something else cannot delete or discard.
int kxMesajFormu(const QString &mesaj, int butonSeti, const QString &baslik, int resimTuru,
                 bool temkinli = false);
bool kxOnay(const QString &mesaj, bool iptalEt, int resimTuru);
bool kxSoru(const QString &mesaj, bool iptalEt, int resimTuru, QObject *veriKumesi = nullptr);
// Questions that delete, restore, overwrite or close without saving: as kxOnay and kxSoru, with the
// focus on İPTAL / HAYIR.
bool kxTemkinliOnay(const QString &mesaj, bool iptalEt, int resimTuru);
bool kxTemkinliSoru(const QString &mesaj, bool iptalEt, int resimTuru, QObject *veriKumesi = nullptr);
bool kxSoruIptalli(const QString &mesaj, bool iptalEt, int resimTuru);
// With a control: a balloon at it for the given time; without: the one-button window.
void kxMesaj(const QString &mesaj, const QString &baslik = {}, QObject *kontrol = nullptr, int resimTuru = 4,
             int sure = 2000);
// When the condition holds: a warning at the control, the control focused, then the silent abort.
void kxKontrolEt(bool kosul, const QString &mesaj, QObject *kontrol = nullptr, QObject *veriKumesi = nullptr);
void kxMesajFormunuKapat();
// Balloon from the tray icon: no icon is ever registered, so it shows nothing.
void kxTepsiBalonu(const QString &baslik, const QString &metin, int balonTuru, int sure);

// Long work (backups, restores) runs off the screen's thread, with the rest of the program held still.
// For the life of a KxBeklemeOturumu the wait notice is up and holds all of the program's input: no key,
// scan, tap or menu reaches another window, and the notice itself cannot be closed; the windows still
// repaint and timers (the clock) run. Sessions nest: the outermost one shows and closes the notice. A
// question or message asked meanwhile opens in front of it and is answered as usual.
class KxBeklemeOturumu
{
public:
    explicit KxBeklemeOturumu(const QString &metin);
    ~KxBeklemeOturumu();
    KxBeklemeOturumu(const KxBeklemeOturumu &) = delete;
    KxBeklemeOturumu &operator=(const KxBeklemeOturumu &) = delete;
};
// Whether a session is open (the screen's thread).
bool kxBeklemeSuruyor();
// Changes the notice's text; may be called from the worker, the text then changes on the screen's thread.
void kxBeklemeNotu(const QString &metin);
// Runs the work on a thread of its own and returns when it has ended; meanwhile the screen's thread
// goes on with its events (under an open session no input reaches the program). An exception of the
// work is thrown again here. The work must not touch windows, the message service (kxBeklemeNotu
// excepted) or the connections of the screen's thread.
void kxArkaplandaCalistir(const std::function<void()> &is);

// What the widgets library provides.
class MesajArayuzu
{
public:
    virtual ~MesajArayuzu() = default;
    // The session's wait notice: shown (or its text changed), and closed by the outermost session.
    virtual void beklemeGoster(const QString &metin) { Q_UNUSED(metin) }
    virtual void beklemeKapat() {}
    virtual int mesajFormu(const QString &mesaj, int butonSeti, const QString &baslik, int resimTuru,
                           bool temkinli) = 0;
    virtual void mesajFormunuKapat() = 0;
    virtual void balon(QObject *kontrol, const QString &mesaj, const QString &baslik, int resimTuru,
                       int sure) = 0;
    // After a "No" to kxSoru: the barcode box of the signed-in sales screen gets the focus back.
    virtual void hayirSonrasi() = 0;
    // kxKontrolEt: bring the control's page forward and focus it, whatever the start-up flag.
    virtual void kontrolOdakla(QObject *kontrol) = 0;
    // Switches a dataset's bound controls on again before an abort.
    virtual void veriKumesiKontrolleriniAc(QObject *veriKumesi) { Q_UNUSED(veriKumesi) }
};
void kxMesajArayuzuAta(MesajArayuzu *arayuz);
MesajArayuzu *kxMesajArayuzu();

// One modal question of the program as the test seam records it.
struct DiyalogKaydi
{
    QString tur; // "mesaj", "balon", "sayi", "dosya", "metin"
    QString metin;
    QString baslik;
    QStringList butonlar; // captions, in the order added
    int resimTuru = 0;
    QVariant varsayilan; // a message window: the caption of the button that has the focus
};

// The one place where a test scripts the answers of every window that waits for a person. While it is
// on, no window runs a modal loop: each takes the next queued answer ("EVET", "HAYIR", "İPTAL",
// "TAMAM", a number, a file name, a text). A question with no queued answer is recorded as
// unexpected and answered as if cancelled; the fixture fails the test for it.
namespace DiyalogKancasi {
void baslat();
void bitir();
bool etkin();
void cevapla(const QVariant &cevap);
// Takes the next answer for a question and records what was asked.
std::optional<QVariant> cevapAl(const DiyalogKaydi &kayit);
// Records a window that waits for nobody (balloon, wait notice).
void kaydet(const DiyalogKaydi &kayit);
QList<DiyalogKaydi> sorulanlar();
QStringList beklenmeyenler();
int bekleyenCevapSayisi();
void temizle();
// The result of a message window answered through the seam: the button whose caption is the answer.
int butonSonucu(const DiyalogKaydi &kayit);
} // namespace DiyalogKancasi
