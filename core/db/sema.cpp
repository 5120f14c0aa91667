#include "core/db/sema.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlite_turkce.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/db/turkcesql.h"
#include "core/db/veritabani.h"
#include "core/settings/hatalog.h"
#include "core/text/barkod.h"

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

#include <sqlite3.h>

namespace {

const QString kEskiSurum = QStringLiteral("Kullandığınız versiyon eski, lütfen güncelleme yapınız ! ");
// "No" to the upgrade question: the sign-in stops, and the status line says why.
const QString kGuncellemeYapilmadi =
    QStringLiteral("Veritabanı güncellemesi yapılmadı; giriş durduruldu. Programı kullanmak için "
                   "güncellemeyi onaylayınız.");

// Only a missing version table means a new database; any other failed read stops the sign-in, since
// counting it as version 0 would run every script again over the shop's tables.
int surumOku(KxSorgu &sorgu)
{
    const bool tabloVar =
        kxAnaMotor() == KxMotor::SQLite
            ? kxSorguAc(sorgu, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                              "name = 'tblZEVUpdates' COLLATE NOCASE"))
            : kxSorguAc(sorgu, QStringLiteral("SELECT to_regclass('tblzevupdates')::text"));
    if (!tabloVar)
        return 0;
    kxSorguAc(sorgu, QStringLiteral("SELECT VersionNumber FROM tblZEVUpdates ORDER BY VersionNumber DESC "
                                    "LIMIT 1"));
    return sorgu.kayitSayisi() > 0 ? sorgu.deger(0, 0).toInt() : 0;
}

// A server login that may not create tables would otherwise reach a sales screen over missing tables.
void tabloYetkisiDenetle(KxSorgu &sorgu)
{
    if (kxAnaMotor() != KxMotor::PostgreSQL)
        return;
    kxSorguAc(sorgu, QStringLiteral("SELECT current_user::text, current_database()::text, "
                                    "COALESCE(has_schema_privilege(current_schema(), 'CREATE'), false)"));
    if (!sorgu.deger(0, 2).toBool())
        throw KxHata(
            QStringLiteral("\"%1\" kullanıcısının \"%2\" veritabanında tablo oluşturma yetkisi yok.\r\n"
                           "Veritabanı güncellemesi için bu yetkiyi veritabanı yöneticinizden "
                           "isteyiniz.")
                .arg(sorgu.deger(0, 0).toString(), sorgu.deger(0, 1).toString()));
}

void komut(KxSorgu &sorgu, const QString &sql)
{
    sorgu.sqlAta(sql);
    sorgu.topluCalistir();
}

// One script and its row in tblZEVUpdates, all or nothing. On the embedded engine the upgrade lock is
// itself a transaction, so the script gets a savepoint inside it.
void betikUygula(KxSorgu &sorgu, int numara, const KxBetik &betik)
{
    const bool sqlite = kxAnaMotor() == KxMotor::SQLite;
    komut(sorgu, sqlite ? QStringLiteral("SAVEPOINT kxBetik") : QStringLiteral("BEGIN"));
    QString hata;
    if (!betik.metin.trimmed().isEmpty())
        kxSQLCalistir(sorgu, betik.metin, hata);
    if (hata.isEmpty())
        kxSQLDegerlerleCalistir(&sorgu,
                                QStringLiteral("INSERT INTO tblZEVUpdates(VersionNumber, KayitTarihi) "
                                               "Values(:VersionNumber, :KayitTarihi)"),
                                {numara, QDateTime::currentDateTime()}, hata);
    if (hata.isEmpty()) {
        komut(sorgu, sqlite ? QStringLiteral("RELEASE kxBetik") : QStringLiteral("COMMIT"));
        return;
    }
    try {
        // Some failures of the embedded engine end the whole transaction by themselves.
        sqlite3 *h = sqlite ? kxSQLiteTutamaci(QSqlDatabase::database(kxAnaDBAdi, false)) : nullptr;
        if (!sqlite)
            komut(sorgu, QStringLiteral("ROLLBACK"));
        else if (h && !sqlite3_get_autocommit(h))
            komut(sorgu, QStringLiteral("ROLLBACK TO kxBetik; RELEASE kxBetik"));
    } catch (const KxHata &) {
        // The script's own error is the one the user needs.
    }
    throw KxHata(QStringLiteral("\"%1\" numaralı veritabanı güncellemesi yapılamadı, geri alındı:\r\n%2")
                     .arg(betik.ad, kxSunucuHatasiMetni(hata)));
}

