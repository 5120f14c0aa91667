/*
 * Checks the login password stored in the "LoginSifre" setting. Each case writes the setting
 * directly or through kxGirisSifresiYaz, then reads it back through kxGirisSifresiVar and
 * kxGirisSifresiDogru. Every case builds its own TestOrtami, so no setting carries over from one
 * case to the next. The cases cover records that mean no password, a salted hash record, a plain
 * number that is rehashed only after a correct entry, and damaged hash records that must keep
 * everyone out.
 */
#include "core/services/girissifresi.h"
#include "core/settings/ayarlar.h"
#include "tests/support/kxtest.h"

class TstGirisSifresi : public QObject
{
    Q_OBJECT

private slots:
    void sifreYok_data();
    void sifreYok();
    void ozetlenirVeDogrulanir();
    void eskiDuzSayiBirKezKabulEdilir();
    void bozukOzetKimseyiAlmaz_data();
    void bozukOzetKimseyiAlmaz();
};

void TstGirisSifresi::sifreYok_data()
{
    QTest::addColumn<QString>("kayit");
    // Every row here means no password: the setting is absent, or "0", or text that is no number.
    QTest::newRow("eksik") << QString();
    QTest::newRow("0") << "0";
    QTest::newRow("sayı değil") << "abc";
}

void TstGirisSifresi::sifreYok() KX_KORUMALI
{
    QFETCH(QString, kayit);
    TestOrtami ortam;
    // The null row writes nothing, so the setting stays absent.
    if (!kayit.isNull())
        kxAyarYaz("LoginSifre", kayit);
    QVERIFY(!kxGirisSifresiVar());
    // With no password set, 0 passes and a real number does not.
    QVERIFY(kxGirisSifresiDogru(0));
    QVERIFY(!kxGirisSifresiDogru(1234));
}
KX_KORUMA_SONU

void TstGirisSifresi::ozetlenirVeDogrulanir() KX_KORUMALI
{
    TestOrtami ortam;
    kxGirisSifresiYaz(4321);
    const QString kayit = kxAyarOku("LoginSifre", "");
    QVERIFY(kayit.startsWith("pbkdf2-sha256$"));
    // The stored record must not show the digits in readable form.
    QVERIFY(!kayit.contains("4321"));
    QVERIFY(kxGirisSifresiVar());
    QVERIFY(kxGirisSifresiDogru(4321));
    QVERIFY(!kxGirisSifresiDogru(4322));
    QVERIFY(!kxGirisSifresiDogru(0));
    kxGirisSifresiYaz(4321); // a fresh salt every time
    QVERIFY(kxAyarOku("LoginSifre", "") != kayit);
}
KX_KORUMA_SONU

void TstGirisSifresi::eskiDuzSayiBirKezKabulEdilir() KX_KORUMALI
{
    TestOrtami ortam;
    kxAyarYaz("LoginSifre", "1907");
    QVERIFY(kxGirisSifresiVar());
    QVERIFY(!kxGirisSifresiDogru(1903));
    // A wrong entry leaves the plain record exactly as it was.
    QCOMPARE(kxAyarOku("LoginSifre", ""), QString("1907"));
    QVERIFY(kxGirisSifresiDogru(1907));
    // Only the correct entry rewrites it as a hash, and the same number still passes against that
    // new hash.
    QVERIFY(kxAyarOku("LoginSifre", "").startsWith("pbkdf2-sha256$"));
    QVERIFY(kxGirisSifresiDogru(1907));
}
KX_KORUMA_SONU

void TstGirisSifresi::bozukOzetKimseyiAlmaz_data()
{
    QTest::addColumn<QString>("kayit");
    QTest::newRow("tuzda kesik") << "pbkdf2-sha256$120000$ab12";
    QTest::newRow("turda kesik") << "pbkdf2-sha256$120000";
    QTest::newRow("fazla parça") << "pbkdf2-sha256$120000$ab$cd$ef";
}

// A damaged stored hash still means a password is set: a cancelled keypad (0) must not pass.
void TstGirisSifresi::bozukOzetKimseyiAlmaz() KX_KORUMALI
{
    QFETCH(QString, kayit);
    TestOrtami ortam;
    kxAyarYaz("LoginSifre", kayit);
    QVERIFY(kxGirisSifresiVar());
    QVERIFY(!kxGirisSifresiDogru(0));
    // The damaged record is neither rewritten nor cleared.
    QCOMPARE(kxAyarOku("LoginSifre", ""), kayit);
}
KX_KORUMA_SONU

QTEST_GUILESS_MAIN(TstGirisSifresi)
#include "tst_girissifresi.moc"
