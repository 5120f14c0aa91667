/*
 * A touch keypad dialog that reads a sum of money, a quantity or a password. KxSayiKutusu keeps
 * the keyed text in m_girilen (digits and at most one comma), changes it in ekle, geriSil, temizle
 * and degerAta, redraws it through goster and emits degisti. TDovrakMiktar places the keys on a
 * fixed grid and sends each key into that box. It also mirrors the box into a star overlay for
 * passwords, adds preset amounts and checks the limits on OK. The three entry functions run the
 * dialog, or take a queued test answer instead.
 */
#include "core/ui/dovrakmiktar.h"

#include "core/base/kxmessages.h"
#include "core/text/bicim.h"
#include "core/text/para.h"
#include "core/ui/kxokuyucu.h"
#include "core/ui/kxtutarkutusu.h"
#include "core/ui/tema.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>

namespace {

constexpr int kEnCokTamHane = 13;  // beyond this a double no longer holds every kuruş
constexpr int kYaziBoyu = 48;      // the value's type; a long value is drawn smaller, never cut
constexpr int kEnCokKesirHane = 3; // a quantity's thousandths; money has two

// Pictures of the keypad's function buttons, drawn as strokes: white on the keys.
QIcon resim(const char *govde, int boyut, const QColor &renk = Qt::white)
{
    // The stroke paths sit in a 64×64 view box, with the stroke colour taken from renk, so the
    // same paths serve both the white keys and the dark close key.
    const QByteArray svg = QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64' "
                                      "fill='none' stroke='") +
                           renk.name().toLatin1() +
                           "' stroke-width='6' stroke-linecap='round' stroke-linejoin='round'>" + govde +
                           "</svg>";
    QSvgRenderer cizici(svg);
    // Drawn at twice the size and marked with a device pixel ratio of 2, the icon shows at boyut
    // logical pixels and stays sharp on dense screens.
    QPixmap p(boyut * 2, boyut * 2);
    p.fill(Qt::transparent);
    QPainter boya(&p);
    cizici.render(&boya);
    boya.end();
    p.setDevicePixelRatio(2.0);
    return QIcon(p);
}

const char *kGeriAl = "<path d='M20 14 L8 26 L20 38'/><path d='M8 26 H40 a14 14 0 0 1 0 28 H26'/>";
const char *kGeriSil = "<path d='M22 12 H56 V52 H22 L6 32 Z'/><path d='M30 22 L46 42 M46 22 L30 42'/>";
const char *kTemizle = "<path d='M10 16 H54'/><path d='M24 16 V9 H40 V16'/>"
                       "<path d='M15 16 L19 56 H45 L49 16'/><path d='M27 26 V46 M37 26 V46'/>";
const char *kTamam = "<path d='M8 34 L24 50 L56 14' stroke-width='8'/>";
const char *kKapat = "<path d='M16 16 L48 48 M48 16 L16 48' stroke-width='7'/>";

QFont tahoma(int piksel, bool kalin)
{
    QFont f;
    // Tahoma where it is installed; the narrow Carlito keeps "0,25" inside its key elsewhere.
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Carlito"), QStringLiteral("DejaVu Sans")});
    // Pixel size rather than point size keeps the key captions the same size on any screen
    // density.
    f.setPixelSize(piksel);
    f.setBold(kalin);
    return f;
}

} // namespace

// ---------------------------------------------------------------------------------------------

KxSayiKutusu::KxSayiKutusu(QWidget *parent) : QLineEdit(parent)
{
    // With no context menu, no drops and keys filtered in keyPressEvent, no text can get past
    // ekle, so m_girilen stays a plain number.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A scanned code is never an amount, a quantity or a password.
    kxOkutmayaKapat(this);
}

void KxSayiKutusu::kipAta(Kip kip)
{
    // Redraws the keyed text in the new mode's format; the keyed text itself is kept.
    m_kip = kip;
    goster();
}

double KxSayiKutusu::deger() const
{
    QString s = m_girilen;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (s.isEmpty() || s == QLatin1String("."))
        return 0.0;
    return s.toDouble();
}

