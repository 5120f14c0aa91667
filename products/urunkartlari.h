#pragma once

#include <QDialog>
#include <QSet>

class KxBulmaModeli;
class KxListeFiltresi;
class KxEkranKlavyesi;
class KxResimKutusu;
class KxSayiEdit;
class KxUrunListesiSorgusu;
class KxSutunModeli;
class KxVeriModeli;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableView;
class QToolButton;

// The product maintenance window "ÜRÜN KARTLARI": the card of one product on the left, bound to
// tblUrunler (core/ui/formbaglama.h), the list of all products on the right. Opened fresh and modal
// by the sales screen with Tag -1 (a new card; preset with YeniUrunBarkodu when the till found no
// product for a barcode) or 0 (the product of AktifUrunID).
//
// States: browse (Degistirebilir, "Yeni", "Sil", "Kartı Çoğalt" enabled) and edit ("Kaydet",
// "Vazgeç"). While editing, the list refuses to move, except that an empty card (no name, no barcode)
// is dropped silently.
class TUrunKartlari : public QDialog
{
    Q_OBJECT
public:
    explicit TUrunKartlari(QWidget *parent = nullptr);
    ~TUrunKartlari() override;

    bool Degistirebilir = true;

    void Degisti(bool Evet);
    void mUrunAdiPropertiesChange();

    void qrUrunlerBeforeScroll();
    void qrUrunlerAfterScroll();
    void gUrunlerDBTableView1CellClick();

    void actYeniExecute();
    void actKartiCogaltExecute();
    void actVazgecExecute();
    void actKaydetExecute();
    void actSilExecute();
    void actKapatExecute();
    bool UzunlukKontrol();

    void actResimEkleExecute();
    void actResimSilExecute();
    void actResimKaydetExecute();
    void eBarkodDblClick();
    void actBarkodYazdirExecute();
    // 0 "Barkod Yazdır", 1 "Önizlemede Göster", 2 "Barkod Dizaynı"
    void bYazdr1Click(int oge);

    // List actions: 0 the face of "Yazdır" and "Önizlemede Göster", 1 "Dizayn".
    void btnYazdirClick(int oge = 0);
    void ListeyiExcelekart1Click();
    // Opens a window over the listed products, then rereads the list (an unsaved card survives).
    void listeIcinAc(void (*pencere)());
    void BLGLERGNCELLE1Click();
    void erazi1Click();
    // The IDs of the listed rows in display order, into UrunIDListesi.
    void listelenenleriTopla();

    void cbGrubuEnter();
    void cbBirimiEnter();
    void btnKlavyeClick();

    // Reached by tests and the benchmark.
    KxUrunListesiSorgusu *qrUrunler() const { return m_qrUrunler; }
    QTableView *gUrunler() const { return gUrunlerDBTableView1; }
    KxBulmaModeli *bulmaModeli() const { return m_bulma; }

    KxListeFiltresi *listeFiltresi() const { return m_filtre; }
    QLineEdit *bulmaKutusu() const { return m_bulmaKutusu; }
    // Moves the list to a source row as a click on the grid would.
    void listeyiKonumla(int satir);

signals:
    // On closing a card opened for a barcode that matched no product: the product saved with that
    // barcode, for the sale.
    void yeniUrunSatisa(int urunId);
    // On closing: products may have been created, changed or deleted.
    void urunlerDegisti();

protected:
    void showEvent(QShowEvent *olay) override;
    void reject() override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

public:
    // The list read at the window's creation is still on its way (the card and the list are disabled).
    bool ilkOkumaSuruyor() const;
    // Runs the events until it is in.
    void ilkOkumayiBekle();

private:
    void FormCreate();
    void ilkOkumaKilidi(bool kilitli);
    void ilkOkumaBitti(const QString &hata);
    void FormShow();
    void FormClose();
    void arayuzuKur();
    QWidget *ustSeritKur();
    QWidget *kartKur();
    QWidget *listeKur();
    void eylemleriKur();
    void gridSatiriniEsitle();
    // After a search or a header filter changed the rows shown, and after a cancel.
    void listeDaraldi();
    void gridSatirDegisti(const QModelIndex &yeni, const QModelIndex &eski);
    void altBilgiYaz();
    void listeyiSessizYenile(int kayitID);
    int listeSatiri(int kayitID) const;
    bool sayilarOkunuyor();
    // Refuses the barcode when another product uses it.
    void barkodKullanimdaMi();

    // Top strip
    QToolButton *btnKlavye = nullptr;
    QLabel *lblBaslik = nullptr;
    QToolButton *btnYazdir = nullptr;
    QToolButton *btnMenu = nullptr;
    QToolButton *btnKapat = nullptr;
    QMenu *pmFisYazdir = nullptr;
    QMenu *pmMenu = nullptr;
    QMenu *kxBarkodYazdir = nullptr;

    // The card
    QToolButton *btnYeni = nullptr;
    QPlainTextEdit *mUrunAdi = nullptr;
    QComboBox *cbBirimi = nullptr;
    KxSayiEdit *ceSiraNo = nullptr;
    QComboBox *cbGrubu = nullptr;
    QLineEdit *eBarkod = nullptr;
    QComboBox *cbBarkodTipi = nullptr;
    KxSayiEdit *ceFiyat = nullptr;
    KxSayiEdit *ceKdvOrani = nullptr;
    KxResimKutusu *imgUrunResmi = nullptr;
    QToolButton *btnResimEkle = nullptr;
    QToolButton *btnResimSil = nullptr;
    QToolButton *btnResimKaydet = nullptr;
    QCheckBox *chSatisEkranindaGoster = nullptr;
    QToolButton *btnKartiCogalt = nullptr;
    QToolButton *btnSil = nullptr;
    QToolButton *btnKaydet = nullptr;
    QToolButton *btnVazgec = nullptr;

    // The list
    QLineEdit *m_bulmaKutusu = nullptr;
    QTableView *gUrunlerDBTableView1 = nullptr;
    QLabel *m_altBilgi = nullptr;
    KxEkranKlavyesi *klavye = nullptr;
    KxUrunListesiSorgusu *m_qrUrunler = nullptr;
    KxVeriModeli *m_veriModeli = nullptr;
    KxSutunModeli *m_sutunModeli = nullptr;
    KxListeFiltresi *m_filtre = nullptr; // the header filters, under the find panel
    KxBulmaModeli *m_bulma = nullptr;

    // Actions
    QAction *actKaydet = nullptr;
    QAction *actYeni = nullptr;
    QAction *actKartiCogalt = nullptr;
    QAction *actSil = nullptr;
    QAction *actVazgec = nullptr;
    QAction *actResimEkle = nullptr;
    QAction *actResimSil = nullptr;
    QAction *actResimKaydet = nullptr;
    QAction *actKapat = nullptr;
    QAction *actBarkodYazdir = nullptr;

    int m_sessiz = 0;           // while above 0 the list's moves load nothing into the card
    bool m_esitleniyor = false; // the grid follows the list, not the other way round
    bool m_tiklamaTasidi = false;
    bool m_gosterildi = false;
    bool m_ilkGosterim = true;     // the first show comes after the read begun at creation
    bool m_ilkOkuma = false;       // the list of the creation is being read
    bool m_ilkOkumaSessiz = false; // ... under a new card: its arrival loads no row into the card
    QWidget *m_kartPaneli = nullptr;
    QWidget *m_listePaneli = nullptr;
    QSet<int> m_kaydedilenler;     // products this window saved: only one of them joins the sale
};