// The stored definition of an index of the main database; empty when there is none.
QString indeksTanimi(KxSorgu &sorgu, const QString &ad)
{
    if (kxAnaMotor() == KxMotor::SQLite)
        kxSQLDegerlerleAc(
            sorgu, QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND name=:ad"), {ad});
    else
        kxSQLDegerlerleAc(
            sorgu,
            QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname=current_schema() AND "
                           "indexname=:ad"),
            {ad.toLower()});
    const QString tanim = sorgu.bos() ? QString() : sorgu.deger(0, 0).toString();
    sorgu.kapat();
    return tanim;
}

void kilitAl(KxSorgu &sorgu)
{
    if (kxAnaMotor() == KxMotor::SQLite) {
        sorgu.sqlAta(QStringLiteral("BEGIN IMMEDIATE"));
        sorgu.topluCalistir();
    } else {
        sorgu.sqlAta(QStringLiteral("SELECT pg_advisory_lock(:k)"));
        sorgu.parametreAta(0, kxGuncellemeKilidi);
        sorgu.ac();
    }
}

// False when the embedded engine had already undone the run's transaction by itself.
bool kilidiBirak(KxSorgu &sorgu)
{
    if (kxAnaMotor() == KxMotor::SQLite) {
        // A failed statement of some kinds (an I/O error, a full disk) rolls the whole transaction back.
        sqlite3 *h = kxSQLiteTutamaci(QSqlDatabase::database(kxAnaDBAdi, false));
        if (h && sqlite3_get_autocommit(h))
            return false;
        sorgu.sqlAta(QStringLiteral("COMMIT"));
        sorgu.topluCalistir();
    } else {
        sorgu.sqlAta(QStringLiteral("SELECT pg_advisory_unlock(:k)"));
        sorgu.parametreAta(0, kxGuncellemeKilidi);
        sorgu.ac();
    }
    return true;
}

} // namespace

const QStringList &kxSemaAdlari()
{
    static const QStringList adlar = {
        QStringLiteral("ID"),
        QStringLiteral("tblZEVUpdates"),
        QStringLiteral("VersionNumber"),
        QStringLiteral("KayitTarihi"),
        QStringLiteral("tblSatis"),
        QStringLiteral("tblSatisHr"),
        QStringLiteral("SatisID"),
        QStringLiteral("tblEvraklar"),
        QStringLiteral("Tarih"),
        QStringLiteral("Aciklama"),
        QStringLiteral("AraToplam"),
        QStringLiteral("IndirimTutari"),
        QStringLiteral("GenelToplam"),
        QStringLiteral("TahsilatTipi"),
        QStringLiteral("EvrakTuru"),
        QStringLiteral("DegisiklikNo"),
        QStringLiteral("AcanKasa"),
        QStringLiteral("AcanOturum"),
        QStringLiteral("AcilisZamani"),
        QStringLiteral("tblEvrakHareketleri"),
        QStringLiteral("EvrakID"),
        QStringLiteral("UrunID"),
        QStringLiteral("Miktari"),
        QStringLiteral("Fiyati"),
        QStringLiteral("Tutari"),
        QStringLiteral("KdvOrani"),
        QStringLiteral("tblUrunler"),
        QStringLiteral("UrunAdi"),
        QStringLiteral("Barkodu"),
        QStringLiteral("Grubu"),
        QStringLiteral("Goster"),
        QStringLiteral("Birimi"),
        QStringLiteral("OtomatikBarkod"),
        QStringLiteral("SiraNo"),
        QStringLiteral("tblDosya"),
        QStringLiteral("TabloAdi"),
        QStringLiteral("TabloID"),
        QStringLiteral("DosyaAdi"),
        QStringLiteral("Dosya"),
        QStringLiteral("kxSubeler"),
        QStringLiteral("kxCreateDate"),
        QStringLiteral("kxUpdateDate"),
        QStringLiteral("kxCreateSubeID"),
        QStringLiteral("kxUpdateSubeID"),
        QStringLiteral("kxCreateUserID"),
        QStringLiteral("kxUpdateUserID"),
    };
    return adlar;
}

