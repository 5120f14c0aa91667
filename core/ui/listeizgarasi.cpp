#include "core/ui/listeizgarasi.h"

#include "core/ui/kxrenklidugme.h"
#include "core/ui/tema.h"

#include "core/base/resimlistesi.h"
#include "core/db/verikumesi.h"
#include "core/db/verimodeli.h"
#include "core/text/bicim.h"
#include "core/text/para.h"
#include "core/ui/listefiltresi.h"

#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// ---------------------------------------------------------------------------------------------------
// KxFiltreBasligi

namespace {
// The header filter button's width: wider than its triangle, for a finger rather than a mouse pointer.
constexpr int kDugmeGenisligi = 22;
} // namespace

KxFiltreBasligi::KxFiltreBasligi(KxListeFiltresi *filtre, QWidget *parent, bool sadeceDugme)
    : QHeaderView(Qt::Horizontal, parent), m_filtre(filtre), m_sadeceDugme(sadeceDugme)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    connect(filtre, &KxListeFiltresi::kriterDegisti, viewport(), qOverload<>(&QWidget::update));
}

void KxFiltreBasligi::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (rect.width() < 24) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The section without its caption, then the caption in the room the button leaves, so a narrow
    // column's caption never runs under the button.
    QStyleOptionHeader secenek;
    initStyleOption(&secenek);
    initStyleOptionForIndex(&secenek, logicalIndex);
    secenek.rect = rect;
    const QString baslik = secenek.text;
    secenek.text.clear();
    painter->save();
    style()->drawControl(QStyle::CE_Header, &secenek, painter, this);
    painter->restore();
    secenek.text = baslik;
    secenek.rect = rect.adjusted(0, 0, -kDugmeGenisligi + 4, 0);
    painter->save();
    painter->setClipRect(rect);
    style()->drawControl(QStyle::CE_HeaderLabel, &secenek, painter, this);
    painter->restore();
    const bool filtreli = !m_filtre->degerFiltresi(logicalIndex).isEmpty();
    const QPointF m(rect.right() - 10, rect.center().y());
    QPainterPath ucgen;
    ucgen.moveTo(m.x() - 5, m.y() - 3);
    ucgen.lineTo(m.x() + 5, m.y() - 3);
    ucgen.lineTo(m.x(), m.y() + 3);
    ucgen.closeSubpath();
    painter->save();
    // The style leaves the painter clipped to nothing once it has drawn the section.
    painter->setClipRect(rect);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(filtreli ? KxTema::renk(u"parlakMavi") : KxTema::renk(u"filtreOku"));
    painter->setBrush(filtreli ? KxTema::renk(u"parlakMavi") : QColor(Qt::transparent));
    painter->drawPath(ucgen);
    painter->restore();
}

QRect KxFiltreBasligi::dugmeAlani(int logicalIndex) const
{
    const int x = sectionViewportPosition(logicalIndex);
    const int genislik = sectionSize(logicalIndex);
    if (x < -genislik || genislik < 24)
        return {};
    return QRect(x + genislik - kDugmeGenisligi, 0, kDugmeGenisligi, height());
}

void KxFiltreBasligi::mousePressEvent(QMouseEvent *olay)
{
    if (m_sadeceDugme && olay->button() == Qt::LeftButton) {
        const int sutun = logicalIndexAt(olay->position().toPoint());
        if (sutun >= 0 && dugmeAlani(sutun).contains(olay->position().toPoint())) {
            emit filtreIstendi(sutun);
            olay->accept();
            return;
        }
    }
    QHeaderView::mousePressEvent(olay);
}

// ---------------------------------------------------------------------------------------------------
// KxListeIzgarasi

