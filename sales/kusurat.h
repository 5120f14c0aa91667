#pragma once

#include "core/text/para.h"

#include <QList>
#include <QString>

#include <optional>

// One item of the discount menu: an amount, or "TUTAR GİR" (no amount: the cashier types the total).
struct KusuratOgesi
{
    std::optional<KxKurus> tutar;
    bool tutarGirMi() const { return !tutar.has_value(); }
};

// The menu items for a basket sum, in menu order, each caption once: no discount, the half lira, the
// whole lira, the multiples of 5, 10, 30 ... 50000 lira, then "TUTAR GİR".
QList<KusuratOgesi> kxKusuratOgeleri(KxKurus sepetToplami);

// "\"7,75₺\" Tutarında İndirim Yap", or "TUTAR GİR".
QString kxKusuratBasligi(const KusuratOgesi &oge);

// The discount button's caption: empty for 0 or less, otherwise "İsk." and the amount ("İsk.7,75₺").
QString kxIndirimButonBasligi(KxKurus indirim);
