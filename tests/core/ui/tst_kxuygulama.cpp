/*
 * Qt Test suite run under a KxUygulama, which main builds before handing control to QTest::qExec.
 * It checks four things: a message interface is registered; Esc closes an open drop-down list or
 * menu before the window's own Esc shortcut can fire; an exception that escapes a plain signal
 * handler is counted and logged by the application without asking the user anything; a file dialog
 * shows Turkish texts. The exception test reads the application's counter, the DiyalogKancasi
 * record and kxHataLogMetni together, so its checks run only after the click has been fully
 * handled.
 */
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
    // Points to a flag owned by the caller, which must outlive this object; the destructor sets it
    // whether the scope ends normally or by unwinding.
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
        // WindowShortcut fires while any widget of the window has the focus, the combo box
        // included, so a zero count below shows the open list kept the key, not that the shortcut
        // was out of reach.
        kapat->setShortcutContext(Qt::WindowShortcut);
        pencere.addAction(kapat);
        int kapatma = 0;
        connect(kapat, &QAction::triggered, &pencere, [&] { ++kapatma; });
        pencere.show();
        // Window shortcuts fire only for the active window, so the test waits for activation
        // before any key.
        QApplication::setActiveWindow(&pencere);
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        kutu->setFocus();
        kutu->showPopup();
        // The popup may appear after an event round, so QTRY_VERIFY polls instead of checking
        // once.
        QTRY_VERIFY(QApplication::activePopupWidget());
        // Sent to whatever holds the focus while the list is open, as a real key press would be.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(kapatma, 0);
        QMenu menu(&pencere);
        menu.addAction(QStringLiteral("Sil"));
        // popup() returns at once, unlike exec(), so the test can go on to send the key.
        menu.popup(pencere.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(QApplication::activePopupWidget() == &menu);
        QTest::keyClick(&menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu.isVisible());
        QCOMPARE(kapatma, 0);
        // With no list open, Esc is the window's again.
        QTest::keyClick(kutu, Qt::Key_Escape);
        // The shortcut's triggered signal reaches the lambda synchronously inside keyClick, so the
        // count can be read straight away.
        QCOMPARE(kapatma, 1);
    }
    KX_KORUMA_SONU

    // The last net, for a handler that has no boundary of its own: the program goes on, the user is
    // told nothing, the error log keeps the error with a Turkish sentence, and the count says it was
    // reached. A silent abort there stays silent: no log entry either.
    void agYalnizcaYazar_data()
    {
        // tur picks what the handler throws: 0 a KxHata, 1 a std::out_of_range, 2 the int 42, 3
        // the silent abort.
        QTest::addColumn<int>("tur");
        // kayit is the expected tail of the log entry; an empty string means no entry is expected
        // at all.
        QTest::addColumn<QString>("kayit");
        QTest::newRow("KxHata") << 0 << QStringLiteral("Bağlantı sağlanamadı !");
        // The expected entry joins the Turkish sentence and the exception's what() text with "##".
        QTest::newRow("std::exception") << 1 << QStringLiteral("Beklenmeyen bir hata oluştu:##ölçü dışı");
        QTest::newRow("bilinmeyen") << 2 << QStringLiteral("Beklenmeyen bir hata oluştu.");
        QTest::newRow("sessiz iptal") << 3 << QString();
    }
    void agYalnizcaYazar() KX_KORUMALI
    {
        QFETCH(int, tur);
        QFETCH(QString, kayit);
        TestOrtami ortam;
        // The cast succeeds only because main constructs a KxUygulama as the application object.
        auto *uygulama = qobject_cast<KxUygulama *>(QCoreApplication::instance());
        QVERIFY(uygulama);
        // Read before the click, so only the rise caused by this row is compared.
        const int once = uygulama->agaDusenSayisi();
        QPushButton buton(QStringLiteral("Bağlan"));
        buton.show();
        bool temizlendi = false;
        int tiklama = 0;
        // A plain connection: no boundary of its own, so only the net is left.
        connect(&buton, &QPushButton::clicked, &buton, [&] {
            Temizlik t{&temizlendi};
            // Only the first click throws; the second one returns early and shows that events are
            // still delivered.
            if (++tiklama > 1)
                return;
            if (tur == 0)
                throw KxHata(QStringLiteral("Bağlantı sağlanamadı !"));
            if (tur == 1)
                throw std::out_of_range("ölçü dışı");
            if (tur == 3)
                kxSessizIptal();
            // Row 2 falls through to here and throws a non-standard type.
            throw 42;
        });
        if (!kayit.isEmpty())
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("yakalanmadan")));
        QTest::mouseClick(&buton, Qt::LeftButton);
        QVERIFY(temizlendi);
        // Exactly one more, for the silent abort as well.
        QCOMPARE(uygulama->agaDusenSayisi(), once + 1);
        ortam.agaDusenleriKabulEt();
        // No dialog was asked through the hook, so the user saw nothing.
        QVERIFY(DiyalogKancasi::sorulanlar().isEmpty());
        const QString log = kxHataLogMetni();
        if (kayit.isEmpty()) {
            QCOMPARE(log, QStringLiteral("(yok)"));
        } else {
            // MouseButtonRelease, because QPushButton emits clicked on the release that
            // QTest::mouseClick sends after the press.
            QVERIFY2(log.contains(QStringLiteral("Beklenmeyen Hata - Bir işlem, hatası yakalanmadan yarıda "
                                                 "kaldı (olay MouseButtonRelease):##") +
                                  kayit),
                     qPrintable(log));
        }
        // The program goes on: the next click runs.
        QTest::mouseClick(&buton, Qt::LeftButton);
        QCOMPARE(tiklama, 2);
        // Still once + 1: the second click did not reach the net.
        QCOMPARE(uygulama->agaDusenSayisi(), once + 1);
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU

    // A file dialog, on a machine running the "C" locale as tests do, shows no English word.
    void dosyaDiyaloguTurkce() KX_KORUMALI
    {
        QTemporaryDir klasor;
        // One folder and one 3000-byte file fill the detail view's name, size, type and date
        // columns.
        QVERIFY(QDir(klasor.path()).mkdir("Yedekler"));
        QFile f(klasor.filePath("rapor.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3000, 'x'));
        f.close();
        QFileDialog d(nullptr, QStringLiteral("Yedek Seç"), klasor.path());
        d.setViewMode(QFileDialog::Detail);
        d.show();
        // The dialog's detail list must be found by this object name; a null pointer fails the
        // test here.
        auto *liste = d.findChild<QTreeView *>("treeView");
        QVERIFY(liste);
        // The file system model loads the folder asynchronously, so the test polls until both
        // entries are there.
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
        // Requiring a Turkish word keeps a dialog with empty texts from passing the English check.
        QVERIFY2(hepsi.contains(QStringLiteral("Klasör")), qPrintable(hepsi));
        static const QStringList ingilizce{"Folder", "File",   "Name",    "Size", "Type", "Date",
                                           "Open",   "Cancel", "Look in", "Jan",  "Feb",  "Mar",
                                           "Apr",    "May",    "Jun",     "Jul",  "Aug",  "Sep",
                                           "Oct",    "Nov",    "Dec",     "AM",   "PM"};
        for (const QString &kelime : ingilizce) {
            // Word boundaries keep short words from matching inside longer ones, e.g. "Mar" inside
            // a word such as "Market".
            const QRegularExpression tam(QStringLiteral("\\b%1\\b").arg(kelime));
            QVERIFY2(!hepsi.contains(tam), qPrintable(kelime + ": " + hepsi));
        }
        d.close();
    }
    KX_KORUMA_SONU
};

int main(int argc, char *argv[])
{
    // Built before the test object, so QCoreApplication::instance() is this KxUygulama during
    // every slot.
    KxUygulama uygulama(argc, argv);
    TstKxUygulama test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kxuygulama.moc"