void kxIndeksleriOlustur()
{
    QStringList komutlar;
    // A query of its own: the upgrade that calls it holds its lock in the third shared work query.
    KxSorgu sorgu(nullptr, kxAnaDBAdi);
    // An index of an older barcode rule gives way to the current one.
    QString ilkHata;
    try {
        const QString tanim = indeksTanimi(sorgu, QStringLiteral("IX_tblUrunler_Barkodu"));
        if (!tanim.isEmpty() && !tanim.contains(kxBarkodIndeksImi()))
            komutlar << QStringLiteral("DROP INDEX IF EXISTS IX_tblUrunler_Barkodu");
    } catch (const KxHata &hata) {
        ilkHata = hata.mesaj();
    }
    // What the barcode lookups use while stored duplicates keep the unique index from being made.
    komutlar << QStringLiteral("CREATE INDEX IF NOT EXISTS IX_tblUrunler_Barkodu ON tblUrunler (") +
                    kxBarkodIndeksIfadesi() + QStringLiteral(") WHERE Barkodu<>''");
    if (kxAnaMotor() == KxMotor::PostgreSQL)
        komutlar << QStringLiteral(
            "CREATE COLLATION IF NOT EXISTS turkce (provider = icu, locale = 'tr-TR')");
    komutlar
        << QStringLiteral("CREATE INDEX IF NOT EXISTS IX_tblUrunler_Liste ON tblUrunler (Goster, Grubu, "
                          "SiraNo, UrunAdi)")
        << QStringLiteral("CREATE INDEX IF NOT EXISTS IX_tblEvraklar_Tarih ON tblEvraklar (Tarih)")
        << QStringLiteral(
               "CREATE INDEX IF NOT EXISTS IX_tblEvraklar_TahsilatTipi ON tblEvraklar (TahsilatTipi)")
        << QStringLiteral(
               "CREATE INDEX IF NOT EXISTS IX_tblEvrakHareketleri_EvrakID ON tblEvrakHareketleri (EvrakID)")
        << QStringLiteral(
               "CREATE INDEX IF NOT EXISTS IX_tblEvrakHareketleri_UrunID ON tblEvrakHareketleri (UrunID)")
        << QStringLiteral("CREATE INDEX IF NOT EXISTS IX_tblDosya_Tablo ON tblDosya (TabloAdi, TabloID)");
    for (const QString &komut : std::as_const(komutlar)) {
        QString hata;
        kxSQLCalistir(sorgu, komut, hata);
        if (ilkHata.isEmpty())
            ilkHata = hata;
    }
    kxSonHataAta(ilkHata);
}

