#include "core/ui/kxuygulama.h"

#include "core/base/kxmessages.h"
#include "core/base/kxsinir.h"
#include "core/settings/hatalog.h"
#include "core/ui/dosyadiyalogu.h"
#include "core/ui/kxmesajformu.h"
#include "core/ui/kxokuyucu.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QTranslator>

namespace {
// What the last net caught also goes to the console, for whoever runs the program from one.
Q_LOGGING_CATEGORY(kxOlayDongusuAgi, "knsatis.olaydongusu")
} // namespace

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
    // A scanner's keys are told from a person's before any window sees them.
    new KxOkuyucu(this);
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
    const QEvent::Type tur = olay->type();
    try {
        return QApplication::notify(alici, olay);
    } catch (...) {
        agaDustu(tur);
    }
    return false;
}

void KxUygulama::agaDustu(QEvent::Type tur) noexcept
{
    ++m_agaDusen;
    try {
        const QString metin = kxYakalananHataMetni();
        if (metin.isEmpty())
            return; // a silent abort: the action ended, nothing is said
        const char *ad = QMetaEnum::fromType<QEvent::Type>().valueToKey(tur);
        const QString mesaj = QStringLiteral("Bir işlem, hatası yakalanmadan yarıda kaldı (olay %1):\n")
                                  .arg(ad ? QString::fromLatin1(ad) : QString::number(tur)) +
                              metin;
        qCCritical(kxOlayDongusuAgi, "%s", qUtf8Printable(mesaj));
        kxHataLogYaz(mesaj, QStringLiteral("Beklenmeyen Hata"));
    } catch (...) {
        qCCritical(kxOlayDongusuAgi, "Bir işlem, hatası yakalanmadan yarıda kaldı.");
    }
}
