#include "products/topluguncelleme.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/arkaplansorgu.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlite_turkce.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/db/veritabani.h"
#include "core/text/barkod.h"
#include "core/text/bicim.h"
#include "core/text/para.h"
#include "products/urunlistesi.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>
#include <QtEndian>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Runs a statement (":name" parameters, values by name) on the update's connection and hands back the query
// to read; throws KxHata with the engine's reason.
using Degerler = QHash<QString, QVariant>; // by the name after ':', in lower case
using Yurutucu = std::function<QSqlQuery(const QString &sql, const Degerler &degerler)>;

// A refusal of the input before the first write goes out as it is; a failure of the database says that
// nothing was kept.
struct Reddedildi
{
    QString mesaj;
};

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

// The running barcodes in list order: the check digit for the EAN types, codes other products use
// skipped (by the barcode rule).
QStringList siraliBarkodlar(const Yurutucu &y, const QList<int> &idler, const QString &ilk,
                            const QString &tip)
{
    QSet<int> listede(idler.cbegin(), idler.cend());
    QSet<QString> kullanilan;
    {
        QSqlQuery sorgu = y(QStringLiteral("Select ID, Barkodu From tblUrunler Where Barkodu<>''"), {});
        while (sorgu.next()) {
            if (!listede.contains(sorgu.value(0).toInt()))
                kullanilan.insert(kxBarkodAnahtari(sorgu.value(1).toString()));
        }
    }
    const int uzunluk = tip == QLatin1String("EAN-13") ? 12 : tip == QLatin1String("EAN-8") ? 7 : 0;
    const bool ean = uzunluk > 0;
    QString taban = ean ? kxSayisalTaban(ilk, tip) : ilk;
    if (ean && (taban.size() != uzunluk || kxSonRakamlarBasi(taban) != 0))
        throw Reddedildi{QStringLiteral("%1 için ilk barkod %2 ya da %3 rakam olmalıdır !")
                             .arg(tip)
                             .arg(uzunluk)
                             .arg(uzunluk + 1)};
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

namespace {

QString hataMetni(const QSqlError &hata)
{
    const QString metin = hata.databaseText().isEmpty() ? hata.text() : hata.databaseText();
    return metin.trimmed();
}

Yurutucu yurutucu(const QSqlDatabase &db, bool ana)
{
    const bool gomulu = kxSQLiteTutamaci(db) != nullptr;
    return [db, ana, gomulu](const QString &sql, const Degerler &degerler) {
        QStringList adlar;
        const QString metin = KxSorgu::konumsalSql(sql, &adlar);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // A statement without values is sent as it is: the server prepares no SET or DDL.
        bool tamam = adlar.isEmpty() ? q.exec(metin) : q.prepare(metin);
        if (tamam && !adlar.isEmpty()) {
            for (int k = 0; k < adlar.size(); ++k) {
                const QVariant deger = degerler.value(adlar.at(k).toLower());
                q.bindValue(k, gomulu ? KxSorgu::sqliteDegeri(deger) : deger);
            }
            tamam = q.exec();
        }
        if (!tamam) {
            // Only the main connection is the program's to mark lost; a worker's opens again by itself.
            if (ana && kxBaglantiKoptuMu(db, q.lastError()))
                kxBaglantiKoptu(db.connectionName(), hataMetni(q.lastError()));
            throw KxHata(hataMetni(q.lastError()));
        }
        return q;
    };
}

// A price in kuruş as the program reads it (a stored value beyond any sum counts as 0).
const QString kEskiKurus = QStringLiteral(
    "CAST(CASE WHEN abs(coalesce(tblUrunler.Fiyati,0)) < 1e13 THEN round(coalesce(tblUrunler.Fiyati,0)*100) "
    "ELSE 0 END AS bigint)");

// The new price in kuruş, with only the parts asked for: the percentage in hundredths split so no
// product overflows 64 bits (:q whole units of 10000ths, :r the rest, :h half a unit with the sign,
// rounding halves away from zero), a product priced 0 or below keeping its price under it, and then
// the amount :t. A stored price already beyond the till's limit under a percentage gives -1, refused
// like any other out of range.
QString yeniKurus(bool yuzde, bool tutar)
{
    const QString k = kEskiKurus;
    QString ifade = k;
    if (yuzde)
        ifade = QStringLiteral(
                    "CASE WHEN %1 > CAST(:azami AS bigint) THEN -1 WHEN %1 > 0 THEN %1 + %1*CAST(:q AS "
                    "bigint) + (%1*CAST(:r AS bigint) + CAST(:h AS bigint))/10000 ELSE %1 END")
                    .arg(k);
    if (tutar)
        ifade = QLatin1Char('(') + ifade + QStringLiteral(") + CAST(:t AS bigint)");
    return QLatin1Char('(') + ifade + QLatin1Char(')');
}

// The listed products, once each, as a temporary table of the transaction: ID, and the running order
// number and barcode it gets. The IDs go in by key order, which the engines take fastest.
void listeyiYaz(const Yurutucu &y, bool pg, const QList<int> &idler, const QList<int> &nolar,
                const QStringList &barkodlar)
{
    if (pg) {
        y(QStringLiteral("CREATE TEMP TABLE kxListe (ID int NOT NULL, SiraNo int, Barkodu varchar(20)) ON "
                         "COMMIT DROP"),
          {});
    } else {
        y(QStringLiteral("DROP TABLE IF EXISTS temp.kxListe"), {});
        y(QStringLiteral("CREATE TEMP TABLE kxListe (ID INTEGER PRIMARY KEY, SiraNo INTEGER, Barkodu TEXT)"),
          {});
    }
    // A repeated ID takes the values of its last place, as written in turn.
    QHash<int, qsizetype> son;
    son.reserve(idler.size());
    for (qsizetype i = 0; i < idler.size(); ++i)
        son.insert(idler.at(i), i);
    QList<int> sirali = son.keys();
    std::sort(sirali.begin(), sirali.end());
    if (nolar.isEmpty() && barkodlar.isEmpty()) {
        // Only the IDs: one array, read by the engine in one statement.
        QByteArray dizi;
        dizi.reserve(sirali.size() * 8 + 2);
        dizi += pg ? '{' : '[';
        for (qsizetype i = 0; i < sirali.size(); ++i) {
            if (i > 0)
                dizi += ',';
            dizi += QByteArray::number(sirali.at(i));
        }
        dizi += pg ? '}' : ']';
        y(pg ? QStringLiteral("INSERT INTO kxListe(ID) SELECT unnest(CAST(:j AS int[]))")
             : QStringLiteral("INSERT INTO kxListe(ID) SELECT value FROM json_each(:j)"),
          {{QStringLiteral("j"), QString::fromLatin1(dizi)}});
    } else {
        QJsonArray satirlar;
        for (const int id : std::as_const(sirali)) {
            const qsizetype i = son.value(id);
            satirlar.append(QJsonArray{id, nolar.isEmpty() ? QJsonValue() : QJsonValue(nolar.at(i)),
                                       barkodlar.isEmpty() ? QJsonValue() : QJsonValue(barkodlar.at(i))});
        }
        const QString metin = QString::fromUtf8(QJsonDocument(satirlar).toJson(QJsonDocument::Compact));
        y(pg ? QStringLiteral("INSERT INTO kxListe(ID, SiraNo, Barkodu) SELECT CAST(e->>0 AS int), "
                              "CAST(e->>1 AS int), e->>2 FROM json_array_elements(CAST(:j AS json)) AS t(e)")
             : QStringLiteral("INSERT INTO kxListe(ID, SiraNo, Barkodu) SELECT json_extract(value, '$[0]'), "
                              "json_extract(value, '$[1]'), json_extract(value, '$[2]') FROM json_each(:j)"),
          {{QStringLiteral("j"), metin}});
    }
    // The server plans the joins below by what it knows of the list.
    if (pg)
        y(QStringLiteral("ANALYZE kxListe"), {});
}

// Whether the listed IDs are exactly the products of the table, as this transaction sees them: then no
// list is needed to find them, and an update of every product costs no more than its bare UPDATE. The
// table's IDs are read in key order straight through the engine's API (a million through the SQL
// classes take a second) and compared with the listed ones. Any doubt, or a failure, says no: the list
// then finds the rows.
bool tumTablo(const QSqlDatabase &db, const QList<int> &idler)
{
    QList<int> sirali = idler;
    std::sort(sirali.begin(), sirali.end());
    sirali.erase(std::unique(sirali.begin(), sirali.end()), sirali.end());
    if (sqlite3 *h = kxSQLiteTutamaci(db)) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT ID FROM tblUrunler ORDER BY ID", -1, &st, nullptr) != SQLITE_OK)
            return false;
        qsizetype i = 0;
        bool ayni = true;
        int sonuc = SQLITE_DONE;
        while (ayni && (sonuc = sqlite3_step(st)) == SQLITE_ROW)
            ayni = i < sirali.size() && sqlite3_column_int64(st, 0) == sirali.at(i++);
        sqlite3_finalize(st);
        return ayni && sonuc == SQLITE_DONE && i == sirali.size();
    }
    pg_conn *c = kxPgTutamaci(db);
    if (!c)
        return false;
    // The count first: a list that is not the whole table is told at the cost of one count.
    PGresult *r = PQexec(c, "SELECT count(*) FROM tblUrunler");
    const bool sayiAyni = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 &&
                          QByteArray(PQgetvalue(r, 0, 0)).toLongLong() == sirali.size();
    PQclear(r);
    if (!sayiAyni)
        return false;
    r = PQexecParams(c, "SELECT ID FROM tblUrunler ORDER BY ID", 0, nullptr, nullptr, nullptr, nullptr, 1);
    bool ayni = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == sirali.size() && PQftype(r, 0) == 23;
    for (int i = 0; ayni && i < PQntuples(r); ++i)
        ayni = qint32(qFromBigEndian<quint32>(PQgetvalue(r, i, 0))) == sirali.at(i);
    PQclear(r);
    return ayni;
}

// The listed rows, as a condition on tblUrunler: every row when the list is the whole table; else the
// server joins the list by hash, the embedded engine finds each row by its key (its UPDATE … FROM
// first copies the whole join aside).
QString listelenen(bool pg, bool tumu)
{
    if (tumu)
        return QStringLiteral("1=1");
    return pg ? QStringLiteral("tblUrunler.ID = l.ID")
              : QStringLiteral("tblUrunler.ID IN (SELECT ID FROM kxListe)");
}

QString listeKaynagi(bool pg, bool tumu)
{
    return pg && !tumu ? QStringLiteral(" FROM kxListe l") : QString();
}

// Refuses, before anything is written, new prices that would be negative or above the till's limit:
// the text says how many products and names the first few in list order.
void fiyatlariDenetle(const Yurutucu &y, bool pg, bool tumu, const QList<int> &idler, const QString &yeni,
                      const Degerler &fiyatDegerleri)
{
    QSqlQuery sorgu =
        y(QStringLiteral("SELECT tblUrunler.ID, tblUrunler.UrunAdi FROM tblUrunler") +
              (pg && !tumu ? QStringLiteral(" JOIN kxListe l ON tblUrunler.ID = l.ID") : QString()) +
              QStringLiteral(" WHERE ") + (pg ? QStringLiteral("1=1") : listelenen(false, tumu)) +
              // BETWEEN works the new price out once per row.
              QStringLiteral(" AND NOT (") + yeni + QStringLiteral(" BETWEEN 0 AND CAST(:azami AS bigint))"),
          fiyatDegerleri);
    QHash<int, QString> gecersiz;
    while (sorgu.next())
        gecersiz.insert(sorgu.value(0).toInt(), sorgu.value(1).toString());
    if (gecersiz.isEmpty())
        return;
    QStringList adlar;
    QSet<int> anilan;
    for (const int id : idler) {
        if (adlar.size() == kAdSayisi)
            break;
        const auto it = gecersiz.constFind(id);
        if (it != gecersiz.constEnd() && !anilan.contains(id)) {
            anilan.insert(id);
            adlar << QStringLiteral("'%1'").arg(*it);
        }
    }
    QString mesaj =
        QStringLiteral("Bu güncelleme %1 ürünün fiyatını eksiye düşürür ya da %2 sınırını aşar; hiçbir "
                       "değişiklik yapılmadı.\r\n%3")
            .arg(gecersiz.size())
            .arg(kxSayiBicimle(kxAzamiFiyat, kxParaFormati), adlar.join(QStringLiteral(", ")));
    if (gecersiz.size() > kAdSayisi)
        mesaj += QStringLiteral(" ...");
    throw Reddedildi{mesaj};
}

void guncelle(const QSqlDatabase &db, const Yurutucu &y, bool pg, const QList<int> &idler,
              const KxTopluGuncelleme &g, int siraNo, const QList<int> &siraliNolar, bool sirali)
{
    if (!std::isfinite(g.yuzde) || std::fabs(g.yuzde) > 1e9)
        throw Reddedildi{QStringLiteral("Geçerli bir oran ve tutar giriniz !")};
    // The percentage in hundredths: a price changes by whole kuruş, rounded once.
    const qint64 yuzdeYuzde = qRound64(g.yuzde * 100);
    const bool yuzde = yuzdeYuzde != 0;
    const bool tutar = !g.tutar.sifirMi();
    const bool fiyat = yuzde || tutar;
    QStringList barkodlar;
    if (sirali)
        barkodlar = siraliBarkodlar(y, idler, g.barkod, g.barkodTipiToplu);
    const bool tumu = siraliNolar.isEmpty() && barkodlar.isEmpty() && tumTablo(db, idler);
    if (!tumu)
        listeyiYaz(y, pg, idler, siraliNolar, barkodlar);

    Degerler degerler = {{QStringLiteral("azami"), kxAzamiFiyatKurus.kurus()},
                         {QStringLiteral("q"), yuzdeYuzde / 10000},
                         {QStringLiteral("r"), yuzdeYuzde % 10000},
                         {QStringLiteral("h"), yuzdeYuzde > 0   ? 5000
                                               : yuzdeYuzde < 0 ? -5000
                                                                : 0},
                         {QStringLiteral("t"), g.tutar.kurus()}};
    const QString yeni = yeniKurus(yuzde, tutar);
    if (fiyat)
        fiyatlariDenetle(y, pg, tumu, idler, yeni, degerler);

    // Every column that gets one value, in one pass over the listed rows: what the steps leave last.
    QStringList atamalar;
    const auto ata = [&](const QString &alan, const QVariant &deger) {
        atamalar << alan + QStringLiteral("=:") + alan;
        degerler.insert(alan.toLower(), deger);
    };
    if (!g.grubu.isEmpty())
        ata(QStringLiteral("Grubu"), yildizliDeger(g.grubu));
    if (!g.birimi.isEmpty())
        ata(QStringLiteral("Birimi"), yildizliDeger(g.birimi));
    if (sirali || (g.barkod == kYildiz && !g.barkodTipiToplu.isEmpty()))
        ata(QStringLiteral("OtomatikBarkod"), g.barkodTipiToplu);
    else if (!g.barkodTipi.isEmpty())
        ata(QStringLiteral("OtomatikBarkod"), yildizliDeger(g.barkodTipi));
    if (!siraliNolar.isEmpty()) {
        atamalar << (pg ? QStringLiteral("SiraNo=l.SiraNo")
                        : QStringLiteral("SiraNo=(SELECT l.SiraNo FROM kxListe l WHERE l.ID=tblUrunler.ID)"));
    } else if (!g.siraNo.isEmpty()) {
        ata(QStringLiteral("SiraNo"), siraNo);
    }
    if (g.goster == 0 || g.goster == 1)
        ata(QStringLiteral("Goster"), g.goster == 0 ? QStringLiteral("E") : QStringLiteral("H"));
    // The listed products give up their barcodes first, so a running code may take one of them.
    if (sirali || g.barkod == kYildiz)
        atamalar << QStringLiteral("Barkodu=''");

    QString kosul = listelenen(pg, tumu);
    if (fiyat) {
        // An amount alone always changes the price; under a percentage a price that stays as it is
        // (0, or too small to move by a kuruş) is not written again.
        const QString degisir = yuzde ? yeni + QStringLiteral(" <> ") + kEskiKurus : QString();
        if (atamalar.isEmpty()) {
            atamalar << QStringLiteral("Fiyati=CAST(") + yeni + QStringLiteral(" AS float)/100");
            if (!degisir.isEmpty())
                kosul += QStringLiteral(" AND ") + degisir;
        } else if (degisir.isEmpty()) {
            atamalar.prepend(QStringLiteral("Fiyati=CAST(") + yeni + QStringLiteral(" AS float)/100"));
        } else {
            atamalar.prepend(QStringLiteral("Fiyati=CASE WHEN ") + degisir + QStringLiteral(" THEN CAST(") +
                             yeni + QStringLiteral(" AS float)/100 ELSE Fiyati END"));
        }
    }
    if (!atamalar.isEmpty())
        y(QStringLiteral("UPDATE tblUrunler SET ") + atamalar.join(QLatin1Char(',')) +
              listeKaynagi(pg, tumu) + QStringLiteral(" WHERE ") + kosul,
          degerler);
    if (sirali)
        y(pg ? QStringLiteral(
                   "UPDATE tblUrunler SET Barkodu=l.Barkodu FROM kxListe l WHERE tblUrunler.ID = l.ID")
             : QStringLiteral("UPDATE tblUrunler SET Barkodu=(SELECT l.Barkodu FROM kxListe l WHERE "
                              "l.ID=tblUrunler.ID) WHERE ID IN (SELECT ID FROM kxListe)"),
          {});
    if (!pg && !tumu)
        y(QStringLiteral("DROP TABLE temp.kxListe"), {});
}

} // namespace

