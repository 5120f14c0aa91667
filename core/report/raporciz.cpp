/*
 * Paints laid-out pages, whose items are given in millimetres, through a QPainter scaled by k
 * device units per millimetre. kxSayfaCiz is the base for three outputs: a white image at a given
 * dpi, a paged device such as a printer, and a PDF built in memory. Each item is drawn according
 * to its kind: text and pictures with an optional frame, barcodes as filled bars. The PDF path
 * writes through QPdfWriter into a buffer, appends an information dictionary with bilgiEkle, and
 * only then writes the file.
 */
#include "core/report/raporciz.h"

#include "core/base/dosyayaz.h"
#include "core/base/kxhata.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace {

constexpr double icBosluk = 0.5; // mm; the same as the layout's measure

QRectF px(const QRectF &mm, double k)
{
    return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
}

QPen kalem(const KxHazirOge &o, double k)
{
    QPen p(o.renk);
    // At least half a device unit wide, so a 0 mm line still shows; flat caps end each line
    // exactly at its points.
    p.setWidthF(std::max(0.5, o.cizgiKalinligi * k));
    p.setCapStyle(Qt::FlatCap);
    return p;
}

void metinCiz(QPainter &r, const KxHazirOge &o, double k)
{
    const QRectF alan = px(o.alan, k);
    if (o.dolgu.isValid())
        r.fillRect(alan, o.dolgu);
    if (!o.metin.isEmpty()) {
        QFont f(o.yaziTipi);
        // Point sizes are meant on paper: scale them to this device's own resolution.
        const double cihazDpi = r.device() ? r.device()->logicalDpiY() : 96.0;
        // k × 25.4 is the drawing's dots per inch. At 300 dpi on a device reporting 96, a 9 pt
        // font is set to 9 × 300 / 96 ≈ 28.1 pt, so its glyphs keep their size in mm; the floor is
        // 1 pt.
        f.setPointSizeF(std::max(1.0, o.punto * (k * 25.4) / cihazDpi));
        f.setBold(o.kalin);
        f.setItalic(o.italik);
        r.setPen(o.renk);
        // Centred text gets no padding; other text loses 0.5 mm on the left and right.
        const double bosluk = (o.hiza & Qt::AlignHCenter) ? 0.0 : icBosluk * k;
        const QRectF ic = alan.adjusted(bosluk, 0, -bosluk, 0);
        // A line wider than its box (a large amount) is set smaller, never cut.
        if (!o.kelimeKaydir && ic.width() > 0) {
            double genislik = 0;
            const QFontMetricsF olcu(f, r.device());
            for (const QString &satir : o.metin.split(QLatin1Char('\n')))
                genislik = std::max(genislik, olcu.horizontalAdvance(satir));
            // Shrinks by the ratio of box to widest line with 3% to spare: a 125-unit line in a
            // 100-unit box gets 0.776 of its size.
            if (genislik > ic.width())
                f.setPointSizeF(std::max(1.0, f.pointSizeF() * ic.width() / genislik * 0.97));
        }
        r.setFont(f);
        const int bayrak = int(o.hiza) | (o.kelimeKaydir ? int(Qt::TextWordWrap) : 0);
        r.save();
        // The clip is the box grown by one device unit on each side, so text that does not fit
        // stops just past its box.
        r.setClipRect(alan.adjusted(-1, -1, 1, 1));
        r.drawText(ic, bayrak, o.metin);
        r.restore();
    }
}

void cerceveCiz(QPainter &r, const KxHazirOge &o, double k)
{
    if (!o.cerceve)
        return;
    const QRectF a = px(o.alan, k);
    r.setPen(kalem(o, k));
    if (o.cerceve & kxCerceveSol)
        r.drawLine(a.topLeft(), a.bottomLeft());
    if (o.cerceve & kxCerceveUst)
        r.drawLine(a.topLeft(), a.topRight());
    if (o.cerceve & kxCerceveSag)
        r.drawLine(a.topRight(), a.bottomRight());
    if (o.cerceve & kxCerceveAlt)
        r.drawLine(a.bottomLeft(), a.bottomRight());
}