KxListeIzgarasi::KxListeIzgarasi(const QString &gorunumAdi, KxVeriKumesi *kume,
                                 const QList<KxSutunModeli::Sutun> &sutunlar, const Ayarlar &ayarlar,
                                 QWidget *parent)
    : QWidget(parent), m_kume(kume), m_veriModeli(new KxVeriModeli(kume, this)),
      m_sutunlar(new KxSutunModeli(m_veriModeli, sutunlar, this)), m_filtre(new KxListeFiltresi(this)),
      m_tablo(new QTableView(this)), m_altYaziBoyu(ayarlar.yaziBoyu - 1), m_esnekSutun(ayarlar.esnekSutun)
{
    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    m_filtre->setSourceModel(m_sutunlar);
    QList<int> gizli;
    for (int c = 0; c < sutunlar.size(); ++c) {
        if (!sutunlar.at(c).gorunur)
            gizli.append(c);
    }
    m_filtre->gizliSutunlarAta(gizli);

    if (!ayarlar.bulmaIstemi.isEmpty()) {
        m_bulma = new QLineEdit(this);
        m_bulma->setObjectName(gorunumAdi + QStringLiteral("BulmaPaneli"));
        m_bulma->setPlaceholderText(ayarlar.bulmaIstemi);
        m_bulma->addAction(Img64().ikon(10), QLineEdit::LeadingPosition);
        m_bulma->setClearButtonEnabled(true);
        m_bulma->setMinimumHeight(40);
        m_bulma->setStyleSheet(
            KxTema::girisKutusu(u"QLineEdit", u"font-size: 15px; padding: 2px 6px; margin: 4px 0px;"));
        dikey->addWidget(m_bulma);
        // The list refilters only once the typing pauses.
        auto *gecikme = new QTimer(this);
        gecikme->setSingleShot(true);
        gecikme->setInterval(500);
        connect(m_bulma, &QLineEdit::textChanged, gecikme, qOverload<>(&QTimer::start));
        connect(gecikme, &QTimer::timeout, this, [this] { m_filtre->aramaAta(m_bulma->text()); });
    }

    if (ayarlar.filtreSatiri) {
        m_filtreSatiri = new QWidget(this);
        m_filtreSatiri->setObjectName(gorunumAdi + QStringLiteral("FiltreSatiri"));
        m_filtreSatiri->setFixedHeight(34);
        m_filtreSatiri->setAttribute(Qt::WA_StyledBackground);
        m_filtreSatiri->setStyleSheet(
            KxTema::stil(u"#%1 { background: @panelZemini; border: 1px solid @cizgi; border-bottom: none; }"
                         u"QLineEdit { border: 1px solid @cizgi; border-radius: 3px; font-size: 14px;"
                         u" padding: 1px 4px; background: white; }")
                .arg(m_filtreSatiri->objectName()) +
            KxTema::odakKenari(u"QLineEdit"));
        for (int c = 0; c < sutunlar.size(); ++c) {
            auto *kutu = new QLineEdit(m_filtreSatiri);
            kutu->setObjectName(gorunumAdi + QStringLiteral("Filtre") + sutunlar.at(c).alan);
            connect(kutu, &QLineEdit::textChanged, this,
                    [this, c](const QString &metin) { m_filtre->satirFiltresiAta(c, metin); });
            m_filtreKutulari.insert(c, kutu);
        }
        dikey->addWidget(m_filtreSatiri);
    }

    m_tablo->setObjectName(gorunumAdi);
    m_tablo->setHorizontalHeader(new KxFiltreBasligi(m_filtre, m_tablo));
    m_tablo->setModel(m_filtre);
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tablo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tablo->setAlternatingRowColors(true);
    m_tablo->setWordWrap(ayarlar.kelimeKaydir);
    // Sideways by the pixel, so the right end, where the totals are, can be shown whole.
    m_tablo->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tablo->setTextElideMode(Qt::ElideRight);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(ayarlar.yaziBoyu);
    m_tablo->setFont(f);
    KxTema::listeyiBoya(m_tablo, u"border: 1px solid @cizgi;",
                        u"font-weight: bold; font-size: 12px; padding: 6px 15px 6px 3px;");
    m_tablo->verticalHeader()->setDefaultSectionSize(ayarlar.satirYuksekligi);
    m_tablo->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tablo->verticalHeader()->hide();
    // Two-word captions wrap rather than being cut.
    m_tablo->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    m_tablo->horizontalHeader()->setMinimumHeight(40);
    m_tablo->horizontalHeader()->setStretchLastSection(ayarlar.esnekSutun < 0);
    m_tablo->horizontalHeader()->setSectionsMovable(true);
    for (int c = 0; c < sutunlar.size(); ++c) {
        m_tablo->setColumnHidden(c, !sutunlar.at(c).gorunur);
        if (sutunlar.at(c).genislik > 0)
            m_tablo->setColumnWidth(c, sutunlar.at(c).genislik);
    }
    // The flexible column is placed by hand (esnekYerlestir): a stretched section would not make
    // room for a footer text of its own, nor give room back when a scroll bar comes.
    if (ayarlar.esnekSutun >= 0)
        m_tablo->viewport()->installEventFilter(this);
    dikey->addWidget(m_tablo, 1);

    m_altBilgi = new KxAltBilgi(m_tablo, this, m_altYaziBoyu);
    m_altBilgi->setObjectName(gorunumAdi + QStringLiteral("AltBilgi"));
    dikey->addWidget(m_altBilgi);

    connect(m_tablo->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &KxListeIzgarasi::baslikFiltresiGoster);
    connect(m_tablo, &QTableView::doubleClicked, this, &KxListeIzgarasi::ciftTiklandi);
    connect(m_tablo->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &KxListeIzgarasi::gorunumdenKumeye);
    connect(m_kume, &KxVeriKumesi::kayitDegisti, this, &KxListeIzgarasi::kumedenGorunume);
    // Whatever changed what is shown (a refilter, a refresh), the footer counts the rows shown and
    // the dataset's current row is one of them.
    auto yeniden = [this] {
        altBilgiHesapla();
        kumedenGorunume();
    };
    connect(m_filtre, &QAbstractItemModel::modelReset, this, yeniden);
    connect(m_filtre, &QAbstractItemModel::layoutChanged, this, yeniden);
    connect(m_filtre, &KxListeFiltresi::suzuldu, this, yeniden);
    // Rows of the dataset itself come and go one at a time; those of a refilter are counted once it
    // ends.
    auto satirlarDegisti = [this, yeniden] {
        if (!m_filtre->suzuluyor())
            yeniden();
    };
    connect(m_filtre, &QAbstractItemModel::rowsInserted, this, satirlarDegisti);
    connect(m_filtre, &QAbstractItemModel::rowsRemoved, this, satirlarDegisti);
    connect(m_filtre, &QAbstractItemModel::dataChanged, this, &KxListeIzgarasi::altBilgiHesapla);
    // When wide amounts push the grid past its width, it shows its right end, where the totals are,
    // until the person scrolls it.
    QScrollBar *yatayKaydirma = m_tablo->horizontalScrollBar();
    connect(yatayKaydirma, &QScrollBar::rangeChanged, this, [this, yatayKaydirma](int, int enCok) {
        if (m_sagaYasla)
            yatayKaydirma->setValue(enCok);
    });
    connect(yatayKaydirma, &QScrollBar::actionTriggered, this, [this] { m_sagaYasla = false; });
    connect(m_tablo->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int sutun, int, int genislik) {
                if (sutun == m_esnekSutun)
                    return;
                const int gereken = m_gerekenGenislik.value(sutun);
                if (genislik < gereken)
                    m_tablo->horizontalHeader()->resizeSection(sutun, gereken);
                else
                    esnekYerlestir();
            });

    if (m_filtreSatiri) {
        QHeaderView *baslik = m_tablo->horizontalHeader();
        connect(baslik, &QHeaderView::sectionResized, this, &KxListeIzgarasi::filtreSatiriYerlestir);
        connect(baslik, &QHeaderView::sectionMoved, this, &KxListeIzgarasi::filtreSatiriYerlestir);
        connect(baslik, &QHeaderView::geometriesChanged, this, &KxListeIzgarasi::filtreSatiriYerlestir);
        connect(m_tablo->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                &KxListeIzgarasi::filtreSatiriYerlestir);
        QTimer::singleShot(0, this, &KxListeIzgarasi::filtreSatiriYerlestir);
    }
}