QString kxBarkodIndeksiOlustur()
{
    KxSorgu sorgu(nullptr, kxAnaDBAdi);
    const QString tanim = indeksTanimi(sorgu, QStringLiteral("UX_tblUrunler_Barkodu"));
    if (tanim.contains(kxBarkodIndeksImi()))
        return {};
    // Every product whose barcode another product shares by the barcode rule; empty ones may repeat.
    const QString anahtar = kxBarkodAnahtarIfadesi(QStringLiteral("a.Barkodu"));
    kxSorguAc(sorgu,
              QStringLiteral("SELECT a.Barkodu, a.ID, a.UrunAdi FROM tblUrunler a WHERE a.Barkodu<>'' AND "
                             "EXISTS (SELECT 1 FROM tblUrunler b WHERE b.ID<>a.ID AND ") +
                  kxBarkodKosulu(QStringLiteral("a.Barkodu"), QStringLiteral("b.Barkodu")) +
                  QStringLiteral(") ORDER BY ") + anahtar +
                  (kxAnaMotor() == KxMotor::SQLite ? QStringLiteral(" COLLATE NOCASE") : QString()) +
                  QStringLiteral(", a.ID"));
    if (sorgu.bos()) {
        sorgu.kapat();
        // The index of an older rule goes only together with the new one's making.
        QSqlDatabase db = kxIslemBaslat(kxAnaDBAdi);
        try {
            if (!tanim.isEmpty())
                komut(sorgu, QStringLiteral("DROP INDEX UX_tblUrunler_Barkodu"));
            komut(sorgu, QStringLiteral("CREATE UNIQUE INDEX UX_tblUrunler_Barkodu ON tblUrunler (") +
                             kxBarkodIndeksIfadesi() + QStringLiteral(") WHERE Barkodu<>''"));
            kxIslemOnayla(db, kxAnaDBAdi);
        } catch (...) {
            db.rollback();
            throw;
        }
        return {};
    }
    QString rapor = QStringLiteral("Aynı barkodu kullanan ürünler var. Barkodlar düzeltilene kadar satışta "
                                   "hangi ürünün geleceği belli değildir:");
    QString grup;
    for (int r = 0; r < sorgu.kayitSayisi(); ++r) {
        const QString barkod = sorgu.deger(r, 0).toString();
        const QString urun =
            QStringLiteral("'%1' (ID %2)").arg(sorgu.deger(r, 2).toString(), sorgu.deger(r, 1).toString());
        if (kxBarkodAnahtari(barkod) != grup) {
            grup = kxBarkodAnahtari(barkod);
            rapor += QStringLiteral("\r\n") + barkod + QStringLiteral(": ") + urun;
        } else {
            rapor += QStringLiteral(", ") + urun;
        }
    }
    return rapor;
}

bool VeritabaniGuncelle(const KxDurumYazici &durumYaz, QString &SonHataMesaji)
{
    SonHataMesaji.clear();
    KxSorgu &s1 = kxIsSorgusu1();
    KxSorgu &s3 = kxIsSorgusu3();
    // The upgrade's lock lives in the third query: nothing it calls may take that query meanwhile.
    const KxIsSorgusuTutma kilitSorgusu(s3);
    const QList<KxBetik> betikler = TDM::DBUpdateMSSQL(kxAnaMotor());
    const int enYuksek = int(betikler.size()) - 1;

    int surum = 0;
    try {
        surum = surumOku(s1);
    } catch (const KxHata &h) {
        SonHataMesaji = QStringLiteral("Veritabanı sürümü okunamadı:\r\n") + h.mesaj();
        durumYaz(QStringLiteral(" HATA ! ") + SonHataMesaji, SonHataMesaji);
        return false;
    }
    if (surum > enYuksek) {
        SonHataMesaji = kEskiSurum;
        return false;
    }
    bool basladi = false;
    bool kilitli = false;
    try {
        if (surum < enYuksek) {
            tabloYetkisiDenetle(s1);
            kxSoru(QStringLiteral("Veri tabanı güncellemesi yapılacak, Emin misiniz ?"), true, 6);
            kilitAl(s3);
            kilitli = true;
            // Another till may have upgraded while the question waited.
            surum = surumOku(s1);
            if (surum > enYuksek)
                throw KxHata(kEskiSurum);
            const int bekleyen = enYuksek - surum;
            for (int n = surum + 1; n <= enYuksek; ++n) {
                durumYaz(
                    QStringLiteral(" Güncellemeler Yükleniyor (%1 / %2)...").arg(n - surum).arg(bekleyen),
                    QString());
                basladi = true;
                betikUygula(s3, n, betikler.at(n));
            }
        }
        if (!kilitli) {
            kilitAl(s3);
            kilitli = true;
        }
        kxIndeksleriOlustur();
        kilitli = false;
        // An index that met a full disk may have taken the scripts of this run back with it.
        if (!kilidiBirak(s3) && basladi)
            throw KxHata(
                QStringLiteral("Veritabanı güncellemesi tamamlanamadı, yapılanlar geri alındı:\r\n") +
                kxSonHata());
    } catch (const std::exception &e) {
        const auto *h = dynamic_cast<const KxHata *>(&e);
        SonHataMesaji = h                                       ? h->mesaj()
                        : dynamic_cast<const SessizIptal *>(&e) ? kGuncellemeYapilmadi
                                                                : QString::fromUtf8(e.what());
        if (kilitli) {
            try {
                kilidiBirak(s3);
            } catch (const KxHata &) {
                // The error that ended the run is the one to report.
            }
        }
        durumYaz(QStringLiteral(" HATA ! ") + SonHataMesaji, SonHataMesaji);
        return false;
    }
    try {
        const QString mukerrer = kxBarkodIndeksiOlustur();
        if (!mukerrer.isEmpty()) {
            kxHataLogYaz(mukerrer, QStringLiteral("Mükerrer Barkod"));
            kxMesaj(mukerrer, QStringLiteral("Uyarı"), nullptr, 3);
        }
    } catch (const KxHata &hata) {
        // The sign-in goes on; the product card's own check still refuses a used barcode.
        kxSonHataAta(hata.mesaj());
    }
    if (basladi)
        durumYaz(QStringLiteral("Veri tabanı güncelleme işlemi tamamlandı..."), QString());
    return true;
}