void KxSayiKutusu::degerAta(double deger)
{
    // What the value looks like in the mode's format, without grouping or currency: the cashier
    // continues from what the box shows.
    QLocale c(QLocale::C);
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    // Money is written with two decimals. A quantity or a password is written with three and then
    // trimmed: 2.5 gives "2.500" and then "2,5"; 3.0 gives "3.000" and then "3".
    QString s = m_kip == Kip::Para ? c.toString(deger, 'f', 2) : c.toString(deger, 'f', kEnCokKesirHane);
    if (m_kip != Kip::Para && s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A small negative quantity such as -0.0004 is written "-0.000", which trims to "-0" and is
    // shown as "0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    m_girilen = s;
    goster();
    emit degisti();
}

void KxSayiKutusu::temizle()
{
    // "0" rather than empty, so the box shows a zero and the next digit takes its place.
    m_girilen = QStringLiteral("0");
    goster();
    emit degisti();
}

void KxSayiKutusu::ekle(const QString &parca)
{
    // Places allowed after the comma: two for money, three otherwise.
    const int kesirHane = m_kip == Kip::Para ? 2 : kEnCokKesirHane;
    // With a selection, as after FormShow selects all, the first key replaces the whole value.
    QString yeni = hasSelectedText() ? QString() : m_girilen;
    for (const QChar c : parca) {
        // Looked up again for each character, because the loop itself may add the comma.
        const qsizetype virgul = yeni.indexOf(QLatin1Char(','));
        // A second comma, or any comma in a password, is skipped. On an empty box, "," becomes
        // "0,".
        if (c == QLatin1Char(',')) {
            if (virgul >= 0 || m_kip == Kip::Duz)
                continue;
            if (yeni.isEmpty() || yeni == QLatin1String("-"))
                yeni += QLatin1Char('0');
            yeni += c;
        } else if (c.isDigit()) {
            // The decimals are limited to kesirHane places and the whole part to kEnCokTamHane
            // characters. In money "12,34", a further "5" is skipped without a message; a
            // fourteenth whole digit shows one.
            if (virgul >= 0 ? yeni.size() - virgul - 1 >= kesirHane : yeni.size() >= kEnCokTamHane) {
                // A digit too many is said, never dropped silently.
                if (virgul < 0)
                    kxMesaj(QStringLiteral("En çok %1 hane girilebilir !").arg(kEnCokTamHane), QString(),
                            this, 3);
                continue;
            }
            // A leading zero gives way to the next digit, except in a password where each key counts.
            if (m_kip != Kip::Duz && yeni == QLatin1String("0"))
                yeni.clear();
            // On a box holding "0", the "00" key leaves "0": each of its zeros replaces the lone
            // zero in turn. Any character of parca other than a digit or comma is skipped.
            yeni += c;
        }
    }
    m_girilen = yeni;
    goster();
    emit degisti();
}

void KxSayiKutusu::geriSil()
{
    // With a selection the whole value goes. An empty box shows nothing and reads 0.
    if (hasSelectedText())
        m_girilen.clear();
    else
        m_girilen.chop(1);
    goster();
    emit degisti();
}

void KxSayiKutusu::goster()
{
    // A password is shown exactly as keyed, with no grouping or currency.
    if (m_kip == Kip::Duz) {
        setText(m_girilen);
        kxKutuYazisiniSigdir(*this, kYaziBoyu);
        return;
    }
    const qsizetype virgul = m_girilen.indexOf(QLatin1Char(','));
    const QString tam = virgul < 0 ? m_girilen : m_girilen.left(virgul);
    // Only the whole part goes through kxSayiBicimle. The decimals follow the default locale's
    // decimal point exactly as keyed, so "12," keeps its separator and "1,50" keeps its zero while
    // the cashier types.
    QString metin = tam.isEmpty() ? QString() : kxSayiBicimle(tam.toDouble(), QStringLiteral(",0"));
    if (virgul >= 0)
        metin += QLocale().decimalPoint() + m_girilen.mid(virgul + 1);
    // The currency sign follows only a non-empty text.
    if (m_kip == Kip::Para && !metin.isEmpty())
        metin += QStringLiteral("₺");
    setText(metin);
    kxKutuYazisiniSigdir(*this, kYaziBoyu);
}

void KxSayiKutusu::keyPressEvent(QKeyEvent *olay)
{
    const int tus = olay->key();
    // Space and Enter both ask for OK. The constructor wires onayIstendi to the OK key, so the
    // keyboard goes through the same limit checks.
    if (tus == Qt::Key_Space) {
        olay->accept(); // the blank never reaches the box
        emit onayIstendi();
        return;
    }
    if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
        olay->accept();
        emit onayIstendi();
        return;
    }
    if (tus == Qt::Key_Escape || tus == Qt::Key_Tab || tus == Qt::Key_Backtab) {
        olay->ignore(); // the dialog closes or moves the focus
        return;
    }
    if (tus == Qt::Key_Backspace) {
        geriSil();
        return;
    }
    // Both "," and "." key the comma, so either decimal key works.
    const QString metin = olay->text();
    if (metin.size() == 1 && metin.at(0).isDigit()) {
        ekle(metin);
    } else if (metin == QLatin1String(",") || metin == QLatin1String(".")) {
        ekle(QStringLiteral(","));
    }
    // Every other key is refused: the box holds a number and nothing else.
    olay->accept();
}

