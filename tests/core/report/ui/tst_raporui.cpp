/*
 * Tests the report screens: preparing a template by name in each output mode, exporting to PDF and
 * spreadsheet, printing through a QPrinter, and the preview and designer windows. Dialogs go
 * through the DiyalogKancasi seam. Each test queues its answers with cevapla before the call that
 * asks, and afterwards reads back what was shown, filtered by kind with turdekiler ("mesaj", "ac",
 * "balon", "onizleme", "dizayn"). Each test first builds a TestOrtami and finds exports under its
 * klasor()'s "_Takas" folder. Sample data comes from OrnekSatis, whose data sets must outlive
 * every call that is given its liste().
 */
#include "core/base/kxhata.h"
#include "core/db/verikumesi.h"
#include "core/report/raporortak.h"
#include "core/report/ui/kxraporhazirla.h"
#include "core/report/ui/rapordizayn.h"
#include "core/report/ui/raporonizleme.h"
#include "core/report/ui/raporyazdir.h"
#include "core/settings/ayarlar.h"
#include "core/settings/klasorler.h"
#include "core/ui/kxmesajformu.h"
#include "tests/support/kxtest.h"
#include "tests/support/okuyucu.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>

namespace {

// Builds a named test data set from field names and rows, each row holding values in field order.
std::unique_ptr<KxVeriKumesi> kume(const QString &ad, const QStringList &alanlar,
                                   const QList<QVariantList> &satirlar)
{
    return kxTestKumesi(ad, alanlar, satirlar);
}

// One sale (ID 7, 30,00 paid in cash) with two detail lines that add up to it: 2 × 10 + 1 × 10 =
// 30. The receipt template "fis.fr3" reads both sets.
struct OrnekSatis
{
    std::unique_ptr<KxVeriKumesi> satis = kume(
        "Satis", {"ID", "Tarih", "Aciklama", "AraToplam", "IndirimTutari", "GenelToplam", "TahsilatTipi"},
        {{7, QDateTime(QDate(2024, 5, 17), QTime(18, 30)), "", 30.0, 0.0, 30.0, "Nakit"}});
    std::unique_ptr<KxVeriKumesi> hr = kume("SatisHr", {"UrunAdi", "Miktari", "Fiyati", "Tutari"},
                                            {{"Ekmek", 2.0, 10.0, 20.0}, {"Süt", 1.0, 10.0, 10.0}});
    // Raw pointers into the two owned sets: they are valid only while this OrnekSatis lives.
    QList<KxVeriKumesi *> liste() const { return {satis.get(), hr.get()}; }
};

// The recorded dialogs of one kind, in the order they were recorded; empty when none of that kind
// was shown.
QList<DiyalogKaydi> turdekiler(const QString &tur)
{
    QList<DiyalogKaydi> l;
    for (const DiyalogKaydi &k : DiyalogKancasi::sorulanlar()) {
        if (k.tur == tur)
            l.append(k);
    }
    return l;
}

// The cells of the sheet's row that holds the given text, left to right, as they read.
QStringList satirDegerleri(const KxOkunanSayfa &sayfa, const QString &metin)
{
    // The position of the first cell whose value equals the text; when no cell matches, the
    // fallback {-1, -1} makes the loop collect only cells in row -1.
    const auto yer = sayfa.hucreler.key(metin, {-1, -1});
    QStringList l;
    for (auto i = sayfa.hucreler.cbegin(); i != sayfa.hucreler.cend(); ++i) {
        // Only the row part of the key is compared, so every column of that row is taken, in the
        // container's iteration order.
        if (i.key().first == yer.first)
            l << kxHucreYazimi(i.value());
    }
    return l;
}

// pdftotext's text of a PDF with its lines' runs of spaces made single.
QString pdfMetni(const QString &yol)
{
    QString hata;
    const QString metin = kxPdfMetni(yol, &hata);
    // The error is only logged; the possibly empty text is still returned, so the caller's
    // contains() check fails and prints what was read.
    if (!hata.isEmpty())
        qWarning("%s", qPrintable(hata));
    // simplified() also turns line breaks into single spaces, so a table row split across lines
    // still reads as "Süt 1 10,00 10,00".
    return metin.simplified();
}

int pdfSayfaSayisi(const QByteArray &pdf)
{
    // Each page object is counted once by what follows "/Type /Page": a line end or another key.
    // The page tree's "/Type /Pages" has an "s" there, so none of the three patterns matches it.
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page /"));
}

} // namespace

