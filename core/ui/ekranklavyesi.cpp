/*
 * Builds a touch keyboard as a grid of push buttons and turns each touch into a synthetic key
 * press and release sent to whichever widget holds the focus. The constructor lays out four rows
 * of twelve character keys from satirlar, then adds the special keys in two extra columns and a
 * fifth row. Every button is registered in m_tuslar so tus() can find it. Letter buttons also go
 * into m_harfler, with their lowercase text saved in the "kucuk" property. harfTusu applies the
 * shift state before sending, and buyukHarfAta relabels the letter keys from that saved text.
 */
#include "core/ui/ekranklavyesi.h"

#include "core/text/metin.h"
#include "core/ui/tema.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Rows of the Turkish Q layout, each key one grid cell wide unless stretched below.
const char *const satirlar[] = {
    "1 2 3 4 5 6 7 8 9 0 * -",
    "q w e r t y u ı o p ğ ü",
    "a s d f g h j k l ş i ,",
    "z x c v b n m ö ç . / @",
};

// NoFocus is what lets the edited widget keep the focus; a focusable key would take it on click,
// and tusGonder would then send the key to the button itself. Auto-repeat starts off, and only
// backspace turns it back on.
QPushButton *tusYap(QWidget *sahip, const QString &metin, const char *ad = nullptr)
{
    auto *d = new QPushButton(metin, sahip);
    if (ad)
        d->setObjectName(QLatin1String(ad));
    d->setFocusPolicy(Qt::NoFocus);
    d->setAutoRepeat(false);
    d->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    d->setMinimumSize(44, 32);
    return d;
}

} // namespace

KxEkranKlavyesi::KxEkranKlavyesi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("klavye"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_StyledBackground);
    // The "ozel" property selects the blue special-key style, and the :checked rule colours the
    // shift key while capitals are on.
    setStyleSheet(KxTema::stil(
        u"KxEkranKlavyesi { background: @klavyeZemini; }"
        u"QPushButton { background: white; color: @koyuMavi; border: 1px solid @kenar; border-radius: 5px;"
        u" font-size: 17px; font-weight: bold; }"
        u"QPushButton:pressed { background: @parlakMavi; color: white; }"
        u"QPushButton[ozel=\"true\"] { background: @celikMavi; color: white; border-color: @ozelTusKenari; }"
        u"QPushButton[ozel=\"true\"]:pressed { background: @koyuMavi; }"
        u"QPushButton:checked { background: @kirmiziTuruncu; color: white; }"));

    auto *izgara = new QGridLayout(this);
    izgara->setContentsMargins(6, 6, 6, 6);
    izgara->setSpacing(4);
    constexpr int sutun = 12;

    // Each row splits into exactly 12 keys, for example "1 2 3 4 5 6 7 8 9 0 * -", so column 12
    // (sutun) is the first free column for the two-column special keys.
    for (int r = 0; r < 4; ++r) {
        const QStringList tuslar = QString::fromUtf8(satirlar[r]).split(QLatin1Char(' '));
        for (int c = 0; c < tuslar.size(); ++c) {
            const QString metin = tuslar.at(c);
            QPushButton *d = tusYap(this, metin);
            izgara->addWidget(d, r, c);
            m_tuslar << d;
            // Only keys whose text starts with a letter follow shift; digits and punctuation keep
            // one label.
            if (metin.at(0).isLetter()) {
                d->setProperty("kucuk", metin);
                m_harfler << d;
            }
            // The label is read at click time, so while shifted harfTusu gets the capital that is
            // shown on the key.
            connect(d, &QPushButton::clicked, this, [this, d] { harfTusu(d->text()); });
        }
    }

    // The lambda marks a key for the special style and registers it; the space bar is not special,
    // so it is registered by hand below.
    auto ozel = [this](QPushButton *d) {
        d->setProperty("ozel", true);
        m_tuslar << d;
        return d;
    };
    QPushButton *sil = ozel(tusYap(this, QStringLiteral("⌫"), "btnSil"));
    izgara->addWidget(sil, 0, sutun, 1, 2);
    connect(sil, &QPushButton::clicked, this, [] { tusGonder(Qt::Key_Backspace, QString()); });
    sil->setAutoRepeat(true);

    QPushButton *tab = ozel(tusYap(this, QStringLiteral("Sekme"), "btnSekme"));
    izgara->addWidget(tab, 1, sutun, 1, 2);
    connect(tab, &QPushButton::clicked, this, [] { tusGonder(Qt::Key_Tab, QString()); });

    QPushButton *enter = ozel(tusYap(this, QStringLiteral("Enter ↵"), "btnEnter"));
    // Enter spans rows 2 and 3 and carries "\r" as text along with Key_Return.
    izgara->addWidget(enter, 2, sutun, 2, 2);
    connect(enter, &QPushButton::clicked, this, [] { tusGonder(Qt::Key_Return, QStringLiteral("\r")); });

    m_shift = ozel(tusYap(this, QStringLiteral("⇧ Büyük"), "btnBuyukHarf"));
    m_shift->setCheckable(true);
    izgara->addWidget(m_shift, 4, 0, 1, 2);
    connect(m_shift, &QPushButton::clicked, this, [this](bool acik) { buyukHarfAta(acik); });

    QPushButton *bosluk = tusYap(this, QStringLiteral(" "), "btnBosluk");
    m_tuslar << bosluk;
    // The space bar takes columns 2–9 and the arrows take 10–11 and 12–13, so the fifth row fills
    // all 14 columns.
    izgara->addWidget(bosluk, 4, 2, 1, 8);
    connect(bosluk, &QPushButton::clicked, this, [] { tusGonder(Qt::Key_Space, QStringLiteral(" ")); });

    QPushButton *sol = ozel(tusYap(this, QStringLiteral("◀"), "btnSol"));
    izgara->addWidget(sol, 4, 10, 1, 2);
    connect(sol, &QPushButton::clicked, this, [] { tusGonder(Qt::Key_Left, QString()); });
    QPushButton *sag = ozel(tusYap(this, QStringLiteral("▶"), "btnSag"));
    izgara->addWidget(sag, 4, 12, 1, 2);
    connect(sag, &QPushButton::clicked, this, [] { tusGonder(Qt::Key_Right, QString()); });

    setMinimumHeight(180);
}