// ---------------------------------------------------------------------------------------------

namespace {
// The keypad grid: four columns 114 wide, rows 66 high, under an 83-high prompt strip.
constexpr int kSutunSol[] = {5, 123, 241, 359};
// Columns start 118 apart: 114 wide with a gap of 4.
constexpr int kSutunGenislik = 114;
constexpr int kSatirYukseklik = 66;
constexpr int kSatirUst = 88;
// Rows start 71 apart with a gap of 5. Row 0 starts at 88, five below the prompt strip, so row 5
// runs from 443 to 509 inside the 514-high dialog.
constexpr int kSatirAralik = 71;

// Why the keypad refuses the amount on OK, or empty.
QString tutarSiniriHatasi(KxKurus tutar, KxKurus azami)
{
    // Empty for 0 up to azami inclusive. Otherwise the message names azami in the money format.
    if (tutar >= KxKurus() && tutar <= azami)
        return {};
    return QStringLiteral("Tutar 0 ile %1 arasında olmalıdır !").arg(azami.bicimli());
}
} // namespace

// The window flags give a title bar without the system's close button; the close key and Escape
// close the dialog instead. The keys are all built first and the mode is chosen after them, with
// the initial value set last.
TDovrakMiktar::TDovrakMiktar(bool para, const QString &istem, bool sifre, double ilkDeger, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("DovrakMiktar"));
    // Fixed size, because every key is placed by absolute geometry.
    setFixedSize(476, 514);
    setModal(true);
    setStyleSheet(KxTema::stil(
        u"TDovrakMiktar { background: @tusTakimiZemini; }"
        u"QPushButton { color: white; border: 1px solid @celikMavi; border-radius: 6px;"
        u"  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @tusUst,"
        u"  stop:0.5 @tusOrta, stop:1 @tusAlt); }"
        u"QPushButton:pressed { background: @parlakMavi; border-color: @parlakMavi; }"
        u"QPushButton[hazir=\"true\"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        u"  stop:0 @hazirTusUst, stop:1 @hazirTusAlt); border-color: @parlakMavi; }"
        u"QPushButton[hazir=\"true\"]:pressed { background: @parlakMavi; }"
        u"QPushButton#btnOk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @tamamTusUst,"
        u"  stop:1 @tamamTusAlt); border-color: @tamamTusKenari; }"
        u"QPushButton#btnOk:pressed { background: @tamamTusAlt; }"
        u"QPushButton#btnKapat { background: white; border: none; border-radius: 0; }"
        u"QPushButton#btnKapat:pressed { background: @basiliZemin; }"
        u"#Panel3 { background: white; }"
        u"QLineEdit { color: white; background: @tusKutusu; border: 1px solid @celikMavi;"
        u"  border-radius: 6px; padding: 0 10px; selection-background-color: @parlakMavi;"
        u"  lineedit-password-character: 42; }"));

    // FormCreate: the pictures of the function keys.
    Panel3 = new QWidget(this);
    // WA_StyledBackground lets the "#Panel3" rule paint a plain QWidget white.
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setAttribute(Qt::WA_StyledBackground);
    Panel3->setGeometry(0, 0, 476, 83);
    Label1 = new QLabel(Panel3);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The prompt takes the strip's width less the 65-wide close key and the margins, and wraps
    // long prompts.
    Label1->setGeometry(8, 0, 476 - 65 - 16, 83);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFont(tahoma(19, true));
    Label1->setStyleSheet(QStringLiteral("color: black;"));
    btnKapat = new QPushButton(Panel3);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    btnKapat->setGeometry(476 - 65, 0, 65, 83);
    btnKapat->setIcon(resim(kKapat, 40, KxTema::renk(u"koyuMavi")));
    btnKapat->setIconSize(QSize(40, 40));
    btnKapat->setFocusPolicy(Qt::NoFocus);
    connect(btnKapat, &QPushButton::clicked, this, &TDovrakMiktar::btnKapatClick);

    // Undo sits in column 0 of row 0, left of the value box.
    QPushButton *geriAl = dugme(QStringLiteral("AdvGlowButton6"), 0, 0);
    geriAl->setIcon(resim(kGeriAl, 44));
    geriAl->setIconSize(QSize(44, 44));
    connect(geriAl, &QPushButton::clicked, this, &TDovrakMiktar::AdvGlowButton6Click);

    ceMiktar = new KxSayiKutusu(this);
    ceMiktar->setObjectName(QStringLiteral("ceMiktar"));
    // The value box covers row 0 from column 1 to the right edge.
    ceMiktar->setGeometry(kSutunSol[1], kSatirUst, 349, kSatirYukseklik);
    ceMiktar->setFont(tahoma(48, true));
    // Connected before degerAta at the end of the constructor, so the initial value already
    // reaches ceMiktarChange and the star overlay.
    connect(ceMiktar, &KxSayiKutusu::degisti, this, &TDovrakMiktar::ceMiktarChange);

    eSifre = new QLineEdit(this);
    eSifre->setObjectName(QStringLiteral("eSifre"));
    // The overlay takes exactly the value box's place.
    eSifre->setGeometry(ceMiktar->geometry());
    eSifre->setFont(tahoma(48, true));
    eSifre->setReadOnly(true);
    eSifre->setEchoMode(QLineEdit::Password);
    eSifre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // It only shows the stars: keys and clicks still belong to the value box beneath.
    eSifre->setFocusPolicy(Qt::NoFocus);
    eSifre->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Shown only for a password.
    eSifre->hide();

    const QStringList hazir = {QStringLiteral("0,25"), QStringLiteral("0,50"), QStringLiteral("1,00"),
                               QStringLiteral("2,00")};
    const QStringList hazirAdlari = {QStringLiteral("AdvGlowButton3"), QStringLiteral("AdvGlowButton4"),
                                     QStringLiteral("AdvGlowButton5"), QStringLiteral("AdvGlowButton2")};
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = dugme(hazirAdlari.at(i), i, 1);
        b->setText(hazir.at(i));
        // The "hazir" property picks the preset look in the style sheet.
        b->setProperty("hazir", true);
        // All four presets share one slot, which reads the pressed key's caption.
        connect(b, &QPushButton::clicked, this, &TDovrakMiktar::AdvGlowButton3Click);
        m_hazirDegerler.append(b);
    }

    struct Rakam
    {
        const char *ad;
        const char *metin;
        int sutun;
        int satir;
    };
    // Object names and captions of the digit keys. A password hides AdvGlowButton17 and
    // AdvGlowButton18 by these names, and a test answer may press keys by name or by caption.
    const Rakam rakamlar[] = {
        {"btnRakam", "7", 0, 2},        {"AdvGlowButton9", "8", 1, 2},   {"AdvGlowButton10", "9", 2, 2},
        {"AdvGlowButton8", "4", 0, 3},  {"AdvGlowButton11", "5", 1, 3},  {"AdvGlowButton12", "6", 2, 3},
        {"AdvGlowButton13", "1", 0, 4}, {"AdvGlowButton14", "2", 1, 4},  {"AdvGlowButton15", "3", 2, 4},
        {"AdvGlowButton16", "0", 0, 5}, {"AdvGlowButton17", "00", 1, 5}, {"AdvGlowButton18", ",", 2, 5},
    };
    for (const Rakam &r : rakamlar) {
        QPushButton *b = dugme(QString::fromLatin1(r.ad), r.sutun, r.satir);
        b->setText(QString::fromLatin1(r.metin));
        // Each key hands its caption, "00" and "," included, to ekle.
        connect(b, &QPushButton::clicked, this, &TDovrakMiktar::btnRakamClick);
    }

    QPushButton *geriSil = dugme(QStringLiteral("AdvGlowButton7"), 3, 2);
    geriSil->setIcon(resim(kGeriSil, 48));
    geriSil->setIconSize(QSize(48, 48));
    connect(geriSil, &QPushButton::clicked, this, &TDovrakMiktar::AdvGlowButton7Click);

    QPushButton *temizle = dugme(QStringLiteral("AdvGlowButton19"), 3, 3);
    temizle->setIcon(resim(kTemizle, 44));
    temizle->setIconSize(QSize(44, 44));
    connect(temizle, &QPushButton::clicked, this, &TDovrakMiktar::AdvGlowButton19Click);

    // OK covers rows 4 and 5 of column 3: 114 wide and 66*2+6 = 138 high.
    btnOk = dugme(QStringLiteral("btnOk"), 3, 4, 1, 2);
    btnOk->setIcon(resim(kTamam, 64));
    btnOk->setIconSize(QSize(64, 64));
    btnOk->setFont(tahoma(40, true));
    connect(btnOk, &QPushButton::clicked, this, &TDovrakMiktar::btnOkClick);

    aaClose = new QAction(QStringLiteral("ESC - Kapat"), this);
    aaClose->setObjectName(QStringLiteral("aaClose"));
    aaClose->setShortcut(QKeySequence(Qt::Key_Escape));
    // Escape rejects the dialog from anywhere in its window.
    aaClose->setShortcutContext(Qt::WindowShortcut);
    connect(aaClose, &QAction::triggered, this, &TDovrakMiktar::aaCloseExecute);
    addAction(aaClose);

    connect(ceMiktar, &KxSayiKutusu::onayIstendi, btnOk, &QPushButton::click);

    // Opening, steps 2 to 5.
    Label1->setText(istem);
    // A password wins over para: plain digits shown as stars, with the presets, "00" and ","
    // hidden.
    if (sifre) {
        setWindowTitle(QStringLiteral("Şifre Girişi"));
        ceMiktar->kipAta(KxSayiKutusu::Kip::Duz);
        eSifre->show();
        eSifre->raise();
        for (QPushButton *b : std::as_const(m_hazirDegerler))
            b->hide();
        findChild<QPushButton *>(QStringLiteral("AdvGlowButton17"))->hide();
        findChild<QPushButton *>(QStringLiteral("AdvGlowButton18"))->hide();
    } else if (para) {
        setWindowTitle(QStringLiteral("Parasal Giriş"));
        ceMiktar->kipAta(KxSayiKutusu::Kip::Para);
    } else {
        setWindowTitle(QStringLiteral("Miktar Girişi"));
        ceMiktar->kipAta(KxSayiKutusu::Kip::Miktar);
    }
    // Set after the mode, so the value is written in that mode's format; its degisti also fills
    // the overlay.
    ceMiktar->degerAta(ilkDeger);
}

