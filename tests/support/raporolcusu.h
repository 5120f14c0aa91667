#pragma once

#include <QStringList>

struct KxHazirRapor;

// The texts of a prepared report that do not fit the box they are printed in, measured with their own
// font at their size on paper (one line each: the text and how many millimetres it needs and has).
// Texts that wrap are left out: they take the lines they need.
QStringList kxSigmayanMetinler(const KxHazirRapor &rapor);
