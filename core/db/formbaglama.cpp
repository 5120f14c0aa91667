/*
 * Handles the pictures bound to a form's records: reading image bytes or files, fitting them to a
 * box, and storing them in tblDosya. kxResimKopyala and kxResimBoyutlandir prepare a
 * KxResimDurumu; the latter also writes the shrunk PNG into the picture folder and records it in
 * yazilanDosya. kxResimKaydet then saves or deletes the tblDosya row, but only when HelpContext is
 * 1, and reports file names that may have lost their last reference. kxSahipsizResimleriSil
 * removes such files once no row names them, and kxResimYukle fills the state back in from the
 * first matching row; Tag holds the row's ID, with 0 meaning no row.
 */
#include "core/db/formbaglama.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/settings/klasorler.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <cmath>
#include <memory>

// Tries PNG, then BMP, then JPEG, and keeps the first that decodes, storing the bytes exactly as
// they came. Bytes that no format accepts, including empty bytes, clear resim and give false.
bool kxResimVeriOku(const QByteArray &veri, KxResim &resim)
{
    static const char *const bicimler[] = {"PNG", "BMP", "JPEG"};
    for (const char *bicim : bicimler) {
        QImage okunan;
        if (okunan.loadFromData(veri, bicim)) {
            resim.resim = okunan;
            resim.veri = veri;
            resim.bicim = bicim;
            return true;
        }
    }
    resim.temizle();
    return false;
}

KxResim kxResimDosyaOku(const QString &yol)
{
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly))
        throw KxHata(QStringLiteral("Resim dosyası açılamadı: %1\r\n%2").arg(yol, dosya.errorString()));
    KxResim resim;
    resim.veri = dosya.readAll();
    // The content decides the format, not the extension: a renamed or extensionless file still reads.
    QBuffer tampon(&resim.veri);
    QImageReader okuyucu(&tampon);
    // The reader reports the format in lower case; it is upper-cased to match the names
    // kxResimVeriOku stores.
    resim.bicim = okuyucu.format().toUpper();
    resim.resim = okuyucu.read();
    if (resim.resim.isNull())
        throw KxHata(QStringLiteral("Resim yüklenemedi: %1\r\n%2").arg(yol, okuyucu.errorString()));
    // The JPG spelling is folded into JPEG, so both readers name the format the same way.
    if (resim.bicim == "JPG")
        resim.bicim = "JPEG";
    return resim;
}

KxSigdirma kxResimSigdirmaHesapla(QSize resim, int kutuYuksekligi, int kutuGenisligi)
{
    KxSigdirma s;
    const int w = resim.width();
    const int h = resim.height();
    int W = kutuGenisligi;
    int H = kutuYuksekligi;
    // Nothing changes, and degisir stays false, for an empty box or picture, or for a picture
    // smaller than the box in both directions.
    if (W == 0 || H == 0 || (h < H && w < W) || w <= 0 || h <= 0)
        return s;
    const int rw = w / W;
    const int rh = h / H;
    if (rw > rh)
        H = int(std::trunc(double(W) * h / w));
    else if (rh > rw)
        W = int(std::trunc(double(H) * w / h));
    const double olcek = qMin(double(W) / w, double(H) / h);
    s.degisir = true;
    s.tuval = QSize(W, H);
    // nearbyint rounds a half to the even neighbour in the default rounding mode.
    s.cizim = QSize(int(std::nearbyint(w * olcek)), int(std::nearbyint(h * olcek)));
    return s;
}

QString kxResimPngAdi(const QString &yol)
{
    QString ad = yol;
    const qsizetype kes = qMax(yol.lastIndexOf(QLatin1Char('/')), yol.lastIndexOf(QLatin1Char('\\')));
    ad = ad.mid(kes + 1);
    const qsizetype nokta = ad.lastIndexOf(QLatin1Char('.'));
    if (nokta < 0)
        return ad;
    const QString uzanti = ad.mid(nokta);
    return ad.replace(uzanti, QStringLiteral(".png"), Qt::CaseSensitive);
}

QString kxBosResimYolu(const QString &klasor, const QString &ad)
{
    // Another product's picture of the same name stays: the new one gets a number.
    const QFileInfo bilgi(ad);
    // klasor is joined as it is, so it must end with a separator. Example: if foto.png is taken,
    // foto_2.png is tried next, then foto_3.png.
    QString yol = klasor + ad;
    for (int n = 2; QFileInfo::exists(yol); ++n)
        yol = klasor + bilgi.completeBaseName() + QStringLiteral("_%1.").arg(n) + bilgi.suffix();
    return yol;
}