// A key at grid cell (sutun, satir), spanning genislik columns and yukseklik rows together with
// the gaps between them.
QPushButton *TDovrakMiktar::dugme(const QString &ad, int sutun, int satir, int genislik, int yukseklik)
{
    auto *b = new QPushButton(this);
    b->setObjectName(ad);
    b->setGeometry(kSutunSol[sutun], kSatirUst + satir * kSatirAralik,
                   kSutunGenislik * genislik + (genislik - 1) * 4,
                   kSatirYukseklik * yukseklik + (yukseklik - 1) * 6);
    b->setFont(tahoma(48, true));
    // The value box keeps the focus, so a key on the keyboard still types while fingers press buttons.
    b->setFocusPolicy(Qt::NoFocus);
    // Not auto-default, so no key becomes the dialog's default button for Enter.
    b->setAutoDefault(false);
    return b;
}

double TDovrakMiktar::deger() const
{
    return ceMiktar->deger();
}

KxKurus TDovrakMiktar::tutar() const
{
    // 0 for a value that liradan refuses.
    return KxKurus::liradanYaDaSifir(ceMiktar->deger());
}

KxMiktar TDovrakMiktar::miktar() const
{
    // 0 for a value that sayidan refuses; otherwise rounded to thousandths.
    return KxMiktar::sayidanYaDaSifir(ceMiktar->deger());
}

