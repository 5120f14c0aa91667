/*
 * Checks kxTarihHesapla, which maps a mode number, a years-back count, an offset text and a
 * reference time to a new QDateTime. Rows cover each mode, an empty reference standing for now,
 * and malformed offsets that must throw KxHata.
 */
#include "core/base/kxhata.h"
#include "core/text/tarih.h"
#include "tests/support/kxtest.h"

#include <QTest>

class TstTarih : public QObject
{
    Q_OBJECT

private slots:
    void tarihHesapla_data();
    void tarihHesapla();
    void bosReferansSimdidir();
    void bozukFarkHataVerir_data();
    void bozukFarkHataVerir();
};

namespace {
// Builds a local date-time; omitted time parts default to midnight.
QDateTime t(int y, int m, int d, int h = 0, int dk = 0, int sn = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, dk, sn, ms));
}
} // namespace

void TstTarih::tarihHesapla_data()
{
    QTest::addColumn<int>("mod");
    QTest::addColumn<int>("yilGeri");
    QTest::addColumn<QString>("fark");
    QTest::addColumn<QDateTime>("referans");
    QTest::addColumn<QDateTime>("sonuc");
    const QDateTime ref = t(2024, 2, 15, 14, 30, 12, 345);
    // Modes 1 to 7 move to a day, month or year boundary at midnight, with mode 2 giving the day's
    // last millisecond instead. Mode 4 also steps back yilGeri years.
    QTest::newRow("0 aynen") << 0 << 0 << "" << ref << ref;
    QTest::newRow("1 gün başı") << 1 << 0 << "" << ref << t(2024, 2, 15);
    // The end of a day is its last millisecond, so a sale at 23:59:59.500 is still inside "<= end".
    QTest::newRow("2 gün sonu") << 2 << 0 << "" << ref << t(2024, 2, 15, 23, 59, 59, 999);
    QTest::newRow("3 ay başı") << 3 << 0 << "" << ref << t(2024, 2, 1);
    QTest::newRow("4 bir yıl geri") << 4 << 1 << "" << ref << t(2023, 1, 1);
    QTest::newRow("4 bu yıl") << 4 << 0 << "" << ref << t(2024, 1, 1);
    // Mode 5 gives the month's last day, which is 29 February in the leap year 2024.
    QTest::newRow("5 ay sonu artık yıl") << 5 << 0 << "" << ref << t(2024, 2, 29);
    QTest::newRow("5 aralık") << 5 << 0 << "" << t(2023, 12, 31, 23) << t(2023, 12, 31);
    QTest::newRow("6 yıl sonu") << 6 << 0 << "" << ref << t(2024, 12, 31);
    QTest::newRow("7 önceki ay sonu") << 7 << 0 << "" << t(2024, 1, 10) << t(2023, 12, 31);
    // The offset reads sign, then days/months/years, and keeps the time of day; 31 January plus
    // one month is clipped to 29 February.
    QTest::newRow("8 gün sonra ay") << 8 << 0 << "+1/1/0" << t(2024, 1, 31, 10) << t(2024, 3, 1, 10);
    QTest::newRow("8 ay günü kırpar") << 8 << 0 << "+0/1/0" << t(2024, 1, 31, 10) << t(2024, 2, 29, 10);
    QTest::newRow("8 geri ay ve yıl") << 8 << 0 << "-0/1/1" << ref << t(2023, 1, 15, 14, 30, 12, 345);
    QTest::newRow("8 çok haneli yıl") << 8 << 0 << "+0/0/10" << ref << t(2034, 2, 15, 14, 30, 12, 345);
    QTest::newRow("8 geri gün ay başından") << 8 << 0 << "-1/0/0" << t(2024, 3, 1, 8) << t(2024, 2, 29, 8);
    // A sign other than + or - leaves the reference unchanged.
    QTest::newRow("8 işaretsiz aynen") << 8 << 0 << "*1/0/0" << ref << ref;
    QTest::newRow("tanımsız mod aynen") << 9 << 0 << "" << ref << ref;
}

void TstTarih::tarihHesapla() KX_KORUMALI
{
    QFETCH(int, mod);
    QFETCH(int, yilGeri);
    QFETCH(QString, fark);
    QFETCH(QDateTime, referans);
    QFETCH(QDateTime, sonuc);
    QCOMPARE(kxTarihHesapla(mod, yilGeri, fark, referans), sonuc);
}
KX_KORUMA_SONU

void TstTarih::bosReferansSimdidir() KX_KORUMALI
{
    const QDateTime once = QDateTime::currentDateTime();
    const QDateTime bugun = kxTarihHesapla(1, 0, QString(), QDateTime());
    const QDateTime sonra = QDateTime::currentDateTime();
    // Comparing with the dates taken before and after the call keeps the check valid if midnight
    // passes in between.
    QVERIFY(bugun == once.date().startOfDay() || bugun == sonra.date().startOfDay());

    // An empty offset gives now, not the reference.
    const QDateTime simdi = kxTarihHesapla(8, 0, QString(), t(2000, 1, 1));
    QVERIFY(simdi >= once && simdi <= QDateTime::currentDateTime());
}
KX_KORUMA_SONU

void TstTarih::bozukFarkHataVerir_data()
{
    QTest::addColumn<QString>("fark");
    // Each offset has a non-numeric or missing day, month or year part.
    QTest::newRow("gün harf") << "+a/0/0";
    QTest::newRow("ay eksik") << "+1";
    QTest::newRow("yıl yok") << "+1/0/";
    QTest::newRow("yıl harf") << "+1/0/x";
}

void TstTarih::bozukFarkHataVerir() KX_KORUMALI
{
    QFETCH(QString, fark);
    QVERIFY_THROWS_EXCEPTION(KxHata, kxTarihHesapla(8, 0, fark, t(2024, 1, 1)));
}
KX_KORUMA_SONU

QTEST_GUILESS_MAIN(TstTarih)
#include "tst_tarih.moc"
