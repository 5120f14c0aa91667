#include "products/topluguncelleme.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/db/veritabani.h"
#include "core/text/barkod.h"
#include "core/text/bicim.h"
#include "core/text/para.h"
#include "products/urunlistesi.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QVariantList>

#include <cmath>

namespace {

const QString kYildiz = QStringLiteral("*");
// How many products a refusal names.
constexpr int kAdSayisi = 5;

// "*" stands for "empty this field".
QString yildizliDeger(const QString &metin)
{
    return metin == kYildiz ? QString() : metin;
}

int siraNoOku(const QString &metin)
{
    const std::optional<int> deger = kxSiraNoDegeri(metin);
    if (!deger)
        throw KxHata(QStringLiteral("'%1' bir tam sayı değil; Sıra No yazılamadı.").arg(metin));
    return *deger;
}

void hepsineYaz(const QList<int> &idler, const QString &alan, const QVariant &deger)
{
    // The column name is one of the program's own, never the user's text.
    KxSorgu y(nullptr, kxAnaDBAdi);
    y.sqlAta(QStringLiteral("Update tblUrunler Set %1=:%1 Where ID=:ID").arg(alan));
    for (const int id : idler)
        kxParametreleriDoldurCalistir(y, {deger, id}, true);
}

struct YeniFiyat
{
    int id;
    KxKurus fiyat;
};

// The new prices of the products whose price changes; refuses before anything is written when one
// would be negative or above the till's limit.
QList<YeniFiyat> yeniFiyatlar(const QList<int> &idler, const KxTopluGuncelleme &g)
{
    QList<YeniFiyat> sonuc;
    if (g.yuzde == 0 && g.tutar.sifirMi())
        return sonuc;
    if (!std::isfinite(g.yuzde) || std::fabs(g.yuzde) > 1e9)
        throw KxHata(QStringLiteral("Geçerli bir oran ve tutar giriniz !"));
    // The percentage in hundredths: a price changes by whole kuruş, rounded once.
    const qint64 yuzdeYuzde = qRound64(g.yuzde * 100);
    struct Kayit
    {
        KxKurus fiyat;
        QString ad;
    };
    QHash<int, Kayit> urunler;
    urunler.reserve(idler.size());
    {
        // Only the listed products. Their IDs go in bound, a few hundred per statement, so a long list
        // stays under the engines' parameter limits.
        constexpr qsizetype parca = 500;
        KxSorgu sorgu(nullptr, kxAnaDBAdi);
        for (qsizetype i = 0; i < idler.size(); i += parca) {
            const QList<int> dilim = idler.mid(i, parca);
            QStringList yerler;
            for (qsizetype k = 0; k < dilim.size(); ++k)
                yerler << QStringLiteral(":ID") + QString::number(k);
            sorgu.sqlAta(QStringLiteral("Select ID, Fiyati, UrunAdi From tblUrunler Where ID IN (") +
                         yerler.join(QLatin1Char(',')) + QLatin1Char(')'));
            for (qsizetype k = 0; k < dilim.size(); ++k)
                sorgu.parametreAta(int(k), dilim.at(k));
            sorgu.ac();
            for (int r = 0; r < sorgu.kayitSayisi(); ++r)
                urunler.insert(
                    sorgu.deger(r, 0).toInt(),
                    {KxKurus::liradanYaDaSifir(sorgu.deger(r, 1).toDouble()), sorgu.deger(r, 2).toString()});
        }
    }
    QStringList gecersiz;
    int gecersizSayisi = 0;
    sonuc.reserve(idler.size());
    for (const int id : idler) {
        const auto it = urunler.constFind(id);
        if (it == urunler.constEnd())
            continue;
        const KxKurus eski = it->fiyat;
        KxKurus fiyat = eski;
        // A product priced 0 keeps 0 under a percentage; the amount still applies to it.
        if (yuzdeYuzde != 0 && fiyat > KxKurus())
            fiyat += kxYuzdesi(fiyat, yuzdeYuzde);
        fiyat += g.tutar;
        if (!kxFiyatGecerli(fiyat)) {
            if (++gecersizSayisi <= kAdSayisi)
                gecersiz << QStringLiteral("'%1'").arg(it->ad);
            continue;
        }
        if (fiyat != eski)
            sonuc.append({id, fiyat});
    }
    if (gecersizSayisi > 0) {
        QString mesaj =
            QStringLiteral("Bu güncelleme %1 ürünün fiyatını eksiye düşürür ya da %2 sınırını aşar; hiçbir "
                           "değişiklik yapılmadı.\r\n%3")
                .arg(gecersizSayisi)
                .arg(kxSayiBicimle(kxAzamiFiyat, kxParaFormati), gecersiz.join(QStringLiteral(", ")));
        if (gecersizSayisi > kAdSayisi)
            mesaj += QStringLiteral(" ...");
        throw KxHata(mesaj);
    }
    return sonuc;
}

// The running barcodes in list order: the check digit for the EAN types, codes other products use
// skipped (by the barcode rule).
QStringList siraliBarkodlar(const QList<int> &idler, const QString &ilk, const QString &tip)
{
    QSet<int> listede(idler.cbegin(), idler.cend());
    QSet<QString> kullanilan;
    {
        KxSorgu sorgu(nullptr, kxAnaDBAdi);
        sorgu.sqlAta(QStringLiteral("Select ID, Barkodu From tblUrunler Where Barkodu<>''"));
        sorgu.ac();
        for (int r = 0; r < sorgu.kayitSayisi(); ++r) {
            if (!listede.contains(sorgu.deger(r, 0).toInt()))
                kullanilan.insert(kxBarkodAnahtari(sorgu.deger(r, 1).toString()));
        }
    }
    const int uzunluk = tip == QLatin1String("EAN-13") ? 12 : tip == QLatin1String("EAN-8") ? 7 : 0;
    const bool ean = uzunluk > 0;
    QString taban = ean ? kxSayisalTaban(ilk, tip) : ilk;
    if (ean && (taban.size() != uzunluk || kxSonRakamlarBasi(taban) != 0))
        throw KxHata(QStringLiteral("%1 için ilk barkod %2 ya da %3 rakam olmalıdır !")
                         .arg(tip)
                         .arg(uzunluk)
                         .arg(uzunluk + 1));
    QStringList sonuc;
    sonuc.reserve(idler.size());
    for (qsizetype i = 0; i < idler.size(); ++i) {
        QString kod;
        for (;;) {
            kod = ean ? kxEANKontrolHanesi(taban) : taban;
            taban = kxKodArttir(taban);
            if (!kullanilan.contains(kxBarkodAnahtari(kod)))
                break;
        }
        kullanilan.insert(kxBarkodAnahtari(kod));
        sonuc << kod;
    }
    return sonuc;
}

} // namespace

