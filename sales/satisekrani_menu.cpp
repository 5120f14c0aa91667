// The sales screen's menu, its closing questions and the shell actions.
#include "core/ui/tema.h"
#include "sales/satisekrani.h"

#include "sales/satiskasasi.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/base/kxsinir.h"
#include "core/base/resimlistesi.h"
#include "core/db/veritabani.h"
#include "core/services/cihazayarlari.h"
#include "core/services/dosyaindir.h"
#include "core/services/gridayar.h"
#include "core/services/kabuk.h"
#include "core/services/yedek.h"
#include "core/settings/ayarlar.h"
#include "core/settings/klasorler.h"
#include "core/ui/dosyadiyalogu.h"
#include "core/ui/indirme.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxtablogorunumu.h"
#include "records/gunsonu.h"
#include "records/satislistesi.h"
#include "sales/musteriekrani.h"
#include "sales/satiskasasi.h"
#include "sales/sepet.h"
#include "sales/supertusu.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <functional>

void TSatisEkrani::menuyuKur()
{
    pmMenu->setStyleSheet(KxTema::menu(17, u"10px 28px 10px 52px", true));
    auto oge = [this](QMenu *menu, const QString &ad, const QString &metin, int resim,
                      std::function<void()> islem) {
        QAction *a = menu->addAction(Img64().ikon(resim), metin);
        a->setObjectName(ad);
        kxBagla(a, &QAction::triggered, this, std::move(islem));
        return a;
    };
    auto altMenu = [this](const QString &ad, const QString &metin, int resim) {
        QMenu *m = pmMenu->addMenu(Img64().ikon(resim), metin);
        m->setObjectName(ad);
        m->setStyleSheet(pmMenu->styleSheet());
        return m;
    };
    oge(pmMenu, QStringLiteral("SatListesi1"), QStringLiteral("Satış Listesi"), 84,
        [this] { actSatisListesiExecute(); });
    oge(pmMenu, QStringLiteral("RNLSTES1"), QStringLiteral("Ürün Kartları"), 85,
        [this] { actUrunKartlariExecute(); });
    oge(pmMenu, QStringLiteral("GnSonu1"), QStringLiteral("Gün Sonu"), 86, [this] { GnSonu1Click(); });
    QMenu *araclar = altMenu(QStringLiteral("Aralar1"), QStringLiteral("Araçlar"), 91);
    oge(araclar, QStringLiteral("Betandir1"), QStringLiteral("\"KNSatis.exe\" için Beta İndir"), 92,
        [this] { Betandir1Click(); });
    araclar->addSeparator();
    // The on-screen keyboard item does nothing here; the windows that need one have their own button.
    QAction *klavye = araclar->addAction(Img64().ikon(94), QStringLiteral("Ekran Klavyesi"));
    klavye->setObjectName(QStringLiteral("EKRANKLAVYES1"));
    klavye->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    m_baslatCubuguOgesi =
        oge(araclar, QStringLiteral("BalatubuunuGster1"), QStringLiteral("Başlat Çubuğunu Göster"), 99,
            [this] { BalatubuunuGster1Click(); });
    oge(araclar, QStringLiteral("Balat1"), QStringLiteral("Windows Başlat"), 96, [this] { Balat1Click(); });
    araclar->addSeparator();
    m_musteriEkraniOgesi = oge(araclar, QStringLiteral("MteriEkran1"), QStringLiteral("Müşteri Ekranı Aç"),
                               95, [this] { MteriEkran1Click(); });
    QMenu *yedek = altMenu(QStringLiteral("YedekAl1"), QStringLiteral("Yedekleme İşlemleri"), 87);
    oge(yedek, QStringLiteral("YedekAl2"), QStringLiteral("Yedek Al"), 88, [this] { actYedekAlExecute(); });
    oge(yedek, QStringLiteral("actYedektenYukle1"), QStringLiteral("Yedekten Geri Yükle"), 93,
        [this] { actYedektenYukleExecute(); });
    QMenu *destek = altMenu(QStringLiteral("UZAKYARDIM1"), QStringLiteral("Uzak Yardım"), 90);
    oge(destek, QStringLiteral("N1AmmyyUzakBalant1"), QStringLiteral("1) Ammyy Uzak Bağlantı"), 72,
        [this] { destekAraciAc(QStringLiteral("Ammyy.exe"), QStringLiteral("Ammyy.exe")); });
    oge(destek, QStringLiteral("N2TeamviewerUzakBalant1"), QStringLiteral("2) Teamviewer Uzak Bağlantı"), 73,
        [this] { destekAraciAc(QStringLiteral("TeamviewerQs.exe"), QStringLiteral("TeamViewerQS.exe")); });
    oge(destek, QStringLiteral("N2AlpemixUzakBalant1"), QStringLiteral("3) Alpemix Uzak Bağlantı"), 97,
        [this] { destekAraciAc(QStringLiteral("Alpemix.exe"), QStringLiteral("Alpemix.exe")); });

    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    kxBagla(esc, &QShortcut::activated, this, &TSatisEkrani::actCikisExecute);
    lblUstBaslik->installEventFilter(this);
}

