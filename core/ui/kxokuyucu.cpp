#include "core/ui/kxokuyucu.h"

#include "core/base/kxmessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace {

const char *const kKapaliOzelligi = "kxOkutmayaKapali";

bool enterMi(const QKeyEvent *tus)
{
    return tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter;
}

// Keys that type something: the ones a scanner sends. Arrows, function keys and Esc are a person's.
bool yaziTusuMu(const QKeyEvent *tus)
{
    if (enterMi(tus))
        return true;
    if (tus->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString metin = tus->text();
    return !metin.isEmpty() && metin.at(0).isPrint();
}

} // namespace

void kxOkutmayaKapat(QWidget *pencere)
{
    pencere->setProperty(kKapaliOzelligi, true);
}

bool kxOkutmayaKapali(const QObject *nesne)
{
    for (const QObject *o = nesne; o; o = o->parent()) {
        if (o->property(kKapaliOzelligi).toBool())
            return true;
        if (o->isWidgetType() && static_cast<const QWidget *>(o)->isWindow())
            break; // a window's closed places are its own, never its opener's
    }
    return false;
}

KxOkuyucu::KxOkuyucu(QObject *sahip) : QObject(sahip)
{
    setObjectName(QStringLiteral("kxOkuyucu"));
    m_bitis = new QTimer(this);
    m_bitis->setSingleShot(true);
    m_bitis->setInterval(dizideAralikMs);
    connect(m_bitis, &QTimer::timeout, this, &KxOkuyucu::bitir);
    QCoreApplication::instance()->installEventFilter(this);
}

KxOkuyucu::~KxOkuyucu()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

KxOkuyucu *KxOkuyucu::program()
{
    QCoreApplication *uygulama = QCoreApplication::instance();
    return uygulama
               ? uygulama->findChild<KxOkuyucu *>(QStringLiteral("kxOkuyucu"), Qt::FindDirectChildrenOnly)
               : nullptr;
}

void KxOkuyucu::isleyiciAta(QObject *sahip, std::function<bool(const QString &, QWidget *)> isleyici)
{
    m_isleyiciSahibi = sahip;
    m_isleyici = std::move(isleyici);
}

QString KxOkuyucu::reddetmeMetni(const QString &kod)
{
    return QStringLiteral("Okutulan barkod (%1) bu pencereye yazılmadı, hiçbir tutar değişmedi.\n"
                          "Pencereyi kapatıp ürünü tekrar okutunuz.")
        .arg(kod);
}

bool KxOkuyucu::eventFilter(QObject *nesne, QEvent *olay)
{
    const QEvent::Type tur = olay->type();
    if (m_gecirilen.contains(olay) || (tur != QEvent::KeyPress && tur != QEvent::KeyRelease))
        return false;
    auto *tus = static_cast<QKeyEvent *>(olay);
    // A key held down repeats fast too, but only a person holds a key.
    if (!yaziTusuMu(tus) || tus->isAutoRepeat()) {
        // A person's key (an arrow, Esc, F2) ends what was held: it reaches its place first.
        if (tur == QEvent::KeyPress && !m_tutulan.isEmpty())
            bitir();
        return false;
    }
    if (tur == QEvent::KeyRelease) {
        // A held key gets its release when it is handed on; the real one would come unpaired.
        return !m_tutulan.isEmpty() || kxOkutmayaKapali(nesne);
    }
    if (m_tutulan.isEmpty() && !kxOkutmayaKapali(nesne))
        return false;

    const bool dizide = m_sonTus.isValid() && m_sonTus.elapsed() < dizideAralikMs;
    m_sonTus.start();
    if (!m_tutulan.isEmpty() && !dizide)
        bitir(); // the held keys were a person's: they go first, this key starts afresh
    if (m_tutulan.isEmpty() && !kxOkutmayaKapali(nesne))
        return false;
    if (m_tutulan.isEmpty())
        m_hedef = nesne;
    m_tutulan.append(std::shared_ptr<QKeyEvent>(static_cast<QKeyEvent *>(tus->clone())));
    if (enterMi(tus))
        bitir();
    else
        m_bitis->start();
    return true;
}

void KxOkuyucu::bitir()
{
    m_bitis->stop();
    if (m_tutulan.size() < enAzOkutmaTusu) {
        tutulanlariGecir();
        return;
    }
    QString kod;
    for (const auto &tus : std::as_const(m_tutulan)) {
        if (!enterMi(tus.get()))
            kod += tus->text();
    }
    m_tutulan.clear();
    auto *hedef = qobject_cast<QWidget *>(m_hedef.data());
    m_hedef = nullptr;
    const bool alindi = m_isleyiciSahibi && m_isleyici && m_isleyici(kod, hedef);
    if (!alindi) {
        QApplication::beep();
        kxMesaj(reddetmeMetni(kod), QString(), hedef, 3, 4000);
    }
    emit okutuldu(kod, alindi);
}

void KxOkuyucu::tutulanlariGecir()
{
    const QList<std::shared_ptr<QKeyEvent>> tutulan = std::exchange(m_tutulan, {});
    const QPointer<QObject> hedef = std::exchange(m_hedef, nullptr);
    // Only these very events pass unread: a window the key opens still has its keys read.
    const auto gecir = [this, &hedef](QEvent *olay) {
        m_gecirilen.append(olay);
        QCoreApplication::sendEvent(hedef, olay);
        m_gecirilen.removeOne(olay);
    };
    for (const auto &tus : tutulan) {
        if (!hedef)
            break; // the place closed meanwhile: the keys were meant for nothing else
        gecir(tus.get());
        if (!hedef)
            break;
        QKeyEvent birak(QEvent::KeyRelease, tus->key(), tus->modifiers(), tus->text());
        gecir(&birak);
    }
}