QString TDovrakMiktar::degerMetni() const
{
    // The shown text, with grouping and "₺", not the keyed raw text.
    return ceMiktar->text();
}

bool TDovrakMiktar::sifreGorunur() const
{
    // isHidden rather than isVisible, so the answer is right before the dialog is shown too.
    return !eSifre->isHidden();
}

QWidget *TDovrakMiktar::kontrol(const QString &ad) const
{
    // Any child by object name, such as the key names given in the constructor.
    return findChild<QWidget *>(ad);
}

void TDovrakMiktar::showEvent(QShowEvent *olay)
{
    QDialog::showEvent(olay);
    FormShow();
}

void TDovrakMiktar::FormShow()
{
    // The value box takes the keys and its whole text is selected. The first digit then replaces
    // the initial value, and the first preset sets the value instead of adding to it.
    ceMiktar->setFocus();
    ceMiktar->selectAll();
    m_ilkGiris = true;
}

void TDovrakMiktar::ceMiktarChange()
{
    // Runs after every change: the selection goes so the next key appends, and first entry ends.
    ceMiktar->deselect();
    ceMiktar->setCursorPosition(int(ceMiktar->text().size()));
    m_ilkGiris = false;
    // The overlay mirrors the shown text, one star per character.
    eSifre->setText(ceMiktar->text());
}

