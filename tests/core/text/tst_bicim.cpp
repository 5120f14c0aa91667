/*
 * Table-driven checks of the number and text formatting helpers. They cover formatting a double
 * with a pattern string under the Turkish locale, turning that pattern into a spreadsheet number
 * format, choosing a field's type and format from its name, reading a number back out of formatted
 * text, and applying or removing a phone mask. Each _data slot adds rows that its matching slot
 * passes to one helper and compares exactly. initTestCase makes Turkish the default locale before
 * any row runs.
 */
#include "core/text/bicim.h"

#include <QLocale>
#include <QTest>

class TstBicim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void sayiBicimle_data();
    void sayiBicimle();
    void tabloSayiBicimi_data();
    void tabloSayiBicimi();
    void alanTuru_data();
    void alanTuru();
    void sayiAyikla_data();
    void sayiAyikla();
    void maske_data();
    void maske();
};

void TstBicim::sayiBicimle_data()
{
    QTest::addColumn<double>("sayi");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("sonuc");
    // Thousands are grouped with a point and decimals follow a comma; 1.005, stored in binary just
    // under 1.005, still rounds to 1,01, and -2.675 rounds to -2,68.
    QTest::newRow("para") << 1234.5 << kxParaFormati << "1.234,50₺";
    QTest::newRow("para sıfır") << 0.0 << kxParaFormati << "0,00₺";
    QTest::newRow("para eksi") << -1234.5 << kxParaFormati << "-1.234,50₺";
    QTest::newRow("para milyon") << 1234567.891 << kxParaFormati << "1.234.567,89₺";
    QTest::newRow("para yarım yukarı") << 1.005 << kxParaFormati << "1,01₺";
    QTest::newRow("para eksi yarım") << -2.675 << kxParaFormati << "-2,68₺";
    // A value that rounds to zero shows no minus sign.
    QTest::newRow("para eksi sıfıra yuvarlanır") << -0.004 << kxParaFormati << "0,00₺";
    // Rounding carries into a new group: 999.995 gives 1.000,00.
    QTest::newRow("para elde taşar") << 999.995 << kxParaFormati << "1.000,00₺";
    QTest::newRow("miktar") << 1.25 << kxMiktarFormati << "1,25";
    // Optional places drop trailing zeros: 1.25 keeps two, 3 keeps none, and 1234.56789 is rounded
    // to three.
    QTest::newRow("miktar tam") << 3.0 << kxMiktarFormati << "3";
    QTest::newRow("miktar sıfır") << 0.0 << kxMiktarFormati << "0";
    QTest::newRow("miktar üç hane") << 1234.56789 << kxMiktarFormati << "1.234,568";
    QTest::newRow("miktar eksi") << -0.5 << kxMiktarFormati << "-0,5";
    QTest::newRow("oran") << 18.0 << kxOranFormati << "%18,00";
    // In a pattern, ',' turns on grouping, '0' is a required digit and '#' an optional one.
    QTest::newRow("diğer") << 1234.5 << ",0.##"
                           << "1.234,5";
    QTest::newRow("çarpan") << 2.0 << ",0.00"
                            << "2,00";
    QTest::newRow("gruplamasız") << 1234.5 << "0.00"
                                 << "1234,50";
    // With no decimal places, 2.5 rounds to 3.
    QTest::newRow("ondalıksız") << 2.5 << ",0"
                                << "3";
    // Three zeros pad the whole part to three digits.
    QTest::newRow("en az tam hane") << 7.0 << "000"
                                    << "007";
    QTest::newRow("boş format") << 1234.5 << ""
                                << "1234,5";
    // An empty pattern gives the shortest decimal form, so 0.1 + 0.2 prints as 0,3 rather than its
    // full binary value.
    QTest::newRow("boş format kayan nokta") << 0.1 + 0.2 << ""
                                            << "0,3";
}

void TstBicim::sayiBicimle()
{
    QFETCH(double, sayi);
    QFETCH(QString, format);
    QFETCH(QString, sonuc);
    QCOMPARE(kxSayiBicimle(sayi, format), sonuc);
}

// The spreadsheet's format shows what kxSayiBicimle shows: the decimals the number has in the format.
void TstBicim::tabloSayiBicimi_data()
{
    QTest::addColumn<double>("sayi");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("beklenen");
    // 1.234 uses all three optional places, so the spreadsheet format fixes three zeros.
    QTest::newRow("miktar üç hane") << 1.234 << ",0.###"
                                    << "#,##0.000";
    QTest::newRow("miktar tam") << 16.0 << ",0.###"
                                << "#,##0";
    QTest::newRow("miktar bir hane") << 1.5 << ",0.###"
                                     << "#,##0.0";
    // 2.0004 rounds to 2.000 at three places, so no decimals are shown.
    QTest::newRow("miktar yuvarlanır") << 2.0004 << ",0.###"
                                       << "#,##0";
    // Currency and percent signs become quoted literals; fixed places stay fixed even for 25.
    QTest::newRow("para") << 308.38 << ",0.00₺"
                          << "#,##0.00\"₺\"";
    QTest::newRow("tam para") << 25.0 << ",0.00₺"
                              << "#,##0.00\"₺\"";
    QTest::newRow("oran") << 12.5 << "%,0.00"
                          << "\"%\"#,##0.00";
    QTest::newRow("gruplamasız") << 1234.5 << "0.00"
                                 << "0.00";
    QTest::newRow("tam sayı") << 7.0 << "0"
                              << "0";
    // No pattern, or one without digit placeholders, gives an empty format.
    QTest::newRow("biçimsiz") << 1.234 << ""
                              << "";
    QTest::newRow("rakamsız") << 1.0 << "abc"
                              << "";
}

