#pragma once

#include "core/report/raporortak.h"

#include <QDateTime>
#include <QDialog>

#include <functional>

class KxEkranKlavyesi;
class KxListeIzgarasi;
class KxSorgu;
class KxVeriKumesi;
class QAction;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QMenu;
class QToolButton;

// The list of past sales: the completed documents of a date range with the lines of the chosen one.
// From here a sale is reopened into the sales screen, one sale or all of them deleted, the list
// printed and a sale's receipt previewed. Opened modally from the sales screen's menu.
class TSatisListesi : public QDialog
{
    Q_OBJECT
public:
    explicit TSatisListesi(QWidget *parent = nullptr);
    ~TSatisListesi() override;

    // Set by the window that opens the list (the sales screen): reopens a sale into its basket, true
    // when it did (it says why not itself), and prints a sale's receipt.
    std::function<bool(int id)> satisiAc;
    std::function<void(int id, TkxPrintType tur)> fisYazdir;

    KxSorgu *qrSatisListesi() const { return m_qrSatisListesi; }
    KxSorgu *qrSatisHr() const { return m_qrSatisHr; }
    KxListeIzgarasi *gSatis() const { return m_gSatis; }
    KxListeIzgarasi *gridSatisHr() const { return m_gridSatisHr; }

    // The range the list runs over: the start picker's day from 00:00:00, the end picker's day to its
    // last moment.
    QDateTime ilkTarih() const;
    QDateTime sonTarih() const;

    // Handlers.
    void actKapatExecute();
    void cxComboBox1PropertiesChange();
    void actAramaYapExecute();
    void actSatisAcExecute();
    void actSatisSilExecute();
    void actTumSatislariSilExecute();
    // "Liste Yazdır" and both items of its menu; the sender decides the mode and whether the grid's
    // filter applies (the button only while the list is open).
    void btnYazdirClick(QObject *sender);
    void cxButton1Click();
    void btnKlavyeClick();

    // The ID of the sale the list shows as current; 0 when its search box, date range, filter row
    // and header filters leave no sale in sight. Every action on one sale acts on this one.
    int gosterilenBelge() const;

    // The documents a printed list shows: the rows the grid shows, in its order, as a dataset of the
    // list's name whose current row brings the lines query along. Owned by sahip.
    KxVeriKumesi *raporListesi(QObject *sahip);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int sonuc) override;

private:
    void arayuzuKur();
    QWidget *solPanelKur();
    QWidget *sagPanelKur();
    void eylemleriKur();
    void FormCreate();
    void FormClose();
    void TarihAraligiAyarla();
    void qrSatisListesiAfterScroll();
    // The lines grid and the detail panel show the shown sale, or nothing; yeniden reads its lines
    // again even when it is the same sale.
    void satirlariGoster(bool yeniden);
    void detayGoster();
    void silmeSonucunuBildir(bool silindi, const QString &tamam, const QString &hata);

    KxSorgu *m_qrSatisListesi;
    KxSorgu *m_qrSatisHr;
    KxListeIzgarasi *m_gSatis = nullptr;
    KxListeIzgarasi *m_gridSatisHr = nullptr;

    QToolButton *btnKlavye = nullptr;
    QLabel *lblBaslik = nullptr;
    QToolButton *btnKapat = nullptr;
    QComboBox *cbListele = nullptr;
    QDateTimeEdit *dtpTarih1 = nullptr;
    QDateTimeEdit *dtpTarih2 = nullptr;
    QToolButton *btnArama = nullptr;
    KxEkranKlavyesi *klavye = nullptr;
    QToolButton *btnSatisSil = nullptr;
    QMenu *kxSatisSil = nullptr;
    QToolButton *btnSatisAc = nullptr;
    QToolButton *cxButton1 = nullptr;
    QToolButton *btnYazdir = nullptr;
    QMenu *kxFisYazdir = nullptr;
    QAction *nizlemedeGster = nullptr;
    QAction *Dizayn = nullptr;
    QLabel *lblDetayTarih = nullptr;
    QLabel *lblDetayAciklama = nullptr;

    QAction *actKapat = nullptr;
    QAction *actSatisAc = nullptr;
    QAction *actSatisSil = nullptr;
    QAction *actAramaYap = nullptr;
    QAction *actTumSatislariSil = nullptr;

    int m_satirlariGosterilen = -1; // the sale whose lines are loaded, 0 for none
    bool m_kapandi = false;
};
