/*
 * Keeps a process-wide pointer to the newest helper form and supplies the static key and mouse
 * handlers of message windows. The constructor registers the form in a function-local QPointer.
 * The destructor clears that pointer only while it still names this form, so destroying an older
 * instance leaves a newer one registered. The key handler maps Esc, Space and the first letters of
 * the answers to a button found by object name and clicks it. The mouse handlers keep the press
 * offset in a dynamic property of the window from press through move to release.
 */
#include "core/ui/tkxgenelform.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

namespace {

QPointer<TkxGenelForm> &yardimciForm()
{
    static QPointer<TkxGenelForm> form;
    return form;
}

const char *const surukleOzelligi = "kxSurukleFarki";

QAbstractButton *buton(QWidget *pencere, const char *ad)
{
    return pencere->findChild<QAbstractButton *>(QLatin1String(ad));
}

void bas(QAbstractButton *b)
{
    // Focus moves to the button before the click, with the shortcut reason, as a keyboard press of
    // that button would.
    b->setFocus(Qt::ShortcutFocusReason);
    b->click();
}

} // namespace

TkxGenelForm::TkxGenelForm(QWidget *sahip) : QWidget(sahip, Qt::Window)
{
    setObjectName(QStringLiteral("kxGenelForm"));
    setWindowTitle(QStringLiteral("kxGenelForm"));
    setAttribute(Qt::WA_DontShowOnScreen);
    yardimciForm() = this;
}

TkxGenelForm::~TkxGenelForm()
{
    if (yardimciForm() == this)
        yardimciForm() = nullptr;
}

TkxGenelForm *kxGenelForm()
{
    return yardimciForm();
}

bool TkxGenelForm::kxMsgFormOnKeyPress(QWidget *pencere, QKeyEvent *olay)
{
    // The wait notice has no buttons and takes no keys at all, not even Esc.
    if (!pencere->findChild<QWidget *>(QStringLiteral("pnlIslemButonlari")))
        return true;

    QAbstractButton *hedef = nullptr;
    switch (olay->key()) {
    case Qt::Key_Escape:
        // Esc prefers the cancelling answer: İptal, then Hayır, then Tamam. A window with none of
        // these still swallows the key, because the handler returns true.
        hedef = buton(pencere, "btnIptal");
        if (!hedef)
            hedef = buton(pencere, "btnHayir");
        if (!hedef)
            hedef = buton(pencere, "btnTamam");
        break;
    case Qt::Key_Space:
        // Held-key repeats are swallowed so that one press clicks only once. Space clicks
        // whichever button has the focus, and is swallowed with no effect when the focus is on
        // anything else.
        if (olay->isAutoRepeat())
            return true;
        hedef = qobject_cast<QAbstractButton *>(pencere->focusWidget());
        break;
    default: {
        const QString metin = olay->text();
        // Keys with no single-character text, such as arrows or function keys, are left to the
        // window's controls.
        if (metin.size() != 1)
            return false;
        switch (metin.at(0).unicode()) {
        case u'I':
        case u'i':
        case 0x0130: // İ
        case 0x0131: // ı
            hedef = buton(pencere, "btnIptal");
            break;
        case u'H':
        case u'h':
            hedef = buton(pencere, "btnHayir");
            break;
        case u'T':
        case u't':
            hedef = buton(pencere, "btnTamam");
            break;
        case u'E':
        case u'e':
            hedef = buton(pencere, "btnEvet");
            break;
        default:
            return false;
        }
        // A letter whose button is not in the window does nothing, and reaches nothing else either.
        if (!hedef)
            return true;
    }
    }
    if (hedef)
        bas(hedef);
    return true;
}

bool TkxGenelForm::kxMsgFormPanelMouseDown(QWidget *pencere, QMouseEvent *olay)
{
    if (olay->button() != Qt::LeftButton)
        return false;
    // The window manager drags best where it can; elsewhere (no window system) the window follows the
    // mouse itself.
    if (pencere->windowHandle() && pencere->windowHandle()->startSystemMove())
        return true;
    // The offset between the pointer and the window's top-left corner is stored on the window
    // itself, so move and release need no other state. A pointer at (500,300) over a window at
    // (400,250) stores (100,50).
    pencere->setProperty(surukleOzelligi, olay->globalPosition().toPoint() - pencere->pos());
    return true;
}

bool TkxGenelForm::kxMsgFormPanelMouseMove(QWidget *pencere, QMouseEvent *olay)
{
    const QVariant fark = pencere->property(surukleOzelligi);
    // No stored offset means that no manual drag is under way, for example when the system move
    // took over. The event is then not consumed.
    if (!fark.isValid())
        return false;
    pencere->move(olay->globalPosition().toPoint() - fark.toPoint());
    return true;
}

bool TkxGenelForm::kxMsgFormPanelMouseUp(QWidget *pencere, QMouseEvent *olay)
{
    const QVariant fark = pencere->property(surukleOzelligi);
    if (!fark.isValid() || olay->button() != Qt::LeftButton)
        return false;
    pencere->move(olay->globalPosition().toPoint() - fark.toPoint());
    // Clearing the property ends the drag, so later moves without a press pass through.
    pencere->setProperty(surukleOzelligi, QVariant());
    return true;
}
