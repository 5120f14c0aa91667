/*
 * Runs the customer-facing display: a frameless window that shows the sales screen's own basket
 * model in large type, with footer figures and a total label. A three-second timer keeps it on a
 * monitor other than the till's, or hides it when there is none; konumuAyarla is also what shows
 * it when it moves it. Once shown, a two-second timer switches to a slideshow from the display's
 * picture folder while the window is inactive and the basket is empty. A single-shot timer returns
 * focus to the sales screen's barcode box on the first opening. The free functions make the
 * placement and slide decisions without a window.
 */
#include "sales/musteriekrani.h"

#include "core/base/kxsinir.h"
#include "core/ui/kxaltbilgi.h"
#include "core/ui/tema.h"

#include "core/base/kxmessages.h"
#include "core/db/verimodeli.h"
#include "core/services/gridayar.h"
#include "core/settings/klasorler.h"
#include "core/text/bicim.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxtablogorunumu.h"
#include "sales/satisekrani.h"
#include "sales/sepet.h"
#include "sales/sepetgorunumu.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Stored layouts are looked up by this name on show and written under it on close and on a double
// click.
const QString gorunumAdi = QStringLiteral("gSatisHrMDBTableView1");
// The total label's text before any sum is written; it is rich text, matching the label's format.
const QString bosToplam = QStringLiteral("0.00<P align=\"center\"></P>");

// The basket view keeps its layout under its own name, while the grid control carries the grid's.
class MusteriGridGorunumu : public KxTabloGorunumu
{
public:
    using KxTabloGorunumu::KxTabloGorunumu;
    QString ad() const override { return gorunumAdi; }
};

TSatisEkrani *satisEkrani()
{
    // Null when the main form is not a sales screen; every caller here checks for that, and
    // kxMonitorler then falls back to the primary screen.
    return qobject_cast<TSatisEkrani *>(kxAnaForm());
}

} // namespace

// The slide picture: drawn as large as the page allows without distorting it, centred.
class SlaytResmi : public QWidget
{
public:
    explicit SlaytResmi(QWidget *parent) : QWidget(parent) {}

    void resimAta(const QImage &resim)
    {
        m_resim = resim;
        update();
    }
    QImage resim() const { return m_resim; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_resim.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Example: a 1600×900 picture on an 800×600 page scales to 800×450 and is placed at (0,
        // 75).
        const QSize boyut = m_resim.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect hedef(QPoint((width() - boyut.width()) / 2, (height() - boyut.height()) / 2), boyut);
        p.drawImage(hedef, m_resim);
    }

private:
    QImage m_resim;
};

QList<KxMonitor> kxMonitorler(const QWidget *kasa)
{
    QList<KxMonitor> liste;
    QScreen *birincil = QGuiApplication::primaryScreen();
    // The till's screen is the one the sales window is on; without a window or a screen, the
    // primary screen stands in.
    const QScreen *kasaninki = kasa && kasa->screen() ? kasa->screen() : birincil;
    for (QScreen *ekran : QGuiApplication::screens())
        liste.append({ekran->geometry(), ekran == birincil, ekran == kasaninki, ekran});
    return liste;
}

std::optional<int> kxMusteriMonitoru(const QList<KxMonitor> &monitorler)
{
    // Returns the first screen that is not the till's, in the system's screen order; with a single
    // monitor there is none.
    for (int i = 0; i < monitorler.size(); ++i) {
        if (!monitorler.at(i).kasaninki)
            return i;
    }
    return std::nullopt;
}

KxKonumKarari kxKonumKarari(const QList<KxMonitor> &monitorler, bool gorunuyor, const QRect &alan)
{
    const std::optional<int> hedef = kxMusteriMonitoru(monitorler);
    if (!hedef)
        return KxKonumKarari::Gizle;
    // The window stays put only when it is visible and its geometry equals the monitor's area
    // exactly; a window that was moved or resized is put back on the next tick.
    return gorunuyor && alan == monitorler.at(*hedef).alan ? KxKonumKarari::Kal : KxKonumKarari::Tasi;
}

QStringList KxSlaytListesi::maske()
{
    return {QStringLiteral("*.bmp"), QStringLiteral("*.jpeg"), QStringLiteral("*.jpg"),
            QStringLiteral("*.png")};
}

void KxSlaytListesi::oku(const QString &klasor)
{
    m_klasor = klasor;
    // Letter case does not matter to the mask or the order: "B.PNG" is a picture and comes after "a.jpg".
    const QDir dizin(klasor);
    m_dosyalar = dizin.exists() ? dizin.entryList(maske(), QDir::Files,
                                                  QDir::Name | QDir::IgnoreCase | QDir::LocaleAware)
                                : QStringList();
    // -1 marks an empty list; otherwise the show starts at the first name.
    m_secili = m_dosyalar.isEmpty() ? -1 : 0;
}

QString KxSlaytListesi::siradaki()
{
    if (m_dosyalar.isEmpty())
        return {};
    // Example with three files: at position 2 this returns the third file and resets to 0, so the
    // show wraps around.
    const QString yol =
        QDir(m_klasor).filePath(m_dosyalar.at(qBound(0, m_secili, int(m_dosyalar.size()) - 1)));
    m_secili = m_secili + 1 >= m_dosyalar.size() ? 0 : m_secili + 1;
    // A file deleted since the folder was read still advances the position but returns an empty
    // path, which the caller treats as "keep the last picture".
    return QFile::exists(yol) ? yol : QString();
}

KxSlaytAdimi kxSlaytAdimi(KxSlaytListesi &liste, bool pencereAktif, int sepetSatirSayisi)
{
    // No slide is shown while the customer window has focus or the basket holds lines; the basket
    // page is shown instead.
    if (pencereAktif || sepetSatirSayisi > 0)
        return {};
    // The folder is checked again on every tick, so removing it stops the show without rereading
    // the list.
    if (!QDir(liste.klasor()).exists() || liste.bos())
        return {};
    return {true, liste.siradaki()};
}

TDovrakMusteriEkrani::TDovrakMusteriEkrani(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("DovrakMusteriEkrani"));
    setWindowTitle(baslik());
    setAttribute(Qt::WA_DeleteOnClose);
    resize(889, 585);

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    pgAna = new QStackedWidget(this);
    pgAna->setObjectName(QStringLiteral("pgAna"));
    duzen->addWidget(pgAna);

