#include "products/teraziaktarim.h"

#include "core/base/dosyayaz.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/report/xlsyazici.h"
#include "core/settings/klasorler.h"
#include "core/text/barkod.h"
#include "core/text/bicim.h"
#include "core/text/kodsayfasi.h"
#include "core/text/metin.h"
#include "core/text/para.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <array>
#include <cmath>
#include <functional>

namespace {

// The shortest decimal text of up to 15 significant digits with the regional decimal separator, as
// the general number format writes it (12.5 -> "12,5", 1250 -> "1250").
QString genelSayiMetni(double sayi)
{
    QString metin = QString::number(sayi, 'g', 15);
    return metin.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QString degerMetni(const QVariant &deger)
{
    if (deger.isNull() || !deger.isValid())
        return {};
    if (deger.typeId() == QMetaType::Double || deger.typeId() == QMetaType::Float)
        return genelSayiMetni(deger.toDouble());
    return deger.toString();
}

// A text on one line of the file: a line break or tab of a two-line product name would end the
// product's record early and shift every field after it, so each becomes a blank of its own.
QString tekSatir(QString metin)
{
    for (QChar &c : metin) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return metin;
}

QString urunAdi(const KxVeriKumesi &urunler, int satir)
{
    const QString ad = urunler.deger(satir, QStringLiteral("UrunAdi")).toString();
    return ad.isEmpty() ? QStringLiteral("ID ") + urunler.deger(satir, QStringLiteral("ID")).toString() : ad;
}

// A price in kuruş, rounded as the till rounds; a price no scale can take is refused.
KxKurus fiyat(const KxVeriKumesi &urunler, int satir, const QString &alan)
{
    const QVariant deger = urunler.deger(satir, alan);
    const std::optional<KxKurus> kurus = KxKurus::liradan(deger.toDouble());
    if (!kurus || !kxFiyatGecerli(*kurus))
        throw KxHata(QStringLiteral("'%1' ürününün %2 değeri aktarılamaz: %3")
                         .arg(urunAdi(urunler, satir), alan, deger.toString()));
    return *kurus;
}

// The amount with two decimals and the regional separators (1.234,50), in whole numbers.
QString ikiOndalikli(KxKurus tutar)
{
    const QLocale yerel;
    return yerel.toString(tutar.kurus() / 100) + yerel.decimalPoint() +
           QStringLiteral("%1").arg(tutar.kurus() % 100, 2, 10, QLatin1Char('0'));
}

bool rakamMi(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// True when the piece of a number's text from the start position, of the width, is still that
// number: only leading zeros may be left out before it, and only zeros of the decimals after it.
bool sayiBozulmaz(const QString &sayi, int baslangic, int genislik)
{
    const qsizetype bas = qMax(baslangic, 1) - 1;
    const QString once = sayi.left(bas);
    const QString parca = sayi.mid(bas, genislik);
    const QString sonra = sayi.mid(bas + genislik);
    for (const QChar c : once) {
        if (c != QLatin1Char('0'))
            return false;
    }
    if (sonra.isEmpty())
        return true;
    const QString ondalik = QLocale().decimalPoint();
    if (!parca.contains(ondalik) && !sonra.startsWith(ondalik))
        return false;
    for (const QChar c : sonra) {
        if (rakamMi(c) && c != QLatin1Char('0'))
            return false;
        if (!rakamMi(c) && !ondalik.contains(c))
            return false;
    }
    return true;
}

// The number a PLU stands for ("00012", "012" and "12" are one PLU); a PLU that is no number is
// compared as a barcode.
QString pluAnahtari(const QString &plu)
{
    QString t = plu.trimmed();
    for (const QChar c : std::as_const(t)) {
        if (!rakamMi(c))
            return kxBarkodAnahtari(t);
    }
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    return t;
}

// Products the scale would file under one PLU number: the later would overwrite the earlier. Every
// clash is named, with the way to export them.
void pluDenetle(const KxVeriKumesi &urunler, const std::function<QString(int)> &plu)
{
    QHash<QString, QList<int>> gruplar;
    QStringList sira;
    for (int s = 0; s < urunler.kayitSayisi(); ++s) {
        const QString no = plu(s).trimmed();
        if (no.isEmpty())
            continue;
        const QString anahtar = pluAnahtari(no);
        auto it = gruplar.find(anahtar);
        if (it == gruplar.end()) {
            sira << anahtar;
            it = gruplar.insert(anahtar, {});
        }
        it->append(s);
    }
    QStringList cakisanlar;
    for (const QString &anahtar : std::as_const(sira)) {
        const QList<int> &grup = gruplar.value(anahtar);
        if (grup.size() < 2)
            continue;
        // A line per product: the message window grows by lines, not by wrapped ones.
        for (const int s : grup)
            cakisanlar
                << QStringLiteral("PLU %1: %2 (%3)").arg(anahtar, urunAdi(urunler, s), plu(s).trimmed());
    }
    if (cakisanlar.isEmpty())
        return;
    // Short lines, the way out first: the message window sizes itself by its lines.
    throw KxHata(QStringLiteral("Aynı PLU numarasını alan ürünler var,\r\ndosya yazılmadı. Listeyi süzüp\r\n"
                                "her numaradan tek ürün bırakarak\r\nyeniden aktarınız:\r\n") +
                 cakisanlar.join(QStringLiteral("\r\n")));
}

void alanlariDenetle(const KxVeriKumesi &urunler, const QList<KxTeraziAlani> &alanlar)
{
    for (const KxTeraziAlani &a : alanlar) {
        if (!a.AlanAdi.isEmpty() && urunler.alanIndeksi(a.AlanAdi) < 0)
            throw KxHata(QStringLiteral("Urunler: '%1' adlı alan bulunamadı.").arg(a.AlanAdi));
    }
}

} // namespace

QString kxTeraziAyarDosyasi()
{
    return kxAyarKlasoru() + QStringLiteral("TeraziAyar.txt");
}

QByteArray kxTeraziAyarMetni(const QList<KxTeraziAlani> &alanlar)
{
    QString metin;
    for (const KxTeraziAlani &a : alanlar) {
        if (a.AlanAdi.isEmpty())
            continue;
        metin += a.AlanAdi + QLatin1Char('=') + QString::number(a.Baslangic) + QLatin1Char('|') +
                 QString::number(a.KarakterSayisi) + QStringLiteral("\r\n");
    }
    return kxAnsiKodla(metin);
}

QList<KxTeraziAlani> kxTeraziAyarOku(const QString &yol)
{
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly))
        return {};
    QStringList satirlar = kxAnsiKodCoz(dosya.readAll()).split(QLatin1Char('\n'));
    // The last line break ends the last line; it does not start an empty one.
    if (!satirlar.isEmpty() && satirlar.last().isEmpty())
        satirlar.removeLast();
    QList<KxTeraziAlani> alanlar;
    for (QString satir : satirlar) {
        if (satir.endsWith(QLatin1Char('\r')))
            satir.chop(1);
        const qsizetype esit = satir.indexOf(QLatin1Char('='));
        KxTeraziAlani a;
        a.AlanAdi = esit < 0 ? satir : satir.left(esit);
        QString deger = esit < 0 ? QString() : satir.mid(esit + 1);
        bool tamam = false;
        a.Baslangic = kxCubukOncesi(deger).trimmed().toInt(&tamam);
        if (!tamam)
            a.Baslangic = 0;
        deger.remove(QString::number(a.Baslangic) + QLatin1Char('|'));
        a.KarakterSayisi = deger.trimmed().toInt(&tamam);
        if (!tamam)
            a.KarakterSayisi = 0;
        alanlar.append(a);
    }
    return alanlar;
}

