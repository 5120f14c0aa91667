#include "sales/sepetgorunumu.h"

#include "core/ui/kxaltbilgi.h"
#include "sales/sepet.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTextDocumentFragment>

void kxSepetAltBilgisiYaz(KxAltBilgi &altBilgi, const SatisSepeti &sepet)
{
    altBilgi.metinAta(SatisSepeti::UrunAdi, QStringLiteral("Satır Sayısı : %1").arg(sepet.kayitSayisi()),
                      true);
    altBilgi.metinAta(SatisSepeti::Miktari, sepet.miktarToplami().bicimli());
    altBilgi.metinAta(SatisSepeti::Tutari, sepet.toplam().bicimli());
}

void kxSepetSutunlariniSigdir(QTableView &tablo, KxAltBilgi &altBilgi)
{
    QHeaderView *baslik = tablo.horizontalHeader();
    const QList<int> rakamlar{SatisSepeti::Miktari, SatisSepeti::Fiyati, SatisSepeti::Tutari};
    // The designed widths and type size are kept as the least and the largest.
    if (!baslik->property("kxTasarim").toBool()) {
        baslik->setProperty("kxTasarim", true);
        for (int sutun : rakamlar)
            baslik->setProperty(QByteArray(QByteArray("kxEnAz") + QByteArray::number(sutun)).constData(),
                                baslik->sectionSize(sutun));
        tablo.setProperty("kxYaziBoyu", tablo.font().pixelSize());
    }
    QFont yazi = tablo.font();
    const int tasarim = tablo.property("kxYaziBoyu").toInt();
    int boy = tasarim;
    for (;;) {
        if (boy > 0 && yazi.pixelSize() != boy) {
            yazi.setPixelSize(boy);
            tablo.setFont(yazi);
        }
        // The footer goes down with the rows' type, so that its sums and the row count stay apart.
        altBilgi.yaziBoyuAta(altBilgi.tasarimBoyu() - (tasarim - boy));
        // The name keeps room for itself and for the row count under it.
        const int adYeri = qMax(120, altBilgi.gerekenGenislik(SatisSepeti::UrunAdi));
        int toplam = 0;
        for (int sutun : rakamlar) {
            tablo.resizeColumnToContents(sutun);
            const int enAz =
                baslik->property(QByteArray(QByteArray("kxEnAz") + QByteArray::number(sutun)).constData())
                    .toInt();
            const int genislik =
                qMax(qMax(enAz, baslik->sectionSize(sutun)), altBilgi.gerekenGenislik(sutun));
            if (baslik->sectionSize(sutun) != genislik)
                baslik->resizeSection(sutun, genislik);
            toplam += genislik;
        }
        // Figures too wide for the table in its own type size are drawn smaller, never cut.
        if (boy <= 10 || toplam + adYeri <= tablo.viewport()->width())
            break;
        boy -= 2;
    }
}

void kxYaziyiSigdir(QLabel &etiket, int enBuyukPiksel)
{
    const QString duz = etiket.textFormat() == Qt::PlainText
                            ? etiket.text()
                            : QTextDocumentFragment::fromHtml(etiket.text()).toPlainText().trimmed();
    const int yer = etiket.contentsRect().width() - 2 * etiket.margin() - 8;
    QFont yazi = etiket.font();
    int piksel = enBuyukPiksel;
    yazi.setPixelSize(piksel);
    while (piksel > 12 && yer > 0 && QFontMetrics(yazi).horizontalAdvance(duz) > yer)
        yazi.setPixelSize(--piksel);
    if (etiket.font().pixelSize() != piksel)
        etiket.setFont(yazi);
}