// The information dictionary of a PDF that QPdfWriter wrote, replaced by an incremental update that
// adds the author (the writer has no setting for it).
void bilgiEkle(QByteArray &pdf, const QString &baslik, const QString &yazar, const QString &olusturan)
{
    // Works on the last trailer and startxref, those of the file's final section; when either is
    // missing or out of order, the PDF is left as it is.
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (trailer < 0 || startxref < trailer)
        return;
    const QByteArray sozluk = pdf.mid(trailer, startxref - trailer);
    const QString s = QString::fromLatin1(sozluk);
    const auto bul = [&s](const char *desen) {
        const auto m = QRegularExpression(QLatin1String(desen)).match(s);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    const QString boyut = bul("/Size\\s+(\\d+)");
    const QString kok = bul("/Root\\s+(\\d+\\s+\\d+\\s+R)");
    // The number after "startxref" (9 bytes) is the offset of the current cross-reference, which
    // the new trailer names as /Prev.
    const QString eskiXref =
        QString::fromLatin1(pdf.mid(startxref + 9)).trimmed().section(QLatin1Char('\n'), 0, 0);
    if (boyut.isEmpty() || kok.isEmpty())
        return;
    const int no = boyut.toInt(); // a new object number: the old information object stays unused
    // A PDF text string in UTF-16BE hex after the FEFF mark. Adding 0x10000 and keeping the last
    // four digits zero-pads each unit: 'A' is 0x41 → 10041 → 0041.
    const auto metin = [](const QString &t) -> QByteArray {
        QByteArray b("<FEFF");
        for (QChar c : t)
            b += QByteArray::number(c.unicode() + 0x10000, 16).right(4).toUpper();
        return b + '>';
    };
    // Local time, written without a time-zone part.
    const QByteArray tarih =
        "(D:" + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ")";
    QByteArray ek = "\n";
    // Byte offset of the new object, just past the leading newline; the xref entry records it in
    // 10 digits, for example 0000123456.
    const qsizetype nesneYeri = pdf.size() + ek.size();
    ek += QByteArray::number(no) + " 0 obj\n<<\n/Title " + metin(baslik) + "\n/Author " + metin(yazar) +
          "\n/Creator " + metin(olusturan) + "\n/Producer " + metin(QStringLiteral("KNSatis")) +
          "\n/CreationDate " + tarih + "\n>>\nendobj\n";
    const qsizetype xrefYeri = pdf.size() + ek.size();
    // A one-entry cross-reference section for object no. The new trailer keeps /Root, raises /Size
    // to no + 1 and points /Info at the new object.
    ek += "xref\n" + QByteArray::number(no) + " 1\n" + QByteArray::number(nesneYeri).rightJustified(10, '0') +
          " 00000 n \ntrailer\n<<\n/Size " + QByteArray::number(no + 1) + "\n/Root " + kok.toLatin1() +
          "\n/Info " + QByteArray::number(no) + " 0 R\n/Prev " + eskiXref.toLatin1() + "\n>>\nstartxref\n" +
          QByteArray::number(xrefYeri) + "\n%%EOF\n";
    pdf += ek;
}

} // namespace

// Items are painted in list order, later ones over earlier ones. The painter state is saved and
// restored around the page, so pens and hints set here never reach the caller.
void kxSayfaCiz(QPainter &r, const KxHazirSayfa &sayfa, double k)
{
    r.save();
    r.setRenderHint(QPainter::Antialiasing, true);
    r.setRenderHint(QPainter::TextAntialiasing, true);
    for (const KxHazirOge &o : sayfa.ogeler) {
        switch (o.tur) {
        case KxNesneTuru::Metin:
            metinCiz(r, o, k);
            cerceveCiz(r, o, k);
            break;
        case KxNesneTuru::Cizgi:
            r.setPen(kalem(o, k));
            // A line runs from the top-left to the bottom-right corner of its box, so a horizontal
            // line has zero height.
            r.drawLine(QPointF(o.alan.left() * k, o.alan.top() * k),
                       QPointF(o.alan.right() * k, o.alan.bottom() * k));
            break;
        case KxNesneTuru::Dikdortgen:
            r.setPen(kalem(o, k));
            r.setBrush(o.dolgu.isValid() ? QBrush(o.dolgu) : Qt::NoBrush);
            r.drawRect(px(o.alan, k));
            r.setBrush(Qt::NoBrush);
            break;
        case KxNesneTuru::Resim: {
            const QRectF a = px(o.alan, k);
            if (!o.resim.isNull()) {
                QRectF hedef = a;
                // The picture is scaled to fit inside the box and centred: a 200 × 100 picture in
                // a 50 × 50 box is drawn 50 × 25, with 12.5 above and below.
                if (o.oranKoru) {
                    QSizeF boy = QSizeF(o.resim.size()).scaled(a.size(), Qt::KeepAspectRatio);
                    hedef = QRectF(a.center() - QPointF(boy.width() / 2, boy.height() / 2), boy);
                }
                r.setRenderHint(QPainter::SmoothPixmapTransform, true);
                r.drawImage(hedef, o.resim);
            }
            cerceveCiz(r, o, k);
            break;
        }
        case KxNesneTuru::Barkod:
            // Bars without antialiasing stay crisp for the scanner.
            r.setRenderHint(QPainter::Antialiasing, false);
            for (const QRectF &c : o.cubuklar)
                r.fillRect(px(c, k), Qt::black);
            r.setRenderHint(QPainter::Antialiasing, true);
            break;
        }
    }
    r.restore();
}

