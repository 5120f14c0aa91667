#include "core/base/kxsinir.h"

#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"

#include <QtGlobal>

#include <exception>

namespace {

const QString beklenmeyen = QStringLiteral("Beklenmeyen bir hata oluştu.");

} // namespace

QString kxYakalananHataMetni()
{
    try {
        throw;
    } catch (const SessizIptal &) {
        return {};
    } catch (const KxHata &hata) {
        return hata.mesaj().trimmed().isEmpty() ? beklenmeyen : hata.mesaj();
    } catch (const std::exception &hata) {
        // The library's text is English and terse ("std::bad_alloc"): a Turkish sentence says what it is.
        const QString metin = QString::fromUtf8(hata.what()).trimmed();
        return metin.isEmpty() ? beklenmeyen : QStringLiteral("Beklenmeyen bir hata oluştu:\n") + metin;
    } catch (...) {
        return beklenmeyen;
    }
}

void kxHataGoster(const QString &mesaj)
{
    kxMesajFormu(mesaj.trimmed().isEmpty() ? beklenmeyen : mesaj, 0, QStringLiteral("Hata"), 3);
}

void kxYakalananHatayiGoster() noexcept
{
    QString metin;
    try {
        metin = kxYakalananHataMetni();
        if (!metin.isEmpty())
            kxHataGoster(metin);
    } catch (...) {
        // The message window itself failed (no memory left for it): the text goes to the console.
        qCritical("%s", qUtf8Printable(metin.isEmpty() ? beklenmeyen : metin));
    }
}
