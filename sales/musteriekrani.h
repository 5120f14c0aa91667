#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <optional>

class QAction;
class QLabel;
class QStackedWidget;
class QTableView;
class QTimer;
class SlaytResmi;
class KxAltBilgi;

// One monitor as the placement rule sees it.
struct KxMonitor
{
    QRect alan;
    bool birincil = false;
};

// The monitors of the system in its own order, with the primary flag.
QList<KxMonitor> kxMonitorler();

// The monitor the customer screen belongs on: the second in the list when the first is the primary,
// otherwise the first. None with fewer than two monitors (the till's own monitor is never used).
std::optional<QRect> kxMusteriMonitoru(const QList<KxMonitor> &monitorler);

// What one placement tick does with the window.
enum class KxKonumKarari
{
    Gizle,  // fewer than two monitors
    Goster, // not showing: show it (it parks off screen) and wait for the next tick
    Tasi,   // showing elsewhere: cover the target monitor
    Kal     // already over the target monitor
};
KxKonumKarari kxKonumKarari(const QList<KxMonitor> &monitorler, bool gorunuyor, int sol);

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