void kxTeraziAyarYaz(const QString &yol, const QList<KxTeraziAlani> &alanlar)
{
    if (QString neden; !kxDosyayaYaz(yol, kxTeraziAyarMetni(alanlar), &neden))
        throw KxHata(QStringLiteral("%1 yazılamadı: %2").arg(yol, neden));
}

void kxTeraziUrunleriOku(const QList<int> &urunIDListesi, KxVeriKumesi &hedef)
{
    KxSorgu &sorgu = kxIsSorgusu1();
    // The IDs go in bound, a few hundred per statement, so a long list stays under the engines'
    // parameter limits. The 0 keeps the list valid when it is empty, so the columns are still known.
    constexpr qsizetype parca = 500;
    bool ilk = true;
    qsizetype i = 0;
    do {
        const QList<int> dilim = urunIDListesi.mid(i, parca);
        QString sql = QStringLiteral("Select * From tblUrunler Where ID IN (0");
        QVariantList degerler;
        for (qsizetype k = 0; k < dilim.size(); ++k) {
            sql += QStringLiteral(",:ID") + QString::number(k);
            degerler.append(dilim.at(k));
        }
        sql += QLatin1Char(')');
        kxSQLDegerlerleAc(sorgu, sql, degerler);
        if (ilk) {
            QList<QMetaType> turler;
            for (int a = 0; a < sorgu.alanSayisi(); ++a)
                turler.append(sorgu.alanTuru(a));
            hedef.kapat();
            hedef.alanlariTanimla(sorgu.alanAdlari(), turler);
            hedef.ac();
            ilk = false;
        }
        for (int s = 0; s < sorgu.kayitSayisi(); ++s)
            hedef.ekle(sorgu.satir(s));
        i += parca;
    } while (i < urunIDListesi.size());
    sorgu.kapat();
    hedef.ilk();
}

