#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// An error that ends the running action; the application's general error display shows its text.
class KxHata : public std::exception
{
public:
    explicit KxHata(const QString &mesaj) : m_mesaj(mesaj), m_utf8(mesaj.toUtf8()) {}
    const QString &mesaj() const noexcept { return m_mesaj; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_mesaj;
    QByteArray m_utf8;
};

// The silent abort: the user's action ends here and nothing more is to be said. It unwinds through
// the caller's code and is dropped without a word where the event loop dispatches the event.
class SessizIptal : public std::exception
{
public:
    const char *what() const noexcept override { return "SessizIptal"; }
};

[[noreturn]] inline void kxSessizIptal()
{
    throw SessizIptal();
}
