#pragma once

class KxAltBilgi;
class SatisSepeti;

// The basket grid's footer: the row count under the name, the quantity sum and the amount sum under
// their columns. The sales screen and the customer screen show the same footer.
void kxSepetAltBilgisiYaz(KxAltBilgi &altBilgi, const SatisSepeti &sepet);
