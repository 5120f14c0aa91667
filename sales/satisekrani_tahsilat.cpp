// The sales screen's payment: completing and parking sales, parked sales, the discount menu.
#include "core/ui/tema.h"
#include "sales/satisekrani.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/base/kxsinir.h"
#include "core/base/resimlistesi.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/db/veritabani.h"
#include "core/report/ui/kxraporhazirla.h"
#include "core/services/cihazayarlari.h"
#include "core/services/sistem.h"
#include "core/text/bicim.h"
#include "core/ui/dovrakmiktar.h"
#include "core/ui/kxbalon.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxtutarkutusu.h"
#include "products/urunkancalari.h"
#include "sales/kusurat.h"
#include "sales/satiskasasi.h"
#include "sales/satiskaydi.h"
#include "sales/sepet.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

void TSatisEkrani::actNakitExecute()
{
    if (!m_kasa->bos())
        SatisTamamla(Tag(), kxNakit);
}

void TSatisEkrani::actKrediKartiExecute()
{
    if (!m_kasa->bos())
        SatisTamamla(Tag(), kxKrediKarti);
}

void TSatisEkrani::actDigerExecute()
{
    if (cbAciklama->currentText().isEmpty()) {
        kxMesaj(QStringLiteral("Satışı Diğer olarak tamamlamadan önce lütfen açıklama giriniz !"), QString(),
                nullptr, 4);
        return;
    }
    if (!m_kasa->bos())
        SatisTamamla(Tag(), kxDiger);
}

void TSatisEkrani::actBeklemeyeAlExecute()
{
    if (!m_kasa->bos())
        SatisTamamla(Tag(), kxBeklemede);
}

void TSatisEkrani::SatisTamamla(int fID, const QString &fTahsilatTipi)
{
    // The sale is stamped with the moment the clock shows; a running clock shows this moment, not the
    // one of its last tick (a reopened sale's frozen clock keeps its own).
    if (tmrSaat->isActive())
        saatGoster(QDateTime::currentDateTime());
    const QString gecersiz =
        kxSatisBelgesiHatasi(m_kasa->belge(fTahsilatTipi, m_saat, cbAciklama->currentText()));
    if (!gecersiz.isEmpty()) {
        kxMesaj(gecersiz, QString(), gridSatisHr, 3);
        return;
    }
    // Only a reopened completed sale asks before its payment type changes: a new sale and a recalled
    // parked one were never paid, so their stored type is not read at all. An empty type means the
    // document is gone, and this sale is stored anew. Parking a paid sale takes it out of the day's
    // takings, so that question opens on HAYIR.
    if (fID >= 1 && !kxBeklemedeMi(m_kasa->okunanTahsilatTipi())) {
        const QString onceki = kxOncekiTahsilatTipi(fID);
        if (!onceki.isEmpty() && !kxBeklemedeMi(onceki) && onceki != fTahsilatTipi) {
            const QString soru = QStringLiteral("Daha önce '") + onceki +
                                 QStringLiteral("' olarak Tahsil edilmiş.\n'") + fTahsilatTipi +
                                 QStringLiteral("' olarak tahsil edilsin mi?");
            if (kxBeklemedeMi(fTahsilatTipi))
                kxTemkinliSoru(soru, true, 6);
            else
                kxSoru(soru, true, 6);
        }
    }
    // One transaction: on a failure nothing is stored, the basket stays and the error is shown. The
    // moment is the one the clock shows; a reopened sale keeps its own.
    int fisNo = 0;
    try {
        fisNo = m_kasa->kaydet(fTahsilatTipi, m_saat, cbAciklama->currentText());
    } catch (const KxSatisBaskaKasadaDegisti &degisti) {
        // Never over another till's sale: the cashier decides; "No" keeps the basket as it is.
        kxTemkinliSoru(degisti.mesaj() + QStringLiteral("\nSepet yeni fiş olarak kaydedilsin mi?"), true, 6);
        fisNo = m_kasa->kaydet(fTahsilatTipi, m_saat, cbAciklama->currentText(), true);
    }

    QString yazdirmaHatasi;
    if (fisNo > 0 && pmbtnSatisSonrasiYazdir->isChecked() && !kxBeklemedeMi(fTahsilatTipi)) {
        try {
            otomatikFisYazdir(fisNo);
        } catch (const KxHata &hata) {
            yazdirmaHatasi = hata.mesaj();
        } catch (const SessizIptal &) {
        }
    }
    actYeniSatisExecute();
    // Another till completed the recalled sale, or it was deleted: this one got a receipt number of its own.
    const QString yeniBelge =
        fID >= 1 && fisNo != fID
            ? QStringLiteral("Satış başka bir kasada tamamlanmış veya silinmiş; yeni fiş olarak kaydedildi. ")
            : QString();
    const QString bildirim =
        yeniBelge +
        (!kxBeklemedeMi(fTahsilatTipi)
             ? QStringLiteral("Fiş No: %1  %2 olarak tahsil edildi.Yeni satışa devam edebilirsiniz...")
                   .arg(fisNo)
                   .arg(fTahsilatTipi)
             : QStringLiteral("Fiş No: %1  Satış Beklemeye Alındı.  Yeni satışa devam edebilirsiniz...")
                   .arg(fisNo));
    kxMesaj(bildirim, QStringLiteral("Bilgi"), cbAciklama, 4, 3500);
    if (fTahsilatTipi == kxNakit)
        actParaCekmecesiExecute();
    kxOdakVer(eBarkod);
    tmrSaat->start();
    ceAlinanPara->tutarAta(KxKurus());
    ceParaUstu->tutarAta(KxKurus());
    // The sale is stored whatever the printer did; its error comes last.
    if (!yazdirmaHatasi.isEmpty())
        kxMesaj(yazdirmaHatasi, QStringLiteral("Hata"), nullptr, 3);
}