    tsAna = new QWidget(pgAna);
    tsAna->setObjectName(QStringLiteral("tsAna"));
    tsAna->setWindowTitle(QStringLiteral("Ana Sayfa"));
    gridKur(tsAna);
    pgAna->addWidget(tsAna);

    tsSlider = new QWidget(pgAna);
    tsSlider->setObjectName(QStringLiteral("tsSlider"));
    tsSlider->setWindowTitle(QStringLiteral("Slider"));
    auto *s = new QVBoxLayout(tsSlider);
    s->setContentsMargins(0, 0, 0, 0);
    imgSlider = new SlaytResmi(tsSlider);
    imgSlider->setObjectName(QStringLiteral("imgSlider"));
    // A double click on the slide, as on the total label, saves the layout.
    imgSlider->installEventFilter(this);
    s->addWidget(imgSlider);
    pgAna->addWidget(tsSlider);
    pgAna->setCurrentWidget(tsAna);

    // Timer1 steps the slideshow every 2 s, Timer2 fires once 1 s after a show, and tmrKonumuGetir
    // places the window every 3 s from construction on. Timer1 and Timer2 are started only in
    // showEvent.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &TDovrakMusteriEkrani::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &TDovrakMusteriEkrani::Timer2Timer);
    tmrKonumuGetir = new QTimer(this);
    tmrKonumuGetir->setObjectName(QStringLiteral("tmrKonumuGetir"));
    tmrKonumuGetir->setInterval(3000);
    connect(tmrKonumuGetir, &QTimer::timeout, this, &TDovrakMusteriEkrani::tmrKonumuGetirTimer);
    tmrKonumuGetir->start();

    // Each action is added to this window with a window shortcut, so its key works only while the
    // customer window is active.
    auto eylem = [this](const QString &ad, const QString &metin, const QKeySequence &kisayol, auto isleyici) {
        auto *a = new QAction(metin, this);
        a->setObjectName(ad);
        a->setShortcut(kisayol);
        a->setShortcutContext(Qt::WindowShortcut);
        kxBagla(a, &QAction::triggered, this, isleyici);
        addAction(a);
        return a;
    };
    aaClose = eylem(QStringLiteral("aaClose"), QStringLiteral("Kapat"), QKeySequence(Qt::Key_Escape),
                    &TDovrakMusteriEkrani::aaCloseExecute);
    aaYardim = eylem(QStringLiteral("aaYardim"), QString(), QKeySequence(Qt::Key_F1),
                     &TDovrakMusteriEkrani::aaYardimExecute);
    // Ctrl+Delete deletes the stored settings file and closes the window.
    aaEkranAyasrlariniSifirla =
        eylem(QStringLiteral("aaEkranAyasrlariniSifirla"), QString(), QKeySequence(Qt::CTRL | Qt::Key_Delete),
              &TDovrakMusteriEkrani::aaEkranAyasrlariniSifirlaExecute);
    aaEkranAyasrlariniSifirla->setToolTip(QStringLiteral("Ekran Pozisyon Ayarlarını Sıfırla"));
}

