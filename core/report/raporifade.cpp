/*
 * Parses report expressions into immutable node trees and evaluates them against a KxIfadeBaglami,
 * which supplies fields, variables and totals. Cozumleyici is a recursive-descent parser that
 * builds Dugum nodes shared through shared_ptr; KxIfade holds the root. hesapla walks the tree
 * recursively and hands a total's argument subtree to the context as a KxIfade of its own, so the
 * context can evaluate it once per row. KxMetinSablonu splits object text into literal parts and
 * bracketed expressions, and joins them back with each value formatted by kxRaporFormatla. Parse
 * errors throw KxHata; a division by zero throws KxIfadeHatasi while evaluating.
 */
#include "core/report/raporifade.h"

#include "core/text/bicim.h"

#include "core/base/kxhata.h"

#include <QDateTime>
#include <QLocale>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <vector>

// One node of a parsed expression; which fields it uses depends on tur, and its children are
// shared and never changed after parsing.
struct KxIfade::Dugum
{
    enum Tur
    {
        Sabit,
        Alan,
        Degisken,
        Fonksiyon,
        Ikili,
        Eksi,
    } tur = Sabit;
    QVariant deger;
    QString veriKumesi; // Alan
    QString ad;         // Alan: field; Degisken, Fonksiyon: name
    QChar islem;        // Ikili
    int derinlik = 1;   // levels of the tree below and including this node
    // Two children for Ikili, one for Eksi and Fonksiyon, none for the others.
    std::vector<std::shared_ptr<const Dugum>> cocuklar;
};

