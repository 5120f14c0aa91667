#pragma once

class KxAltBilgi;
class QLabel;
class QTableView;
class SatisSepeti;

// How the basket is shown, on the till and on the customer screen.

// The basket grid's footer: the row count under the name, the quantity sum and the amount sum under
// their columns. The sales screen and the customer screen show the same footer.
void kxSepetAltBilgisiYaz(KxAltBilgi &altBilgi, const SatisSepeti &sepet);

// Widens the quantity, price and amount columns, never below their designed widths, until every
// row's figure and the footer's sum fit whole; the name column takes what is left. No amount is cut.
void kxSepetSutunlariniSigdir(QTableView &tablo, KxAltBilgi &altBilgi);

// The label's font at `enBuyukPiksel`, or smaller until its text fits its width whole.
void kxYaziyiSigdir(QLabel &etiket, int enBuyukPiksel);
