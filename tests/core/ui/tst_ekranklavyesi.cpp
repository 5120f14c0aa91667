/*
 * Checks the on-screen keyboard widget. Its keys are fetched by name through tus() and clicked
 * while a line edit or a plain text edit holds the focus, and each click must type into that
 * editor without taking the focus away. The sequence covers the one-letter capital key with
 * Turkish casing of i and ı, space, delete, and a change of target editor.
 */
#include "core/ui/ekranklavyesi.h"
#include "core/ui/kxuygulama.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

class TstEkranKlavyesi : public QObject
{
    Q_OBJECT

private slots:
    void odaktakiKutuyaYazar();
};

void TstEkranKlavyesi::odaktakiKutuyaYazar()
{
    QWidget pencere;
    auto *yerlesim = new QVBoxLayout(&pencere);
    auto *ad = new QLineEdit(&pencere);
    auto *memo = new QPlainTextEdit(&pencere);
    auto *klavye = new KxEkranKlavyesi(&pencere);
    yerlesim->addWidget(ad);
    yerlesim->addWidget(memo);
    yerlesim->addWidget(klavye);
    pencere.show();
    QApplication::setActiveWindow(&pencere);
    ad->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&pencere));

    // Clicks the key named tus. A name that finds no button fails the test and shows that name;
    // QVERIFY2 inside the lambda only returns from the lambda.
    auto bas = [&](const QString &tus) {
        QPushButton *d = klavye->tus(tus);
        QVERIFY2(d, qPrintable(tus));
        QTest::mouseClick(d, Qt::LeftButton);
    };
    // Touching a key leaves the focus in the editor; capitals for one letter follow Turkish rules.
    bas("btnBuyukHarf");
    bas("i");
    bas("ş");
    bas("btnBosluk");
    bas("ı");
    bas("2");
    QCOMPARE(ad->text(), QString("İş ı2"));
    QVERIFY(ad->hasFocus());
    bas("btnSil");
    QCOMPARE(ad->text(), QString("İş ı"));
    bas("btnBuyukHarf");
    bas("ı");
    QCOMPARE(ad->text(), QString("İş ıI"));

    memo->setFocus();
    bas("ç");
    bas("ğ");
    QCOMPARE(memo->toPlainText(), QString("çğ"));
    QVERIFY(klavye->minimumHeight() >= 180);
}

int main(int argc, char **argv)
{
    KxUygulama uygulama(argc, argv);
    TstEkranKlavyesi test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ekranklavyesi.moc"
