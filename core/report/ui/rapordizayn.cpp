/*
 * Implements a visual report template designer: a canvas widget that draws the page's bands and
 * objects at a zoom scale, and a dialog around it with a toolbar, a tree of dataset fields to drag
 * onto bands, and a property panel for the current selection. Both read the template and the
 * selection from a shared KxDizaynModeli and write edits back through its setters. They redraw or
 * rebuild when the model emits raporDegisti or secimDegisti. Mouse drags on the canvas are
 * bracketed by islemBaslat and islemBitir. Panel editors set m_panelKuruluyor while they push a
 * change, so the resulting raporDegisti does not rebuild the panel under them.
 */
#include "core/report/ui/rapordizayn.h"

#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/base/kxsinir.h"
#include "core/db/verikumesi.h"
#include "core/report/raporbarkod.h"
#include "core/report/raporciz.h"
#include "core/report/ui/raporonizleme.h"
#include "core/text/para.h"
#include "core/ui/tema.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDrag>
#include <QFile>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Pixel layout constants shared by painting and hit testing; bantUstu, bantAlani, bantBul and
// sizeHint all derive positions from them, so a change here moves every band and every hit area
// together.
constexpr double kenar = 28;           // px around the page
constexpr double seritYuksekligi = 26; // caption strip of a band, px
constexpr double bantAraligi = 6;      // px between bands
// Snap step in millimetres; izgarayaOturt rounds to it and mmKutusu uses the same 0.5 as its spin
// step.
constexpr double izgara = 0.5;         // mm

// Rounds to the nearest multiple of izgara: 12.3 mm gives 24.6 steps, rounded to 25, so 12.5 mm;
// 12.2 mm gives 24.4, rounded to 24, so 12.0 mm. std::round sends exact halves away from zero.
double izgarayaOturt(double mm)
{
    return std::round(mm / izgara) * izgara;
}

// Caption-strip colour by band kind: report header and summary share one theme colour, page header
// and footer another, data bands a third, and all remaining kinds fall to the default branch.
QColor bantRengi(KxBantTuru t)
{
    switch (t) {
    case KxBantTuru::RaporBasligi:
    case KxBantTuru::Ozet:
        return KxTema::renk(u"raporBandi");
    case KxBantTuru::SayfaBasligi:
    case KxBantTuru::SayfaAltligi:
        return KxTema::renk(u"sayfaBandi");
    case KxBantTuru::Veri:
        return KxTema::renk(u"veriBandi");
    default:
        return KxTema::renk(u"digerBant");
    }
}

QString bantYazisi(const KxRaporBandi &b)
{
    // Default names ("Veri1") add nothing to the caption; names the author chose are shown.
    QString s = kxBantTuruBasligi(b.tur);
    // A band whose name begins with kxBantTuruAdi of its own kind shows only the kind's title; any
    // other name is appended after ": ".
    if (!b.ad.startsWith(kxBantTuruAdi(b.tur)))
        s += QStringLiteral(": ") + b.ad;
    // Data bands also show their dataset in parentheses and group headers their condition in
    // brackets, so links are visible without opening the panel.
    if (b.tur == KxBantTuru::Veri && !b.veriKumesi.isEmpty())
        s += QStringLiteral("  (") + b.veriKumesi + QLatin1Char(')');
    if (b.tur == KxBantTuru::GrupBasligi && !b.kosul.isEmpty())
        s += QStringLiteral("  [") + b.kosul + QLatin1Char(']');
    return s;
}

// Size in millimetres of an object placed with a toolbar tool. A line gets zero height, so it
// starts horizontal and 50 mm long. The return after the switch covers values outside the listed
// enumerators.
QSizeF varsayilanBoyut(KxNesneTuru t)
{
    switch (t) {
    case KxNesneTuru::Metin:
        return {40, 6};
    case KxNesneTuru::Cizgi:
        return {50, 0};
    case KxNesneTuru::Dikdortgen:
        return {40, 15};
    case KxNesneTuru::Resim:
        return {25, 20};
    case KxNesneTuru::Barkod:
        return {40, 15};
    }
    return {30, 6};
}

