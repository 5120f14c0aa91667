#include "core/ui/kxuygulama.h"

#include "core/kxhata.h"
#include "core/kxmessages.h"

#include <QLocale>

KxUygulama::KxUygulama(int &argc, char **argv) : QApplication(argc, argv)
{
    // The program is Turkish whatever the machine's own locale is.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

bool KxUygulama::notify(QObject *alici, QEvent *olay)
{
    try {
        return QApplication::notify(alici, olay);
    } catch (const SessizIptal &) {
        // The user's action ends here without a word.
    } catch (const KxHata &hata) {
        hataGoster(hata.mesaj());
    } catch (const std::exception &hata) {
        hataGoster(QString::fromUtf8(hata.what()));
    }
    return false;
}

void KxUygulama::hataGoster(const QString &mesaj)
{
    kxMesajFormu(mesaj, 0, QStringLiteral("Hata"), 3);
}
