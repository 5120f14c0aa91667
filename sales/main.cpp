#include "core/base/kxdurum.h"
#include "core/base/kxsinir.h"
#include "core/db/tdm.h"
#include "core/report/raporortak.h"
#include "core/settings/klasorler.h"
#include "core/ui/kxuygulama.h"
#include "sales/satisekrani.h"

#include <QProcess>
#include <QSqlDatabase>

int main(int argc, char *argv[])
{
    KxUygulama uygulama(argc, argv);
    uygulama.setApplicationName(QStringLiteral("KNSatis"));
    // Shop data is the owner's alone: every file and folder the program makes is created 0600/0700.
    kxSahipIzinleriniKur();
    // The last handler: nothing reaches terminate; the user reads why the program cannot go on.
    try {
        const QString hata = kxProgramKlasoruDenetle();
        if (!hata.isEmpty()) {
            kxHataGoster(hata);
            return 1;
        }
        int kod = 0;
        {
            // The data module first, then the sales screen, the main window; the program ends with it.
            TDM dm;
            // The shipped report templates, written once; a shop's own edits are never overwritten.
            kxVarsayilanRaporlariYaz();
            TSatisEkrani satisEkrani;
            satisEkrani.show();
            kod = uygulama.exec();
        }
        // After a restore: the new instance starts only now, with every connection of this one closed.
        if (kod == kxYenidenBaslatKodu) {
            for (const QString &ad : {kxAnaDBAdi, kxMasterDBAdi}) {
                if (QSqlDatabase::contains(ad))
                    QSqlDatabase::database(ad, false).close();
                QSqlDatabase::removeDatabase(ad);
            }
            QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
            return 0;
        }
        return kod;
    } catch (...) {
        kxYakalananHatayiGoster();
    }
    return 1;
}
