/*
 * Serves square pictures by index from one resource folder, drawing each at the list's size the
 * first time it is asked for and caching it. The first call of any accessor scans the folder once
 * into an index-to-path table. resim then reads a file, recolours an SVG through the theme, scales
 * it and stores it. Pictures given to ekle go into the same cache, which resim checks before the
 * files, so they take the place of a file's picture.
 */
#include "core/base/resimlistesi.h"

#include "core/base/temarenkleri.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

KxResimListesi::KxResimListesi(int boyut, const QString &klasor) : m_boyut(boyut), m_klasor(klasor) {}

void KxResimListesi::yukle() const
{
    if (m_yuklendi)
        return;
    // Set before the scan, so the folder is listed at most once per list, even when it holds
    // nothing.
    m_yuklendi = true;
    const QFileInfoList dosyalar = QDir(m_klasor).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &dosya : dosyalar) {
        // The index is the leading number of the file name; anything else in the folder is ignored.
        const QString ad = dosya.completeBaseName();
        qsizetype rakam = 0;
        // Counts the leading digits: "03-hata" gives 2 and index 3. A name that starts with no
        // digit gives an empty prefix, which toInt rejects.
        while (rakam < ad.size() && ad.at(rakam).isDigit())
            ++rakam;
        bool tamam = false;
        const int indeks = ad.left(rakam).toInt(&tamam);
        if (!tamam)
            continue;
        if (m_dosyalar.contains(indeks))
            qWarning("Picture %d of %s is given twice; %s is used", indeks, qPrintable(m_klasor),
                     qPrintable(dosya.fileName()));
        // insert replaces, so of two files with one index the later in name order is kept.
        m_dosyalar.insert(indeks, dosya.filePath());
    }
}

int KxResimListesi::sayi() const
{
    yukle();
    // Starting at -1 makes an empty list 0 long; indexes 0 and 5 give 6, with the gap counted.
    int enBuyuk = -1;
    for (auto it = m_dosyalar.cbegin(); it != m_dosyalar.cend(); ++it)
        enBuyuk = qMax(enBuyuk, it.key());
    for (auto it = m_resimler.cbegin(); it != m_resimler.cend(); ++it)
        enBuyuk = qMax(enBuyuk, it.key());
    return enBuyuk + 1;
}

bool KxResimListesi::varMi(int indeks) const
{
    yukle();
    return m_resimler.contains(indeks) || m_dosyalar.contains(indeks);
}

QImage KxResimListesi::resim(int indeks) const
{
    yukle();
    const auto hazir = m_resimler.constFind(indeks);
    if (hazir != m_resimler.cend())
        return *hazir;
    const QString dosya = m_dosyalar.value(indeks);
    if (dosya.isEmpty())
        return {};
    // Vector pictures are drawn at the list's size, not scaled from another size, so they stay sharp,
    // and in the theme's colours.
    QFile dosyaIcerigi(dosya);
    if (!dosyaIcerigi.open(QIODevice::ReadOnly)) {
        qWarning("Picture %d of %s cannot be read: %s", indeks, qPrintable(m_klasor),
                 qPrintable(dosyaIcerigi.errorString()));
        return {};
    }
    QByteArray icerik = dosyaIcerigi.readAll();
    const bool svg = dosya.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    if (svg)
        icerik = KxTema::svgyeUygula(icerik);
    QBuffer tampon(&icerik);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon, svg ? QByteArrayLiteral("svg") : QByteArray());
    // Every picture, raster or vector, is read straight at a square of the list's size.
    okuyucu.setScaledSize(QSize(m_boyut, m_boyut));
    QImage resim = okuyucu.read();
    // A failed read is not cached, so the file is read again on the next call.
    if (resim.isNull())
        return {};
    resim = resim.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_resimler.insert(indeks, resim);
    return resim;
}

QPixmap KxResimListesi::pixmap(int indeks) const
{
    const QImage r = resim(indeks);
    return r.isNull() ? QPixmap() : QPixmap::fromImage(r);
}

QIcon KxResimListesi::ikon(int indeks) const
{
    const QPixmap p = pixmap(indeks);
    return p.isNull() ? QIcon() : QIcon(p);
}

void KxResimListesi::ekle(int indeks, const QImage &resim)
{
    yukle();
    // Centred on a transparent square: in a 64 list a 200×100 image scales to 64×32 and is drawn
    // at (0, 16). A null image leaves the square empty, but it is still stored, so varMi reports
    // it.
    QImage kare(m_boyut, m_boyut, QImage::Format_ARGB32_Premultiplied);
    kare.fill(Qt::transparent);
    if (!resim.isNull()) {
        const QImage olcekli = resim.scaled(m_boyut, m_boyut, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter boya(&kare);
        boya.drawImage((m_boyut - olcekli.width()) / 2, (m_boyut - olcekli.height()) / 2, olcekli);
    }
    m_resimler.insert(indeks, kare);
}

KxResimListesi &Img32()
{
    static KxResimListesi liste(32, QStringLiteral(":/img32"));
    return liste;
}

KxResimListesi &Img64()
{
    static KxResimListesi liste(64, QStringLiteral(":/img64"));
    return liste;
}

KxResimListesi &Img128()
{
    static KxResimListesi liste(128, QStringLiteral(":/img128"));
    return liste;
}

int kxResimTuruIndeksi(int resimTuru)
{
    // Kinds 0 and 1 show no picture (1 even hides its place); kinds above 22 name none.
    static const int indeksler[] = {-1, -1, 5,  3,  2,  1,  0,  4,  6,  7,  14, 8,
                                    9,  10, 11, 12, 13, 15, 16, 25, 21, 26, 27};
    // Negative kinds and kinds past the table give -1, like the kinds that show nothing.
    if (resimTuru < 0 || resimTuru >= int(std::size(indeksler)))
        return -1;
    return indeksler[resimTuru];
}
