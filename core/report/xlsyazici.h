#pragma once

#include "core/report/raporduzeni.h"

#include <QMap>
#include <QString>
#include <QVariant>

// A one-sheet Excel 97 workbook (BIFF8 in a compound file), written by hand because no packaged
// library writes .xls. Texts become label cells (up to 255 characters), numbers number cells.
class KxXlsYazici
{
public:
    explicit KxXlsYazici(const QString &sayfaAdi = QStringLiteral("Rapor"));
    // 0-based; 65536 rows, 256 columns. A fractional number shows "#,##0.00", any other "General".
    void hucre(int satir, int sutun, const QVariant &deger);
    // A number shown in the given format, in the spreadsheet's notation ("#,##0.000"); empty: General.
    void hucre(int satir, int sutun, const QVariant &deger, const QString &bicim);
    void sutunGenisligi(int sutun, double karakter);
    QByteArray calismaKitabi() const;      // the "Workbook" stream
    QByteArray dosya() const;              // the whole compound file
    void kaydet(const QString &yol) const; // throws KxHata

private:
    QString m_sayfaAdi;
    QMap<std::pair<int, int>, std::pair<QVariant, QString>> m_hucreler; // value, number format
    QMap<int, double> m_genislikler;
};

// The prepared report's texts in rows and columns: items that stand on one line form a row, items
// that start at one left edge form a column; pages follow each other downwards. A number keeps its
// value and shows as the report shows it (its own display format: the quantity's decimals, money with
// two); columns are as wide as the report's.
void kxXlsKaydet(const KxHazirRapor &rapor, const QString &yol);
