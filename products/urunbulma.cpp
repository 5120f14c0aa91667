#include "products/urunbulma.h"

#include "core/base/kxhata.h"
#include "core/db/aramaifadesi.h"
#include "core/db/arkaplansorgu.h"
#include "core/text/bicim.h"
#include "core/text/metin.h"
#include "products/urunlistesi.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

QStringList kxBulmaKelimeleri(const QString &metin)
{
    return kxTurkceBuyukHarf(metin).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

namespace {

bool sayiAlani(const KxBulmaSutunu &s)
{
    return kxSayiTuruMu(s.tur);
}

// The characters a number shown through its format can hold: digits, the minus sign, the group
// separator when the format groups, the decimal separator when it shows decimals, and its own signs.
QString sayiHarfleri(const KxBulmaSutunu &s)
{
    const QLocale yerel;
    QString harfler = QStringLiteral("0123456789") + yerel.negativeSign();
    const qsizetype nokta = s.format.indexOf(QLatin1Char('.'));
    if (s.format.left(nokta < 0 ? s.format.size() : nokta).contains(QLatin1Char(',')))
        harfler += yerel.groupSeparator();
    const bool kesirli = s.tur.id() == QMetaType::Double || s.tur.id() == QMetaType::Float;
    if (nokta >= 0 || (s.format.isEmpty() && kesirli))
        harfler += yerel.decimalPoint();
    for (const QChar c : s.format) {
        if (c != QLatin1Char('#') && c != QLatin1Char('0') && c != QLatin1Char('.') && c != QLatin1Char(','))
            harfler += c;
    }
    return kxTurkceBuyukHarf(harfler);
}

bool sayidaOlabilir(const QString &kelime, const KxBulmaSutunu &s)
{
    const QString harfler = sayiHarfleri(s);
    return std::all_of(kelime.cbegin(), kelime.cend(), [&harfler](QChar c) { return harfler.contains(c); });
}

// The Turkish upper case of kxTurkceBuyukHarf straight on UTF-8: a-z (i to İ), ı to I, ç ğ ö ş ü.
void buyukHarfEkle(const unsigned char *p, int n, std::string &cikti)
{
    for (int i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            if (c == 'i')
                cikti += "\xC4\xB0";
            else
                cikti += char(c >= 'a' && c <= 'z' ? c - 32 : c);
            continue;
        }
        const unsigned char d = i + 1 < n ? p[i + 1] : 0;
        if (c == 0xC3 && (d == 0xA7 || d == 0xB6 || d == 0xBC)) { // ç ö ü
            cikti += char(c);
            cikti += char(d - 0x20);
            ++i;
        } else if (c == 0xC4 && d == 0xB1) { // ı
            cikti += 'I';
            ++i;
        } else if ((c == 0xC4 || c == 0xC5) && d == 0x9F) { // ğ ş
            cikti += char(c);
            cikti += char(0x9E);
            ++i;
        } else {
            cikti += char(c);
        }
    }
}

// What the embedded engine's row function needs: the words and how each column is shown.
struct Esleyici
{
    struct Kelime
    {
        std::string metin;
        QList<bool> sayidaOlabilir; // per column
    };
    QList<Kelime> kelimeler;
    QList<KxBulmaSutunu> sutunlar;
    std::string tampon;
    std::vector<char> kalan;                       // per word: not found yet in this row
    QList<QHash<double, std::string>> gosterimler; // shown numbers, per column by value
    std::string tamSayi;

    // The shown text of a number, upper-cased, as the grid shows it.
    const std::string &sayiGosterimi(int sutun, const QVariant &deger)
    {
        // A whole number without a format is its digits: IDs, each different, need no cache.
        if (sutunlar.at(sutun).format.isEmpty() && deger.typeId() == QMetaType::LongLong) {
            tamSayi = std::to_string(deger.toLongLong());
            return tamSayi;
        }
        QHash<double, std::string> &onbellek = gosterimler[sutun];
        const double anahtar = deger.toDouble();
        auto i = onbellek.constFind(anahtar);
        if (i != onbellek.cend())
            return *i;
        if (onbellek.size() > 100000)
            onbellek.clear();
        const QByteArray g = kxDegerMetni(deger, sutunlar.at(sutun).format).toUtf8();
        std::string buyuk;
        buyukHarfEkle(reinterpret_cast<const unsigned char *>(g.constData()), int(g.size()), buyuk);
        return *onbellek.insert(anahtar, buyuk);
    }
};

// kxbulma(column values...): 1 when every word occurs in the shown text of one column.
void bulmaFonksiyonu(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    auto *e = static_cast<Esleyici *>(sqlite3_user_data(ctx));
    const int n = int(e->kelimeler.size());
    e->kalan.assign(n, 1);
    int kalan = n;
    for (int s = 0; s < argc && kalan > 0; ++s) {
        sqlite3_value *v = argv[s];
        const int tur = sqlite3_value_type(v);
        if (tur == SQLITE_NULL)
            continue;
        std::string_view metin;
        if (sayiAlani(e->sutunlar.at(s)) && (tur == SQLITE_INTEGER || tur == SQLITE_FLOAT)) {
            // A shown number holds only digits, separators and the format's signs: other words need
            // no formatting.
            bool gerek = !std::isfinite(sqlite3_value_double(v));
            for (int k = 0; k < n && !gerek; ++k)
                gerek = e->kalan[k] && e->kelimeler.at(k).sayidaOlabilir.at(s);
            if (!gerek)
                continue;
            metin = e->sayiGosterimi(s, tur == SQLITE_INTEGER ? QVariant(qlonglong(sqlite3_value_int64(v)))
                                                              : QVariant(sqlite3_value_double(v)));
        } else {
            e->tampon.clear();
            buyukHarfEkle(sqlite3_value_text(v), sqlite3_value_bytes(v), e->tampon);
            metin = e->tampon;
        }
        for (int k = 0; k < n; ++k) {
            if (e->kalan[k] && metin.find(e->kelimeler.at(k).metin) != std::string_view::npos) {
                e->kalan[k] = 0;
                --kalan;
            }
        }
    }
    sqlite3_result_int(ctx, kalan == 0 ? 1 : 0);
}

// The function lives on the worker's connection for one search.
class BulmaFonksiyonu
{
public:
    BulmaFonksiyonu(sqlite3 *h, const KxBulmaIstegi &istek) : m_h(h)
    {
        m_esleyici.sutunlar = istek.sutunlar;
        m_esleyici.gosterimler.resize(istek.sutunlar.size());
        for (const QString &k : istek.kelimeler) {
            Esleyici::Kelime kelime;
            kelime.metin = k.toStdString();
            for (const KxBulmaSutunu &s : istek.sutunlar)
                kelime.sayidaOlabilir << (sayiAlani(s) && sayidaOlabilir(k, s));
            m_esleyici.kelimeler << kelime;
        }
        if (sqlite3_create_function_v2(h, "kxbulma", int(istek.sutunlar.size()), SQLITE_UTF8, &m_esleyici,
                                       bulmaFonksiyonu, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw KxHata(QStringLiteral("Arama hazırlanamadı:\r\n") + QString::fromUtf8(sqlite3_errmsg(h)));
    }
    ~BulmaFonksiyonu()
    {
        sqlite3_create_function_v2(m_h, "kxbulma", int(m_esleyici.sutunlar.size()), SQLITE_UTF8, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
    }
    BulmaFonksiyonu(const BulmaFonksiyonu &) = delete;
    BulmaFonksiyonu &operator=(const BulmaFonksiyonu &) = delete;

private:
    sqlite3 *m_h;
    Esleyici m_esleyici;
};

// A regular expression of the server that finds the word (in kxTurkceBuyukHarf's upper case) in a
// text as that rule reads it: each letter stands for the letters whose upper case it is (S for s and S,
// İ for i and İ, I for ı and I), every other character for itself. Exact, and cheaper for the server
// than upper-casing every text.
QString sunucuDeseni(const QString &kelime)
{
    QString desen;
    for (const QChar c : kelime) {
        QString sinif{c};
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z') && c != QLatin1Char('I'))
            sinif += c.toLower();
        else if (c == QLatin1Char('I'))
            sinif += QChar(0x0131); // ı
        else if (c == QChar(0x0130))
            sinif += QLatin1Char('i');
        else if (QStringLiteral("ÇĞÖŞÜ").contains(c))
            sinif += c.toLower();
        if (sinif.size() > 1)
            desen += QLatin1Char('[') + sinif + QLatin1Char(']');
        else if (c.isLetterOrNumber())
            desen += c;
        else
            desen += QLatin1Char('\\') + QString(c); // an escaped character matches itself
    }
    return desen;
}

// The shown text of a column on the server, as the grid shows it.
QString sunucuGosterimi(const KxBulmaSutunu &s, const QString &a)
{
    if (!sayiAlani(s))
        return a;
    // Numbers go through numeric, which keeps 15 significant digits and rounds half away from zero,
    // as the program's own formatting does.
    if (s.format == kxParaFormati)
        return QStringLiteral(
                   "(translate(to_char(%1::numeric, 'FM999,999,999,999,990.00'), ',.', '.,') || '₺')")
            .arg(a);
    if (s.format == QLatin1String(",0.##"))
        return QStringLiteral(
                   "rtrim(translate(to_char(%1::numeric, 'FM999,999,999,999,990.99'), ',.', '.,'), ',')")
            .arg(a);
    if (s.format.isEmpty() && s.tur.id() != QMetaType::Double && s.tur.id() != QMetaType::Float)
        return a + QStringLiteral("::text");
    throw KxHata(QStringLiteral("Arama bu gösterim biçimini tanımıyor: %1 (%2)").arg(s.alan, s.format));
}

bool indeksliSutun(const QString &alan)
{
    return kxAramaIndeksiSutunlari().contains(alan, Qt::CaseInsensitive);
}

// Text columns of few values, whose values are read once and let a word none of them holds skip the
// column: those the index does not hold (unit, barcode type, shown flag) and the group.
bool azDegerli(const KxBulmaSutunu &s)
{
    return !sayiAlani(s) &&
           (!indeksliSutun(s.alan) || s.alan.compare(QLatin1String("Grubu"), Qt::CaseInsensitive) == 0);
}

// A word the text index can narrow: it holds a piece the index holds, no number shows it and no other
// text column holds it (yok: the column surely does not), so a row that has it has it in an indexed
// column.
bool indeksDaraltir(const QString &kelime, const KxBulmaIstegi &istek, bool gomulu,
                    const std::function<bool(const KxBulmaSutunu &)> &yok)
{
    if (gomulu) {
        if (kxAramaIndeksiIfadesi(kelime).isEmpty())
            return false;
    } else if (!kxSunucuTrigramiVar(kelime)) {
        return false;
    }
    return std::all_of(istek.sutunlar.cbegin(), istek.sutunlar.cend(), [&](const KxBulmaSutunu &s) {
        if (sayiAlani(s))
            return !sayidaOlabilir(kelime, s);
        return indeksliSutun(s.alan) || yok(s);
    });
}

// The shown values of the listed columns of few values, by field. The embedded engine's DISTINCT would
// sort a million rows, so the values are gathered straight from the rows; the server's parallel
// aggregate is quick by itself. A column with too many values to be of use is left out.
KxSutunDegerleri azDegerleriOku(KxArkaPlanIsi &isi, const KxBulmaIstegi &istek)
{
    constexpr size_t kEnFazla = 10000;
    constexpr int kEnFazlaSatir = 100000; // value combinations the server hands back at most
    QStringList alanlar;
    for (const KxBulmaSutunu &s : istek.sutunlar) {
        if (azDegerli(s))
            alanlar << s.alan;
    }
    KxSutunDegerleri sonuc;
    if (alanlar.isEmpty())
        return sonuc;
    std::vector<std::unordered_set<std::string>> gorulen(size_t(alanlar.size()));
    std::vector<char> cok(size_t(alanlar.size()), 0);
    std::string tampon;
    int kalan = int(alanlar.size()); // columns still gathered
    const auto ekle = [&](int i, const char *p, size_t n) {
        if (cok[size_t(i)])
            return;
        tampon.assign(p, n);
        auto &kume = gorulen[size_t(i)];
        if (kume.insert(tampon).second && kume.size() > kEnFazla) {
            cok[size_t(i)] = 1;
            kume.clear();
            --kalan;
        }
    };
    const QString sutunlar = alanlar.join(QStringLiteral(", "));
    if (sqlite3 *h = isi.sqlite()) {
        const QByteArray metin =
            (QStringLiteral("SELECT ") + sutunlar + QStringLiteral(" FROM tblUrunler")).toUtf8();
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, metin.constData(), int(metin.size()), &st, nullptr) != SQLITE_OK)
            throw KxHata(QStringLiteral("Veritabanı işlemi yapılamadı:\r\n") +
                         QString::fromUtf8(sqlite3_errmsg(h)));
        int rc;
        while (kalan > 0 && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int i = 0; i < alanlar.size(); ++i) {
                const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                ekle(i, p ? p : "", size_t(sqlite3_column_bytes(st, i)));
            }
        }
        const QString hata = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_finalize(st);
        if (kalan > 0 && rc != SQLITE_DONE)
            throw KxHata(isi.iptal() ? QStringLiteral("Arama iptal edildi.")
                                     : QStringLiteral("Veritabanı işlemi yapılamadı:\r\n") + hata);
    } else {
        int satir = 0;
        const QString sql = QStringLiteral("SELECT DISTINCT %1 FROM tblUrunler LIMIT %2")
                                .arg(sutunlar)
                                .arg(kEnFazlaSatir + 1);
        isi.oku(sql, {}, [&](const QSqlQuery &q) {
            for (int i = 0; i < alanlar.size(); ++i) {
                const QByteArray d = q.value(i).toString().toUtf8();
                ekle(i, d.constData(), size_t(d.size()));
            }
            return ++satir <= kEnFazlaSatir && kalan > 0;
        });
        if (satir > kEnFazlaSatir)
            return sonuc;
    }
    for (int i = 0; i < alanlar.size(); ++i) {
        if (cok[size_t(i)])
            continue;
        QStringList degerler;
        for (const std::string &d : gorulen[size_t(i)]) {
            if (!d.empty())
                degerler << kxTurkceBuyukHarf(QString::fromStdString(d));
        }
        degerler.removeDuplicates();
        sonuc.insert(alanlar.at(i), degerler);
    }
    return sonuc;
}

} // namespace

