/*
 * Tests how the application object handles keys and errors inside the event loop. One test checks
 * that Esc closes an open drop-down list or menu before it reaches the window's Esc shortcut.
 * Other tests throw from a button's click handler and rely on the hooked dialogs to answer and
 * record each question. A refused question ends the handler without any further message, while
 * other errors each show one dialog with a single TAMAM button. main builds KxUygulama before
 * running the tests, so every test runs under it.
 */
#include "core/kxhata.h"
#include "core/kxmessages.h"
#include "core/ui/kxmesajformu.h"
#include "core/ui/kxuygulama.h"
#include "tests/support/kxtest.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

#include <stdexcept>

namespace {

// Notes that it was unwound.
struct Temizlik
{
    // Points to a flag that the destructor sets, so it must outlive the object. A true flag shows
    // the handler's stack was unwound after a throw.
    bool *bayrak;
    ~Temizlik() { *bayrak = true; }
};

} // namespace

class TstKxUygulama : public QObject
{
    Q_OBJECT

private slots:
    void mesajPenceresiKayitli() { QVERIFY(kxMesajArayuzu() != nullptr); }

    void escYalnizListeyiKapatir()
    {
        // A window whose Esc closes it (as the product card's), with a drop-down and a menu on it.
        QWidget pencere;
        auto *kutu = new QComboBox(&pencere);
        kutu->setEditable(true);
        kutu->addItems({QStringLiteral("Adet"), QStringLiteral("Kg"), QStringLiteral("Lt")});
        auto *kapat = new QAction(&pencere);
        kapat->setShortcut(QKeySequence(Qt::Key_Escape));
        // WindowShortcut lets Esc fire from any child of the window, so popups must take Esc first
        // for the counter to stay at 0.
        kapat->setShortcutContext(Qt::WindowShortcut);
        pencere.addAction(kapat);
        int kapatma = 0;
        connect(kapat, &QAction::triggered, &pencere, [&] { ++kapatma; });
        pencere.show();
        // The popup and key clicks need an active window, so the test waits for activation before
        // going on.
        QApplication::setActiveWindow(&pencere);
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        kutu->setFocus();
        kutu->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(kapatma, 0);
        QMenu menu(&pencere);
        menu.addAction(QStringLiteral("Sil"));
        menu.popup(pencere.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(QApplication::activePopupWidget() == &menu);
        QTest::keyClick(&menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu.isVisible());
        QCOMPARE(kapatma, 0);
        // With no list open, Esc is the window's again.
        QTest::keyClick(kutu, Qt::Key_Escape);
        QCOMPARE(kapatma, 1);
    }

    void sessizIptalTiklamadaDuser()
    {
        TestOrtami ortam;
        QPushButton buton(QStringLiteral("Sil"));
        buton.show();
        bool temizlendi = false;
        bool sonrasiCalisti = false;
        connect(&buton, &QPushButton::clicked, &buton, [&] {
            Temizlik t{&temizlendi};
            // The answer is queued before kxSoru asks, so the refusal ends the handler with a
            // throw and the assignment below never runs.
            DiyalogKancasi::cevapla(QStringLiteral("HAYIR"));
            kxSoru(QStringLiteral("Silinsin mi?"), true, 6);
            sonrasiCalisti = true;
        });
        QTest::mouseClick(&buton, Qt::LeftButton);
        QVERIFY(temizlendi);
        QVERIFY(!sonrasiCalisti);
        // Nothing more is said: only the question itself was asked.
        QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
        KX_BEKLENMEYEN_SORU_YOK();
        // The program goes on: the next click runs again.
        DiyalogKancasi::cevapla(QStringLiteral("EVET"));
        QTest::mouseClick(&buton, Qt::LeftButton);
        QVERIFY(sonrasiCalisti);
    }

    void digerHatalarGosterilir_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("metin");
        QTest::newRow("KxHata") << 0 << QStringLiteral("Bağlantı sağlanamadı !");
        QTest::newRow("std::exception") << 1 << QStringLiteral("ölçü dışı");
        // A thrown int carries no text, so this row leaves the expected text empty and the test
        // only requires some message.
        QTest::newRow("bilinmeyen") << 2 << QString();
    }
    void digerHatalarGosterilir()
    {
        QFETCH(int, tur);
        QFETCH(QString, metin);
        TestOrtami ortam;
        QPushButton buton(QStringLiteral("Bağlan"));
        buton.show();
        bool temizlendi = false;
        connect(&buton, &QPushButton::clicked, &buton, [&] {
            Temizlik t{&temizlendi};
            if (tur == 0)
                throw KxHata(metin);
            if (tur == 1)
                throw std::out_of_range(metin.toStdString());
            throw 42;
        });
        // Queues the reply for the single error dialog that the click should raise.
        DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
        QTest::mouseClick(&buton, Qt::LeftButton);
        QVERIFY(temizlendi);
        QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
        const DiyalogKaydi kayit = DiyalogKancasi::sorulanlar().constFirst();
        QCOMPARE(kayit.resimTuru, 3);
        QCOMPARE(kayit.butonlar, QStringList{QStringLiteral("TAMAM")});
        if (!metin.isEmpty())
            QCOMPARE(kayit.metin, metin);
        else
            QVERIFY(!kayit.metin.isEmpty());
        QVERIFY(kxSonMesajFormu());
        KX_BEKLENMEYEN_SORU_YOK();
    }
};

int main(int argc, char *argv[])
{
    KxUygulama uygulama(argc, argv);
    TstKxUygulama test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kxuygulama.moc"
