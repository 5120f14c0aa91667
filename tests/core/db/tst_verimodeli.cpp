/*
 * Checks two things. First, that kxAlanlariFormatla gives the fields of a KxVeriKumesi display
 * formats and input masks chosen by field name. Second, that KxVeriModeli shows those fields as
 * formatted text under the Turkish default locale, while still giving raw values for editing and
 * aligning by field type. The locale is set once in initTestCase because the expected separators
 * and currency sign depend on it.
 */
#include "core/db/verikumesi.h"
#include "core/db/verimodeli.h"
#include "core/text/bicim.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QTest>

class TstVeriModeli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void alanlariFormatla();
    void modelBicimliGosterir();
};

void TstVeriModeli::alanlariFormatla()
{
    KxVeriKumesi v;
    const QMetaType d(QMetaType::Double), i(QMetaType::LongLong), m(QMetaType::QString);
    v.alanlariTanimla({"EvrakNumarasi", "SatisFiyati", "TelefonNumarasi", "CepTelefon", "Fax", "ID", "Miktar",
                       "Aciklama", "EvrakID"},
                      {i, d, m, m, m, i, d, m, i});
    v.alanFormatiAta("EvrakNumarasi", "000");
    kxAlanlariFormatla(v);
    QCOMPARE(v.alanFormati("EvrakNumarasi"), QString("000")); // "Numara" keeps its own format
    QCOMPARE(v.alanFormati("SatisFiyati"), kxParaFormati);
    // TelefonNumarasi gets no mask while CepTelefon and Fax do, so the mask does not go to every
    // name that contains "Telefon".
    QCOMPARE(v.alanMaskesi("TelefonNumarasi"), QString());
    QCOMPARE(v.alanMaskesi("CepTelefon"), kxTelefonMaskesi);
    QCOMPARE(v.alanMaskesi("Fax"), kxTelefonMaskesi);
    // ID and EvrakID are integers and get no format.
    QCOMPARE(v.alanFormati("ID"), QString());
    QCOMPARE(v.alanFormati("EvrakID"), QString());
    QCOMPARE(v.alanFormati("Miktar"), kxMiktarFormati);
    QCOMPARE(v.alanFormati("Aciklama"), QString());
    QCOMPARE(v.alanMaskesi("SatisFiyati"), QString());
}

void TstVeriModeli::modelBicimliGosterir()
{
    KxVeriKumesi v;
    v.alanlariTanimla({"ID", "UrunAdi", "SatisFiyati", "Miktar", "Telefon"},
                      {QMetaType(QMetaType::LongLong), QMetaType(QMetaType::QString),
                       QMetaType(QMetaType::Double), QMetaType(QMetaType::Double),
                       QMetaType(QMetaType::QString)});
    v.ac();
    v.ekle({12345, "Çay", 1234.5, 1.25, "5321234567"});
    v.ekle({7, "Su", QVariant(), 2.0, QVariant()});
    kxAlanlariFormatla(v);
    KxVeriModeli model(&v);
    // QAbstractItemModelTester checks the model's index, row and column consistency and reports
    // any breach as a QtTest failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Under the Turkish locale 1234.5 shows as "1.234,50₺", with dot grouping and comma decimals.
    // The ten-digit phone number is shown in the mask's groups.
    const QStringList beklenen{"12345", "Çay", "1.234,50₺", "1,25", "(532) 123 45 67"};
    for (int k = 0; k < beklenen.size(); ++k)
        QCOMPARE(model.data(model.index(0, k)).toString(), beklenen.at(k));
    // EditRole returns the stored double, not the formatted text.
    QCOMPARE(model.data(model.index(0, 2), Qt::EditRole), QVariant(1234.5));
    QCOMPARE(model.data(model.index(1, 2)).toString(), QString()); // null shows blank, not 0,00₺
    QCOMPARE(model.data(model.index(0, 2), Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignLeft | Qt::AlignVCenter));
}

QTEST_GUILESS_MAIN(TstVeriModeli)
#include "tst_verimodeli.moc"
