#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QKeyEvent;
class QTimer;
class QWidget;

// Marks a box or window (and everything inside it) as a place where a scanner's keys never arrive as
// typing: amount boxes, the keypad, questions, the sale's description. The reader decides what a scan
// does there; a person's typing reaches it as before.
void kxOkutmayaKapat(QWidget *pencere);
bool kxOkutmayaKapali(const QObject *nesne);

// Tells a keyboard-wedge scanner from a person by what it is: a scanner types a whole code with keys
// closer together than any person types, usually ending with Enter. One reader watches every key of the
// program. Keys bound for a closed place (kxOkutmayaKapat) are held back for a moment, the first one
// included: a key that no fast key follows is handed on unchanged, so a person types as before; a run of
// at least three fast keys is a scan and never reaches the place. The scan goes to the handler (the sales
// screen adds the product when it can); when no handler takes it, it is refused with a word at the
// place, and nothing there changes. Keys bound anywhere else pass untouched.
class KxOkuyucu : public QObject
{
    Q_OBJECT
public:
    // Keys closer than this belong to one burst. A person's keys come 80 ms apart or more; a scanner's
    // a few milliseconds.
    static constexpr int dizideAralikMs = 50;
    // Fewer keys than this in a burst are a person's key rollover, handed on as typed.
    static constexpr int enAzOkutmaTusu = 3;

    // Installs itself on the application; the application owns it.
    explicit KxOkuyucu(QObject *sahip);
    ~KxOkuyucu() override;

    // The one reader of the program, or nothing when none was installed.
    static KxOkuyucu *program();

    // The handler gets the scanned code (control characters removed) and the widget the keys were
    // bound for; true when it took the scan. One handler, owned by `sahip`: it ends with it.
    void isleyiciAta(QObject *sahip, std::function<bool(const QString &kod, QWidget *hedef)> isleyici);

    // True while keys are held back, before they are handed on or read as a scan.
    bool tutuyor() const { return !m_tutulan.isEmpty(); }

    // The text said at a closed place when no handler took a scan.
    static QString reddetmeMetni(const QString &kod);

signals:
    // After every scan, taken or refused.
    void okutuldu(const QString &kod, bool alindi);

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void bitir();
    void tutulanlariGecir();

    QTimer *m_bitis = nullptr;
    QElapsedTimer m_sonTus;
    QList<std::shared_ptr<QKeyEvent>> m_tutulan;
    QPointer<QObject> m_hedef;
    QList<const QEvent *> m_gecirilen; // the held keys being handed on
    QPointer<QObject> m_isleyiciSahibi;
    std::function<bool(const QString &, QWidget *)> m_isleyici;
};
