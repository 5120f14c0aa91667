#include "core/ui/kxtutarkutusu.h"
#include "core/ui/kxuygulama.h"
#include "tests/support/ui/ekrandenetimi.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QVBoxLayout>

class TstTutarKutusu : public QObject
{
    Q_OBJECT

private slots:
    void yapistirilanVeDuzenlenenMetin_data();
    void yapistirilanVeDuzenlenenMetin();
};

// Text that reaches the box other than by a digit key (pasted, from an input method, or an edit of the
// line's own) either becomes the amount or is refused: the box never shows one amount and holds another.
void TstTutarKutusu::yapistirilanVeDuzenlenenMetin_data()
{
    QTest::addColumn<QString>("adim");    // "yapistir:<text>", "ime:<text>" or a key sequence
    QTest::addColumn<qint64>("kurus");    // the amount after the step
    QTest::addColumn<QString>("gorunen"); // the text shown while editing

    QTest::newRow("yapıştır") << "yapistir:150" << qint64(15000) << "150";
    QTest::newRow("yapıştır boşluklu") << "yapistir: 75,5 " << qint64(7550) << "75,5";
    QTest::newRow("yapıştır nokta") << "yapistir:12.25" << qint64(1225) << "12,25";
    QTest::newRow("yapıştır eksi") << "yapistir:-500" << qint64(2000) << "20";
    QTest::newRow("yapıştır binlik") << "yapistir:1.234,50" << qint64(2000) << "20";
    QTest::newRow("yapıştır boşluk binlik") << "yapistir:1 500" << qint64(2000) << "20";
    QTest::newRow("yapıştır yazı") << "yapistir:elli" << qint64(2000) << "20";
    QTest::newRow("giriş yöntemi") << "ime:300" << qint64(30000) << "300";
    QTest::newRow("kes") << "Ctrl+X" << qint64(2000) << "20";
}

void TstTutarKutusu::yapistirilanVeDuzenlenenMetin()
{
    QFETCH(QString, adim);
    QFETCH(qint64, kurus);
    QFETCH(QString, gorunen);

    QWidget pencere;
    auto *yerlesim = new QVBoxLayout(&pencere);
    auto *kutu = new KxTutarKutusu(&pencere);
    yerlesim->addWidget(kutu);
    pencere.show();
    QApplication::setActiveWindow(&pencere);
    kutu->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&pencere));
    kxKisiYazar(kutu, "20");
    QCOMPARE(kutu->tutar(), KxKurus::kurustan(2000));
    kutu->end(false);

    if (adim.startsWith("yapistir:")) {
        QApplication::clipboard()->setText(adim.mid(9));
        kutu->selectAll(); // as after a tap: the pasted amount replaces the one typed
        QTest::keySequence(kutu, QKeySequence::Paste);
    } else if (adim.startsWith("ime:")) {
        // After a tap: the committed text starts a new amount, as typed keys would.
        QTest::mouseClick(kutu, Qt::LeftButton);
        QTest::qWait(1);
        QInputMethodEvent olay;
        olay.setCommitString(adim.mid(4));
        QApplication::sendEvent(kutu, &olay);
    } else {
        kutu->selectAll();
        QTest::keySequence(kutu, QKeySequence(adim));
    }
    QCOMPARE(kutu->tutar(), KxKurus::kurustan(kurus));
    QCOMPARE(kutu->text(), gorunen);
}

int main(int argc, char **argv)
{
    KxUygulama uygulama(argc, argv);
    TstTutarKutusu test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_tutarkutusu.moc"
