#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

class KxSorgu;
class KxVeriKumesi;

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
    KxSorgu *qrSatisToplamlari() const { return m_qrSatisToplamlari; }
    KxSorgu *qrUrunToplamlari() const { return m_qrUrunToplamlari; }

    // Stores the range in cdsKriterler, then opens the four queries over it with the display formats
    // of their fields. While the main connection is closed the queries stay closed. Database errors
    // travel on.
    void yenile(const QDateTime &ilk, const QDateTime &son);

    // The documents of the range (parameters Tarih1, Tarih2), and the texts built on it.
    static QString bazSql();
    static QString satisHrSql();
    static QString satisToplamlariSql();
    static QString urunToplamlariSql();

private:
    KxVeriKumesi *m_cdsKriterler;
    KxSorgu *m_qrSatis;
    KxSorgu *m_qrSatisHr;
    KxSorgu *m_qrSatisToplamlari;
    KxSorgu *m_qrUrunToplamlari;
};