QPushButton *KxEkranKlavyesi::tus(const QString &metinVeyaAd) const
{
    for (QPushButton *d : m_tuslar) {
        // Returns the first match in registration order. The "kucuk" property finds a letter by
        // its lowercase form at any time, while its capital matches the text only while shift is
        // on.
        if (d->objectName() == metinVeyaAd || d->text() == metinVeyaAd ||
            d->property("kucuk").toString() == metinVeyaAd)
            return d;
    }
    return nullptr;
}

void KxEkranKlavyesi::tusGonder(int tus, const QString &metin, Qt::KeyboardModifiers degistirici)
{
    QWidget *hedef = QApplication::focusWidget();
    // With no focused widget the key is dropped. Otherwise press and release are delivered
    // synchronously, one after the other.
    if (!hedef)
        return;
    QKeyEvent bas(QEvent::KeyPress, tus, degistirici, metin);
    QApplication::sendEvent(hedef, &bas);
    QKeyEvent birak(QEvent::KeyRelease, tus, degistirici, metin);
    QApplication::sendEvent(hedef, &birak);
}

void KxEkranKlavyesi::harfTusu(const QString &harf)
{
    QString metin = harf;
    if (m_buyuk)
        metin = kxTurkceBuyukHarf(harf);
    // Letters outside Latin-1 have no key code of their own; the text carries them.
    const QChar c = metin.at(0);
    // Code points below 128 use their uppercase value as the key code, for example 'q' becomes
    // 0x51, which is Qt::Key_Q. Any other letter, such as 'ş', goes as Key_unknown with the
    // character in the text.
    const int kod = c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
    tusGonder(kod, metin, m_buyuk ? Qt::ShiftModifier : Qt::NoModifier);
    // Shift is one-shot: a letter turns it off, while a digit or punctuation key leaves it on.
    if (m_buyuk && harf.at(0).isLetter())
        buyukHarfAta(false);
}

void KxEkranKlavyesi::buyukHarfAta(bool buyuk)
{
    m_buyuk = buyuk;
    // Checking the button here keeps it in step when shift is turned off from code. Labels are
    // rebuilt from "kucuk", so repeated calls do not stack conversions.
    m_shift->setChecked(buyuk);
    for (QPushButton *d : std::as_const(m_harfler)) {
        const QString kucuk = d->property("kucuk").toString();
        d->setText(buyuk ? kxTurkceBuyukHarf(kucuk) : kucuk);
    }
}
