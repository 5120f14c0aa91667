#pragma once

#include "core/report/raporduzeni.h"

// Barcodes through zint: "EAN-8", "EAN-13", "CODE39", "CODE128". The bars and the human-readable text
// are returned as items scaled into the given rectangle (mm). The bars always carry the data as it is:
// an EAN symbology takes only a whole EAN-13 or EAN-8 with its right check digit, and any other data
// (12 digits, a wrong check digit, letters) is drawn as Code 128, never with a digit added. Returns
// false with the reason when not even that works (for example empty data).
bool kxBarkodOlustur(const QString &tur, const QString &veri, bool yaziGoster, const QRectF &alan,
                     const QString &yaziTipi, QList<QRectF> *cubuklar, QList<KxHazirOge> *yazilar,
                     QString *hata = nullptr);
