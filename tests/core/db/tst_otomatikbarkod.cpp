/*
 * Tests kxOtomatikBarkod, which proposes a product's next barcode for a type, on every engine
 * kxTestMotorlari lists. urunler keeps one TestVeritabani in m_vt, rebuilding it only when the
 * engine changes, and refills tblUrunler with IDs 1, 2, ... in one transaction. Each data row
 * gives stored (barcode, type) pairs, a given barcode, a type, the product's own ID (0 for a new
 * one) and the expected code. otomatikBarkod then checks that the code it got can be stored.
 */
#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/otomatikbarkod.h"
#include "core/db/sqlyardimci.h"
#include "tests/support/kxveritabanitest.h"

#include <QSqlDatabase>
#include <QTest>

#include <memory>

namespace {

using Urunler = QList<std::pair<QString, QString>>;

// Codes 000001 ... 000100 typed by hand: more than one look-up's worth of codes to skip.
Urunler elleYazilanlar(int n)
{
    Urunler r;
    for (int i = 1; i <= n; ++i)
        r.append({QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QString()});
    return r;
}

} // namespace

class TstOtomatikBarkod : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { m_vt.reset(); }
    void otomatikBarkod_data();
    void otomatikBarkod();
    void otomatikBarkodHatasi();

private:
    // One database per engine, emptied for each row.
    void urunler(KxMotor motor, const Urunler &barkodTipleri);
    // The database is kept across rows because the data loop adds every row of one engine before
    // the next, so it is rebuilt once per engine.
    std::unique_ptr<TestVeritabani> m_vt;
};

// A product table holding the given (barcode, type) rows, with IDs 1, 2, ...
void TstOtomatikBarkod::urunler(KxMotor motor, const Urunler &barkodTipleri)
{
    if (!m_vt || m_vt->motor() != motor) {
        // Resetting first destroys the old database before the new one is built; a plain
        // assignment would build the new one first.
        m_vt.reset();
        m_vt = std::make_unique<TestVeritabani>(motor);
    }
    kxTestSqlCalistir("DELETE FROM tblUrunler");
    QSqlDatabase db = kxIslemBaslat(kxAnaDBAdi);
    KxSorgu s;
    s.sqlAta("INSERT INTO tblUrunler (ID, UrunAdi, Barkodu, OtomatikBarkod) VALUES (:i, 'Ürün', :b, :t)");
    for (qsizetype i = 0; i < barkodTipleri.size(); ++i) {
        // IDs start at 1, so urunId 6 in the data is the sixth listed product.
        s.parametreAta(0, int(i + 1));
        s.parametreAta(1, barkodTipleri.at(i).first);
        s.parametreAta(2, barkodTipleri.at(i).second);
        s.calistir();
    }
    kxIslemOnayla(db, kxAnaDBAdi);
}

