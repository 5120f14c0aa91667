#pragma once

#include "core/report/raporortak.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTimer;
class QToolButton;
class KxSorgu;
class KxVeriModeli;
class SatisSepeti;
class SeriCihazlar;
class KxAltBilgi;
class YediSegmentGosterge;
class KxUrunKarolari;

// The exit code with which the sales screen asks the program block to start the program again, once
// this instance has let go of its database (after a restore).
inline constexpr int kxYenidenBaslatKodu = 75;

// The sales screen: the program's main window. Page tsGirisEkrani signs the user in; page tsSatis is
// the till: the basket, the barcode box, the payment and row buttons, the total display and the
// product tiles. The logic that needs no window lives in SatisSepeti and the core library.
class TSatisEkrani : public QMainWindow
{
    Q_OBJECT
public:
    explicit TSatisEkrani(QWidget *parent = nullptr);
    ~TSatisEkrani() override;

    static QString baslik();   // "TORVEN Vedovize Dodod vs.1.03.01"
    static QString versiyon(); // " vs.1.03.01"

    // The document being edited: 0 for a new sale.
    int Tag = 0;
    double GenelToplam = 0;

    SatisSepeti *memSatisHr() const { return m_memSatisHr; }
    KxVeriModeli *sepetModeli() const { return m_sepetModeli; }
    // The caption of the hidden total label: the total after discount in the money format.
    QString genelToplamMetni() const;

    // Puts a stored sale into the basket (the sales list's "open"): its lines, description, discount
    // and document number; the clock stands still at the sale's stored date until the next completion.
    void KayitliSatisiAc(int id);

    // The open customer second screen, or nothing; it shows the basket through sepetModeli() and the
    // sales screen writes its total label "lblAltToplam".
    QPointer<QWidget> DovrakMusteriEkrani;

    // Basket and totals.
    void ToplamlariHesapla();
    // Serial devices: the cash drawer and the pole display ("pr", "to", "co", "ch").
    void actParaCekmecesiExecute();
    void HariciMusteriEkraniYaz(const QString &DegerTipi, double DegerFloat);

    // Brings the sales page forward (the last steps of a sign-in).
    void satisSayfasiniGoster();

    // Sign-in and the sales page.
    void btnGirisYapClick();
    void NesneleriAyarla();
    void cxLabel2DblClick();

    // Adds the product the query stands on (columns ID, UrunAdi, Fiyati) to the basket.
    void UrunEkle(KxSorgu &QrUrun, double Miktar);
    // Enter in the barcode box: exact barcode, multiplier, scale label, ending, name, new product.
    void eBarkodEnter();
    void StokComboAc(bool Konumlan);
    void actYeniSatisExecute();

    // Payment: completes or parks the basket as document fID (0 = new) with the payment type.
    void SatisTamamla(int fID, const QString &fTahsilatTipi);
    void actNakitExecute();
    void actKrediKartiExecute();
    void actDigerExecute();
    void actBeklemeyeAlExecute();
    // The receipt of a document and the labels of a product. Document 0 is the last sale this till
    // completed in this run, else the last completed (not parked) sale stored; with none, a balloon.
    void SatisFisYazdir(int fSatisID, TkxPrintType kxPrintType);
    int yazdirilacakFis(int fSatisID) const;
    void BarkodFisYazdir(int fUrunID, int fMiktar, TkxPrintType kxPrintType);

    // Parked sales: the menu of the park button, and bringing one back into the empty basket.
    void BekleyenleriListele();
    void BekleyenSatisiAc(int id);
    // The discount menu of the discount button, and applying one of its amounts (ten-thousandths).
    void KusuratMenusuGoster();
    void kusuratUygula(qint64 tutar);

    // Row actions of the basket.
    void actMiktarGirExecute();
    void actFiyatGirExecute();
    void actMiktarArtiExecute();
    void actMiktarEksiExecute();
    void actSatirSilExecute();
    void actUrunKartiAcExecute();
    void actUrunKartlariExecute();

    // The menu, closing and shell actions.
    void actSatisListesiExecute();
    void GnSonu1Click();
    void actYedekAlExecute();
    void actYedektenYukleExecute();
    void destekAraciAc(const QString &yerelAd, const QString &uzakAd);
    void Betandir1Click();
    void Balat1Click();
    void BalatubuunuGster1Click();
    void MteriEkran1Click();
    // Opens the customer second screen and writes its total.
    void musteriEkraniniAc();
    void lblUstBaslikDblClick();
    void actCikisExecute();
    // Applies the taskbar switch: a framed window when on, a frameless full-screen one when off.
    void baslatCubuguUygula(bool sabitCerceve);

    // The product tiles of the left panel.
    void UrunleriGoster();

    // The automatic sign-in countdown, every second while "Otomatik Giriş" is ticked.
    void tBeniHatirlaTimer();

    // The clock: every second, with the idle rule that brings the focus back to the barcode box.
    void tmrSaatTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void girisSayfasiniKur(QWidget *sayfa);
    void satisSayfasiniKur(QWidget *sayfa);
    QWidget *ustPanelKur();
    QWidget *sagSutunKur();
    QWidget *ortaSutunKur();
    void ayarlariOku();
    void menuyuKur();
    void baglantilariKur();

