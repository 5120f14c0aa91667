#pragma once

#include "core/report/raporduzeni.h"

#include <QList>
#include <QString>

class KxVeriKumesi;

// How a report is run.
enum TkxPrintType
{
    kxPtOnizleme = 0, // preview window
    kxPtYazdir = 1,   // print at once, no dialog
    kxPtDizayn = 2,   // the designer
    kxPtPDF = 3,      // PDF into "_Takas", then opened
    kxPtXLS = 4,      // XLS into "_Takas", then opened
    kxPtNone = 5,     // nothing (the template is still loaded, or created blank)
    kxPtMail = 6,     // PDF into "_Takas", then mailed
};

// The name a dataset is offered under: a leading "cds" or "qry" (any letter case) is dropped, a
// leading "qr" becomes "rpt", anything else gets "rpt" in front.
QString kxRaporVeriAdi(const QString &bilesenAdi);

// The open datasets of the list under their derived names, in order; closed ones are left out.
// Throws KxHata when two derive the same name.
QList<KxRaporVeriKumesi> kxRaporVeriKumeleri(const QList<KxVeriKumesi *> &kumeler);

// Where a template name runs from: a bare name lives in "Reports" (".fr3" added when it has no
// extension); a name with a folder is used unchanged.
QString kxRaporSablonYolu(const QString &sablonAdi);
// Export files in "_Takas": "gunsonu.fr3" gives gunsonu.pdf and gunsonu.fr3.xls ("/", "\" and "*" of
// the name become "_").
QString kxRaporPdfYolu(const QString &sablonAdi);
QString kxRaporXlsYolu(const QString &sablonAdi);

// Creates the blank template at the path when no file is there; true when it did.
bool kxBosSablonHazirla(const QString &yol);

// The templates the program ships ("fis.fr3", "barkod.fr3", "urunlistesi.fr3", "satislistesi.fr3",
// "gunsonu.fr3"), written into "Reports" where missing, so a new shop prints real receipts from day
// one; an existing template (perhaps the shop's own design) is never overwritten.
QStringList kxVarsayilanRaporAdlari();
void kxVarsayilanRaporlariYaz();

// What the PDF's information names as its creator and the mail as its sender: the application title
// (QGuiApplication::applicationDisplayName, set by the sales screen) and the version text
// (" vs." + the application version).
QString kxUygulamaBasligi();
QString kxSurumMetni();