void TDovrakMiktar::degerSinirla(double deger)
{
    // Negatives become 0: 0,50 minus an undone 1,00 gives 0. There is no upper bound here; OK
    // checks it.
    ceMiktar->degerAta(deger < 0.0 ? 0.0 : deger);
}

void TDovrakMiktar::AdvGlowButton3Click()
{
    auto *b = qobject_cast<QPushButton *>(sender());
    if (!b)
        return;
    // The captions are Turkish numbers, whatever the machine's own locale says.
    bool tamam = false;
    // "0,25" reads 0.25 by Turkish rules whatever the default locale; an unreadable caption counts
    // as 0.
    double a = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(b->text(), &tamam);
    if (!tamam)
        a = 0.0;
    // On first entry the preset replaces the value; after that it adds. Two presses of 0,25 from
    // the start give 0,50, since the first change ends first entry.
    const double yeni = m_ilkGiris ? a : ceMiktar->deger() + a;
    // Kept for undo.
    m_sonEklenen = a;
    degerSinirla(yeni);
}

void TDovrakMiktar::AdvGlowButton6Click()
{
    // Subtracts the last preset again on each press: after 1,00 and then 0,25, undo gives 1,00 and
    // a second undo gives 0,75.
    degerSinirla(ceMiktar->deger() - m_sonEklenen);
}

void TDovrakMiktar::btnRakamClick()
{
    if (auto *b = qobject_cast<QPushButton *>(sender()))
        ceMiktar->ekle(b->text());
}

void TDovrakMiktar::AdvGlowButton7Click()
{
    ceMiktar->geriSil();
}

void TDovrakMiktar::AdvGlowButton19Click()
{
    ceMiktar->temizle();
}

void TDovrakMiktar::btnOkClick()
{
    // A barcode scanned into the open keypad is no quantity: the value stays for the cashier to mend.
    QString hata;
    // Money is checked against m_azamiTutar and a quantity by kxMiktarGecerli; a password is not
    // checked.
    if (ceMiktar->kip() == KxSayiKutusu::Kip::Para)
        hata = tutarSiniriHatasi(tutar(), m_azamiTutar);
    else if (ceMiktar->kip() == KxSayiKutusu::Kip::Miktar && !kxMiktarGecerli(miktar()))
        hata = kxMiktarSiniriMetni();
    if (!hata.isEmpty()) {
        // The dialog stays open with the value as it was.
        kxMesaj(hata, QString(), ceMiktar, 3);
        return;
    }
    accept();
}

void TDovrakMiktar::btnKapatClick()
{
    // Rejected, so the entry functions return the initial value.
    reject();
}

void TDovrakMiktar::aaCloseExecute()
{
    // Escape, like the close key, returns the initial value through reject.
    reject();
}

