#include "core/ui/kxbalon.h"

#include "core/base/resimlistesi.h"
#include "core/ui/tema.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int enGenis = 500;
constexpr int kuyrukYuksekligi = 12;
constexpr int kuyrukGenisligi = 20;
constexpr int koseYaricapi = 8;

constexpr QColor cerceveRengi = KxTema::renk(u"celikMavi");
constexpr QColor zeminRengi = KxTema::renk(u"balonZemini");

QPointer<TkxBalon> &gecerliBalon()
{
    static QPointer<TkxBalon> balon;
    return balon;
}

// The balloon's icon: error, information, question and warning as asked; any other kind shows its own
// message picture, or the information sign when it has none.
int ikonIndeksi(int resimTuru)
{
    const int indeks = kxResimTuruIndeksi(resimTuru);
    return indeks >= 0 ? indeks : kxResimTuruIndeksi(4);
}

} // namespace

TkxBalon::TkxBalon(QWidget *kontrol, const QString &baslik, const QString &mesaj, int resimTuru, int sure)
    : QWidget(kontrol->window(), Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("kxBalon"));
    // Shaped by a mask rather than by transparency, which needs a compositing window manager.
    // Its own style keeps a style sheet of the window underneath from painting the labels.
    setStyleSheet(KxTema::stil(u"QLabel { background: transparent; color: @koyuMavi; }"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setMaximumWidth(enGenis);

    auto *ikon = new QLabel(this);
    ikon->setPixmap(Img32().pixmap(ikonIndeksi(resimTuru)));
    ikon->setFixedSize(32, 32);
    m_baslik = new QLabel(baslik, this);
    m_baslik->setTextFormat(Qt::PlainText);
    QFont kalin = m_baslik->font();
    kalin.setBold(true);
    kalin.setPointSize(11);
    m_baslik->setFont(kalin);
    m_mesaj = new QLabel(mesaj, this);
    m_mesaj->setTextFormat(Qt::PlainText);
    m_mesaj->setWordWrap(true);
    QFont yazi = m_mesaj->font();
    yazi.setPointSize(10);
    m_mesaj->setFont(yazi);

    auto *ust = new QHBoxLayout;
    ust->setSpacing(8);
    ust->addWidget(ikon);
    ust->addWidget(m_baslik, 1);
    auto *duzen = new QVBoxLayout(this);
    duzen->setSpacing(6);
    duzen->addLayout(ust);
    duzen->addWidget(m_mesaj);

    yerlestir(kontrol);
    if (sure > 0)
        QTimer::singleShot(sure, this, &QWidget::close);
}

TkxBalon *TkxBalon::goster(QWidget *kontrol, const QString &baslik, const QString &mesaj, int resimTuru,
                           int sure)
{
    if (!kontrol)
        return nullptr;
    if (TkxBalon *eski = gecerliBalon())
        eski->close();
    auto *balon = new TkxBalon(kontrol, baslik, mesaj, resimTuru, sure);
    gecerliBalon() = balon;
    balon->show();
    return balon;
}

QPointer<TkxBalon> TkxBalon::sonBalon()
{
    return gecerliBalon();
}

QString TkxBalon::baslik() const
{
    return m_baslik->text();
}

QString TkxBalon::mesaj() const
{
    return m_mesaj->text();
}

void TkxBalon::yerlestir(QWidget *kontrol)
{
    // The text wraps at the widest the balloon may be; short texts keep the balloon small.
    const int yanPay = 2 * 12 + 8;
    m_mesaj->setMaximumWidth(enGenis - yanPay);
    const QSize dogal =
        m_mesaj->fontMetrics()
            .boundingRect(QRect(0, 0, enGenis - yanPay, 10000), Qt::TextWordWrap, m_mesaj->text())
            .size();
    m_mesaj->setMinimumWidth(qMin(dogal.width(), enGenis - yanPay));

    // Only the part of the control on view counts: a wall of tiles in a scroll area reaches past it.
    QRect gorunen = kontrol->visibleRegion().boundingRect();
    if (gorunen.isEmpty())
        gorunen = kontrol->rect();
    const QRect kontrolAlani(kontrol->mapToGlobal(gorunen.topLeft()), gorunen.size());
    QRect ekran = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                   : QRect(0, 0, 1024, 768);
    if (QScreen *s = kontrol->screen())
        ekran = s->availableGeometry();

    // Below the control with the tail up when there is room, otherwise above with the tail down.
    layout()->activate();
    QSize boyut = sizeHint();
    boyut.setWidth(qMin(boyut.width(), enGenis));
    boyut.setHeight(boyut.height() + kuyrukYuksekligi);
    const bool altaSigar = kontrolAlani.bottom() + boyut.height() <= ekran.bottom();
    const bool usteSigar = kontrolAlani.top() - boyut.height() >= ekran.top();
    // Room on neither side (a control about as tall as the screen): inside it, hanging from its top.
    m_altta = altaSigar || !usteSigar;
    auto *duzen = static_cast<QVBoxLayout *>(layout());
    if (m_altta)
        duzen->setContentsMargins(12, 10 + kuyrukYuksekligi, 12, 10);
    else
        duzen->setContentsMargins(12, 10, 12, 10 + kuyrukYuksekligi);

    const int hedefX = kontrolAlani.left() + qMin(kontrolAlani.width() / 2, 40);
    int x = hedefX - 30;
    x = qBound(ekran.left(), x, qMax(ekran.left(), ekran.right() - boyut.width()));
    int y = altaSigar   ? kontrolAlani.bottom() + 1
            : usteSigar ? kontrolAlani.top() - boyut.height()
                        : kontrolAlani.top();
    // Wholly on the screen, whatever the control's place.
    y = qBound(ekran.top(), y, qMax(ekran.top(), ekran.bottom() + 1 - boyut.height()));
    m_kuyrukX = qBound(koseYaricapi + 2, hedefX - x, boyut.width() - koseYaricapi - kuyrukGenisligi - 2);
    setGeometry(QRect(QPoint(x, y), boyut));
    // The mask takes in the whole outline stroke, so the edge is not cut in half.
    QPainterPathStroker kenar;
    kenar.setWidth(2);
    const QPainterPath yol = balonYolu();
    setMask(QRegion(yol.united(kenar.createStroke(yol)).toFillPolygon().toPolygon()));
}

QPainterPath TkxBalon::balonYolu() const
{
    const QRectF govde = QRectF(rect()).adjusted(0.5, m_altta ? kuyrukYuksekligi + 0.5 : 0.5, -0.5,
                                                 m_altta ? -0.5 : -kuyrukYuksekligi - 0.5);
    QPainterPath yol;
    yol.addRoundedRect(govde, koseYaricapi, koseYaricapi);
    QPainterPath kuyruk;
    if (m_altta) {
        kuyruk.moveTo(m_kuyrukX, govde.top() + 1);
        kuyruk.lineTo(m_kuyrukX + 4, 0.5);
        kuyruk.lineTo(m_kuyrukX + kuyrukGenisligi, govde.top() + 1);
    } else {
        kuyruk.moveTo(m_kuyrukX, govde.bottom() - 1);
        kuyruk.lineTo(m_kuyrukX + 4, height() - 0.5);
        kuyruk.lineTo(m_kuyrukX + kuyrukGenisligi, govde.bottom() - 1);
    }
    kuyruk.closeSubpath();
    return yol.united(kuyruk);
}

void TkxBalon::paintEvent(QPaintEvent *)
{
    QPainter boya(this);
    boya.setRenderHint(QPainter::Antialiasing);
    boya.fillRect(rect(), zeminRengi);
    const QPainterPath yol = balonYolu();
    boya.setPen(QPen(cerceveRengi, 1));
    boya.setBrush(zeminRengi);
    boya.drawPath(yol);
}

void TkxBalon::mousePressEvent(QMouseEvent *)
{
    close();
}