TDovrakMusteriEkrani::~TDovrakMusteriEkrani() = default;

QString TDovrakMusteriEkrani::baslik()
{
    return QStringLiteral("Müşteri Satış Gösterge Ekranı");
}

QString TDovrakMusteriEkrani::ayarDosyasi()
{
    return kxAyarKlasoru() + QStringLiteral("HariciEkranAyarlari.ini");
}

// Builds the basket page: the grid bound to the sales screen's basket model, the footer under it
// and the total panel at the bottom. With no sales screen the grid has no model and no signals are
// wired.
void TDovrakMusteriEkrani::gridKur(QWidget *sayfa)
{
    auto *d = new QVBoxLayout(sayfa);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);

    gridSatisHrM = new QTableView(sayfa);
    gridSatisHrM->setObjectName(QStringLiteral("gridSatisHrM"));
    gridSatisHrM->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridSatisHrM->setSortingEnabled(false);
    gridSatisHrM->setSelectionBehavior(QAbstractItemView::SelectItems);
    gridSatisHrM->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gridSatisHrM->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    gridSatisHrM->setAlternatingRowColors(true);
    gridSatisHrM->setFocusPolicy(Qt::NoFocus);
    gridSatisHrM->verticalHeader()->setVisible(false);
    // Fixed 58-pixel rows hold the 40-pixel type and cannot be dragged smaller.
    gridSatisHrM->verticalHeader()->setDefaultSectionSize(58);
    gridSatisHrM->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridSatisHrM->horizontalHeader()->setHighlightSections(false);
    gridSatisHrM->horizontalHeader()->setSectionsMovable(true);
    gridSatisHrM->setWordWrap(false);
    QFont yazi = gridSatisHrM->font();
    yazi.setPixelSize(40);
    gridSatisHrM->setFont(yazi);
    QFont baslikYazisi = yazi;
    baslikYazisi.setPixelSize(24);
    baslikYazisi.setBold(true);
    gridSatisHrM->horizontalHeader()->setFont(baslikYazisi);
    gridSatisHrM->setStyleSheet(KxTema::sepetTablosu(u"") + KxTema::izgaraBasligi(u"padding: 6px;"));

    TSatisEkrani *ekran = satisEkrani();
    if (ekran) {
        SatisSepeti *model = ekran->memSatisHr();
        // This is the same model the sales screen's basket uses, so every change there shows here
        // at once.
        gridSatisHrM->setModel(model);
        for (int sutun : {int(SatisSepeti::RecId), int(SatisSepeti::UrunID)})
            gridSatisHrM->setColumnHidden(sutun, true);
        // Seen from across the counter: the name takes the room the figures leave, and a four-digit
        // amount fits its column in the large type without being cut.
        QHeaderView *baslik = gridSatisHrM->horizontalHeader();
        baslik->setSectionResizeMode(SatisSepeti::UrunAdi, QHeaderView::Stretch);
        baslik->resizeSection(SatisSepeti::UrunAdi, 150);
        baslik->resizeSection(SatisSepeti::Miktari, 150);
        const QFontMetrics olcu(yazi);
        // Each amount column is at least 150 pixels, or the sample amount's width in the 40-pixel
        // type plus 16 pixels, whichever is wider.
        baslik->resizeSection(SatisSepeti::Fiyati,
                              qMax(150, olcu.horizontalAdvance(QStringLiteral("888,88₺")) + 16));
        baslik->resizeSection(SatisSepeti::Tutari,
                              qMax(150, olcu.horizontalAdvance(QStringLiteral("8.888,88₺")) + 16));
        // The footer figures follow all four kinds of model change: reset, inserted rows, removed
        // rows and edited cells.
        auto guncelle = [this] { altBilgiGuncelle(); };
        connect(model, &QAbstractItemModel::modelReset, this, guncelle);
        connect(model, &QAbstractItemModel::rowsInserted, this, guncelle);
        connect(model, &QAbstractItemModel::rowsRemoved, this, guncelle);
        connect(model, &QAbstractItemModel::dataChanged, this, guncelle);
    }
    gridSatisHrM->viewport()->installEventFilter(this);
    d->addWidget(gridSatisHrM, 1);
    altBilgi = new KxAltBilgi(gridSatisHrM, sayfa, 24);
    altBilgi->setObjectName(QStringLiteral("altBilgi"));
    d->addWidget(altBilgi);
    altBilgiGuncelle();

    pnlAlt = new QWidget(sayfa);
    pnlAlt->setObjectName(QStringLiteral("pnlAlt"));
    pnlAlt->setFixedHeight(113);
    auto *a = new QVBoxLayout(pnlAlt);
    a->setContentsMargins(0, 0, 0, 0);
    lblAltToplam = new QLabel(pnlAlt);
    lblAltToplam->setObjectName(QStringLiteral("lblAltToplam"));
    lblAltToplam->setTextFormat(Qt::RichText);
    lblAltToplam->setAlignment(Qt::AlignCenter);
    QFont toplamYazisi(QStringLiteral("Tahoma"));
    // The same size is passed to kxYaziyiSigdir on each resize of the label.
    toplamYazisi.setPixelSize(toplamYaziBoyu);
    toplamYazisi.setBold(true);
    lblAltToplam->setFont(toplamYazisi);
    lblAltToplam->setStyleSheet(
        KxTema::stil(u"QLabel { color: @musteriToplamYazisi; background: @musteriToplamZemini; }"));
    lblAltToplam->setText(bosToplam);
    lblAltToplam->installEventFilter(this);
    a->addWidget(lblAltToplam);
    d->addWidget(pnlAlt);
}