class TstRaporUi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() KX_KORUMALI
    {
        // A Turkish default locale makes numbers show with a decimal comma, as in "10,00" and
        // "37,5 mm", which the checks below expect.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        qApp->setApplicationDisplayName(QStringLiteral("TORVEN Vedovize Dodod"));
    }
    KX_KORUMA_SONU

    void eksikSablonBosOlusturulur() KX_KORUMALI
    {
        TestOrtami ortam;
        // The plain name gets ".fr3" and lands in the report folder; the new file must hold
        // exactly the empty report.
        kxRaporHazirla("yeni", {}, kxPtNone);
        QVERIFY(QFile::exists(kxRaporKlasoru() + "yeni.fr3"));
        QCOMPARE(kxRaporYukle(kxRaporKlasoru() + "yeni.fr3"), kxBosRapor());
        // A name with a folder runs that path unchanged, without ".fr3".
        const QString ozel = ortam.klasor() + "ozel/sablon";
        kxKlasorHazirla(ortam.klasor() + "ozel");
        kxRaporHazirla(ozel, {}, kxPtNone);
        QVERIFY(QFile::exists(ozel));
        QVERIFY(!QFile::exists(ozel + ".fr3"));
        // The wait notice, closed again (the seam records it; nothing waits on it).
        const auto bildirim = turdekiler("mesaj").first();
        QCOMPARE(bildirim.metin, "Rapor Hazırlanıyor...");
        QCOMPARE(bildirim.baslik, "İşlem Bilgisi");
        // The notice's icon kind, compared as the number the seam records.
        QCOMPARE(bildirim.resimTuru, 4);
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU

    void disaAktarimlar() KX_KORUMALI
    {
        TestOrtami ortam;
        kxVarsayilanRaporlariYaz();
        OrnekSatis s;
        // Each export says where it went (a window: there is no button to point at).
        DiyalogKancasi::cevapla("TAMAM");
        DiyalogKancasi::cevapla("TAMAM");
        kxRaporHazirla("fis.fr3", s.liste(), kxPtPDF);
        // The PDF takes the template's base name; the spreadsheet below keeps ".fr3" and adds
        // ".xls".
        const QString pdf = ortam.klasor() + "_Takas/fis.pdf";
        const QString metin = pdfMetni(pdf);
        // Each piece shows Turkish number and date formats as the PDF prints them, for example 2 ×
        // 10,00 = 20,00 and the total 30,00₺.
        for (const QString &parca :
             QStringList{"SATIŞ FİŞİ", "Fiş No: 7", "17.05.2024 18:30", "Süt 1 10,00 10,00",
                         "Ekmek 2 10,00 20,00", "TOPLAM 30,00₺", "Ödeme Nakit"})
            QVERIFY2(metin.contains(parca), qPrintable(parca + QStringLiteral(" not in: ") + metin));
        kxRaporHazirla("fis.fr3", s.liste(), kxPtXLS);
        const QString xls = ortam.klasor() + "_Takas/fis.fr3.xls";
        QString hata;
        const QList<KxOkunanSayfa> okunan = kxXlsOku(xls, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(okunan.size(), 1);
        // The sheet is named after the report's title, not after the file.
        QCOMPARE(okunan.first().ad, "Satış Fişi");
        // Text cells come back quoted by kxHucreYazimi and numbers bare, with 10.0 written as
        // "10".
        QCOMPARE(satirDegerleri(okunan.first(), "Süt"), (QStringList{"\"Süt\"", "1", "10", "10"}));
        QCOMPARE(satirDegerleri(okunan.first(), "TOPLAM"), (QStringList{"\"TOPLAM\"", "30"}));
        const auto acilanlar = turdekiler("ac");
        // Each export hands its file to the desktop once, PDF first, with the same path its
        // message names.
        QCOMPARE(acilanlar.size(), 2);
        QCOMPARE(acilanlar.at(0).metin, pdf);
        QCOMPARE(acilanlar.at(1).metin, xls);
        QVERIFY(QFileInfo(pdf).isAbsolute());
        QStringList bildirimler;
        for (const DiyalogKaydi &k : turdekiler("mesaj")) {
            if (k.metin.startsWith("Dosya kaydedildi"))
                bildirimler << k.metin + QString::number(k.resimTuru);
        }
        QCOMPARE(bildirimler,
                 (QStringList{"Dosya kaydedildi:\r\n" + pdf + "5", "Dosya kaydedildi:\r\n" + xls + "5"}));

        // Without an extension the name still resolves to "fis.fr3" in the report folder, for both
        // preview and design.
        kxRaporHazirla("fis", s.liste(), kxPtOnizleme);
        kxRaporHazirla("fis", s.liste(), kxPtDizayn);
        QCOMPARE(turdekiler("onizleme").first().metin, kxRaporKlasoru() + "fis.fr3");
        QCOMPARE(turdekiler("onizleme").first().varsayilan.toInt(), 1);
        QCOMPARE(turdekiler("dizayn").first().metin, kxRaporKlasoru() + "fis.fr3");
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU

    // The spreadsheet goes over an executable file at the export's name, whose name says nothing of a
    // program: it keeps the bit, so neither the export nor the preview's export hands it to the desktop.
    void calistirilabilirDisaAktarimAcilmaz() KX_KORUMALI
    {
        TestOrtami ortam;
        kxVarsayilanRaporlariYaz();
        OrnekSatis s;
        // The spreadsheet path the export will write, so the executable file can be placed there
        // first.
        const QString xls = kxRaporXlsYolu("fis.fr3");
        QFile f(xls);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        // Execute bits for the owner; the export writes over the content but, as the test expects,
        // the bits stay.
        QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser));
        // True when the last recorded message is the warning that the spreadsheet is a program
        // file.
        const auto program = [&] {
            const auto mesajlar = turdekiler("mesaj");
            return !mesajlar.isEmpty() &&
                   mesajlar.last().metin.startsWith("\"fis.fr3.xls\" bir program dosyasıdır");
        };
        DiyalogKancasi::cevapla("TAMAM");
        kxRaporHazirla("fis.fr3", s.liste(), kxPtXLS);
        // The shell line is gone: the export wrote the spreadsheet's own bytes over it.
        QVERIFY(kxTestDosyasi(xls).startsWith("\xD0\xCF\x11\xE0"));
        QVERIFY(program());

        // Clears the records of the first export so that the checks below see only the preview's
        // own export.
        DiyalogKancasi::temizle();
        KxRaporOnizleme p(
            kxRaporDuzenle(kxRaporYukle(kxRaporKlasoru() + "fis.fr3"), kxRaporVeriKumeleri(s.liste())),
            "fis.fr3");
        DiyalogKancasi::cevapla("TAMAM");
        p.excelAktar();
        QVERIFY(program());
        // Neither export's file reached the desktop: no "ac" record at all.
        QVERIFY(turdekiler("ac").isEmpty());
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU

    void bozukSablonHataVerirBildirimKapanir() KX_KORUMALI
    {
        TestOrtami ortam;
        QFile f(kxRaporKlasoru() + "bozuk.fr3");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A template cut off in the middle of its markup, so loading it fails.
        f.write("<KxRapor><Sayfa");
        f.close();
        // The real message window: the wait notice is a window on screen until it is closed.
        kxMesajServisiniKur();
        // The guard removes the service even when a check below returns early, so later tests get
        // the seam back.
        const auto kaldir = qScopeGuard([] { kxMesajServisiniKaldir(); });
        QVERIFY_THROWS_EXCEPTION(KxHata, kxRaporHazirla("bozuk.fr3", {}, kxPtOnizleme));
        QVERIFY(turdekiler("onizleme").isEmpty());
        QCOMPARE(turdekiler("mesaj").size(), 1);
        QCOMPARE(turdekiler("mesaj").first().metin, "Rapor Hazırlanıyor...");
        // The notice has no buttons and is answered by nobody; it must close by itself when
        // preparing fails.
        QVERIFY(turdekiler("mesaj").first().butonlar.isEmpty());
        QVERIFY(kxSonMesajFormu().isNull());
        // No top-level window is left visible after the failure; the class name of any that is
        // names the culprit.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->metaObject()->className()));
    }
    KX_KORUMA_SONU

    void postaKipiCevrimdisiyseIptalPdfKalir() KX_KORUMALI
    {
        TestOrtami ortam;
        // An account and a recipient, so the network is the only thing missing.
        kxAyarYaz("SmtpSunucu", "posta.ornek.test", "MAIL");
        kxAyarYaz("GonderenAdres", "kasa@ornek.test", "MAIL");
        kxAyarYaz("SabitAdres", "merkez@ornek.test", "MAIL");
        // A ".invalid" host never resolves, so the connection check fails without reaching a real
        // server.
        kxAyarYaz("PingSunucusu", "yok.invalid", "MAIL");
        kxVarsayilanRaporlariYaz();
        DiyalogKancasi::cevapla("TAMAM");
        // Mail mode gives up quietly with SessizIptal once the connection check fails, after the
        // PDF it would attach is already written.
        QVERIFY_THROWS_EXCEPTION(SessizIptal, kxRaporHazirla("gunsonu.fr3", {}, kxPtMail));
        QVERIFY(pdfMetni(ortam.klasor() + "_Takas/gunsonu.pdf").contains("GÜN SONU RAPORU"));
        // The last message is the connection warning that the queued "TAMAM" answers.
        QCOMPARE(turdekiler("mesaj").last().metin, "İnternet bağlantınızı kontrol ediniz !");
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU

    void pdfYazicisinaBaski() KX_KORUMALI
    {
        TestOrtami ortam;
        kxVarsayilanRaporlariYaz();
        OrnekSatis s;
        const KxHazirRapor fis =
            kxRaporDuzenle(kxRaporYukle(kxRaporKlasoru() + "fis.fr3"), kxRaporVeriKumeleri(s.liste()));
        // A printer whose output is a PDF file, so the printed page can be read back and measured.
        QPrinter yazici(QPrinter::HighResolution);
        yazici.setOutputFormat(QPrinter::PdfFormat);
        const QString yol = ortam.klasor() + "baski.pdf";
        yazici.setOutputFileName(yol);
        kxRaporYazdir(fis, yazici);
        const QByteArray pdf = kxTestDosyasi(yol);
        QCOMPARE(pdfSayfaSayisi(pdf), 1);
        // The paper is the roll's 80 mm (226,77 pt) by the receipt's own length.
        const auto m =
            QRegularExpression(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])").match(QString::fromLatin1(pdf));
        QVERIFY(m.hasMatch());
        // 80 mm × 72 / 25,4 = 226,77 pt; half a point of tolerance absorbs rounding in the PDF.
        QVERIFY(qAbs(m.captured(1).toDouble() - 226.77) < 0.5);
        // The page height follows the prepared page's height in millimetres, converted the same
        // way, not a fixed paper length.
        QVERIFY(qAbs(m.captured(2).toDouble() - fis.sayfalar.first().boyut.height() * 72 / 25.4) < 0.5);
        const QString metin = pdfMetni(yol);
        for (const QString &parca :
             QStringList{"SATIŞ FİŞİ", "Süt 1 10,00 10,00", "TOPLAM 30,00₺", "teşekkür ederiz"})
            QVERIFY2(metin.contains(parca), qPrintable(parca + QStringLiteral(" not in: ") + metin));
    }
    KX_KORUMA_SONU

    // A failed print names the printer and the print system's reason.
    void yaziciHatasiNedenSoyler_data()
    {
        QTest::addColumn<QString>("yaziciAdi");
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("neden");
        // With no file, the printer name is set to one that does not exist; the expected reason is
        // empty, so only the printer part of the message is checked.
        QTest::newRow("no such printer") << "KNSatis-olmayan-yazici"
                                         << ""
                                         << "KNSatis-olmayan-yazici"
                                         << "";
        // A PDF into a folder that does not exist: the printer is named "PDF dosyası" and the
        // reason begins with the path and an opening bracket for the system's own text.
        QTest::newRow("output file not writable") << ""
                                                  << "/olmayan-klasor/baski.pdf"
                                                  << "PDF dosyası"
                                                  << "Çıktı dosyası yazılamıyor: /olmayan-klasor/baski.pdf (";
    }
    void yaziciHatasiNedenSoyler() KX_KORUMALI
    {
        QFETCH(QString, yaziciAdi);
        QFETCH(QString, dosya);
        QFETCH(QString, ad);
        QFETCH(QString, neden);
        TestOrtami ortam;
        kxVarsayilanRaporlariYaz();
        OrnekSatis s;
        const KxHazirRapor fis =
            kxRaporDuzenle(kxRaporYukle(kxRaporKlasoru() + "fis.fr3"), kxRaporVeriKumeleri(s.liste()));
        QPrinter yazici(QPrinter::HighResolution);
        if (!dosya.isEmpty()) {
            yazici.setOutputFormat(QPrinter::PdfFormat);
            yazici.setOutputFileName(dosya);
        } else {
            // The name is given twice: to the QPrinter and, below, to kxRaporYazdir, which names
            // it in the error.
            yazici.setPrinterName(yaziciAdi);
        }
        try {
            kxRaporYazdir(fis, yazici, yaziciAdi);
            // Reached only if printing did not throw.
            QFAIL("printed on a printer that is not there");
        } catch (const KxHata &h) {
            QVERIFY2(h.mesaj().startsWith("Yazıcı başlatılamadı: " + ad + "\r\nNeden: " + neden),
                     qPrintable(h.mesaj()));
            // Something after "Neden: " always.
            QVERIFY(h.mesaj().section("Neden: ", 1).trimmed().size() > 5);
        }
    }
    KX_KORUMA_SONU

    void onizlemePenceresi() KX_KORUMALI
    {
        TestOrtami ortam;
        kxVarsayilanRaporlariYaz();
        QList<QVariantList> satirlar;
        // A hundred products, each priced 1,5 × i, so that the list runs over several pages.
        for (int i = 0; i < 100; ++i)
            satirlar.append({i, QStringLiteral("Ürün %1").arg(i), "Genel", "869", "ADET", 1.5 * i});
        auto u = kume("Urunler", {"ID", "UrunAdi", "Grubu", "Barkodu", "Birimi", "Fiyati"}, satirlar);
        const KxHazirRapor liste = kxRaporDuzenle(kxRaporYukle(kxRaporKlasoru() + "urunlistesi.fr3"),
                                                  kxRaporVeriKumeleri({u.get()}));
        KxRaporOnizleme p(liste, "urunlistesi.fr3");
        p.show();
        // Pages are counted from one here, but sayfaNo counts from zero: the last of 3 pages is 2.
        QCOMPARE(p.sayfaSayisi(), 3);
        QTest::keyClick(&p, Qt::Key_End);
        QCOMPARE(p.sayfaNo(), 2);
        // Page Down on the last page stays there instead of running past the end.
        QTest::keyClick(&p, Qt::Key_PageDown);
        QCOMPARE(p.sayfaNo(), 2);
        QTest::keyClick(&p, Qt::Key_Home);
        QCOMPARE(p.sayfaNo(), 0);
        // The value stored differs from the one given: 100 in, 4,0 out.
        p.yakinlikAta(100);
        QCOMPARE(p.yakinlik(), 4.0);
        // Printing asks for the printer through the seam; the answer names a PDF file here.
        const QString yol = ortam.klasor() + "onizleme.pdf";
        // The answer to the printer question is a file path, so printing writes this PDF.
        DiyalogKancasi::cevapla(yol);
        p.yazdir();
        QCOMPARE(pdfSayfaSayisi(kxTestDosyasi(yol)), 3);
        // The last row, 1,5 × 99 = 148,50₺, shows the third page was printed.
        QVERIFY(pdfMetni(yol).contains("869 Ürün 99 Genel ADET 148,50₺"));
        // With "İPTAL" as the answer nothing is printed; only the dialog answer is used up.
        DiyalogKancasi::cevapla("İPTAL");
        p.yazdir();
        // The preview's export writes into "_Takas" and opens the file as the template export
        // does.
        p.excelAktar();
        const QString xls = ortam.klasor() + "_Takas/urunlistesi.fr3.xls";
        QCOMPARE(turdekiler("ac").last().metin, xls);
        // The path is told at the button, without a window to close.
        QCOMPARE(turdekiler("balon").last().metin, "Dosya kaydedildi:\r\n" + xls);
        QString hata;
        const QList<KxOkunanSayfa> okunan = kxXlsOku(xls, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(okunan.size(), 1);
        QCOMPARE(okunan.first().ad, liste.baslik);
        QCOMPARE(satirDegerleri(okunan.first(), "Ürün 99"),
                 (QStringList{"\"869\"", "\"Ürün 99\"", "\"Genel\"", "\"ADET\"", "148.5"}));
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU

    // When no program takes the file, the user learns that, and where the file is.
    void acilamayanDisaAktarimSoylenir() KX_KORUMALI
    {
        TestOrtami ortam;
        const QString yol = ortam.klasor() + "_Takas/gunsonu.pdf";
        QVERIFY(QDir().mkpath(ortam.klasor() + "_Takas"));
        QFile dosya(yol);
        QVERIFY(dosya.open(QIODevice::WriteOnly));
        dosya.close();
        // A handler whose method does not exist: the desktop refuses to open the file.
        QDesktopServices::setUrlHandler("file", qApp, "yok");
        // The expected warning is declared so that it does not fail the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such method"));
        DiyalogKancasi::cevapla("TAMAM");
        kxDisaAktarilaniAc(yol, qApp);
        KX_BEKLENMEYEN_SORU_YOK();
        // On failure there is no balloon at the button; a message window tells the path instead.
        QVERIFY(turdekiler("balon").isEmpty());
        const DiyalogKaydi k = turdekiler("mesaj").last();
        QCOMPARE(k.metin, "Dosya kaydedildi, ancak açabilecek bir program bulunamadı.\r\n" + yol +
                              "\r\nDosyayı bu klasörden kendiniz açabilirsiniz.");
        // The icon of the failure message, as the seam records its number.
        QCOMPARE(k.resimTuru, 7);
    }
    KX_KORUMA_SONU

    // What prints in red instead of a value is said above the page; a sound report has no such bar.
    void onizlemeSorunlariSoyler() KX_KORUMALI
    {
        KxRapor r = kxBosRapor();
        KxRaporNesnesi bolum;
        bolum.ad = "Oran";
        // An expression that divides by zero, which prints as an error instead of a value.
        bolum.metin = "[10 / 0]";
        bolum.alan = QRectF(0, 0, 40, 6);
        KxRaporBandi baslik;
        baslik.tur = KxBantTuru::RaporBasligi;
        baslik.ad = "Baslik";
        baslik.nesneler = {bolum};
        r.sayfalar[0].bantlar = {baslik};
        KxRaporOnizleme hatali(kxRaporDuzenle(r, {}), "deneme.fr3");
        hatali.show();
        // The bar is found by its object name.
        const auto *cubuk = hatali.findChild<QLabel *>("sorunCubugu");
        QVERIFY(cubuk);
        QVERIFY(cubuk->isVisible());
        QCOMPARE(
            cubuk->text(),
            "Bu raporda düzeltilmesi gereken yerler var:\n• \"Baslik\" bandındaki \"Oran\": Sıfıra bölme");
        // The same report with a valid division: its preview must hide the bar.
        r.sayfalar[0].bantlar[0].nesneler[0].metin = "[10 / 4]";
        KxRaporOnizleme saglam(kxRaporDuzenle(r, {}), "deneme.fr3");
        saglam.show();
        QVERIFY(!saglam.findChild<QLabel *>("sorunCubugu")->isVisible());
    }
    KX_KORUMA_SONU

    // Lengths and sizes typed in the designer read "," and "." as the decimal mark.
    void tasarimKutulariOndalikOkur_data()
    {
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("beklenen");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("nokta") << "Sol kenar"
                               << "37.5" << 37.5 << "37,5 mm";
        QTest::newRow("virgül") << "Sol kenar"
                                << "37,5" << 37.5 << "37,5 mm";
        QTest::newRow("tam sayı") << "Sol kenar"
                                  << "12" << 12.0 << "12,0 mm";
        QTest::newRow("nesne genişliği") << "Genişlik"
                                         << "12.5" << 12.5 << "12,5 mm";
        QTest::newRow("punto") << "Punto"
                               << "10.5" << 10.5 << "10,5";
    }
    void tasarimKutulariOndalikOkur() KX_KORUMALI
    {
        QFETCH(QString, kutu);
        QFETCH(QString, yazilan);
        QFETCH(double, beklenen);
        QFETCH(QString, gorunen);
        TestOrtami ortam;
        const QString yol = kxRaporSablonYolu("yeni.fr3");
        kxRaporHazirla("yeni.fr3", {}, kxPtNone);
        KxRaporDizayn d(yol, {});
        KxDizaynModeli *m = d.model();
        // The page margin boxes are named "... kenar"; the others belong to an object and need one
        // to exist.
        const bool sayfa = kutu.endsWith("kenar");
        if (!sayfa)
            m->nesneEkle(m->bantEkle(KxBantTuru::RaporBasligi), KxNesneTuru::Metin, QRectF(0, 0, 40, 6), "x");
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Boxes are found by object name, the same text as their labels.
        auto *k = d.findChild<QDoubleSpinBox *>(kutu);
        QVERIFY(k);
        k->setFocus();
        k->selectAll();
        // The old value was selected, so the typed text replaces it, and Return confirms it.
        QTest::keyClicks(k, yazilan);
        QTest::keyClick(k, Qt::Key_Return);
        const double okunan = sayfa             ? m->sayfa().solKenar
                              : kutu == "Punto" ? m->seciliNesne()->punto
                                                : m->seciliNesne()->alan.width();
        QCOMPARE(okunan, beklenen);
        // The box shows the Turkish decimal comma with one decimal, and "mm" for lengths but not
        // for the font size.
        QCOMPARE(k->text(), gorunen);
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU

    // A margin typed past the paper is refused at the save, with the reason; the file stays.
    void tasarimYazdirilamayanSablonuKaydetmez() KX_KORUMALI
    {
        TestOrtami ortam;
        const QString yol = kxRaporSablonYolu("yeni.fr3");
        kxRaporHazirla("yeni.fr3", {}, kxPtNone);
        // The file's bytes before the change, to show the refused save leaves it as it was.
        const QByteArray dosya = kxTestDosyasi(yol);
        KxRaporDizayn d(yol, {});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *sol = d.findChild<QDoubleSpinBox *>("Sol kenar");
        sol->setFocus();
        sol->selectAll();
        // 999 mm of left margin plus the 10 mm right margin exceeds the 210 mm paper.
        QTest::keyClicks(sol, "999");
        QTest::keyClick(sol, Qt::Key_Return);
        DiyalogKancasi::cevapla("TAMAM");
        QVERIFY(!d.kaydet());
        KX_BEKLENMEYEN_SORU_YOK();
        const DiyalogKaydi k = turdekiler("mesaj").last();
        QCOMPARE(k.metin, "Rapor şablonu kaydedilmedi:\r\nKenar boşlukları sayfada yazılacak yer bırakmıyor: "
                          "kağıt 210 mm genişliğinde, sol kenar 999 mm, sağ kenar 10 mm.");
        // The refusal's icon number; the save returned false and the file on disk is unchanged.
        QCOMPARE(k.resimTuru, 3);
        QCOMPARE(kxTestDosyasi(yol), dosya);
    }
    KX_KORUMA_SONU

    void tasarimPenceresiFareVeKlavye() KX_KORUMALI
    {
        TestOrtami ortam;
        kxVarsayilanRaporlariYaz();
        OrnekSatis s;
        KxRaporDizayn d(kxRaporKlasoru() + "fis.fr3", kxRaporVeriKumeleri(s.liste()));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        KxDizaynModeli *m = d.model();
        KxDizaynKanvasi *k = d.kanvas();
        // A copy of the second object of the first band, the "Fiş No" text, to compare with after
        // the undo steps.
        const KxRaporNesnesi once = m->sayfa().bantlar.at(0).nesneler.at(1);

        // Drag the "Fiş No" text 10 mm to the right with the mouse: one undo step.
        const QPoint bas = k->nesneAlani(0, 1).center().toPoint();
        // olcek() turns millimetres into canvas pixels, so this is 10 mm to the right.
        const QPoint son = bas + QPoint(qRound(10 * k->olcek()), 0);
        QTest::mousePress(k, Qt::LeftButton, {}, bas);
        for (int i = 1; i <= 5; ++i) {
            // Move events are built by hand so that they carry the pressed left button; the canvas
            // sees a drag in five steps.
            QMouseEvent hareket(QEvent::MouseMove, bas + (son - bas) * i / 5,
                                k->mapToGlobal(bas + (son - bas) * i / 5), Qt::NoButton, Qt::LeftButton,
                                Qt::NoModifier);
            QApplication::sendEvent(k, &hareket);
        }
        QTest::mouseRelease(k, Qt::LeftButton, {}, son);
        QCOMPARE(m->secim(), (KxDizaynModeli::Secim{0, 1}));
        // The pixel steps round, so 0,6 mm of tolerance is allowed.
        QVERIFY(qAbs(m->seciliNesne()->alan.left() - (once.alan.left() + 10)) < 0.6);

        // Arrow keys move by a millimetre; Shift grows it.
        const QRectF a = m->seciliNesne()->alan;
        QTest::keyClick(k, Qt::Key_Down);
        QCOMPARE(m->seciliNesne()->alan.top(), a.top() + 1);
        // Shift+Left shrinks the width by a millimetre instead of moving the object.
        QTest::keyClick(k, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(m->seciliNesne()->alan.width(), a.width() - 1);

        // Three undo steps take back the shrink, the move and the drag, so the whole drag counted
        // as one step.
        m->geriAl();
        m->geriAl();
        m->geriAl();
        QCOMPARE(m->sayfa().bantlar.at(0).nesneler.at(1), once);

        // A tool click adds an object; Delete removes it.
        const int adet = int(m->sayfa().bantlar.at(1).nesneler.size());
        k->aracSec(KxNesneTuru::Dikdortgen);
        // A click 5 pixels inside the second band places the chosen tool's object there.
        QTest::mouseClick(k, Qt::LeftButton, {}, k->bantAlani(1).topLeft().toPoint() + QPoint(5, 5));
        QCOMPARE(m->sayfa().bantlar.at(1).nesneler.size(), adet + 1);
        // The tool is used up by the one click.
        QVERIFY(!k->arac());
        // Delete removes the object just added, which is still selected.
        QTest::keyClick(k, Qt::Key_Delete);
        QCOMPARE(m->sayfa().bantlar.at(1).nesneler.size(), adet);

        // Closing with changes asks; "HAYIR" leaves the file as it was.
        const QByteArray dosya = kxTestDosyasi(kxRaporKlasoru() + "fis.fr3");
        DiyalogKancasi::cevapla("HAYIR");
        // Closing with unsaved changes asks to save; "HAYIR" keeps the file's earlier bytes.
        d.reject();
        QCOMPARE(kxTestDosyasi(kxRaporKlasoru() + "fis.fr3"), dosya);
        QCOMPARE(turdekiler("mesaj").last().metin, "Rapor şablonunda yapılan değişiklikler kaydedilsin mi ?");
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU

    // An expression that cannot be read ends the preview of the designer's tool bar at its own button:
    // the reason is shown, and the designer stays open on the template.
    void tasarimOnizlemesiHatayiGosterir() KX_KORUMALI
    {
        TestOrtami ortam;
        const QString yol = kxRaporSablonYolu("yeni.fr3");
        kxRaporHazirla("yeni.fr3", {}, kxPtNone);
        KxRaporDizayn d(yol, {});
        KxDizaynModeli *m = d.model();
        // "[1 +]" is an expression with its right operand missing, so preparing the preview fails.
        m->nesneEkle(m->bantEkle(KxBantTuru::RaporBasligi), KxNesneTuru::Metin, QRectF(0, 0, 40, 6), "[1 +]");
        QAction *onizleme = nullptr;
        for (QAction *a : d.findChildren<QAction *>()) {
            if (a->text() == "Önizleme")
                onizleme = a;
        }
        QVERIFY(onizleme);
        // Clears the wait notice recorded when the template was made, so only this preview's
        // messages are counted.
        DiyalogKancasi::temizle();
        DiyalogKancasi::cevapla("TAMAM");
        onizleme->trigger();
        KX_BEKLENMEYEN_SORU_YOK();
        // Only the error message is shown, with its icon number; no preview is recorded.
        QCOMPARE(turdekiler("mesaj").size(), 1);
        QVERIFY2(turdekiler("mesaj").first().metin.startsWith("Rapor ifadesi hatalı: [1 +]"),
                 qPrintable(turdekiler("mesaj").first().metin));
        QCOMPARE(turdekiler("mesaj").first().resimTuru, 3);
        QVERIFY(turdekiler("onizleme").isEmpty());
        // The designer's model still holds the band that was added.
        QCOMPARE(m->sayfa().bantlar.size(), 1);
    }
    KX_KORUMA_SONU

    void tasarimKaydedilirVeYenidenYuklenir() KX_KORUMALI
    {
        TestOrtami ortam;
        const QString yol = kxRaporSablonYolu("yeni.fr3");
        kxRaporHazirla("yeni.fr3", {}, kxPtNone);
        KxRaporDizayn d(yol, {});
        KxDizaynModeli *m = d.model();
        const int b = m->bantEkle(KxBantTuru::Ozet);
        m->nesneEkle(b, KxNesneTuru::Metin, QRectF(0, 0, 50, 6), "Toplam [SUM(<rptSatis.\"Tutari\">)]");
        QVERIFY(d.kaydet());
        // Queued to see whether closing asks anything after the save.
        DiyalogKancasi::cevapla("EVET"); // not asked: nothing left unsaved
        d.reject();
        // The answer is still waiting, so closing asked nothing; temizle then drops it.
        QCOMPARE(DiyalogKancasi::bekleyenCevapSayisi(), 1);
        DiyalogKancasi::temizle();
        // The file read back matches the model exactly.
        QCOMPARE(kxRaporYukle(yol), m->rapor());
    }
    KX_KORUMA_SONU

    // A value typed into a box of the panel and not yet confirmed with Enter is part of the template:
    // saved by "Kaydet", and asked about when the designer closes; never dropped while the save says done.
    void tasarimYazilanDegerKaydedilir() KX_KORUMALI
    {
        TestOrtami ortam;
        const QString yol = kxRaporSablonYolu("yeni.fr3");
        kxRaporHazirla("yeni.fr3", {}, kxPtNone);
        {
            KxRaporDizayn d(yol, {});
            d.show();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QAction *kaydet = nullptr;
            for (QAction *a : d.findChildren<QAction *>()) {
                if (a->text() == "Kaydet")
                    kaydet = a;
            }
            QVERIFY(kaydet);
            auto *sol = d.findChild<QDoubleSpinBox *>("Sol kenar");
            sol->setFocus();
            sol->selectAll();
            // Typed but not confirmed: no Return before the save.
            QTest::keyClicks(sol, "25");
            kaydet->trigger();
            KX_BEKLENMEYEN_SORU_YOK();
            QCOMPARE(kxRaporYukle(yol).sayfalar.first().solKenar, 25.0);
            // After saving, the model no longer counts as changed.
            QVERIFY(!d.model()->degisti());
            // A text box of a band likewise.
            d.model()->bantEkle(KxBantTuru::GrupBasligi);
            QLineEdit *kosul = nullptr;
            for (QLineEdit *e : d.findChildren<QLineEdit *>()) {
                // The band condition box is found by the start of its placeholder text.
                if (e->placeholderText().startsWith("ör. rptUrunler"))
                    kosul = e;
            }
            QVERIFY(kosul);
            // The box appears only once the panel updates to the new band, so this waits for it.
            QTRY_VERIFY(kosul->isVisible());
            kosul->setFocus();
            QTest::keyClicks(kosul, "rptUrun.\"Grubu\"");
            kaydet->trigger();
            KX_BEKLENMEYEN_SORU_YOK();
            QCOMPARE(kxRaporYukle(yol).sayfalar.first().bantlar.first().kosul, "rptUrun.\"Grubu\"");
        }
        {
            KxRaporDizayn d(yol, {});
            d.show();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            auto *ust = d.findChild<QDoubleSpinBox *>("Üst kenar");
            ust->setFocus();
            ust->selectAll();
            QTest::keyClicks(ust, "15");
            DiyalogKancasi::cevapla("EVET");
            // Escape closes the designer, which asks about the unconfirmed 15; "EVET" saves it.
            QTest::keyClick(ust, Qt::Key_Escape);
            KX_BEKLENMEYEN_SORU_YOK();
            QCOMPARE(turdekiler("mesaj").last().metin,
                     "Rapor şablonunda yapılan değişiklikler kaydedilsin mi ?");
            QVERIFY(!d.isVisible());
            QCOMPARE(kxRaporYukle(yol).sayfalar.first().ustKenar, 15.0);
        }
    }
    KX_KORUMA_SONU
};

QTEST_MAIN(TstRaporUi)
#include "tst_raporui.moc"
