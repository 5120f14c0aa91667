#include "core/ui/kxmesajformu.h"

#include "core/base/kxmessages.h"
#include "core/base/resimlistesi.h"
#include "core/ui/kxbalon.h"
#include "core/ui/kxokuyucu.h"
#include "core/ui/kxformlar.h"
#include "core/ui/tema.h"
#include "core/ui/tkxgenelform.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr QColor koyuMavi = KxTema::renk(u"koyuMavi");
constexpr QColor yesil = KxTema::renk(u"yesil");
constexpr QColor kirmiziTuruncu = KxTema::renk(u"kirmiziTuruncu");
constexpr QColor celikMavisi = KxTema::renk(u"celikMavi");

constexpr int pencereGenisligi = 400;
constexpr int temelYukseklik = 200;
constexpr int enBuyukYukseklik = 400;
constexpr int resimGenisligi = 130;
constexpr int butonBariYuksekligi = 45;
constexpr int butonBariAltBoslugu = 10;
constexpr int butonKenarPayi = 3;
// Room for the window's caption bar and frame on the screen.
constexpr int cerceveYuksekligi = 40;
constexpr int enBuyukGenislik = 960;

QPointer<TkxMesajFormu> &gecerliPencere()
{
    static QPointer<TkxMesajFormu> pencere;
    return pencere;
}

QPointer<TkxMesajFormu> &sonPencere()
{
    static QPointer<TkxMesajFormu> pencere;
    return pencere;
}

