#pragma once

#include "core/report/kxrapor.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QVariant>

class KxVeriKumesi;

// A prepared report: pages of positioned items, all in millimetres from the paper's top-left corner.
// Painting, printing and the PDF and XLS writers take only this.
struct KxHazirOge
{
    KxNesneTuru tur = KxNesneTuru::Metin;
    QRectF alan;
    QString metin;
    QVariant deger; // the raw value when the text is one expression (the XLS writer keeps numbers)
    QString format; // the display format that value was shown in (the XLS writer shows it so too)
    QString yaziTipi;
    double punto = 9;
    bool kalin = false;
    bool italik = false;
    Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter;
    bool kelimeKaydir = false;
    int cerceve = 0;
    double cizgiKalinligi = 0.2;
    QColor renk = Qt::black;
    QColor dolgu;
    QImage resim;
    bool oranKoru = true;
    QList<QRectF> cubuklar; // barcode bars
};

struct KxHazirSayfa
{
    QSizeF boyut; // mm
    QList<KxHazirOge> ogeler;
};

struct KxHazirRapor
{
    QString baslik;
    QList<KxHazirSayfa> sayfalar;
    // What keeps the template from printing as meant (kxSablonSorunlari) and every object that
    // printed an error instead of its value, one sentence each; the preview shows them.
    QStringList sorunlar;
};

// A dataset as the template sees it: its report name and the dataset.
struct KxRaporVeriKumesi
{
    QString ad;
    KxVeriKumesi *kume = nullptr;
};

// Lays the template out over the datasets: a pure function of its inputs, except that the rows of a
// master data band are walked as the dataset's current row (so a detail query that follows its master
// in the after-scroll handler is current while the master's row prints); each dataset's current row
// is put back at the end. "simdi" gives [Date] and [Time] (invalid: the current time).
// Throws KxHata on an expression that cannot be read. An expression without a value in its row (a
// division by zero, an unknown dataset or field) and a barcode that cannot be drawn print their
// reason in red in the object's place, and are listed in the result's sorunlar.
KxHazirRapor kxRaporDuzenle(const KxRapor &rapor, const QList<KxRaporVeriKumesi> &veriler,
                            const QDateTime &simdi = QDateTime());

// A prepared item with the object's look (font, alignment, frame, colours) at the given place; its
// text, value, picture and bars are the caller's to fill.
KxHazirOge kxHazirOge(const KxRaporNesnesi &nesne, const QRectF &alan);

// The item printed in an object's place when it has no value: the reason, in red, wrapped.
KxHazirOge kxHataOgesi(const KxRaporNesnesi &nesne, const QRectF &alan, const QString &neden);

// Height in mm that the text needs in the given width with the item's font and wrapping.
double kxMetinYuksekligi(const KxHazirOge &oge, double genislik);
