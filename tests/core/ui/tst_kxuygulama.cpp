#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/ui/kxmesajformu.h"
#include "core/ui/kxuygulama.h"
#include "tests/support/kxtest.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>

#include <stdexcept>

namespace {

// Notes that it was unwound.
struct Temizlik
{
    bool *bayrak;
    ~Temizlik() { *bayrak = true; }
};

} // namespace

class TstKxUygulama : public QObject
{
    Q_OBJECT

private slots:
    void mesajPenceresiKayitli() { QVERIFY(kxMesajArayuzu() != nullptr); }

    void escYalnizListeyiKapatir() KX_KORUMALI
    {
        // A window whose Esc closes it (as the product card's), with a drop-down and a menu on it.
        QWidget pencere;
        auto *kutu = new QComboBox(&pencere);
        kutu->setEditable(true);
        kutu->addItems({QStringLiteral("Adet"), QStringLiteral("Kg"), QStringLiteral("Lt")});
        auto *kapat = new QAction(&pencere);
        kapat->setShortcut(QKeySequence(Qt::Key_Escape));
        kapat->setShortcutContext(Qt::WindowShortcut);
        pencere.addAction(kapat);
        int kapatma = 0;
        connect(kapat, &QAction::triggered, &pencere, [&] { ++kapatma; });
        pencere.show();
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
    KX_KORUMA_SONU

    void sessizIptalTiklamadaDuser() KX_KORUMALI
    {
        TestOrtami ortam;
        QPushButton buton(QStringLiteral("Sil"));
        buton.show();
        bool temizlendi = false;
        bool sonrasiCalisti = false;
        connect(&buton, &QPushButton::clicked, &buton, [&] {
            Temizlik t{&temizlendi};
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
    KX_KORUMA_SONU

    void digerHatalarGosterilir_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("gosterilen");
        QTest::newRow("KxHata") << 0 << QStringLiteral("Bağlantı sağlanamadı !")
                                << QStringLiteral("Bağlantı sağlanamadı !");
        // The library's own text never stands alone: a Turkish sentence comes first.
        QTest::newRow("std::exception")
            << 1 << QStringLiteral("ölçü dışı") << QStringLiteral("Beklenmeyen bir hata oluştu:\nölçü dışı");
        QTest::newRow("bilinmeyen") << 2 << QString() << QString();
        // An error without a text still says something.
        QTest::newRow("boş KxHata") << 3 << QString() << QString();
    }
    void digerHatalarGosterilir() KX_KORUMALI
    {
        QFETCH(int, tur);
        QFETCH(QString, metin);
        QFETCH(QString, gosterilen);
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
            if (tur == 3)
                throw KxHata(QString());
            throw 42;
        });
        DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
        QTest::mouseClick(&buton, Qt::LeftButton);
        QVERIFY(temizlendi);
        QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
        const DiyalogKaydi kayit = DiyalogKancasi::sorulanlar().constFirst();
        QCOMPARE(kayit.resimTuru, 3);
        QCOMPARE(kayit.butonlar, QStringList{QStringLiteral("TAMAM")});
        if (!gosterilen.isEmpty())
            QCOMPARE(kayit.metin, gosterilen);
        else
            QVERIFY(!kayit.metin.isEmpty());
        QVERIFY(kxSonMesajFormu());
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU

    // A file dialog, on a machine running the "C" locale as tests do, shows no English word.
    void dosyaDiyaloguTurkce() KX_KORUMALI
    {
        QTemporaryDir klasor;
        QVERIFY(QDir(klasor.path()).mkdir("Yedekler"));
        QFile f(klasor.filePath("rapor.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3000, 'x'));
        f.close();
        QFileDialog d(nullptr, QStringLiteral("Yedek Seç"), klasor.path());
        d.setViewMode(QFileDialog::Detail);
        d.show();
        auto *liste = d.findChild<QTreeView *>("treeView");
        QVERIFY(liste);
        QTRY_COMPARE(liste->model()->rowCount(liste->rootIndex()), 2);
        QStringList metinler;
        for (int s = 0; s < liste->model()->rowCount(liste->rootIndex()); ++s) {
            for (int k = 0; k < liste->model()->columnCount(liste->rootIndex()); ++k)
                metinler << liste->model()->index(s, k, liste->rootIndex()).data().toString();
        }
        for (int k = 0; k < liste->model()->columnCount(); ++k)
            metinler << liste->model()->headerData(k, Qt::Horizontal).toString();
        for (const QLabel *l : d.findChildren<QLabel *>())
            metinler << l->text();
        for (const QAbstractButton *b : d.findChildren<QAbstractButton *>())
            metinler << b->text();
        const QString hepsi = metinler.join(QLatin1Char('|'));
        QVERIFY2(hepsi.contains(QStringLiteral("Klasör")), qPrintable(hepsi));
        static const QStringList ingilizce{"Folder", "File",   "Name",    "Size", "Type", "Date",
                                           "Open",   "Cancel", "Look in", "Jan",  "Feb",  "Mar",
                                           "Apr",    "May",    "Jun",     "Jul",  "Aug",  "Sep",
                                           "Oct",    "Nov",    "Dec",     "AM",   "PM"};
        for (const QString &kelime : ingilizce) {
            const QRegularExpression tam(QStringLiteral("\\b%1\\b").arg(kelime));
            QVERIFY2(!hepsi.contains(tam), qPrintable(kelime + ": " + hepsi));
        }
        d.close();
    }
    KX_KORUMA_SONU
};

int main(int argc, char *argv[])
{
    KxUygulama uygulama(argc, argv);
    TstKxUygulama test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kxuygulama.moc"
