/*
 * Qt Test suite for TkxMesajFormu, the program's message window, and for the message services
 * built on it (kxMesaj, kxSoru, kxOnay, kxTemkinliSoru, kxSoruIptalli, kxKontrolEt and the
 * TkxBalon balloon). Some tests build the window directly and check its height rule, text fit,
 * button order and layout, picture area, colours, dragging and which keys answer it. Other tests
 * go through the services, with DiyalogKancasi answering each question by button text inside a
 * TestOrtami and recording what was asked. The key helpers send synthetic events: back-to-back
 * sends look like a scanner burst, while kisiTusu leaves quiet gaps so KxOkuyucu treats the key as
 * a person's. main fixes the test screen at 1024 x 768 before the application is built.
 */
#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/base/resimlistesi.h"
#include "core/ui/kxbalon.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxmesajformu.h"
#include "core/ui/kxokuyucu.h"
#include "core/ui/kxuygulama.h"
#include "sales/satisekrani.h"
#include "tests/support/kxtest.h"
#include "tests/support/ui/ekrandenetimi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

void tusGonder(QWidget *hedef, int tus, const QString &metin)
{
    // sendEvent delivers at once and directly to the target, with no pause between press and
    // release, so consecutive calls arrive as one fast burst.
    QKeyEvent bas(QEvent::KeyPress, tus, Qt::NoModifier, metin);
    QApplication::sendEvent(hedef, &bas);
    QKeyEvent birak(QEvent::KeyRelease, tus, Qt::NoModifier, metin);
    QApplication::sendEvent(hedef, &birak);
}

// A person's key: apart from the keys before it, and read once the program's reader hands it on.
void kisiTusu(QWidget *hedef, int tus, const QString &metin)
{
    // More than the reader's burst gap of quiet before and after keeps this key from joining the
    // keys sent just before or just after it.
    QTest::qWait(KxOkuyucu::dizideAralikMs + 30);
    tusGonder(hedef, tus, metin);
    QTest::qWait(KxOkuyucu::dizideAralikMs + 30);
    // Only warns after 10 s; the caller's own checks then report the failure.
    if (!QTest::qWaitFor([] { return !KxOkuyucu::program()->tutuyor(); }, 10000))
        qWarning("the reader still holds keys after 10 s");
}

QString satirlar(int n)
{
    // n copies joined by CR LF give n lines with n - 1 separators; n = 0 gives an empty string.
    QStringList s;
    for (int i = 0; i < n; ++i)
        s.append(QStringLiteral("satır"));
    return s.join(QStringLiteral("\r\n"));
}

// Whether the label shows all of its text: wrapped as the label draws plain text, no line is wider and
// the lines together are no taller than the label's contents. The text is centred, so a taller text
// would lose its first line above the label's top.
bool metinSigar(const QLabel *metin)
{
    const QRect alan = metin->contentsRect();
    // The height of 1 << 20 is practically unbounded, so the rectangle returned is the full height
    // of the wrapped text.
    const QRect cizilen = metin->fontMetrics().boundingRect(
        QRect(0, 0, alan.width(), 1 << 20), Qt::TextWordWrap | Qt::AlignHCenter, metin->text());
    if (cizilen.width() <= alan.width() && cizilen.height() <= alan.height())
        return true;
    // Prints both sizes so a failing row shows how far the text overflows.
    qWarning("text %d x %d in a label of %d x %d", cizilen.width(), cizilen.height(), alan.width(),
             alan.height());
    return false;
}

} // namespace