void kxResimKopyala(KxResimDurumu &durum)
{
    // Tag 0 separates the picture from any stored row. Without bytes, nothing more happens;
    // otherwise a missing name becomes resim.png, and HelpContext 1 marks the state for
    // kxResimKaydet.
    durum.Tag = 0;
    if (durum.resim.veri.isEmpty())
        return;
    if (durum.Hint.isEmpty())
        durum.Hint = QStringLiteral("resim.png");
    durum.HelpContext = 1;
}

void kxResimBoyutlandir(KxResimDurumu &durum, int kutuYuksekligi, int kutuGenisligi)
{
    const KxSigdirma s = kxResimSigdirmaHesapla(durum.resim.resim.size(), kutuYuksekligi, kutuGenisligi);
    // A picture that already fits is left alone, and no file is written.
    if (!s.degisir)
        return;
    // A very thin picture can shrink to nothing: 1000x1 in a 10x10 box gives rw 100, rh 0 and a
    // canvas height of 0.
    if (s.tuval.isEmpty() || s.cizim.isEmpty())
        throw KxHata(QStringLiteral("Resim %1 x %2 boyutuna sığdırılamıyor.")
                         .arg(s.tuval.width())
                         .arg(s.tuval.height()));
    // The part of the canvas the picture does not cover stays transparent.
    QImage tuval(s.tuval, QImage::Format_ARGB32_Premultiplied);
    tuval.fill(Qt::transparent);
    {
        QPainter boya(&tuval);
        boya.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture is drawn scaled into the cizim rectangle at the top-left corner.
        boya.drawImage(QRect(QPoint(0, 0), s.cizim), durum.resim.resim);
    }
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    if (!tuval.save(&tampon, "PNG"))
        throw KxHata(QStringLiteral("PNG oluşturulamadı."));
    durum.resim.resim = tuval;
    durum.resim.veri = png;
    durum.resim.bicim = "PNG";

    // The file is named after Hint with a .png extension and numbered if that name is taken;
    // NewOnly below also refuses a file that appeared in the meantime.
    const QString hedef = kxBosResimYolu(kxResimKlasoru(), kxResimPngAdi(durum.Hint));
    QFile dosya(hedef);
    // A write that found no room on the disk shows only at the flush; the cut file goes.
    if (!dosya.open(QIODevice::NewOnly) || dosya.write(png) != png.size() || !dosya.flush()) {
        const QString neden = dosya.errorString();
        if (dosya.isOpen()) {
            // Closing flushes again and fails: the name is removed afresh.
            dosya.close();
            QFile::remove(hedef);
        }
        throw KxHata(QStringLiteral("%1 yazılamadı: %2").arg(hedef, neden));
    }
    dosya.close();
    // Hint becomes the full path that was written, and yazilanDosya remembers the file until it is
    // stored or dropped by kxSecilenResmiBirak.
    durum.Hint = hedef;
    durum.yazilanDosya = hedef;
}

void kxResimKaydet(KxResimDurumu &durum, const QString &tablo, int kayitID, QString *hataMetni,
                   QStringList *bosalanlar)
{
    if (hataMetni)
        hataMetni->clear();
    // Only a state marked with HelpContext 1 is saved.
    if (durum.HelpContext != 1)
        return;
    // The file the stored row names: once it names another or is gone, the file may be unused.
    QString eskiAd;
    // The old name is looked up only when the caller collects file names and a row already exists.
    if (durum.Tag > 0 && bosalanlar) {
        std::unique_ptr<KxSorgu> sorgu(kxYeniSorgu(nullptr, QString(), false));
        if (kxSQLDegerlerleAc(*sorgu, QStringLiteral("Select DosyaAdi from tblDosya Where ID=:ID"),
                              {durum.Tag}))
            eskiAd = sorgu->deger(0, 0).toString();
    }
    if (durum.Hint.isEmpty() && durum.Tag > 0) {
        QString hata;
        // An empty Hint together with a stored row means the picture was removed, so the row is
        // deleted.
        kxSQLDegerlerleCalistir(&kxIsSorgusu3(), QStringLiteral("Delete from tblDosya Where ID=:ID"),
                                {durum.Tag}, hata);
        if (hataMetni)
            *hataMetni = hata;
        // Not deleted: the picture still counts as removed and the row as stored.
        if (!hata.isEmpty())
            return;
        durum.Tag = 0;
        durum.HelpContext = 0;
    } else if (!durum.Hint.isEmpty()) {
        // A named picture is inserted or updated through kxKayitKaydet with the current Tag, and
        // Tag takes the returned ID.
        durum.Tag =
            kxKayitKaydet(QStringLiteral("tblDosya"), QStringLiteral("ID"), durum.Tag,
                          {QStringLiteral("TabloAdi"), QStringLiteral("TabloID"), QStringLiteral("DosyaAdi"),
                           QStringLiteral("Dosya"), QStringLiteral("KayitTarihi")},
                          {tablo, kayitID, durum.Hint,
                           // The bytes read when the user chose the file, not whatever the path holds now.
                           durum.resim.veri.isEmpty() ? QVariant(durum.Hint) : QVariant(durum.resim.veri),
                           QDateTime::currentDateTime()});
        durum.HelpContext = 0;
    } else {
        return;
    }
    // The reported names may still be used by other rows; kxSahipsizResimleriSil checks tblDosya
    // before removing any file.
    if (bosalanlar) {
        if (!eskiAd.isEmpty())
            bosalanlar->append(eskiAd);
        if (!durum.yazilanDosya.isEmpty())
            bosalanlar->append(QFileInfo(durum.yazilanDosya).fileName());
    }
    // Cleared once saved, so a later kxSecilenResmiBirak leaves the file alone.
    durum.yazilanDosya.clear();
}

