#pragma once

#include "core/text/para.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// One row of the basket: the product, its name when it was added, the quantity in thousandths and the
// unit price in kuruş. The line amount is price × quantity rounded once to kuruş.
struct SepetSatiri
{
    int recId = 0;
    int urunId = 0;
    QString urunAdi;
    KxMiktar miktar;
    KxKurus fiyat;
    KxKurus tutar() const { return kxSatirTutari(fiyat, miktar); }
};

// The basket of the sale in progress (memSatisHr), as a table model that both the till's grid and the
// customer screen show. Its focused row is the one every row action works on. It holds no widget and
// takes no decision about limits: SatisKasasi does.
class SatisSepeti : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SatisSepeti(QObject *parent = nullptr);

    enum Alan
    {
        RecId,
        UrunID,
        UrunAdi,
        Miktari,
        Fiyati,
        Tutari,
        AlanSayisi
    };

    const QList<SepetSatiri> &satirlar() const { return m_satirlar; }
    int kayitSayisi() const { return int(m_satirlar.size()); }
    bool bos() const { return m_satirlar.isEmpty(); }
    // The focused row, -1 when the basket is empty.
    int odak() const { return m_odak; }
    void odakAta(int satir);
    const SepetSatiri *odakSatiri() const;

    // Empties the basket.
    void temizle();
    // Appends a row, which becomes the focused one.
    void satirEkle(int urunId, const QString &urunAdi, KxKurus fiyat, KxMiktar miktar);
    void odakMiktarAta(KxMiktar miktar);
    void odakFiyatAta(KxKurus fiyat);
    void odakSatiriSil();

    // The sum of the rows' line amounts, as the grid footer shows it, and of their quantities.
    KxKurus toplam() const;
    KxMiktar miktarToplami() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // After every change of a row, an append or a delete.
    void degisti();
    void odakDegisti(int satir);

private:
    void satirDegisti(int satir);
    QList<SepetSatiri> m_satirlar;
    int m_odak = -1;
    int m_sonRecId = 0;
    bool m_siliniyor = false;
};
