#pragma once

#include <QColor>
#include <QString>

class QToolButton;
class QWidget;

// The coloured, white-lettered touch buttons of the back-office windows: the picture beside the text
// (compact rows, 42 px) or above it (tool bars, 60 px, never taking the focus).
enum class KxDugmeDuzeni
{
    SimgeYaninda,
    SimgeUstte,
};

// resim: index in the 64-pixel list, or -1 for none; renk: the background colour.
QToolButton *kxRenkliDugme(QWidget *sahip, const char *ad, const QString &metin, int resim,
                           const QColor &renk, KxDugmeDuzeni duzen);
