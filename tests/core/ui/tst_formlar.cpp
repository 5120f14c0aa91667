/*
 * Tests the form helpers. kxOdakVer must move focus to a control and bring forward the tab and
 * stack pages around it. It must leave focus alone for a null target, a label, a disabled or
 * hidden control, or while start-up mode is on. kxFormGoster runs modal and modeless under the
 * main form set by kxAnaFormAta, and counting form classes show whether instances were destroyed.
 * kxFormlariKapat runs against a TkxGenelForm owning several windows, and kxUstForm, kxTag,
 * kxMusteriEkraniYok and kxOrtala are checked on small widget trees. init and cleanup turn
 * start-up mode off and clear the main form so no case carries over.
 */
#include "core/base/kxdurum.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxuygulama.h"
#include "core/ui/tkxgenelform.h"
#include "tests/support/kxtest.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

namespace {

// A form that counts its instances and whether its close logic ran.
class OrnekForm : public QWidget
{
public:
    // canli counts living instances, so reading 0 after kxFormGoster returns shows the modal form
    // was destroyed.
    explicit OrnekForm(QWidget *sahip) : QWidget(sahip) { ++canli; }
    ~OrnekForm() override { --canli; }
    static inline int canli = 0;
    static inline int kapanisSayisi = 0;

protected:
    // kapanisSayisi counts closeEvent calls; formlariKapat expects 0, so the forms it removes are
    // deleted without a close event.
    void closeEvent(QCloseEvent *olay) override
    {
        ++kapanisSayisi;
        QWidget::closeEvent(olay);
    }
};

// The same counting for a QDialog subclass, so the modal path is checked for dialogs as well as
// plain widgets.
class OrnekDiyalog : public QDialog
{
public:
    explicit OrnekDiyalog(QWidget *sahip) : QDialog(sahip) { ++canli; }
    ~OrnekDiyalog() override { --canli; }
    static inline int canli = 0;
};

// Closes the modal window as soon as it runs, noting its Tag and colour first.
void modaliKapat(int *tag, QColor *renk)
{
    // A zero-delay timer fires only once an event loop runs, here the modal loop kxFormGoster
    // starts, so the window is found as the active modal widget. Closing it lets the modal call
    // return.
    QTimer::singleShot(0, qApp, [tag, renk] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        *tag = kxTag(modal);
        *renk = modal->palette().color(QPalette::Window);
        modal->close();
    });
}

} // namespace

class TstFormlar : public QObject
{
    Q_OBJECT

private slots:
    void init() { kxBaslangicModuAta(false); }
    void cleanup() KX_KORUMALI
    {
        kxBaslangicModuAta(false);
        kxAnaFormAta(nullptr);
    }
    KX_KORUMA_SONU

