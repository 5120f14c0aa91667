#include "core/ui/kxuygulama.h"

#include "core/kxhata.h"
#include "core/kxmessages.h"
#include "core/ui/kxmesajformu.h"

#include <QLocale>

KxUygulama::KxUygulama(int &argc, char **argv) : QApplication(argc, argv)
{
    // The program is Turkish whatever the machine's own locale is.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Every message of the program is shown in the message window from here on.
    kxMesajServisiniKur();
}

KxUygulama::~KxUygulama()
{
    kxMesajServisiniKaldir();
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
    } catch (...) {
        hataGoster(QStringLiteral("Beklenmeyen bir hata oluştu."));
    }
    return false;
}

void KxUygulama::hataGoster(const QString &mesaj)
{
    kxMesajFormu(mesaj, 0, QStringLiteral("Hata"), 3);
}
