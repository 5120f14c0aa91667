/*
 * Writes a sale document and its lines straight into tblEvraklar and tblEvrakHareketleri with
 * exactly the given values, skipping the program's own save. The document's ID is read back and
 * stamped on every line row.
 */
#include "tests/support/kayitliveri.h"

#include "core/db/kxsorgu.h"

int kxSatisYaz(const KxYazilanSatis &satis)
{
    KxSorgu s;
    s.sqlAta(
        QStringLiteral("INSERT INTO tblEvraklar (Tarih, Aciklama, AraToplam, IndirimTutari, GenelToplam, "
                       "TahsilatTipi, EvrakTuru) VALUES (:t, :a, :ara, :ind, :genel, :tip, :tur)"));
    // Parameters bind by position, so this order must match the placeholders; EvrakTuru is always
    // "Satış".
    const QVariantList degerler{satis.tarih,       satis.aciklama,     satis.araToplam,        satis.indirim,
                                satis.genelToplam, satis.tahsilatTipi, QStringLiteral("Satış")};
    for (int i = 0; i < degerler.size(); ++i)
        s.parametreAta(i, degerler.at(i));
    s.calistir();
    // The new document's ID is taken as the table's largest ID.
    s.sqlAta(QStringLiteral("SELECT MAX(ID) FROM tblEvraklar"));
    s.ac();
    const int id = s.deger(0, 0).toInt();
    // With no lines, only the document is written.
    for (const KxYazilanSatir &r : satis.satirlar) {
        s.sqlAta(QStringLiteral("INSERT INTO tblEvrakHareketleri (EvrakID, UrunID, Miktari, Fiyati, Tutari) "
                                "VALUES (:e, :u, :m, :f, :t)"));
        const QVariantList satir{id, r.urunId, r.miktar, r.fiyat, r.tutar};
        for (int i = 0; i < satir.size(); ++i)
            s.parametreAta(i, satir.at(i));
        s.calistir();
    }
    return id;
}