    void odakVerReddeder_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::newRow("hiçbiri") << "hiçbiri";
        QTest::newRow("etiket") << "etiket";
        QTest::newRow("pasif") << "pasif";
        QTest::newRow("gizli") << "gizli";
        QTest::newRow("başlangıç") << "başlangıç";
    }
    void odakVerReddeder() KX_KORUMALI
    {
        QFETCH(QString, durum);
        QWidget form;
        auto *ilk = new QLineEdit(&form);
        auto *kutu = new QLineEdit(&form);
        auto *etiket = new QLabel(QStringLiteral("Etiket"), &form);
        form.show();
        ilk->setFocus();
        QObject *hedef = kutu;
        // Each data row picks one reason to refuse: no target, a label, a disabled box, a hidden
        // box, or start-up mode. In every row focus must stay on ilk.
        if (durum == QStringLiteral("hiçbiri"))
            hedef = nullptr;
        else if (durum == QLatin1String("etiket"))
            hedef = etiket;
        else if (durum == QLatin1String("pasif"))
            kutu->setEnabled(false);
        else if (durum == QLatin1String("gizli"))
            kutu->hide();
        else
            kxBaslangicModuAta(true);
        kxOdakVer(hedef);
        QCOMPARE(form.focusWidget(), ilk);
        // kxOdakVer must not show a hidden control: kutu is hidden only in the gizli row.
        QVERIFY(kutu->isHidden() == (durum == QLatin1String("gizli")));
    }
    KX_KORUMA_SONU

    void odakVerSayfayiOneGetirir() KX_KORUMALI
    {
        QWidget form;
        auto *sekmeler = new QTabWidget(&form);
        sekmeler->addTab(new QWidget, QStringLiteral("Bir"));
        // A stacked page inside a tab page: both come forward.
        auto *sekmeSayfasi = new QWidget;
        auto *yigin = new QStackedWidget(sekmeSayfasi);
        yigin->addWidget(new QWidget);
        auto *yiginSayfasi = new QWidget;
        yigin->addWidget(yiginSayfasi);
        auto *kutu = new QLineEdit(yiginSayfasi);
        sekmeler->addTab(sekmeSayfasi, QStringLiteral("İki"));
        form.show();
        kxOdakVer(kutu);
        QCOMPARE(sekmeler->currentIndex(), 1);
        QCOMPARE(yigin->currentWidget(), yiginSayfasi);
        QCOMPARE(form.focusWidget(), kutu);
    }
    KX_KORUMA_SONU

    void odakVerGosterilmemisForm() KX_KORUMALI
    {
        // The window is not shown yet: no error, the focus waits for the window.
        QWidget form;
        auto *kutu = new QLineEdit(&form);
        kxOdakVer(kutu);
        QCOMPARE(form.focusWidget(), kutu);
    }
    KX_KORUMA_SONU

    void ustForm() KX_KORUMALI
    {
        QWidget form;
        auto *panel = new QWidget(&form);
        auto *kutu = new QLineEdit(panel);
        auto *dogrudan = new QLineEdit(&form);
        QDialog sahipli(&form);
        // The walk goes past plain containers up to the top-level window, so a box inside a panel
        // gets the same form as one placed on it directly. A window itself, a dialog owned by a
        // form, and null all give nullptr.
        QCOMPARE(kxUstForm(kutu), &form);
        QCOMPARE(kxUstForm(dogrudan), &form);
        QCOMPARE(kxUstForm(&form), nullptr);
        // An owned window's parent is its owner, not a form that holds it.
        QCOMPARE(kxUstForm(&sahipli), nullptr);
        QCOMPARE(kxUstForm(nullptr), nullptr);
    }
    KX_KORUMA_SONU

    void formGosterModal() KX_KORUMALI
    {
        QWidget ana;
        kxAnaFormAta(&ana);
        int tag = 0;
        QColor renk;
        modaliKapat(&tag, &renk);
        // Modal: the call returns nullptr after the window has closed, having given it Tag -1 and
        // a white Window colour, and the instance is already destroyed.
        QCOMPARE(kxFormGoster<OrnekForm>(-1, true), nullptr);
        QCOMPARE(tag, -1);
        QCOMPARE(renk, QColor(Qt::white));
        QCOMPARE(OrnekForm::canli, 0);

        modaliKapat(&tag, &renk);
        QCOMPARE(kxFormGoster<OrnekDiyalog>(7, true), nullptr);
        QCOMPARE(tag, 7);
        QCOMPARE(OrnekDiyalog::canli, 0);
    }
    KX_KORUMA_SONU

    void formGosterModalDegil() KX_KORUMALI
    {
        QWidget ana;
        kxAnaFormAta(&ana);
        // Modeless: the form comes back shown as its own window, with the main form as parent, Tag
        // 0 and a white background. A third argument of true creates it hidden.
        OrnekForm *form = kxFormGoster<OrnekForm>(0, false);
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QVERIFY(form->isWindow());
        QCOMPARE(form->parentWidget(), &ana);
        QCOMPARE(kxTag(form), 0);
        QCOMPARE(form->palette().color(QPalette::Window), QColor(Qt::white));
        // False here because the form has a parent window; musteriEkraniYok covers the ownerless
        // cases.
        QVERIFY(!kxMusteriEkraniYok(form));
        OrnekForm *gizli = kxFormGoster<OrnekForm>(3, false, true);
        QVERIFY(!gizli->isVisible());
        QCOMPARE(kxTag(gizli), 3);
    }
    KX_KORUMA_SONU

    void tag() KX_KORUMALI
    {
        QObject nesne;
        QCOMPARE(kxTag(&nesne), 0);
        kxTagAta(&nesne, 42);
        QCOMPARE(kxTag(&nesne), 42);
        // The value lives in the dynamic property Tag, so property() reads the same number; null
        // reads 0.
        QCOMPARE(nesne.property("Tag").toInt(), 42);
        QCOMPARE(kxTag(nullptr), 0);
    }
    KX_KORUMA_SONU

    void formlariKapat() KX_KORUMALI
    {
        kxFormlariKapat(); // no helper form yet: nothing happens
        TkxGenelForm yardimci;
        // Constructing TkxGenelForm makes it the object kxGenelForm returns, under the object name
        // kxGenelForm.
        QCOMPARE(kxGenelForm(), &yardimci);
        QCOMPARE(yardimci.objectName(), QStringLiteral("kxGenelForm"));
        kxFormlariKapat(); // owns nothing: nothing happens

        OrnekForm::kapanisSayisi = 0;
        // A QPointer turns null when its form is deleted, which is how the test sees which windows
        // were removed.
        QPointer<QWidget> giris = new OrnekForm(&yardimci);
        giris->setObjectName(QStringLiteral("KullaniciGirisi"));
        QPointer<QWidget> bir = new OrnekForm(&yardimci);
        QPointer<QWidget> iki = new OrnekForm(&yardimci);
        for (QWidget *w : {giris.data(), bir.data(), iki.data()}) {
            w->setWindowFlag(Qt::Window);
            w->show();
        }
        auto *bilesen = new QObject(&yardimci); // not a form: left alone
        // Owned windows are deleted except the one named KullaniciGirisi, which stays shown; a
        // plain QObject child is not touched.
        kxFormlariKapat();
        QVERIFY(bir.isNull());
        QVERIFY(iki.isNull());
        QVERIFY(giris && giris->isVisible());
        QCOMPARE(bilesen->parent(), &yardimci);
        QCOMPARE(OrnekForm::kapanisSayisi, 0);
        delete giris.data();
    }
    KX_KORUMA_SONU

    void musteriEkraniYok() KX_KORUMALI
    {
        // True for null and for a widget with no parent, false for a window parented to another.
        QVERIFY(kxMusteriEkraniYok(nullptr));
        QWidget sahipsiz;
        QVERIFY(kxMusteriEkraniYok(&sahipsiz));
        QWidget ana;
        QWidget sahipli(&ana, Qt::Window);
        QVERIFY(!kxMusteriEkraniYok(&sahipli));
    }
    KX_KORUMA_SONU

    void ortala_data()
    {
        QTest::addColumn<QSize>("ustBoyut");
        QTest::addColumn<QSize>("boyut");
        QTest::addColumn<bool>("yatay");
        QTest::addColumn<QPoint>("konum");
        // Worked: a 101 by 51 control in 300 by 200 goes to ((300-101)/2, (200-51)/2) = (99, 74),
        // halves rounded down. With yatay set, only x moves, to (300-100)/2 = 100, and y keeps 7.
        QTest::newRow("ortada") << QSize(300, 200) << QSize(101, 51) << false << QPoint(99, 74);
        QTest::newRow("yalnız yatay") << QSize(300, 200) << QSize(100, 50) << true << QPoint(100, 7);
        // A control wider than its parent gets a negative x: (100-110)/2 = -5, and (100-111)/2 =
        // -5.5 truncates toward zero to -5, not -6. y is (100-20)/2 = 40.
        QTest::newRow("10 geniş") << QSize(100, 100) << QSize(110, 20) << false << QPoint(-5, 40);
        QTest::newRow("11 geniş, sıfıra doğru")
            << QSize(100, 100) << QSize(111, 20) << false << QPoint(-5, 40);
    }
    void ortala() KX_KORUMALI
    {
        QFETCH(QSize, ustBoyut);
        QFETCH(QSize, boyut);
        QFETCH(bool, yatay);
        QFETCH(QPoint, konum);
        QWidget ust;
        ust.resize(ustBoyut);
        auto *kontrol = new QWidget(&ust);
        kontrol->setGeometry(QRect(QPoint(3, 7), boyut));
        kxOrtala(kontrol, yatay);
        QCOMPARE(kontrol->pos(), konum);

        QWidget yalniz;
        yalniz.move(5, 5);
        const QPoint once = yalniz.pos();
        // A widget with no parent is left where it is.
        kxOrtala(&yalniz);
        QCOMPARE(yalniz.pos(), once);
    }
    KX_KORUMA_SONU
};

int main(int argc, char *argv[])
{
    KxUygulama uygulama(argc, argv);
    TstFormlar test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formlar.moc"
