#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <optional>

class QAction;
class QScreen;
class QLabel;
class QStackedWidget;
class QTableView;
class QTimer;
class SlaytResmi;
class KxAltBilgi;

// One monitor as the placement rule sees it: its area, whether it is the primary one, whether the
// till's own window is on it, and the screen itself (none for a monitor a test makes up).
struct KxMonitor
{
    QRect alan;
    bool birincil = false;
    bool kasaninki = false;
    QScreen *ekran = nullptr;
};

// The monitors of the system in its own order; `kasa` is the till's window (without one, the primary
// monitor counts as the till's).
QList<KxMonitor> kxMonitorler(const QWidget *kasa);

// The monitor the customer screen belongs on: the first one in the list that the till is not on.
// None when the till is on every monitor there is, that is with only one: the customer screen never
// covers the till.
std::optional<int> kxMusteriMonitoru(const QList<KxMonitor> &monitorler);
// What the cashier is told when the customer screen is switched on with one monitor.
QString kxTekMonitorMetni();

// What one placement tick does with the window.
enum class KxKonumKarari
{
    Gizle, // no monitor for the customer: hidden (a window never shown stays closed)
    Tasi,  // not showing, or showing elsewhere: placed over the customer's monitor and shown
    Kal    // already over the customer's monitor
};
KxKonumKarari kxKonumKarari(const QList<KxMonitor> &monitorler, bool gorunuyor, const QRect &alan);

// The slide pictures of the customer screen: the picture files of one folder sorted by name, read
// once when the window is shown, and the entry that comes next.
class KxSlaytListesi
{
public:
    static QStringList maske(); // "*.bmp", "*.jpeg", "*.jpg", "*.png"

    // Lists the folder's pictures; the first becomes the selected entry.
    void oku(const QString &klasor);
    QString klasor() const { return m_klasor; }
    QStringList dosyalar() const { return m_dosyalar; }
    int secili() const { return m_secili; }
    bool bos() const { return m_dosyalar.isEmpty(); }

    // The selected picture's full path, or empty when that file has gone since the list was read;
    // either way the selection moves to the next entry, or to the first after the last.
    QString siradaki();

private:
    QString m_klasor;
    QStringList m_dosyalar;
    int m_secili = -1;
};

// One slideshow tick: the basket page while the customer screen is the active window or the basket
// has rows, or when there is nothing to show; otherwise the slide page with the next picture (an
// empty path when that picture has gone: the page stays as it was drawn).
struct KxSlaytAdimi
{
    bool slayt = false;
    QString resim;
};
KxSlaytAdimi kxSlaytAdimi(KxSlaytListesi &liste, bool pencereAktif, int sepetSatirSayisi);

// The customer-facing second screen: the basket of the sale being rung up with its total in large
// type, and between sales a slideshow of the pictures in "Harici Ekran Resimleri". It sits over the
// second monitor and hides itself while there is only one. It only displays; the sales screen writes
// its total label "lblAltToplam" and keeps the open instance in DovrakMusteriEkrani.
class TDovrakMusteriEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit TDovrakMusteriEkrani(QWidget *parent);
    ~TDovrakMusteriEkrani() override;

    static QString baslik();      // "Müşteri Satış Gösterge Ekranı"
    static QString ayarDosyasi(); // "HariciEkranAyarlari.ini" in the "Sets" folder

    // The total's type size; a total too wide for the window is drawn smaller.
    static constexpr int toplamYaziBoyu = 67;

    // True until the first focus return has run.
    bool IlkAcilis = true;

    // Page choice and slideshow (every 2 s while there are pictures).
    void Timer1Timer();
    // Gives the focus back to the sales screen's barcode box once, 1 s after the first showing.
    void Timer2Timer();
    // Monitor placement (every 3 s) over the system's monitors.
    void tmrKonumuGetirTimer();
    // The placement tick over a given list of monitors.
    void konumuAyarla(const QList<KxMonitor> &monitorler);
    // Placed and shown when there is a monitor for the customer; otherwise it stays closed.
    void yerlestir();
    // Saves the basket view's layout and says so.
    void lblAltToplamDblClick();
    void aaCloseExecute();
    void aaYardimExecute();
    void aaEkranAyasrlariniSifirlaExecute();

    const KxSlaytListesi &slaytListesi() const { return m_slaytlar; }
    // The picture the slide page shows (null before the first slide).
    QImage slaytResmi() const;
    // The footer text under a basket column (SatisSepeti::Alan).
    QString altBilgiMetni(int sutun) const;

protected:
    void showEvent(QShowEvent *olay) override;
    void closeEvent(QCloseEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void gridKur(QWidget *sayfa);
    void altBilgiGuncelle();
    void gridAyarKaydet();

    QStackedWidget *pgAna = nullptr;
    QWidget *tsAna = nullptr;
    QWidget *tsSlider = nullptr;
    QTableView *gridSatisHrM = nullptr;
    KxAltBilgi *altBilgi = nullptr;
    QWidget *pnlAlt = nullptr;
    QLabel *lblAltToplam = nullptr;
    SlaytResmi *imgSlider = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *tmrKonumuGetir = nullptr;
    QAction *aaClose = nullptr;
    QAction *aaYardim = nullptr;
    QAction *aaEkranAyasrlariniSifirla = nullptr;

    KxSlaytListesi m_slaytlar;
};
