/*
 * The sales screen's tile wall: each tile paints a product's name, price and picture, or an
 * initial in a disc, and reports a completed left click. The wall reads the products marked "E",
 * with a stamp of each stored picture, on a worker connection in oku. It builds tiles in duvariKur
 * and lays them out in whole columns. The timer refresh rebuilds only when the read rows differ
 * from m_satirlar, and m_okuyor keeps reads one at a time. A click reads the price again and
 * writes the ID into the product-ID box. Two large buttons take the place of the scroll bars once
 * kaydirmaDugmeleriniKur has run.
 */
#include "sales/urunkarolari.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/base/kxsinir.h"
#include "core/base/resimlistesi.h"
#include "core/db/arkaplansorgu.h"
#include "core/db/formbaglama.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/db/veritabani.h"
#include "core/text/bicim.h"
#include "core/text/metin.h"
#include "core/ui/formbaglama.h"
#include "core/ui/kxformlar.h"
#include "core/ui/tema.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Gap between tiles both ways, so one column step is 105 + 5 = 110 pixels and one row step is 162
// + 5 = 167.
constexpr int karoAraligi = 5;
// Room above the first row for the group band, which is drawn 30 - 8 = 22 pixels high.
constexpr int baslikYuksekligi = 30;
constexpr int kenar = 2; // the panel is sized to whole tile columns: little room to spare

constexpr QColor yaziRengi = KxTema::renk(u"karoGrupYazisi"); // the wall's own font colour
constexpr QColor koyuMavi = KxTema::renk(u"koyuMavi");

// Base font for every text on tiles and band; callers change size and weight on their own copy.
QFont karoYazisi()
{
    QFont f(QStringLiteral("Segoe UI"));
    f.setPixelSize(11);
    return f;
}

} // namespace

// Example: a 25-character name becomes its first 20 characters plus "...", 23 in all; a name of
// exactly 20 stays as it is.
QString kxKaroAdi(const QString &urunAdi)
{
    if (urunAdi.size() <= 20)
        return urunAdi;
    return urunAdi.left(20) + QStringLiteral("...");
}

// ---------------------------------------------------------------------------------------------------

