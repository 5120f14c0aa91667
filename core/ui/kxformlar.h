#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// Form and focus helpers shared by every screen.

// Every form carries one integer, its Tag, that callers set before it shows (the product card reads -1
// as "start on a new card", the sales screen keeps the edited document's ID in it). It is held as the
// dynamic property "Tag" of the object, so any QObject can carry it; a missing Tag reads 0.
int kxTag(const QObject *nesne);
void kxTagAta(QObject *nesne, int tag);

// The program's main form (the sales screen): the owner of every form kxFormGoster opens.
void kxAnaFormAta(QWidget *form);
QWidget *kxAnaForm();

// Opens a fresh form made by the factory (which gets the owner) with the main form as owner, a white
// background and the given Tag. Modal: runs it until it closes, frees it and returns nullptr. Not
// modal: shows it (unless gosterme) and returns it; the caller keeps the reference. Errors of the
// creation or the modal run reach the caller.
QWidget *kxFormGoster(const std::function<QWidget *(QWidget *sahip)> &fabrika, int tag, bool modal,
                      bool gosterme = false);

template <class Form> Form *kxFormGoster(int tag, bool modal, bool gosterme = false)
{
    return static_cast<Form *>(
        kxFormGoster([](QWidget *sahip) -> QWidget * { return new Form(sahip); }, tag, modal, gosterme));
}

// Runs a window modally until it is closed or hidden, whatever its class (a dialog's result is kept
// on the dialog). Used by kxFormGoster; the window is not freed here.
void kxModalCalistir(QWidget *form);

// The nearest form (top-level window) among the control's parents, never the control itself; nullptr
// for a form, whose parent is only its owner, and for a control placed on nothing.
QWidget *kxUstForm(const QWidget *kontrol);

// Focuses a control unless it is missing, not a widget that takes focus, disabled, hidden by its own
// flag, or the start-up flag is on. The pages of stacked and tab widgets that hold it come forward
// first. Never fails.
void kxOdakVer(QObject *bilesen);
// The same without the start-up flag check, for the input check of the message service.
void kxOdakVerZorla(QObject *bilesen);

// Closes and frees every form owned by the helper form kxGenelForm, last first, without running their
// close handlers; forms named "KullaniciGirisi" stay open.
void kxFormlariKapat();

// True when the customer second screen is not open: no form, or a form that has no owner.
bool kxMusteriEkraniYok(const QObject *form);

// Centres a control in its parent (horizontally only when asked); nothing for a control without a
// parent. Integer halves round toward zero, so a control 10 wider than its parent lands at -5.
void kxOrtala(QWidget *kontrol, bool yataydaSadece = false);
