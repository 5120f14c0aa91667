/*
 * Converts report templates between their in-memory structures and XML, loads and saves them as
 * files, and lists the problems that keep a template from printing. Writing walks report, pages,
 * bands and objects through bantYaz and nesneYaz, and leaves out object attributes that equal a
 * default-constructed object. Okuyucu reads in the same order and fills each missing attribute
 * with that same default, so a value left out for being default reads back as it was. Two name
 * tables map band and object kinds to XML names in both directions. Reading throws KxHata on the
 * first malformed value, while kxSablonSorunlari only collects sentences.
 */
#include "core/report/kxrapor.h"

#include "core/base/dosyayaz.h"
#include "core/base/kxhata.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// One table serves both directions: kxBantTuruAdi looks up a name by kind, and Okuyucu::bant looks
// up a kind by name. A kind missing here is written with an empty tur, and reading that tur
// throws.
const QList<std::pair<KxBantTuru, const char *>> &bantAdlari()
{
    static const QList<std::pair<KxBantTuru, const char *>> adlar = {
        {KxBantTuru::RaporBasligi, "RaporBasligi"},
        {KxBantTuru::SayfaBasligi, "SayfaBasligi"},
        {KxBantTuru::VeriBasligi, "VeriBasligi"},
        {KxBantTuru::GrupBasligi, "GrupBasligi"},
        {KxBantTuru::Veri, "Veri"},
        {KxBantTuru::GrupAltligi, "GrupAltligi"},
        {KxBantTuru::VeriAltligi, "VeriAltligi"},
        {KxBantTuru::Ozet, "Ozet"},
        {KxBantTuru::SayfaAltligi, "SayfaAltligi"},
    };
    return adlar;
}

// Object element names: nesneYaz uses them as the element tag, and Okuyucu::bant uses them to
// recognise an object; an element whose name is not listed is skipped on reading.
const QList<std::pair<KxNesneTuru, const char *>> &nesneAdlari()
{
    static const QList<std::pair<KxNesneTuru, const char *>> adlar = {
        {KxNesneTuru::Metin, "Metin"},           {KxNesneTuru::Cizgi, "Cizgi"},
        {KxNesneTuru::Dikdortgen, "Dikdortgen"}, {KxNesneTuru::Resim, "Resim"},
        {KxNesneTuru::Barkod, "Barkod"},
    };
    return adlar;
}

QString sayi(double d)
{
    return QString::number(d, 'g', 10);
}