// What the designer shows of an object: the object as it prints, with its raw text.
QList<KxHazirOge> gorunum(const KxRaporNesnesi &n, const QRectF &alan)
{
    // kxHazirOge builds the item as it would print inside the given millimetre area; its text is
    // then replaced by the raw template text, so a field expression is shown as typed.
    KxHazirOge o = kxHazirOge(n, alan);
    o.metin = n.metin;
    QList<KxHazirOge> l;
    // Embedded picture bytes are decoded for display; a picture with no bytes is drawn as a
    // placeholder later by paintEvent.
    if (n.tur == KxNesneTuru::Resim && !n.resimVerisi.isEmpty())
        o.resim = QImage::fromData(n.resimVerisi);
    if (n.tur == KxNesneTuru::Barkod) {
        // Text containing '[' is a field expression, which has no bars of its own, so a fixed
        // digit string is encoded instead and the bar pattern stays visible while designing.
        const QString ornek = n.metin.contains(QLatin1Char('[')) ? QStringLiteral("8690000000012") : n.metin;
        QList<KxHazirOge> yazilar;
        QString neden;
        // Said on the page being drawn, as the preview says it.
        if (!kxBarkodOlustur(n.barkodTuru, ornek, n.barkodYazisi, alan, n.yaziTipi, &o.cubuklar, &yazilar,
                             &neden))
            o = kxHataOgesi(n, alan, QStringLiteral("Barkod çizilemedi: %1").arg(neden));
        // The bar item goes first, followed by the separate text items kxBarkodOlustur returned
        // for the digits; when encoding failed, the first item is the error item from kxHataOgesi.
        l.append(o);
        l.append(yazilar);
        return l;
    }
    l.append(o);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Canvas

KxDizaynKanvasi::KxDizaynKanvasi(KxDizaynModeli *model, QWidget *parent) : QWidget(parent), m_model(model)
{
    // Strong focus lets arrow and Delete keys reach keyPressEvent after a click; drops accept
    // field expressions from the tree; mouse tracking makes mouseMoveEvent run without a pressed
    // button so the cursor hints update.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMouseTracking(true);
    setAutoFillBackground(false);
    // A template change can alter band heights, paper size or band count, so the canvas recomputes
    // its size hint and resizes itself; the scroll area holding it does not resize it.
    connect(m_model, &KxDizaynModeli::raporDegisti, this, [this] {
        updateGeometry();
        resize(sizeHint());
        update();
    });
    // A selection change alters only highlights, so a repaint is enough.
    connect(m_model, &KxDizaynModeli::secimDegisti, this, qOverload<>(&QWidget::update));
}

// Pixels per millimetre: 96 dpi divided by 25.4 mm per inch, times the zoom. At zoom 1 that is
// about 3.78, so a 210 mm wide page is about 794 px.
double KxDizaynKanvasi::olcek() const
{
    return 96.0 / 25.4 * m_yakinlik;
}

void KxDizaynKanvasi::yakinlikAta(double yakinlik)
{
    // Zoom is held in 0.5..4. The toolbar steps by 1.25: from 1.0 six presses give about 3.81, and
    // a seventh would give 4.77, which is clamped to 4.
    m_yakinlik = std::clamp(yakinlik, 0.5, 4.0);
    updateGeometry();
    resize(sizeHint());
    update();
}

void KxDizaynKanvasi::aracSec(std::optional<KxNesneTuru> tur)
{
    m_arac = tur;
    setCursor(tur ? Qt::CrossCursor : Qt::ArrowCursor);
}

// Returns the pixel y of the top of a band's body, below its caption strip. Each earlier band adds
// its strip, its scaled height and the gap. Example at zoom 1 with a 10 mm top margin: start 28 +
// 37.8 = 65.8; band 0 body at 91.8; if band 0 is 20 mm, band 1 body at 65.8 + 26 + 75.6 + 6 + 26 =
// 199.4.
double KxDizaynKanvasi::bantUstu(int bant) const
{
    const KxRaporSayfasi &p = m_model->sayfa();
    double y = kenar + p.ustKenar * olcek();
    for (int i = 0; i < bant && i < p.bantlar.size(); ++i)
        y += seritYuksekligi + p.bantlar.at(i).yukseklik * olcek() + bantAraligi;
    return y + seritYuksekligi;
}

// Body rectangle of a band: left at the page's left margin, width the printable width, height the
// band height; bant must be a valid index because of at().
QRectF KxDizaynKanvasi::bantAlani(int bant) const
{
    const KxRaporSayfasi &p = m_model->sayfa();
    const double k = olcek();
    return QRectF(kenar + p.solKenar * k, bantUstu(bant), p.icGenislik() * k,
                  p.bantlar.at(bant).yukseklik * k);
}

// Object positions are stored in millimetres relative to their band's top-left corner; this scales
// them and offsets them by the band's pixel origin.
QRectF KxDizaynKanvasi::nesneAlani(int bant, int nesne) const
{
    const QRectF b = bantAlani(bant);
    const QRectF a = m_model->sayfa().bantlar.at(bant).nesneler.at(nesne).alan;
    const double k = olcek();
    return QRectF(b.x() + a.x() * k, b.y() + a.y() * k, a.width() * k, a.height() * k);
}

QRectF KxDizaynKanvasi::tutamak(const QRectF &nesne) const
{
    // Big enough for a finger.
    constexpr double boy = 16;
    // A fixed 16 px square centred on the object's bottom-right corner, independent of zoom.
    return QRectF(nesne.right() - boy / 2, nesne.bottom() - boy / 2, boy, boy);
}

// Returns the first band whose area holds the point, or -1. Each band is widened to the full paper
// width and extended 3 px into the gap below. With seritDahil its caption strip counts too. Points
// in the upper part of a gap or outside the paper find no band; calls passing only the point use
// the default declared for seritDahil.
int KxDizaynKanvasi::bantBul(const QPointF &nokta, bool seritDahil) const
{
    const auto &bantlar = m_model->sayfa().bantlar;
    for (int i = 0; i < bantlar.size(); ++i) {
        QRectF a = bantAlani(i);
        a.setLeft(kenar);
        a.setRight(kenar + m_model->sayfa().kagitGenisligi() * olcek());
        if (seritDahil)
            a.setTop(a.top() - seritYuksekligi);
        if (a.adjusted(0, 0, 0, bantAraligi / 2).contains(nokta))
            return i;
    }
    return -1;
}

// Converts a widget pixel point to millimetres relative to the band's top-left; the result can be
// negative or past the band's size when the point lies outside it.
QPointF KxDizaynKanvasi::mm(const QPointF &piksel, int bant) const
{
    const QRectF b = bantAlani(bant);
    return QPointF((piksel.x() - b.x()) / olcek(), (piksel.y() - b.y()) / olcek());
}

QSize KxDizaynKanvasi::sizeHint() const
{
    const KxRaporSayfasi &p = m_model->sayfa();
    const int n = int(p.bantlar.size());
    // With no bands the content ends at bantUstu(0), which is the top margin plus one strip
    // height.
    const double alt = n ? bantUstu(n - 1) + p.bantlar.last().yukseklik * olcek() : bantUstu(0);
    // Width is the paper plus the outer margin on both sides, plus one pixel for truncation;
    // height adds the bottom page margin, the outer margin and a 40 px spare below the paper.
    return QSize(int(2 * kenar + p.kagitGenisligi() * olcek()) + 1,
                 int(alt + p.altKenar * olcek() + kenar + 40));
}

void KxDizaynKanvasi::paintEvent(QPaintEvent *)
{
    QPainter r(this);
    r.fillRect(rect(), KxTema::renk(u"raporMasasi"));
    const KxRaporSayfasi &p = m_model->sayfa();
    const double k = olcek();
    const QSize boy = sizeHint();
    // The paper's drawn height comes from the content height (sizeHint minus the outer margins and
    // the 40 px spare), not from the page's yukseklik, so the sheet grows as bands are added.
    const QRectF kagit(kenar, kenar, p.kagitGenisligi() * k, boy.height() - 2 * kenar - 40);
    r.fillRect(kagit.translated(0, 3), KxTema::renk(u"kagitGolgesi"));
    r.fillRect(kagit, Qt::white);
    // Margins as faint guides.
    r.setPen(QPen(KxTema::renk(u"kenarKilavuzu"), 1, Qt::DashLine));
    // The printable area is shown by insetting the paper by the four page margins.
    r.drawRect(kagit.adjusted(p.solKenar * k, p.ustKenar * k, -p.sagKenar * k, -p.altKenar * k));

    const KxDizaynModeli::Secim secim = m_model->secim();
    QFont seritYazisi = font();
    seritYazisi.setPointSizeF(9);
    seritYazisi.setBold(true);
    for (int i = 0; i < p.bantlar.size(); ++i) {
        const KxRaporBandi &b = p.bantlar.at(i);
        const QRectF alan = bantAlani(i);
        const QRectF serit(kagit.left(), alan.top() - seritYuksekligi, kagit.width(), seritYuksekligi);
        QColor renk = bantRengi(b.tur);
        // The strip darkens only when the band itself is selected, not one of its objects.
        r.fillRect(serit, secim.bant == i && secim.nesne < 0 ? renk.darker(130) : renk);
        r.setPen(Qt::white);
        r.setFont(seritYazisi);
        r.drawText(serit.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, bantYazisi(b));
        // A faint grid every 5 mm helps line things up.
        r.fillRect(alan, KxTema::renk(u"bantZemini"));
        r.setPen(QPen(KxTema::renk(u"bantIzgarasi"), 1));
        // Grid lines run every 5 mm from 0 up to and including the width and the band height when
        // they are multiples of 5.
        for (double x = 0; x <= p.icGenislik(); x += 5)
            r.drawLine(QPointF(alan.left() + x * k, alan.top()), QPointF(alan.left() + x * k, alan.bottom()));
        for (double y = 0; y <= b.yukseklik; y += 5)
            r.drawLine(QPointF(alan.left(), alan.top() + y * k), QPointF(alan.right(), alan.top() + y * k));
        r.setPen(QPen(renk.lighter(150), 1));
        // A lighter line across the whole paper marks the band's lower edge, which is where a drag
        // changes the band height.
        r.drawLine(QPointF(kagit.left(), alan.bottom()), QPointF(kagit.right(), alan.bottom()));

        KxHazirSayfa cizim;
        for (const KxRaporNesnesi &n : b.nesneler) {
            // Band origin in pixels divided by the scale gives an absolute millimetre origin, so
            // kxSayfaCiz drawing at scale k puts each object on the same pixels as nesneAlani.
            const QRectF mmAlan = n.alan.translated(alan.left() / k, alan.top() / k);
            cizim.ogeler.append(gorunum(n, mmAlan));
        }
        // Objects are drawn after the band's grid and before the placeholders, selection frames
        // and handles, which stay on top.
        kxSayfaCiz(r, cizim, k);
        for (int j = 0; j < b.nesneler.size(); ++j) {
            const KxRaporNesnesi &n = b.nesneler.at(j);
            const QRectF a = nesneAlani(i, j);
            // A picture with no bytes is shown as a tinted box labelled with its field expression,
            // or "Resim" when it has none.
            if (n.tur == KxNesneTuru::Resim && n.resimVerisi.isEmpty()) {
                r.fillRect(a, KxTema::renk(u"resimYeri"));
                r.setPen(KxTema::renk(u"resimYeriYazisi"));
                r.setFont(font());
                r.drawText(a, Qt::AlignCenter,
                           n.resimAlani.isEmpty() ? QStringLiteral("Resim") : n.resimAlani);
            }
            // The selected object gets a thick frame and the resize handle; unselected objects get
            // a dotted frame, except lines, whose box has no height.
            const bool secili = secim.bant == i && secim.nesne == j;
            if (secili) {
                r.setPen(QPen(KxTema::renk(u"raporSecili"), 2));
                r.setBrush(Qt::NoBrush);
                r.drawRect(a.adjusted(-1, -1, 1, 1));
                r.fillRect(tutamak(a), KxTema::renk(u"raporSecili"));
            } else if (n.tur != KxNesneTuru::Cizgi) {
                r.setPen(QPen(KxTema::renk(u"nesneCercevesi"), 1, Qt::DotLine));
                r.setBrush(Qt::NoBrush);
                r.drawRect(a);
            }
        }
    }
    // An empty template shows a hint inside the paper instead of bands.
    if (p.bantlar.isEmpty()) {
        r.setPen(KxTema::renk(u"bosSablonYazisi"));
        QFont f = font();
        f.setPointSizeF(12);
        r.setFont(f);
        r.drawText(kagit.adjusted(20, 40, -20, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("Şablon boş. Başlamak için \"Bant Ekle\" ile bir bant ekleyin."));
    }
}

void KxDizaynKanvasi::mousePressEvent(QMouseEvent *olay)
{
    // Focus is taken for any button, so keys act on the canvas right after a click.
    setFocus();
    const QPointF nokta = olay->position();
    if (olay->button() != Qt::LeftButton)
        return;
    const auto &bantlar = m_model->sayfa().bantlar;
    // Handle of the selected object first, then objects from the top down, then band edges.
    const KxDizaynModeli::Secim secim = m_model->secim();
    // The resize handle is checked first and only when no tool is active. The object's starting
    // area is stored so mouseMoveEvent computes sizes from it, and islemBaslat opens an edit group
    // that mouseReleaseEvent closes.
    if (!m_arac && secim.nesne >= 0 && tutamak(nesneAlani(secim.bant, secim.nesne)).contains(nokta)) {
        m_surukleme = Surukleme::Boyutla;
        m_baslangic = nokta;
        m_ilkAlan = bantlar.at(secim.bant).nesneler.at(secim.nesne).alan;
        m_model->islemBaslat();
        return;
    }
    for (int i = 0; i < bantlar.size(); ++i) {
        // A point within 5 px of a band's lower edge and horizontally on the paper starts a height
        // drag; bands are checked in order, so when two edges are that close the earlier band
        // wins. The band is selected alone.
        if (!m_arac && std::abs(nokta.y() - bantAlani(i).bottom()) <= 5 && nokta.x() >= kenar &&
            nokta.x() <= kenar + m_model->sayfa().kagitGenisligi() * olcek()) {
            m_model->secimAta({i, -1});
            m_surukleme = Surukleme::BantYuksekligi;
            m_baslangic = nokta;
            m_ilkYukseklik = bantlar.at(i).yukseklik;
            m_model->islemBaslat();
            return;
        }
    }
    // A click in a caption strip counts as inside that band, so clicking a strip selects the band.
    const int bant = bantBul(nokta);
    if (bant < 0) {
        m_model->secimAta({});
        return;
    }
    if (m_arac) {
        QPointF yer = mm(nokta, bant);
        const QSizeF boy = varsayilanBoyut(*m_arac);
        // Only y is clamped to be non-negative before snapping; x is snapped as clicked.
        yer = QPointF(izgarayaOturt(yer.x()), izgarayaOturt(std::max(0.0, yer.y())));
        // Text objects get "Metin" as starting text. The tool is used once: it is cleared and
        // aracBitti lets the dialog uncheck its toolbar button.
        m_model->nesneEkle(bant, *m_arac, QRectF(yer, boy),
                           *m_arac == KxNesneTuru::Metin ? QStringLiteral("Metin") : QString());
        aracSec(std::nullopt);
        emit aracBitti();
        return;
    }
    const auto &nesneler = bantlar.at(bant).nesneler;
    // Objects are tested from last to first, so the one drawn on top wins. A line's box is
    // normalized and padded by 5 px on each side, since it has zero height and could not be hit
    // otherwise.
    for (int j = int(nesneler.size()) - 1; j >= 0; --j) {
        QRectF a = nesneAlani(bant, j);
        if (nesneler.at(j).tur == KxNesneTuru::Cizgi)
            a = a.normalized().adjusted(-5, -5, 5, 5);
        if (a.contains(nokta)) {
            m_model->secimAta({bant, j});
            m_surukleme = Surukleme::Tasi;
            m_baslangic = nokta;
            m_ilkAlan = nesneler.at(j).alan;
            m_model->islemBaslat();
            return;
        }
    }
    // A click on an empty part of a band selects the band alone.
    m_model->secimAta({bant, -1});
}

void KxDizaynKanvasi::mouseMoveEvent(QMouseEvent *olay)
{
    const QPointF nokta = olay->position();
    const KxDizaynModeli::Secim secim = m_model->secim();
    // Offset in millimetres from the press point. Areas are computed from the stored starting area
    // each time rather than step by step, so snapping errors do not add up: a 19 px drag at zoom 1
    // is 5.03 mm, and a start x of 10 becomes 15.03, snapped to 15.0.
    const QPointF fark = (nokta - m_baslangic) / olcek();
    switch (m_surukleme) {
    case Surukleme::Tasi: {
        QRectF a = m_ilkAlan.translated(fark);
        a.moveTopLeft(QPointF(izgarayaOturt(a.left()), izgarayaOturt(a.top())));
        // Across bands the object follows freely; it lands in its new band on release.
        const int hedef = bantBul(nokta, false);
        // While the pointer is over a different band the model is not updated and the object stays
        // at its last position in its own band; gaps and strips (hedef -1) still move it.
        if (hedef < 0 || hedef == secim.bant)
            m_model->nesneAlaniAta(secim.bant, secim.nesne, a);
        return;
    }
    case Surukleme::Boyutla: {
        QRectF a = m_ilkAlan;
        // Width and height follow the pointer and are snapped; the top-left corner stays fixed.
        a.setWidth(izgarayaOturt(m_ilkAlan.width() + fark.x()));
        a.setHeight(izgarayaOturt(m_ilkAlan.height() + fark.y()));
        m_model->nesneAlaniAta(secim.bant, secim.nesne, a);
        return;
    }
    case Surukleme::BantYuksekligi: {
        if (const KxRaporBandi *b = m_model->seciliBant()) {
            KxRaporBandi yeni = *b;
            // The band may not shrink below 1 mm or above its lowest object. Example: objects
            // ending at 18.5 mm, start height 20, dragging up 30 px at zoom 1 gives 20 − 7.94 =
            // 12.06, snapped to 12.0, then raised to 18.5.
            double enAz = 1;
            for (const KxRaporNesnesi &n : b->nesneler)
                enAz = std::max(enAz, n.alan.bottom());
            yeni.yukseklik = std::max(enAz, izgarayaOturt(m_ilkYukseklik + fark.y()));
            m_model->bantAta(secim.bant, yeni);
        }
        return;
    }
    case Surukleme::Yok:
        break;
    }
    // Cursor hints where a drag would resize.
    bool kenarda = false;
    // Reached only when no drag is in progress: the cursor shows crosshair for a tool, diagonal
    // arrows over the handle, vertical arrows near any band edge.
    for (int i = 0; i < m_model->sayfa().bantlar.size(); ++i)
        kenarda = kenarda || std::abs(nokta.y() - bantAlani(i).bottom()) <= 5;
    if (m_arac)
        setCursor(Qt::CrossCursor);
    else if (secim.nesne >= 0 && tutamak(nesneAlani(secim.bant, secim.nesne)).contains(nokta))
        setCursor(Qt::SizeFDiagCursor);
    else
        setCursor(kenarda ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

void KxDizaynKanvasi::mouseReleaseEvent(QMouseEvent *olay)
{
    if (m_surukleme == Surukleme::Tasi) {
        const KxDizaynModeli::Secim secim = m_model->secim();
        const int hedef = bantBul(olay->position(), false);
        // A release over a different band moves the object into it; a release over its own band or
        // no band leaves it where the drag put it.
        if (hedef >= 0 && hedef != secim.bant) {
            QRectF a = m_model->sayfa().bantlar.at(secim.bant).nesneler.at(secim.nesne).alan;
            // The subtracted term is how far the object has already moved inside its old band, in
            // pixels. Removing it from the current position and adding the full pointer offset
            // gives the starting pixel position plus the pointer offset, which is then taken as
            // millimetres in the target band. The size is kept.
            const QPointF yer =
                mm(nesneAlani(secim.bant, secim.nesne).topLeft() + (olay->position() - m_baslangic) -
                       (nesneAlani(secim.bant, secim.nesne).topLeft() - bantAlani(secim.bant).topLeft() -
                        m_ilkAlan.topLeft() * olcek()),
                   hedef);
            a.moveTopLeft(QPointF(izgarayaOturt(yer.x()), izgarayaOturt(yer.y())));
            m_model->nesneBandaTasi(secim.bant, secim.nesne, hedef, a);
        }
    }
    // islemBitir runs only when a drag had called islemBaslat, keeping the two paired.
    if (m_surukleme != Surukleme::Yok)
        m_model->islemBitir();
    m_surukleme = Surukleme::Yok;
}

void KxDizaynKanvasi::keyPressEvent(QKeyEvent *olay)
{
    const KxDizaynModeli::Secim secim = m_model->secim();
    QPointF yon;
    switch (olay->key()) {
    case Qt::Key_Left:
        yon = {-1, 0};
        break;
    case Qt::Key_Right:
        yon = {1, 0};
        break;
    case Qt::Key_Up:
        yon = {0, -1};
        break;
    case Qt::Key_Down:
        yon = {0, 1};
        break;
    case Qt::Key_Delete:
        // Deletes whatever the model has selected.
        m_model->seciliyiSil();
        return;
    case Qt::Key_Escape:
        // Escape first cancels an active tool; otherwise the key goes to the base class, which
        // lets it reach the dialog, where Escape ends in reject and its save prompt.
        if (m_arac) {
            aracSec(std::nullopt);
            emit aracBitti();
            return;
        }
        QWidget::keyPressEvent(olay);
        return;
    default:
        QWidget::keyPressEvent(olay);
        return;
    }
    // Arrow keys act on objects only; with just a band selected they do nothing.
    if (secim.nesne < 0)
        return;
    // 1 mm a press; with Ctrl a fine 0.1 mm; with Shift the size changes instead of the place.
    const double adim = (olay->modifiers() & Qt::ControlModifier) ? 0.1 : 1.0;
    QRectF a = m_model->seciliNesne()->alan;
    // With Shift the top-left stays fixed and width or height changes. Arrow steps are not
    // snapped, so 0.1 mm moves are kept.
    if (olay->modifiers() & Qt::ShiftModifier) {
        a.setWidth(a.width() + yon.x() * adim);
        a.setHeight(a.height() + yon.y() * adim);
    } else {
        a.translate(yon * adim);
    }
    m_model->nesneAlaniAta(secim.bant, secim.nesne, a);
}

void KxDizaynKanvasi::dragEnterEvent(QDragEnterEvent *olay)
{
    // Any text is accepted on entry; dragMoveEvent narrows this to positions over a band.
    if (olay->mimeData()->hasText())
        olay->acceptProposedAction();
}

void KxDizaynKanvasi::dragMoveEvent(QDragMoveEvent *olay)
{
    if (olay->mimeData()->hasText() && bantBul(olay->position()) >= 0)
        olay->acceptProposedAction();
    else
        olay->ignore();
}

void KxDizaynKanvasi::dropEvent(QDropEvent *olay)
{
    const int bant = bantBul(olay->position());
    if (bant < 0)
        return;
    QPointF yer = mm(olay->position(), bant);
    // Both coordinates are clamped to be non-negative and snapped; the object gets the same 40 × 6
    // mm size as a text object placed with the tool, with the dropped expression as its text.
    yer = QPointF(izgarayaOturt(std::max(0.0, yer.x())), izgarayaOturt(std::max(0.0, yer.y())));
    m_model->nesneEkle(bant, KxNesneTuru::Metin, QRectF(yer, QSizeF(40, 6)), olay->mimeData()->text());
    olay->acceptProposedAction();
    // Focus returns to the canvas after a drop from the tree, so keys act on the canvas again.
    setFocus();
}

// ---------------------------------------------------------------------------------------------
// Designer window

namespace {

class AlanAgaci : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    // Items without an expression in UserRole, such as dataset headers and the "Sistem" group,
    // yield no mime data, so a drag cannot start from them; only the first dragged item's
    // expression is used.
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &ogeler) const override
    {
        if (ogeler.isEmpty() || ogeler.first()->data(0, Qt::UserRole).toString().isEmpty())
            return nullptr;
        auto *m = new QMimeData;
        m->setText(ogeler.first()->data(0, Qt::UserRole).toString());
        return m;
    }
};

// A length or size as a person types it: "," and "." are both the decimal mark, as in every number
// typed into the program ("37.5" is 37,5 mm, not 375); shown the Turkish way. The value is taken
// when typing ends (Enter or leaving the box), so a half-typed number never reaches the template.
class SayiKutusu : public QDoubleSpinBox
{
public:
    SayiKutusu()
    {
        // With keyboard tracking off, valueChanged fires when editing ends rather than per
        // keystroke, so model updates see whole numbers only.
        setKeyboardTracking(false);
        setMinimumHeight(36);
    }

protected:
    QValidator::State validate(QString &metin, int &) const override
    {
        // The " mm" suffix and surrounding spaces are removed before parsing.
        const QString sayi = cekirdek(metin);
        // An empty box or a lone sign is Intermediate, so the user may clear the box and start
        // over.
        if (sayi.isEmpty() || sayi == QLatin1String("-") || sayi == QLatin1String("+"))
            return QValidator::Intermediate;
        double d = 0;
        if (!kxYazilanSayiOku(sayi, &d))
            return QValidator::Invalid;
        // Out-of-range numbers are Intermediate rather than Invalid, so a value can be typed
        // through a shorter prefix: with the punto range 4..96, "1" is Intermediate on the way to
        // "12", which is Acceptable.
        return d >= minimum() && d <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }

    double valueFromText(const QString &metin) const override
    {
        // d starts as the current value and the return of kxYazilanSayiOku is not checked, so the
        // result is whatever that call leaves in d.
        double d = value();
        kxYazilanSayiOku(cekirdek(metin), &d);
        return d;
    }

private:
    QString cekirdek(QString metin) const
    {
        if (!suffix().isEmpty() && metin.endsWith(suffix()))
            metin.chop(suffix().size());
        return metin.trimmed();
    }
};

// Millimetre box with range 0..2000 unless given, one decimal and a 0.5 step matching the snap
// grid. The value is set after range and decimals so those apply to it, and before any connection
// is made, so no change reaches the model.
QDoubleSpinBox *mmKutusu(double deger, double enAz = 0, double enCok = 2000)
{
    auto *k = new SayiKutusu;
    k->setRange(enAz, enCok);
    k->setDecimals(1);
    k->setSingleStep(0.5);
    k->setSuffix(QStringLiteral(" mm"));
    k->setValue(deger);
    return k;
}

// Selects the item matching secili. An editable box shows an unmatched value as typed text; on a
// non-editable box setCurrentText has no matching item to select, so it keeps its first item.
QComboBox *secimKutusu(const QStringList &ogeler, const QString &secili, bool duzenlenebilir = false)
{
    auto *c = new QComboBox;
    c->setEditable(duzenlenebilir);
    c->addItems(ogeler);
    const int i = c->findText(secili);
    if (i >= 0)
        c->setCurrentIndex(i);
    else
        c->setCurrentText(secili);
    c->setMinimumHeight(36);
    return c;
}

QCheckBox *onayKutusu(const QString &metin, bool secili)
{
    auto *c = new QCheckBox(metin);
    c->setChecked(secili);
    c->setMinimumHeight(32);
    return c;
}

} // namespace

KxRaporDizayn::KxRaporDizayn(const QString &yol, const QList<KxRaporVeriKumesi> &veriler, QWidget *parent)
    : QDialog(parent), m_model(new KxDizaynModeli(this)), m_veriler(veriler)
{
    // The template is loaded before the title, the zoom or the panel read from the model.
    m_model->yukle(yol);
    setObjectName(QStringLiteral("KxRaporDizayn"));
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1").arg(QFileInfo(yol).fileName()));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The preferred 1280 × 860 size is shrunk to the available area of the parent's screen, or the
    // primary screen without a parent.
    QSize boyut(1280, 860);
    if (const QScreen *ekran = parent ? parent->screen() : QGuiApplication::primaryScreen())
        boyut = boyut.boundedTo(ekran->availableGeometry().size());
    resize(boyut);
    // KxTema::stil resolves the @-prefixed colour names in the sheet.
    setStyleSheet(KxTema::stil(
        u"QToolBar { background: @raporCubugu; spacing: 2px; padding: 4px; border: none; }"
        u"QToolBar QToolButton { color: white; font-size: 10.5pt; padding: 6px 6px; border-radius: 6px; "
        u"min-height: 36px; min-width: 30px; }"
        u"QToolBar QToolButton:hover { background: @raporCubuguUzerinde; }"
        u"QToolBar QToolButton:checked { background: @raporSecili; }"
        u"QToolBar QToolButton:disabled { color: @raporCubuguPasif; }"
        u"QLabel#panelBasligi { font-size: 11pt; font-weight: bold; color: @raporCubugu; padding: 6px 0; }"
        u"QTreeWidget { font-size: 10.5pt; }"
        u"QTreeWidget::item { min-height: 30px; }"));

    auto *cubuk = new QToolBar(this);
    cubuk->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *kaydetEylemi =
        cubuk->addAction(QStringLiteral("Kaydet"), this, kxSinirli(this, &KxRaporDizayn::kaydet));
    kaydetEylemi->setShortcut(QKeySequence::Save);
    cubuk->addAction(QStringLiteral("Önizleme"), this, kxSinirli(this, &KxRaporDizayn::onizle));
    cubuk->addSeparator();
    // Undo and redo call the model directly; their enabled state is set in eylemleriGuncelle after
    // each template change.
    m_geriAl = cubuk->addAction(QStringLiteral("Geri Al"), m_model, &KxDizaynModeli::geriAl);
    m_geriAl->setShortcut(QKeySequence::Undo);
    m_yinele = cubuk->addAction(QStringLiteral("Yinele"), m_model, &KxDizaynModeli::yinele);
    m_yinele->setShortcut(QKeySequence::Redo);
    cubuk->addSeparator();
    QList<QAction *> araclar;
    for (const auto &[tur, ad] :
         {std::pair{KxNesneTuru::Metin, "Metin"}, std::pair{KxNesneTuru::Cizgi, "Çizgi"},
          std::pair{KxNesneTuru::Dikdortgen, "Dikdörtgen"}, std::pair{KxNesneTuru::Resim, "Resim"},
          std::pair{KxNesneTuru::Barkod, "Barkod"}}) {
        QAction *a = cubuk->addAction(QString::fromUtf8(ad));
        a->setCheckable(true);
        const KxNesneTuru t = tur;
        // Turning an action on selects its tool. Turning it off clears the tool only when the
        // canvas still holds that kind, so when the group unchecks the old action for a new one
        // the new tool survives, whichever toggled signal arrives first.
        connect(a, &QAction::toggled, this, [this, t](bool acik) {
            if (acik)
                m_kanvas->aracSec(t);
            else if (m_kanvas->arac() == t)
                m_kanvas->aracSec(std::nullopt);
        });
        araclar.append(a);
    }
    auto *aracGrubu = new QActionGroup(this);
    // ExclusiveOptional allows at most one tool checked and lets the checked one be unchecked,
    // leaving none.
    aracGrubu->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction *a : araclar)
        aracGrubu->addAction(a);
    cubuk->addSeparator();
    auto *bantMenusu = new QMenu(this);
    // Band kinds are offered in this order; bantEkle receives only the kind.
    for (KxBantTuru t : {KxBantTuru::RaporBasligi, KxBantTuru::SayfaBasligi, KxBantTuru::VeriBasligi,
                         KxBantTuru::GrupBasligi, KxBantTuru::Veri, KxBantTuru::GrupAltligi,
                         KxBantTuru::VeriAltligi, KxBantTuru::Ozet, KxBantTuru::SayfaAltligi}) {
        QAction *a = bantMenusu->addAction(kxBantTuruBasligi(t));
        connect(a, &QAction::triggered, this, [this, t] { m_model->bantEkle(t); });
    }
    QAction *bantEkle = cubuk->addAction(QStringLiteral("Bant Ekle"));
    bantEkle->setMenu(bantMenusu);
    // The button opens the menu on a plain click, since the action has no handler of its own.
    if (auto *d = qobject_cast<QToolButton *>(cubuk->widgetForAction(bantEkle)))
        d->setPopupMode(QToolButton::InstantPopup);
    m_sil = cubuk->addAction(QStringLiteral("Sil"), m_model, &KxDizaynModeli::seciliyiSil);
    cubuk->addSeparator();
    // Zoom steps by a factor of 1.25 each way; yakinlikAta clamps the result.
    cubuk->addAction(QStringLiteral("−"), this,
                     [this] { m_kanvas->yakinlikAta(m_kanvas->yakinlik() / 1.25); });
    cubuk->addAction(QStringLiteral("+"), this,
                     [this] { m_kanvas->yakinlikAta(m_kanvas->yakinlik() * 1.25); });
    // The expanding spacer pushes "Kapat" to the right end; it calls reject, so closing goes
    // through the unsaved-changes prompt.
    auto *bosluk = new QWidget(cubuk);
    bosluk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    cubuk->addWidget(bosluk);
    cubuk->addAction(QStringLiteral("Kapat"), this, &KxRaporDizayn::reject);

    // Fields of the datasets, dragged onto a band as text objects.
    m_alanlar = new AlanAgaci(this);
    m_alanlar->setHeaderLabel(QStringLiteral("Veri Alanları"));
    m_alanlar->setDragEnabled(true);
    m_alanlar->setDragDropMode(QAbstractItemView::DragOnly);
    m_alanlar->setMinimumWidth(220);
    // Each dataset becomes a bold top-level item with its fields as children. Each child carries
    // its expression in UserRole, for dataset rptUrun and field Adi the text [rptUrun."Adi"],
    // which AlanAgaci puts on the drag.
    for (const KxRaporVeriKumesi &v : m_veriler) {
        auto *ust = new QTreeWidgetItem(m_alanlar, {v.ad});
        QFont f = ust->font(0);
        f.setBold(true);
        ust->setFont(0, f);
        for (const QString &alan : v.kume->alanAdlari()) {
            auto *o = new QTreeWidgetItem(ust, {alan});
            o->setData(0, Qt::UserRole, QStringLiteral("[%1.\"%2\"]").arg(v.ad, alan));
        }
        ust->setExpanded(true);
    }
    // System values carry bracketed expressions in UserRole the same way, so they are dragged like
    // fields.
    auto *sistem = new QTreeWidgetItem(m_alanlar, {QStringLiteral("Sistem")});
    for (const auto &[ad, ifade] :
         {std::pair{"Sayfa No", "[Page#]"}, std::pair{"Sayfa Sayısı", "[TotalPages#]"},
          std::pair{"Satır No", "[Line#]"}, std::pair{"Tarih", "[Date]"}, std::pair{"Saat", "[Time]"}}) {
        auto *o = new QTreeWidgetItem(sistem, {QString::fromUtf8(ad)});
        o->setData(0, Qt::UserRole, QString::fromLatin1(ifade));
    }
    sistem->setExpanded(true);

    m_kanvas = new KxDizaynKanvasi(m_model, this);
    // Narrow paper (receipts, labels) is shown larger so its small print stays readable.
    m_kanvas->yakinlikAta(std::clamp(640.0 / (m_model->sayfa().kagitGenisligi() * 96.0 / 25.4), 0.8, 2.5));
    // When the canvas ends a tool, the checked action is unchecked; its toggled handler then finds
    // the canvas tool already cleared and changes nothing.
    connect(m_kanvas, &KxDizaynKanvasi::aracBitti, this, [aracGrubu] {
        if (QAction *a = aracGrubu->checkedAction())
            a->setChecked(false);
    });
    // The scroll area is not resizable: the canvas sizes itself from its sizeHint and sits centred
    // at the top.
    auto *kaydirma = new QScrollArea(this);
    kaydirma->setWidget(m_kanvas);
    kaydirma->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    kaydirma->setStyleSheet(KxTema::stil(u"QScrollArea { background: @raporMasasi; border: none; }"));
    m_kanvas->resize(m_kanvas->sizeHint());

    m_panel = new QWidget;
    auto *panelKaydirma = new QScrollArea(this);
    panelKaydirma->setWidget(m_panel);
    // The property panel does resize with its scroll area and scrolls when a long list of editors
    // is taller than the window.
    panelKaydirma->setWidgetResizable(true);
    panelKaydirma->setMinimumWidth(320);

    auto *ayirici = new QSplitter(this);
    ayirici->addWidget(m_alanlar);
    ayirici->addWidget(kaydirma);
    ayirici->addWidget(panelKaydirma);
    ayirici->setStretchFactor(1, 1);
    // Splitter order is fields, canvas, properties; only the canvas takes extra width.
    ayirici->setSizes({230, 720, 330});

    m_durum = new QLabel(this);
    m_durum->setContentsMargins(10, 4, 10, 4);

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(cubuk);
    duzen->addWidget(ayirici, 1);
    duzen->addWidget(m_durum);

    // A selection change always rebuilds the panel.
    connect(m_model, &KxDizaynModeli::secimDegisti, this, &KxRaporDizayn::panelKur);
    connect(m_model, &KxDizaynModeli::raporDegisti, this, [this] {
        // A template change rebuilds it only when the change did not come from a panel editor;
        // rebuilding then would delete the editor whose signal is still running.
        if (!m_panelKuruluyor)
            panelKur();
        eylemleriGuncelle();
    });
    panelKur();
    eylemleriGuncelle();
    m_kanvas->setFocus();
}

void KxRaporDizayn::eylemleriGuncelle()
{
    m_geriAl->setEnabled(m_model->geriAlinabilir());
    m_yinele->setEnabled(m_model->yinelenebilir());
    // Delete is enabled whenever a band is selected, which also holds when one of its objects is
    // selected.
    m_sil->setEnabled(m_model->secim().bant >= 0);
    // The status line shows the template path and a marker while there are unsaved changes.
    m_durum->setText(m_model->yol() +
                     (m_model->degisti() ? QStringLiteral("   •  kaydedilmedi") : QString()));
}

void KxRaporDizayn::yazilaniUygula()
{
    // A box of the panel takes what is typed into it at Enter or when it loses the focus; a save or a
    // close from the tool bar or the keyboard takes no focus, so the box is made to take it here.
    QWidget *w = focusWidget();
    // Only editors of the property panel are committed; focus elsewhere is left alone.
    if (!w || !m_panel->isAncestorOf(w))
        return;
    // interpretText makes a spin box take its typed text, firing valueChanged; a line edit's
    // handler is driven by emitting editingFinished. Plain text edits need nothing, as they push
    // each change.
    if (auto *k = qobject_cast<QAbstractSpinBox *>(w))
        k->interpretText();
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        emit e->editingFinished();
}

bool KxRaporDizayn::kaydet()
{
    // Typed-but-uncommitted panel text is taken into the template before it is written.
    yazilaniUygula();
    try {
        m_model->kaydet();
    } catch (const KxHata &h) {
        // A KxHata from saving is shown to the user and reported as false, which keeps reject from
        // closing.
        kxMesaj(h.mesaj(), QString(), nullptr, 3);
        return false;
    }
    eylemleriGuncelle();
    return true;
}

void KxRaporDizayn::onizle()
{
    // The report is laid out with the current template and the datasets given to the designer.
    const KxHazirRapor hazir = kxRaporDuzenle(m_model->rapor(), m_veriler);
    // While DiyalogKancasi::etkin() is true, no preview window opens; a record with the path, the
    // title and the page count is passed to DiyalogKancasi::kaydet instead.
    if (DiyalogKancasi::etkin()) {
        DiyalogKancasi::kaydet({QStringLiteral("onizleme"),
                                m_model->yol(),
                                m_model->rapor().baslik,
                                {},
                                0,
                                int(hazir.sayfalar.size())});
        return;
    }
    KxRaporOnizleme onizleme(hazir, QFileInfo(m_model->yol()).fileName(), this);
    onizleme.exec();
}

void KxRaporDizayn::reject()
{
    // Pending typed text is committed first so degisti() also counts it.
    yazilaniUygula();
    if (m_model->degisti()) {
        const int cevap =
            kxMesajFormu(QStringLiteral("Rapor şablonunda yapılan değişiklikler kaydedilsin mi ?"), 3,
                         QStringLiteral("Rapor Tasarımı"), 6);
        // Cancel keeps the designer open, and so does a failed save after "yes"; any other answer
        // closes without saving.
        if (cevap == kxSonucIptal)
            return;
        if (cevap == kxSonucEvet && !kaydet())
            return;
    }
    QDialog::reject();
}

void KxRaporDizayn::resimSec()
{
    // The selection is read before the file dialog, whose modal loop could let it change.
    const KxDizaynModeli::Secim s = m_model->secim();
    const KxRaporNesnesi *n = m_model->seciliNesne();
    if (!n)
        return;
    QString dosya;
    // While DiyalogKancasi::etkin() is true, the file name comes from DiyalogKancasi::cevapAl
    // instead of a file dialog; no answer means no file.
    if (DiyalogKancasi::etkin()) {
        const auto cevap =
            DiyalogKancasi::cevapAl({QStringLiteral("dosya"), QStringLiteral("Resim Seç"), {}, {}, 0, {}});
        dosya = cevap ? cevap->toString() : QString();
    } else {
        dosya = QFileDialog::getOpenFileName(this, QStringLiteral("Resim Seç"), QString(),
                                             QStringLiteral("Resimler (*.png *.jpg *.jpeg *.bmp)"));
    }
    if (dosya.isEmpty())
        return;
    QFile f(dosya);
    QByteArray veri;
    // A file that cannot be opened leaves veri empty, which also fails the image check below and
    // gets the same message.
    if (f.open(QIODevice::ReadOnly))
        veri = f.readAll();
    if (QImage::fromData(veri).isNull()) {
        kxMesaj(QStringLiteral("Resim dosyası okunamadı !"), QString(), nullptr, 3);
        return;
    }
    // The picture is kept inside the template, so printing never reads a file.
    KxRaporNesnesi yeni = *n;
    // The whole object is copied and written back through nesneAta with only its picture bytes
    // replaced.
    yeni.resimVerisi = veri;
    m_model->nesneAta(s.bant, s.nesne, yeni);
}

void KxRaporDizayn::panelKur()
{
    // The flag stays set for the whole build, so setters run on the new editors and the
    // raporDegisti handler do not write to the model or start a second rebuild.
    m_panelKuruluyor = true;
    // Rebuilt on every selection: the panel holds only the editors of what is selected.
    delete m_panel->layout();
    qDeleteAll(m_panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    auto *dis = new QVBoxLayout(m_panel);
    dis->setContentsMargins(12, 8, 12, 12);
    auto *baslik = new QLabel(m_panel);
    baslik->setObjectName(QStringLiteral("panelBasligi"));
    dis->addWidget(baslik);
    m_panelDuzeni = new QFormLayout;
    m_panelDuzeni->setVerticalSpacing(8);
    m_panelDuzeni->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    dis->addLayout(m_panelDuzeni);
    dis->addStretch();
    QFormLayout *f = m_panelDuzeni;

    // Which branch runs depends on the selection: an object's editors, else a band's, else the
    // page's.
    const KxDizaynModeli::Secim s = m_model->secim();
    const KxRaporNesnesi *n = m_model->seciliNesne();
    const KxRaporBandi *b = m_model->seciliBant();
    QStringList kumeler;
    for (const KxRaporVeriKumesi &v : m_veriler)
        kumeler << v.ad;

    if (n) {
        // Two kinds whose ASCII names differ from their Turkish spelling get their title written
        // out; other kinds use kxNesneTuruAdi as it is.
        baslik->setText(kxNesneTuruAdi(n->tur) == QLatin1String("Cizgi")
                            ? QStringLiteral("Çizgi: %1").arg(n->ad)
                        : kxNesneTuruAdi(n->tur) == QLatin1String("Dikdortgen")
                            ? QStringLiteral("Dikdörtgen: %1").arg(n->ad)
                            : kxNesneTuruAdi(n->tur) + QStringLiteral(": ") + n->ad);
        // Shared by all object editors: takes a fresh copy of the selected object, lets the editor
        // change one field and writes it back with the flag set. Calls during the build or with
        // nothing selected are ignored. s is the selection at build time; any selection change
        // rebuilds the panel, so it matches the selected object.
        const auto uygula = [this, s](const std::function<void(KxRaporNesnesi &)> &degistir) {
            if (m_panelKuruluyor || !m_model->seciliNesne())
                return;
            KxRaporNesnesi yeni = *m_model->seciliNesne();
            degistir(yeni);
            m_panelKuruluyor = true;
            m_model->nesneAta(s.bant, s.nesne, yeni);
            m_panelKuruluyor = false;
        };
        if (n->tur == KxNesneTuru::Metin || n->tur == KxNesneTuru::Barkod) {
            auto *metin = new QPlainTextEdit(n->metin);
            // The plain text box pushes each keystroke to the model; text objects get a taller box
            // than barcodes.
            metin->setFixedHeight(n->tur == KxNesneTuru::Metin ? 90 : 48);
            connect(metin, &QPlainTextEdit::textChanged, this,
                    [uygula, metin] { uygula([&](KxRaporNesnesi &y) { y.metin = metin->toPlainText(); }); });
            f->addRow(n->tur == KxNesneTuru::Metin ? QStringLiteral("Metin / ifade")
                                                   : QStringLiteral("Barkod verisi"),
                      metin);
        }
        if (n->tur == KxNesneTuru::Barkod) {
            auto *tur = secimKutusu({"EAN-13", "EAN-8", "CODE39", "CODE128"}, n->barkodTuru);
            connect(tur, &QComboBox::currentTextChanged, this,
                    [uygula](const QString &t) { uygula([&](KxRaporNesnesi &y) { y.barkodTuru = t; }); });
            f->addRow(QStringLiteral("Barkod türü"), tur);
            auto *yazi = onayKutusu(QStringLiteral("Rakamları göster"), n->barkodYazisi);
            connect(yazi, &QCheckBox::toggled, this,
                    [uygula](bool a) { uygula([&](KxRaporNesnesi &y) { y.barkodYazisi = a; }); });
            f->addRow(QString(), yazi);
        }
        if (n->tur == KxNesneTuru::Metin) {
            auto *yazi = new QFontComboBox;
            // The font is set before the connection is made, so showing it does not write to the
            // model.
            yazi->setCurrentFont(QFont(n->yaziTipi));
            yazi->setMinimumHeight(36);
            connect(yazi, &QFontComboBox::currentFontChanged, this, [uygula](const QFont &y) {
                uygula([&](KxRaporNesnesi &o) { o.yaziTipi = y.family(); });
            });
            f->addRow(QStringLiteral("Yazı tipi"), yazi);
            // Point size 4..96 with one decimal and no suffix; as a SayiKutusu it commits when
            // editing ends.
            auto *punto = new SayiKutusu;
            punto->setObjectName(QStringLiteral("Punto"));
            punto->setRange(4, 96);
            punto->setDecimals(1);
            punto->setValue(n->punto);
            connect(punto, &QDoubleSpinBox::valueChanged, this,
                    [uygula](double v) { uygula([&](KxRaporNesnesi &o) { o.punto = v; }); });
            f->addRow(QStringLiteral("Punto"), punto);
            auto *stil = new QHBoxLayout;
            auto *kalin = onayKutusu(QStringLiteral("Kalın"), n->kalin);
            auto *italik = onayKutusu(QStringLiteral("İtalik"), n->italik);
            stil->addWidget(kalin);
            stil->addWidget(italik);
            connect(kalin, &QCheckBox::toggled, this,
                    [uygula](bool a) { uygula([&](KxRaporNesnesi &o) { o.kalin = a; }); });
            connect(italik, &QCheckBox::toggled, this,
                    [uygula](bool a) { uygula([&](KxRaporNesnesi &o) { o.italik = a; }); });
            f->addRow(QStringLiteral("Stil"), stil);
            const QStringList yataylar = {"Sola", "Ortaya", "Sağa", "İki yana"};
            const Qt::Alignment yatayDegerler[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                   Qt::AlignJustify};
            // The stored alignment picks the horizontal item by scanning all four flags, so the
            // last matching one wins and none gives "Sola". Example: AlignHCenter | AlignVCenter
            // selects "Ortaya", and the vertical test gives index 1, also "Ortaya".
            int yi = 0;
            for (int i = 0; i < 4; ++i) {
                if (n->hiza & yatayDegerler[i])
                    yi = i;
            }
            auto *yatay = secimKutusu(yataylar, yataylar.at(yi));
            const QStringList dikeyler = {"Üste", "Ortaya", "Alta"};
            // Vertical: top gives 0, bottom 2, anything else the middle item.
            const int di = (n->hiza & Qt::AlignTop) ? 0 : (n->hiza & Qt::AlignBottom) ? 2 : 1;
            auto *dikey = secimKutusu(dikeyler, dikeyler.at(di));
            // Both boxes call the same handler, which rebuilds the whole alignment from both
            // current indices; the static tables follow the item order of the two lists.
            const auto hizaUygula = [uygula, yatay, dikey] {
                static const Qt::Alignment y[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                  Qt::AlignJustify};
                static const Qt::Alignment d[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
                uygula(
                    [&](KxRaporNesnesi &o) { o.hiza = y[yatay->currentIndex()] | d[dikey->currentIndex()]; });
            };
            connect(yatay, &QComboBox::currentIndexChanged, this, hizaUygula);
            connect(dikey, &QComboBox::currentIndexChanged, this, hizaUygula);
            f->addRow(QStringLiteral("Yatay hiza"), yatay);
            f->addRow(QStringLiteral("Dikey hiza"), dikey);
            // Format is editable with common presets; the empty first item means no format.
            auto *format = secimKutusu(
                {"", ",0.00₺", ",0.00", ",0.###", "%,0.00", "0", "dd.MM.yyyy", "dd.MM.yyyy HH:mm", "HH:mm"},
                n->format, true);
            connect(format, &QComboBox::currentTextChanged, this,
                    [uygula](const QString &t) { uygula([&](KxRaporNesnesi &o) { o.format = t; }); });
            f->addRow(QStringLiteral("Biçim"), format);
            auto *kaydir = onayKutusu(QStringLiteral("Satır kaydır"), n->kelimeKaydir);
            auto *uza = onayKutusu(QStringLiteral("Sığmazsa uzat"), n->uzayabilir);
            connect(kaydir, &QCheckBox::toggled, this,
                    [uygula](bool a) { uygula([&](KxRaporNesnesi &o) { o.kelimeKaydir = a; }); });
            connect(uza, &QCheckBox::toggled, this,
                    [uygula](bool a) { uygula([&](KxRaporNesnesi &o) { o.uzayabilir = a; }); });
            f->addRow(QString(), kaydir);
            f->addRow(QString(), uza);
        }
        if (n->tur == KxNesneTuru::Resim) {
            auto *sec = new QPushButton(QStringLiteral("Dosyadan Resim Seç..."));
            sec->setMinimumHeight(40);
            connect(sec, &QPushButton::clicked, this, &KxRaporDizayn::resimSec);
            f->addRow(QString(), sec);
            auto *alan = new QLineEdit(n->resimAlani);
            alan->setPlaceholderText(QStringLiteral("veya resim alanı: rptUrun.\"Resim\""));
            alan->setMinimumHeight(36);
            // Setting a field expression clears embedded picture bytes, so the picture comes from
            // the field; clearing the expression leaves the bytes as they are.
            connect(alan, &QLineEdit::editingFinished, this, [uygula, alan] {
                uygula([&](KxRaporNesnesi &o) {
                    o.resimAlani = alan->text();
                    if (!o.resimAlani.isEmpty())
                        o.resimVerisi.clear();
                });
            });
            f->addRow(QStringLiteral("Alan"), alan);
        }
        // Frame sides for text, rectangle and picture objects. Each box sets or clears only its
        // own bit: starting from 0, ticking Sol then Alt gives kxCerceveSol | kxCerceveAlt.
        if (n->tur != KxNesneTuru::Cizgi && n->tur != KxNesneTuru::Barkod) {
            auto *cerceve = new QHBoxLayout;
            const std::pair<int, const char *> kenarlar[] = {
                {kxCerceveSol, "Sol"}, {kxCerceveUst, "Üst"}, {kxCerceveSag, "Sağ"}, {kxCerceveAlt, "Alt"}};
            for (const auto &[bit, ad] : kenarlar) {
                auto *c = onayKutusu(QString::fromUtf8(ad), n->cerceve & bit);
                const int b2 = bit;
                connect(c, &QCheckBox::toggled, this, [uygula, b2](bool a) {
                    uygula([&](KxRaporNesnesi &o) { o.cerceve = a ? (o.cerceve | b2) : (o.cerceve & ~b2); });
                });
                cerceve->addWidget(c);
            }
            f->addRow(QStringLiteral("Çerçeve"), cerceve);
        }
        if (n->tur != KxNesneTuru::Barkod && n->tur != KxNesneTuru::Resim) {
            // Line thickness for text, line and rectangle objects, 0.05..5 mm with two decimals
            // and 0.1 steps.
            auto *kalinlik = mmKutusu(n->cizgiKalinligi, 0.05, 5);
            kalinlik->setDecimals(2);
            kalinlik->setSingleStep(0.1);
            connect(kalinlik, &QDoubleSpinBox::valueChanged, this,
                    [uygula](double v) { uygula([&](KxRaporNesnesi &o) { o.cizgiKalinligi = v; }); });
            f->addRow(QStringLiteral("Çizgi kalınlığı"), kalinlik);
        }
        // Four boxes share one handler keyed by i: X and Y move the object keeping its size, width
        // and height keep its top-left. The default 0..2000 range applies, so negative positions
        // cannot be entered here.
        const QRectF a = n->alan;
        const std::pair<const char *, double> olculer[] = {
            {"X", a.x()}, {"Y", a.y()}, {"Genişlik", a.width()}, {"Yükseklik", a.height()}};
        for (int i = 0; i < 4; ++i) {
            auto *k = mmKutusu(olculer[i].second);
            k->setObjectName(QString::fromUtf8(olculer[i].first));
            // Same guard and flag as uygula, but only the area changes, through nesneAlaniAta.
            connect(k, &QDoubleSpinBox::valueChanged, this, [this, s, i](double v) {
                if (m_panelKuruluyor || !m_model->seciliNesne())
                    return;
                QRectF r = m_model->seciliNesne()->alan;
                if (i == 0)
                    r.moveLeft(v);
                else if (i == 1)
                    r.moveTop(v);
                else if (i == 2)
                    r.setWidth(v);
                else
                    r.setHeight(v);
                m_panelKuruluyor = true;
                m_model->nesneAlaniAta(s.bant, s.nesne, r);
                m_panelKuruluyor = false;
            });
            f->addRow(QString::fromUtf8(olculer[i].first), k);
        }
    } else if (b) {
        baslik->setText(kxBantTuruBasligi(b->tur) + QStringLiteral(": ") + b->ad);
        // Band counterpart of the object uygula: copies the selected band, applies one change,
        // writes it with bantAta while the flag is set.
        const auto uygula = [this, s](const std::function<void(KxRaporBandi &)> &degistir) {
            if (m_panelKuruluyor || !m_model->seciliBant())
                return;
            KxRaporBandi yeni = *m_model->seciliBant();
            degistir(yeni);
            m_panelKuruluyor = true;
            m_model->bantAta(s.bant, yeni);
            m_panelKuruluyor = false;
        };
        // Minimum band height is 1 mm, the same floor the height drag uses.
        auto *yukseklik = mmKutusu(b->yukseklik, 1, 1000);
        yukseklik->setObjectName(QStringLiteral("Yükseklik"));
        connect(yukseklik, &QDoubleSpinBox::valueChanged, this,
                [uygula](double v) { uygula([&](KxRaporBandi &y) { y.yukseklik = v; }); });
        f->addRow(QStringLiteral("Yükseklik"), yukseklik);
        // Both lists start with an empty entry meaning none. Data bands exclude the band itself by
        // name; group header candidates include every group header band.
        QStringList veriBantlari{QString()}, grupBantlari{QString()};
        for (const KxRaporBandi &x : m_model->sayfa().bantlar) {
            if (x.tur == KxBantTuru::Veri && x.ad != b->ad)
                veriBantlari << x.ad;
            if (x.tur == KxBantTuru::GrupBasligi)
                grupBantlari << x.ad;
        }
        // Builds a combo box for one band text property, connects its text through uygula to the
        // given setter and adds the row.
        const auto metinSecimi = [&](const QString &etiket, const QStringList &liste, const QString &deger,
                                     std::function<void(KxRaporBandi &, const QString &)> ata,
                                     bool duzenlenebilir) {
            auto *c = secimKutusu(liste, deger, duzenlenebilir);
            connect(c, &QComboBox::currentTextChanged, this,
                    [uygula, ata](const QString &t) { uygula([&](KxRaporBandi &y) { ata(y, t); }); });
            f->addRow(etiket, c);
        };
        if (b->tur == KxBantTuru::Veri) {
            // The dataset list is editable, so a name not among the designer's datasets can also
            // be typed.
            metinSecimi(
                QStringLiteral("Veri kümesi"), QStringList{QString()} + kumeler, b->veriKumesi,
                [](KxRaporBandi &y, const QString &t) { y.veriKumesi = t; }, true);
            metinSecimi(
                QStringLiteral("Ana bant"), veriBantlari, b->ustBant,
                [](KxRaporBandi &y, const QString &t) { y.ustBant = t; }, false);
            // Link fields are trimmed and committed when editing ends.
            auto *bag = new QLineEdit(b->baglantiAlani);
            bag->setMinimumHeight(36);
            bag->setPlaceholderText(QStringLiteral("ör. EvrakID"));
            connect(bag, &QLineEdit::editingFinished, this, [uygula, bag] {
                uygula([&](KxRaporBandi &y) { y.baglantiAlani = bag->text().trimmed(); });
            });
            f->addRow(QStringLiteral("Bağlantı alanı"), bag);
            auto *ust = new QLineEdit(b->ustAlan);
            ust->setMinimumHeight(36);
            ust->setPlaceholderText(QStringLiteral("ör. ID"));
            connect(ust, &QLineEdit::editingFinished, this,
                    [uygula, ust] { uygula([&](KxRaporBandi &y) { y.ustAlan = ust->text().trimmed(); }); });
            f->addRow(QStringLiteral("Ana bant alanı"), ust);
        }
        // Data headers, data footers and group headers name the data band they belong to.
        if (b->tur == KxBantTuru::VeriBasligi || b->tur == KxBantTuru::VeriAltligi ||
            b->tur == KxBantTuru::GrupBasligi) {
            QStringList liste{QString()};
            for (const KxRaporBandi &x : m_model->sayfa().bantlar) {
                if (x.tur == KxBantTuru::Veri)
                    liste << x.ad;
            }
            metinSecimi(
                QStringLiteral("Veri bandı"), liste, b->veriBandi,
                [](KxRaporBandi &y, const QString &t) { y.veriBandi = t; }, false);
        }
        if (b->tur == KxBantTuru::GrupBasligi) {
            auto *kosul = new QLineEdit(b->kosul);
            kosul->setMinimumHeight(36);
            kosul->setPlaceholderText(QStringLiteral("ör. rptUrunler.\"Grubu\""));
            connect(kosul, &QLineEdit::editingFinished, this,
                    [uygula, kosul] { uygula([&](KxRaporBandi &y) { y.kosul = kosul->text().trimmed(); }); });
            f->addRow(QStringLiteral("Grup koşulu"), kosul);
        }
        // A group footer names the group header it closes.
        if (b->tur == KxBantTuru::GrupAltligi)
            metinSecimi(
                QStringLiteral("Grup başlığı"), grupBantlari, b->grupBandi,
                [](KxRaporBandi &y, const QString &t) { y.grupBandi = t; }, false);
        if (b->tur == KxBantTuru::VeriBasligi) {
            auto *her = onayKutusu(QStringLiteral("Her sayfada tekrarla"), b->herSayfada);
            connect(her, &QCheckBox::toggled, this,
                    [uygula](bool a) { uygula([&](KxRaporBandi &y) { y.herSayfada = a; }); });
            f->addRow(QString(), her);
        }
    } else {
        baslik->setText(QStringLiteral("Sayfa"));
        const KxRaporSayfasi &p = m_model->sayfa();
        // Page counterpart of uygula; no selection check is needed because a page always exists.
        const auto uygula = [this](const std::function<void(KxRaporSayfasi &)> &degistir) {
            if (m_panelKuruluyor)
                return;
            KxRaporSayfasi yeni = m_model->sayfa();
            degistir(yeni);
            m_panelKuruluyor = true;
            m_model->sayfaAta(yeni);
            m_panelKuruluyor = false;
        };
        // The preset is recognised from the current size: A4 and A5 and the label by width and
        // height, rolls by width and the continuous flag; for example 80 mm wide and continuous
        // shows "80 mm rulo". Anything else shows "Özel".
        auto *kagit = secimKutusu({"A4", "A5", "80 mm rulo", "58 mm rulo", "Etiket 50 × 30 mm", "Özel"},
                                  p.genislik == 210 && p.yukseklik == 297   ? "A4"
                                  : p.genislik == 148 && p.yukseklik == 210 ? "A5"
                                  : p.genislik == 80 && p.surekli           ? "80 mm rulo"
                                  : p.genislik == 58 && p.surekli           ? "58 mm rulo"
                                  : p.genislik == 50 && p.yukseklik == 30   ? "Etiket 50 × 30 mm"
                                                                            : "Özel");
        // Index 5, "Özel", changes nothing. Presets set width, height and the continuous flag;
        // rolls use 297 mm height.
        connect(kagit, &QComboBox::currentIndexChanged, this, [this, uygula](int i) {
            uygula([i](KxRaporSayfasi &y) {
                const double boyut[][3] = {
                    {210, 297, 0}, {148, 210, 0}, {80, 297, 1}, {58, 297, 1}, {50, 30, 0}};
                if (i < 5) {
                    y.genislik = boyut[i][0];
                    y.yukseklik = boyut[i][1];
                    y.surekli = boyut[i][2] > 0;
                }
            });
            // The size boxes below show the preset's values.
            QTimer::singleShot(0, this, &KxRaporDizayn::panelKur);
        });
        f->addRow(QStringLiteral("Kağıt"), kagit);
        const std::pair<const char *, double> olculer[] = {
            {"Genişlik", p.genislik},  {"Yükseklik", p.yukseklik}, {"Sol kenar", p.solKenar},
            {"Sağ kenar", p.sagKenar}, {"Üst kenar", p.ustKenar},  {"Alt kenar", p.altKenar}};
        // Six boxes share one handler; the pointer table lists the page fields in the same order
        // as olculer, so box i writes field i.
        for (int i = 0; i < 6; ++i) {
            auto *k = mmKutusu(olculer[i].second, 0, 1000);
            k->setObjectName(QString::fromUtf8(olculer[i].first));
            connect(k, &QDoubleSpinBox::valueChanged, this, [uygula, i](double v) {
                uygula([i, v](KxRaporSayfasi &y) {
                    double *alanlar[] = {&y.genislik, &y.yukseklik, &y.solKenar,
                                         &y.sagKenar, &y.ustKenar,  &y.altKenar};
                    *alanlar[i] = v;
                });
            });
            f->addRow(QString::fromUtf8(olculer[i].first), k);
        }
        auto *yatay = onayKutusu(QStringLiteral("Yatay"), p.yatay);
        connect(yatay, &QCheckBox::toggled, this,
                [uygula](bool a) { uygula([a](KxRaporSayfasi &y) { y.yatay = a; }); });
        f->addRow(QString(), yatay);
        // The continuous flag is stored as the author sets it; presets also set it.
        auto *surekli = onayKutusu(QStringLiteral("Rulo kağıt (içerik kadar uzar)"), p.surekli);
        connect(surekli, &QCheckBox::toggled, this,
                [uygula](bool a) { uygula([a](KxRaporSayfasi &y) { y.surekli = a; }); });
        f->addRow(QString(), surekli);
    }
    // The build is done, so editors may now push changes; the actions are updated because Delete
    // depends on the selection.
    m_panelKuruluyor = false;
    eylemleriGuncelle();
}