void kxSahipsizResimleriSil(const QStringList &dosyaAdlari)
{
    QString ilkHata;
    std::unique_ptr<KxSorgu> sorgu;
    for (const QString &ad : dosyaAdlari) {
        // A stored name is data: only a plain file name of the folder itself is ever removed.
        if (ad.isEmpty() || ad != QFileInfo(ad).fileName() || ad.contains(QLatin1Char('\\')) ||
            ad == QLatin1String(".") || ad == QLatin1String(".."))
            continue;
        const QString yol = kxResimKlasoru() + ad;
        // Only an existing regular file is considered; anything else is skipped without an error.
        if (!QFileInfo(yol).isFile())
            continue;
        try {
            // One query object serves every name; it is made for the first name that needs a
            // lookup.
            if (!sorgu)
                sorgu.reset(kxYeniSorgu(nullptr, QString(), false));
            // A row that still names the file keeps it.
            if (kxSQLDegerlerleAc(
                    *sorgu, QStringLiteral("Select ID from tblDosya Where DosyaAdi=:DosyaAdi LIMIT 1"), {ad}))
                continue;
        } catch (const KxHata &hata) {
            // A failed lookup keeps the file; only the first error of the whole call is reported,
            // through kxSonHataAta.
            if (ilkHata.isEmpty())
                ilkHata = hata.mesaj();
            continue;
        }
        QFile dosya(yol);
        if (!dosya.remove() && ilkHata.isEmpty())
            ilkHata = QStringLiteral("%1 silinemedi: %2").arg(yol, dosya.errorString());
    }
    if (!ilkHata.isEmpty())
        kxSonHataAta(ilkHata);
}

void kxSecilenResmiBirak(KxResimDurumu &durum)
{
    if (durum.yazilanDosya.isEmpty())
        return;
    // Removes the file written by kxResimBoyutlandir unless a row names it, then forgets it.
    kxSahipsizResimleriSil({QFileInfo(durum.yazilanDosya).fileName()});
    durum.yazilanDosya.clear();
}

bool kxResimYukle(KxResimDurumu &durum, const QString &tablo, int kayitID, const QString &filtre, bool bagli)
{
    // filtre is appended as SQL text after AND.
    QString sql = QStringLiteral("Select * from tblDosya Where TabloAdi=:TabloAdi And TabloID=:TabloID");
    if (!filtre.isEmpty())
        sql += QStringLiteral(" AND ") + filtre;
    std::unique_ptr<KxSorgu> sorgu(kxYeniSorgu(nullptr, sql, false));
    // A picture that has just been loaded is not pending a save.
    durum.HelpContext = 0;
    if (!kxDegerlerleAc(*sorgu, {tablo, kayitID})) {
        durum.resim.temizle();
        durum.Tag = 0;
        return false;
    }
    // When several rows match, only the first is used.
    durum.Tag = sorgu->deger(0, QStringLiteral("ID")).toInt();
    if (bagli)
        durum.Hint = sorgu->deger(0, QStringLiteral("DosyaAdi")).toString();
    // Bytes that read as no picture leave the control empty: the callers expect a picture or none.
    kxResimVeriOku(sorgu->deger(0, QStringLiteral("Dosya")).toByteArray(), durum.resim);
    // Returns true whenever a row exists, even when its bytes held no readable picture.
    return true;
}
