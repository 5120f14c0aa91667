#pragma once

#include "core/report/raporduzeni.h"

// Barcodes through zint: "EAN-8", "EAN-13", "CODE39", "CODE128". The bars and the human-readable text
// are returned as items scaled into the given rectangle (mm). Data that the chosen symbology cannot
// carry (a short EAN, letters in an EAN) is drawn as Code 128, so a label always prints something a
// scanner reads. Returns false with the reason when not even that works (for example empty data).
bool kxBarkodOlustur(const QString &tur, const QString &veri, bool yaziGoster, const QRectF &alan,
                     const QString &yaziTipi, QList<QRectF> *cubuklar, QList<KxHazirOge> *yazilar,
                     QString *hata = nullptr);
