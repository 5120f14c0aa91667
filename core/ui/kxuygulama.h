#pragma once

#include <QApplication>

// The application object: drops the silent abort where the event loop dispatches an event, and shows
// every other exception in the message window instead of ending the program. Creating it registers the
// message window with the message service.
class KxUygulama : public QApplication
{
    Q_OBJECT
public:
    KxUygulama(int &argc, char **argv);
    ~KxUygulama() override;
    bool notify(QObject *alici, QEvent *olay) override;
    // Every file dialog is made Turkish before it is first shown.
    bool eventFilter(QObject *nesne, QEvent *olay) override;

    // Shows an error that reached the event loop; the general error display.
    static void hataGoster(const QString &mesaj);
    // Called only inside a catch block: shows the exception being handled. A silent abort says nothing,
    // the program's own error shows its text, a library exception's text follows a Turkish sentence.
    static void yakalananHatayiGoster();
};