void TSatisEkrani::actSatisListesiExecute()
{
    kxFormGoster(
        [this](QWidget *sahip) -> QWidget * {
            auto *liste = new TSatisListesi(sahip);
            satisListesiniBagla(*liste);
            return liste;
        },
        0, true);
}

void TSatisEkrani::satisListesiniBagla(TSatisListesi &liste)
{
    liste.satisiAc = [this](int id) { return KayitliSatisiAc(id); };
    liste.fisYazdir = [this](int id, TkxPrintType tur) { SatisFisYazdir(id, tur); };
}

void TSatisEkrani::GnSonu1Click()
{
    kxFormGoster<TGunSonu>(0, true);
}

void TSatisEkrani::actCikisExecute()
{
    close();
}

void TSatisEkrani::closeEvent(QCloseEvent *event)
{
    if (m_yenidenBaslatiliyor) {
        event->accept();
        return;
    }
    try {
        // A layout that cannot be stored is said; the closing goes on to its questions.
        if (m_sepetAcildi)
            kxSinirda([this] { kxGridAyarKaydet(KxTabloGorunumu(gridSatisHr)); });
        if (!m_kasa->bos())
            kxTemkinliSoru(QStringLiteral("Aktif Satışı tamamlamadan Program Kapatılsın mı?"), true, 19);
        bool yedekAl = false;
        if (kxAnaDBAcik()) {
            yedekAl = kxSoruIptalli(
                windowTitle() + QStringLiteral("\n\nProgram Kapatılacak\nVerilerinizin yedeği alınsın mı ?"),
                true, 19);
        } else {
            kxOnay(windowTitle() + QStringLiteral("\n\nProgram Kapatılacak ?"), true, 19);
        }
        if (yedekAl) {
            if (!kxMusteriEkraniYok(DovrakMusteriEkrani))
                DovrakMusteriEkrani->close();
            actYedekAlExecute();
        }
        // Only now is the closing certain: a recalled parked sale goes back to the other tills at once,
        // and the pole display is cleared.
        m_kasa->yeniSatis();
        if (!kxCihazAyarlari().hariciMusteriPort.isEmpty())
            HariciMusteriEkraniYaz(QStringLiteral("to"), KxKurus());
        kxFormlariKapat();
        event->accept();
    } catch (const SessizIptal &) {
        // "No" or "Cancel": the program goes on.
        event->ignore();
    } catch (...) {
        // The program stays open with the error shown: nothing of the sale is given up unasked.
        kxYakalananHatayiGoster();
        event->ignore();
    }
}

void TSatisEkrani::musteriEkraniniAc()
{
    // Made hidden: it shows only over a monitor that is not the till's.
    auto *musteri = kxFormGoster<TDovrakMusteriEkrani>(0, false, true);
    DovrakMusteriEkrani = musteri;
    musteri->yerlestir();
    const QString toplam = m_kasa->bos() ? QStringLiteral("0.00") : genelToplamMetni();
    if (auto *etiket = DovrakMusteriEkrani->findChild<QLabel *>(QStringLiteral("lblAltToplam")))
        etiket->setText(toplam + QStringLiteral("<P align=\"center\"></P>"));
}

void TSatisEkrani::MteriEkran1Click()
{
    if (!m_musteriEkrani) {
        musteriEkraniniAc();
        m_musteriEkrani = true;
        m_musteriEkraniOgesi->setText(QStringLiteral("Müşteri Ekranı Kapat"));
        // It shows only on a monitor that is not the till's: with one monitor the cashier is told why
        // nothing opened.
        if (!kxMusteriMonitoru(kxMonitorler(this)))
            kxMesaj(kxTekMonitorMetni(), QString(), btnMenu, 4, 5000);
    } else {
        m_musteriEkrani = false;
        m_musteriEkraniOgesi->setText(QStringLiteral("Müşteri Ekranı Aç"));
        if (!kxMusteriEkraniYok(DovrakMusteriEkrani))
            DovrakMusteriEkrani->close();
    }
    kxAyarAnahtarYaz(QStringLiteral("MüsteriEkrani"), m_musteriEkrani);
}

