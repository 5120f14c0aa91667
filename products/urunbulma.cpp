#include "products/urunbulma.h"

#include "core/base/kxhata.h"
#include "core/db/aramaifadesi.h"
#include "core/db/arkaplansorgu.h"
#include "core/text/bicim.h"
#include "core/text/metin.h"
#include "products/urunlistesi.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

QStringList kxBulmaKelimeleri(const QString &metin)
{
    return kxTurkceBuyukHarf(metin).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool kxBulmaSatiraUyar(const QStringList &kelimeler, const QStringList &gosterilenler)
{
    QStringList buyuk;
    buyuk.reserve(gosterilenler.size());
    for (const QString &g : gosterilenler)
        buyuk << kxTurkceBuyukHarf(g);
    return std::all_of(kelimeler.cbegin(), kelimeler.cend(), [&buyuk](const QString &k) {
        return std::any_of(buyuk.cbegin(), buyuk.cend(), [&k](const QString &h) { return h.contains(k); });
    });
}

namespace {

constexpr int kIlkSayfaSuresi = 150; // ms the first rows may take before the whole search runs instead

bool sayiAlani(const KxBulmaSutunu &s)
{
    return kxSayiTuruMu(s.tur);
}

// The characters a number shown through this format can hold.
QString sayiHarfleri(const QString &format)
{
    QString harfler = QStringLiteral("0123456789.,-");
    for (const QChar c : format) {
        if (c != QLatin1Char('#') && c != QLatin1Char('0'))
            harfler += c;
    }
    return harfler;
}

bool sayidaOlabilir(const QString &kelime, const KxBulmaSutunu &s)
{
    const QString harfler = sayiHarfleri(s.format);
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
    std::vector<char> kalan;                 // per word: not found yet in this row
    QHash<QString, std::string> gosterimler; // shown numbers, by column and value

    // The shown text of a number, as the grid shows it.
    const std::string &sayiGosterimi(int sutun, const QVariant &deger)
    {
        const QString anahtar = QString::number(sutun) + QLatin1Char(':') + deger.toString();
        auto i = gosterimler.constFind(anahtar);
        if (i != gosterimler.cend())
            return *i;
        if (gosterimler.size() > 100000)
            gosterimler.clear();
        const QByteArray g = kxDegerMetni(deger, sutunlar.at(sutun).format).toUtf8();
        std::string buyuk;
        buyukHarfEkle(reinterpret_cast<const unsigned char *>(g.constData()), int(g.size()), buyuk);
        return *gosterimler.insert(anahtar, buyuk);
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

// The server's counterpart of kxTurkceBuyukHarf, with its own functions only.
QString sunucuBuyukHarf(const QString &ifade)
{
    return QStringLiteral("translate(%1, 'abcdefghijklmnopqrstuvwxyzıçğöşü', "
                          "'ABCDEFGHİJKLMNOPQRSTUVWXYZIÇĞÖŞÜ')")
        .arg(ifade);
}

// The shown text of a column on the server, as the grid shows it, upper-cased.
QString sunucuGosterimi(const KxBulmaSutunu &s, const QString &a)
{
    if (!sayiAlani(s))
        return sunucuBuyukHarf(a);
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

// A word the text index can narrow: it holds a piece the index holds, no number shows it and no value
// of the other text columns holds it, so a row that has it has it in an indexed column.
bool indeksDaraltir(const QString &kelime, const KxBulmaIstegi &istek, const QStringList &diger, bool gomulu)
{
    if (gomulu) {
        if (kxAramaIndeksiIfadesi(kelime).isEmpty())
            return false;
    } else {
        // The server's trigrams are made of letters and digits.
        int ardisik = 0;
        int enUzun = 0;
        for (const QChar c : kelime) {
            ardisik = c.isLetterOrNumber() ? ardisik + 1 : 0;
            enUzun = qMax(enUzun, ardisik);
        }
        if (enUzun < 3)
            return false;
    }
    for (const KxBulmaSutunu &s : istek.sutunlar) {
        if (sayiAlani(s) && sayidaOlabilir(kelime, s))
            return false;
    }
    return std::none_of(diger.cbegin(), diger.cend(),
                        [&kelime](const QString &d) { return d.contains(kelime); });
}

QStringList digerDegerleriOku(KxArkaPlanIsi &isi, const KxBulmaIstegi &istek)
{
    QStringList alanlar;
    for (const KxBulmaSutunu &s : istek.sutunlar) {
        if (!sayiAlani(s) && !indeksliSutun(s.alan))
            alanlar << s.alan;
    }
    QStringList degerler;
    if (alanlar.isEmpty())
        return degerler;
    isi.oku(QStringLiteral("SELECT DISTINCT ") + alanlar.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM tblUrunler"),
            {}, [&degerler, n = alanlar.size()](const QSqlQuery &q) {
                for (int i = 0; i < n; ++i) {
                    const QString d = kxTurkceBuyukHarf(q.value(i).toString());
                    if (!d.isEmpty() && !degerler.contains(d))
                        degerler << d;
                }
                return true;
            });
    return degerler;
}

// The list's order, as the list itself reads it (served by the same index).
QString listeSirasi(bool gomulu)
{
    return gomulu ? QStringLiteral("Goster, ") + kxUrunListesiSiraAnahtari(QStringLiteral("Grubu")) +
                        QStringLiteral(", SiraNo, ") + kxUrunListesiSiraAnahtari(QStringLiteral("UrunAdi")) +
                        QStringLiteral(", ID")
                  : QStringLiteral("Goster, Grubu, SiraNo NULLS FIRST, UrunAdi, ID");
}

} // namespace

KxBulmaSonucu kxUrunBul(KxArkaPlanIsi &isi, const KxBulmaIstegi &istek)
{
    KxBulmaSonucu sonuc;
    const bool gomulu = isi.motor() == KxMotor::SQLite;
    if (istek.kelimeler.isEmpty() || istek.sutunlar.isEmpty())
        throw KxHata(QStringLiteral("Aranacak bir şey yok."));

    // The words the index can narrow; the other columns' values are read once, when first needed.
    QStringList diger = istek.digerDegerler.value_or(QStringList());
    const bool adayVar = std::any_of(istek.kelimeler.cbegin(), istek.kelimeler.cend(),
                                     [&](const QString &k) { return indeksDaraltir(k, istek, {}, gomulu); });
    if (adayVar && !istek.digerDegerler) {
        diger = digerDegerleriOku(isi, istek);
        sonuc.digerDegerler = diger;
    }
    QStringList daraltan;
    for (const QString &k : istek.kelimeler) {
        if (indeksDaraltir(k, istek, diger, gomulu))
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
            const QString p = QStringLiteral(":k%1").arg(k);
            degerler << QString(QLatin1Char('%') + kxLikeKacis(kelime) + QLatin1Char('%'));
            QStringList sutunlar;
            for (const KxBulmaSutunu &s : istek.sutunlar) {
                if (sayiAlani(s) && !sayidaOlabilir(kelime, s))
                    continue;
                sutunlar << sunucuGosterimi(s, QStringLiteral("u.") + s.alan) +
                                QStringLiteral(" LIKE %1 ESCAPE '\\'").arg(p);
            }
            QString kelimeKosulu =
                QStringLiteral("(") + sutunlar.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            // The trigram indexes hold the candidates of a narrowing word.
            if (daraltan.contains(kelime)) {
                QStringList indeksli;
                for (const QString &alan : kxAramaIndeksiSutunlari())
                    indeksli << kxIcerirKosulu(QStringLiteral("u.") + alan, p);
                kelimeKosulu = QStringLiteral("(") + indeksli.join(QStringLiteral(" OR ")) +
                               QStringLiteral(") AND ") + kelimeKosulu;
            }
            kelimeKosullari << kelimeKosulu;
        }
        kosul = kelimeKosullari.join(QStringLiteral(" AND "));
    }

    auto idOku = [&sonuc](const QSqlQuery &q) {
        sonuc.idler << q.value(0).toLongLong();
        return true;
    };
    const QString secim = QStringLiteral("SELECT u.ID FROM ") + kaynak + QStringLiteral(" WHERE ") + kosul;
    if (daraltan.isEmpty() && istek.ilkSayfa > 0) {
        // A broad word fills the first page at once; a rare one that the index cannot narrow would read
        // the table in the list's order, slower than the whole search, which then follows instead.
        const bool bitti = isi.okuSureli(secim + QStringLiteral(" ORDER BY ") + listeSirasi(gomulu) +
                                             QStringLiteral(" LIMIT %1").arg(istek.ilkSayfa),
                                         degerler, idOku, kIlkSayfaSuresi);
        if (!bitti)
            sonuc.idler.clear();
        sonuc.tamam = bitti && sonuc.idler.size() < istek.ilkSayfa;
    } else {
        isi.oku(secim, degerler, idOku);
        sonuc.tamam = true;
    }
    std::sort(sonuc.idler.begin(), sonuc.idler.end());
    return sonuc;
}