// Flags are stored as "1" and "0"; the reader's b() counts only "1" as true.
QString evetHayir(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// The first flag found wins, in the order centre, right, justify; with none of them, AlignLeft
// included, the word is "sol".
QString yatayHiza(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("orta");
    if (a & Qt::AlignRight)
        return QStringLiteral("sag");
    if (a & Qt::AlignJustify)
        return QStringLiteral("iki");
    return QStringLiteral("sol");
}

// AlignVCenter and no vertical flag at all both give "orta", which hizaOku turns back into
// AlignVCenter.
QString dikeyHiza(Qt::Alignment a)
{
    if (a & Qt::AlignTop)
        return QStringLiteral("ust");
    if (a & Qt::AlignBottom)
        return QStringLiteral("alt");
    return QStringLiteral("orta");
}

// An unknown or empty word falls back to left and vertical centre, the same as a new object's
// alignment, so an object written without hiza reads as the default.
Qt::Alignment hizaOku(const QString &yatay, const QString &dikey)
{
    Qt::Alignment a;
    if (yatay == QLatin1String("orta"))
        a = Qt::AlignHCenter;
    else if (yatay == QLatin1String("sag"))
        a = Qt::AlignRight;
    else if (yatay == QLatin1String("iki"))
        a = Qt::AlignJustify;
    else
        a = Qt::AlignLeft;
    if (dikey == QLatin1String("ust"))
        a |= Qt::AlignTop;
    else if (dikey == QLatin1String("alt"))
        a |= Qt::AlignBottom;
    else
        a |= Qt::AlignVCenter;
    return a;
}

void nesneYaz(QXmlStreamWriter &w, const KxRaporNesnesi &n)
{
    w.writeStartElement(kxNesneTuruAdi(n.tur));
    w.writeAttribute(QStringLiteral("ad"), n.ad);
    w.writeAttribute(QStringLiteral("x"), sayi(n.alan.x()));
    w.writeAttribute(QStringLiteral("y"), sayi(n.alan.y()));
    w.writeAttribute(QStringLiteral("genislik"), sayi(n.alan.width()));
    w.writeAttribute(QStringLiteral("yukseklik"), sayi(n.alan.height()));
    const KxRaporNesnesi v; // defaults are left out to keep files readable
    // Font attributes belong only to text and barcodes; kalin and italik are written only when
    // true, since false is the reader's default.
    if (n.tur == KxNesneTuru::Metin || n.tur == KxNesneTuru::Barkod) {
        if (n.yaziTipi != v.yaziTipi)
            w.writeAttribute(QStringLiteral("yaziTipi"), n.yaziTipi);
        if (n.punto != v.punto)
            w.writeAttribute(QStringLiteral("punto"), sayi(n.punto));
        if (n.kalin)
            w.writeAttribute(QStringLiteral("kalin"), evetHayir(n.kalin));
        if (n.italik)
            w.writeAttribute(QStringLiteral("italik"), evetHayir(n.italik));
    }
    // Alignment is written for every text object, even at its default; the flags below are written
    // only when set.
    if (n.tur == KxNesneTuru::Metin) {
        w.writeAttribute(QStringLiteral("hiza"), yatayHiza(n.hiza));
        w.writeAttribute(QStringLiteral("dikeyHiza"), dikeyHiza(n.hiza));
        if (n.kelimeKaydir)
            w.writeAttribute(QStringLiteral("kelimeKaydir"), evetHayir(n.kelimeKaydir));
        if (n.uzayabilir)
            w.writeAttribute(QStringLiteral("uzayabilir"), evetHayir(n.uzayabilir));
        if (!n.format.isEmpty())
            w.writeAttribute(QStringLiteral("format"), n.format);
    }
    if (n.cerceve != v.cerceve)
        w.writeAttribute(QStringLiteral("cerceve"), QString::number(n.cerceve));
    if (n.cizgiKalinligi != v.cizgiKalinligi)
        w.writeAttribute(QStringLiteral("cizgiKalinligi"), sayi(n.cizgiKalinligi));
    if (n.renk != v.renk)
        w.writeAttribute(QStringLiteral("renk"), n.renk.name(QColor::HexArgb));
    // An invalid fill means transparent and is left out; the reader leaves dolgu invalid when the
    // attribute is missing.
    if (n.dolgu.isValid())
        w.writeAttribute(QStringLiteral("dolgu"), n.dolgu.name(QColor::HexArgb));
    // oranKoru and the barcode attributes are written even at their defaults, which the reader
    // takes as true and "EAN-13".
    if (n.tur == KxNesneTuru::Resim) {
        if (!n.resimAlani.isEmpty())
            w.writeAttribute(QStringLiteral("alan"), n.resimAlani);
        w.writeAttribute(QStringLiteral("oranKoru"), evetHayir(n.oranKoru));
    }
    if (n.tur == KxNesneTuru::Barkod) {
        w.writeAttribute(QStringLiteral("barkodTuru"), n.barkodTuru);
        w.writeAttribute(QStringLiteral("barkodYazisi"), evetHayir(n.barkodYazisi));
    }
    // Text and barcode expressions go in as the element's character data and picture bytes as
    // Base64; the reader collects this content with readElementText.
    if (n.tur == KxNesneTuru::Metin || n.tur == KxNesneTuru::Barkod)
        w.writeCharacters(n.metin);
    if (n.tur == KxNesneTuru::Resim && !n.resimVerisi.isEmpty())
        w.writeCharacters(QString::fromLatin1(n.resimVerisi.toBase64()));
    w.writeEndElement();
}

// Empty link and condition fields are left out, and the reader's s() turns them back into empty
// strings; the band's objects follow as child elements in list order.
void bantYaz(QXmlStreamWriter &w, const KxRaporBandi &b)
{
    w.writeStartElement(QStringLiteral("Bant"));
    w.writeAttribute(QStringLiteral("tur"), kxBantTuruAdi(b.tur));
    w.writeAttribute(QStringLiteral("ad"), b.ad);
    w.writeAttribute(QStringLiteral("yukseklik"), sayi(b.yukseklik));
    const auto yazBosDegilse = [&w](const char *ad, const QString &deger) {
        if (!deger.isEmpty())
            w.writeAttribute(QLatin1String(ad), deger);
    };
    yazBosDegilse("veriKumesi", b.veriKumesi);
    yazBosDegilse("ustBant", b.ustBant);
    yazBosDegilse("baglantiAlani", b.baglantiAlani);
    yazBosDegilse("ustAlan", b.ustAlan);
    yazBosDegilse("veriBandi", b.veriBandi);
    yazBosDegilse("kosul", b.kosul);
    yazBosDegilse("grupBandi", b.grupBandi);
    if (b.herSayfada)
        w.writeAttribute(QStringLiteral("herSayfada"), evetHayir(true));
    for (const KxRaporNesnesi &n : b.nesneler)
        nesneYaz(w, n);
    w.writeEndElement();
}

// Pull parser over one template. Each method reads the attributes of the element the reader stands
// on before stepping into its children, because attributes() only describes the current token. Any
// bad value ends the whole read through hata(), which throws.
class Okuyucu
{
public:
    explicit Okuyucu(const QByteArray &xml) : r(xml) {}

    KxRapor oku()
    {
        KxRapor rapor;
        // The first element must be KxRapor; its surum attribute is not checked. Unknown children
        // of the root are skipped together with their content.
        if (!r.readNextStartElement() || r.name() != QLatin1String("KxRapor"))
            hata(QStringLiteral("Rapor şablonu tanınmadı"));
        rapor.baslik = r.attributes().value(QLatin1String("baslik")).toString();
        while (r.readNextStartElement()) {
            if (r.name() == QLatin1String("Sayfa"))
                rapor.sayfalar.append(sayfa());
            else
                r.skipCurrentElement();
        }
        // readNextStartElement stops on a parse error as well as at the end, so the error is
        // checked here, after the loop.
        if (r.hasError())
            hata(r.errorString());
        return rapor;
    }

private:
    // Every failure message carries the line the reader had reached, for example "... (satır 12)".
    [[noreturn]] void hata(const QString &neden)
    {
        throw KxHata(QStringLiteral("Rapor şablonu okunamadı: %1 (satır %2)").arg(neden).arg(r.lineNumber()));
    }

    double d(const char *ad, double varsayilan)
    {
        const auto v = r.attributes().value(QLatin1String(ad));
        if (v.isEmpty())
            return varsayilan;
        bool tamam = false;
        const double sonuc = v.toDouble(&tamam);
        if (!tamam)
            hata(QStringLiteral("%1 sayı değil").arg(QLatin1String(ad)));
        return sonuc;
    }

    // A missing or empty attribute gives the default; any other value is true only when it is
    // exactly "1", so "true" reads as false.
    bool b(const char *ad, bool varsayilan)
    {
        const auto v = r.attributes().value(QLatin1String(ad));
        return v.isEmpty() ? varsayilan : v == QLatin1String("1");
    }

    // Unlike d() and b(), an attribute that is present but empty returns the empty string, not the
    // default.
    QString s(const char *ad, const QString &varsayilan = {})
    {
        const auto a = r.attributes();
        return a.hasAttribute(QLatin1String(ad)) ? a.value(QLatin1String(ad)).toString() : varsayilan;
    }

    // Height may be zero or less only on roll paper, whose height follows its content. Margins are
    // not checked here; kxSablonSorunlari reports them.
    KxRaporSayfasi sayfa()
    {
        KxRaporSayfasi p;
        p.genislik = d("genislik", p.genislik);
        p.yukseklik = d("yukseklik", p.yukseklik);
        // Any yon other than "yatay", none included, reads as portrait.
        p.yatay = s("yon") == QLatin1String("yatay");
        p.solKenar = d("sol", p.solKenar);
        p.sagKenar = d("sag", p.sagKenar);
        p.ustKenar = d("ust", p.ustKenar);
        p.altKenar = d("alt", p.altKenar);
        p.surekli = b("surekli", false);
        if (p.genislik <= 0 || (!p.surekli && p.yukseklik <= 0))
            hata(QStringLiteral("sayfa boyutu geçersiz"));
        while (r.readNextStartElement()) {
            if (r.name() == QLatin1String("Bant"))
                p.bantlar.append(bant());
            else
                r.skipCurrentElement();
        }
        return p;
    }

    // A missing or unknown tur throws, and heights below zero are raised to 0. Children are
    // matched against the object names; any other element is skipped with its content.
    KxRaporBandi bant()
    {
        KxRaporBandi bt;
        const QString tur = s("tur");
        bool bulundu = false;
        for (const auto &[t, ad] : bantAdlari()) {
            if (tur == QLatin1String(ad)) {
                bt.tur = t;
                bulundu = true;
            }
        }
        if (!bulundu)
            hata(QStringLiteral("bilinmeyen bant türü \"%1\"").arg(tur));
        bt.ad = s("ad");
        bt.yukseklik = qMax(0.0, d("yukseklik", bt.yukseklik));
        bt.veriKumesi = s("veriKumesi");
        bt.ustBant = s("ustBant");
        bt.baglantiAlani = s("baglantiAlani");
        bt.ustAlan = s("ustAlan");
        bt.veriBandi = s("veriBandi");
        bt.kosul = s("kosul");
        bt.grupBandi = s("grupBandi");
        bt.herSayfada = b("herSayfada", false);
        while (r.readNextStartElement()) {
            bool tanindi = false;
            for (const auto &[t, ad] : nesneAdlari()) {
                if (r.name() == QLatin1String(ad)) {
                    bt.nesneler.append(nesne(t));
                    tanindi = true;
                    break;
                }
            }
            if (!tanindi)
                r.skipCurrentElement();
        }
        return bt;
    }

    // Every attribute is read whatever the kind, so attributes of another kind come back as their
    // defaults. A missing size gives a 20 × 5 mm object, and negative sizes become 0.
    KxRaporNesnesi nesne(KxNesneTuru tur)
    {
        KxRaporNesnesi n;
        n.tur = tur;
        n.ad = s("ad");
        n.alan = QRectF(d("x", 0), d("y", 0), qMax(0.0, d("genislik", 20)), qMax(0.0, d("yukseklik", 5)));
        n.yaziTipi = s("yaziTipi", n.yaziTipi);
        n.punto = d("punto", n.punto);
        if (n.punto <= 0)
            hata(QStringLiteral("yazı boyutu geçersiz"));
        n.kalin = b("kalin", false);
        n.italik = b("italik", false);
        n.hiza = hizaOku(s("hiza"), s("dikeyHiza"));
        n.kelimeKaydir = b("kelimeKaydir", false);
        n.uzayabilir = b("uzayabilir", false);
        n.format = s("format");
        // Only the four frame bits survive: 17 reads as 1 (left side only), and int() cuts any
        // fraction first.
        n.cerceve = int(d("cerceve", 0)) & kxCerceveTum;
        n.cizgiKalinligi = d("cizgiKalinligi", n.cizgiKalinligi);
        if (r.attributes().hasAttribute(QLatin1String("renk")))
            n.renk = QColor(s("renk"));
        if (r.attributes().hasAttribute(QLatin1String("dolgu")))
            n.dolgu = QColor(s("dolgu"));
        n.resimAlani = s("alan");
        n.oranKoru = b("oranKoru", true);
        n.barkodTuru = s("barkodTuru", n.barkodTuru);
        n.barkodYazisi = b("barkodYazisi", true);
        // This must come after every attribute read. It moves the reader to the element's end tag,
        // which leaves bant()'s loop ready for the next sibling. Text inside any child element is
        // dropped.
        const QString icerik = r.readElementText(QXmlStreamReader::SkipChildElements);
        // Whitespace around the Base64 is trimmed before decoding; text keeps its content exactly,
        // line breaks included.
        if (tur == KxNesneTuru::Resim)
            n.resimVerisi = QByteArray::fromBase64(icerik.trimmed().toLatin1());
        else if (tur == KxNesneTuru::Metin || tur == KxNesneTuru::Barkod)
            n.metin = icerik;
        return n;
    }

    QXmlStreamReader r;
};

// Numbers in messages follow the user's locale, unlike sayi(), because these sentences are shown
// to the user and never parsed.
QString mm(double deger)
{
    return QLocale().toString(deger, 'g', 10) + QStringLiteral(" mm");
}

// The smallest room an object takes (the designer's least width and height).
constexpr double enAzYazimAlani = 1.0;

// Uses the paper size after orientation: a portrait A4 with 105 mm side margins has icGenislik 210
// − 105 − 105 = 0, which is below 1 mm and is reported with its numbers.
void kenarSorunlari(const KxRaporSayfasi &p, QStringList &sorunlar)
{
    if (p.icGenislik() < enAzYazimAlani)
        sorunlar << QStringLiteral(
                        "Kenar boşlukları sayfada yazılacak yer bırakmıyor: kağıt %1 genişliğinde, "
                        "sol kenar %2, sağ kenar %3.")
                        .arg(mm(p.kagitGenisligi()), mm(p.solKenar), mm(p.sagKenar));
    // Roll paper grows with its content; only a cut sheet has a height to fill.
    if (!p.surekli && p.kagitYuksekligi() - p.ustKenar - p.altKenar < enAzYazimAlani)
        sorunlar << QStringLiteral(
                        "Kenar boşlukları sayfada yazılacak yer bırakmıyor: kağıt %1 yüksekliğinde, "
                        "üst kenar %2, alt kenar %3.")
                        .arg(mm(p.kagitYuksekligi()), mm(p.ustKenar), mm(p.altKenar));
}

// An object reaching past the margins prints cut or not at all (the amounts of a receipt at the
// paper's edge): every one is named, so a typo in a margin never costs a report its figures unseen.
void tasanNesneler(const KxRaporSayfasi &p, QStringList &sorunlar)
{
    const double genislik = p.icGenislik();
    if (genislik < enAzYazimAlani)
        return;                   // the margins' own sentence says it
    constexpr double pay = 0.001; // mm: rounding of stored positions
    // At most ten objects are named and the rest are only counted, so 13 overflowing objects give
    // ten names followed by "ve 3 nesne daha".
    constexpr int enCokAd = 10;
    QStringList adlar;
    int toplam = 0;
    for (const KxRaporBandi &b : p.bantlar) {
        for (const KxRaporNesnesi &n : b.nesneler) {
            // Only the horizontal extent is checked, against 0 and the width between the margins,
            // since object positions start at the left margin.
            if (n.alan.left() >= -pay && n.alan.right() <= genislik + pay)
                continue;
            // toplam keeps counting past the limit so the closing "ve N nesne daha" has its
            // number.
            if (++toplam > enCokAd)
                continue;
            // Unnamed objects go by their kind; text longer than 30 characters is cut to 29 plus
            // an ellipsis.
            QString ad = n.ad.isEmpty() ? kxNesneTuruAdi(n.tur) : n.ad;
            const QString metin = n.metin.simplified();
            if (n.tur == KxNesneTuru::Metin && !metin.isEmpty())
                ad +=
                    QStringLiteral(" \"%1\"").arg(metin.size() > 30 ? metin.left(29) + QChar(0x2026) : metin);
            adlar << ad;
        }
    }
    if (toplam == 0)
        return;
    if (toplam > enCokAd)
        adlar << QStringLiteral("ve %1 nesne daha").arg(toplam - enCokAd);
    sorunlar << QStringLiteral("Kenar boşluklarının dışına taşan nesneler kesilir ya da hiç yazdırılmaz: %1. "
                               "Kenarlar arasında %2 yer var (kağıt %3, sol kenar %4, sağ kenar %5).")
                    .arg(adlar.join(QStringLiteral(", ")), mm(genislik), mm(p.kagitGenisligi()),
                         mm(p.solKenar), mm(p.sagKenar));
}

// Only data bands count as masters; when several data bands share a name, the first in page order
// is taken.
const KxRaporBandi *veriBandi(const KxRaporSayfasi &p, const QString &ad)
{
    for (const KxRaporBandi &b : p.bantlar) {
        if (b.tur == KxBantTuru::Veri && b.ad == ad)
            return &b;
    }
    return nullptr;
}

// A detail band prints only under a master that prints: its chain of masters must end at a data
// band of its own.
void anaBantSorunlari(const KxRaporSayfasi &p, QStringList &sorunlar)
{
    QStringList donguler; // bands of a loop already told, so each loop is told once
    for (const KxRaporBandi &b : p.bantlar) {
        if (b.tur != KxBantTuru::Veri || b.ustBant.isEmpty() || donguler.contains(b.ad))
            continue;
        // The chain is followed upward from b. With A under B and B under A, starting at A: zincir
        // holds A, then B, then meets A again, so the sentence shows "A → B → A". A and B go into
        // donguler, so B does not report the same loop.
        QStringList zincir{b.ad};
        const KxRaporBandi *ust = &b;
        while (!ust->ustBant.isEmpty()) {
            const QString ad = ust->ustBant;
            ust = veriBandi(p, ad);
            // zincir.last() is the band whose ustBant names no data band, so every detail under it
            // produces this same sentence; kxSablonSorunlari drops the repeats.
            if (!ust) {
                sorunlar << QStringLiteral("\"%1\" veri bandının ana bandı \"%2\" şablonda bir veri bandı "
                                           "değil; bu bölüm hiç yazdırılmaz.")
                                .arg(zincir.last(), ad);
                break;
            }
            if (ust->ad == b.ad) {
                donguler << zincir;
                zincir << ust->ad;
                sorunlar << QStringLiteral("\"%1\" veri bandı, ana bantları üzerinden kendisinin ana bandı "
                                           "oluyor (%2); bu bölüm hiç yazdırılmaz.")
                                .arg(b.ad, zincir.join(QStringLiteral(" → ")));
                break;
            }
            // A loop that does not pass through this band is told from its own members.
            if (zincir.contains(ust->ad))
                break;
            zincir << ust->ad;
        }
    }
}

} // namespace