class TstMesajFormu : public QObject
{
    Q_OBJECT

private slots:
    void yukseklikKurali_data()
    {
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("yukseklik");
        // Whether the rule's window holds the whole text in the program's face; where it does not, the
        // window grows rather than cut the text.
        QTest::addColumn<bool>("yeter");
        // From 4 lines up, each line adds 17 to the height: 4 lines give 200, 5 give 217, 10 give
        // 302 and 15 give 387, and 400 caps it, so 16 and 40 lines both give 400.
        QTest::newRow("boş") << QString() << 200 << true;
        QTest::newRow("4 satır") << satirlar(4) << 200 << true;
        QTest::newRow("5 satır") << satirlar(5) << 217 << true;
        QTest::newRow("5 satır, son satır sonu sayılmaz")
            << satirlar(5) + QStringLiteral("\r\n") << 217 << true;
        QTest::newRow("10 satır") << satirlar(10) << 302 << true;
        QTest::newRow("15 satır") << satirlar(15) << 387 << false;
        QTest::newRow("16 satır") << satirlar(16) << 400 << false;
        QTest::newRow("40 satır") << satirlar(40) << 400 << false;
        // Length counts too: 110 characters stay at the 200 minimum, 111 give 202, and 300 reach
        // the 400 cap.
        QTest::newRow("110 karakter") << QString(110, QLatin1Char('a')) << 200 << true;
        QTest::newRow("111 karakter") << QString(111, QLatin1Char('a')) << 202 << true;
        QTest::newRow("300 karakter") << QString(300, QLatin1Char('a')) << 400 << true;
        // 29 + CR LF + CR LF + 27 = 60 characters, one empty line: 60 + 60 = 120.
        QTest::newRow("3 satır, ortası boş")
            << QString(29, QLatin1Char('a')) + QStringLiteral("\r\n\r\n") + QString(27, QLatin1Char('b'))
            << 218 << true;
        // 49 + LF LF + 9 is also 60 characters with one empty line, and gives the same 218 as the
        // CR LF row, so a lone LF breaks a line as CR LF does.
        QTest::newRow("yalnız LF ile boş satır")
            << QString(49, QLatin1Char('a')) + QStringLiteral("\n\n") + QString(9, QLatin1Char('b')) << 218
            << true;
    }
    void yukseklikKurali() KX_KORUMALI
    {
        QFETCH(QString, mesaj);
        QFETCH(int, yukseklik);
        QFETCH(bool, yeter);
        // The rule alone, checked before any window is built.
        QCOMPARE(kxMesajPaneliYuksekligi(mesaj), yukseklik);
        // Button set 0 has the single TAMAM button, as butonSirasiVeDuzen_data shows.
        TkxMesajFormu pencere(mesaj, 0, QString(), 4);
        pencere.show();
        if (yeter)
            QCOMPARE(pencere.size(), QSize(400, yukseklik + 20));
        else
            QVERIFY(pencere.height() > yukseklik + 20);
        // Every row, grown or not, must show the whole text.
        QVERIFY(metinSigar(pencere.findChild<QLabel *>(QStringLiteral("lblMesaj"))));
    }
    KX_KORUMA_SONU

    // A long reason after the Turkish sentence never pushes that sentence out of sight on the till's
    // screen: the window grows, widens, wraps words too long for a line, and scrolls from the top when
    // the text is taller than the screen.
    void uzunNedenOkunur_data()
    {
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("resimTuru");
        // A multi-line reason with LF breaks and tabs, taken twice in the first row.
        const QString libpq = QStringLiteral(
            "server closed the connection unexpectedly\n\tThis probably means the server terminated "
            "abnormally\n\tbefore or while processing the request.\nQPSQL: Unable to create query");
        QTest::newRow("bağlantı koptu")
            << QStringLiteral("Veritabanı bağlantısı koptu:\r\n") + libpq + QStringLiteral("\n") + libpq << 3;
        // The path repeated 8 times has no spaces, so it is a single word longer than any line and
        // must be broken inside.
        QTest::newRow("uzun yol") << QStringLiteral("\"ZADADOZ\" Veritabanı yedeklenemedi.\r\n/home/kasa/") +
                                         QStringLiteral("Database/Backups/ZADADOZ_vs_vs10301/").repeated(8) +
                                         QStringLiteral(
                                             "20261210_140509_ZADADOZ.bak: No space left on device")
                                  << 3;
        // Picture type 1 hides the picture area, so the text gets the full width.
        QTest::newRow("resimsiz, uzun satırlar")
            << QStringLiteral("Veritabanı bağlantısı koptu:\r\n") + libpq.repeated(12) << 1;
        QStringList satirlar{QStringLiteral("Veritabanı yedeklenemedi.")};
        for (int i = 0; i < 120; ++i)
            satirlar << QStringLiteral("pg_dump: detail: satır %1").arg(i);
        // 121 lines, taller than the 768-pixel screen.
        QTest::newRow("ekrandan uzun") << satirlar.join(QStringLiteral("\r\n")) << 3;
    }
    void uzunNedenOkunur() KX_KORUMALI
    {
        QFETCH(QString, mesaj);
        QFETCH(int, resimTuru);
        TkxMesajFormu pencere(mesaj, 0, QStringLiteral("HATA"), resimTuru);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        const QRect ekran = pencere.screen()->availableGeometry();
        // main sets this size; the check keeps the limits below from passing on some other screen.
        QCOMPARE(ekran.size(), QSize(1024, 768));
        QVERIFY(pencere.width() <= ekran.width() && pencere.height() + 40 <= ekran.height());
        auto *metin = pencere.findChild<QLabel *>(QStringLiteral("lblMesaj"));
        // The label holds its whole text, no line wider than the label, and its top shows in the window.
        QVERIFY(metinSigar(metin));
        // The label's visible part starts at its top, so the Turkish first sentence is not
        // scrolled or clipped away.
        QCOMPARE(metin->visibleRegion().boundingRect().top(), 0);
        const QRect gorunen(metin->mapTo(&pencere, QPoint(0, 0)),
                            metin->visibleRegion().boundingRect().size());
        QVERIFY(pencere.rect().contains(gorunen));
        // The buttons stay in the window.
        auto *tamam = pencere.findChild<QPushButton *>(QStringLiteral("btnTamam"));
        QVERIFY(pencere.rect().contains(QRect(tamam->mapTo(&pencere, QPoint(0, 0)), tamam->size())));
        // When the variable names a folder, each row saves a picture of its window there, named by
        // the data tag.
        if (!qEnvironmentVariableIsEmpty("KNSATIS_EKRAN_GORUNTUSU"))
            pencere.grab().save(qEnvironmentVariable("KNSATIS_EKRAN_GORUNTUSU") + QStringLiteral("/mesaj_") +
                                QString::fromUtf8(QTest::currentDataTag()) + QStringLiteral(".png"));
    }
    KX_KORUMA_SONU

