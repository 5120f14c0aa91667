#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// Sales written straight into the tables, past the program's own save, with exactly the values given:
// the records screens must read whatever a float column holds (0.1 + 0.2, 1.005, an amount that does
// not add up), as older versions and other tills left them.
struct KxYazilanSatir
{
    int urunId = 0;
    double miktar = 0;
    double fiyat = 0;
    double tutar = 0;
};

struct KxYazilanSatis
{
    QDateTime tarih;
    QString tahsilatTipi;
    QString aciklama;
    double araToplam = 0;
    double indirim = 0;
    double genelToplam = 0;
    QList<KxYazilanSatir> satirlar;
};

// Writes the document and its lines on the main connection; returns the document's ID.
int kxSatisYaz(const KxYazilanSatis &satis);
