#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/otomatikbarkod.h"
#include "tests/support/kxtest.h"

#include <QLocale>
#include <QSqlDatabase>
#include <QTest>

class TstOtomatikBarkod : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void otomatikBarkod_data();
    void otomatikBarkod();
    void otomatikBarkodHatasi();

private:
    void urunler(const QList<std::pair<QString, QString>> &barkodTipleri);
};

void TstOtomatikBarkod::initTestCase() KX_KORUMALI
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kxAnaDBAdi);
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
}
KX_KORUMA_SONU

// A fresh product table holding the given (barcode, type) rows, with IDs 1, 2, ...
void TstOtomatikBarkod::urunler(const QList<std::pair<QString, QString>> &barkodTipleri)
{
    KxSorgu s;
    s.sqlAta("DROP TABLE IF EXISTS tblUrunler");
    s.calistir();
    s.sqlAta(
        "CREATE TABLE tblUrunler (ID INTEGER PRIMARY KEY AUTOINCREMENT, Barkodu TEXT, OtomatikBarkod TEXT)");
    s.calistir();
    s.sqlAta("INSERT INTO tblUrunler (Barkodu, OtomatikBarkod) VALUES (:b, :t)");
    for (const auto &[barkod, tip] : barkodTipleri) {
        s.parametreAta(0, barkod);
        s.parametreAta(1, tip);
        s.calistir();
    }
}

void TstOtomatikBarkod::otomatikBarkod_data()
{
    using Urunler = QList<std::pair<QString, QString>>;
    QTest::addColumn<Urunler>("kayitlar");
    QTest::addColumn<QString>("barkod");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<qint64>("urunId");
    QTest::addColumn<QString>("sonuc");
    const Urunler karisik{{"8690000000050", "EAN-13"}, {"8690000000036", "EAN-13"},
                          {"86900027", "EAN-8"},       {"A-000009", "DİĞER"},
                          {"9999999999999", ""},       {"8690000000999", "EAN-13"}};
    QTest::newRow("ilk EAN-13") << Urunler{} << ""
                                << "EAN-13" << qint64(0) << "8690000000012";
    QTest::newRow("ilk EAN-8") << Urunler{} << ""
                               << "EAN-8" << qint64(0) << "86900010";
    QTest::newRow("ilk diğer") << Urunler{} << ""
                               << "CODE39" << qint64(0) << "000001";
    QTest::newRow("en büyük EAN-13") << karisik << ""
                                     << "EAN-13" << qint64(0) << "8690000001002";
    QTest::newRow("kendi sayılmaz") << karisik << ""
                                    << "EAN-13" << qint64(6) << "8690000000067";
    QTest::newRow("EAN-8 devam") << karisik << ""
                                 << "EAN-8" << qint64(0) << "86900034";
    QTest::newRow("diğer devam") << karisik << ""
                                 << "DİĞER" << qint64(0) << "A-000010";
    QTest::newRow("verilen barkod hanesi yenilenir") << karisik << "8690000000019"
                                                     << "EAN-13" << qint64(0) << "8690000000012";
    QTest::newRow("verilen kısa barkod") << karisik << "86900"
                                         << "EAN-13" << qint64(0) << "86900";
    QTest::newRow("verilen diğer aynen") << karisik << "XYZ"
                                         << "CODE39" << qint64(0) << "XYZ";
    // The numeric maximum, not the text order: "999999" sorts after "1000000" as text.
    QTest::newRow("sayısal en büyük")
        << Urunler{{"1000000", "DİĞER"}, {"999999", "DİĞER"}, {"AB99", "CODE39"}} << ""
        << "DİĞER" << qint64(0) << "1000001";
    QTest::newRow("ön ekli devam") << Urunler{{"AB99", "CODE39"}, {"AB100", "CODE39"}} << ""
                                   << "CODE39" << qint64(0) << "AB101";
    QTest::newRow("tipsiz boş") << karisik << ""
                                << "" << qint64(0) << "";
}

void TstOtomatikBarkod::otomatikBarkod() KX_KORUMALI
{
    using Urunler = QList<std::pair<QString, QString>>;
    QFETCH(Urunler, kayitlar);
    QFETCH(QString, barkod);
    QFETCH(QString, tip);
    QFETCH(qint64, urunId);
    QFETCH(QString, sonuc);
    urunler(kayitlar);
    KxSorgu s;
    s.sqlAta("SELECT 1"); // whatever the work query held is replaced
    QCOMPARE(kxOtomatikBarkod(s, barkod, tip, urunId), sonuc);
    QVERIFY(!s.acik());
}
KX_KORUMA_SONU

void TstOtomatikBarkod::otomatikBarkodHatasi() KX_KORUMALI
{
    KxSorgu s;
    s.sqlAta("DROP TABLE IF EXISTS tblUrunler");
    s.calistir();
    kxSonHataAta(QString());
    QVERIFY_THROWS_EXCEPTION(KxHata, kxOtomatikBarkod(s, QString(), "EAN-13", 0));
    QVERIFY2(kxSonHata().contains("tblUrunler"), qPrintable(kxSonHata()));

    // A given barcode needs no look-up, so it still gets its check digit.
    QCOMPARE(kxOtomatikBarkod(s, "869000000001", "EAN-13", 0), QString("8690000000012"));
}
KX_KORUMA_SONU

QTEST_GUILESS_MAIN(TstOtomatikBarkod)
#include "tst_otomatikbarkod.moc"