void KxListeIzgarasi::filtreSatiriYerlestir()
{
    if (!m_filtreSatiri)
        return;
    const QHeaderView *baslik = m_tablo->horizontalHeader();
    const int sol = m_filtreSatiri->mapFromGlobal(m_tablo->viewport()->mapToGlobal(QPoint(0, 0))).x();
    // A box stays over the part of its column in sight; a column scrolled out of sight has none.
    const int gorunenSag = sol + m_tablo->viewport()->width();
    for (auto i = m_filtreKutulari.cbegin(); i != m_filtreKutulari.cend(); ++i) {
        const int c = i.key();
        const int x = sol + baslik->sectionViewportPosition(c) + 2;
        const int sag = std::min(x + baslik->sectionSize(c) - 4, gorunenSag - 2);
        const int solKenar = std::max(x, sol + 2);
        if (baslik->isSectionHidden(c) || sag - solKenar < 16) {
            i.value()->hide();
            continue;
        }
        i.value()->setGeometry(solKenar, 3, sag - solKenar, m_filtreSatiri->height() - 6);
        i.value()->show();
    }
}

void KxListeIzgarasi::altBilgiAta(const QList<AltBilgi> &hucreler)
{
    m_altHucreler = hucreler;
    altBilgiHesapla();
}

QString KxListeIzgarasi::altBilgiMetni(int sutun) const
{
    return m_altBilgi->metin(sutun);
}