namespace {

// A database's tables, each with its columns, in their own spelling.
using KxTablolar = QMap<QString, QStringList>;

const QString kTabloYok =
    QStringLiteral("Dosyada KNSatis tabloları yok; boş bir veritabanının ya da başka bir "
                   "programın yedeği.");

// The tables with their columns; sanallar keeps the embedded engine's virtual tables (its search index).
KxTablolar tablolariOku(const QString &baglanti, bool sanallar)
{
    const bool sqlite = QSqlDatabase::database(baglanti, false).driverName() == QLatin1String("QSQLITE");
    KxSorgu s(nullptr, baglanti);
    if (sqlite) {
        // The index's own storage tables are "shadow" tables: not the program's.
        s.sqlAta(
            QStringLiteral("SELECT t.name, c.name FROM pragma_table_list AS t, pragma_table_info(t.name) AS "
                           "c WHERE t.schema = 'main' AND (t.type = 'table' OR (t.type = 'virtual' AND "
                           ":sanal)) AND t.name NOT LIKE 'sqlite%' ORDER BY t.name, c.cid"));
        s.parametreAta(0, sanallar ? 1 : 0);
    } else {
        s.sqlAta(
            QStringLiteral("SELECT c.table_name::text, c.column_name::text FROM information_schema.columns c "
                           "JOIN information_schema.tables t ON t.table_schema = c.table_schema AND "
                           "t.table_name = c.table_name WHERE c.table_schema = current_schema() AND "
                           "t.table_type = 'BASE TABLE' ORDER BY c.table_name, c.ordinal_position"));
    }
    s.ac();
    KxTablolar tablolar;
    for (int i = 0; i < s.kayitSayisi(); ++i)
        tablolar[s.deger(i, 0).toString()].append(s.deger(i, 1).toString());
    s.kapat();
    return tablolar;
}

// Names in lower case: the server folds unquoted names, the embedded engine ignores their case.
QHash<QString, QSet<QString>> kucukHarfle(const KxTablolar &tablolar)
{
    QHash<QString, QSet<QString>> sonuc;
    for (auto t = tablolar.cbegin(); t != tablolar.cend(); ++t) {
        QSet<QString> &sutunlar = sonuc[t.key().toLower()];
        for (const QString &sutun : t.value())
            sutunlar.insert(sutun.toLower());
    }
    return sonuc;
}

// The tables and columns the upgrade scripts 1 to surum give an empty database, found by running them
// on an in-memory database of the embedded engine (the engines' scripts have the same effects). The
// embedded engine's search index is a table there and counts only for that engine. Throws KxHata.
KxTablolar surumTablolari(int surum, KxMotor motor)
{
    const QString ad = QStringLiteral("kxSema_") + QUuid::createUuid().toString(QUuid::Id128);
    KxTablolar tablolar;
    QString hata;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open()) {
            hata = db.lastError().text();
        } else {
            try {
                kxSQLiteBaglantisiHazirla(db);
                const QList<KxBetik> betikler = TDM::DBUpdateMSSQL(KxMotor::SQLite);
                KxSorgu s(nullptr, ad);
                for (int n = 1; n <= surum && n < betikler.size(); ++n) {
                    if (betikler.at(n).metin.trimmed().isEmpty())
                        continue;
                    s.sqlAta(betikler.at(n).metin);
                    s.topluCalistir();
                }
                tablolar = tablolariOku(ad, motor == KxMotor::SQLite);
            } catch (const KxHata &h) {
                hata = h.mesaj();
            }
            KxSorgu::hazirlananlariBirak(ad);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(ad);
    if (!hata.isEmpty())
        throw KxHata(QStringLiteral("Veritabanı yapısı çıkarılamadı: ") + hata);
    return tablolar;
}

} // namespace

