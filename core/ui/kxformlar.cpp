/*
 * Form helpers shared by all screens. A form's Tag is kept as a dynamic property, so it needs no
 * subclass. The main form is held in a static QPointer, which reads nullptr once that form is
 * deleted. Modal runs use QDialog::exec for dialogs and a nested event loop for other widgets;
 * that loop ends when the form is hidden. Focusing first brings forward each stacked or tab page
 * that holds the control.
 */
#include "core/ui/kxformlar.h"

#include "core/base/kxdurum.h"
#include "core/ui/tkxgenelform.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

const char *const tagOzelligi = "Tag";

QPointer<QWidget> &anaForm()
{
    static QPointer<QWidget> form;
    return form;
}

// Ends a nested loop when the watched window closes or hides.
class KapanisBekcisi : public QObject
{
public:
    // Parented to the form, so it cannot outlive the window it watches.
    KapanisBekcisi(QWidget *form, QEventLoop *dongu) : QObject(form), m_dongu(dongu) {}

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        // Closing a widget also hides it, so a close and a plain hide both end the loop; returning
        // false still lets the form handle the event.
        if (olay->type() == QEvent::Hide && nesne == parent())
            m_dongu->quit();
        return false;
    }

private:
    QEventLoop *m_dongu;
};

void sayfalariOneGetir(QWidget *kontrol)
{
    // Every page on the way up comes forward, so a control on a page inside another page is reached.
    QWidget *sayfa = kontrol;
    while (sayfa && !sayfa->isWindow()) {
        QWidget *ust = sayfa->parentWidget();
        auto *yigin = qobject_cast<QStackedWidget *>(ust);
        // Only a direct page of the stack counts, not another child of the stacked widget.
        if (yigin && yigin->indexOf(sayfa) >= 0) {
            // A tab widget's pages live in its inner stacked widget; switching through the tab
            // widget keeps the tab bar in step.
            if (auto *sekmeler = qobject_cast<QTabWidget *>(yigin->parentWidget()))
                sekmeler->setCurrentWidget(sayfa);
            else
                yigin->setCurrentWidget(sayfa);
        }
        sayfa = ust;
    }
}

void odakla(QObject *bilesen, bool baslangicaBak)
{
    auto *kontrol = qobject_cast<QWidget *>(bilesen);
    // isHidden reads only the control's own flag, so a control on a page that is not current still
    // passes and its page is brought forward below.
    if (!kontrol || kontrol->focusPolicy() == Qt::NoFocus || !kontrol->isEnabled() || kontrol->isHidden())
        return;
    if (baslangicaBak && kxBaslangicModu())
        return;
    try {
        sayfalariOneGetir(kontrol);
        kontrol->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        // A focus change is never worth ending the user's action for.
    }
}

} // namespace

int kxTag(const QObject *nesne)
{
    // A missing property gives an invalid QVariant, whose toInt is 0.
    return nesne ? nesne->property(tagOzelligi).toInt() : 0;
}

void kxTagAta(QObject *nesne, int tag)
{
    if (nesne)
        nesne->setProperty(tagOzelligi, tag);
}

void kxAnaFormAta(QWidget *form)
{
    anaForm() = form;
}

QWidget *kxAnaForm()
{
    return anaForm();
}

void kxModalCalistir(QWidget *form)
{
    if (auto *diyalog = qobject_cast<QDialog *>(form)) {
        diyalog->exec();
        return;
    }
    form->setWindowModality(Qt::ApplicationModal);
    QEventLoop dongu;
    auto *bekci = new KapanisBekcisi(form, &dongu);
    form->installEventFilter(bekci);
    form->show();
    // A form that is not visible after show would send no Hide event, so the loop would never end;
    // it is skipped then.
    if (form->isVisible())
        dongu.exec(QEventLoop::DialogExec);
    form->removeEventFilter(bekci);
    delete bekci;
}

QWidget *kxFormGoster(const std::function<QWidget *(QWidget *sahip)> &fabrika, int tag, bool modal,
                      bool gosterme)
{
    QWidget *form = fabrika(kxAnaForm());
    // A plain widget with an owner would otherwise be placed inside it.
    if (!form->isWindow())
        form->setWindowFlag(Qt::Window);
    QPalette renkler = form->palette();
    renkler.setColor(QPalette::Window, Qt::white);
    form->setPalette(renkler);
    form->setAutoFillBackground(true);
    kxTagAta(form, tag);

    if (modal) {
        // The form may delete itself while it runs; the guard frees it only when it still exists.
        QPointer<QWidget> izle(form);
        try {
            kxModalCalistir(form);
        } catch (...) {
            // When the run throws, the form is freed if it still exists and the error goes on to
            // the caller.
            delete izle.data();
            throw;
        }
        delete izle.data();
        return nullptr;
    }
    if (!gosterme)
        form->show();
    return form;
}

QWidget *kxUstForm(const QWidget *kontrol)
{
    if (!kontrol || kontrol->isWindow())
        return nullptr;
    for (QWidget *ust = kontrol->parentWidget(); ust; ust = ust->parentWidget()) {
        if (ust->isWindow())
            return ust;
    }
    return nullptr;
}

void kxOdakVer(QObject *bilesen)
{
    odakla(bilesen, true);
}

void kxOdakVerZorla(QObject *bilesen)
{
    odakla(bilesen, false);
}

void kxFormlariKapat()
{
    TkxGenelForm *yardimci = kxGenelForm();
    if (!yardimci)
        return;
    const QObjectList sahipOlunanlar = yardimci->children();
    // Walks a snapshot of the children from the last one back, because deleting forms changes the
    // helper's child list.
    for (qsizetype i = sahipOlunanlar.size() - 1; i >= 0; --i) {
        QPointer<QWidget> form = qobject_cast<QWidget *>(sahipOlunanlar.at(i));
        if (!form || !form->isWindow() || form == yardimci ||
            form->objectName() == QLatin1String("KullaniciGirisi"))
            continue;
        // Hiding and deleting skips closeEvent, so none of the form's own close logic runs.
        form->hide();
        delete form.data();
    }
}

bool kxMusteriEkraniYok(const QObject *form)
{
    // The second screen counts as open only when its form exists and has an owner.
    return !form || !form->parent();
}

void kxOrtala(QWidget *kontrol, bool yataydaSadece)
{
    if (!kontrol || kontrol->isWindow() || !kontrol->parentWidget())
        return;
    const QWidget *ust = kontrol->parentWidget();
    // Parent 300 wide and control 100 wide gives (300 - 100) / 2 = 100.
    const int sol = (ust->width() - kontrol->width()) / 2;
    const int tepe = yataydaSadece ? kontrol->y() : (ust->height() - kontrol->height()) / 2;
    kontrol->move(sol, tepe);
}
