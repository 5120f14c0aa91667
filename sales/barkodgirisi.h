#pragma once

#include "core/text/para.h"

#include <QString>

class KxSorgu;

// What Enter in the barcode box leads to, decided without a window: an exact barcode (with a
// multiplier or a scale label's weight), the search that decides between the search list and the
// new-product question (run off the screen's thread: KxUrunAramasi), or the question at once.
struct BarkodKarari
{
    enum Tur
    {
        UrunEkle, // the product query stands on the product; add it with this quantity
        Aranacak, // the list when some barcode ends with the text or some name holds it, else the question
        YeniUrunSorusu, // ask about a new product card for this barcode
        Reddedildi,     // a multiplier that is no number, or a quantity beyond the till's limits
    };
    Tur tur = YeniUrunSorusu;
    KxMiktar miktar = KxMiktar::tamdan(1);
    QString barkod; // the barcode asked about: no multiplier, a scale label cut to its product code
    QString hata;   // why it was refused
};

// The box's text without control characters (NUL, tab, GS, CR, LF ...), which a scanner may send and
// which no barcode or name holds.
QString kxBarkodTemizle(const QString &metin);

// Refuses first a multiplier that does not read, a scale label whose check digit is wrong, and a
// quantity that is 0 (after rounding to thousandths), negative or above the till's limit. Then runs the
// exact lookup (case-insensitive equality, indexed); without a hit, a text with a multiplier or an empty
// text asks the question, any other text is left to the ending and name lookups (kxEslesenUrunSorgusu).
// What the user typed reaches the database only as bound values, "%" and "_" matching themselves.
// qrUrunler is left open on the exact hit.
BarkodKarari kxBarkodGirisiCoz(KxSorgu &qrUrunler, const QString &metin);

// The question asked when nothing matched.
QString kxYeniUrunSorusu(const QString &barkod);