int kxProgramVeritabaniDenetle(const QString &baglanti)
{
    const bool sqlite = QSqlDatabase::database(baglanti, false).driverName() == QLatin1String("QSQLITE");
    const KxMotor motor = sqlite ? KxMotor::SQLite : KxMotor::PostgreSQL;
    const QHash<QString, QSet<QString>> var = kucukHarfle(tablolariOku(baglanti, true));
    const QSet<QString> surumTablosu = var.value(QStringLiteral("tblzevupdates"));
    if (!surumTablosu.contains(QStringLiteral("versionnumber")))
        throw KxHata(kTabloYok);
    KxSorgu s(nullptr, baglanti);
    kxSorguAc(s, QStringLiteral("SELECT MAX(VersionNumber) FROM tblZEVUpdates"));
    const int surum = s.bos() ? 0 : s.deger(0, 0).toInt();
    const int enYuksek = int(TDM::DBUpdateMSSQL(motor).size()) - 1;
    if (surum > enYuksek)
        throw KxHata(QStringLiteral("Yedek, programın bu sürümünden yeni bir veritabanına ait (veritabanı "
                                    "sürümü %1, programınki %2). Önce programı güncelleyiniz.")
                         .arg(surum)
                         .arg(enYuksek));
    if (surum < 1)
        throw KxHata(kTabloYok);

    QStringList eksikTablolar;
    QStringList eksikSutunlar;
    const KxTablolar beklenen = surumTablolari(surum, motor);
    for (auto t = beklenen.cbegin(); t != beklenen.cend(); ++t) {
        const auto bulunan = var.constFind(t.key().toLower());
        if (bulunan == var.cend()) {
            eksikTablolar << t.key();
            continue;
        }
        for (const QString &sutun : t.value()) {
            if (!bulunan->contains(sutun.toLower()))
                eksikSutunlar << t.key() + QLatin1Char('.') + sutun;
        }
    }
    if (eksikTablolar.isEmpty() && eksikSutunlar.isEmpty())
        return surum;
    QString neden = QStringLiteral("Dosyadaki veritabanında KNSatis'in kullandığı tablo ya da sütunlar eksik "
                                   "(veritabanı sürümü %1).")
                        .arg(surum);
    if (!eksikTablolar.isEmpty())
        neden += QStringLiteral("\r\nEksik tablolar: ") + eksikTablolar.join(QStringLiteral(", "));
    if (!eksikSutunlar.isEmpty())
        neden += QStringLiteral("\r\nEksik sütunlar: ") + eksikSutunlar.join(QStringLiteral(", "));
    throw KxHata(neden);
}
