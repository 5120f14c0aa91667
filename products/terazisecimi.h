#pragma once

#include "products/teraziaktarim.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>

class KxVeriKumesi;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

// The layout rows of the text formats, edited in the window's grid: column, start, width.
class TeraziAlanModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TeraziAlanModeli(QObject *parent = nullptr);

    const QList<KxTeraziAlani> &alanlar() const { return m_alanlar; }
    void alanlarAta(const QList<KxTeraziAlani> &alanlar);
    // A new row starts at character 1 with width 0, so it adds nothing until it is given a width.
    void satirEkle(int satir);
    void satirSil(int satir);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<KxTeraziAlani> m_alanlar;
};

// The scale export window. The product card hands over the listed IDs with UrunIDListesiAta, then
// opens it with kxFormGoster<TTeraziSecimi>.
class TTeraziSecimi : public QDialog
{
    Q_OBJECT
public:
    explicit TTeraziSecimi(QWidget *parent = nullptr);

    // The product IDs in the card's display order, taken by the next window made.
    static void UrunIDListesiAta(const QList<int> &idler);
    const QList<int> &urunIDListesi() const { return m_urunIDListesi; }
    void urunIDListesiAta(const QList<int> &idler) { m_urunIDListesi = idler; }

    TeraziAlanModeli *dsAlanlar() const { return m_dsAlanlar; }

    void FormShow();
    void cbTeraziChange();
    void aaExcelOlusturExecute();
    void aaTXTOlusturExecute();
    void aaCloseExecute();

    QComboBox *cbTerazi = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *btnDosyaOlustur = nullptr;
    QPushButton *PngSpeedButton5 = nullptr;
    QAction *aaClose = nullptr;
    QAction *aaExcelOlustur = nullptr;
    QAction *aaTXTOlustur = nullptr;

    void done(int sonuc) override;

protected:
    void showEvent(QShowEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void arayuzuKur();
    void olusturmaEyleminiAta(QAction *eylem);
    void casSayfasi(const KxVeriKumesi &urunler);
    void metinDosyasi(const KxVeriKumesi &urunler, int model);
    void duzenlemeyiBitir();

    QList<int> m_urunIDListesi;
    TeraziAlanModeli *m_dsAlanlar = nullptr;
    QAction *m_olusturmaEylemi = nullptr;
    QWidget *m_satirDugmeleri = nullptr;
    bool m_gosterildi = false;
};
