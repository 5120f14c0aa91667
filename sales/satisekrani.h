#pragma once

#include "core/report/raporortak.h"
#include "core/text/para.h"
#include "sales/kusurat.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>

#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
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
class KxTutarKutusu;
class SatisKasasi;
class SatisSepeti;
class TSatisListesi;
class TUrunKartlari;
class SeriCihazlar;
class KxAltBilgi;
class YediSegmentGosterge;
class KxUrunKarolari;

// The exit code with which the sales screen asks the program block to start the program again, once
// this instance has let go of its database (after a restore).
inline constexpr int kxYenidenBaslatKodu = 75;

// The sales screen: the program's main window. Page tsGirisEkrani signs the user in; page tsSatis is
// the till: the basket, the barcode box, the payment and row buttons, the total display and the
// product tiles. The till's state and rules live in SatisKasasi (its basket model is SatisSepeti) and
// the core library; this window shows them.
class TSatisEkrani : public QMainWindow
{
    Q_OBJECT
public:
    explicit TSatisEkrani(QWidget *parent = nullptr);
    ~TSatisEkrani() override;

    static QString baslik();   // "TORVEN Vedovize Dodod vs.1.03.01"
    static QString versiyon(); // " vs.1.03.01"

    // The till: the basket, its totals, the discount and the document being edited (0 for a new sale).
    SatisKasasi *kasa() const { return m_kasa; }
    // The basket (memSatisHr), the model both the till's grid and the customer screen show.
    SatisSepeti *memSatisHr() const;
    int Tag() const;
    KxKurus GenelToplam() const;
    // The caption of the hidden total label: the total after discount in the money format.
    QString genelToplamMetni() const;

    // Puts a stored sale into the empty basket (the sales list's "open"): its lines, description,
    // discount and document number; the clock stands still at the sale's stored date until the next
    // completion. False, with a message, when the basket is not empty or the sale is gone.
    bool KayitliSatisiAc(int id);

    // What the sales list and the product card hand back (a sale to reopen, a receipt to print, a new
    // product for the sale, a changed catalogue) reaches this screen through these connections; the
    // screen makes them when it opens those windows.
    void satisListesiniBagla(TSatisListesi &liste);
    void urunKartiniBagla(TUrunKartlari &kart);

    // The open customer second screen, or nothing; it shows the basket through memSatisHr() and the
    // sales screen writes its total label "lblAltToplam".
    QPointer<QWidget> DovrakMusteriEkrani;

    // Basket and totals: the total, the discount caption, the change due, the footer and the customer's
    // displays follow the till after each of its changes.
    void ToplamlariHesapla();
    // Serial devices: the cash drawer and the pole display ("pr", "to", "co", "ch").
    void actParaCekmecesiExecute();
    void HariciMusteriEkraniYaz(const QString &DegerTipi, KxKurus Deger);

    // The serial devices: the cash drawer and the pole display.
    SeriCihazlar *cihazlar() const { return m_cihazlar; }

    // Brings the sales page forward (the last steps of a sign-in).
    void satisSayfasiniGoster();

    // Sign-in and the sales page.
    void btnGirisYapClick();
    void NesneleriAyarla();
    void cxLabel2DblClick();

    // Adds the product the query stands on (columns ID, UrunAdi, Fiyati) to the basket.
    void UrunEkle(KxSorgu &QrUrun, KxMiktar Miktar);
    // Adds the product of this ID with quantity 1 (a tile, the search list, a new product card).
    void urunIdEkle(int id);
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
    // The discount menu of the discount button, and applying one of its items.
    void KusuratMenusuGoster();
    void kusuratUygula(const KusuratOgesi &oge);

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
    void durumYaz(const QString &metin);
    bool eBarkodTusu(QKeyEvent *tus);
    // A scanner's burst that reached a box other than the barcode box (the program's reader holds it
    // back there): on the till with no window waiting, it rings the product up as scanned; true then.
    bool okutmaGeldi(const QString &kod, QWidget *hedef);
    // A refused or unknown code stays in the barcode box for the cashier to read, selected, and the
    // next scan or key replaces it.
    void barkoduYenilenecekBirak();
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
    KxTutarKutusu *ceAlinanPara = nullptr;
    KxTutarKutusu *ceParaUstu = nullptr;
    QWidget *pnlGenelToplam = nullptr;
    YediSegmentGosterge *dxGaugeControl2 = nullptr;
    QLabel *lblGenelToplam = nullptr;
    QToolButton *btnIndirim = nullptr;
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
    bool m_barkodKalintisi = false; // the barcode box holds a refused code
    QTimer *tmrMusteriDisplayToplamGoster = nullptr;

    SatisKasasi *m_kasa = nullptr;
    SeriCihazlar *m_cihazlar = nullptr;
    KxSorgu *qrUrunler = nullptr;
    KxSorgu *qrUrunler2 = nullptr;
    bool m_girisSuruyor = false;
    bool m_sepetAcildi = false; // the first new sale (at sign-in) has run
    QDateTime m_saat;           // the moment the clock label shows
    // The total the customer's displays show; they follow the till's total after every change.
    std::optional<KxKurus> m_gosterilenToplam;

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
