// The sales screen's sign-in and till: the basket, the barcode box, the row actions, the new sale.
#include "sales/satisekrani.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/base/kxsinir.h"
#include "core/base/resimlistesi.h"
#include "core/db/kxsorgu.h"
#include "core/db/listedoldur.h"
#include "core/db/sema.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/db/veritabani.h"
#include "core/services/cihazayarlari.h"
#include "core/services/girissifresi.h"
#include "core/services/gridayar.h"
#include "core/settings/ayarlar.h"
#include "core/text/bicim.h"
#include "core/text/para.h"
#include "core/ui/dovrakmiktar.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxmulticombo.h"
#include "core/ui/kxokuyucu.h"
#include "core/ui/kxtablogorunumu.h"
#include "core/ui/kxtutarkutusu.h"
#include "products/urunkartiortak.h"
#include "products/urunkartlari.h"
#include "sales/barkodgirisi.h"
#include "sales/satiskasasi.h"
#include "sales/satiskaydi.h"
#include "sales/sepet.h"
#include "sales/urunarama.h"
#include "sales/urunkarolari.h"
#include "sales/yedisegment.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QToolButton>

namespace {

// Handles pending events so a label text set just before shows at once; other input, a second
// button press among it, can run here as well.
void mesajlariIsle()
{
    QCoreApplication::processEvents();
}

} // namespace

// Each status text is painted before the next blocking step of the sign-in starts.
void TSatisEkrani::durumYaz(const QString &metin)
{
    lblLoginDurum->setText(metin);
    mesajlariIsle();
}

