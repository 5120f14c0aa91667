/*
 * Builds one coloured tool button in which the layout choice sets the icon size, the text
 * placement, the vertical size policy, the minimum height and the focus rule together. The colour,
 * font size and padding are then put into one style sheet that is passed through KxTema::stil. The
 * caller's widget becomes the parent, and `ad` becomes the object name.
 */
#include "core/ui/kxrenklidugme.h"

#include "core/base/resimlistesi.h"
#include "core/ui/tema.h"

#include <QToolButton>

QToolButton *kxRenkliDugme(QWidget *sahip, const char *ad, const QString &metin, int resim,
                           const QColor &renk, KxDugmeDuzeni duzen)
{
    const bool ustte = duzen == KxDugmeDuzeni::SimgeUstte;
    auto *d = new QToolButton(sahip);
    d->setObjectName(QLatin1String(ad));
    d->setText(metin);
    // A negative index leaves the button without an icon, so Img64 is never asked for one.
    if (resim >= 0)
        d->setIcon(Img64().ikon(resim));
    d->setIconSize(ustte ? QSize(28, 28) : QSize(26, 26));
    d->setToolButtonStyle(ustte ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    d->setSizePolicy(QSizePolicy::Expanding, ustte ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    d->setMinimumHeight(ustte ? 60 : 42);
    if (ustte)
        d->setFocusPolicy(Qt::NoFocus);
    // The %1 to %3 placeholders are filled after KxTema::stil returns: the colour through
    // KxTema::css, a 13 px font above or 14 px beside, and the matching padding. The popupMode
    // rule keeps 16 px on the right for the menu-button area styled after it.
    d->setStyleSheet(
        KxTema::stil(u"QToolButton { background: %1; color: white; border: none; border-radius: 5px;"
                     u" font-size: %2px; font-weight: bold; padding: %3; }"
                     u"QToolButton:pressed { background: @koyuMavi; }"
                     u"QToolButton:disabled { background: @dugmePasif; color: @dugmePasifYazisi; }"
                     u"QToolButton[popupMode=\"1\"] { padding-right: 16px; }"
                     u"QToolButton::menu-button { width: 16px; border-left: 1px solid @beyazGuclu; }")
            .arg(KxTema::css(renk), ustte ? QStringLiteral("13") : QStringLiteral("14"),
                 ustte ? QStringLiteral("4px 2px") : QStringLiteral("4px 8px")));
    return d;
}