void TSatisEkrani::lblUstBaslikDblClick()
{
    const std::optional<QString> metin = kxMetinGirisi(QStringLiteral("Üst Başlığı Değiştir"),
                                                       QStringLiteral("Başlık :"), lblUstBaslik->text());
    // The caption is one line: a pasted line break would also start a line of its own in the settings.
    if (metin)
        lblUstBaslik->setText(metin->simplified());
    kxAyarYaz(QStringLiteral("lblUstBaslik"), lblUstBaslik->text());
}

void TSatisEkrani::Balat1Click()
{
    kxSuperTusunaBas();
}

void TSatisEkrani::BalatubuunuGster1Click()
{
    m_baslatCubugu = !m_baslatCubugu;
    baslatCubuguUygula(false);
    kxAyarAnahtarYaz(QStringLiteral("BaslatCubugunuGoster"), m_baslatCubugu);
}

void TSatisEkrani::baslatCubuguUygula(bool sabitCerceve)
{
    Q_UNUSED(sabitCerceve)
    m_baslatCubuguOgesi->setText(m_baslatCubugu ? QStringLiteral("Başlat Çubuğunu Gösterme")
                                                : QStringLiteral("Başlat Çubuğunu Göster"));
    if (!isVisible())
        return;
    // With the desktop's bars shown the till is an ordinary framed window; otherwise it covers the
    // whole screen without a frame.
    if (m_baslatCubugu) {
        setWindowFlag(Qt::FramelessWindowHint, false);
        showMaximized();
    } else {
        setWindowFlag(Qt::FramelessWindowHint, true);
        showFullScreen();
    }
}

void TSatisEkrani::actYedekAlExecute()
{
    // Not silent: the user learns where the backup went, or why there is none.
    kxVeritabaniYedekle(kxMasterDBAdi, kxVeritabaniAdi(), kxYedekKlasoru(), QString(), false);
}

void TSatisEkrani::actYedektenYukleExecute()
{
    // The backups are where the dialog opens; its title names that folder.
    const QString klasor = kxKlasorHazirla(kxYedekKlasoru());
    const QString dosya =
        kxDosyaAcDiyalogu(this, QStringLiteral("Yedek Klasörü : \"%1\"").arg(klasor), QString(), klasor);
    if (dosya.isEmpty())
        return;
    kxVeritabaniGeriYukle(kxMasterDBAdi, kxVeritabaniAdi(), dosya);
    // A refused or failed restore left the live database as it was and the till signed in: it goes on
    // selling where it was, the next scan in the barcode box.
    if (kxAnaDBAcik()) {
        kxOdakVer(eBarkod);
        return;
    }
    // Otherwise the program starts again on its sign-in page, once this instance has closed its
    // connections (the program block starts it); this instance asks nothing more.
    m_yenidenBaslatiliyor = true;
    QCoreApplication::exit(kxYenidenBaslatKodu);
}

void TSatisEkrani::destekAraciAc(const QString &yerelAd, const QString &uzakAd)
{
    // The tool found locally whatever the letter case of its name, so a downloaded one is reused.
    const QDir klasor(kxIndirmeKlasoru());
    for (const QString &ad : klasor.entryList(QDir::Files)) {
        if (ad.compare(yerelAd, Qt::CaseInsensitive) == 0) {
            kxDosyaAc(klasor.filePath(ad));
            return;
        }
    }
    kxDosyaIndir(kxWebAdresi(QStringLiteral("Download/Destek/") + uzakAd), kxIndirmeKlasoru(), true);
}

void TSatisEkrani::Betandir1Click()
{
    if (kxSoru(QStringLiteral("Beta indirme öncesi yedek almak istermisiniz ?"), false, 6)) {
        kxVeritabaniYedekle(kxMasterDBAdi, kxVeritabaniAdi(), kxYedekKlasoru(), QString(), false);
    } else {
        // A copy of the running program; a second one within the same minute leaves the first.
        const QString kopya = kxTakasKlasoru() + QStringLiteral("KNSatis_") +
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm")) +
                              QStringLiteral(".exe");
        QFile::copy(QCoreApplication::applicationFilePath(), kopya);
    }
    QFile::remove(kxIndirmeKlasoru() + QStringLiteral("KNSatis.rar"));
    kxDosyaIndir(kxWebAdresi(QStringLiteral("Download/Beta/KNSatis.rar")), kxIndirmeKlasoru(), true);
}