namespace {

using Dugum = KxIfade::Dugum;
using DugumPtr = std::shared_ptr<const Dugum>;

// Evaluation and parsing recurse once per level: a hostile template must not exhaust the stack.
constexpr int kAzamiDerinlik = 200;

bool sayisal(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Numeric but not floating; when both operands are integers, arithmetic stays integer.
bool tamSayi(const QVariant &v)
{
    return sayisal(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

// Function names are matched in upper case.
const QStringList &fonksiyonlar()
{
    static const QStringList f = {QStringLiteral("SUM"), QStringLiteral("COUNT"), QStringLiteral("AVG"),
                                  QStringLiteral("MIN"), QStringLiteral("MAX")};
    return f;
}

// Variable names are matched ignoring case and stored in this spelling.
const QStringList &degiskenler()
{
    static const QStringList d = {QStringLiteral("Page#"), QStringLiteral("TotalPages#"),
                                  QStringLiteral("Line#"), QStringLiteral("Date"), QStringLiteral("Time")};
    return d;
}

// Recursive descent over: ifade = terim {(+|-) terim}; terim = oge {(*|/) oge};
// oge = sayı | 'metin' | alan | <alan> | değişken | FONK(ifade[, bant]) | (ifade) | -oge.
class Cozumleyici
{
public:
    explicit Cozumleyici(const QString &metin) : m_metin(metin) {}

    // The whole text must be consumed; for example, "1 2" fails with an unexpected "2".
    DugumPtr coz()
    {
        DugumPtr kok = ifade();
        bosluk();
        if (m_konum < m_metin.size())
            hata(QStringLiteral("beklenmeyen \"%1\"").arg(m_metin.mid(m_konum)));
        return kok;
    }

private:
    // Throws KxHata rather than KxIfadeHatasi, so a malformed expression stops the layout instead
    // of printing in an object's place.
    [[noreturn]] void hata(const QString &neden) const
    {
        // A long expression is cut: the message has to fit the screen.
        const QString metin = m_metin.size() > 120 ? m_metin.left(120) + QStringLiteral("…") : m_metin;
        throw KxHata(QStringLiteral("Rapor ifadesi hatalı: [%1]\n%2").arg(metin, neden));
    }

    [[noreturn]] void cokDerin() const
    {
        hata(QStringLiteral("İfade çok derin: en çok %1 düzey iç içe olabilir.").arg(kAzamiDerinlik));
    }

    // A node over its children: refused when the tree grows too deep.
    DugumPtr derinlikDenetle(std::shared_ptr<Dugum> d)
    {
        for (const DugumPtr &c : d->cocuklar)
            d->derinlik = std::max(d->derinlik, c->derinlik + 1);
        if (d->derinlik > kAzamiDerinlik)
            cokDerin();
        return d;
    }

    void bosluk()
    {
        while (m_konum < m_metin.size() && m_metin.at(m_konum).isSpace())
            ++m_konum;
    }

    // Skips whitespace first, so the operators may have spaces around them.
    bool al(QChar c)
    {
        bosluk();
        if (m_konum < m_metin.size() && m_metin.at(m_konum) == c) {
            ++m_konum;
            return true;
        }
        return false;
    }

    DugumPtr ikili(QChar islem, DugumPtr sol, DugumPtr sag)
    {
        auto d = std::make_shared<Dugum>();
        d->tur = Dugum::Ikili;
        d->islem = islem;
        d->cocuklar = {std::move(sol), std::move(sag)};
        return derinlikDenetle(std::move(d));
    }

    // Left-associative: "10 - 3 - 2" parses as (10 − 3) − 2 and gives 5.
    DugumPtr ifade()
    {
        DugumPtr sol = terim();
        for (;;) {
            if (al(QLatin1Char('+')))
                sol = ikili(QLatin1Char('+'), sol, terim());
            else if (al(QLatin1Char('-')))
                sol = ikili(QLatin1Char('-'), sol, terim());
            else
                return sol;
        }
    }

    // Called from ifade, so * and / bind tighter than + and -.
    DugumPtr terim()
    {
        DugumPtr sol = oge();
        for (;;) {
            if (al(QLatin1Char('*')))
                sol = ikili(QLatin1Char('*'), sol, oge());
            else if (al(QLatin1Char('/')))
                sol = ikili(QLatin1Char('/'), sol, oge());
            else
                return sol;
        }
    }

    // Letters, digits and underscores, plus one trailing '#', so Page# reads as one name. It
    // returns an empty string when none of these is at the current position.
    QString tanimlayici()
    {
        const qsizetype bas = m_konum;
        while (m_konum < m_metin.size() &&
               (m_metin.at(m_konum).isLetterOrNumber() || m_metin.at(m_konum) == QLatin1Char('_')))
            ++m_konum;
        if (m_konum < m_metin.size() && m_metin.at(m_konum) == QLatin1Char('#'))
            ++m_konum;
        return m_metin.mid(bas, m_konum - bas);
    }

    // For example, 'It''s' gives It's. Running out of text before the closing quote is an error.
    QString tirnakli(QChar tirnak)
    {
        // The opening quote is already taken; a doubled quote stands for one.
        QString s;
        for (;;) {
            if (m_konum >= m_metin.size())
                hata(QStringLiteral("kapanmamış tırnak"));
            const QChar c = m_metin.at(m_konum++);
            if (c == tirnak) {
                if (m_konum < m_metin.size() && m_metin.at(m_konum) == tirnak) {
                    s += c;
                    ++m_konum;
                    continue;
                }
                return s;
            }
            s += c;
        }
    }

    DugumPtr alan(const QString &veriKumesi)
    {
        // After "name." comes the quoted field name.
        if (!al(QLatin1Char('"')))
            hata(QStringLiteral("%1 ardından tırnak içinde alan adı bekleniyordu").arg(veriKumesi));
        auto d = std::make_shared<Dugum>();
        d->tur = Dugum::Alan;
        d->veriKumesi = veriKumesi;
        d->ad = tirnakli(QLatin1Char('"'));
        return d;
    }

    // Parentheses and unary minus recurse through here, so this counter limits nesting that adds
    // no nodes, such as "((((1))))".
    DugumPtr oge()
    {
        // Parentheses nest the parser without adding nodes.
        if (++m_ic > kAzamiDerinlik)
            cokDerin();
        const auto cikis = qScopeGuard([this] { --m_ic; });
        bosluk();
        if (m_konum >= m_metin.size())
            hata(QStringLiteral("ifade eksik"));
        const QChar c = m_metin.at(m_konum);
        if (al(QLatin1Char('('))) {
            DugumPtr d = ifade();
            if (!al(QLatin1Char(')')))
                hata(QStringLiteral("\")\" eksik"));
            return d;
        }
        // Unary minus applies to a single item, so "--3" gives 3 and "-2 * 3" gives (−2) × 3.
        if (al(QLatin1Char('-'))) {
            auto d = std::make_shared<Dugum>();
            d->tur = Dugum::Eksi;
            d->cocuklar = {oge()};
            return derinlikDenetle(std::move(d));
        }
        if (al(QLatin1Char('\''))) {
            auto d = std::make_shared<Dugum>();
            d->deger = tirnakli(QLatin1Char('\''));
            return d;
        }
        // The <name."field"> form of a field.
        if (al(QLatin1Char('<'))) {
            bosluk();
            const QString ad = tanimlayici();
            if (ad.isEmpty() || !al(QLatin1Char('.')))
                hata(QStringLiteral("<veri.\"alan\"> bekleniyordu"));
            DugumPtr d = alan(ad);
            if (!al(QLatin1Char('>')))
                hata(QStringLiteral("\">\" eksik"));
            return d;
        }
        // Digits and dots. With a dot the number is a double (".5" gives 0.5), otherwise a long
        // long. Text such as "1.2.3" does not convert and is an error.
        if (c.isDigit() || c == QLatin1Char('.')) {
            const qsizetype bas = m_konum;
            while (m_konum < m_metin.size() && (m_metin.at(m_konum).isDigit() || m_metin.at(m_konum) == '.'))
                ++m_konum;
            bool tamam = false;
            const QString s = m_metin.mid(bas, m_konum - bas);
            auto d = std::make_shared<Dugum>();
            if (s.contains(QLatin1Char('.')))
                d->deger = s.toDouble(&tamam);
            else
                d->deger = s.toLongLong(&tamam);
            if (!tamam)
                hata(QStringLiteral("sayı hatalı: %1").arg(s));
            return d;
        }
        const QString ad = tanimlayici();
        if (ad.isEmpty())
            hata(QStringLiteral("beklenmeyen \"%1\"").arg(c));
        // A name followed by '.' is a dataset and field.
        if (al(QLatin1Char('.')))
            return alan(ad);
        // A function needs its '(' right after its name; a bare "SUM" falls through to the
        // variables and is reported as unknown.
        if (fonksiyonlar().contains(ad.toUpper()) && al(QLatin1Char('('))) {
            auto d = std::make_shared<Dugum>();
            d->tur = Dugum::Fonksiyon;
            d->ad = ad.toUpper();
            d->cocuklar = {ifade()};
            // An optional band name after a comma is accepted and not needed: the band a total
            // stands in gives its rows.
            if (al(QLatin1Char(','))) {
                bosluk();
                // The band name is read and dropped.
                tanimlayici();
            }
            if (!al(QLatin1Char(')')))
                hata(QStringLiteral("\")\" eksik"));
            return derinlikDenetle(std::move(d));
        }
        for (const QString &dg : degiskenler()) {
            if (dg.compare(ad, Qt::CaseInsensitive) == 0) {
                auto d = std::make_shared<Dugum>();
                d->tur = Dugum::Degisken;
                d->ad = dg;
                return d;
            }
        }
        // Any other name is an error, which also ends this function.
        hata(QStringLiteral("bilinmeyen ad \"%1\"").arg(ad));
    }

    QString m_metin;
    qsizetype m_konum = 0;
    int m_ic = 0; // parser levels now open
};

QVariant hesapla(const Dugum &d, KxIfadeBaglami &b);

// Both sides are evaluated before the operator is looked at.
QVariant ikiliHesapla(const Dugum &d, KxIfadeBaglami &b)
{
    const QVariant sol = hesapla(*d.cocuklar[0], b);
    const QVariant sag = hesapla(*d.cocuklar[1], b);
    const bool solMetin = sol.typeId() == QMetaType::QString;
    const bool sagMetin = sag.typeId() == QMetaType::QString;
    // If either side is text, + joins the two formatted values; for example, 'No ' + 5 gives "No
    // 5".
    if (d.islem == QLatin1Char('+') && (solMetin || sagMetin))
        return QVariant(QString(kxRaporFormatla(sol, {}) + kxRaporFormatla(sag, {})));
    // Empty values count as zero, as a missing discount should.
    const double x = sol.isNull() ? 0 : sol.toDouble();
    const double y = sag.isNull() ? 0 : sag.toDouble();
    // Integer when both sides are integers or null; for example, 7 + null gives the integer 7.
    const bool tam = (tamSayi(sol) || sol.isNull()) && (tamSayi(sag) || sag.isNull());
    switch (d.islem.unicode()) {
    case '+':
        return tam ? QVariant(sol.toLongLong() + sag.toLongLong()) : QVariant(x + y);
    case '-':
        return tam ? QVariant(sol.toLongLong() - sag.toLongLong()) : QVariant(x - y);
    case '*':
        return tam ? QVariant(sol.toLongLong() * sag.toLongLong()) : QVariant(x * y);
    // Division is always floating: 7 / 2 gives 3.5.
    default:
        // Said where it stands rather than printed as "inf" or as nothing.
        if (y == 0)
            throw KxIfadeHatasi(QStringLiteral("Sıfıra bölme"));
        return QVariant(x / y);
    }
}

QVariant hesapla(const Dugum &d, KxIfadeBaglami &b)
{
    switch (d.tur) {
    case Dugum::Sabit:
        return d.deger;
    case Dugum::Alan:
        return b.alanDegeri(d.veriKumesi, d.ad);
    case Dugum::Degisken:
        return b.degisken(d.ad);
    case Dugum::Fonksiyon:
        // The argument goes over as an expression of its own so the context can walk the rows.
        return b.toplam(d.ad, KxIfade::dugumden(d.cocuklar[0]));
    case Dugum::Eksi: {
        const QVariant v = hesapla(*d.cocuklar[0], b);
        if (v.isNull())
            return v;
        // A null operand stays null instead of becoming −0.
        return tamSayi(v) ? QVariant(-v.toLongLong()) : QVariant(-v.toDouble());
    }
    case Dugum::Ikili:
        return ikiliHesapla(d, b);
    }
    return {};
}

// Dataset names in order of first use, without duplicates (ignoring case), including those inside
// nested totals.
void veriKumeleriTopla(const Dugum &d, QStringList &liste)
{
    if (d.tur == Dugum::Alan && !liste.contains(d.veriKumesi, Qt::CaseInsensitive))
        liste.append(d.veriKumesi);
    for (const auto &c : d.cocuklar)
        veriKumeleriTopla(*c, liste);
}

// Compares exactly; the parser stores the canonical spelling, so "page#" in a template is found by
// "Page#".
bool degiskenVar(const Dugum &d, const QString &ad)
{
    if (d.tur == Dugum::Degisken && d.ad == ad)
        return true;
    for (const auto &c : d.cocuklar) {
        if (degiskenVar(*c, ad))
            return true;
    }
    return false;
}

// The program's display formats; a template may add a second ";" section or quoted literals, which
// the shared format routine does not read, so they are taken off first.
QString sayiFormatla(double deger, const QString &format)
{
    // For example, "#,##0.00;(#,##0.00)" uses "#,##0.00" for every value. A format with no 0 or #
    // prints as literal text, and an empty one falls back to the default format.
    QString bolum = format.section(QLatin1Char(';'), 0, 0);
    bolum.remove(QLatin1Char('"'));
    bolum.remove(QLatin1Char('\''));
    if (!bolum.contains(QLatin1Char('0')) && !bolum.contains(QLatin1Char('#')))
        return bolum.isEmpty() ? kxRaporFormatla(deger, {}) : bolum;
    return kxSayiBicimle(deger, bolum);
}

} // namespace

// Parses immediately; malformed text throws KxHata from here.
KxIfade::KxIfade(const QString &metin) : m_kok(Cozumleyici(metin).coz()) {}

// Shares the subtree without copying nodes.
KxIfade KxIfade::dugumden(std::shared_ptr<const Dugum> dugum)
{
    KxIfade i;
    i.m_kok = std::move(dugum);
    return i;
}

QVariant KxIfade::hesapla(KxIfadeBaglami &baglam) const
{
    // An empty expression evaluates to an invalid value.
    return m_kok ? ::hesapla(*m_kok, baglam) : QVariant();
}

QStringList KxIfade::veriKumeleri() const
{
    QStringList liste;
    if (m_kok)
        veriKumeleriTopla(*m_kok, liste);
    return liste;
}

bool KxIfade::degiskenKullanir(const QString &ad) const
{
    return m_kok && degiskenVar(*m_kok, ad);
}

// True only when the whole expression is one field; the template uses this to take that field's
// display format.
bool KxIfade::tekAlan(QString *veriKumesi, QString *alan) const
{
    if (!m_kok || m_kok->tur != Dugum::Alan)
        return false;
    *veriKumesi = m_kok->veriKumesi;
    *alan = m_kok->ad;
    return true;
}

// For example, "Total: [SUM(x)] TL" becomes a literal, an expression and a literal. A ']' inside
// quotes does not close the bracket, and a bracket that never closes leaves the rest as literal
// text: "a [b" stays "a [b".
KxMetinSablonu::KxMetinSablonu(const QString &metin)
{
    QString sabit;
    qsizetype i = 0;
    while (i < metin.size()) {
        const QChar c = metin.at(i);
        if (c != QLatin1Char('[')) {
            sabit += c;
            ++i;
            continue;
        }
        // Find the closing bracket outside quotes; without one the bracket is literal text.
        qsizetype j = i + 1;
        QChar tirnak;
        int derinlik = 0;
        for (; j < metin.size(); ++j) {
            const QChar d = metin.at(j);
            if (!tirnak.isNull()) {
                if (d == tirnak)
                    tirnak = QChar();
            } else if (d == QLatin1Char('"') || d == QLatin1Char('\'')) {
                tirnak = d;
            } else if (d == QLatin1Char('[')) {
                // Nested brackets are counted so that an inner ']' does not end the expression.
                ++derinlik;
            } else if (d == QLatin1Char(']')) {
                if (derinlik == 0)
                    break;
                --derinlik;
            }
        }
        if (j >= metin.size()) {
            sabit += metin.mid(i);
            break;
        }
        if (!sabit.isEmpty())
            m_parcalar.append({sabit, {}});
        sabit.clear();
        m_parcalar.append({QString(), KxIfade(metin.mid(i + 1, j - i - 1))});
        i = j + 1;
    }
    if (!sabit.isEmpty())
        m_parcalar.append({sabit, {}});
}

QString KxMetinSablonu::hesapla(KxIfadeBaglami &baglam, const QString &format, QVariant *tekDeger,
                                QString *tekFormat) const
{
    QString sonuc;
    for (const Parca &p : m_parcalar) {
        if (p.ifade.bos()) {
            sonuc += p.sabit;
            continue;
        }
        const QVariant v = p.ifade.hesapla(baglam);
        // The raw value and its format are reported only when the text is exactly one expression:
        // "[x]" reports them, "x: [x]" does not.
        if (tekDeger && m_parcalar.size() == 1)
            *tekDeger = v;
        QString f = format;
        QString vk, alan;
        // The object's format wins; otherwise a single field brings its own.
        if (f.isEmpty() && p.ifade.tekAlan(&vk, &alan))
            f = baglam.alanFormati(vk, alan);
        if (tekFormat && m_parcalar.size() == 1)
            *tekFormat = f;
        sonuc += kxRaporFormatla(v, f);
    }
    return sonuc;
}

bool KxMetinSablonu::degiskenKullanir(const QString &ad) const
{
    for (const Parca &p : m_parcalar) {
        if (p.ifade.degiskenKullanir(ad))
            return true;
    }
    return false;
}

QStringList KxMetinSablonu::veriKumeleri() const
{
    QStringList liste;
    for (const Parca &p : m_parcalar) {
        for (const QString &v : p.ifade.veriKumeleri()) {
            if (!liste.contains(v, Qt::CaseInsensitive))
                liste.append(v);
        }
    }
    return liste;
}

QString kxRaporFormatla(const QVariant &deger, const QString &format)
{
    // Null and invalid values print as nothing.
    if (!deger.isValid() || deger.isNull())
        return {};
    const QLocale yerel;
    switch (deger.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime t = deger.toDateTime();
        if (!format.isEmpty())
            return yerel.toString(t, format);
        // A date-time at midnight prints as a date only.
        if (t.time() == QTime(0, 0))
            return t.toString(QStringLiteral("dd.MM.yyyy"));
        return t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::QDate:
        return format.isEmpty() ? deger.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                : yerel.toString(deger.toDate(), format);
    case QMetaType::QTime:
        return format.isEmpty() ? deger.toTime().toString(QStringLiteral("HH:mm:ss"))
                                : yerel.toString(deger.toTime(), format);
    case QMetaType::Bool:
        return deger.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    default:
        break;
    }
    if (sayisal(deger)) {
        if (!format.isEmpty())
            return sayiFormatla(deger.toDouble(), format);
        if (tamSayi(deger))
            return yerel.toString(deger.toLongLong()).remove(yerel.groupSeparator());
        // Floating values without a format use the "0.##" pattern.
        return sayiFormatla(deger.toDouble(), QStringLiteral("0.##"));
    }
    return deger.toString();
}
