/*
 * Implements the SQL helpers on KxSorgu: most of them close the query, set its text, bind values
 * by position and reopen it through kxSorguYenile, which keeps the current row and emits
 * kayitDegisti once. Open helpers answer whether the first value of the first row is not null.
 * Execute helpers catch KxHata and copy its message into the out text and the last error text.
 * kxKayitKaydet builds its INSERT or UPDATE text from kxAlanListesi lists and binds through the
 * same fillers, where a "Dosya" parameter receives a file's bytes.
 */
#include "core/db/sqlyardimci.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/verikumesi.h"
#include "core/db/veritabani.h"
#include "core/settings/klasorler.h"

#include <QFile>
#include <QSqlDatabase>

#include <memory>

namespace {

bool ilkDegerVar(const KxSorgu &sorgu)
{
    // The counts are checked first so deger(0, 0) is never read on an empty result; no rows, no
    // columns or a null first value all give false.
    return sorgu.kayitSayisi() > 0 && sorgu.alanSayisi() > 0 && !sorgu.deger(0, 0).isNull();
}

QByteArray dosyaOku(const QString &yol)
{
    QFile f(yol);
    // A file that cannot be opened throws with its path and Qt's reason rather than binding empty
    // bytes.
    if (!f.open(QIODevice::ReadOnly))
        throw KxHata(QStringLiteral("Dosya açılamadı: %1\r\n%2").arg(yol, f.errorString()));
    return f.readAll();
}

// A "Dosya" value: bytes already read go in as they are, a text is the path of the file to read.
QByteArray dosyaIcerigi(const QVariant &deger)
{
    if (deger.typeId() == QMetaType::QByteArray)
        return deger.toByteArray();
    // Any value that is not a QByteArray is read as a path; a null value gives an empty path,
    // whose open fails and throws.
    return dosyaOku(deger.toString());
}

bool baglantiAcik(const KxSorgu &sorgu)
{
    // A lost connection is opened again here, or its failure is thrown: never a silent "no rows".
    kxBaglantiyiSagla(sorgu.baglantiAdi());
    // database() is called with open=false so this only checks, never opens a second time.
    return QSqlDatabase::contains(sorgu.baglantiAdi()) &&
           QSqlDatabase::database(sorgu.baglantiAdi(), false).isOpen();
}

bool tarihTuru(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// Runs the filled query; a statement that returns rows keeps them.
void yurut(KxSorgu &sorgu)
{
    // ac rather than an execute call, so the rows a statement returns stay readable afterwards.
    sorgu.ac();
}

} // namespace

KxSorgu *kxYeniSorgu(QObject *sahip, const QString &sql, bool hemenAc)
{
    auto *sorgu = new KxSorgu(sahip, kxAnaDBAdi);
    sorgu->kapat();
    sorgu->sqlAta(sql);
    if (hemenAc && !sql.isEmpty()) {
        try {
            // Opened through kxSorguYenile so the query's after-scroll signal fires once, as for
            // any refresh.
            kxSorguYenile(*sorgu, false);
        } catch (...) {
            // Without an owner nobody else would free the query, so a failed first open deletes it
            // before rethrowing; with an owner the owner frees it.
            if (!sahip)
                delete sorgu;
            throw;
        }
    }
    return sorgu;
}

bool kxSelectAc(KxSorgu &sorgu, const QString &tablo, const QString &filtre, const QString &sira,
                const QString &alanlar)
{
    sorgu.kapat();
    // For example tablo "tblStok", filtre "ID=5", alanlar "Barkod" gives "SELECT Barkod FROM
    // tblStok WHERE ID=5 GROUP BY Barkod": grouping by the listed columns makes the rows distinct.
    QString sql = QStringLiteral("SELECT ") + (alanlar.isEmpty() ? QStringLiteral("*") : alanlar) +
                  QStringLiteral(" FROM ") + tablo;
    if (!filtre.isEmpty())
        sql += QStringLiteral(" WHERE ") + filtre;
    if (!alanlar.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + alanlar;
    if (!sira.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + sira;
    sorgu.sqlAta(sql);
    kxSorguYenile(sorgu, false);
    return ilkDegerVar(sorgu);
}

bool kxSorguAc(KxSorgu &sorgu, const QString &sql, bool pozitifTest)
{
    sorgu.kapat();
    sorgu.sqlAta(sql);
    kxSorguYenile(sorgu, false);
    if (pozitifTest)
        return ilkDegerVar(sorgu) && sorgu.deger(0, 0).toDouble() > 0;
    return ilkDegerVar(sorgu);
}

bool kxDegerlerleAc(KxSorgu &sorgu, const QVariantList &degerler)
{
    // The connection is checked before kapat, so a false leaves the query untouched.
    if (!baglantiAcik(sorgu))
        return false;
    sorgu.kapat();
    for (int i = 0; i < degerler.size(); ++i) {
        // Values past the query's parameter count get no name and are bound by index only, so
        // "Dosya" is never matched for them.
        const QString ad = i < sorgu.parametreSayisi() ? sorgu.parametreAdi(i) : QString();
        if (ad == QLatin1String("Dosya")) {
            // Only the file the caller named: a same-named file elsewhere is another file.
            sorgu.parametreAta(i, dosyaIcerigi(degerler.at(i)));
        } else {
            sorgu.parametreAta(i, degerler.at(i));
        }
    }
    kxSorguYenile(sorgu, false);
    return ilkDegerVar(sorgu);
}

bool kxSQLDegerlerleAc(KxSorgu &sorgu, const QString &sql, const QVariantList &degerler)
{
    sorgu.kapat();
    sorgu.sqlAta(sql);
    for (int i = 0; i < degerler.size(); ++i)
        sorgu.parametreAta(i, degerler.at(i));
    kxSorguYenile(sorgu, false);
    return ilkDegerVar(sorgu);
}

void kxSQLCalistir(KxSorgu &sorgu, const QString &sql, QString &hataMetni)
{
    // Both error texts are cleared first, so a success leaves them empty; an empty text returns
    // before the query is touched.
    hataMetni.clear();
    kxSonHataAta(QString());
    if (sql.isEmpty())
        return;
    try {
        sorgu.kapat();
        sorgu.sqlAta(sql);
        sorgu.topluCalistir();
    } catch (const KxHata &h) {
        hataMetni = h.mesaj();
        kxSonHataAta(hataMetni);
    }
}

void kxDegerlerleCalistir(KxSorgu &sorgu, const QVariantList &degerler, QString &hataMetni)
{
    hataMetni.clear();
    kxSonHataAta(QString());
    try {
        sorgu.kapat();
        for (int i = 0; i < degerler.size(); ++i)
            sorgu.parametreAta(i, degerler.at(i));
        yurut(sorgu);
    } catch (const KxHata &h) {
        hataMetni = h.mesaj();
        kxSonHataAta(hataMetni);
    }
}

void kxSQLDegerlerleCalistir(KxSorgu *sorgu, const QString &sql, const QVariantList &degerler,
                             QString &hataMetni)
{
    hataMetni.clear();
    // The temporary query belongs to the unique_ptr and is freed on every return path.
    std::unique_ptr<KxSorgu> gecici;
    if (!sorgu) {
        gecici.reset(kxYeniSorgu(nullptr, QString(), false));
        sorgu = gecici.get();
    }
    sorgu->kapat();
    sorgu->sqlAta(QString());
    sorgu->sqlAta(sql);
    kxDegerlerleCalistir(*sorgu, degerler, hataMetni);
}

void kxParametreleriDoldurCalistir(KxSorgu &sorgu, const QVariantList &degerler, bool calistir)
{
    for (int i = 0; i < degerler.size(); ++i) {
        const QString ad = i < sorgu.parametreSayisi() ? sorgu.parametreAdi(i) : QString();
        const QVariant &deger = degerler.at(i);
        if (ad == QLatin1String("Dosya")) {
            sorgu.parametreAta(i, dosyaIcerigi(deger));
        } else if (i < sorgu.parametreSayisi() && sorgu.parametreAtandi(i) &&
                   tarihTuru(sorgu.parametreDegeri(i)) && deger.isNull()) {
            // A date parameter keeps its type and value rather than turning into an untyped null.
        } else {
            sorgu.parametreAta(i, deger);
        }
    }
    if (calistir)
        yurut(sorgu);
}

void kxAlanListesi(const QStringList &adlar, const QString &ayrac, const QString &bicim, const QString &haric,
                   QString &liste)
{
    liste.clear();
    bool ilk = true;
    for (const QString &ad : adlar) {
        if (ad.isEmpty() || ad == haric)
            continue;
        if (!ilk)
            liste += ayrac;
        ilk = false;
        if (bicim.isEmpty())
            liste += ad;
        else if (bicim == QLatin1String("::"))
            liste += ad + QStringLiteral("=:") + ad;
        else
            liste += bicim + ad;
    }
}

int kxKayitKaydet(const QString &tablo, const QString &anahtar, int kayitID, const QStringList &adlar,
                  const QVariantList &degerler)
{
    std::unique_ptr<KxSorgu> sorgu(kxYeniSorgu(nullptr, QString(), false));
    QVariantList d = degerler;
    if (tablo == QLatin1String("tblDosya")) {
        for (int i = 0; i < adlar.size() && i < d.size(); ++i) {
            if (adlar.at(i) != QLatin1String("DosyaAdi"))
                continue;
            // "/" is this system's folder separator; "\" and ":" come from paths typed elsewhere.
            QString yol = d.at(i).toString();
            // "C:\fotolar\a.jpg" has its last separator at index 10, so mid(11) keeps "a.jpg";
            // with no separator kes is -1 and the whole name stays.
            const qsizetype kes =
                qMax(qMax(yol.lastIndexOf(QLatin1Char('\\')), yol.lastIndexOf(QLatin1Char(':'))),
                     yol.lastIndexOf(QLatin1Char('/')));
            d[i] = yol.mid(kes + 1);
        }
    }
    QString alanlar, parametreler;
    // The key column is left out of every list, so the ID itself is never written.
    kxAlanListesi(adlar, QStringLiteral(","), QString(), anahtar, alanlar);
    kxAlanListesi(adlar, QStringLiteral(","), QStringLiteral(":"), anahtar, parametreler);
    if (kayitID != 0) {
        QString atamalar;
        kxAlanListesi(adlar, QStringLiteral(","), QStringLiteral("::"), anahtar, atamalar);
        sorgu->sqlAta(QStringLiteral("UPDATE ") + tablo + QStringLiteral(" SET ") + atamalar +
                      QStringLiteral(" Where ") + anahtar + QStringLiteral(" = ") + QString::number(kayitID));
        // Filled without running so calistir's affected-row count can be read next.
        kxParametreleriDoldurCalistir(*sorgu, d, false);
        // A row deleted meanwhile (by another till) changes nothing: that is no save.
        if (sorgu->calistir() == 0)
            throw KxKayitBulunamadi(tablo, kayitID);
        return kayitID;
    }
    sorgu->sqlAta(QStringLiteral("INSERT INTO ") + tablo + QStringLiteral(" (") + alanlar +
                  QStringLiteral(") Values(") + parametreler + QStringLiteral(") RETURNING ID"));
    // The new ID comes back as the only row of RETURNING ID; false means no row or a closed
    // connection, and the message tells which by checking the connection again.
    if (!kxDegerlerleAc(*sorgu, d))
        throw KxHata(baglantiAcik(*sorgu)
                         ? QStringLiteral("Kayıt eklenemedi: yeni kaydın numarası alınamadı.")
                         : QStringLiteral("Kayıt eklenemedi: veritabanı bağlantısı açık değil."));
    return sorgu->deger(0, 0).toInt();
}

int kxSonKayitNo(const QString &tablo, const QString &alan, const QString &tarihAlani, const QDateTime &tarih)
{
    std::unique_ptr<KxSorgu> sorgu(kxYeniSorgu(nullptr, QString(), false));
    // tablo "tblFis", alan "FisNo", tarihAlani "Tarih" gives "Select FisNo From tblFis\nWhere
    // Tarih=:P1\nOrder By FisNo Desc LIMIT 1".
    QString sql = QStringLiteral("Select ") + alan + QStringLiteral(" From ") + tablo;
    if (!tarihAlani.isEmpty())
        sql += QStringLiteral("\nWhere ") + tarihAlani + QStringLiteral("=:P1");
    sql += QStringLiteral("\nOrder By ") + alan + QStringLiteral(" Desc LIMIT 1");
    sorgu->sqlAta(sql);
    if (!tarihAlani.isEmpty())
        sorgu->parametreAta(0, tarih);
    kxSorguYenile(*sorgu, false);
    return sorgu->bos() ? 0 : sorgu->deger(0, 0).toInt();
}

void kxSorguYenile(KxSorgu &sorgu, bool onceSil)
{
    // The position is taken before kapat discards it; -1 when the query was closed.
    const bool acikti = sorgu.acik();
    const bool satirVardi = acikti && !sorgu.bos();
    const int yer = acikti ? sorgu.kayitNo() : -1;
    // Scroll notices are held so kapat, ac and git do not each fire one; bitir resumes them and
    // emits kayitDegisti once, on success and on failure alike.
    sorgu.kaydirmaBildiriminiDurdur();
    auto bitir = [&sorgu] {
        sorgu.kaydirmaBildiriminiSurdur();
        emit sorgu.kayitDegisti();
    };
    try {
        if (satirVardi && onceSil)
            sorgu.sil(sorgu.kayitNo());
        sorgu.kapat();
        sorgu.ac();
        // Past the end after a delete: the last row is as good a row as any.
        if (satirVardi && !sorgu.bos())
            sorgu.git(qBound(0, yer, sorgu.kayitSayisi() - 1));
    } catch (...) {
        bitir();
        throw;
    }
    bitir();
}

bool kxKayitDurumIslemi(KxVeriKumesi &tablo)
{
    // Any state other than Gozat (browsing) is a pending edit or insert.
    const bool bekleyen = tablo.durum() != KxVeriKumesi::Gozat;
    if (bekleyen)
        tablo.gonder();
    return bekleyen;
}

bool kxTekIslemdeCalistir(const QList<std::pair<QString, QVariantList>> &komutlar)
{
    try {
        // The commit is inside the inner try, so a failing commit is rolled back too; any
        // exception rolls back, but only KxHata becomes false, others travel on.
        QSqlDatabase db = kxIslemBaslat(kxAnaDBAdi);
        try {
            for (const auto &[sql, degerler] : komutlar) {
                // Each statement gets its own query on the main connection, so parameters of one
                // never leak into the next.
                KxSorgu s(nullptr, kxAnaDBAdi);
                s.sqlAta(sql);
                for (int i = 0; i < degerler.size(); ++i)
                    s.parametreAta(i, degerler.at(i));
                s.calistir();
            }
            kxIslemOnayla(db, kxAnaDBAdi);
        } catch (...) {
            db.rollback();
            throw;
        }
    } catch (const KxHata &h) {
        kxSonHataAta(h.mesaj());
        return false;
    }
    kxSonHataAta(QString());
    return true;
}
