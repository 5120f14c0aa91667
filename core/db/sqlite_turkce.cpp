#include "core/db/sqlite_turkce.h"

#include "core/base/kxhata.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

// Busy timeout of a connection: a second till holding the write lock for a sale is done long before.
constexpr int kBeklemeMs = 10000;

QString metinAl(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

void sonucMetin(sqlite3_context *ctx, const QString &s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// Plain ASCII without the letters that differ in Turkish needs no Unicode work (barcodes, codes).
bool duzAscii(const unsigned char *p, int n, bool buyuk)
{
    for (int i = 0; i < n; ++i) {
        if (p[i] >= 0x80)
            return false;
        if (buyuk ? p[i] == 'i' : p[i] == 'I')
            return false;
    }
    return true;
}

// Turkish upper case straight on UTF-8 for the letters product texts are made of (ASCII, Latin-1 and
// the Turkish letters of Latin Extended-A); false for anything else, which takes the Unicode path.
// The search list upper-cases every name of the catalogue, so this path must be cheap.
bool hizliBuyuk(const unsigned char *p, int n, QByteArray &cikti)
{
    cikti.resize(0);
    cikti.reserve(n + 8);
    for (int i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            if (c == 'i')
                cikti.append("\xC4\xB0"); // İ
            else
                cikti.append(char(c >= 'a' && c <= 'z' ? c - 32 : c));
            continue;
        }
        if (i + 1 >= n)
            return false;
        const unsigned char d = p[i + 1];
        if (c == 0xC3 && d >= 0xA0 && d <= 0xBE && d != 0xB7) { // à..þ except ÷
            cikti.append(char(0xC3)).append(char(d - 0x20));
        } else if (c == 0xC3 && d >= 0x80 && d <= 0x9E) { // À..Þ, ×
            cikti.append(char(c)).append(char(d));
        } else if (c == 0xC4 && d == 0xB1) { // ı
            cikti.append('I');
        } else if ((c == 0xC4 || c == 0xC5) && d >= 0x80 && d <= 0xBF && !(c == 0xC4 && d == 0xB0)) {
            // Latin Extended-A pairs upper/lower as even/odd code points: ğ→Ğ, ş→Ş, ...
            const int kod = ((c & 0x1F) << 6) | (d & 0x3F);
            const bool cift = kod >= 0x100 && kod <= 0x17F && kod != 0x138 && kod != 0x149 && kod != 0x17F;
            if (!cift)
                return false;
            // Pairs start on an even code point, except in 0x139..0x148 and 0x179..0x17E; 0x178 (Ÿ) is upper.
            const bool tekBaslar = (kod >= 0x139 && kod <= 0x148) || (kod >= 0x179 && kod <= 0x17E);
            const bool kucuk = kod != 0x178 && (tekBaslar ? kod % 2 == 0 : kod % 2 == 1);
            const int yeni = kucuk ? kod - 1 : kod;
            cikti.append(char(0xC0 | (yeni >> 6))).append(char(0x80 | (yeni & 0x3F)));
        } else {
            return false;
        }
        ++i;
    }
    return true;
}

void donustur(sqlite3_context *ctx, sqlite3_value *v, bool buyuk)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *p = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    if (p && duzAscii(p, n, buyuk)) {
        QByteArray b(reinterpret_cast<const char *>(p), n);
        for (char &c : b) {
            if (buyuk && c >= 'a' && c <= 'z')
                c = char(c - 32);
            else if (!buyuk && c >= 'A' && c <= 'Z')
                c = char(c + 32);
        }
        sqlite3_result_text(ctx, b.constData(), n, SQLITE_TRANSIENT);
        return;
    }
    if (buyuk && p) {
        thread_local QByteArray tampon;
        if (hizliBuyuk(p, n, tampon)) {
            sqlite3_result_text(ctx, tampon.constData(), int(tampon.size()), SQLITE_TRANSIENT);
            return;
        }
    }
    const QString s = metinAl(v);
    sonucMetin(ctx, buyuk ? kxTurkceBuyukHarfeCevir(s) : kxTurkceKucukHarfeCevir(s));
}

void buyukFonksiyon(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    donustur(ctx, argv[0], true);
}

void kucukFonksiyon(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    donustur(ctx, argv[0], false);
}

int turkceHarmanla(void *, int n1, const void *p1, int n2, const void *p2)
{
    return kxTurkceKarsilastir(QString::fromUtf8(static_cast<const char *>(p1), n1),
                               QString::fromUtf8(static_cast<const char *>(p2), n2));
}

void pragma(sqlite3 *h, const char *sql)
{
    char *hata = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &hata) != SQLITE_OK) {
        const QString mesaj = QString::fromUtf8(hata ? hata : sqlite3_errmsg(h));
        sqlite3_free(hata);
        throw KxHata(mesaj);
    }
}

} // namespace

bool kxSQLiteTurkceKaydet(sqlite3 *db)
{
    const int bayrak = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function_v2(db, "upper", 1, bayrak, nullptr, buyukFonksiyon, nullptr, nullptr,
                                      nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(db, "lower", 1, bayrak, nullptr, kucukFonksiyon, nullptr, nullptr,
                                      nullptr) == SQLITE_OK &&
           sqlite3_create_collation_v2(db, "TURKCE", SQLITE_UTF8, nullptr, turkceHarmanla, nullptr) ==
               SQLITE_OK;
}

sqlite3 *kxSQLiteTutamaci(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

void kxSQLiteBaglantisiHazirla(const QSqlDatabase &db)
{
    sqlite3 *h = kxSQLiteTutamaci(db);
    if (!h)
        throw KxHata(QStringLiteral("SQLite bağlantısı açık değil."));
    sqlite3_busy_timeout(h, kBeklemeMs);
    // ":memory:" answers "memory" to WAL: harmless.
    pragma(h, "PRAGMA journal_mode=WAL");
    pragma(h, "PRAGMA synchronous=FULL");
    pragma(h, "PRAGMA foreign_keys=OFF");
    // A search too short for the text index reads every product: with the default 2 MB page cache
    // each such search reads a large catalogue from the file again. Pages are taken only as used, so
    // a small shop's database costs no more memory.
    pragma(h, "PRAGMA cache_size=-262144");
    if (!kxSQLiteTurkceKaydet(h))
        throw KxHata(QString::fromUtf8(sqlite3_errmsg(h)));
}
