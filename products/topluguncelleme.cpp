#include "products/topluguncelleme.h"

#include "core/barkod.h"
#include "core/kxdurum.h"
#include "core/kxsorgu.h"
#include "core/sqlyardimci.h"
#include "core/tdm.h"

#include <QVariantList>

namespace {

const QString kYildiz = QStringLiteral("*");

double fiyatOku(KxSorgu &sorgu, int id)
{
    kxSQLDegerlerleAc(sorgu, QStringLiteral("Select Fiyati From tblUrunler Where ID=:ID"), {id});
    const double fiyat = sorgu.bos() ? 0.0 : sorgu.deger(0, 0).toDouble();
    sorgu.kapat();
    return fiyat;
}

void calistir(KxSorgu &sorgu, const QString &sql, const QVariantList &degerler)
{
    QString hata;
    kxSQLDegerlerleCalistir(&sorgu, sql, degerler, hata); // a failure stays in the last error text
}

// "*" stands for "empty this field".
QString yildizliDeger(const QString &metin)
{
    return metin == kYildiz ? QString() : metin;
}

// The order number goes in as an integer; a text that is not one fails like a statement would, so
// neither engine stores text in the integer column.
void siraNoYaz(KxSorgu &sorgu, const QString &siraNo, int id)
{
    const std::optional<int> deger = kxSiraNoDegeri(siraNo);
    if (!deger) {
        kxSonHataAta(QStringLiteral("'%1' bir tam sayı değil; Sıra No yazılamadı.").arg(siraNo));
        return;
    }
    calistir(sorgu, QStringLiteral("Update tblUrunler Set SiraNo=:SiraNo Where ID=:ID"), {*deger, id});
}

void hepsineYaz(KxSorgu &sorgu, const QList<int> &idler, const QString &alan, const QVariant &deger)
{
    // The column name is one of the program's own, never the user's text.
    const QString sql = QStringLiteral("Update tblUrunler Set %1=:%1 Where ID=:ID").arg(alan);
    for (const int id : idler)
        calistir(sorgu, sql, {deger, id});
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
    KxSorgu &sorgu = kxIsSorgusu1();
    const QString fiyatSql = QStringLiteral("Update tblUrunler Set Fiyati=:yenifiyati Where ID=:ID");

    if (g.yuzde != 0) {
        for (const int id : urunIDListesi) {
            const double fiyat = fiyatOku(sorgu, id);
            if (fiyat > 0)
                calistir(sorgu, fiyatSql, {fiyat / 100 * g.yuzde + fiyat, id});
        }
    }
    // After the percentage, so both add up; a product priced 0 still gets the amount.
    if (g.tutar != 0) {
        for (const int id : urunIDListesi)
            calistir(sorgu, fiyatSql, {fiyatOku(sorgu, id) + g.tutar, id});
    }
    if (!g.grubu.isEmpty())
        hepsineYaz(sorgu, urunIDListesi, QStringLiteral("Grubu"), yildizliDeger(g.grubu));
    if (!g.birimi.isEmpty())
        hepsineYaz(sorgu, urunIDListesi, QStringLiteral("Birimi"), yildizliDeger(g.birimi));
    if (!g.barkodTipi.isEmpty())
        hepsineYaz(sorgu, urunIDListesi, QStringLiteral("OtomatikBarkod"), yildizliDeger(g.barkodTipi));
    if (!g.siraNo.isEmpty()) {
        for (const int id : urunIDListesi)
            siraNoYaz(sorgu, yildizliDeger(g.siraNo), id);
    }
    if (g.goster == 0 || g.goster == 1)
        hepsineYaz(sorgu, urunIDListesi, QStringLiteral("Goster"),
                   g.goster == 0 ? QStringLiteral("E") : QStringLiteral("H"));
    if (!g.siraNoToplu.isEmpty()) {
        QString siraNo = g.siraNoToplu;
        for (qsizetype i = 0; i < urunIDListesi.size(); ++i) {
            if (i > 0)
                siraNo = kxKodArttir(siraNo);
            siraNoYaz(sorgu, siraNo, urunIDListesi.at(i));
        }
    }
    // No check digit: the numbers run as typed, whatever the type.
    if (!g.barkod.isEmpty() && !g.barkodTipiToplu.isEmpty()) {
        QString barkod = g.barkod;
        for (qsizetype i = 0; i < urunIDListesi.size(); ++i) {
            if (i > 0)
                barkod = kxKodArttir(barkod);
            calistir(
                sorgu,
                QStringLiteral(
                    "Update tblUrunler Set Barkodu=:Barkodu,OtomatikBarkod=:OtomatikBarkod Where ID=:ID"),
                {barkod, g.barkodTipiToplu, urunIDListesi.at(i)});
        }
    }
    if (g.barkod == kYildiz) {
        for (const int id : urunIDListesi)
            calistir(sorgu, QStringLiteral("Update tblUrunler Set Barkodu='' Where ID=:ID"), {id});
    }
    sorgu.kapat();
}
