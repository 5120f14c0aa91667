/*
 * Runs a report template over a list of datasets. Under a wait notice it derives the dataset
 * names, works out the template path, creates a blank template if none exists and loads it. It
 * then hands the result to the chosen mode: preview, direct print, designer, PDF (opened or
 * mailed), XLS, or nothing. Exports are opened through kxDisaAktarilaniAc, which reports the
 * outcome through kxDisaAktarimBildir. Dialogs belong to the window that owns the first dataset.
 */
#include "core/report/ui/kxraporhazirla.h"

#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/db/verikumesi.h"
#include "core/report/raporciz.h"
#include "core/report/ui/rapordizayn.h"
#include "core/report/ui/raporonizleme.h"
#include "core/report/ui/raporyazdir.h"
#include "core/report/xlsyazici.h"
#include "core/services/kabuk.h"
#include "core/services/mail.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The author name given to kxPdfKaydet for every PDF this file writes, whether it is opened or
// mailed.
const QString yazar = QStringLiteral("VORNAK");

// The wait notice is closed on every way out, an error included, so it never stays on screen.
struct BeklemeBildirimi
{
    BeklemeBildirimi()
    {
        kxMesajFormu(QStringLiteral("Rapor Hazırlanıyor..."), 4, QStringLiteral("İşlem Bilgisi"), 4);
    }
    ~BeklemeBildirimi() { kxMesajFormunuKapat(); }
};

// Walks up the parent chain from the first dataset and takes the top-level window of the first
// QWidget it meets. An empty list, or a chain with no widget, falls back to the active window,
// which may be null.
QWidget *sahipPencere(const QList<KxVeriKumesi *> &kumeler)
{
    // The form that owns the first dataset runs the report; its windows belong to it.
    for (QObject *o = kumeler.isEmpty() ? nullptr : kumeler.first(); o; o = o->parent()) {
        if (auto *w = qobject_cast<QWidget *>(o))
            return w->window();
    }
    return QApplication::activeWindow();
}

} // namespace

void kxRaporHazirla(const QString &sablonAdi, const QList<KxVeriKumesi *> &kumeler, TkxPrintType mod,
                    const QString &yazici, int kopya)
{
    KxRapor rapor;
    QList<KxRaporVeriKumesi> veriler;
    QString yol;
    {
        // Scoped so the notice closes at the brace, before any dialog, printer or export starts. A
        // throw from a duplicate dataset name or an unreadable template also closes it.
        BeklemeBildirimi bildirim;
        veriler = kxRaporVeriKumeleri(kumeler);
        yol = kxRaporSablonYolu(sablonAdi);
        // Its result is ignored; an existing file is left as it is, so the load that follows
        // always reads a file.
        kxBosSablonHazirla(yol);
        rapor = kxRaporYukle(yol);
    }
    QWidget *sahip = sahipPencere(kumeler);
    switch (mod) {
    case kxPtOnizleme: {
        // The layout is built before the hook check so the recorded entry carries the real page
        // count.
        const KxHazirRapor hazir = kxRaporDuzenle(rapor, veriler);
        if (DiyalogKancasi::etkin()) {
            DiyalogKancasi::kaydet(
                {QStringLiteral("onizleme"), yol, rapor.baslik, {}, 0, int(hazir.sayfalar.size())});
            return;
        }
        KxRaporOnizleme onizleme(hazir, sablonAdi, sahip);
        onizleme.yaziciAta(yazici, kopya);
        onizleme.exec();
        return;
    }
    case kxPtYazdir: {
        const KxHazirRapor hazir = kxRaporDuzenle(rapor, veriler);
        QPrinter p(QPrinter::HighResolution);
        if (!yazici.isEmpty())
            p.setPrinterName(yazici);
        // A copy count of zero or less is raised to one.
        p.setCopyCount(std::max(1, kopya));
        // A missing printer is refused there, with its name and the reason.
        kxRaporYazdir(hazir, p, yazici);
        return;
    }
    case kxPtDizayn: {
        if (DiyalogKancasi::etkin()) {
            DiyalogKancasi::kaydet({QStringLiteral("dizayn"), yol, rapor.baslik, {}, 0, {}});
            return;
        }
        KxRaporDizayn dizayn(yol, veriler, sahip);
        dizayn.exec();
        return;
    }
    case kxPtPDF:
    case kxPtMail: {
        const QString pdf = kxRaporPdfYolu(sablonAdi);
        kxPdfKaydet(kxRaporDuzenle(rapor, veriler), pdf, yazar, kxUygulamaBasligi());
        if (mod == kxPtPDF) {
            kxDisaAktarilaniAc(pdf);
        } else {
            QString sonuc;
            kxMailGonder(QStringLiteral("TORVEN Satış"),
                         QStringLiteral("Bu mail TORVEN Satış üzerinden gönderilmiştir"),
                         kxGunSonuMailAdresi(), {pdf}, &sonuc);
        }
        return;
    }
    case kxPtXLS: {
        const QString xls = kxRaporXlsYolu(sablonAdi);
        kxXlsKaydet(kxRaporDuzenle(rapor, veriler), xls);
        kxDisaAktarilaniAc(xls);
        return;
    }
    // Nothing more to do: the template was already loaded, or created blank, above.
    case kxPtNone:
        return;
    }
}

void kxDisaAktarimBildir(const QString &yol, bool acildi, QObject *kontrol)
{
    // The absolute path with native separators, so the user sees the file's full location.
    const QString tamYol = QDir::toNativeSeparators(QFileInfo(yol).absoluteFilePath());
    if (acildi) {
        kxMesaj(QStringLiteral("Dosya kaydedildi:\r\n") + tamYol, QString(), kontrol, 5, 3500);
        return;
    }
    kxMesaj(QStringLiteral("Dosya kaydedildi, ancak açabilecek bir program bulunamadı.\r\n%1\r\n"
                           "Dosyayı bu klasörden kendiniz açabilirsiniz.")
                .arg(tamYol),
            QString(), nullptr, 7);
}

void kxDisaAktarilaniAc(const QString &yol, QObject *kontrol)
{
    const bool acildi = kxDosyaAc(yol);
    // A file the program will not hand on has had its own notice with its path.
    if (acildi || !kxProgramDosyasiMi(yol))
        kxDisaAktarimBildir(yol, acildi, kontrol);
}
