// The sales screen's payment: completing and parking sales, parked sales, the discount menu.
#include "sales/satisekrani.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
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
#include "sales/kusurat.h"
#include "sales/satiskaydi.h"
#include "sales/sepet.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

void TSatisEkrani::actNakitExecute()
{
    if (!m_memSatisHr->bos())
        SatisTamamla(Tag, kxNakit);
}

void TSatisEkrani::actKrediKartiExecute()
{
    if (!m_memSatisHr->bos())
        SatisTamamla(Tag, kxKrediKarti);
}

void TSatisEkrani::actDigerExecute()
{
    if (cbAciklama->currentText().isEmpty()) {
        kxMesaj(QStringLiteral("Satışı Diğer olarak tamamlamadan önce lütfen açıklama giriniz !"), QString(),
                nullptr, 4);
        return;
    }
    if (!m_memSatisHr->bos())
        SatisTamamla(Tag, kxDiger);
}

void TSatisEkrani::actBeklemeyeAlExecute()
{
    if (!m_memSatisHr->bos())
        SatisTamamla(Tag, kxBeklemede);
}

void TSatisEkrani::SatisTamamla(int fID, const QString &fTahsilatTipi)
{
    SatisBelgesi belge;
    belge.id = fID;
    belge.okunanTahsilatTipi = fID >= 1 ? m_okunanTahsilatTipi : QString();
    belge.okunanDegisiklikNo = m_okunanDegisiklikNo;
    belge.tahsilatTipi = fTahsilatTipi;
    belge.aciklama = cbAciklama->currentText();
    belge.indirim = ceIndirimTutari->value();
    belge.satirlar = kxSepetSatirlari(*m_memSatisHr);
    const QString gecersiz = kxSatisBelgesiHatasi(belge);
    if (!gecersiz.isEmpty()) {
        kxMesaj(gecersiz, QString(), gridSatisHr, 3);
        return;
    }
    // Only a reopened completed sale asks before its payment type changes: a new sale and a recalled
    // parked one were never paid, so their stored type is not read at all. An empty type means the
    // document is gone, and this sale is stored anew.
    if (fID >= 1 && !kxBeklemedeMi(belge.okunanTahsilatTipi)) {
        const QString onceki = kxOncekiTahsilatTipi(fID);
        if (!onceki.isEmpty() && !kxBeklemedeMi(onceki) && onceki != fTahsilatTipi) {
            kxSoru(QStringLiteral("Daha önce '") + onceki + QStringLiteral("' olarak Tahsil edilmiş.\n'") +
                       fTahsilatTipi + QStringLiteral("' olarak tahsil edilsin mi?"),
                   true, 6);
        }
    }
    belge.tarih = m_saat; // the moment the clock shows; frozen on a reopened sale
    // One transaction: on a failure nothing is stored, the basket stays and the error is shown.
    try {
        Tag = kxSatisKaydet(belge);
    } catch (const KxSatisBaskaKasadaDegisti &degisti) {
        // Never over another till's sale: the cashier decides; "No" keeps the basket as it is.
        kxTemkinliSoru(degisti.mesaj() + QStringLiteral("\nSepet yeni fiş olarak kaydedilsin mi?"), true, 6);
        belge.id = 0;
        Tag = kxSatisKaydet(belge);
    }
    const int fisNo = Tag;
    if (!kxBeklemedeMi(fTahsilatTipi))
        m_sonTamamlanan = fisNo;

    QString yazdirmaHatasi;
    if (Tag > 0 && pmbtnSatisSonrasiYazdir->isChecked() && !kxBeklemedeMi(fTahsilatTipi)) {
        try {
            otomatikFisYazdir(Tag);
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
    ceAlinanPara->setValue(0);
    ceParaUstu->setValue(0);
    // The sale is stored whatever the printer did; its error comes last.
    if (!yazdirmaHatasi.isEmpty())
        kxMesaj(yazdirmaHatasi, QStringLiteral("Hata"), nullptr, 3);
}

void TSatisEkrani::BekleyenleriListele()
{
    pmBeklemede->clear();
    QAction *park = pmBeklemede->addAction(Img64().ikon(22), QStringLiteral("Beklemeye Al"));
    connect(park, &QAction::triggered, this, &TSatisEkrani::actBeklemeyeAlExecute);
    if (!kxAnaDBAcik())
        return;
    for (const BekleyenSatis &b : kxBekleyenSatislar()) {
        // A description is text, not a mnemonic: "Ali & Veli" shows as written.
        QString aciklama = b.aciklama;
        aciklama.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *a = pmBeklemede->addAction(Img64().ikon(17),
                                            QStringLiteral("FİŞ NO: %1  TUTAR : %2  %3")
                                                .arg(b.id)
                                                .arg(kxSayiBicimle(b.genelToplam, kxParaFormati), aciklama));
        a->setToolTip(QString::number(b.id));
        const int id = b.id;
        connect(a, &QAction::triggered, this, [this, id] { BekleyenSatisiAc(id); });
    }
}

void TSatisEkrani::BekleyenSatisiAc(int id)
{
    if (!m_memSatisHr->bos()) {
        kxMesaj(QStringLiteral("Öncelikle Aktif Satışı tamamlayınız !"), QString(), nullptr, 4);
        return;
    }
    const KayitliSatis satis = kxBekleyenSatisiAl(id);
    cbAciklama->setCurrentText(satis.aciklama);
    Tag = satis.id;
    m_okunanTahsilatTipi = satis.tahsilatTipi;
    m_okunanDegisiklikNo = satis.degisiklikNo;
    for (const KayitliSatis::Satir &s : satis.satirlar) {
        m_memSatisHr->satirEkle(s.urunId, s.urunAdi, s.fiyat, s.miktar);
    }
    // The lines first: a discount over an empty basket would be cleared as above the subtotal.
    ceIndirimTutari->setValue(satis.indirim);
    ceIndirimTutariPropertiesChange();
    ToplamlariHesapla();
    kxMesaj(QStringLiteral("Satışa devam edebilrisiniz..."), QStringLiteral("Bilgi"), eBarkod, 4, 2000);
    kxOdakVer(eBarkod);
}

void TSatisEkrani::KayitliSatisiAc(int id)
{
    const KayitliSatis satis = kxKayitliSatisOku(id);
    if (satis.id == 0)
        return;
    m_memSatisHr->yenidenAc();
    for (const KayitliSatis::Satir &s : satis.satirlar)
        m_memSatisHr->satirEkle(s.urunId, s.urunAdi, s.fiyat, s.miktar);
    cbAciklama->setCurrentText(satis.aciklama);
    ceIndirimTutari->setValue(satis.indirim);
    ceIndirimTutariPropertiesChange();
    ToplamlariHesapla();
    Tag = satis.id;
    m_okunanTahsilatTipi = satis.tahsilatTipi;
    m_okunanDegisiklikNo = satis.degisiklikNo;
    // The sale keeps its stored time when it is completed again.
    tmrSaat->stop();
    saatGoster(satis.tarih);
}

void TSatisEkrani::KusuratMenusuGoster()
{
    if (const QPointer<TkxBalon> balon = TkxBalon::sonBalon())
        balon->close();
    if (!pmKusurat) {
        pmKusurat = new QMenu(this);
        pmKusurat->setObjectName(QStringLiteral("pmKusurat"));
        pmKusurat->setStyleSheet(
            QStringLiteral("QMenu { font-size: 17px; } QMenu::item { padding: 12px 24px 12px 48px; }"
                           "QMenu::icon { padding-left: 10px; }"));
    }
    pmKusurat->clear();
    for (qint64 tutar : kxKusuratTutarlari(m_memSatisHr->toplam())) {
        const int resim = tutar == kxTutarGir ? 34 : tutar == 0 ? 36 : 38;
        QAction *a = pmKusurat->addAction(Img64().ikon(resim), kxKusuratBasligi(tutar));
        a->setToolTip(tutar == kxTutarGir ? QStringLiteral("-1")
                                          : QLocale().toString(double(tutar) / 10000.0));
        connect(a, &QAction::triggered, this, [this, tutar] { kusuratUygula(tutar); });
    }
    pmKusurat->popup(QCursor::pos());
}

void TSatisEkrani::kusuratUygula(qint64 tutar)
{
    const auto sonra = qScopeGuard([this] { kxOdakVer(eBarkod); });
    double indirim = double(tutar) / 10000.0;
    if (tutar == kxTutarGir) {
        const double toplam = m_memSatisHr->toplam();
        const double girilen = kxSayiGirisi(true, QString(), false, toplam);
        if (!kxGirilenTutardanIndirim(toplam, girilen, &indirim)) {
            if (girilen > toplam)
                kxMesaj(QStringLiteral("Girilen tutar ara toplamdan büyük olamaz !"), QString(), btnIndirim,
                        4);
            return;
        }
    }
    ceIndirimTutari->setValue(indirim);
    ceIndirimTutariPropertiesChange();
    ToplamlariHesapla();
}

void TSatisEkrani::otomatikFisYazdir(int id)
{
    SatisFisYazdir(id, kxGelistiriciMakinesiMi() ? kxPtOnizleme : kxPtYazdir);
}

int TSatisEkrani::yazdirilacakFis(int fSatisID) const
{
    if (fSatisID != 0)
        return fSatisID;
    return m_sonTamamlanan > 0 ? m_sonTamamlanan : kxSonTamamlananSatis();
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
    kxSQLDegerlerleAc(
        satisHr,
        QStringLiteral(
            "Select * from tblEvrakHareketleri, tblUrunler Where "
            "tblUrunler.ID=tblEvrakHareketleri.UrunID And EvrakID=:ID Order By tblEvrakHareketleri.ID"),
        {id});
    kxAlanlariFormatla(satis);
    kxAlanlariFormatla(satisHr);
    kxRaporHazirla(QStringLiteral("fis.fr3"), {&satis, &satisHr}, kxPrintType);
}

void TSatisEkrani::BarkodFisYazdir(int fUrunID, int fMiktar, TkxPrintType kxPrintType)
{
    KxSorgu urun(this);
    urun.setObjectName(QStringLiteral("Urun"));
    kxSQLDegerlerleAc(urun, QStringLiteral("Select * from tblUrunler Where ID=:ID"), {fUrunID});
    kxAlanlariFormatla(urun);
    kxRaporHazirla(QStringLiteral("barkod.fr3"), {&urun}, kxPrintType, QString(), fMiktar);
}
