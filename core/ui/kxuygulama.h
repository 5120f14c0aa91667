#pragma once

#include <QApplication>

// The application object. Creating it registers the message window with the message service. Every
// handler ends its own exceptions at its boundary (core/base/kxsinir.h); notify() is only the last net
// for a fault that slipped past one: it keeps the program running, says nothing to the user and writes
// the error to the error log (a silent abort is dropped without a word, as everywhere).
class KxUygulama : public QApplication
{
    Q_OBJECT
    // Read by the test fixture, which knows no widget.
    Q_PROPERTY(int agaDusenSayisi READ agaDusenSayisi)
public:
    KxUygulama(int &argc, char **argv);
    ~KxUygulama() override;
    bool notify(QObject *alici, QEvent *olay) override;
    // Every file dialog is made Turkish before it is first shown.
    bool eventFilter(QObject *nesne, QEvent *olay) override;

    // How many exceptions reached the last net in this run.
    int agaDusenSayisi() const { return m_agaDusen; }

private:
    void agaDustu(QEvent::Type tur) noexcept;

    int m_agaDusen = 0;
};