QString kxTeraziSatiri(const KxVeriKumesi &urunler, int satir, const QList<KxTeraziAlani> &alanlar, int model)
{
    alanlariDenetle(urunler, alanlar);
    QString metin;
    for (const KxTeraziAlani &a : alanlar) {
        if (a.AlanAdi.isEmpty() || a.KarakterSayisi < 1)
            continue;
        const int alan = urunler.alanIndeksi(a.AlanAdi);
        const QVariant deger = urunler.deger(satir, alan);
        const bool para = kxAlanTuru(a.AlanAdi) == kxAtPara;
        if (para || kxSayiTuruMu(urunler.alanTuru(alan))) {
            // A number cut by the width or the start position is another number ("27489" in four
            // places reads 27,48; 1234 from its second digit reads 234): it is refused, never written.
            QString sayi;
            if (para) {
                const KxKurus k = fiyat(urunler, satir, a.AlanAdi);
                sayi = model == kxTmTEM ? QString::number(k.kurus()) : ikiOndalikli(k);
            } else {
                sayi = degerMetni(deger);
            }
            if (!sayiBozulmaz(sayi, a.Baslangic, a.KarakterSayisi))
                throw KxHata(QStringLiteral("'%1' ürününün %2 değeri (%3) %4. karakterden başlayan %5 "
                                            "karakterlik alana kesilmeden sığmıyor; dosya yazılmadı.")
                                 .arg(urunAdi(urunler, satir), a.AlanAdi, sayi)
                                 .arg(a.Baslangic)
                                 .arg(a.KarakterSayisi));
            metin += kxSabitUzunluk(sayi, a.Baslangic, a.KarakterSayisi, para);
        } else {
            // Texts are cut as the layout says, but a piece with nothing in it carries nothing.
            const QString yazi = tekSatir(degerMetni(deger));
            const QString parca = kxSabitUzunluk(yazi, a.Baslangic, a.KarakterSayisi, false);
            if (!yazi.trimmed().isEmpty() && parca.trimmed().isEmpty())
                throw KxHata(QStringLiteral("'%1' ürününün %2 değerinden (%3) %4. karakterden başlayan %5 "
                                            "karakterlik parça boş kalıyor; dosya yazılmadı.")
                                 .arg(urunAdi(urunler, satir), a.AlanAdi, yazi)
                                 .arg(a.Baslangic)
                                 .arg(a.KarakterSayisi));
            metin += parca;
        }
    }
    return metin;
}

QByteArray kxTeraziMetinDosyasi(const KxVeriKumesi &urunler, const QList<KxTeraziAlani> &alanlar, int model)
{
    if (urunler.kayitSayisi() == 0)
        return {};
    alanlariDenetle(urunler, alanlar);
    // The barcode's piece is what the scale files the product under.
    for (const KxTeraziAlani &a : alanlar) {
        if (a.AlanAdi == QLatin1String("Barkodu") && a.KarakterSayisi > 0)
            pluDenetle(urunler, [&](int s) {
                return kxSabitUzunluk(degerMetni(urunler.deger(s, a.AlanAdi)), a.Baslangic, a.KarakterSayisi,
                                      false);
            });
    }
    QString metin;
    for (int s = 0; s < urunler.kayitSayisi(); ++s)
        metin += kxTeraziSatiri(urunler, s, alanlar, model) + QStringLiteral("\r\n");
    return kxAnsiKodla(metin);
}

QList<QVariantList> kxTeraziSayfasi(const KxVeriKumesi &urunler)
{
    QList<QVariantList> hucreler;
    hucreler.append({QStringLiteral("PLU No"), QStringLiteral("ItemCode"), QStringLiteral("Name1"),
                     QStringLiteral("Barkod No"), QStringLiteral("U/Price")});
    // A missing or empty value leaves its cell empty.
    auto metin = [](const QVariant &deger) {
        const QString m = deger.isNull() ? QString() : deger.toString();
        return m.isEmpty() ? QVariant() : QVariant(m);
    };
    pluDenetle(urunler,
               [&](int s) { return urunler.deger(s, QStringLiteral("Barkodu")).toString().right(5); });
    for (int s = 0; s < urunler.kayitSayisi(); ++s) {
        const QVariant barkod = metin(urunler.deger(s, QStringLiteral("Barkodu")));
        const QVariant plu = metin(barkod.toString().right(5));
        QVariant tutar;
        // The price in kuruş, a whole number.
        if (!urunler.deger(s, QStringLiteral("Fiyati")).isNull())
            tutar = fiyat(urunler, s, QStringLiteral("Fiyati")).kurus();
        hucreler.append({plu, plu, metin(urunler.deger(s, QStringLiteral("UrunAdi"))), barkod, tutar});
    }
    return hucreler;
}

void kxTeraziSayfasiKaydet(const QList<QVariantList> &hucreler, const QString &yol)
{
    KxXlsYazici sayfa(QStringLiteral("Sayfa1"));
    const QList<double> genislikler = {10, 10, 30, 16, 10};
    for (int s = 0; s < genislikler.size(); ++s)
        sayfa.sutunGenisligi(s, genislikler.at(s));
    for (int satir = 0; satir < hucreler.size(); ++satir) {
        for (int sutun = 0; sutun < hucreler.at(satir).size(); ++sutun) {
            const QVariant &deger = hucreler.at(satir).at(sutun);
            if (deger.isValid())
                sayfa.hucre(satir, sutun, deger);
        }
    }
    if (QFileInfo::exists(yol))
        QFile::remove(yol);
    sayfa.kaydet(yol);
}
