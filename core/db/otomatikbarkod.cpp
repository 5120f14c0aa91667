#include "core/db/otomatikbarkod.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/turkcesql.h"
#include "core/db/veritabani.h"
#include "core/text/barkod.h"

#include <QSet>

namespace {

// Candidates looked up per statement: a run of codes typed by hand is skipped in few round trips.
constexpr int kParti = 64;

// Any number, the same in every version: two tills making automatic barcodes take turns.
constexpr qint64 kOtomatikBarkodKilidi = 0x4B4E4241;

void ac(KxSorgu &sorgu)
{
    try {
        sorgu.ac();
    } catch (const KxHata &hata) {
        kxSonHataAta(hata.mesaj());
        throw;
    }
}

// The numerically largest code of the type among the other products, for EAN types without its
// check digit; empty when there is none.
QString enBuyukKod(KxSorgu &sorgu, const QString &barkodTipi, qint64 urunId)
{
    sorgu.kapat();
    // Every code of the type: text order puts "999999" after "1000000".
    sorgu.sqlAta(QStringLiteral("SELECT Barkodu FROM tblUrunler WHERE ID<>:ID AND OtomatikBarkod=:BarkodTipi "
                                "AND Barkodu<>''"));
    sorgu.parametreAta(0, urunId);
    sorgu.parametreAta(1, barkodTipi);
    ac(sorgu);
    QString enBuyuk;
    for (int r = 0; r < sorgu.kayitSayisi(); ++r) {
        const QString taban = kxSayisalTaban(sorgu.deger(r, 0).toString().trimmed(), barkodTipi);
        if (!taban.isEmpty() && (enBuyuk.isEmpty() || kxSayisalKucuk(enBuyuk, taban)))
            enBuyuk = taban;
    }
    sorgu.kapat();
    return enBuyuk;
}

// The keys of those codes that another product holds, of any type and in any letter case.
QSet<QString> kullanilanlar(KxSorgu &sorgu, const QStringList &adaylar, qint64 urunId)
{
    QStringList parametreler;
    for (qsizetype i = 0; i < adaylar.size(); ++i)
        parametreler << QStringLiteral(":K%1").arg(i);
    sorgu.kapat();
    sorgu.sqlAta(QStringLiteral("SELECT Barkodu FROM tblUrunler WHERE ") + kxBarkodListeKosulu(parametreler) +
                 QStringLiteral(" AND ID<>:ID"));
    for (qsizetype i = 0; i < adaylar.size(); ++i)
        sorgu.parametreAta(int(i), adaylar.at(i));
    sorgu.parametreAta(int(adaylar.size()), urunId);
    ac(sorgu);
    QSet<QString> sonuc;
    for (int r = 0; r < sorgu.kayitSayisi(); ++r)
        sonuc.insert(kxBarkodAnahtari(sorgu.deger(r, 0).toString()));
    sorgu.kapat();
    return sonuc;
}

} // namespace

QString kxOtomatikBarkod(KxSorgu &sorgu, const QString &barkod, const QString &barkodTipi, qint64 urunId)
{
    const bool ean13 = barkodTipi == QLatin1String("EAN-13");
    const bool ean8 = barkodTipi == QLatin1String("EAN-8");
    auto kontrolHanesi = [&](const QString &kod) {
        if (ean13)
            return kxEANKontrolHanesi(kod.left(12));
        if (ean8)
            return kxEANKontrolHanesi(kod.left(7));
        return kod;
    };
    if (!barkod.isEmpty() || barkodTipi.isEmpty())
        return kontrolHanesi(barkod);

    kxSonHataAta(QString());
    // Held to the end of the save's transaction, so another till cannot take the same code meanwhile:
    // the server's transaction lock, or the embedded engine's write lock (taken by a write that
    // changes nothing).
    sorgu.kapat();
    if (kxAnaMotor() == KxMotor::PostgreSQL) {
        sorgu.sqlAta(QStringLiteral("SELECT pg_advisory_xact_lock(:k)"));
        sorgu.parametreAta(0, kOtomatikBarkodKilidi);
        ac(sorgu);
    } else {
        sorgu.sqlAta(QStringLiteral("UPDATE tblUrunler SET ID=ID WHERE 0"));
        try {
            sorgu.calistir();
        } catch (const KxHata &hata) {
            kxSonHataAta(hata.mesaj());
            throw;
        }
    }
    sorgu.kapat();
    QString taban = enBuyukKod(sorgu, barkodTipi, urunId);
    if (taban.isEmpty() && barkodTipi.contains(QLatin1String("EAN")))
        taban = kxEANTabani;
    if (ean13)
        taban = taban.left(12);
    else if (ean8)
        taban = taban.left(7);
    // The next code no product holds: a code typed by hand, or given with another type, is skipped.
    for (;;) {
        QStringList adaylar;
        for (int i = 0; i < kParti; ++i) {
            taban = kxKodArttir(taban);
            adaylar << kontrolHanesi(taban);
        }
        const QSet<QString> kullanilan = kullanilanlar(sorgu, adaylar, urunId);
        for (const QString &aday : std::as_const(adaylar)) {
            if (!kullanilan.contains(kxBarkodAnahtari(aday)))
                return aday;
        }
    }
}