KxSutunDegerleri kxBulmaSutunDegerleri(KxArkaPlanIsi &isi, const KxBulmaIstegi &istek)
{
    return azDegerleriOku(isi, istek);
}

KxBulmaSonucu kxUrunBul(KxArkaPlanIsi &isi, const KxBulmaIstegi &istek)
{
    KxBulmaSonucu sonuc;
    const bool gomulu = isi.motor() == KxMotor::SQLite;
    if (istek.kelimeler.isEmpty() || istek.sutunlar.isEmpty())
        throw KxHata(QStringLiteral("Aranacak bir şey yok."));

    // The words the index can narrow; the values of the columns of few values are read once, by the
    // first search that may narrow or reads the whole table: a word none of them holds is not looked
    // for there.
    bool okundu = istek.degerlerOkundu;
    KxSutunDegerleri sutunDegerleri = istek.sutunDegerleri;
    const auto hicbirindeYoksa = [](const KxBulmaSutunu &) { return true; };
    const bool adayVar = std::any_of(istek.kelimeler.cbegin(), istek.kelimeler.cend(), [&](const QString &k) {
        return indeksDaraltir(k, istek, gomulu, hicbirindeYoksa);
    });
    if ((adayVar || istek.ilkSayfa == 0) && !okundu) {
        sutunDegerleri = azDegerleriOku(isi, istek);
        okundu = true;
        sonuc.sutunDegerleri = sutunDegerleri;
        sonuc.degerlerOkundu = true;
    }
    const auto aranmaz = [&](const KxBulmaSutunu &s, const QString &kelime) {
        if (sayiAlani(s))
            return !sayidaOlabilir(kelime, s);
        const auto d = sutunDegerleri.constFind(s.alan);
        return okundu && d != sutunDegerleri.cend() &&
               std::none_of(d->cbegin(), d->cend(),
                            [&](const QString &deger) { return deger.contains(kelime); });
    };
    const auto yaDa = [](const QStringList &kosullar) {
        return kosullar.isEmpty()
                   ? QStringLiteral("(1=0)")
                   : QStringLiteral("(") + kosullar.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    };
    QStringList daraltan;
    for (const QString &k : istek.kelimeler) {
        if (indeksDaraltir(k, istek, gomulu, [&](const KxBulmaSutunu &s) { return aranmaz(s, k); }))
            daraltan << k;
    }

    // The condition: every word in the shown text of one column.
    QString kosul;
    QVariantList degerler;
    std::optional<BulmaFonksiyonu> fonksiyon;
    QString kaynak = QStringLiteral("tblUrunler u");
    if (gomulu) {
        fonksiyon.emplace(isi.sqlite(), istek);
        QStringList sutunlar;
        for (const KxBulmaSutunu &s : istek.sutunlar)
            sutunlar << QStringLiteral("u.") + s.alan;
        kosul = QStringLiteral("kxbulma(") + sutunlar.join(QStringLiteral(", ")) + QLatin1Char(')');
        // Rare words: the engine's own LIKE, which folds ASCII letters and lets any other letter
        // through, finds the few rows whose text columns may hold a word no number shows.
        if (istek.seyrek && daraltan.isEmpty()) {
            QStringList onKosullar;
            for (int k = 0; k < istek.kelimeler.size(); ++k) {
                const QString &kelime = istek.kelimeler.at(k);
                if (std::any_of(istek.sutunlar.cbegin(), istek.sutunlar.cend(), [&](const KxBulmaSutunu &s) {
                        return sayiAlani(s) && sayidaOlabilir(kelime, s);
                    }))
                    continue;
                QStringList metinler;
                for (const KxBulmaSutunu &s : istek.sutunlar) {
                    if (!sayiAlani(s) && !aranmaz(s, kelime))
                        metinler << QStringLiteral("u.%1 LIKE :o%2").arg(s.alan).arg(k);
                }
                onKosullar << yaDa(metinler);
                degerler << QString(QLatin1Char('%') + kxOnSuzgecKacis(kelime) + QLatin1Char('%'));
            }
            if (!onKosullar.isEmpty())
                kosul = onKosullar.join(QStringLiteral(" AND ")) + QStringLiteral(" AND ") + kosul;
        }
        if (!daraltan.isEmpty()) {
            QStringList ifadeler;
            for (const QString &k : daraltan)
                ifadeler << kxAramaIndeksiIfadesi(k);
            kaynak =
                QStringLiteral("tblUrunlerArama CROSS JOIN tblUrunler u ON u.ID = tblUrunlerArama.rowid");
            kosul = QStringLiteral("tblUrunlerArama MATCH :m AND ") + kosul;
            degerler << ifadeler.join(QStringLiteral(" AND "));
        }
    } else {
        QStringList kelimeKosullari;
        for (int k = 0; k < istek.kelimeler.size(); ++k) {
            const QString kelime = istek.kelimeler.at(k);
            const QString r = QStringLiteral(":r%1").arg(k);
            QStringList sutunlar;
            for (const KxBulmaSutunu &s : istek.sutunlar) {
                if (!aranmaz(s, kelime))
                    sutunlar << sunucuGosterimi(s, QStringLiteral("u.") + s.alan) + QStringLiteral(" ~ ") + r;
            }
            QString kelimeKosulu = yaDa(sutunlar);
            // The trigram indexes hold the candidates of a narrowing word.
            if (daraltan.contains(kelime)) {
                // Values go by first appearance: this pattern comes before the expression.
                const QString p = QStringLiteral(":k%1").arg(k);
                degerler << QString(QLatin1Char('%') + kxLikeKacis(kelime) + QLatin1Char('%'));
                QStringList indeksli;
                for (const QString &alan : kxAramaIndeksiSutunlari())
                    indeksli << kxIcerirKosulu(QStringLiteral("u.") + alan, p);
                kelimeKosulu = QStringLiteral("(") + indeksli.join(QStringLiteral(" OR ")) +
                               QStringLiteral(") AND ") + kelimeKosulu;
            }
            degerler << sunucuDeseni(kelime);
            kelimeKosullari << kelimeKosulu;
        }
        kosul = kelimeKosullari.join(QStringLiteral(" AND "));
    }

    if (daraltan.isEmpty() && istek.ilkSayfa > 0) {
        // The first rows of the list's order, tested one by one: a broad word fills the grid from them
        // at once, and what they hold comes first in the whole result too.
        // A broad word stops at a screenful; a rare one leaves the rest to the whole search at once.
        sonuc.idler = isi.idler(
            QStringLiteral("SELECT ID FROM (SELECT u.ID AS ID, CASE WHEN ") + kosul +
                QStringLiteral(" THEN 1 ELSE 0 END AS m FROM tblUrunler u ORDER BY ") +
                kxUrunListesiSirasi(gomulu) +
                QStringLiteral(" LIMIT %1) s WHERE m = 1 LIMIT %2").arg(istek.ilkSayfa).arg(kxBulmaEkrani),
            degerler);
        sonuc.tamam = istek.listeSatirSayisi <= istek.ilkSayfa && sonuc.idler.size() < kxBulmaEkrani;
    } else {
        sonuc.idler = isi.idler(
            QStringLiteral("SELECT u.ID FROM ") + kaynak + QStringLiteral(" WHERE ") + kosul, degerler);
        sonuc.tamam = true;
    }
    std::sort(sonuc.idler.begin(), sonuc.idler.end());
    return sonuc;
}