void KxListeIzgarasi::altBilgiHesapla()
{
    const QList<int> satirlar = gosterilenSatirlar();
    for (const AltBilgi &h : std::as_const(m_altHucreler)) {
        if (h.tur == AltBilgi::Sayim) {
            m_altBilgi->metinAta(h.sutun, h.onEk + QString::number(satirlar.size()), true);
            continue;
        }
        // Each stored value is read as whole kuruş (or thousandths) and added as such, so the footer is
        // the exact sum of what the rows show.
        const int alan = m_sutunlar->alanSutunu(h.sutun);
        KxKurus para;
        KxMiktar miktar;
        for (const int satir : satirlar) {
            const double d = m_kume->deger(satir, alan).toDouble();
            if (h.tur == AltBilgi::Para)
                para += KxKurus::liradanYaDaSifir(d);
            else
                miktar = miktar + KxMiktar::sayidanYaDaSifir(d);
        }
        m_altBilgi->metinAta(h.sutun, h.tur == AltBilgi::Para ? para.bicimli() : miktar.bicimli(), false);
    }
    sayilariSigdir();
}

namespace {

// How many decimals a number shows in a format that allows at most enCok of them.
int ondalikSayisi(double sayi, int enCok)
{
    // Beyond this a double holds no decimals to show, and the count below would overflow.
    if (std::fabs(sayi) >= 1e13)
        return 0;
    qint64 birim = 1;
    for (int i = 0; i < enCok; ++i)
        birim *= 10;
    qint64 kesir = std::llround(std::fabs(sayi) * double(birim)) % birim;
    int ondalik = enCok;
    while (ondalik > 0 && kesir % 10 == 0) {
        kesir /= 10;
        --ondalik;
    }
    return kesir == 0 ? 0 : ondalik;
}

// The decimals of a format ("0" always shown, "#" when significant): how many at most, and the format
// that writes exactly `ondalik` of them, never fewer than it always shows.
int enCokOndalik(const QString &format)
{
    const qsizetype nokta = format.indexOf(QLatin1Char('.'));
    int n = 0;
    for (qsizetype i = nokta + 1; nokta >= 0 && i < format.size() &&
                                  (format.at(i) == QLatin1Char('0') || format.at(i) == QLatin1Char('#'));
         ++i)
        ++n;
    return n;
}

QString ondalikliFormat(const QString &format, int ondalik)
{
    const qsizetype nokta = format.indexOf(QLatin1Char('.'));
    if (nokta < 0)
        return format;
    qsizetype son = nokta + 1;
    int sifir = 0;
    while (son < format.size() &&
           (format.at(son) == QLatin1Char('0') || format.at(son) == QLatin1Char('#'))) {
        sifir += format.at(son) == QLatin1Char('0');
        ++son;
    }
    const int n = std::max(sifir, ondalik);
    return format.left(n > 0 ? nokta + 1 : nokta) + QString(n, QLatin1Char('0')) + format.mid(son);
}

} // namespace