void TstOtomatikBarkod::otomatikBarkod_data()
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<Urunler>("kayitlar");
    QTest::addColumn<QString>("barkod");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<qint64>("urunId");
    QTest::addColumn<QString>("sonuc");
    const Urunler karisik{{"8690000000050", "EAN-13"}, {"8690000000036", "EAN-13"},
                          {"86900027", "EAN-8"},       {"A-000009", "DİĞER"},
                          {"9999999999999", ""},       {"8690000000999", "EAN-13"}};
    for (const auto &[ad, m] : kxTestMotorlari()) {
        const int motor = int(m);
        auto satir = [&](const char *durum) -> QTestData & {
            return QTest::addRow("%s: %s", ad, durum) << motor;
        };
        satir("ilk EAN-13") << Urunler{} << ""
                            << "EAN-13" << qint64(0) << "8690000000012";
        satir("ilk EAN-8") << Urunler{} << ""
                           << "EAN-8" << qint64(0) << "86900010";
        satir("ilk diğer") << Urunler{} << ""
                           << "CODE39" << qint64(0) << "000001";
        // The serial is the digits between 869 and the check digit: 050, 036 and 999 give 5, 3 and
        // 99, so the next is 100, and 869000000100 gets check digit 2.
        satir("en büyük EAN-13") << karisik << ""
                                 << "EAN-13" << qint64(0) << "8690000001002";
        // Product 6 holds 8690000000999 and its own code does not count, so the maximum is 5; the
        // next is 869000000006 with check digit 7.
        satir("kendi sayılmaz") << karisik << ""
                                << "EAN-13" << qint64(6) << "8690000000067";
        satir("EAN-8 devam") << karisik << ""
                             << "EAN-8" << qint64(0) << "86900034";
        satir("diğer devam") << karisik << ""
                             << "DİĞER" << qint64(0) << "A-000010";
        // A given EAN-13 keeps its first twelve digits and its last digit is recomputed, so 9
        // becomes 2.
        satir("verilen barkod hanesi yenilenir") << karisik << "8690000000019"
                                                 << "EAN-13" << qint64(0) << "8690000000012";
        satir("verilen kısa barkod") << karisik << "86900"
                                     << "EAN-13" << qint64(0) << "86900";
        satir("verilen diğer aynen") << karisik << "XYZ"
                                     << "CODE39" << qint64(0) << "XYZ";
        // The numeric maximum, not the text order: "999999" sorts after "1000000" as text.
        satir("sayısal en büyük") << Urunler{{"1000000", "DİĞER"}, {"999999", "DİĞER"}, {"AB99", "CODE39"}}
                                  << ""
                                  << "DİĞER" << qint64(0) << "1000001";
        // The number after the letter prefix is compared as a number, so AB100 beats AB99.
        satir("ön ekli devam") << Urunler{{"AB99", "CODE39"}, {"AB100", "CODE39"}} << ""
                               << "CODE39" << qint64(0) << "AB101";
        satir("tipsiz boş") << karisik << ""
                            << "" << qint64(0) << "";
        // A code some product holds, typed by hand or of another type, is skipped, in any letter case.
        satir("elle yazılan atlanır") << Urunler{{"4999", "CODE39"}, {"5000", ""}} << ""
                                      << "CODE39" << qint64(0) << "5001";
        // Product 2 is the one holding 5000, so that code is free for it.
        satir("kendi kodunu alabilir") << Urunler{{"4999", "CODE39"}, {"5000", ""}} << ""
                                       << "CODE39" << qint64(2) << "5000";
        // 8690000000029 is stored under CODE39 yet still counts as held, so serial 2 is skipped
        // after 1 and 3 is proposed.
        satir("başka tipteki EAN-13")
            << Urunler{{"8690000000012", "EAN-13"}, {"8690000000029", "CODE39"}} << ""
            << "EAN-13" << qint64(0) << "8690000000036";
        satir("başka tipteki EAN-8") << Urunler{{"86900010", ""}} << ""
                                     << "EAN-8" << qint64(0) << "86900027";
        // a-000010 is held in lower case and A-000011 under another type, so after 9 both 10 and
        // 11 are skipped.
        satir("harf büyüklüğü") << Urunler{{"A-000009", "DİĞER"}, {"a-000010", ""}, {"A-000011", "CODE39"}}
                                << ""
                                << "DİĞER" << qint64(0) << "A-000012";
        satir("i ı İ I bir harf") << Urunler{{"PİL-1", "DİĞER"}, {"pıl-2", ""}} << ""
                                  << "DİĞER" << qint64(0) << "PİL-3";
        satir("yüz elle yazılmış kod") << elleYazilanlar(100) << ""
                                       << "CODE39" << qint64(0) << "000101";
    }
}

void TstOtomatikBarkod::otomatikBarkod() KX_KORUMALI
{
    QFETCH(int, motor);
    QFETCH(Urunler, kayitlar);
    QFETCH(QString, barkod);
    QFETCH(QString, tip);
    QFETCH(qint64, urunId);
    QFETCH(QString, sonuc);
    urunler(KxMotor(motor), kayitlar);
    KxSorgu s;
    s.sqlAta("SELECT 1"); // whatever the work query held is replaced
    // Inside the save's transaction, as the product card runs it.
    QSqlDatabase db = kxIslemBaslat(kxAnaDBAdi);
    const QString yeni = kxOtomatikBarkod(s, barkod, tip, urunId);
    kxIslemOnayla(db, kxAnaDBAdi);
    QCOMPARE(yeni, sonuc);
    QVERIFY(!s.acik());
    // The code it gives can be stored: no product holds it by the barcode rule.
    if (barkod.isEmpty() && !tip.isEmpty()) {
        QString hata;
        kxSQLDegerlerleCalistir(nullptr, "UPDATE tblUrunler SET Barkodu=:b WHERE ID=:i", {yeni, urunId},
                                hata);
        QCOMPARE(hata, QString());
        // With urunId 0 the UPDATE touched no row, so the code is still free and this insert
        // succeeds; otherwise the product now holds the code and the insert must be refused.
        kxSQLDegerlerleCalistir(nullptr, "INSERT INTO tblUrunler (ID, Barkodu) VALUES (999, :b)", {yeni},
                                hata);
        QCOMPARE(hata.isEmpty(), urunId == 0);
    }
}
KX_KORUMA_SONU

void TstOtomatikBarkod::otomatikBarkodHatasi() KX_KORUMALI
{
    // Releases the shared database before this test makes its own.
    m_vt.reset();
    TestVeritabani vt(KxMotor::SQLite);
    kxTestSqlCalistir("ALTER TABLE tblUrunler RENAME TO tblUrunlerYedek");
    KxSorgu s;
    // Cleared so that the check below sees only this call's error.
    kxSonHataAta(QString());
    QVERIFY_THROWS_EXCEPTION(KxHata, kxOtomatikBarkod(s, QString(), "EAN-13", 0));
    QVERIFY2(kxSonHata().contains("tblUrunler"), qPrintable(kxSonHata()));

    // A given barcode needs no look-up, so it still gets its check digit.
    QCOMPARE(kxOtomatikBarkod(s, "869000000001", "EAN-13", 0), QString("8690000000012"));
}
KX_KORUMA_SONU

QTEST_GUILESS_MAIN(TstOtomatikBarkod)
#include "tst_otomatikbarkod.moc"