void TDovrakMusteriEkrani::altBilgiGuncelle()
{
    TSatisEkrani *ekran = satisEkrani();
    // Without a sales screen there is no model to sum, and the footer keeps what it shows.
    if (!ekran)
        return;
    kxSepetAltBilgisiYaz(*altBilgi, *ekran->memSatisHr());
    kxSepetSutunlariniSigdir(*gridSatisHrM, *altBilgi);
}

QImage TDovrakMusteriEkrani::slaytResmi() const
{
    return imgSlider->resim();
}

QString TDovrakMusteriEkrani::altBilgiMetni(int sutun) const
{
    return altBilgi->metin(sutun);
}

void TDovrakMusteriEkrani::gridAyarKaydet()
{
    // A grid without a model has no columns to store.
    if (gridSatisHrM->model())
        kxGridAyarKaydet(MusteriGridGorunumu(gridSatisHrM));
}

void TDovrakMusteriEkrani::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    // A show the window system makes on its own, such as restoring from minimised, reloads
    // nothing; only shows the program requests reread the layout and the pictures.
    if (olay->spontaneous())
        return;
    if (gridSatisHrM->model()) {
        MusteriGridGorunumu gorunum(gridSatisHrM);
        kxGridAyarYukle(gorunum);
    }
    // Pictures added to the folder are picked up only at the next such show, and Timer1 runs only
    // when at least one was found.
    m_slaytlar.oku(kxHariciEkranResimKlasoru());
    if (m_slaytlar.bos())
        Timer1->stop();
    else
        Timer1->start();
    // Restarted at every show, but its handler acts only on the first.
    Timer2->start();
}

void TDovrakMusteriEkrani::closeEvent(QCloseEvent *olay)
{
    // A layout that cannot be stored is said, and the window closes all the same.
    kxSinirda([this] { gridAyarKaydet(); });
    // A closed window waits for its deletion; its timers must not show it again meanwhile.
    Timer1->stop();
    Timer2->stop();
    tmrKonumuGetir->stop();
    // The pointer is cleared only when it points at this window, so a newer customer window's
    // pointer is kept.
    if (TSatisEkrani *ekran = satisEkrani(); ekran && ekran->DovrakMusteriEkrani == this)
        ekran->DovrakMusteriEkrani = nullptr;
    olay->accept();
}

bool TDovrakMusteriEkrani::eventFilter(QObject *nesne, QEvent *olay)
try {
    if (olay->type() == QEvent::MouseButtonDblClick && (nesne == lblAltToplam || nesne == imgSlider)) {
        lblAltToplamDblClick();
        // The double click is consumed, so the label and the picture never receive it.
        return true;
    }
    // A new size of the window: the figures are fitted again.
    if (olay->type() == QEvent::Resize && nesne == gridSatisHrM->viewport())
        altBilgiGuncelle();
    if (olay->type() == QEvent::Resize && nesne == lblAltToplam)
        kxYaziyiSigdir(*lblAltToplam, toplamYaziBoyu);
    return QWidget::eventFilter(nesne, olay);
} catch (...) {
    kxYakalananHatayiGoster();
    // After an error a double click still counts as handled; every other event is passed on
    // unfiltered.
    return olay->type() == QEvent::MouseButtonDblClick;
}