void KxListeIzgarasi::sayilariSigdir()
{
    // The room an item view leaves around a cell's text, and the grid line.
    const int hucreKenari =
        2 * (m_tablo->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tablo) + 1) + 1;
    const QFontMetricsF hucre(m_tablo->font());
    // The footer draws in its own font, bold, with half its size as room on either side.
    QFont altYazi = m_altBilgi->font();
    altYazi.setBold(true);
    altYazi.setPixelSize(m_altYaziBoyu);
    const QFontMetricsF alt(altYazi);
    const auto genislik = [](const QFontMetricsF &fm, const QString &metin) {
        return int(std::ceil(fm.horizontalAdvance(metin)));
    };
    m_gerekenGenislik.clear();
    for (int c = 0; c < m_sutunlar->columnCount(); ++c) {
        const int alan = m_sutunlar->alanSutunu(c);
        if (alan < 0 || m_tablo->isColumnHidden(c))
            continue;
        int gereken = 0;
        if (kxSayiTuruMu(m_kume->alanTuru(alan))) {
            // The largest magnitude with the most decimals any value shows is at least as wide as
            // every shown value.
            const QString format = m_kume->alanFormati(m_kume->alanAdi(alan));
            const int enCok = enCokOndalik(format);
            double enBuyuk = 0;
            bool eksi = false;
            int ondalik = 0;
            for (int r = 0; r < m_filtre->rowCount(); ++r) {
                const double d =
                    m_kume->deger(m_filtre->mapToSource(m_filtre->index(r, 0)).row(), alan).toDouble();
                if (std::isfinite(d)) {
                    enBuyuk = std::max(enBuyuk, std::fabs(d));
                    eksi = eksi || d < 0;
                    ondalik = std::max(ondalik, ondalikSayisi(d, enCok));
                }
            }
            const QMetaType tur = m_kume->alanTuru(alan);
            const bool kesirli = tur.id() == QMetaType::Double || tur.id() == QMetaType::Float;
            const QString metin =
                format.isEmpty() && !kesirli
                    ? QString::number(eksi ? -qint64(enBuyuk) : qint64(enBuyuk))
                    : kxSayiBicimle(eksi ? -enBuyuk : enBuyuk, ondalikliFormat(format, ondalik));
            gereken = genislik(hucre, metin) + hucreKenari;
        }
        // A footer sum stays within its own column; a count may run on under the columns beside it
        // that have no footer text of their own.
        for (const AltBilgi &h : std::as_const(m_altHucreler)) {
            if (h.sutun != c)
                continue;
            int oda = 0;
            if (h.tur == AltBilgi::Sayim) {
                const QHeaderView *baslik = m_tablo->horizontalHeader();
                for (int v = baslik->visualIndex(c) + 1; v < baslik->count(); ++v) {
                    const int yan = baslik->logicalIndex(v);
                    if (!m_altBilgi->metin(yan).isEmpty())
                        break;
                    if (!baslik->isSectionHidden(yan))
                        oda += baslik->sectionSize(yan);
                }
            }
            gereken = std::max(gereken, genislik(alt, m_altBilgi->metin(c)) + m_altYaziBoyu - oda);
        }
        if (gereken == 0)
            continue;
        m_gerekenGenislik.insert(c, gereken);
        if (c != m_esnekSutun && m_tablo->columnWidth(c) < gereken) {
            m_tablo->setColumnWidth(c, gereken);
            m_sagaYasla = true;
        }
    }
    esnekYerlestir();
    if (m_sagaYasla)
        m_tablo->horizontalScrollBar()->setValue(m_tablo->horizontalScrollBar()->maximum());
}