// Checks each page in turn. removeDuplicates keeps one copy of any sentence that several pages or
// several bands of one chain produce, in order of first appearance.
QStringList kxSablonSorunlari(const KxRapor &rapor)
{
    QStringList sorunlar;
    for (const KxRaporSayfasi &p : rapor.sayfalar) {
        kenarSorunlari(p, sorunlar);
        tasanNesneler(p, sorunlar);
        anaBantSorunlari(p, sorunlar);
    }
    sorunlar.removeDuplicates();
    return sorunlar;
}

KxRapor kxBosRapor()
{
    KxRapor rapor;
    rapor.sayfalar.append(KxRaporSayfasi());
    return rapor;
}

// Returns an empty string for a kind missing from the table.
QString kxBantTuruAdi(KxBantTuru tur)
{
    for (const auto &[t, ad] : bantAdlari()) {
        if (t == tur)
            return QLatin1String(ad);
    }
    return {};
}

// Captions for the user are kept apart from the XML names, so their wording can change without
// touching saved templates, which are read by name.
QString kxBantTuruBasligi(KxBantTuru tur)
{
    switch (tur) {
    case KxBantTuru::RaporBasligi:
        return QStringLiteral("Rapor Başlığı");
    case KxBantTuru::SayfaBasligi:
        return QStringLiteral("Sayfa Başlığı");
    case KxBantTuru::VeriBasligi:
        return QStringLiteral("Veri Başlığı");
    case KxBantTuru::GrupBasligi:
        return QStringLiteral("Grup Başlığı");
    case KxBantTuru::Veri:
        return QStringLiteral("Veri");
    case KxBantTuru::GrupAltligi:
        return QStringLiteral("Grup Altlığı");
    case KxBantTuru::VeriAltligi:
        return QStringLiteral("Veri Altlığı");
    case KxBantTuru::Ozet:
        return QStringLiteral("Özet");
    case KxBantTuru::SayfaAltligi:
        return QStringLiteral("Sayfa Altlığı");
    }
    return {};
}

