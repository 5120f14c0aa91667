#pragma once

#include "core/report/raporduzeni.h"

class QPainter;
class QPagedPaintDevice;

#include <QPageSize>

// Paints one prepared page with the painter's origin at the paper's top-left corner and the given
// number of device pixels per millimetre. Fonts keep their point size on every device.
void kxSayfaCiz(QPainter &ressam, const KxHazirSayfa &sayfa, double pikselMm);

// Paints every page onto a paged device (PDF writer or printer), each page sized to its paper. False
// when the device cannot be painted on.
bool kxSayfalariCiz(QPagedPaintDevice &cihaz, const KxHazirRapor &rapor, int cozunurluk);
// The paper of a prepared page.
QPageSize kxSayfaBoyutu(const KxHazirSayfa &sayfa);

// The page as a picture (preview, thumbnails): white paper at the given resolution.
QImage kxSayfaResmi(const KxHazirSayfa &sayfa, double dpi);

// Writes the prepared report as a PDF: no dialog, fonts embedded, 300 dpi, with the given author and
// creator in the document information. Overwrites an existing file; throws KxHata when it cannot.
void kxPdfKaydet(const KxHazirRapor &rapor, const QString &yol, const QString &yazar,
                 const QString &olusturan);