KxUrunKarosu::KxUrunKarosu(QWidget *parent) : QWidget(parent)
{
    // Every tile has the same size, which the column and height arithmetic of the wall relies on.
    setFixedSize(Genislik, Yukseklik);
    setCursor(Qt::PointingHandCursor);
    // The rounded corners leave the parent's background showing, so Qt must not treat the tile as
    // opaque.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void KxUrunKarosu::metin1Ata(const QString &metin)
{
    m_metin1 = metin;
    update();
}

void KxUrunKarosu::metin2Ata(const QString &metin)
{
    m_metin2 = metin;
    update();
}

void KxUrunKarosu::resimAta(const QPixmap &resim)
{
    m_resim = resim;
    update();
}

void KxUrunKarosu::paintEvent(QPaintEvent *)
{
    QPainter boya(this);
    boya.setRenderHint(QPainter::Antialiasing);
    // Half-pixel inset keeps the stroke of a one-pixel pen inside the widget on whole pixels.
    const QRectF alan = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A pressed tile gets a 2-pixel bright border; otherwise a 1-pixel thin line.
    boya.setPen(QPen(m_basili ? KxTema::renk(u"parlakMavi") : KxTema::renk(u"inceCizgi"), m_basili ? 2 : 1));
    boya.setBrush(Qt::white);
    boya.drawRoundedRect(alan, 4, 4);

    // The picture is centred in the whole tile at its own size, not aligned to the texts.
    if (!m_resim.isNull()) {
        // Logical size, so a high-DPI pixmap is centred by what it covers on screen; an 80-wide
        // picture on the 105-wide tile starts at x 12.
        const QSize r = m_resim.deviceIndependentSize().toSize();
        boya.drawPixmap((width() - r.width()) / 2, (height() - r.height()) / 2, m_resim);
    } else if (!m_metin1.isEmpty()) {
        // No picture: the name's first letter in a pale disc, so the tile does not look empty.
        const int cap = qMin(width(), height()) / 2;
        // With cap = min(105, 162) / 2 = 52, the disc sits at x 26.5 and y 55 + 4 = 59, shifted
        // down to clear the name; its letter is 26 pixels high.
        const QRectF daire((width() - cap) / 2.0, (height() - cap) / 2.0 + 4, cap, cap);
        boya.setPen(Qt::NoPen);
        boya.setBrush(KxTema::renk(u"karoHarfZemini"));
        boya.drawEllipse(daire);
        QFont harf = karoYazisi();
        harf.setPixelSize(cap / 2);
        harf.setBold(true);
        boya.setFont(harf);
        boya.setPen(KxTema::renk(u"karoHarfi"));
        boya.drawText(daire, Qt::AlignCenter, kxTurkceBuyukHarf(m_metin1.left(1)));
    }

    boya.setPen(Qt::black);
    QFont ad = karoYazisi();
    ad.setBold(true);
    boya.setFont(ad);
    // Name box: 4 pixels in, 97 wide and 54 high, a third of the tile, wrapping at word ends.
    boya.drawText(QRect(1 + 3, 1 + 2, width() - 2 - 6, height() / 3),
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_metin1);

    QFont fiyat = karoYazisi();
    fiyat.setPixelSize(13);
    fiyat.setBold(true);
    boya.setFont(fiyat);
    // Price strip: 20 pixels high, ending 2 pixels above the tile's bottom (y 140 to 160).
    const QRect fiyatAlani(0, height() - 2 - 20, width(), 20);
    boya.drawText(fiyatAlani, Qt::AlignHCenter | Qt::AlignBottom, m_metin2);
}

void KxUrunKarosu::mousePressEvent(QMouseEvent *olay)
{
    if (olay->button() == Qt::LeftButton) {
        m_basili = true;
        update();
    }
    // Accepting keeps the press from reaching the wall, whose own press handler moves the focus to
    // the barcode box.
    olay->accept();
}

void KxUrunKarosu::mouseReleaseEvent(QMouseEvent *olay)
{
    // A click needs a press on this tile and a release inside it; dragging off before release
    // cancels it.
    const bool tiklama = m_basili && rect().contains(olay->position().toPoint());
    // Cleared for every button, so the border always returns to normal.
    m_basili = false;
    update();
    olay->accept();
    if (tiklama && olay->button() == Qt::LeftButton)
        emit tiklandi(this);
}

// ---------------------------------------------------------------------------------------------------

KxUrunKarolari::KxUrunKarolari(QLineEdit *stokIdKutusu, QWidget *barkodKutusu, QWidget *parent)
    : QWidget(parent), m_stokIdKutusu(stokIdKutusu), m_barkodKutusu(barkodKutusu)
{
    setObjectName(QStringLiteral("dxTileControl1"));
    setCursor(Qt::PointingHandCursor);
    QSizePolicy politika(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Lets layouts ask heightForWidth, since the wall's height depends on how many columns fit.
    politika.setHeightForWidth(true);
    setSizePolicy(politika);

    imgUrunResmi = new KxResimKutusu(this);
    imgUrunResmi->setObjectName(QStringLiteral("imgUrunResmi"));
    imgUrunResmi->setFixedSize(105, 105);
    imgUrunResmi->hide();

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmTileControl"));
    QAction *yenile = m_menu->addAction(Img64().ikon(65), QStringLiteral("Yenile"));
    yenile->setObjectName(QStringLiteral("Yenile1"));
    kxBagla(yenile, &QAction::triggered, this, &KxUrunKarolari::UrunleriGoster);

    // The wall's worker query; every read goes through it, one at a time.
    m_okuyucu = new KxArkaPlanSorgusu(this);

    // What other tills change in the catalogue reaches this wall without a sign-in.
    m_yenileme = new QTimer(this);
    m_yenileme->setObjectName(QStringLiteral("tmrKaroYenile"));
    m_yenileme->setInterval(kxKaroYenilemeAraligiMs);
    kxBagla(m_yenileme, &QTimer::timeout, this, &KxUrunKarolari::DegistiyseYenile);
    m_yenileme->start();
}

KxUrunKarolari::~KxUrunKarolari() = default;

// Tiles are deleted at once here, so a tile must never be rebuilt from inside its own click
// handler.
void KxUrunKarolari::temizle()
{
    qDeleteAll(m_karolar);
    m_karolar.clear();
    m_grup.clear();
    m_satirlar.clear();
}

KxUrunKarolari::Okunan KxUrunKarolari::oku(bool hepsi)
{
    // One read at a time: a refresh that comes meanwhile waits for it.
    while (m_okuyor) {
        QEventLoop dongu;
        QTimer::singleShot(10, &dongu, &QEventLoop::quit);
        dongu.exec();
    }
    m_okuyor = true;
    // The events keep running while the worker reads, so touches are shut out until the guard
    // enables the wall again.
    setEnabled(false);
    // The nested loops can let the wall be destroyed; the guard and the checks after the wait
    // touch it only while it lives.
    const QPointer<KxUrunKarolari> bu(this);
    const auto bitir = qScopeGuard([bu] {
        if (bu) {
            bu->m_okuyor = false;
            bu->setEnabled(true);
        }
    });
    auto okunan = std::make_shared<Okunan>();
    // Rows to compare with on a change check; empty for a full read, whose result therefore always
    // counts as changed.
    const QList<Satir> onceki = hepsi ? QList<Satir>() : m_satirlar;
    bool teslim = false;
    QString hata;
    QEventLoop dongu;
    // If the worker object goes away without calling back, the wait still ends and the missing
    // delivery is reported below.
    kxBagla(m_okuyucu, &QObject::destroyed, &dongu, &QEventLoop::quit);
    m_okuyucu->baslat(
        [okunan, onceki, hepsi](KxArkaPlanIsi &isi) {
            // What a tile shows, with a stamp of its stored picture (its row and the time it was saved),
            // so that a check for changes reads no picture. Products without an order number first in
            // their group on both engines, as in the product list (the server would put NULL last).
            const KxSorguSonucu satirlar = isi.ac(
                QStringLiteral(
                    "Select u.ID, u.UrunAdi, u.Fiyati,"
                    " (Select Max(d.ID) From tblDosya d Where d.TabloAdi=:Tablo And d.TabloID=u.ID)"
                    " As ResimID,"
                    " (Select Max(d.KayitTarihi) From tblDosya d Where d.TabloAdi=:Tablo And d.TabloID=u.ID)"
                    " As ResimTarihi"
                    " From tblUrunler u Where u.Goster=:Goster"
                    " Order By u.Grubu COLLATE TURKCE, CASE WHEN u.SiraNo IS NULL THEN 0 ELSE 1 END,"
                    " u.SiraNo, u.UrunAdi COLLATE TURKCE, u.ID Limit :Azami"),
                {QStringLiteral("tblUrunler"), QStringLiteral("E"), kxAzamiKaroSayisi});
            // The stamp is "ID@save time" of the product's newest file, so a new, replaced or
            // removed picture changes the row and so the comparison.
            okunan->satirlar.reserve(satirlar.kayitSayisi());
            for (int i = 0; i < satirlar.kayitSayisi(); ++i) {
                const QVariant resimID = satirlar.deger(i, 3);
                okunan->satirlar.append(
                    {satirlar.deger(i, 0).toInt(), kxKaroAdi(satirlar.deger(i, 1).toString()),
                     kxSayiBicimle(satirlar.deger(i, 2).toDouble(), kxParaFormati),
                     resimID.isNull()
                         ? QString()
                         : resimID.toString() + QLatin1Char('@') + satirlar.deger(i, 4).toString()});
            }
            // Same rows as shown: no picture is read and the caller keeps the wall.
            if (!hepsi && okunan->satirlar == onceki) {
                okunan->degisti = false;
                return;
            }
            // The stored pictures, decoded here: the screen only turns them into tiles.
            okunan->resimler.reserve(okunan->satirlar.size());
            for (const Satir &satir : std::as_const(okunan->satirlar)) {
                KxResim resim;
                if (!satir.resim.isEmpty()) {
                    const KxSorguSonucu dosya = isi.ac(
                        QStringLiteral("Select Dosya From tblDosya Where TabloAdi=:Tablo And TabloID=:ID"),
                        {QStringLiteral("tblUrunler"), satir.id});
                    if (dosya.kayitSayisi() > 0)
                        kxResimVeriOku(dosya.deger(0, 0).toByteArray(), resim);
                }
                // A null image is appended too, so resimler stays index-aligned with satirlar, as
                // duvariKur reads both by the same index.
                okunan->resimler.append(resim.resim);
            }
        },
        [&](const QString &h) {
            hata = h;
            // Set before quitting: when the callback runs before the loop starts, the loop is
            // never entered.
            teslim = true;
            dongu.quit();
        });
    if (!teslim)
        dongu.exec();
    // The wall was destroyed during the wait.
    if (!bu)
        throw KxHata(yenilenemedi(QStringLiteral("Okuma yarıda kaldı.")));
    // The worker ended without delivering.
    if (!teslim)
        throw KxHata(yenilenemedi(QStringLiteral("Okuma yarıda kaldı.")));
    if (!hata.isEmpty())
        throw KxHata(yenilenemedi(hata));
    return std::move(*okunan);
}

void KxUrunKarolari::UrunleriGoster()
{
    const Okunan okunan = oku(true);
    QList<QPixmap> resimler;
    resimler.reserve(okunan.resimler.size());
    for (const QImage &resim : okunan.resimler)
        resimler.append(resim.isNull() ? QPixmap() : QPixmap::fromImage(resim));
    duvariKur(okunan.satirlar, resimler);
    // After a full rebuild, the next failing tick shows its balloon again.
    m_yenilemeHatasi.clear();
}

QString KxUrunKarolari::yenilenemedi(const QString &hata)
{
    return QStringLiteral("Ürün karoları yenilenemedi; ekrandaki karolar olduğu gibi duruyor.\n") + hata;
}

bool KxUrunKarolari::DegistiyseYenile()
{
    // Only on the shown wall of a signed-in till, never under a question, never while the wall is being
    // read, and never dialling a server that is known to be gone (the cashier's next action does that).
    if (!isVisible() || m_okuyor || QApplication::activeModalWidget() || !kxAnaDBAcik() ||
        kxBaglantiKoptuIsaretli(kxAnaDBAdi))
        return false;
    try {
        // Compares against m_satirlar, what the tiles now show.
        const Okunan okunan = oku(false);
        m_yenilemeHatasi.clear(); // read again: the next failure is said anew
        if (!okunan.degisti)
            return false;
        QList<QPixmap> resimler;
        resimler.reserve(okunan.resimler.size());
        for (const QImage &resim : okunan.resimler)
            resimler.append(resim.isNull() ? QPixmap() : QPixmap::fromImage(resim));
        duvariKur(okunan.satirlar, resimler);
        return true;
    } catch (const KxHata &hata) {
        // Said once until a refresh works again, not at every tick of an outage.
        if (m_yenilemeHatasi.isEmpty())
            kxMesaj(hata.mesaj(), QString(), this, 3, 3500);
        m_yenilemeHatasi = hata.mesaj();
        return false;
    }
}

void KxUrunKarolari::duvariKur(const QList<Satir> &satirlar, const QList<QPixmap> &resimler)
{
    // No painting of a half-built wall; the guard lays out and repaints on every way out, the
    // empty return included.
    setUpdatesEnabled(false);
    const auto sonra = qScopeGuard([this] {
        yerlestir();
        updateGeometry();
        setUpdatesEnabled(true);
        update();
    });
    temizle();
    m_satirlar = satirlar;
    // Without rows m_grup stays empty, so no band is painted and heightForWidth gives 0.
    if (satirlar.isEmpty())
        return;
    m_grup = QStringLiteral("ÇOK SATILANLAR");
    m_karolar.reserve(satirlar.size());
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        auto *karo = new KxUrunKarosu(this);
        // The product ID travels on the tile and is read back on a click.
        kxTagAta(karo, satirlar.at(i).id);
        karo->metin1Ata(satirlar.at(i).ad);
        karo->metin2Ata(satirlar.at(i).fiyat);
        // Tiles without a picture keep a null pixmap and draw the initial instead.
        if (!resimler.at(i).isNull())
            karo->resimAta(resimler.at(i));
        kxBagla(karo, &KxUrunKarosu::tiklandi, this, &KxUrunKarolari::UrunItemClick);
        m_karolar << karo;
        karo->show();
    }
}

void KxUrunKarolari::UrunItemClick(KxUrunKarosu *karo)
{
    const int id = kxTag(karo);
    // The price is read again now, not taken from the tile, so the check also finds products
    // deleted since the last refresh.
    KxSorgu &sorgu = kxIsSorgusu1();
    kxSQLDegerlerleAc(sorgu, QStringLiteral("Select Fiyati from tblUrunler Where ID=:ID"), {id});
    // A product deleted on another till since the last refresh: said, and the wall follows at once
    // (after this tile's own click has returned, as the refresh replaces the tiles).
    if (sorgu.bos()) {
        kxMesaj(QStringLiteral("\"%1\" başka bir kasada silinmiş; satışa eklenmedi. Karolar yenilendi.")
                    .arg(karo->metin1()),
                QString(), this, 3, 3500);
        QTimer::singleShot(0, this, [this] { kxSinirda([this] { DegistiyseYenile(); }); });
        return;
    }
    // The box is held by QPointer: when it is gone, nothing is written but the price is still
    // refreshed.
    if (m_stokIdKutusu)
        m_stokIdKutusu->setText(QString::number(id));
    // A price changed elsewhere shows on this tile at once, without waiting for the timer.
    karo->metin2Ata(kxSayiBicimle(sorgu.deger(0, 0).toDouble(), kxParaFormati));
    QApplication::beep();
}

int KxUrunKarolari::sutunSayisi() const
{
    // Three columns need 3 × 105 + 2 × 5 + 2 × 2 = 329 pixels: width 329 gives (329 - 4 + 5) / 110
    // = 3, width 328 gives 2; never fewer than one.
    return qMax(1, (width() - 2 * kenar + karoAraligi) / (KxUrunKarosu::Genislik + karoAraligi));
}

int KxUrunKarolari::heightForWidth(int genislik) const
{
    if (m_karolar.isEmpty())
        return 0;
    const int sutun = qMax(1, (genislik - 2 * kenar + karoAraligi) / (KxUrunKarosu::Genislik + karoAraligi));
    // Rows rounded up: 7 tiles in 3 columns make 3 rows, so the height is 30 + 3 × 167 + 2 = 533.
    const int satir = int((m_karolar.size() + sutun - 1) / sutun);
    return baslikYuksekligi + satir * (KxUrunKarosu::Yukseklik + karoAraligi) + kenar;
}

QSize KxUrunKarolari::sizeHint() const
{
    // Preferred width of three columns plus gaps (330), which the column formula turns into 3.
    return {3 * (KxUrunKarosu::Genislik + karoAraligi),
            heightForWidth(3 * (KxUrunKarosu::Genislik + karoAraligi))};
}

void KxUrunKarolari::yerlestir()
{
    const int sutun = sutunSayisi();
    // Span of the tiles and their inner gaps: 3 columns give 325, so a 400-wide wall starts at
    // (400 - 325) / 2 = 37; never left of kenar.
    const int dolu = sutun * (KxUrunKarosu::Genislik + karoAraligi) - karoAraligi;
    const int sol = qMax(kenar, (width() - dolu) / 2);
    for (qsizetype i = 0; i < m_karolar.size(); ++i) {
        const int s = int(i % sutun);
        const int r = int(i / sutun);
        m_karolar.at(i)->move(sol + s * (KxUrunKarosu::Genislik + karoAraligi),
                              baslikYuksekligi + r * (KxUrunKarosu::Yukseklik + karoAraligi));
    }
    // Keeps the scroll area from squeezing the wall below its last row.
    setMinimumHeight(heightForWidth(width()));
}

void KxUrunKarolari::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    yerlestir();
}