void TDovrakMusteriEkrani::Timer1Timer()
{
    const TSatisEkrani *ekran = satisEkrani();
    // The row count decides whether the basket is busy; with no sales screen the basket counts as
    // empty.
    const int satirlar = ekran ? ekran->memSatisHr()->kayitSayisi() : 0;
    const KxSlaytAdimi adim = kxSlaytAdimi(m_slaytlar, isActiveWindow(), satirlar);
    if (!adim.slayt) {
        pgAna->setCurrentWidget(tsAna);
        return;
    }
    pgAna->setCurrentWidget(tsSlider);
    if (!adim.resim.isEmpty()) {
        QImageReader okuyucu(adim.resim);
        // Auto-transform turns a photo upright by its stored orientation.
        okuyucu.setAutoTransform(true);
        const QImage resim = okuyucu.read();
        // A file that no longer reads as a picture leaves the last slide up, as a vanished one does.
        if (!resim.isNull())
            imgSlider->resimAta(resim);
    }
}

void TDovrakMusteriEkrani::Timer2Timer()
{
    // Stopped at once, so it fires a single time per show.
    Timer2->stop();
    if (IlkAcilis) {
        if (TSatisEkrani *ekran = satisEkrani()) {
            // The sales screen's barcode box is found by its object name.
            auto *eBarkod = ekran->findChild<QLineEdit *>(QStringLiteral("eBarkod"));
            kxOdakVer(eBarkod);
            // Focusing a control of another window does not bring that window forward by itself.
            if (eBarkod && ekran->focusWidget() == eBarkod)
                ekran->activateWindow();
        }
    }
    // Cleared after the first tick, so later shows never move focus to the sales screen again.
    IlkAcilis = false;
}

void TDovrakMusteriEkrani::tmrKonumuGetirTimer()
{
    // The monitors are read afresh on each tick, so plugging in or removing a monitor is followed
    // within 3 s.
    konumuAyarla(kxMonitorler(satisEkrani()));
}

QString kxTekMonitorMetni()
{
    return QStringLiteral("Müşteri ekranı ikinci bir monitörde açılır; şu an yalnız kasanın monitörü var.\n"
                          "İkinci monitör bağlandığında müşteri ekranı orada kendiliğinden açılır.");
}

void TDovrakMusteriEkrani::yerlestir()
{
    // Places the window at once instead of waiting for the next tick.
    tmrKonumuGetirTimer();
}

void TDovrakMusteriEkrani::konumuAyarla(const QList<KxMonitor> &monitorler)
{
    switch (kxKonumKarari(monitorler, isVisible(), geometry())) {
    case KxKonumKarari::Gizle:
        hide();
        return;
    case KxKonumKarari::Tasi: {
        // The screen first: with separate X screens a window reaches another screen only so, and a
        // geometry alone would put it over the till's screen at the same coordinates.
        const KxMonitor &hedef = monitorler.at(*kxMusteriMonitoru(monitorler));
        if (hedef.ekran && screen() != hedef.ekran)
            setScreen(hedef.ekran);
        // Clearing a maximised, minimised or full-screen state lets the geometry apply as set.
        setWindowState(Qt::WindowNoState);
        setGeometry(hedef.alan);
        show();
        break;
    }
    case KxKonumKarari::Kal:
        break;
    }
    // Every outcome except hiding repaints at once and runs pending non-input events, so the move
    // and the drawing take effect before this returns, and no click or key is handled inside the
    // call.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TDovrakMusteriEkrani::lblAltToplamDblClick()
{
    gridAyarKaydet();
    kxMesaj(QStringLiteral("Liste ayarı kaydedildi."), QString(), nullptr, 4, 2000);
}

void TDovrakMusteriEkrani::aaCloseExecute()
{
    close();
}

void TDovrakMusteriEkrani::aaYardimExecute()
{
    // Reports the slide page's current size in pixels as the picture size that fills it without
    // bars.
    kxMesaj(QStringLiteral("Kayan resimler için ideal boyut %1 X %2")
                .arg(imgSlider->width())
                .arg(imgSlider->height()),
            QString(), pgAna, 4, 2000);
}

void TDovrakMusteriEkrani::aaEkranAyasrlariniSifirlaExecute()
{
    // The settings file is deleted first; closing then still runs closeEvent, which stores the
    // grid layout.
    QFile::remove(ayarDosyasi());
    close();
}