// The outer panel: white with a thin flat edge, no raised or sunken bevel.
class DisPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter boya(this);
        boya.fillRect(rect(), Qt::white);
        boya.setPen(KxTema::renk(u"inceCizgi"));
        boya.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Word wrap breaks lines only between words: a word wider than the text (a path, a server's long
// token) gets a break opportunity after each character, so it wraps instead of being cut off.
QString kirilabilir(const QString &metin, const QFontMetrics &olcu, int genislik)
{
    static const QRegularExpression sozcuk(QStringLiteral("\\S+"));
    QString sonuc;
    qsizetype son = 0;
    for (const QRegularExpressionMatch &m : sozcuk.globalMatch(metin)) {
        if (olcu.horizontalAdvance(m.captured()) <= genislik)
            continue;
        sonuc += QStringView(metin).mid(son, m.capturedStart() - son);
        const QString s = m.captured();
        for (qsizetype i = 0; i < s.size(); ++i) {
            sonuc += s.at(i);
            if (i + 1 < s.size() && !s.at(i).isHighSurrogate())
                sonuc += QChar(0x200B);
        }
        son = m.capturedEnd();
    }
    return sonuc + QStringView(metin).mid(son);
}

struct PencereBoyutu
{
    int genislik;
    int panel;
    bool kaydir;
};

// The window grows until the whole text shows, then widens; a text taller than the screen scrolls,
// starting at its first line. The Turkish sentence comes first, so it is always read. Sets the label's
// text (with the break opportunities above). kural is the growth rule's panel height, the least.
PencereBoyutu pencereBoyutu(QLabel *metin, const QString &gorunen, int resimPayi, int altPay, int kural)
{
    const QFontMetrics olcu(metin->font());
    const QMargins pay = metin->contentsMargins();
    const auto metinGenisligi = [&](int genislik) {
        return genislik - 2 - resimPayi - pay.left() - pay.right();
    };
    metin->setText(kirilabilir(gorunen, olcu, metinGenisligi(pencereGenisligi)));
    // Measured as the label draws plain text: word wrap in its contents rectangle.
    const auto gerekenPanel = [&](int genislik) {
        return altPay + pay.top() + pay.bottom() +
               olcu.boundingRect(QRect(0, 0, metinGenisligi(genislik), 1 << 20),
                                 Qt::TextWordWrap | Qt::AlignHCenter, metin->text())
                   .height();
    };
    const QScreen *ekran = QGuiApplication::primaryScreen();
    const QRect alan = ekran ? ekran->availableGeometry() : QRect(0, 0, 1024, 768);
    const int enYuksekPanel = qMax(temelYukseklik, alan.height() - cerceveYuksekligi - 20);
    const int enGenis = qMax(pencereGenisligi, qMin(alan.width() - 40, enBuyukGenislik));
    int genislik = pencereGenisligi;
    // The narrowest width that fits, or else the one that needs the least scrolling.
    for (int g = genislik + 50; g <= enGenis && gerekenPanel(genislik) > enYuksekPanel; g += 50) {
        if (gerekenPanel(g) < gerekenPanel(genislik))
            genislik = g;
    }
    const bool kaydir = gerekenPanel(genislik) > enYuksekPanel;
    // The scroll bar takes its room from the text, not the text's lines from the width chosen.
    if (kaydir)
        genislik = qMin(enGenis, genislik + metin->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    return {genislik, qMax(kural, qMin(gerekenPanel(genislik), enYuksekPanel)), kaydir};
}

QString butonStili(const QColor &renk)
{
    return KxTema::stil(u"QPushButton { color: %1; background: @panelZemini; border: 1px solid @cizgi;"
                        u" border-radius: 4px; padding: 0px; }"
                        u"QPushButton:hover { background: @baslikZemini; }"
                        u"QPushButton:focus { border: 2px solid %1; }"
                        u"QPushButton:pressed { background: @basiliZemin; }")
        .arg(KxTema::css(renk));
}

class MesajServisi : public MesajArayuzu
{
public:
    int mesajFormu(const QString &mesaj, int butonSeti, const QString &baslik, int resimTuru,
                   bool temkinli) override
    {
        mesajFormunuKapat();
        auto *pencere = new TkxMesajFormu(mesaj, butonSeti, baslik, resimTuru);
        if (temkinli)
            pencere->temkinliOdakla();
        gecerliPencere() = pencere;
        sonPencere() = pencere;

        int sonuc = kxSonucBekleme;
        if (butonSeti == 4) {
            if (DiyalogKancasi::etkin())
                DiyalogKancasi::kaydet(kayit(pencere));
            pencere->show();
            pencere->raise();
        } else if (DiyalogKancasi::etkin()) {
            // The window stays built (hidden) so a test can look at it; the seam gives the answer.
            sonuc = DiyalogKancasi::butonSonucu(kayit(pencere));
        } else {
            QPointer<TkxMesajFormu> izle(pencere);
            // In front of a session's wait notice: it steps aside while the answer is awaited, the
            // question itself holding all input meanwhile.
            const bool beklemeGizli = m_bekleme && m_bekleme->isVisible();
            if (beklemeGizli)
                m_bekleme->hide();
            sonuc = pencere->exec();
            if (beklemeGizli && m_bekleme)
                beklemeyiAc(m_bekleme);
            if (izle)
                mesajFormunuKapat();
        }
        // Paints a wait notice before the caller's long work begins.
        QCoreApplication::processEvents();
        return sonuc;
    }

    void mesajFormunuKapat() override
    {
        TkxMesajFormu *pencere = gecerliPencere();
        gecerliPencere() = nullptr;
        if (!pencere)
            return;
        // A window still inside its own modal run may be freed too: the run then ends as cancelled.
        delete pencere;
    }

    void balon(QObject *kontrol, const QString &mesaj, const QString &baslik, int resimTuru,
               int sure) override
    {
        if (DiyalogKancasi::etkin())
            DiyalogKancasi::kaydet({QStringLiteral("balon"), mesaj, baslik, {}, resimTuru, sure});
        if (auto *w = qobject_cast<QWidget *>(kontrol))
            TkxBalon::goster(w, baslik, mesaj, resimTuru, sure);
    }

    void hayirSonrasi() override
    {
        QWidget *ana = kxAnaForm();
        QWidget *aktif = ana ? ana->focusWidget() : nullptr;
        QWidget *form = aktif ? kxUstForm(aktif) : nullptr;
        // The sales screen lives above this library, so it is known by its class name only.
        if (form && qstrcmp(form->metaObject()->className(), "TSatisEkrani") == 0)
            kxOdakVer(form->findChild<QWidget *>(QStringLiteral("eBarkod")));
    }

    void kontrolOdakla(QObject *kontrol) override { kxOdakVerZorla(kontrol); }

    void beklemeGoster(const QString &metin) override
    {
        // The new notice holds the input before the old one goes, so no key slips through between them.
        QPointer<TkxMesajFormu> eski = m_bekleme;
        auto *pencere = new TkxMesajFormu(metin, 4, QStringLiteral("İşlem Bilgisi"), 4);
        pencere->setObjectName(QStringLiteral("kxBeklemeFormu"));
        // Held in front by its modality; "stay on top" would hide a question asked meanwhile.
        pencere->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        pencere->setWindowModality(Qt::ApplicationModal);
        m_bekleme = pencere;
        if (DiyalogKancasi::etkin())
            DiyalogKancasi::kaydet(kayit(pencere));
        if (!eski || eski->isVisible())
            beklemeyiAc(pencere);
        delete eski;
    }

    void beklemeKapat() override
    {
        delete m_bekleme;
        m_bekleme = nullptr;
    }

private:
    static void beklemeyiAc(TkxMesajFormu *pencere)
    {
        pencere->setCursor(Qt::WaitCursor);
        pencere->show();
        pencere->raise();
        pencere->activateWindow();
    }

    QPointer<TkxMesajFormu> m_bekleme;

    static DiyalogKaydi kayit(const TkxMesajFormu *pencere)
    {
        return {QStringLiteral("mesaj"), pencere->mesaj(),     pencere->windowTitle(),
                pencere->butonlar(),     pencere->resimTuru(), pencere->odakButonu()};
    }
};

MesajServisi &servis()
{
    static MesajServisi s;
    return s;
}

} // namespace

int kxMesajPaneliYuksekligi(const QString &mesaj)
{
    QString metin = mesaj;
    metin.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList satirlar = metin.split(QLatin1Char('\n'));
    // A final line break does not start a further line.
    if (metin.endsWith(QLatin1Char('\n')) || metin.isEmpty())
        satirlar.removeLast();
    const qsizetype n = satirlar.size();
    const qsizetype bos = satirlar.count(QString());

    qsizetype yukseklik = temelYukseklik;
    if (n > 4) {
        yukseklik = temelYukseklik + (n - 4) * 17;
    } else {
        const qsizetype olcu = mesaj.size() + 60 * bos;
        // round(olcu / 110 * 200) in integers; the quotient never falls on a half.
        if (olcu > 110)
            yukseklik = (40 * olcu + 11) / 22;
    }
    return int(qMin<qsizetype>(yukseklik, enBuyukYukseklik));
}

TkxMesajFormu::TkxMesajFormu(const QString &mesaj, int butonSeti, const QString &baslik, int resimTuru,
                             QWidget *parent)
    : QDialog(parent), m_mesaj(mesaj), m_butonSeti(butonSeti), m_resimTuru(resimTuru),
      m_panelYuksekligi(kxMesajPaneliYuksekligi(mesaj))
{
    setObjectName(QStringLiteral("kxMesajFormu"));
    // A scanner's Enter or letters never answer the question.
    kxOkutmayaKapat(this);
    // A fixed border with no close, minimise or maximise box.
    Qt::WindowFlags bayraklar = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (butonSeti == 4)
        bayraklar |= Qt::WindowStaysOnTopHint;
    setWindowFlags(bayraklar);
    setWindowTitle(QApplication::applicationDisplayName());
    setModal(butonSeti != 4);

    m_pnlDis = new DisPanel(this);
    m_pnlDis->setObjectName(QStringLiteral("pnlDis"));
    auto *disDuzen = new QVBoxLayout(m_pnlDis);
    disDuzen->setContentsMargins(1, 1, 1, 1);
    disDuzen->setSpacing(0);

    m_pnlIc = new QWidget(m_pnlDis);
    m_pnlIc->setObjectName(QStringLiteral("pnlIc"));
    disDuzen->addWidget(m_pnlIc);
    auto *icDuzen = new QVBoxLayout(m_pnlIc);
    icDuzen->setContentsMargins(0, 0, 0, 0);
    icDuzen->setSpacing(0);
    auto *ustDuzen = new QHBoxLayout;
    ustDuzen->setContentsMargins(0, 0, 0, 0);
    ustDuzen->setSpacing(0);
    icDuzen->addLayout(ustDuzen, 1);

    m_resim = new QLabel(m_pnlIc);
    m_resim->setObjectName(QStringLiteral("imgResim"));
    m_resim->setFixedWidth(resimGenisligi);
    m_resim->setAlignment(Qt::AlignCenter);
    const int indeks = kxResimTuruIndeksi(resimTuru);
    if (indeks >= 0)
        m_resim->setPixmap(Img128().pixmap(indeks));
    ustDuzen->addWidget(m_resim);
    m_resim->setVisible(resimTuru != 1);

    m_metin = new QLabel(m_pnlIc);
    m_metin->setObjectName(QStringLiteral("lblMesaj"));
    QString gorunen = mesaj;
    gorunen.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The program's texts put a blank before "?" and "!": keep the mark on its word's line.
    gorunen.replace(QLatin1String(" ?"), QStringLiteral("\u00A0?"))
        .replace(QLatin1String(" !"), QStringLiteral("\u00A0!"));
    m_metin->setTextFormat(Qt::PlainText);
    m_metin->setWordWrap(true);
    m_metin->setAlignment(Qt::AlignCenter);
    // The program's own face (as on the buttons): narrower than the default, so more fits per line.
    m_metin->setFont(QFont(QStringLiteral("Calibri"), 12, QFont::Normal));
    QPalette metinRenkleri = m_metin->palette();
    metinRenkleri.setColor(QPalette::WindowText, koyuMavi);
    m_metin->setPalette(metinRenkleri);
    m_metin->setContentsMargins(4, 4, 8, 4);
    const int resimPayi = resimTuru != 1 ? resimGenisligi : 0;
    const int altPay = 2 + (butonSeti >= 0 && butonSeti <= 3 ? butonBariYuksekligi + butonBariAltBoslugu : 0);
    const PencereBoyutu boyut = pencereBoyutu(m_metin, gorunen, resimPayi, altPay, m_panelYuksekligi);
    m_panelYuksekligi = boyut.panel;
    if (boyut.kaydir) {
        auto *kaydirma = new QScrollArea(m_pnlIc);
        kaydirma->setObjectName(QStringLiteral("sbMesaj"));
        kaydirma->setFrameShape(QFrame::NoFrame);
        kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        kaydirma->setFocusPolicy(Qt::NoFocus);
        kaydirma->setWidgetResizable(true);
        kaydirma->viewport()->setAutoFillBackground(false);
        // Read from its first line down.
        m_metin->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        kaydirma->setWidget(m_metin);
        ustDuzen->addWidget(kaydirma, 1);
    } else {
        ustDuzen->addWidget(m_metin, 1);
    }

    if (butonSeti >= 0 && butonSeti <= 3) {
        m_pnlIslemButonlari = new QWidget(m_pnlIc);
        m_pnlIslemButonlari->setObjectName(QStringLiteral("pnlIslemButonlari"));
        m_pnlIslemButonlari->setFixedHeight(butonBariYuksekligi);
        icDuzen->addWidget(m_pnlIslemButonlari);
        icDuzen->addSpacing(butonBariAltBoslugu);
        // Each button is aligned to the right, so each new one stands left of those added before it.
        auto *barDuzen = new QHBoxLayout(m_pnlIslemButonlari);
        barDuzen->setDirection(QBoxLayout::RightToLeft);
        barDuzen->setContentsMargins(butonKenarPayi, butonKenarPayi, butonKenarPayi, butonKenarPayi);
        barDuzen->setSpacing(2 * butonKenarPayi);
        switch (butonSeti) {
        case 0:
            butonEkle("btnTamam", QStringLiteral("TAMAM"), kxSonucTamam, yesil);
            break;
        case 1:
            butonEkle("btnTamam", QStringLiteral("TAMAM"), kxSonucTamam, yesil);
            butonEkle("btnIptal", QStringLiteral("İPTAL"), kxSonucIptal, celikMavisi);
            break;
        case 2:
            butonEkle("btnEvet", QStringLiteral("EVET"), kxSonucEvet, yesil);
            butonEkle("btnHayir", QStringLiteral("HAYIR"), kxSonucHayir, kirmiziTuruncu);
            break;
        case 3:
            butonEkle("btnEvet", QStringLiteral("EVET"), kxSonucEvet, yesil);
            butonEkle("btnHayir", QStringLiteral("HAYIR"), kxSonucHayir, kirmiziTuruncu);
            butonEkle("btnIptal", QStringLiteral("İPTAL"), kxSonucIptal, celikMavisi);
            break;
        }
        barDuzen->addStretch(1);
    }

    setAutoFillBackground(true);
    QPalette renkler = palette();
    renkler.setColor(QPalette::Window, Qt::white);
    setPalette(renkler);

    auto *pencereDuzeni = new QVBoxLayout(this);
    pencereDuzeni->setContentsMargins(0, 0, 0, 0);
    pencereDuzeni->addWidget(m_pnlDis);
    setFixedSize(boyut.genislik, m_panelYuksekligi + 20);

    // Button width is a fifth of the bar; the bar spans the inner panel inside the outer edge.
    const int butonGenisligi = (boyut.genislik - 2) / 5;
    for (QPushButton *b : std::as_const(m_butonlar))
        b->setFixedSize(butonGenisligi, butonBariYuksekligi - 2 * butonKenarPayi);

    if (QScreen *ekran = QGuiApplication::primaryScreen())
        move(ekran->geometry().center() - QPoint(width() / 2, height() / 2));
    setWindowTitle(baslik);

    // The window sees every key first; the panel, the text and the bar start a drag.
    installEventFilter(this);
    for (QPushButton *b : std::as_const(m_butonlar))
        b->installEventFilter(this);
    for (QWidget *w : {m_pnlDis, m_pnlIc, static_cast<QWidget *>(m_metin), m_pnlIslemButonlari}) {
        if (w)
            w->installEventFilter(this);
    }
    if (!m_butonlar.isEmpty()) {
        m_odak = m_butonlar.first();
        m_odak->setFocus(Qt::OtherFocusReason);
    }
}

void TkxMesajFormu::temkinliOdakla()
{
    for (const char *ad : {"btnIptal", "btnHayir"}) {
        if (auto *b = findChild<QPushButton *>(QLatin1String(ad))) {
            m_odak = b;
            b->setFocus(Qt::OtherFocusReason);
            // Enter presses the focused button: no other one may stay the default.
            for (QPushButton *diger : std::as_const(m_butonlar))
                diger->setDefault(diger == b);
            return;
        }
    }
}

QString TkxMesajFormu::odakButonu() const
{
    return m_odak ? m_odak->text() : QString();
}

void TkxMesajFormu::showEvent(QShowEvent *olay)
{
    QDialog::showEvent(olay);
    m_gosterildi.start();
}

void TkxMesajFormu::butonEkle(const char *ad, const QString &baslik, int sonuc, const QColor &renk)
{
    auto *b = new QPushButton(baslik, m_pnlIslemButonlari);
    b->setObjectName(QLatin1String(ad));
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoDefault(true);
    QFont yazi(QStringLiteral("Calibri"), 10, QFont::Bold);
    b->setFont(yazi);
    b->setStyleSheet(butonStili(renk));
    connect(b, &QPushButton::clicked, this, [this, sonuc] { done(sonuc); });
    m_pnlIslemButonlari->layout()->addWidget(b);
    m_butonlar.append(b);
}

QStringList TkxMesajFormu::butonlar() const
{
    QStringList basliklar;
    for (const QPushButton *b : m_butonlar)
        basliklar.append(b->text());
    return basliklar;
}

void TkxMesajFormu::reject()
{
    if (m_butonSeti == 4)
        return;
    done(kxSonucIptal);
}

bool TkxMesajFormu::eventFilter(QObject *nesne, QEvent *olay)
{
    switch (olay->type()) {
    case QEvent::KeyPress: {
        // A scanner's burst never gets here: the program's reader holds it back (kxOkutmayaKapat).
        if (!m_gosterildi.isValid() || m_gosterildi.elapsed() < tusBeklemesiMs)
            return true;
        return TkxGenelForm::kxMsgFormOnKeyPress(this, static_cast<QKeyEvent *>(olay));
    }
    case QEvent::MouseButtonPress:
        if (nesne == this || qobject_cast<QPushButton *>(nesne))
            return false;
        // The picture sits on the inner panel; a press on it does not drag.
        if (nesne == m_pnlIc && m_pnlIc->childAt(static_cast<QMouseEvent *>(olay)->position().toPoint()))
            return false;
        return TkxGenelForm::kxMsgFormPanelMouseDown(this, static_cast<QMouseEvent *>(olay));
    case QEvent::MouseMove:
        if (nesne == this || qobject_cast<QPushButton *>(nesne))
            return false;
        return TkxGenelForm::kxMsgFormPanelMouseMove(this, static_cast<QMouseEvent *>(olay));
    case QEvent::MouseButtonRelease:
        if (nesne == this || qobject_cast<QPushButton *>(nesne))
            return false;
        return TkxGenelForm::kxMsgFormPanelMouseUp(this, static_cast<QMouseEvent *>(olay));
    default:
        return QDialog::eventFilter(nesne, olay);
    }
}

QPointer<TkxMesajFormu> kxSonMesajFormu()
{
    return sonPencere();
}

void kxMesajServisiniKur()
{
    kxMesajArayuzuAta(&servis());
}

void kxMesajServisiniKaldir()
{
    if (kxMesajArayuzu() == &servis()) {
        servis().mesajFormunuKapat();
        kxMesajArayuzuAta(nullptr);
    }
}
