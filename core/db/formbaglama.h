#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// Stored pictures of table rows, without any window: the picture bytes live in tblDosya (TabloAdi,
// TabloID, DosyaAdi, Dosya, KayitTarihi) and, after fitting, as a PNG file in the "Pictures" folder.
// The image control of the widgets library (core/ui/formbaglama.h) holds one KxResimDurumu and shows
// its picture; the tile wall and the benchmarks use the state directly.

// A picture as it is held: the decoded image, the bytes it came from and their format ("PNG", "JPEG",
// "BMP"). Saving the picture elsewhere writes these bytes, so it keeps the format it is held in.
struct KxResim
{
    QImage resim;
    QByteArray veri;
    QByteArray bicim;

    bool bos() const { return resim.isNull(); }
    void temizle() { *this = KxResim(); }
};

// What an image control remembers about its picture:
//   Tag          the tblDosya row the picture came from; 0 when no row is known
//   Hint         the full path of the picture file shown; empty without a picture
//   HelpContext  1 while the picture was chosen or removed since it was last loaded or saved
// and, beside them, the fitted file written into "Pictures" for a picture chosen since then: no row
// names it yet, so it goes when the picture is dropped (kxSecilenResmiBirak).
struct KxResimDurumu
{
    int Tag = 0;
    QString Hint;
    int HelpContext = 0;
    KxResim resim;
    QString yazilanDosya;
};

// Decodes stored bytes: as PNG, else as a bitmap, else as JPEG; false (and an empty picture) when
// none of them reads.
bool kxResimVeriOku(const QByteArray &veri, KxResim &resim);
// Reads a picture file of any supported format. Throws KxHata when it is no readable picture.
KxResim kxResimDosyaOku(const QString &yol);

// The fitting of a w x h picture into a box of H x W (height first, as the callers give it):
// nothing changes when a box side is 0 or the picture is smaller than the box in both directions.
// Otherwise the side with the smaller whole-number ratio shrinks to the picture's proportions, the
// canvas gets the box size and the picture is drawn from the top-left corner, scaled by the smaller
// of the two side ratios, its size rounded half to even.
struct KxSigdirma
{
    bool degisir = false;
    QSize tuval;
    QSize cizim;
};
KxSigdirma kxResimSigdirmaHesapla(QSize resim, int kutuYuksekligi, int kutuGenisligi);

// The file-name part of a path with every occurrence of its extension (as written, e.g. ".JPG")
// replaced by ".png"; a name without an extension stays as it is.
QString kxResimPngAdi(const QString &yol);

// Fits the held picture into the box and writes it as PNG into "Pictures" under kxResimPngAdi(Hint);
// Hint and yazilanDosya then point at that file. Throws KxHata with the failure's text; what was
// already changed stays.
void kxResimBoyutlandir(KxResimDurumu &durum, int kutuYuksekligi, int kutuGenisligi);

// A free path for a picture file in the folder: the name itself, else name_2, name_3, ... so no file
// of another record is overwritten.
QString kxBosResimYolu(const QString &klasor, const QString &ad);
// Makes the held picture a new, unsaved one, so the next save stores it as a row of its own.
void kxResimKopyala(KxResimDurumu &durum);
// Writes, replaces or deletes the picture row of the owning row, only when HelpContext is 1. The
// record save's errors are raised; the delete statement's error is not: it becomes the last error
// text and, when asked, the out text, and the state stays as it was, so the next save tries again.
// The names of the files the rows named before (and a fitted file the save leaves unnamed) are added
// to bosalanlar: once the save's transaction is stored, kxSahipsizResimleriSil removes those no row
// names any more.
void kxResimKaydet(KxResimDurumu &durum, const QString &tablo, int kayitID, QString *hataMetni = nullptr,
                   QStringList *bosalanlar = nullptr);

// Removes files of "Pictures" that no picture row names (DosyaAdi) any more, of the given names; a
// name with a folder in it is ignored, and nothing outside "Pictures" is touched. A failure (the rows
// cannot be read, a file cannot be removed) becomes the last error text: a file left behind costs
// disk space, never data.
void kxSahipsizResimleriSil(const QStringList &dosyaAdlari);
// Drops a picture chosen and not saved: the fitted file written for it goes unless a row names it.
void kxSecilenResmiBirak(KxResimDurumu &durum);

// Loads the owning row's stored picture ("... Where TabloAdi=:TabloAdi And TabloID=:TabloID", plus
// " AND " and the extra filter, a program text, when given). A found row gives Tag (and, for a bound
// control, Hint = the stored file name); no row removes the picture and sets Tag 0. HelpContext is 0
// afterwards in both cases. Database errors reach the caller.
bool kxResimYukle(KxResimDurumu &durum, const QString &tablo, int kayitID, const QString &filtre,
                  bool bagli = false);