QImage kxSayfaResmi(const KxHazirSayfa &sayfa, double dpi)
{
    // k is pixels per mm, so A4 at 300 dpi is ceil(210 × 11.811) = 2481 pixels wide. The image
    // records 11811 dots per metre, so its logicalDpiY is 300 and metinCiz leaves point sizes
    // unchanged; RGB32 starts uninitialised, hence the white fill.
    const double k = dpi / 25.4;
    QImage resim(QSize(qCeil(sayfa.boyut.width() * k), qCeil(sayfa.boyut.height() * k)),
                 QImage::Format_RGB32);
    resim.setDotsPerMeterX(qRound(dpi / 0.0254));
    resim.setDotsPerMeterY(qRound(dpi / 0.0254));
    resim.fill(Qt::white);
    QPainter r(&resim);
    kxSayfaCiz(r, sayfa, k);
    return resim;
}

QPageSize kxSayfaBoyutu(const KxHazirSayfa &sayfa)
{
    // ExactMatch keeps the size as given, for example an 80 mm roll, instead of the nearest
    // standard paper.
    return QPageSize(sayfa.boyut, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

bool kxSayfalariCiz(QPagedPaintDevice &cihaz, const KxHazirRapor &rapor, int cozunurluk)
{
    // The first page's size goes in before begin() opens that page; each later size is set just
    // before newPage() starts its page.
    if (!rapor.sayfalar.isEmpty())
        cihaz.setPageSize(kxSayfaBoyutu(rapor.sayfalar.first()));
    QPainter r;
    if (!r.begin(&cihaz))
        return false;
    const double k = cozunurluk / 25.4;
    for (qsizetype i = 0; i < rapor.sayfalar.size(); ++i) {
        if (i > 0) {
            cihaz.setPageSize(kxSayfaBoyutu(rapor.sayfalar.at(i)));
            cihaz.newPage();
        }
        kxSayfaCiz(r, rapor.sayfalar.at(i), k);
    }
    // A printer hands the job over at the end: its refusal shows only here.
    return r.end();
}

void kxPdfKaydet(const KxHazirRapor &rapor, const QString &yol, const QString &yazar,
                 const QString &olusturan)
{
    // Made whole in memory and written aside, then swapped in: a disk without room is an error here,
    // never a cut PDF opened or mailed as written.
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        // The writer lives only in this block, so it is gone before its bytes are taken from the
        // buffer.
        QPdfWriter yazici(&tampon);
        yazici.setResolution(300);
        yazici.setCreator(olusturan);
        yazici.setTitle(rapor.baslik);
        // Zero margins put the painter's origin at the paper's corner, where the layout's
        // millimetres start; the 300 dpi resolution becomes kxSayfalariCiz's scale.
        yazici.setPageMargins(QMarginsF(0, 0, 0, 0));
        if (!kxSayfalariCiz(yazici, rapor, yazici.resolution()))
            throw KxHata(QStringLiteral("PDF dosyası yazılamadı: %1").arg(yol));
    }
    QByteArray pdf = tampon.data();
    bilgiEkle(pdf, rapor.baslik, yazar, olusturan);
    if (QString neden; !kxDosyayaYaz(yol, pdf, &neden))
        throw KxHata(QStringLiteral("PDF dosyası yazılamadı: %1\n%2").arg(yol, neden));
}
