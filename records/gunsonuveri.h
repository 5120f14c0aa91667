#pragma once

#include "core/text/para.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class KxHesapTablosu;
class KxSorgu;
class KxVeriKumesi;

// The totals of one payment type over the documents of a range.
struct KxTahsilatToplami
{
    QString tahsilatTipi;
    KxKurus araToplam;
    KxKurus indirimTutari;
    KxKurus genelToplam;
};

// The totals of one product over the lines of a range; a deleted product's lines share one row.
struct KxUrunToplami
{
    QVariant grubu;
    QVariant urunAdi;
    QVariant barkodu;
    QVariant birimi;
    KxMiktar toplamMiktar;
    KxKurus toplamTutar;
};

// The day-end totals of stored rows, each stored amount read as whole kuruş and each quantity as
// thousandths, so the figures are the exact sums of what is stored. Payment types come largest total
// first; products largest quantity, then largest amount first; ties in Turkish name order.
// satislar: documents with TahsilatTipi, AraToplam, IndirimTutari, GenelToplam.
QList<KxTahsilatToplami> kxTahsilatToplamlari(const KxVeriKumesi &satislar);
// satirlar: lines with Grubu, UrunAdi, Barkodu, Birimi, Miktari, Tutari.
QList<KxUrunToplami> kxUrunToplamlari(const KxVeriKumesi &satirlar);

// The data of the end-of-day report, without the window: the completed sales of a range (parked ones
// left out), their lines, the totals per payment type and the totals per product, and the one-row
// table of the range last refreshed. The datasets carry the names the report template knows them by
// (cdsKriterler -> Kriterler, qrSatis -> rptSatis, ...).
class KxGunSonuVerisi : public QObject
{
    Q_OBJECT
public:
    explicit KxGunSonuVerisi(QObject *parent = nullptr);

    KxVeriKumesi *cdsKriterler() const { return m_cdsKriterler; }
    KxSorgu *qrSatis() const { return m_qrSatis; }
    KxSorgu *qrSatisHr() const { return m_qrSatisHr; }
    // Built from qrSatis and qrSatisHr at each refresh (kxTahsilatToplamlari, kxUrunToplamlari); the
    // amounts are the kuruş totals as numbers, for the grids and the template.
    KxVeriKumesi *qrSatisToplamlari() const;
    KxVeriKumesi *qrUrunToplamlari() const;

    // Stores the range in cdsKriterler, then opens the documents and lines of the range and builds the
    // totals from them, each with the display formats of its fields. While the main connection is
    // closed the queries stay closed and the totals empty. Database errors travel on.
    void yenile(const QDateTime &ilk, const QDateTime &son);

    // The documents of the range (parameters Tarih1, Tarih2), and their lines with the products.
    static QString bazSql();
    static QString satisHrSql();

private:
    KxVeriKumesi *m_cdsKriterler;
    KxSorgu *m_qrSatis;
    KxSorgu *m_qrSatisHr;
    KxHesapTablosu *m_qrSatisToplamlari;
    KxHesapTablosu *m_qrUrunToplamlari;
};
