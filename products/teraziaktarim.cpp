#include "products/teraziaktarim.h"

#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/report/xlsyazici.h"
#include "core/settings/klasorler.h"
#include "core/text/bicim.h"
#include "core/text/kodsayfasi.h"
#include "core/text/metin.h"
#include "core/text/para.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSaveFile>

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

QString urunAdi(const KxVeriKumesi &urunler, int satir)
{
    const QString ad = urunler.deger(satir, QStringLiteral("UrunAdi")).toString();
    return ad.isEmpty() ? QStringLiteral("ID ") + urunler.deger(satir, QStringLiteral("ID")).toString() : ad;
}

// A price in kuruş, rounded as the till rounds; a price no scale can take is refused.
qlonglong kurus(const KxVeriKumesi &urunler, int satir, const QString &alan)
{
    const double tutar = kxKurusaYuvarla(urunler.deger(satir, alan).toDouble());
    if (!kxFiyatGecerli(tutar))
        throw KxHata(QStringLiteral("'%1' ürününün %2 değeri aktarılamaz: %3")
                         .arg(urunAdi(urunler, satir), alan, urunler.deger(satir, alan).toString()));
    return std::llround(tutar * 100);
}

// Two products the scale would file under one PLU number: the second would overwrite the first.
void pluDenetle(const KxVeriKumesi &urunler, const std::function<QString(int)> &plu)
{
    QHash<QString, int> gorulen;
    for (int s = 0; s < urunler.kayitSayisi(); ++s) {
        const QString no = plu(s).trimmed();
        if (no.isEmpty())
            continue;
        const auto it = gorulen.constFind(no);
        if (it != gorulen.constEnd())
            throw KxHata(
                QStringLiteral("'%1' ve '%2' ürünleri aynı PLU numarasını (%3) alıyor; dosya yazılmadı.")
                    .arg(urunAdi(urunler, *it), urunAdi(urunler, s), no));
        gorulen.insert(no, s);
    }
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
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(kxTeraziAyarMetni(alanlar)) < 0 || !dosya.commit())
        throw KxHata(QStringLiteral("%1 yazılamadı: %2").arg(yol, dosya.errorString()));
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
        if (a.AlanAdi.isEmpty())
            continue;
        const QVariant deger = urunler.deger(satir, a.AlanAdi);
        const bool para = kxAlanTuru(a.AlanAdi) == kxAtPara;
        // A number cut to its leading digits is another number ("27489" in 4 places reads 27,48): a
        // number that does not fit is refused. Texts are taken as the layout cuts them.
        if (para || a.AlanAdi == QLatin1String("ID")) {
            QString sayi;
            if (para) {
                const qlonglong k = kurus(urunler, satir, a.AlanAdi);
                sayi =
                    model == kxTmTEM ? QString::number(k) : kxSayiBicimle(k / 100.0, QStringLiteral(",0.00"));
            } else {
                sayi = degerMetni(deger);
            }
            if (a.KarakterSayisi < 1)
                continue;
            const QString parca = sayi.mid(qMax(a.Baslangic, 1) - 1);
            if (parca.size() > a.KarakterSayisi)
                throw KxHata(
                    QStringLiteral("'%1' ürününün %2 değeri (%3) %4 karakterlik alana sığmıyor; dosya "
                                   "yazılmadı.")
                        .arg(urunAdi(urunler, satir), a.AlanAdi, parca)
                        .arg(a.KarakterSayisi));
            metin += kxSabitUzunluk(sayi, a.Baslangic, a.KarakterSayisi, para);
        } else {
            metin += kxSabitUzunluk(degerMetni(deger), a.Baslangic, a.KarakterSayisi, false);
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
        QVariant fiyat;
        // The price in kuruş, a whole number.
        if (!urunler.deger(s, QStringLiteral("Fiyati")).isNull())
            fiyat = kurus(urunler, s, QStringLiteral("Fiyati"));
        hucreler.append({plu, plu, metin(urunler.deger(s, QStringLiteral("UrunAdi"))), barkod, fiyat});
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