std::optional<int> kxSiraNoDegeri(const QString &metin)
{
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return 0;
    bool tamam = false;
    const int deger = t.toInt(&tamam);
    if (!tamam)
        return std::nullopt;
    return deger;
}

void kxBilgileriGuncelle(const QList<int> &urunIDListesi, const KxTopluGuncelleme &g)
{
    kxSonHataAta(QString());
    // Everything that can be refused is refused before the first write.
    const int siraNo = g.siraNo.isEmpty() ? 0 : siraNoOku(yildizliDeger(g.siraNo));
    QList<int> siraliNolar;
    if (!g.siraNoToplu.isEmpty()) {
        QString metin = g.siraNoToplu;
        for (qsizetype i = 0; i < urunIDListesi.size(); ++i) {
            if (i > 0)
                metin = kxKodArttir(metin);
            siraliNolar << siraNoOku(metin);
        }
    }
    const bool sirali = !g.barkod.isEmpty() && g.barkod != kYildiz && !g.barkodTipiToplu.isEmpty();

    QSqlDatabase db;
    try {
        db = kxIslemBaslat(kxAnaDBAdi);
        // Prices and barcodes are read inside the transaction. On the server a product another till
        // changes after that read then fails this update instead of being overwritten with a price
        // worked out from the old one; the embedded engine refuses such a write by itself.
        if (kxAnaMotor() == KxMotor::PostgreSQL) {
            KxSorgu yalitim(nullptr, kxAnaDBAdi);
            yalitim.sqlAta(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
            yalitim.calistir();
        }
    } catch (const KxHata &h) {
        if (db.isValid())
            db.rollback();
        throw KxHata(QStringLiteral("Güncelleme başlatılamadı: ") + h.mesaj());
    }
    QList<YeniFiyat> fiyatlar;
    QStringList barkodlar;
    try {
        // A refusal here has written nothing: its text goes out as it is.
        fiyatlar = yeniFiyatlar(urunIDListesi, g);
        if (sirali)
            barkodlar = siraliBarkodlar(urunIDListesi, g.barkod, g.barkodTipiToplu);
    } catch (...) {
        db.rollback();
        throw;
    }
    try {
        if (!fiyatlar.isEmpty()) {
            KxSorgu y(nullptr, kxAnaDBAdi);
            y.sqlAta(QStringLiteral("Update tblUrunler Set Fiyati=:yenifiyati Where ID=:ID"));
            for (const YeniFiyat &f : fiyatlar)
                kxParametreleriDoldurCalistir(y, {f.fiyat.lira(), f.id}, true);
        }
        if (!g.grubu.isEmpty())
            hepsineYaz(urunIDListesi, QStringLiteral("Grubu"), yildizliDeger(g.grubu));
        if (!g.birimi.isEmpty())
            hepsineYaz(urunIDListesi, QStringLiteral("Birimi"), yildizliDeger(g.birimi));
        if (!g.barkodTipi.isEmpty())
            hepsineYaz(urunIDListesi, QStringLiteral("OtomatikBarkod"), yildizliDeger(g.barkodTipi));
        if (!g.siraNo.isEmpty())
            hepsineYaz(urunIDListesi, QStringLiteral("SiraNo"), siraNo);
        if (g.goster == 0 || g.goster == 1)
            hepsineYaz(urunIDListesi, QStringLiteral("Goster"),
                       g.goster == 0 ? QStringLiteral("E") : QStringLiteral("H"));
        if (!siraliNolar.isEmpty()) {
            KxSorgu y(nullptr, kxAnaDBAdi);
            y.sqlAta(QStringLiteral("Update tblUrunler Set SiraNo=:SiraNo Where ID=:ID"));
            for (qsizetype i = 0; i < urunIDListesi.size(); ++i)
                kxParametreleriDoldurCalistir(y, {siraliNolar.at(i), urunIDListesi.at(i)}, true);
        }
        if (g.barkod == kYildiz && !g.barkodTipiToplu.isEmpty())
            hepsineYaz(urunIDListesi, QStringLiteral("OtomatikBarkod"), g.barkodTipiToplu);
        // The listed products give up their barcodes first, so a running code may take one of them.
        if (sirali || g.barkod == kYildiz)
            hepsineYaz(urunIDListesi, QStringLiteral("Barkodu"), QString());
        if (sirali) {
            KxSorgu y(nullptr, kxAnaDBAdi);
            y.sqlAta(QStringLiteral(
                "Update tblUrunler Set Barkodu=:Barkodu,OtomatikBarkod=:OtomatikBarkod Where ID=:ID"));
            for (qsizetype i = 0; i < urunIDListesi.size(); ++i)
                kxParametreleriDoldurCalistir(y, {barkodlar.at(i), g.barkodTipiToplu, urunIDListesi.at(i)},
                                              true);
        }
        kxIslemOnayla(db, kxAnaDBAdi);
        kxUrunTablosunuToparla();
    } catch (const KxHata &hata) {
        db.rollback();
        kxSonHataAta(hata.mesaj());
        throw KxHata(QStringLiteral("Güncelleme yapılamadı, hiçbir değişiklik kaydedilmedi.\r\n") +
                     hata.mesaj());
    } catch (...) {
        db.rollback();
        throw;
    }
}
