#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <type_traits>
#include <utility>

// Where the program's code meets Qt's event dispatch (a slot, a timer, an event handler). Qt carries no
// exception through its dispatch, so every handler that runs code which may throw ends it at its own
// boundary, through kxYakalananHatayiGoster: a silent abort ends the user's action without a word, the
// program's own error (KxHata) shows its text in the message window, any other error shows a Turkish
// sentence followed by the library's text. What still reaches the application's event loop is a fault,
// logged there as one.

// Called only inside a catch block: the text the user reads for the exception being handled, empty for
// the silent abort.
QString kxYakalananHataMetni();
// Called only inside a catch block: deals with the exception being handled. Never throws.
void kxYakalananHatayiGoster() noexcept;
// The general error display: the message window with the error picture; an empty text still says
// something.
void kxHataGoster(const QString &mesaj);

// Runs a handler's body; an exception ends it here. True when the body ran to its end.
template <typename Islem> bool kxSinirda(Islem &&islem) noexcept
{
    try {
        std::invoke(std::forward<Islem>(islem));
        return true;
    } catch (...) {
        kxYakalananHatayiGoster();
        return false;
    }
}

namespace kxSinirDetay {

template <typename... A> struct Turler
{
};

// The parameters of a functor's call operator or of a member function.
template <typename T> struct Imza : Imza<decltype(&T::operator())>
{
};
template <typename R, typename C, typename... A> struct Imza<R (C::*)(A...)>
{
    using Parametreler = Turler<A...>;
};
template <typename R, typename C, typename... A> struct Imza<R (C::*)(A...) const>
{
    using Parametreler = Turler<A...>;
};
template <typename R, typename C, typename... A> struct Imza<R (C::*)(A...) noexcept>
{
    using Parametreler = Turler<A...>;
};
template <typename R, typename C, typename... A> struct Imza<R (C::*)(A...) const noexcept>
{
    using Parametreler = Turler<A...>;
};

// A callable with exactly these parameters, so that connect() passes it what the handler takes.
template <typename Islem, typename... A> auto sar(Islem islem, Turler<A...>)
{
    return [islem = std::move(islem)](A... a) mutable {
        kxSinirda([&] { std::invoke(islem, std::forward<A>(a)...); });
    };
}

} // namespace kxSinirDetay

// The handler (a functor, or an object's member function) wrapped in kxSinirda, taking the same
// parameters: for a timer's single shot or any other place Qt calls it back.
template <typename Islem> auto kxSinirli(Islem islem)
{
    using Parametreler = typename kxSinirDetay::Imza<std::decay_t<Islem>>::Parametreler;
    return kxSinirDetay::sar(std::move(islem), Parametreler{});
}
template <typename Nesne, typename Uye>
requires std::is_member_function_pointer_v<Uye>
auto kxSinirli(Nesne *nesne, Uye uye)
{
    using Parametreler = typename kxSinirDetay::Imza<Uye>::Parametreler;
    return kxSinirDetay::sar(
        [nesne, uye](auto &&...a) { std::invoke(uye, nesne, std::forward<decltype(a)>(a)...); },
        Parametreler{});
}

// connect() for a slot that runs the program's code: the slot runs inside kxSinirda. The receiver is
// also the connection's context, so the connection ends with it.
template <typename Gonderen, typename Sinyal, typename Alici, typename Yuva>
QMetaObject::Connection kxBagla(const Gonderen *gonderen, Sinyal sinyal, Alici *alici, Yuva yuva,
                                Qt::ConnectionType tur = Qt::AutoConnection)
{
    if constexpr (std::is_member_function_pointer_v<Yuva>)
        return QObject::connect(gonderen, sinyal, alici, kxSinirli(alici, yuva), tur);
    else
        return QObject::connect(gonderen, sinyal, alici, kxSinirli(std::move(yuva)), tur);
}