void TSatisEkrani::BekleyenleriListele()
{
    pmBeklemede->clear();
    QAction *park = pmBeklemede->addAction(Img64().ikon(22), QStringLiteral("Beklemeye Al"));
    kxBagla(park, &QAction::triggered, this, &TSatisEkrani::actBeklemeyeAlExecute);
    if (!kxAnaDBAcik())
        return;
    for (const BekleyenSatis &b : kxBekleyenSatislar()) {
        // A description is text, not a mnemonic: "Ali & Veli" shows as written.
        QString aciklama = b.aciklama;
        aciklama.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *a = pmBeklemede->addAction(
            Img64().ikon(17),
            QStringLiteral("FİŞ NO: %1  TUTAR : %2  %3").arg(b.id).arg(b.genelToplam.bicimli(), aciklama));
        a->setToolTip(QString::number(b.id));
        const int id = b.id;
        kxBagla(a, &QAction::triggered, this, [this, id] { BekleyenSatisiAc(id); });
    }
}

void TSatisEkrani::BekleyenSatisiAc(int id)
{
    if (!m_kasa->bos()) {
        kxMesaj(QStringLiteral("Öncelikle Aktif Satışı tamamlayınız !"), QString(), nullptr, 4);
        return;
    }
    const KayitliSatis satis = kxBekleyenSatisiAl(id);
    cbAciklama->setCurrentText(satis.aciklama);
    m_kasa->kayitliSatisYukle(satis, false);
    // A reopened sale emptied row by row left the clock standing at its own time: the recalled sale is
    // stamped with the moment it is completed, not with that one.
    if (!tmrSaat->isActive()) {
        tmrSaat->start();
        saatGoster(QDateTime::currentDateTime());
    }
    kxMesaj(QStringLiteral("Satışa devam edebilrisiniz..."), QStringLiteral("Bilgi"), eBarkod, 4, 2000);
    kxOdakVer(eBarkod);
}

bool TSatisEkrani::KayitliSatisiAc(int id)
{
    if (!m_kasa->bos()) {
        kxMesaj(QStringLiteral("Öncelikle Aktif Satışı tamamlayınız !"), QString(), nullptr, 4, 2000);
        return false;
    }
    const KayitliSatis satis = kxKayitliSatisOku(id);
    if (satis.id == 0)
        return false;
    m_kasa->kayitliSatisYukle(satis, true);
    cbAciklama->setCurrentText(satis.aciklama);
    // The sale keeps its stored time when it is completed again.
    tmrSaat->stop();
    saatGoster(satis.tarih);
    kxMesaj(QStringLiteral("Satışa devam edebilrisiniz..."), QStringLiteral("Bilgi"), eBarkod, 4, 2000);
    return true;
}

