#include "core/base/kxmessages.h"
#include "core/ui/combodoldur.h"
#include "core/ui/kxuygulama.h"
#include "tests/support/kxveritabanitest.h"

#include <QComboBox>
#include <QTest>

namespace {

QStringList ogeler(const QComboBox &kutu)
{
    QStringList l;
    for (int i = 0; i < kutu.count(); ++i)
        l << kutu.itemText(i);
    return l;
}

} // namespace

// The group and unit boxes fill off the screen's thread: the values come as kxComboDoldur gives them.
class TstArkaPlanCombo : public QObject
{
    Q_OBJECT

private slots:
    void sonDoldurmaGecer_data() { kxMotorSatirlari(); }
    void sonDoldurmaGecer();
};

void TstArkaPlanCombo::sonDoldurmaGecer()
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    kxTestSqlCalistir("INSERT INTO tblUrunler (UrunAdi, Grubu, Birimi) VALUES ('a', 'Zeytin', 'KG'), "
                      "('b', 'çay', 'ADET'), ('c', 'Çay', 'ADET'), ('d', 'bakliyat', 'LT')");
    QComboBox kutu;
    kutu.setEditable(true);
    kutu.setEditText("ya");
    // Entering the box twice: the fill asked for last is the one that comes.
    kxComboDoldurArkaPlanda(&kutu, "tblUrunler", "Grubu", QString(), false, true);
    kxComboDoldurArkaPlanda(&kutu, "tblUrunler", "Birimi", QString(), true, true);
    QVERIFY(kxComboDolduruluyor(&kutu));
    QTRY_VERIFY(!kxComboDolduruluyor(&kutu));
    QCOMPARE(ogeler(kutu), (QStringList{"", "ADET", "KG", "LT"}));
    QCOMPARE(kutu.currentText(), QString("ya"));
    kxComboDoldurArkaPlanda(&kutu, "tblUrunler", "Grubu", QString(), false, true);
    QTRY_VERIFY(!kxComboDolduruluyor(&kutu));
    // "çay" and "Çay" make one item (whichever the engine gave first), in the Turkish alphabet.
    const QStringList gruplar = ogeler(kutu);
    QCOMPARE(gruplar.size(), 3);
    QCOMPARE(gruplar.at(0), QString("bakliyat"));
    QVERIFY(gruplar.at(1) == "çay" || gruplar.at(1) == "Çay");
    QCOMPARE(gruplar.at(2), QString("Zeytin"));
    // A statement that fails leaves the items and says why.
    DiyalogKancasi::cevapla("TAMAM");
    kxComboDoldurArkaPlanda(&kutu, "tblUrunler", "Yok", QString(), false, true);
    QTRY_VERIFY(!kxComboDolduruluyor(&kutu));
    QCOMPARE(ogeler(kutu).size(), 3);
    QVERIFY(!DiyalogKancasi::sorulanlar().isEmpty());
    QCOMPARE(DiyalogKancasi::sorulanlar().last().resimTuru, 3);
}

int main(int argc, char **argv)
{
    KxUygulama uygulama(argc, argv);
    TstArkaPlanCombo test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_arkaplancombo.moc"
