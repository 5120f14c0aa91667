#pragma once

#include <QString>
#include <QVariant>

// Display formats of numbers and the telephone mask.
//
// Format notation: "0" is a digit always shown, "#" a digit shown only when significant, "." the place
// of the decimal separator, a "," before it switches on thousands grouping; every other character is
// shown as written. The separators come from the default QLocale, which the program sets to Turkish at
// start, so 1234.5 in kxParaFormati shows as "1.234,50₺" whatever the machine's own locale is.
//
// Mask notation ("(999) 999 99 99;0;_"): each "9" is an optional digit, "0" a required one, other
// characters are shown as written; the second field "0" means the stored value holds only the typed
// characters, "1" that it holds the literals too; the third field is the character of an empty position.
//
// Hand-written: Qt formats numbers only through printf-like precision, not through this notation.

inline const QString kxParaFormati = QStringLiteral(",0.00₺");
inline const QString kxMiktarFormati = QStringLiteral(",0.###");
inline const QString kxOranFormati = QStringLiteral("%,0.00");
inline const QString kxTelefonMaskesi = QStringLiteral("(999) 999 99 99;0;_");

// Column kinds returned by kxAlanTuru; the scale export tests them too.
enum KxAlanTuru : int
{
    kxAtPara = 0,
    kxAtMiktar = 1,
    kxAtOran = 2,
    kxAtDiger = 3,
    kxAtCarpan = 4,
    kxAtAnahtar = 5,
};

// The kind of a column by case-sensitive words in its name, first match wins: "Oran"/"Derece" rate;
// "Miktar"/"Adet" quantity; "Fiyat", "Tutar", "Toplam", "Borc", "Alacak", "Bakiye", "Vergi", "Maas"
// money; "Carpan" multiplier; "ID" key; anything else other.
int kxAlanTuru(const QString &alanAdi);

// The display format of the column's kind; a key column gets the empty format.
QString kxAlanFormati(const QString &alanAdi);

// The number in the format notation above, rounded half away from zero to the format's decimals. An
// empty format gives the plain number (decimal separator, no grouping).
QString kxSayiBicimle(double sayi, const QString &format);

// The spreadsheet number format (Excel's notation: "#,##0.00", literals in double quotes) that shows
// the number as kxSayiBicimle shows it in the format: the same grouping, prefix and suffix, and exactly
// the decimals it shows ("#,##0.000" for 16.735 in ",0.###", "#,##0" for 16). Empty when the format
// is empty or holds no digit placeholder.
QString kxTabloSayiBicimi(double sayi, const QString &format);

// A value as a grid or a pick list shows it: numbers through the format (plain when it is empty), the
// rest as text. Null gives an empty text.
QString kxDegerMetni(const QVariant &deger, const QString &format = QString());

// True for values and field types that hold numbers (integers, floating point).
bool kxSayiTuruMu(QMetaType tur);

// The number made of the text's digits and commas, read with the regional decimal separator:
// "1.234,56₺" gives 1234.56, "-5" gives 5; an unreadable rest gives 0.
double kxSayiAyikla(const QString &metin);

// A stored value shown through a mask: "5321234567" in kxTelefonMaskesi gives "(532) 123 45 67". A value
// that does not fit the mask is shown unchanged rather than cut.
QString kxMaskeliMetin(const QString &deger, const QString &maske);
// The value to store for a text typed through the mask (only the typed characters when the second
// field is "0"; blanks of empty positions dropped).
QString kxMaskesizMetin(const QString &metin, const QString &maske);
// The same mask in QLineEdit::setInputMask notation ("(000) 000 00 00;_").
QString kxQtGirisMaskesi(const QString &maske);