void KxListeIzgarasi::esnekYerlestir()
{
    if (m_esnekSutun < 0)
        return;
    QHeaderView *baslik = m_tablo->horizontalHeader();
    if (baslik->isSectionHidden(m_esnekSutun))
        return;
    int digerleri = 0;
    for (int c = 0; c < baslik->count(); ++c) {
        if (c != m_esnekSutun && !baslik->isSectionHidden(c))
            digerleri += baslik->sectionSize(c);
    }
    // The room the others leave, never less than a narrow column nor than its own footer.
    constexpr int enAz = 40;
    const int genislik =
        std::max({enAz, m_gerekenGenislik.value(m_esnekSutun), m_tablo->viewport()->width() - digerleri});
    if (baslik->sectionSize(m_esnekSutun) != genislik)
        baslik->resizeSection(m_esnekSutun, genislik);
}

bool KxListeIzgarasi::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == m_tablo->viewport() && olay->type() == QEvent::Resize)
        esnekYerlestir();
    return QWidget::eventFilter(nesne, olay);
}

QList<int> KxListeIzgarasi::gosterilenSatirlar() const
{
    QList<int> satirlar;
    satirlar.reserve(m_filtre->rowCount());
    for (int r = 0; r < m_filtre->rowCount(); ++r)
        satirlar.append(m_filtre->mapToSource(m_filtre->index(r, 0)).row());
    return satirlar;
}

int KxListeIzgarasi::gosterilenSatir() const
{
    const int satir = m_kume->kayitNo();
    if (satir < 0 || satir >= m_sutunlar->rowCount())
        return -1;
    return m_filtre->mapFromSource(m_sutunlar->index(satir, 0)).isValid() ? satir : -1;
}

void KxListeIzgarasi::gorunumdenKumeye()
{
    if (m_esitleniyor)
        return;
    const QModelIndex i = m_tablo->currentIndex();
    if (!i.isValid())
        return;
    const int satir = m_filtre->mapToSource(i).row();
    if (satir != m_kume->kayitNo())
        m_kume->git(satir);
}

