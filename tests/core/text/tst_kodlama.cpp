/*
 * Checks that kxKodCoz undoes kxKodla for a range of strings, and pins down the encoded form
 * itself. Encoding first replaces "0" with a bracketed token. It then shifts each UTF-16 code unit
 * down by 16, modulo 0x10000. Decoding turns a "[NKT]" token back into a dot.
 */
#include "core/text/kodlama.h"

#include <QTest>

class TstKodlama : public QObject
{
    Q_OBJECT

private slots:
    void gidisDonus_data();
    void gidisDonus();
    void kaydirma();
    void jetonMetniNoktaOlur();
};

void TstKodlama::gidisDonus_data()
{
    QTest::addColumn<QString>("metin");
    QTest::newRow("boş") << QString();
    QTest::newRow("parola") << QString("Şifre!0?/\\+-&%^=*_#.,;:'\"");
    QTest::newRow("türkçe") << QString("ĞÜŞİÖÇğüşöçı 100");
    QTest::newRow("uzun") << QString(300, QChar('a'));
    QTest::newRow("alt kodlar") << QString(QChar(0x0005)) + QChar(0x000F) + QChar(0xFFFF);
}

void TstKodlama::gidisDonus()
{
    QFETCH(QString, metin);
    QCOMPARE(kxKodCoz(kxKodla(metin)), metin);
}

void TstKodlama::kaydirma()
{
    QCOMPARE(kxKodla(QString()), QString());
    // 0x0005 minus 16 wraps round to 0xFFF5, and the next check wraps it back up.
    QCOMPARE(kxKodla(QString(QChar(0x0005))), QString(QChar(0xFFF5)));
    QCOMPARE(kxKodCoz(QString(QChar(0xFFF5))), QString(QChar(0x0005)));
    // "0" becomes its token first, then every code unit moves down by 16.
    QString beklenen;
    for (QChar c : QString("A[TRX3]"))
        beklenen += QChar(c.unicode() - 16);
    QCOMPARE(kxKodla("A0"), beklenen);
    const QString uzun = kxKodla(QString(300, QChar('a')));
    QCOMPARE(uzun, QString(300, QChar('a' - 16)));
}

void TstKodlama::jetonMetniNoktaOlur()
{
    QString kodlu;
    // The input is built already shifted, so only the decoder's token handling is under test.
    for (QChar c : QString("a[NKT]b"))
        kodlu += QChar(c.unicode() - 16);
    QCOMPARE(kxKodCoz(kodlu), QString("a.b"));
}

QTEST_GUILESS_MAIN(TstKodlama)
#include "tst_kodlama.moc"