void KxUrunKarolari::paintEvent(QPaintEvent *)
{
    if (m_grup.isEmpty())
        return;
    QPainter boya(this);
    boya.setRenderHint(QPainter::Antialiasing);
    const QRect bant(kenar, 2, width() - 2 * kenar, baslikYuksekligi - 8);
    boya.setPen(Qt::NoPen);
    boya.setBrush(koyuMavi);
    boya.drawRoundedRect(bant, 4, 4);
    QFont f = karoYazisi();
    f.setBold(true);
    f.setPixelSize(12);
    boya.setFont(f);
    boya.setPen(yaziRengi);
    boya.drawText(bant.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, m_grup);
}

void KxUrunKarolari::mousePressEvent(QMouseEvent *olay)
{
    // Only presses outside every tile reach the wall itself.
    if (olay->button() == Qt::LeftButton)
        kxOdakVer(m_barkodKutusu);
    QWidget::mousePressEvent(olay);
}

void KxUrunKarolari::contextMenuEvent(QContextMenuEvent *olay)
{
    m_menu->popup(olay->globalPos());
}

void KxUrunKarolari::kaydirmaDugmeleriniKur(QScrollArea *alan)
{
    m_alan = alan;
    // The bars are replaced by the two buttons, so the wall keeps its whole width for tiles.
    alan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto dugme = [alan](const char *ad, Qt::ArrowType yon) {
        auto *d = new QToolButton(alan);
        d->setObjectName(QLatin1String(ad));
        d->setArrowType(yon);
        d->setFixedSize(52, 52);
        // Holding a button keeps scrolling, one tile row per repeat.
        d->setAutoRepeat(true);
        // The barcode box keeps the focus while scrolling.
        d->setFocusPolicy(Qt::NoFocus);
        d->setStyleSheet(KxTema::stil(u"QToolButton { background: @karoKaydirma; border: none;"
                                      u" border-radius: 26px; }"
                                      u"QToolButton:pressed { background: @karoKaydirmaBasili; }"));
        d->hide();
        return d;
    };
    m_yukari = dugme("btnKaroYukari", Qt::UpArrow);
    m_asagi = dugme("btnKaroAsagi", Qt::DownArrow);
    QScrollBar *cubuk = alan->verticalScrollBar();
    connect(m_yukari, &QToolButton::clicked, this,
            [cubuk] { cubuk->setValue(cubuk->value() - (KxUrunKarosu::Yukseklik + karoAraligi)); });
    connect(m_asagi, &QToolButton::clicked, this,
            [cubuk] { cubuk->setValue(cubuk->value() + (KxUrunKarosu::Yukseklik + karoAraligi)); });
    connect(cubuk, &QScrollBar::rangeChanged, this, &KxUrunKarolari::dugmeleriYerlestir);
    connect(cubuk, &QScrollBar::valueChanged, this, &KxUrunKarolari::dugmeleriYerlestir);
    // A resize of the area moves its corner, so the buttons are placed again even when the bar's
    // range stays the same.
    alan->installEventFilter(this);
    dugmeleriYerlestir();
}

void KxUrunKarolari::dugmeleriYerlestir()
{
    // Nothing to place before kaydirmaDugmeleriniKur has run.
    if (!m_alan || !m_yukari)
        return;
    const QScrollBar *cubuk = m_alan->verticalScrollBar();
    // 10 pixels in from the area's right and bottom edges; the up button sits 8 pixels above the
    // down button.
    const int x = m_alan->width() - m_asagi->width() - 10;
    const int y = m_alan->height() - m_asagi->height() - 10;
    m_asagi->move(x, y);
    m_yukari->move(x, y - m_yukari->height() - 8);
    // Shown only while the wall is taller than the area; each button is disabled at its own end.
    m_asagi->setVisible(cubuk->maximum() > 0);
    m_yukari->setVisible(cubuk->maximum() > 0);
    m_asagi->setEnabled(cubuk->value() < cubuk->maximum());
    m_yukari->setEnabled(cubuk->value() > 0);
    // Keeps the buttons above the area's other children.
    m_asagi->raise();
    m_yukari->raise();
}

bool KxUrunKarolari::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == m_alan && olay->type() == QEvent::Resize)
        dugmeleriYerlestir();
    return QWidget::eventFilter(nesne, olay);
}