    void butonSirasiVeDuzen_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QStringList>("soldanSaga");
        QTest::newRow("0") << 0 << QStringList{"TAMAM"};
        QTest::newRow("1") << 1 << QStringList{"İPTAL", "TAMAM"};
        QTest::newRow("2") << 2 << QStringList{"HAYIR", "EVET"};
        QTest::newRow("3") << 3 << QStringList{"İPTAL", "HAYIR", "EVET"};
        // Set 4 has no buttons at all and no button bar.
        QTest::newRow("4") << 4 << QStringList{};
    }
    void butonSirasiVeDuzen() KX_KORUMALI
    {
        QFETCH(int, set);
        QFETCH(QStringList, soldanSaga);
        TkxMesajFormu pencere(QStringLiteral("Kayıt silinsin mi?"), set, QStringLiteral("Başlık"), 6);
        pencere.show();
        QCOMPARE(pencere.windowTitle(), QStringLiteral("Başlık"));
        // No close button in the title bar, so only the buttons or keys answer.
        QVERIFY(!pencere.windowFlags().testFlag(Qt::WindowCloseButtonHint));

        auto *bar = pencere.findChild<QWidget *>(QStringLiteral("pnlIslemButonlari"));
        // The bar exists exactly when the set has buttons.
        QCOMPARE(bar != nullptr, set != 4);
        QList<QPushButton *> butonlar = pencere.findChildren<QPushButton *>();
        // Sorted by x, so the left-to-right order is compared whatever order the buttons were
        // created in.
        std::sort(butonlar.begin(), butonlar.end(),
                  [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
        QStringList basliklar;
        for (QPushButton *b : butonlar)
            basliklar.append(b->text());
        QCOMPARE(basliklar, soldanSaga);
        if (!bar)
            return;

        QCOMPARE(bar->height(), 45);
        auto *icPanel = pencere.findChild<QWidget *>(QStringLiteral("pnlIc"));
        // The bar's bottom edge sits 10 px above the bottom of pnlIc.
        QCOMPARE(icPanel->height() - bar->mapTo(icPanel, QPoint(0, bar->height())).y(), 10);
        for (QPushButton *b : butonlar) {
            // A fifth of the bar whatever the button count, by integer division: a 394-px bar
            // would give 78-px buttons.
            QCOMPARE(b->width(), bar->width() / 5);
            // 39 px, leaving 3 px above and below inside the 45-px bar.
            QCOMPARE(b->height(), 45 - 6);
            QCOMPARE(b->font().family(), QStringLiteral("Calibri"));
            QVERIFY(b->font().bold());
            QCOMPARE(b->font().pointSize(), 10);
            QVERIFY(b->focusPolicy() & Qt::TabFocus);
        }
        // The right-most button is the first added and holds the focus, so Enter presses it.
        QCOMPARE(butonlar.last()->x() + butonlar.last()->width(), bar->width() - 3);
        QCOMPARE(pencere.focusWidget(), butonlar.last());
    }
    KX_KORUMA_SONU

    void tuslar_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("tus");
        QTest::addColumn<QString>("metin");
        // Codes seen in the rows: 1 is TAMAM, 2 is İPTAL, 6 is EVET and 7 is HAYIR.
        QTest::addColumn<int>("sonuc"); // 0: nothing pressed

        const int esc = Qt::Key_Escape;
        // Set 0 has only TAMAM, so Esc, "t" and Enter all give 1, and "I" answers nothing.
        QTest::newRow("0 Esc") << 0 << esc << QString() << 1;
        QTest::newRow("0 t") << 0 << int(Qt::Key_T) << "t" << 1;
        QTest::newRow("0 I yok") << 0 << int(Qt::Key_I) << "I" << 0;
        QTest::newRow("0 Enter") << 0 << int(Qt::Key_Return) << "\r" << 1;
        QTest::newRow("1 Esc") << 1 << esc << QString() << 2;
        // ı and İ have no Qt key code, so key 0 is sent with only the text; İPTAL answers to ı, İ
        // and i alike.
        QTest::newRow("1 ı") << 1 << 0 << "ı" << 2;
        QTest::newRow("1 İ") << 1 << 0 << "İ" << 2;
        QTest::newRow("1 i") << 1 << int(Qt::Key_I) << "i" << 2;
        QTest::newRow("1 T") << 1 << int(Qt::Key_T) << "T" << 1;
        QTest::newRow("1 E yok") << 1 << int(Qt::Key_E) << "E" << 0;
        // Space and Enter press the focused button, which is the rightmost: TAMAM in set 1, EVET
        // in set 2.
        QTest::newRow("1 Space") << 1 << int(Qt::Key_Space) << " " << 1;
        // Esc gives HAYIR where there is no İPTAL (set 2) and İPTAL where there is one (set 3).
        QTest::newRow("2 Esc") << 2 << esc << QString() << 7;
        QTest::newRow("2 h") << 2 << int(Qt::Key_H) << "h" << 7;
        QTest::newRow("2 E") << 2 << int(Qt::Key_E) << "E" << 6;
        QTest::newRow("2 ı yok") << 2 << 0 << "ı" << 0;
        QTest::newRow("2 Enter") << 2 << int(Qt::Key_Return) << "\r" << 6;
        QTest::newRow("3 Esc") << 3 << esc << QString() << 2;
        QTest::newRow("3 H") << 3 << int(Qt::Key_H) << "H" << 7;
        QTest::newRow("3 e") << 3 << int(Qt::Key_E) << "e" << 6;
        QTest::newRow("3 ı") << 3 << 0 << "ı" << 2;
        QTest::newRow("3 x hiçbiri") << 3 << int(Qt::Key_X) << "x" << 0;
    }
    void tuslar() KX_KORUMALI
    {
        QFETCH(int, set);
        QFETCH(int, tus);
        QFETCH(QString, metin);
        QFETCH(int, sonuc);
        TkxMesajFormu pencere(QStringLiteral("Soru"), set, QString(), 6);
        pencere.show();
        // Keys in the window's first tusBeklemesiMs are ignored (see erkenTuslarYokSayilir), so
        // the test waits past that time.
        QTest::qWait(TkxMesajFormu::tusBeklemesiMs + 50);
        // The window sees the key first, whichever of its controls has the focus.
        kisiTusu(pencere.focusWidget(), tus, metin);
        QCOMPARE(pencere.result(), sonuc);
        // The window closes exactly when a key answered it.
        QCOMPARE(pencere.isVisible(), sonuc == 0);
    }
    KX_KORUMA_SONU

    void erkenTuslarYokSayilir() KX_KORUMALI
    {
        // A scanner's Enter or an "e" typed on into the window answers nothing in its first moments.
        TkxMesajFormu pencere(QStringLiteral("Kayıt silinsin mi ?"), 2, QString(), 6);
        pencere.show();
        // Sent at once after show, inside the window's early period.
        tusGonder(pencere.focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
        kisiTusu(pencere.focusWidget(), Qt::Key_E, QStringLiteral("e"));
        QVERIFY(pencere.isVisible());
        QCOMPARE(pencere.result(), 0);
        // Only after the early period does a person's key answer.
        QTest::qWait(TkxMesajFormu::tusBeklemesiMs + 50);
        kisiTusu(pencere.focusWidget(), Qt::Key_H, QStringLiteral("h"));
        QCOMPARE(pencere.result(), int(kxSonucHayir));
    }
    KX_KORUMA_SONU

    void taramaDizisiYanitVermez_data()
    {
        QTest::addColumn<QString>("dizi");
        QTest::newRow("rakamlar, Enter") << QStringLiteral("8690000000012\r");
        QTest::newRow("e ile başlar") << QStringLiteral("e690000000012\r");
        QTest::newRow("h ile başlar") << QStringLiteral("hB-4411\r");
        // Letters that would answer a question (e, h, t, ı, space) lead some rows; "t1234567" also
        // has no closing Enter.
        QTest::newRow("t ile başlar") << QStringLiteral("t1234567");
        QTest::newRow("ı ile başlar") << QStringLiteral("ıA12345\r");
        QTest::newRow("boşluk ile başlar") << QStringLiteral(" 1000002\r");
        QTest::newRow("ortada e") << QStringLiteral("8690e00000012\r");
    }
    void taramaDizisiYanitVermez() KX_KORUMALI
    {
        // Long after the window opened, a scanner's burst arrives: its keys come milliseconds apart, so
        // none of them answers the question, the first one included, whatever letter it is.
        QFETCH(QString, dizi);
        TkxMesajFormu pencere(
            QStringLiteral("Seçtiğiniz ürünün Fiyatı 0,00TL fiyatını değiştirmek istermisiniz ?"), 2,
            QString(), 7);
        pencere.show();
        // Well past the early period, so only the burst rule can keep these keys from answering.
        QTest::qWait(TkxMesajFormu::tusBeklemesiMs + 600);
        QSignalSpy okutma(KxOkuyucu::program(), &KxOkuyucu::okutuldu);
        for (const QChar c : dizi) {
            if (c == QLatin1Char('\r'))
                tusGonder(pencere.focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
            else
                tusGonder(pencere.focusWidget(),
                          c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(c.toUpper().unicode()),
                          QString(c));
        }
        // Three burst gaps of quiet, then polling until the reader lets go of the keys.
        QTest::qWait(KxOkuyucu::dizideAralikMs * 3);
        QVERIFY(QTest::qWaitFor([] { return !KxOkuyucu::program()->tutuyor(); }, 10000));
        QVERIFY(pencere.isVisible());
        QCOMPARE(pencere.result(), 0);
        // The burst was read as the scan it is, and refused with a word: no sales screen took it.
        QCOMPARE(okutma.size(), 1);
        // The signal carries the scanned text without its CR, then false, which is the refusal the
        // comment above describes.
        QCOMPARE(okutma.at(0).at(0).toString(), QString(dizi).remove(QLatin1Char('\r')));
        QCOMPARE(okutma.at(0).at(1).toBool(), false);
        // A person's key, a moment after the last, answers.
        kisiTusu(pencere.focusWidget(), Qt::Key_H, QStringLiteral("h"));
        QCOMPARE(pencere.result(), int(kxSonucHayir));
    }
    KX_KORUMA_SONU

    void temkinliSorular_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("odak");
        QTest::newRow("tamam/iptal") << 1 << QStringLiteral("İPTAL");
        QTest::newRow("evet/hayır") << 2 << QStringLiteral("HAYIR");
        QTest::newRow("evet/hayır/iptal") << 3 << QStringLiteral("İPTAL");
    }
    void temkinliSorular() KX_KORUMALI
    {
        QFETCH(int, set);
        QFETCH(QString, odak);
        TkxMesajFormu pencere(QStringLiteral("Kaydetmeden kapatılacaktır ! Emin misiniz ?"), set, QString(),
                              6);
        // Before temkinliOdakla the focus is on TAMAM or EVET.
        QCOMPARE(pencere.odakButonu(), set == 1 ? QStringLiteral("TAMAM") : QStringLiteral("EVET"));
        pencere.temkinliOdakla();
        pencere.show();
        // After it, set 2 focuses HAYIR and sets 1 and 3 focus İPTAL.
        QCOMPARE(pencere.odakButonu(), odak);
        QCOMPARE(qobject_cast<QPushButton *>(pencere.focusWidget())->text(), odak);
        // Enter presses the cautious button.
        QTest::qWait(TkxMesajFormu::tusBeklemesiMs + 50);
        kisiTusu(pencere.focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(pencere.result(), int(set == 2 ? kxSonucHayir : kxSonucIptal));
        // Through the service the seam sees which button had the focus.
        TestOrtami ortam;
        // From here the questions go through the service functions, and the hook answers them with
        // the queued button text.
        DiyalogKancasi::cevapla(QStringLiteral("HAYIR"));
        QVERIFY(!kxTemkinliSoru(QStringLiteral("Tüm Satış Kayıtlarını Silmek istediğinize emin misiniz ?"),
                                false, 6));
        // varsayilan records the button that held the focus: HAYIR for kxTemkinliSoru.
        QCOMPARE(DiyalogKancasi::sorulanlar().constLast().varsayilan.toString(), QStringLiteral("HAYIR"));
        DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
        QVERIFY(kxOnay(QStringLiteral("Devam edilsin mi ?"), false, 6));
        QCOMPARE(DiyalogKancasi::sorulanlar().constLast().varsayilan.toString(), QStringLiteral("TAMAM"));
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU

    void tuslarBekleyenNotu() KX_KORUMALI
    {
        // Set 4 has no buttons, so neither Esc nor close() below ends the note.
        TkxMesajFormu pencere(QStringLiteral("Rapor Hazırlanıyor..."), 4, QString(), 4);
        pencere.show();
        tusGonder(&pencere, Qt::Key_Escape, QString());
        pencere.close();
        QVERIFY(pencere.isVisible());
        QCOMPARE(pencere.result(), 0);
    }
    KX_KORUMA_SONU

    void resimTuru_data()
    {
        QTest::addColumn<int>("tur");
        // Otherwise, indeks is the position in Img128's list; rows show that the type number and
        // the index differ (19 gives 25).
        QTest::addColumn<int>("indeks"); // -1: empty area, -2: hidden area
        QTest::newRow("0 boş") << 0 << -1;
        QTest::newRow("1 gizli") << 1 << -2;
        QTest::newRow("3 hata") << 3 << 3;
        QTest::newRow("6 soru") << 6 << 0;
        QTest::newRow("19 çıkış") << 19 << 25;
        QTest::newRow("22 telefon") << 22 << 27;
        QTest::newRow("30 boş") << 30 << -1;
    }
    void resimTuru() KX_KORUMALI
    {
        QFETCH(int, tur);
        QFETCH(int, indeks);
        TkxMesajFormu pencere(QStringLiteral("Metin"), 0, QString(), tur);
        pencere.show();
        auto *resim = pencere.findChild<QLabel *>(QStringLiteral("imgResim"));
        auto *metin = pencere.findChild<QLabel *>(QStringLiteral("lblMesaj"));
        QCOMPARE(resim->isVisible(), indeks != -2);
        if (indeks == -2) {
            // The text takes the whole width of the inner panel.
            QVERIFY(metin->width() > 390);
            return;
        }
        // The picture area is 130 px wide and the text starts to its right.
        QCOMPARE(resim->width(), 130);
        QVERIFY(metin->x() >= 130);
        if (indeks == -1) {
            QVERIFY(resim->pixmap().isNull());
        } else {
            // The shown picture must match Img128's picture at that index pixel for pixel.
            QCOMPARE(resim->pixmap().toImage(), Img128().resim(indeks));
            QCOMPARE(resim->pixmap().size(), QSize(128, 128));
        }
    }
    KX_KORUMA_SONU

    void renklerVeYazi() KX_KORUMALI
    {
        TkxMesajFormu pencere(QStringLiteral("Kayıt silinsin mi?"), 3, QString(), 6);
        pencere.show();
        auto *metin = pencere.findChild<QLabel *>(QStringLiteral("lblMesaj"));
        QCOMPARE(metin->palette().color(QPalette::WindowText), QColor(25, 61, 82));
        QCOMPARE(metin->font().pointSize(), 12);
        QVERIFY(!metin->font().bold());
        QVERIFY(metin->alignment().testFlag(Qt::AlignHCenter) &&
                metin->alignment().testFlag(Qt::AlignVCenter));
        const QList<QPair<QString, QColor>> renkler = {{QStringLiteral("btnEvet"), QColor(0, 128, 0)},
                                                       {QStringLiteral("btnHayir"), QColor(255, 60, 0)},
                                                       {QStringLiteral("btnIptal"), QColor(83, 131, 166)}};
        for (const auto &[ad, renk] : renkler) {
            auto *b = pencere.findChild<QPushButton *>(ad);
            QCOMPARE(b->palette().color(QPalette::ButtonText), renk);
        }
        // A pixel near the top centre of the 400-px window is white.
        QCOMPARE(pencere.grab().toImage().pixelColor(200, 5), QColor(Qt::white));
    }
    KX_KORUMA_SONU

    void surukleme() KX_KORUMALI
    {
        TkxMesajFormu pencere(QStringLiteral("Metin"), 0, QString(), 1);
        pencere.show();
        pencere.move(100, 100);
        auto *metin = pencere.findChild<QLabel *>(QStringLiteral("lblMesaj"));
        const QPoint once = pencere.pos();
        // Pressed at (10, 10) and moved to (60, 40): the window moves by (50, 30).
        QTest::mousePress(metin, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(metin, QPoint(60, 40));
        // The window has followed the mouse, so the same screen point is where the press was.
        QTest::mouseRelease(metin, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(pencere.pos(), once + QPoint(50, 30));

        // The right button and the buttons themselves do not drag.
        QTest::mousePress(metin, Qt::RightButton, {}, QPoint(10, 10));
        // Neither the right button's press nor its release far away moves the window.
        QTest::mouseRelease(metin, Qt::RightButton, {}, QPoint(70, 70));
        QCOMPARE(pencere.pos(), once + QPoint(50, 30));
    }
    KX_KORUMA_SONU

    void kanca() KX_KORUMALI
    {
        TestOrtami ortam;
        DiyalogKancasi::cevapla(QStringLiteral("EVET"));
        // With no title given, the record shows "İşlem Bilgisi" and the EVET/HAYIR buttons.
        QVERIFY(kxSoru(QStringLiteral("Silinsin mi?"), true, 6));
        const DiyalogKaydi kayit = DiyalogKancasi::sorulanlar().constLast();
        QCOMPARE(kayit.baslik, QStringLiteral("İşlem Bilgisi"));
        QCOMPARE(kayit.metin, QStringLiteral("Silinsin mi?"));
        QCOMPARE(kayit.butonlar, (QStringList{"EVET", "HAYIR"}));
        QCOMPARE(kayit.resimTuru, 6);
        // The answered window stays built for a look at its layout.
        QVERIFY(kxSonMesajFormu());
        QCOMPARE(kxSonMesajFormu()->butonlar(), kayit.butonlar);
        QVERIFY(!kxSonMesajFormu()->isVisible());

        DiyalogKancasi::cevapla(QStringLiteral("HAYIR"));
        // kxSoruIptalli returns false for HAYIR and throws SessizIptal for İPTAL.
        QVERIFY(!kxSoruIptalli(QStringLiteral("Yedek alınsın mı?"), true, 19));
        DiyalogKancasi::cevapla(QStringLiteral("İPTAL"));
        QVERIFY_THROWS_EXCEPTION(SessizIptal, kxSoruIptalli(QStringLiteral("Yedek alınsın mı?"), true, 19));
        DiyalogKancasi::cevapla(QStringLiteral("İPTAL"));
        QVERIFY(!kxOnay(QStringLiteral("Emin misiniz?"), false, 7));
        KX_BEKLENMEYEN_SORU_YOK();

        // Unanswered, or answered with a button the window lacks: recorded and taken as cancelled.
        QCOMPARE(kxMesajFormu(QStringLiteral("Sorulmamalıydı"), 2, QString(), 6), int(kxSonucIptal));
        DiyalogKancasi::cevapla(QStringLiteral("EVET"));
        // EVET is not a button of set 1, so this too is recorded and taken as İPTAL, making two
        // unexpected questions.
        QCOMPARE(kxMesajFormu(QStringLiteral("Tamam mı?"), 1, QString(), 6), int(kxSonucIptal));
        QCOMPARE(DiyalogKancasi::beklenmeyenler().size(), 2);
        QVERIFY(DiyalogKancasi::beklenmeyenler().first().contains(QStringLiteral("Sorulmamalıydı")));
        DiyalogKancasi::temizle();
    }
    KX_KORUMA_SONU

    void soruHayirSessizIptal() KX_KORUMALI
    {
        TestOrtami ortam;
        bool devamEtti = false;
        DiyalogKancasi::cevapla(QStringLiteral("HAYIR"));
        auto islem = [&] {
            // Passed true here, HAYIR throws SessizIptal, while hayirBarkodaOdakVerir passes false
            // and gets false back.
            kxSoru(QStringLiteral("Satış iptal edilsin mi?"), true, 8);
            devamEtti = true;
            kxMesaj(QStringLiteral("Sonraki mesaj"));
        };
        QVERIFY_THROWS_EXCEPTION(SessizIptal, islem());
        QVERIFY(!devamEtti);
        // Only one question was recorded: the later kxMesaj never ran.
        QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU

    void bekleyenNotuSonrakiPencereyleGider() KX_KORUMALI
    {
        TestOrtami ortam;
        kxMesajFormunuKapat(); // nothing open: nothing happens
        // A set-4 note returns kxSonucBekleme at once, with no queued answer, and stays visible,
        // non-modal and on top.
        QCOMPARE(kxMesajFormu(QStringLiteral("Rapor Hazırlanıyor..."), 4, QStringLiteral("İşlem Bilgisi"), 4),
                 int(kxSonucBekleme));
        QPointer<TkxMesajFormu> not_ = kxSonMesajFormu();
        QVERIFY(not_ && not_->isVisible());
        QVERIFY(!not_->isModal());
        QVERIFY(not_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(DiyalogKancasi::sorulanlar().constLast().butonlar, QStringList());

        DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
        kxMesaj(QStringLiteral("Rapor hazır."));
        // The next message window closes the note and deletes it, which is what nulls the
        // QPointer.
        QVERIFY(not_.isNull());
        QCOMPARE(DiyalogKancasi::sorulanlar().constLast().baslik, QStringLiteral("İşlem Bilgisi"));

        kxMesajFormu(QStringLiteral("Bekleyiniz"), 4, QString(), 4);
        not_ = kxSonMesajFormu();
        // Closing explicitly deletes the note as well.
        kxMesajFormunuKapat();
        QVERIFY(not_.isNull());
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU

    void balon() KX_KORUMALI
    {
        TestOrtami ortam;
        QWidget form;
        auto *kutu = new QLineEdit(&form);
        form.show();
        // An empty text shows nothing and records nothing, with or without a control to point at.
        kxMesaj(QString(), QString(), kutu);
        kxMesaj(QString());
        QVERIFY(DiyalogKancasi::sorulanlar().isEmpty());

        kxMesaj(QStringLiteral("Satış kaydedildi."), QString(), kutu, 4, 100);
        const DiyalogKaydi kayit = DiyalogKancasi::sorulanlar().constLast();
        QCOMPARE(kayit.tur, QStringLiteral("balon"));
        QCOMPARE(kayit.baslik, QStringLiteral("Bilgi"));
        QPointer<TkxBalon> balon = TkxBalon::sonBalon();
        QVERIFY(balon && balon->isVisible());
        QCOMPARE(balon->mesaj(), QStringLiteral("Satış kaydedildi."));
        QVERIFY(balon->width() <= 500);
        QVERIFY(!balon->isModal());
        // The balloon is not modal and deletes itself; QTRY_VERIFY polls until the QPointer goes
        // null.
        QTRY_VERIFY(balon.isNull());

        // Long texts wrap inside the widest balloon.
        TkxBalon::goster(kutu, QStringLiteral("Bilgi"), QString(2000, QLatin1Char('x')).replace(5, 1, " "), 3,
                         0);
        QVERIFY(TkxBalon::sonBalon()->width() <= 500);
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU

    void kontrolEtSayfayiOneGetirir() KX_KORUMALI
    {
        TestOrtami ortam;
        // Set first so the global mode does not depend on earlier tests, and reset at the end.
        kxBaslangicModuAta(true);
        QWidget form;
        auto *sekmeler = new QTabWidget(&form);
        sekmeler->addTab(new QWidget, QStringLiteral("Bir"));
        auto *sayfa = new QWidget;
        auto *kutu = new QLineEdit(sayfa);
        sekmeler->addTab(sayfa, QStringLiteral("İki"));
        form.show();
        // A true condition shows the message with picture type 7, then throws SessizIptal.
        QVERIFY_THROWS_EXCEPTION(SessizIptal, kxKontrolEt(true, QStringLiteral("Ad boş olamaz"), kutu));
        QCOMPARE(DiyalogKancasi::sorulanlar().constLast().resimTuru, 7);
        // The tab holding the control comes to the front and the control takes the focus.
        QCOMPARE(sekmeler->currentWidget(), sayfa);
        QCOMPARE(form.focusWidget(), kutu);
        // A false condition shows nothing and returns, so the count stays at one question.
        kxKontrolEt(false, QStringLiteral("Görünmemeli"), kutu);
        QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
        kxBaslangicModuAta(false);
    }
    KX_KORUMA_SONU

    void hayirBarkodaOdakVerir() KX_KORUMALI
    {
        TestOrtami ortam;
        TSatisEkrani ekran;
        auto *barkod = ekran.findChild<QLineEdit *>(QStringLiteral("eBarkod"));
        // If the sales screen has no eBarkod, one is added so the focus check still runs.
        if (!barkod) {
            barkod = new QLineEdit(ekran.centralWidget());
            barkod->setObjectName(QStringLiteral("eBarkod"));
        }
        auto *baska = new QLineEdit(ekran.centralWidget());
        // Moved so the two editors do not overlap.
        baska->move(0, 60);
        kxAnaFormAta(&ekran);
        ekran.show();

        for (const bool baslangic : {true, false}) {
            kxBaslangicModuAta(baslangic);
            baska->setFocus();
            DiyalogKancasi::cevapla(QStringLiteral("HAYIR"));
            QVERIFY(!kxSoru(QStringLiteral("Yeni kart açılsın mı?"), false, 6));
            // HAYIR moves the focus to the barcode field, except in start-up mode, where it stays
            // on the other editor.
            QCOMPARE(ekran.focusWidget(), baslangic ? static_cast<QWidget *>(baska) : barkod);
        }
        // Another form's active control leaves the focus where it is.
        QWidget baskaForm;
        auto *kutu = new QLineEdit(&baskaForm);
        kutu->setFocus();
        kxAnaFormAta(&baskaForm);
        DiyalogKancasi::cevapla(QStringLiteral("HAYIR"));
        kxSoru(QStringLiteral("Soru"), false, 6);
        QCOMPARE(baskaForm.focusWidget(), kutu);
        // Reset so no later test sees this form as the main form.
        kxAnaFormAta(nullptr);
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU
};

int main(int argc, char *argv[])
{
    // Called before the application is constructed; uzunNedenOkunur checks the resulting 1024 x
    // 768 available area.
    kxTestEkraniBoyutu(1024, 768);
    KxUygulama uygulama(argc, argv);
    TstMesajFormu test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mesajformu.moc"