namespace {

// A test's answer may be the keys a cashier presses, in order: a button's name ("AdvGlowButton19" is
// the clear key) or its caption ("2", "00", ","). They are pressed on the keypad itself, shown for the
// purpose, which then answers as it would: accepted only when OK took the value.
bool tuslariBas(TDovrakMiktar &tus, const QStringList &tuslar)
{
    // Shown so that captions are matched among visible keys only; the keys a password hides cannot
    // be pressed by caption.
    tus.show();
    for (const QString &ad : tuslar) {
        // By name first, then by caption. Where two visible keys share a caption, the last one
        // found is pressed.
        auto *dugme = qobject_cast<QAbstractButton *>(tus.kontrol(ad));
        if (!dugme) {
            for (QAbstractButton *b : tus.findChildren<QAbstractButton *>()) {
                if (b->text() == ad && b->isVisible())
                    dugme = b;
            }
        }
        // An unknown key ends the run.
        if (!dugme)
            qFatal("Tuş takımında \"%s\" yok", qPrintable(ad));
        dugme->click();
    }
    // Only an OK press that passed the limits sets Accepted; keys listed after it are still
    // pressed on the same dialog.
    const bool kabul = tus.result() == QDialog::Accepted;
    tus.close();
    return kabul;
}

// The keypad opened through the test seam: the answer as keys to press, as typed text or as a number.
// What does not read keeps the initial value, like a cancel; the caller checks the limits, as after
// the keypad.
template <typename T, typename Oku, typename Deger>
T kancayaSor(TDovrakMiktar &tus, const QString &istem, T ilk, double ilkSayi, Oku oku, Deger deger)
{
    // The seam gets the kind "sayi", the prompt, the dialog's title and the initial number.
    const std::optional<QVariant> cevap =
        DiyalogKancasi::cevapAl({QStringLiteral("sayi"), istem, tus.windowTitle(), {}, 0, ilkSayi});
    // No answer, or an invalid one, keeps ilk.
    if (!cevap || !cevap->isValid())
        return ilk;
    // A string list is taken as keys to press; any other answer is read as text through oku.
    if (cevap->typeId() == QMetaType::QStringList)
        return tuslariBas(tus, cevap->toStringList()) ? deger(tus) : ilk;
    return oku(cevap->toString()).value_or(ilk);
}

} // namespace

double kxSayiGirisi(bool para, const QString &istem, bool sifre, double ilkDeger)
{
    // Built before the seam check, so the seam also gets the mode's title.
    TDovrakMiktar DovrakMiktar(para, istem, sifre, ilkDeger);
    if (DiyalogKancasi::etkin()) {
        // "İPTAL" and anything else that is no number keeps the initial value.
        return kancayaSor(
            DovrakMiktar, istem, ilkDeger, ilkDeger,
            [](const QString &metin) -> std::optional<double> {
                double d = 0;
                return kxYazilanSayiOku(metin, &d) ? std::optional<double>(d) : std::nullopt;
            },
            [](const TDovrakMiktar &t) { return t.deger(); });
    }
    // A password comes back as the number its digits form.
    return DovrakMiktar.exec() == QDialog::Accepted ? DovrakMiktar.deger() : ilkDeger;
}

KxKurus kxTutarGirisi(const QString &istem, KxKurus ilk, KxKurus azami)
{
    TDovrakMiktar tus(true, istem, false, ilk.lira());
    // Set before exec, so OK refuses sums above azami.
    tus.azamiTutarAta(azami);
    // Text goes through KxKurus::metindenOku: "2,005" has three decimals and keeps ilk. The limit
    // is not checked on this path.
    if (DiyalogKancasi::etkin())
        return kancayaSor(tus, istem, ilk, ilk.lira(), &KxKurus::metindenOku,
                          [](const TDovrakMiktar &t) { return t.tutar(); });
    return tus.exec() == QDialog::Accepted ? tus.tutar() : ilk;
}

KxMiktar kxMiktarGirisi(const QString &istem, KxMiktar ilk)
{
    TDovrakMiktar tus(false, istem, false, ilk.sayi());
    if (DiyalogKancasi::etkin()) {
        return kancayaSor(
            tus, istem, ilk, ilk.sayi(),
            [](const QString &metin) -> std::optional<KxMiktar> {
                double d = 0;
                // "1,2345" reads 1.2345, which sayidan rounds to 1235 thousandths.
                return kxYazilanSayiOku(metin, &d) ? KxMiktar::sayidan(d) : std::nullopt;
            },
            [](const TDovrakMiktar &t) { return t.miktar(); });
    }
    // OK has already applied kxMiktarGecerli.
    return tus.exec() == QDialog::Accepted ? tus.miktar() : ilk;
}