    void tmrPrgAcilisTimer();
    void ceAlinanParaChange();
    // The clock label shows this moment; a completion stamps the sale with it.
    void saatGoster(const QDateTime &an);
    void sayfaGoster(int sayfa);
    void eStokIDPropertiesChange();
    void cbAciklamaEnter();
    void ceIndirimTutariPropertiesChange();
    void durumYaz(const QString &metin);
    bool eBarkodTusu(QKeyEvent *tus);
    bool gridTusu(QKeyEvent *tus);
    void odakBarkoda();
    void pmbtnSatisSonrasiYazdirGuncelle();
    // The receipt printed after a completed sale (previewed on a developer's machine).
    void otomatikFisYazdir(int id);
    // Opens the product card window (modal) with the Tag given: -1 a new card, 0 the product of
    // AktifUrunID.
    void UrunKartiniAc(int tag);

    // Sign-in page
    QStackedWidget *pcAna = nullptr;
    QWidget *tsGirisEkrani = nullptr;
    QWidget *tsSatis = nullptr;
    QFrame *pnlLogin = nullptr;
    QLineEdit *eSunucuAdi = nullptr;
    QLineEdit *eVeritabani = nullptr;
    QLabel *cxLabel2 = nullptr;
    QCheckBox *cbxLocalDb = nullptr;
    QCheckBox *cbxBeniHatirla = nullptr;
    QPushButton *btnGirisYap = nullptr;
    QToolButton *btnServisBaslat = nullptr;
    QToolButton *cxButton3 = nullptr;
    QToolButton *btnLocalDb = nullptr;
    QToolButton *cxButton1 = nullptr;
    QLabel *lblLoginDurum = nullptr;
    QProgressBar *pbGiris = nullptr;

    // Sales page
    QWidget *pnlLogo = nullptr;
    QWidget *pnlUst = nullptr;
    QLabel *lblSaat = nullptr;
    QLabel *lblVersiyon = nullptr;
    QLabel *lblUstBaslik = nullptr;
    QPushButton *btnYeniSatis = nullptr;
    QToolButton *btnFisYazdir = nullptr;
    QToolButton *btnMenu = nullptr;
    QPushButton *btnKapat = nullptr;
    QWidget *pnlSol = nullptr;
    QStackedWidget *pcTahsilat_Miktar = nullptr;
    QComboBox *cbAciklama = nullptr;
    QWidget *pnlBarkod = nullptr;
    QLineEdit *eBarkod = nullptr;
    QLineEdit *eStokID = nullptr;
    QPushButton *btnParaCekmecesi = nullptr;
    QTableView *gridSatisHr = nullptr;
    KxAltBilgi *sepetAltBilgi = nullptr;
    QDoubleSpinBox *ceAlinanPara = nullptr;
    QDoubleSpinBox *ceParaUstu = nullptr;
    QWidget *pnlGenelToplam = nullptr;
    YediSegmentGosterge *dxGaugeControl2 = nullptr;
    QLabel *lblGenelToplam = nullptr;
    QToolButton *btnIndirim = nullptr;
    QDoubleSpinBox *ceIndirimTutari = nullptr;
    QLabel *lblVeritabaniAdi = nullptr;
    QMenu *pmMenu = nullptr;
    QMenu *pmBeklemede = nullptr;
    QMenu *pmKusurat = nullptr;
    QMenu *kxFisYazdir = nullptr;
    QAction *pmbtnSatisSonrasiYazdir = nullptr;

    // Timers
    QTimer *tmrPrgAcilis = nullptr;
    QTimer *tBeniHatirla = nullptr;
    int tBeniHatirlaTag = 4;
    QTimer *tmrSaat = nullptr;
    int tmrSaatTag = 0;
    QTimer *tmrMusteriDisplayToplamGoster = nullptr;

    SatisSepeti *m_memSatisHr = nullptr;
    SeriCihazlar *m_cihazlar = nullptr;
    KxSorgu *qrUrunler = nullptr;
    KxSorgu *qrUrunler2 = nullptr;
    bool m_girisSuruyor = false;
    KxVeriModeli *m_sepetModeli = nullptr;
    QDateTime m_saat;             // the moment the clock label shows
    int m_sonTamamlanan = 0;      // the last sale this till completed (not parked) in this run
    QString m_okunanTahsilatTipi; // the recalled or reopened document's payment type as it was read
    int m_okunanDegisiklikNo = 0; // and its change number

    // Settings read at creation
    bool m_musteriEkrani = false;
    bool m_baslatCubugu = false;
    QAction *m_baslatCubuguOgesi = nullptr;
    QAction *m_musteriEkraniOgesi = nullptr;
    bool m_yenidenBaslatiliyor = false;

    // --- Product tiles (products area) ---
    KxUrunKarolari *dxTileControl1 = nullptr; // the tile wall inside pnlSol, made by UrunleriGoster
    // --- end of product tiles ---
};
