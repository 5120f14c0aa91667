#pragma once

#include <QtGlobal>

// The rows of a seeded random test: the columns "motor" (int: KxMotor) and "tohum" (quint32), and for
// each engine available a row with the fixed seed, which replays the same run, and one with a fresh
// seed, which tries new ground each time and is printed so that a failure can be replayed.
void kxMotorVeTohumSatirlari(quint32 sabitTohum);
