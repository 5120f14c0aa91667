#include "core/ui/kxuygulama.h"

#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/ui/dosyadiyalogu.h"
#include "core/ui/kxmesajformu.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

KxUygulama::KxUygulama(int &argc, char **argv) : QApplication(argc, argv)
{
    // The program is Turkish whatever the machine's own locale is.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Qt's own texts (file and print dialogs, context menus of edit boxes) in Turkish too.
    auto *ceviri = new QTranslator(this);
    if (ceviri->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(ceviri);
    // Qt's own file dialog, never the desktop's: only ours can be made to speak Turkish throughout.
    setAttribute(Qt::AA_DontUseNativeDialogs);
    installEventFilter(this);
    // Every message of the program is shown in the message window from here on.
    kxMesajServisiniKur();
}

bool KxUygulama::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::Polish || olay->type() == QEvent::Show) {
        if (auto *diyalog = qobject_cast<QFileDialog *>(nesne))
            kxDosyaDiyaloguTurkcelestir(diyalog);
    }
    return QApplication::eventFilter(nesne, olay);
}

KxUygulama::~KxUygulama()
{
    kxMesajServisiniKaldir();
}

bool KxUygulama::notify(QObject *alici, QEvent *olay)
{
    // Esc on an open drop-down, pick list, search list or menu closes only that list: the key goes
    // to the list, never to an Esc shortcut of the window beneath, which would close the window.
    if (olay->type() == QEvent::ShortcutOverride && activePopupWidget()) {
        auto *tus = static_cast<QKeyEvent *>(olay);
        if (tus->key() == Qt::Key_Escape) {
            tus->accept();
            return true;
        }
    }
    try {
        return QApplication::notify(alici, olay);
    } catch (...) {
        yakalananHatayiGoster();
    }
    return false;
}

void KxUygulama::yakalananHatayiGoster()
{
    try {
        throw;
    } catch (const SessizIptal &) {
        // The user's action ends here without a word.
    } catch (const KxHata &hata) {
        hataGoster(hata.mesaj());
    } catch (const std::exception &hata) {
        // The library's text is English and terse ("std::bad_alloc"): a Turkish sentence says what it is.
        const QString metin = QString::fromUtf8(hata.what()).trimmed();
        hataGoster(metin.isEmpty() ? QStringLiteral("Beklenmeyen bir hata oluştu.")
                                   : QStringLiteral("Beklenmeyen bir hata oluştu:\n") + metin);
    } catch (...) {
        hataGoster(QStringLiteral("Beklenmeyen bir hata oluştu."));
    }
}

void KxUygulama::hataGoster(const QString &mesaj)
{
    // An error window always says something.
    kxMesajFormu(mesaj.trimmed().isEmpty() ? QStringLiteral("Beklenmeyen bir hata oluştu.") : mesaj, 0,
                 QStringLiteral("Hata"), 3);
}