void TSatisEkrani::KusuratMenusuGoster()
{
    if (const QPointer<TkxBalon> balon = TkxBalon::sonBalon())
        balon->close();
    if (!pmKusurat) {
        pmKusurat = new QMenu(this);
        pmKusurat->setObjectName(QStringLiteral("pmKusurat"));
        pmKusurat->setStyleSheet(KxTema::menu(17, u"12px 24px 12px 48px", true));
    }
    pmKusurat->clear();
    for (const KusuratOgesi &oge : kxKusuratOgeleri(m_kasa->araToplam())) {
        const int resim = oge.tutarGirMi() ? 34 : oge.tutar->sifirMi() ? 36 : 38;
        QAction *a = pmKusurat->addAction(Img64().ikon(resim), kxKusuratBasligi(oge));
        a->setToolTip(oge.tutarGirMi() ? QStringLiteral("-1") : oge.tutar->bicimli());
        kxBagla(a, &QAction::triggered, this, [this, oge] { kusuratUygula(oge); });
    }
    pmKusurat->popup(QCursor::pos());
}

void TSatisEkrani::kusuratUygula(const KusuratOgesi &oge)
{
    const auto sonra = qScopeGuard([this] { kxOdakVer(eBarkod); });
    if (!oge.tutarGirMi()) {
        m_kasa->indirimAta(*oge.tutar);
        return;
    }
    // The total to pay may be anything from 0 to the subtotal, however many full lines make it up; the
    // keypad takes a little more, so that a total above the subtotal is told why it is refused.
    const KxKurus toplam = m_kasa->araToplam();
    const KxKurus girilen =
        kxTutarGirisi(QString(), toplam, qMax(toplam, kxSatirTutari(kxAzamiFiyatKurus, kxAzamiMiktarBinde)));
    if (m_kasa->tutarGir(girilen) == SatisKasasi::TutarGir::ToplamdanBuyuk)
        kxMesaj(QStringLiteral("Girilen tutar ara toplamdan büyük olamaz !"), QString(), btnIndirim, 4);
}

void TSatisEkrani::otomatikFisYazdir(int id)
{
    SatisFisYazdir(id, kxGelistiriciMakinesiMi() ? kxPtOnizleme : kxPtYazdir);
}

int TSatisEkrani::yazdirilacakFis(int fSatisID) const
{
    if (fSatisID != 0)
        return fSatisID;
    return m_kasa->sonTamamlanan() > 0 ? m_kasa->sonTamamlanan() : kxSonTamamlananSatis();
}

void TSatisEkrani::SatisFisYazdir(int fSatisID, TkxPrintType kxPrintType)
{
    const int id = yazdirilacakFis(fSatisID);
    if (id == 0) {
        kxMesaj(QStringLiteral("Yazdırılacak tamamlanmış satış yok !"), QString(), btnFisYazdir, 4);
        return;
    }
    // The second screen steps aside while the report runs and comes back afterwards.
    if (!kxMusteriEkraniYok(DovrakMusteriEkrani))
        DovrakMusteriEkrani->close();
    const auto sonra = qScopeGuard([this] {
        if (m_musteriEkrani)
            musteriEkraniniAc();
    });
    KxSorgu satis(this);
    satis.setObjectName(QStringLiteral("Satis"));
    kxSQLDegerlerleAc(satis, QStringLiteral("Select * from tblEvraklar Where ID=:ID"), {id});
    KxSorgu satisHr(this);
    satisHr.setObjectName(QStringLiteral("SatisHr"));
    // A line whose product was deleted since stays on the receipt, without the product's own columns:
    // the receipt's lines always add up to its total.
    kxSQLDegerlerleAc(satisHr,
                      QStringLiteral("Select * from tblEvrakHareketleri Left Join tblUrunler On "
                                     "tblUrunler.ID=tblEvrakHareketleri.UrunID Where EvrakID=:ID Order By "
                                     "tblEvrakHareketleri.ID"),
                      {id});
    kxAlanlariFormatla(satis);
    kxAlanlariFormatla(satisHr);
    kxRaporHazirla(QStringLiteral("fis.fr3"), {&satis, &satisHr}, kxPrintType);
}

void TSatisEkrani::BarkodFisYazdir(int fUrunID, int fMiktar, TkxPrintType kxPrintType)
{
    UrunEtiketiYazdir(fUrunID, fMiktar, kxPrintType);
}