namespace {

QList<int> siraliNumaralar(const QList<int> &urunIDListesi, const KxTopluGuncelleme &g)
{
    QList<int> siraliNolar;
    if (!g.siraNoToplu.isEmpty()) {
        QString metin = g.siraNoToplu;
        for (qsizetype i = 0; i < urunIDListesi.size(); ++i) {
            if (i > 0)
                metin = kxKodArttir(metin);
            siraliNolar << siraNoOku(metin);
        }
    }
    return siraliNolar;
}

} // namespace

void kxTopluGuncellemeDenetle(const QList<int> &urunIDListesi, const KxTopluGuncelleme &g)
{
    if (!g.siraNo.isEmpty())
        siraNoOku(yildizliDeger(g.siraNo));
    siraliNumaralar(urunIDListesi, g);
}

void kxBilgileriGuncelleArkaPlanda(KxArkaPlanSorgusu &calistirici, const QList<int> &urunIDListesi,
                                   const KxTopluGuncelleme &g,
                                   const std::function<void(const QString &hata)> &teslim)
{
    auto hazirlama = std::make_shared<QString>();
    calistirici.baslat(
        [urunIDListesi, g, hazirlama](KxArkaPlanIsi &isi) {
            kxBilgileriGuncelle(urunIDListesi, g, isi.db());
            if (pg_conn *c = isi.pg())
                *hazirlama = kxUrunTablosunuHazirla(c, double(urunIDListesi.size()));
        },
        [teslim, hazirlama](const QString &hata) {
            if (hata.isEmpty() && !hazirlama->isEmpty())
                kxSonHataAta(*hazirlama);
            teslim(hata);
        });
}