void TstBicim::tabloSayiBicimi()
{
    QFETCH(double, sayi);
    QFETCH(QString, format);
    QFETCH(QString, beklenen);
    QCOMPARE(kxTabloSayiBicimi(sayi, format), beklenen);
}

void TstBicim::alanTuru_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("format");
    // Names with Oran or Derece are rates, and a rate wins over Miktar; the lowercase "oran" row
    // shows the match is case-sensitive.
    QTest::newRow("oran önce") << "MiktarOrani" << int(kxAtOran) << "%,0.00";
    QTest::newRow("küçük oran") << "oran" << int(kxAtDiger) << ",0.##";
    QTest::newRow("Derece") << "IsiDerecesi" << int(kxAtOran) << "%,0.00";
    QTest::newRow("Adet") << "AdetSayisi" << int(kxAtMiktar) << ",0.###";
    QTest::newRow("anahtar") << "UrunID" << int(kxAtAnahtar) << "";
    // BirimFiyatID is money although it ends in ID, so the money rule wins over the key rule; key
    // fields get no format.
    QTest::newRow("para anahtardan önce") << "BirimFiyatID" << int(kxAtPara) << ",0.00₺";
    QTest::newRow("Maas") << "MaasTutari" << int(kxAtPara) << ",0.00₺";
    QTest::newRow("Carpan") << "Carpan" << int(kxAtCarpan) << ",0.00";
    QTest::newRow("diğer") << "SiraNo" << int(kxAtDiger) << ",0.##";
}

void TstBicim::alanTuru()
{
    QFETCH(QString, ad);
    QFETCH(int, tur);
    QFETCH(QString, format);
    QCOMPARE(kxAlanTuru(ad), tur);
    QCOMPARE(kxAlanFormati(ad), format);
}

void TstBicim::sayiAyikla_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<double>("sayi");
    // Grouping points and the currency and percent signs are dropped.
    QTest::newRow("para") << "1.234,56₺" << 1234.56;
    // The minus sign is dropped with the other non-digits, so -5 yields 5.
    QTest::newRow("eksi işareti düşer") << "-5" << 5.0;
    QTest::newRow("oran") << "%18,00" << 18.0;
    QTest::newRow("boş") << "" << 0.0;
    // Two commas make the text unreadable, and 0 is returned, as for empty text or text with no
    // digits.
    QTest::newRow("iki virgül") << "1,2,3" << 0.0;
    QTest::newRow("rakamsız") << "abc" << 0.0;
}

void TstBicim::sayiAyikla()
{
    QFETCH(QString, metin);
    QFETCH(double, sayi);
    QCOMPARE(kxSayiAyikla(metin), sayi);
}

void TstBicim::maske_data()
{
    QTest::addColumn<QString>("deger");
    QTest::addColumn<QString>("gosterim");
    // Ten digits fill the phone mask; fewer leave _ in the empty places.
    QTest::newRow("tam") << "5321234567"
                         << "(532) 123 45 67";
    QTest::newRow("eksik") << "532"
                           << "(532) ___ __ __";
    QTest::newRow("boş") << ""
                         << "";
    // Older rows typed with a leading 0 or with blanks must not lose a digit on screen.
    QTest::newRow("sığmaz") << "05321234567"
                            << "05321234567";
    QTest::newRow("rakam değil") << "0532 123 45"
                                 << "0532 123 45";
}

void TstBicim::maske()
{
    QFETCH(QString, deger);
    QFETCH(QString, gosterim);
    QCOMPARE(kxMaskeliMetin(deger, kxTelefonMaskesi), gosterim);
    // Unmasking is checked only where masking changed the text, and it must give back the original
    // digits.
    if (gosterim != deger)
        QCOMPARE(kxMaskesizMetin(gosterim, kxTelefonMaskesi), deger);
    // Qt input mask syntax: 0 for a required digit, and _ after ';' as the blank character.
    QCOMPARE(kxQtGirisMaskesi(kxTelefonMaskesi), QString("(000) 000 00 00;_"));
    // Spaces and mask characters are dropped, leaving only the typed digits.
    QCOMPARE(kxMaskesizMetin("(532) 1  ", kxTelefonMaskesi), QString("5321"));
}

QTEST_GUILESS_MAIN(TstBicim)
#include "tst_bicim.moc"