QString kxNesneTuruAdi(KxNesneTuru tur)
{
    for (const auto &[t, ad] : nesneAdlari()) {
        if (t == tur)
            return QLatin1String(ad);
    }
    return {};
}

// Page attributes are always written in full, even at their defaults. surum is written as "1", but
// the reader does not look at it. Indentation is one space per level.
QByteArray kxRaporXml(const KxRapor &rapor)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("KxRapor"));
    w.writeAttribute(QStringLiteral("surum"), QStringLiteral("1"));
    if (!rapor.baslik.isEmpty())
        w.writeAttribute(QStringLiteral("baslik"), rapor.baslik);
    for (const KxRaporSayfasi &p : rapor.sayfalar) {
        w.writeStartElement(QStringLiteral("Sayfa"));
        w.writeAttribute(QStringLiteral("genislik"), sayi(p.genislik));
        w.writeAttribute(QStringLiteral("yukseklik"), sayi(p.yukseklik));
        w.writeAttribute(QStringLiteral("yon"), p.yatay ? QStringLiteral("yatay") : QStringLiteral("dikey"));
        w.writeAttribute(QStringLiteral("sol"), sayi(p.solKenar));
        w.writeAttribute(QStringLiteral("sag"), sayi(p.sagKenar));
        w.writeAttribute(QStringLiteral("ust"), sayi(p.ustKenar));
        w.writeAttribute(QStringLiteral("alt"), sayi(p.altKenar));
        if (p.surekli)
            w.writeAttribute(QStringLiteral("surekli"), evetHayir(true));
        for (const KxRaporBandi &b : p.bantlar)
            bantYaz(w, b);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

KxRapor kxRaporXmldenOku(const QByteArray &xml)
{
    return Okuyucu(xml).oku();
}

// An unreadable file throws before parsing. Parse errors are rethrown with the path in front, so
// every message names the file.
KxRapor kxRaporYukle(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw KxHata(QStringLiteral("Rapor dosyası açılamadı: %1\n%2").arg(yol, f.errorString()));
    try {
        return kxRaporXmldenOku(f.readAll());
    } catch (const KxHata &h) {
        throw KxHata(yol + QStringLiteral("\n") + h.mesaj());
    }
}

void kxRaporKaydet(const KxRapor &rapor, const QString &yol)
{
    // Written aside and renamed, so a failed save never leaves half a template behind. The save file
    // would rename a write that never reached the disk (a full disk): the flush is checked first.
    if (QString neden; !kxDosyayaYaz(yol, kxRaporXml(rapor), &neden))
        throw KxHata(QStringLiteral("Rapor dosyası kaydedilemedi: %1\n%2").arg(yol, neden));
}