void kxBilgileriGuncelle(const QList<int> &urunIDListesi, const KxTopluGuncelleme &g, QSqlDatabase db)
{
    const bool ana = db.connectionName() == kxAnaDBAdi;
    // Everything that can be refused is refused before the first write.
    const int siraNo = g.siraNo.isEmpty() ? 0 : siraNoOku(yildizliDeger(g.siraNo));
    const QList<int> siraliNolar = siraliNumaralar(urunIDListesi, g);
    const bool sirali = !g.barkod.isEmpty() && g.barkod != kYildiz && !g.barkodTipiToplu.isEmpty();
    if (urunIDListesi.isEmpty())
        return;

    bool pg = false;
    Yurutucu y;
    try {
        if (ana) {
            db = kxIslemBaslat(kxAnaDBAdi);
            pg = kxSQLiteTutamaci(db) == nullptr;
        } else {
            pg = kxSQLiteTutamaci(db) == nullptr;
            // The embedded engine takes its write lock at once, waiting for a writer that holds it: a
            // read first would be refused its write later without waiting ("database is locked").
            QSqlQuery baslangic(db);
            if (!(pg ? db.transaction() : baslangic.exec(QStringLiteral("BEGIN IMMEDIATE"))))
                throw KxHata(hataMetni(pg ? db.lastError() : baslangic.lastError()));
        }
        y = yurutucu(db, ana);
        // Prices and barcodes are read inside the transaction. On the server a product another till
        // changes meanwhile then fails this update instead of being overwritten with a price worked out
        // from the old one; the embedded engine refuses such a write by itself.
        if (pg)
            y(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"), {});
    } catch (const KxHata &h) {
        if (db.isValid())
            db.rollback();
        throw KxHata(QStringLiteral("Güncelleme başlatılamadı: ") + h.mesaj());
    }
    try {
        guncelle(db, y, pg, urunIDListesi, g, siraNo, siraliNolar, sirali);
        if (ana) {
            kxIslemOnayla(db, kxAnaDBAdi);
        } else if (!db.commit()) {
            throw KxHata(QStringLiteral("Veritabanı işlemi kaydedilemedi:\r\n") + hataMetni(db.lastError()));
        }
    } catch (const Reddedildi &r) {
        // A refusal has written nothing: its text goes out as it is.
        db.rollback();
        throw KxHata(r.mesaj);
    } catch (const KxHata &hata) {
        db.rollback();
        throw KxHata(QStringLiteral("Güncelleme yapılamadı, hiçbir değişiklik kaydedilmedi.\r\n") +
                     hata.mesaj());
    } catch (...) {
        db.rollback();
        throw;
    }
}

void kxBilgileriGuncelle(const QList<int> &urunIDListesi, const KxTopluGuncelleme &g)
{
    kxSonHataAta(QString());
    try {
        kxBilgileriGuncelle(urunIDListesi, g, QSqlDatabase::database(kxAnaDBAdi, false));
    } catch (const KxHata &hata) {
        kxSonHataAta(hata.mesaj());
        throw;
    }
}
