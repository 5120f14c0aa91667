#pragma once

#include <QWidget>

class QKeyEvent;
class QMouseEvent;

// The hidden helper form: one instance, object name "kxGenelForm", never shown. It owns the key and
// mouse handlers of the message window and is the owner of the forms kxFormlariKapat closes at
// shutdown. The sales screen creates it; the newest instance is the program's helper form.
class TkxGenelForm : public QWidget
{
    Q_OBJECT
public:
    explicit TkxGenelForm(QWidget *sahip = nullptr);
    ~TkxGenelForm() override;

    // Key handler of a message window, which sees every key before its controls. Returns true when
    // the key was the window's business (a button pressed, or a wait notice ignoring it).
    static bool kxMsgFormOnKeyPress(QWidget *pencere, QKeyEvent *olay);
    // Mouse handlers of the outer panel, the text and the button bar: a left press drags the whole
    // window, which ends where the button is released.
    static bool kxMsgFormPanelMouseDown(QWidget *pencere, QMouseEvent *olay);
    static bool kxMsgFormPanelMouseMove(QWidget *pencere, QMouseEvent *olay);
    static bool kxMsgFormPanelMouseUp(QWidget *pencere, QMouseEvent *olay);
};

// The program's helper form, or nullptr before the sales screen has created it.
TkxGenelForm *kxGenelForm();