void KxListeIzgarasi::kumedenGorunume()
{
    // Halfway through a refilter or a reread the rows are not final; their end brings this step back.
    if (m_filtre->suzuluyor() || m_kume->kaydirmaBildirimiDurdu())
        return;
    // The current cell follows the dataset to another row; the grid stays where it was scrolled
    // sideways.
    const int sutun = m_tablo->currentIndex().isValid() ? m_tablo->currentIndex().column()
                                                        : std::max(0, m_tablo->columnAt(0));
    QScrollBar *yatay = m_tablo->horizontalScrollBar();
    const int yatayYer = yatay->value();
    const auto yerindeKal = qScopeGuard([yatay, yatayYer] { yatay->setValue(yatayYer); });
    const int satir = m_kume->kayitNo();
    const QModelIndex hedef = satir < 0 || satir >= m_sutunlar->rowCount()
                                  ? QModelIndex()
                                  : m_filtre->mapFromSource(m_sutunlar->index(satir, sutun));
    if (!hedef.isValid() && m_filtre->rowCount() > 0) {
        // The dataset's row is out of sight: it moves to the grid's current row, or its first; moving
        // brings this step back with a row in sight.
        const QModelIndex gorunen = m_tablo->currentIndex();
        if (gorunen.isValid())
            m_kume->git(m_filtre->mapToSource(gorunen).row());
        else
            m_tablo->setCurrentIndex(m_filtre->index(0, sutun));
        return;
    }
    if (hedef.isValid() && hedef.row() != m_tablo->currentIndex().row()) {
        m_esitleniyor = true;
        m_tablo->selectionModel()->setCurrentIndex(hedef, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
        m_esitleniyor = false;
    }
    emit gosterilenDegisti();
}

void KxListeIzgarasi::baslikFiltresiGoster(int sutun)
{
    kxBaslikFiltresiMenusu(m_tablo, m_filtre, sutun);
}

void kxBaslikFiltresiMenusu(QTableView *tablo, KxListeFiltresi *filtre, int sutun)
{
    QMenu menu(tablo);
    menu.setObjectName(QStringLiteral("baslikFiltresi"));
    menu.setStyleSheet(KxTema::menu(15, u"9px 24px 9px 28px"));
    auto *grup = new QActionGroup(&menu);
    const QStringList secili = filtre->degerFiltresi(sutun);
    QAction *tumu = menu.addAction(QStringLiteral("(Tümü)"));
    tumu->setCheckable(true);
    tumu->setChecked(secili.isEmpty());
    grup->addAction(tumu);
    menu.addSeparator();
    const QStringList degerler = filtre->sutunDegerleri(sutun);
    for (const QString &d : degerler) {
        // A value is shown as it is stored: a lone "&" would mark a shortcut and vanish.
        QAction *a = menu.addAction(d.isEmpty() ? QStringLiteral("(Boş)")
                                                : QString(d).replace(QLatin1Char('&'), QLatin1String("&&")));
        a->setCheckable(true);
        a->setChecked(secili == QStringList{d});
        a->setData(d);
        grup->addAction(a);
    }
    const QHeaderView *baslik = tablo->horizontalHeader();
    const QPoint yer = baslik->mapToGlobal(QPoint(baslik->sectionViewportPosition(sutun), baslik->height()));
    QAction *secim = menu.exec(yer);
    if (!secim)
        return;
    filtre->degerFiltresiAta(sutun, secim == tumu ? QStringList() : QStringList{secim->data().toString()});
}

// ---------------------------------------------------------------------------------------------------

namespace KxKayitGorunumu {

QWidget *ustSerit(QWidget *sahip)
{
    auto *serit = new QWidget(sahip);
    serit->setObjectName(QStringLiteral("pnlUst"));
    serit->setFixedHeight(80);
    serit->setAttribute(Qt::WA_StyledBackground);
    serit->setStyleSheet(KxTema::ustSerit());
    auto *yatay = new QHBoxLayout(serit);
    yatay->setContentsMargins(10, 4, 10, 4);
    yatay->setSpacing(8);
    return serit;
}

QToolButton *ustDugme(QWidget *sahip, const char *ad, const QString &metin, int resim)
{
    auto *d = new QToolButton(sahip);
    d->setObjectName(QLatin1String(ad));
    d->setText(metin);
    d->setIcon(Img64().ikon(resim));
    d->setIconSize(QSize(40, 40));
    d->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    d->setMinimumSize(67, 70);
    d->setFocusPolicy(Qt::NoFocus);
    return d;
}

QToolButton *dugme(QWidget *sahip, const char *ad, const QString &metin, int resim, const QColor &renk)
{
    return kxRenkliDugme(sahip, ad, metin, resim, renk, KxDugmeDuzeni::SimgeUstte);
}

QLabel *baslik(QWidget *sahip, const QString &metin, int piksel)
{
    auto *l = new QLabel(metin, sahip);
    QFont f(QStringLiteral("Calibri"));
    f.setPixelSize(piksel);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace KxKayitGorunumu