void TSatisEkrani::btnGirisYapClick()
{
    // A sign-in processes pending events between its steps; a second press must not start another.
    // Once signed in, a late tick of the automatic count must not sign in again over a running sale.
    if (m_girisSuruyor || pcAna->currentWidget() != tsGirisEkrani)
        return;
    // Set before anything that handles events, so a re-entrant click finds the flag and returns at
    // once.
    m_girisSuruyor = true;
    btnGirisYap->setEnabled(false);
    // Clears the flag and enables the button again on every way out of this method, by a return or
    // by a thrown exception.
    const auto bitince = qScopeGuard([this] {
        m_girisSuruyor = false;
        btnGirisYap->setEnabled(true);
    });

    // The automatic count ends here, so it cannot call this method again during the sign-in.
    tBeniHatirla->stop();
    // Windows authentication and the local-file choice are the defaults; a stored user name
    // together with a stored password switches to a server login with those credentials, whatever
    // the checkbox says.
    bool windowsDogrulama = true;
    bool localDb = cbxLocalDb->isChecked();
    kxAyarYaz(QStringLiteral("BeniHatirla"),
              cbxBeniHatirla->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    const QString kullanici = kxAyarOku(QStringLiteral("KullaniciAdi"), QString());
    const QString sifre = kxAyarOku(QStringLiteral("KullaniciSifre"), QString());
    if (!kullanici.isEmpty() && !sifre.isEmpty()) {
        windowsDogrulama = false;
        localDb = false;
    }
    // The entry password is checked before any database work; a wrong one ends the sign-in with
    // nothing changed.
    if (kxGirisSifresiVar()) {
        const double girilen = kxSayiGirisi(false, QStringLiteral("Lütfen Giriş Şifresini Giriniz"), true, 0);
        if (!kxGirisSifresiDogru(girilen)) {
            kxMesaj(QStringLiteral("Şifre Yanlış."), QString(), nullptr, 3);
            return;
        }
    }
    const QString sunucu = eSunucuAdi->text();
    const QString veritabani = eVeritabani->text();
    durumYaz(QStringLiteral("\"%1\" Veritabanı Kontrol Ediliyor...").arg(veritabani));
    QString hata;
    // Reports trouble only through hata: an empty string means the check passed.
    kxVeritabaniKontrolEt(kxMasterDBAdi, sunucu, veritabani, kullanici, sifre, windowsDogrulama, localDb,
                          hata);
    if (!hata.isEmpty()) {
        lblLoginDurum->setText(hata);
        kxMesajFormu(hata + QStringLiteral("\nVeritabanına bağlanılamadı !"), 0, QStringLiteral("HATA"), 3);
        kxSessizIptal();
    }
    durumYaz(QStringLiteral("Veritabanı Bağlantısı Sağlanıyor..."));
    if (!kxVeritabaninaBaglan(kxAnaDBAdi, sunucu, veritabani, kullanici, sifre, windowsDogrulama, localDb)) {
        // Its window said why; the page keeps saying it.
        lblLoginDurum->setText(QStringLiteral("Giriş Yapılamadı !!\n") + kxSonHata());
        kxSessizIptal();
    }
    // The server and database names are stored only once kxVeritabaninaBaglan has returned true.
    kxAyarYaz(QStringLiteral("eVeritabani"), veritabani);
    kxAyarYaz(QStringLiteral("eSunucuAdi"), sunucu);
    // The next start signs in to the same engine: a till on the server never falls back to a file.
    kxAyarAnahtarYaz(QStringLiteral("cbxLocalDb"), cbxLocalDb->isChecked());

    QString sonHataMesaji;
    // Each step message of the update goes to the status label through durumYaz; the callback
    // ignores its second argument.
    const bool guncel =
        VeritabaniGuncelle([this](const QString &metin, const QString &) { durumYaz(metin); }, sonHataMesaji);
    if (!guncel) {
        // A refusal of the server (rights, a lost connection) is said in a window too, whole.
        const QString neden = QStringLiteral("Giriş Yapılamadı !!\n") + sonHataMesaji;
        lblLoginDurum->setText(neden);
        kxMesajFormu(neden, 0, QStringLiteral("HATA"), 3);
        kxSessizIptal();
    }

    // The bar runs from empty to full (15 of 15) with a short pause, so it is seen before the
    // sales page replaces the sign-in page.
    pbGiris->setMaximum(15);
    pbGiris->setVisible(true);
    mesajlariIsle();
    QThread::msleep(250);
    pbGiris->setValue(15);
    mesajlariIsle();
    durumYaz(QStringLiteral("Program Hazırlanıyor..."));
    durumYaz(QStringLiteral("Satışa başlayablirsiniz..."));

    // Parked sales this till held when it last went down are free again.
    kxKasaninEskiSahiplikleriniBirak();
    pmbtnSatisSonrasiYazdirGuncelle();
    // The tile panel is sized before UrunleriGoster fills it with tiles.
    NesneleriAyarla();
    UrunleriGoster();
    // Once the sales page is current, the page check at the top refuses any further sign-in.
    satisSayfasiniGoster();
    kxBaslangicModuAta(false);
    // The engine in use, whatever the server box says.
    lblVeritabaniAdi->setText(
        QStringLiteral("Sunucu Adı:  ") +
        (kxAnaMotor() == KxMotor::SQLite ? QStringLiteral("Tek Kullanıcı (LocalDb)")
                                         : kxSunucuAdi() + QStringLiteral(" (PostgreSQL)")) +
        QString(20, QLatin1Char(' ')) + QStringLiteral("Veritabanı Adı:  ") + kxVeritabaniAdi());
    // The first new sale after sign-in: m_sepetAcildi is still false, so the grid layout is loaded
    // and not saved.
    actYeniSatisExecute();
    kxOdakVer(eBarkod);
    // A customer screen that was on is opened again, and its menu item then offers to close it.
    if (m_musteriEkrani) {
        musteriEkraniniAc();
        m_musteriEkraniOgesi->setText(QStringLiteral("Müşteri Ekranı Kapat"));
    }
    baslatCubuguUygula(true);
}

// Text and icon follow the checked state, so the item always names the action a press would take.
void TSatisEkrani::pmbtnSatisSonrasiYazdirGuncelle()
{
    const bool acik = pmbtnSatisSonrasiYazdir->isChecked();
    pmbtnSatisSonrasiYazdir->setText(acik ? QStringLiteral("Otomatik Yazdırmayı İptal Et")
                                          : QStringLiteral("Otomatik Yazdırmayı Aktif Et"));
    pmbtnSatisSonrasiYazdir->setIcon(Img64().ikon(acik ? 64 : 58));
}

void TSatisEkrani::NesneleriAyarla()
{
    // The cash drawer button is shown only when a drawer port is set.
    btnParaCekmecesi->setVisible(!kxCihazAyarlari().paraCekmecesiPort.isEmpty());
    // The tile panel takes half of the window, narrowed to whole tile columns.
    constexpr int karoGenisligi = 105;
    // Integer division, e.g. width 1000: 1000/6*3 = 498, 498/105 = 4 columns, 4*110 = 440 pixels;
    // each column gets 5 pixels of gap, and qMax keeps one column in a very narrow window.
    const int panel = width() / 6 * 3;
    const int sutun = qMax(1, panel / karoGenisligi);
    pnlSol->setFixedWidth(sutun * (karoGenisligi + 5));
    // The stored title wins; without one the label keeps its current text.
    lblUstBaslik->setText(kxAyarOku(QStringLiteral("lblUstBaslik"), lblUstBaslik->text()));
}

// Creates the entry password or replaces it; an existing one must be typed correctly before a new
// one is taken.
void TSatisEkrani::cxLabel2DblClick()
{
    const QString istem = QStringLiteral("Lütfen Giriş Şifresini Giriniz");
    if (kxGirisSifresiVar()) {
        const double eski = kxSayiGirisi(false, QStringLiteral("Lütfen Eski Şifreyi Giriniz"), true, 0);
        if (!kxGirisSifresiDogru(eski)) {
            kxMesaj(QStringLiteral("Şifre Yanlış."), QString(), nullptr, 3);
            return;
        }
        const double yeni = kxSayiGirisi(false, QStringLiteral("Lütfen Yeni Şifre Giriniz"), true, 0);
        // A cancelled keypad gives 0: nothing changes and nothing is announced.
        if (yeni == 0)
            return;
        kxGirisSifresiYaz(yeni);
    } else {
        const double yeni = kxSayiGirisi(false, istem, true, 0);
        if (yeni == 0)
            return;
        kxGirisSifresiYaz(yeni);
    }
    kxMesaj(QStringLiteral("Giriş Şifresi Oluşturuldu."), QString(), nullptr, 5);
}

void TSatisEkrani::odakBarkoda()
{
    kxOdakVer(eBarkod);
}

void TSatisEkrani::UrunEkle(KxSorgu &QrUrun, KxMiktar Miktar)
{
    // Reads the product's ID, name and stored lira price from the current row of the query passed
    // in.
    const int id = QrUrun.deger(QStringLiteral("ID")).toInt();
    const double saklanan = QrUrun.deger(QStringLiteral("Fiyati")).toDouble();
    // An empty result means the stored price cannot be held as a KxKurus; the product is then
    // refused without asking the till.
    const std::optional<KxKurus> fiyat = KxKurus::liradan(saklanan);
    QString hata;
    const SatisKasasi::Ekleme sonuc =
        fiyat
            ? m_kasa->urunEkle(id, QrUrun.deger(QStringLiteral("UrunAdi")).toString(), *fiyat, Miktar, &hata)
            : SatisKasasi::Ekleme::Reddedildi;
    if (sonuc == SatisKasasi::Ekleme::Reddedildi) {
        // When the till gave no reason, the refusal is put down to the price limit.
        kxMesaj(hata.isEmpty() ? kxFiyatSiniriMetni() : hata, QString(), eBarkod, 3);
        // The refused code stays in the box, selected, so the next key replaces it.
        barkoduYenilenecekBirak();
        return;
    }
    KxKurus gosterilecekFiyat = *fiyat;
    // Only a line just created with price 0 asks; adding to an existing line never does.
    if (sonuc == SatisKasasi::Ekleme::YeniSatir && fiyat->sifirMi() &&
        kxSoru(QStringLiteral("Seçtiğiniz ürünün Fiyatı 0,00TL fiyatını değiştirmek istermisiniz ?"), false,
               7)) {
        actFiyatGirExecute();
        // The focused line's price after the keypad; without a focused line this is an empty
        // KxKurus.
        gosterilecekFiyat = memSatisHr()->odakSatiri() ? memSatisHr()->odakSatiri()->fiyat : KxKurus();
        // The catalogue changes only for a price the cashier typed and confirmed: a cancelled keypad
        // leaves it alone.
        if (gosterilecekFiyat != *fiyat) {
            KxSorgu guncelle;
            guncelle.sqlAta(QStringLiteral("Update tblUrunler Set Fiyati=:Fiyati Where ID=:ID"));
            // Parameters are positional: 0 is Fiyati, 1 is ID, in the order they appear in the
            // SQL.
            guncelle.parametreAta(0, gosterilecekFiyat.lira());
            guncelle.parametreAta(1, id);
            guncelle.calistir();
        }
    }
    eBarkod->clear();
    eStokID->clear();
    odakBarkoda();
    // The external pole first shows this item's price; the timer then brings back the sale total.
    if (!kxCihazAyarlari().hariciMusteriPort.isEmpty()) {
        HariciMusteriEkraniYaz(QStringLiteral("pr"), gosterilecekFiyat);
        tmrMusteriDisplayToplamGoster->start();
    }
}

void TSatisEkrani::urunIdEkle(int id)
{
    // ID 0, or an ID whose product row cannot be opened, adds nothing; otherwise one unit is
    // added.
    if (id != 0 && kxDegerlerleAc(*qrUrunler2, {id}))
        UrunEkle(*qrUrunler2, KxMiktar::tamdan(1));
}

void TSatisEkrani::eStokIDPropertiesChange()
{
    bool sayi = false;
    // Text that is not a whole number, or 0, is ignored.
    const int n = eStokID->text().trimmed().toInt(&sayi);
    if (!sayi || n == 0)
        return;
    // Writing "0" back parses as 0, so the reset cannot start a second addition.
    const auto sifirla = qScopeGuard([this] { eStokID->setText(QStringLiteral("0")); });
    urunIdEkle(n);
}

void TSatisEkrani::eBarkodEnter()
{
    // Control characters a scanner sends along never reach a lookup.
    const QString metin = kxBarkodTemizle(eBarkod->text());
    if (metin != eBarkod->text())
        eBarkod->setText(metin);
    // The decision has four outcomes: refused, add with a quantity, search, or ask to create a
    // product.
    const BarkodKarari karar = kxBarkodGirisiCoz(*qrUrunler, metin);
    // Shared by a search that ends in a new code and by a direct question. "Yes" opens the product
    // card in new mode with the code filled in; "No" leaves the code selected for replacing.
    const auto yeniUrunSorusu = [this](const QString &barkod) {
        if (kxSoru(kxYeniUrunSorusu(barkod), false, 6)) {
            YeniUrunBarkodu() = barkod;
            UrunKartiniAc(-1);
            eBarkod->clear();
        } else {
            barkoduYenilenecekBirak();
        }
    };
    switch (karar.tur) {
    case BarkodKarari::Reddedildi:
        kxMesaj(karar.hata, QString(), eBarkod, 3);
        barkoduYenilenecekBirak();
        break;
    case BarkodKarari::UrunEkle:
        UrunEkle(*qrUrunler, karar.miktar);
        break;
    case BarkodKarari::Aranacak:
        // The search gets the same new-product question to use.
        kxUrunAramasi(this, eBarkod, eStokID).enterIleAra(karar.barkod, yeniUrunSorusu);
        break;
    case BarkodKarari::YeniUrunSorusu:
        yeniUrunSorusu(karar.barkod);
        break;
    }
}

void TSatisEkrani::barkoduYenilenecekBirak()
{
    // Marks a leftover only when text remains; the key handlers then start a new code with the
    // next printable key.
    m_barkodKalintisi = !eBarkod->text().isEmpty();
    kxOdakVer(eBarkod);
    eBarkod->selectAll();
}

bool TSatisEkrani::okutmaGeldi(const QString &kod, QWidget *hedef)
{
    // A scan is taken only on the sales page, for a widget inside this window, while no modal
    // dialog or popup is open; otherwise it returns false and changes nothing.
    if (pcAna->currentWidget() != tsSatis || !hedef || hedef->window() != this ||
        QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    // The code replaces whatever the barcode box held, as a scan into the box itself would.
    eBarkod->setText(kod);
    // The replaced text is not a leftover, so the scanned code is not cleared by the next key.
    m_barkodKalintisi = false;
    kxOdakVer(eBarkod);
    kxSinirda([this] { eBarkodEnter(); });
    return true;
}

void TSatisEkrani::StokComboAc(bool Konumlan)
{
    // Cleans the box as eBarkodEnter does before the product list opens.
    if (const QString temiz = kxBarkodTemizle(eBarkod->text()); temiz != eBarkod->text())
        eBarkod->setText(temiz);
    kxUrunAramasi(this, eBarkod, eStokID).listeAc(Konumlan);
}

void TSatisEkrani::actYeniSatisExecute()
{
    eBarkod->setFocus();
    // Nothing of the last sale's scans runs on into the next.
    eBarkod->clear();
    m_barkodKalintisi = false;
    // Tag 0 is the case in which a basket holding items asks before being dropped.
    if (Tag() == 0 && !m_kasa->bos())
        kxTemkinliSoru(QStringLiteral("Aktif Satış iptal edilsin mi?"), true, 8);
    // Wraps the grid so its column layout can be saved and loaded.
    KxTabloGorunumu gorunum(gridSatisHr);
    // The first new sale (at sign-in) loads the stored layout rather than overwriting it. A layout that
    // cannot be stored is said, and the new sale goes on: after a completion the sale is stored already
    // and still wants its notice and its drawer.
    if (m_sepetAcildi)
        kxSinirda([&gorunum] { kxGridAyarKaydet(gorunum); });
    m_sepetAcildi = true;
    // The pole shows 0 for the new sale, once.
    tmrMusteriDisplayToplamGoster->stop();
    m_gosterilenToplam = KxKurus();
    if (!kxCihazAyarlari().hariciMusteriPort.isEmpty())
        HariciMusteriEkraniYaz(QStringLiteral("to"), KxKurus());
    // The basket is emptied before the layout is loaded for the new sale.
    m_kasa->yeniSatis();
    kxGridAyarYukle(gorunum);
    // A reopened sale stopped the clock at its own time; the next sale is stamped with the present.
    if (!tmrSaat->isActive()) {
        tmrSaat->start();
        saatGoster(QDateTime::currentDateTime());
    }
    // Description, gauge, amount received and change all start empty for the new sale.
    cbAciklama->setCurrentText(QString());
    dxGaugeControl2->metinAta(QStringLiteral("0.00"));
    ceAlinanPara->tutarAta(KxKurus());
    ceParaUstu->tutarAta(KxKurus());
}

void TSatisEkrani::actMiktarGirExecute()
{
    // Works on the focused basket line only; without one nothing happens.
    const SepetSatiri *odak = memSatisHr()->odakSatiri();
    if (!odak)
        return;
    // The keypad opens with the line's current quantity; a value the till refuses shows the
    // quantity limit text.
    const KxMiktar miktar = kxMiktarGirisi(odak->urunAdi, odak->miktar);
    if (!m_kasa->odakMiktarAta(miktar))
        kxMesaj(kxMiktarSiniriMetni(), QString(), gridSatisHr, 3);
    odakBarkoda();
}

void TSatisEkrani::actFiyatGirExecute()
{
    const SepetSatiri *odak = memSatisHr()->odakSatiri();
    if (!odak)
        return;
    // Same as the quantity entry, for the price, with the price limit text.
    const KxKurus fiyat = kxTutarGirisi(odak->urunAdi, odak->fiyat);
    if (!m_kasa->odakFiyatAta(fiyat))
        kxMesaj(kxFiyatSiniriMetni(), QString(), gridSatisHr, 3);
    odakBarkoda();
}

void TSatisEkrani::actMiktarArtiExecute()
{
    // An empty basket has no line to change, so there is no beep either.
    if (m_kasa->bos())
        return;
    // The beep sounds whether or not the till took the increase.
    if (!m_kasa->butonArti())
        kxMesaj(kxMiktarSiniriMetni(), QString(), gridSatisHr, 3);
    QApplication::beep();
}

void TSatisEkrani::actMiktarEksiExecute()
{
    if (m_kasa->bos())
        return;
    // Unlike the plus button, the result of the decrease is not checked and no message is shown.
    m_kasa->butonEksi();
    QApplication::beep();
}

void TSatisEkrani::actSatirSilExecute()
{
    if (m_kasa->bos())
        return;
    // Focus goes back to the barcode box whether the deletion is confirmed or not.
    const auto sonra = qScopeGuard([this] { odakBarkoda(); });
    if (kxTemkinliOnay(QStringLiteral("Seçili ürünü silmek istediğinizden emin misiniz ?"), false, 7))
        m_kasa->odakSatiriSil();
}

void TSatisEkrani::actUrunKartiAcExecute()
{
    odakBarkoda();
    const SepetSatiri *odak = memSatisHr()->odakSatiri();
    if (!odak)
        return;
    // The focused line's product is opened with tag 0; the catalogue button uses -1 and opens no
    // set product.
    AktifUrunID() = odak->urunId;
    UrunKartiniAc(0);
}

void TSatisEkrani::actUrunKartlariExecute()
{
    UrunKartiniAc(-1);
}

void TSatisEkrani::UrunKartiniAc(int tag)
{
    // The card hands a new product back and tells when the catalogue changed; the screen adds the one
    // and rebuilds its tiles for the other.
    kxFormGoster(
        [this](QWidget *sahip) -> QWidget * {
            auto *kart = new TUrunKartlari(sahip);
            urunKartiniBagla(*kart);
            return kart;
        },
        tag, true);
}

void TSatisEkrani::urunKartiniBagla(TUrunKartlari &kart)
{
    // A product created on the card is added to the basket by its ID; a changed catalogue rebuilds
    // the tiles.
    kxBagla(&kart, &TUrunKartlari::yeniUrunSatisa, this, &TSatisEkrani::urunIdEkle);
    kxBagla(&kart, &TUrunKartlari::urunlerDegisti, this, &TSatisEkrani::UrunleriGoster);
}

void TSatisEkrani::UrunleriGoster()
{
    // The tile control is built once, on the first call, and later calls only refresh it; pnlSol
    // must be a QScrollArea for the cast to hold.
    if (!dxTileControl1) {
        auto *alan = static_cast<QScrollArea *>(pnlSol);
        dxTileControl1 = new KxUrunKarolari(eStokID, eBarkod);
        alan->setWidget(dxTileControl1);
        dxTileControl1->kaydirmaDugmeleriniKur(alan);
    }
    dxTileControl1->UrunleriGoster();
}

void TSatisEkrani::cbAciklamaEnter()
{
    sayfaGoster(0);
    // Without an open main database the list keeps its old entries.
    if (!kxAnaDBAcik())
        return;
    const QString metin = cbAciklama->currentText();
    QStringList liste;
    // Fills the list with values of the Aciklama column of tblEvraklar.
    kxListeDoldur(kxIsSorgusu1(), liste, QStringLiteral("tblEvraklar"), QStringLiteral("Aciklama"), QString(),
                  false, true);
    // Blocks the combo box's signals, so clearing and refilling it does not fire its change
    // handlers; the text the cashier typed is then put back.
    const QSignalBlocker engel(cbAciklama);
    cbAciklama->clear();
    cbAciklama->addItems(liste);
    cbAciklama->setCurrentText(metin);
}

bool TSatisEkrani::eBarkodTusu(QKeyEvent *tus)
{
    // The first key after a refused code starts a new one, also when the selection was lost meanwhile.
    if (std::exchange(m_barkodKalintisi, false) && !eBarkod->hasSelectedText() && !tus->text().isEmpty() &&
        tus->text().at(0).isPrint())
        eBarkod->clear();
    switch (tus->key()) {
    // Returns true only for the keys it consumes; the moves below hand the key on after acting.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        eBarkodEnter();
        return true;
    case Qt::Key_Down:
        // With text in the box, Down opens the product list positioned on it; with an empty box it
        // moves the grid focus one line down.
        if (!eBarkod->text().isEmpty())
            StokComboAc(true);
        else
            memSatisHr()->odakAta(memSatisHr()->odak() + 1);
        return false;
    case Qt::Key_Up:
        memSatisHr()->odakAta(memSatisHr()->odak() - 1);
        return false;
    case Qt::Key_Home:
        // Home and End open the quantity and price keypads only while the box is empty, so they
        // still move the cursor within a typed code.
        if (eBarkod->text().isEmpty())
            actMiktarGirExecute();
        return false;
    case Qt::Key_End:
        if (eBarkod->text().isEmpty())
            actFiyatGirExecute();
        return false;
    default:
        break;
    }
    // With a non-empty basket, + and - change the quantity instead of being typed; with an empty
    // basket they go into the box.
    if (tus->text() == QLatin1String("+") && !m_kasa->bos()) {
        if (!m_kasa->tusArti())
            kxMesaj(kxMiktarSiniriMetni(), QString(), eBarkod, 3);
        return true;
    }
    if (tus->text() == QLatin1String("-") && !m_kasa->bos()) {
        m_kasa->tusEksi();
        return true;
    }
    return false;
}

bool TSatisEkrani::gridTusu(QKeyEvent *tus)
{
    const QString metin = tus->text();
    // Keys that type something are sent to the barcode box and return true.
    if (metin.isEmpty())
        return false; // keys that type nothing move in the grid
    if ((tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter)) {
        // Enter submits the code only if the box holds one.
        if (!eBarkod->text().isEmpty())
            eBarkodEnter();
    } else if (metin.size() == 1 && metin.at(0).unicode() < 128 && metin.at(0).isLetterOrNumber()) {
        const bool yeni = std::exchange(m_barkodKalintisi, false) || eBarkod->hasSelectedText();
        eBarkod->setText(yeni ? metin : eBarkod->text() + metin);
    }
    eBarkod->setFocus();
    // Puts the cursor at the end without a selection, so typing goes on after the code.
    eBarkod->end(false);
    return true;
}
