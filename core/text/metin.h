#pragma once

#include <QString>
#include <QStringList>

// Small text routines of the shared routine library: Turkish upper case, captions built from column
// names, keyword lists, the text around a bar and fixed-width pieces for file exports. None keeps state
// between calls.

// Upper case by the Turkish rules (i -> İ, ı -> I), or, with asciiKatla, upper case folded to plain ASCII
// letters (İ, ı -> I; Ç -> C, Ğ -> G, Ö -> O, Ş -> S, Ü -> U). Characters outside a-z and the Turkish
// letters (digits, punctuation, â, é, ...) stay as they are.
QString kxTurkceBuyukHarf(const QString &metin, bool asciiKatla = false);

// The fixed word fix-ups that put the Turkish letters back into column names (UrunAdi -> ÜrünAdı), in
// their fixed order.
QString kxTurkceKelimeDuzelt(const QString &metin);

// A display caption built from a column name or a select item: UrunAdi -> "Ürün Adı",
// Alis_Fiyati -> "Alış / Fiyatı", "x.KdvOrani As Oran" -> "Oran", tblUrunlerID -> "ID".
QString kxAlanBasligi(const QString &alanAdi);

// True when the text equals an item of the list or, with icerir, holds one anywhere (an empty item is
// never held). Without buyukKucukDuyarli both sides are compared in Turkish upper case.
bool kxListedeVarMi(const QString &metin, const QStringList &liste, bool icerir, bool buyukKucukDuyarli);

// The text before the first "|" (empty without one) and after it (the whole text without one).
QString kxCubukOncesi(const QString &metin);
QString kxCubukSonrasi(const QString &metin);

// Up to genislik characters from the 1-based position baslangic, padded to exactly genislik: "0" in
// front with sifirDoldur, blanks behind without. A width below 1 gives an empty text.
QString kxSabitUzunluk(const QString &metin, int baslangic, int genislik, bool sifirDoldur);
