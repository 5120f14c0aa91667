#pragma once

#include <QString>

class KxSorgu;

// The next automatic barcode of a type ("EAN-13", "EAN-8", or any other text numbered from 000001):
// the numerically largest code of that type among the other products (for EAN types without its
// check digit) plus one, the text before its digits kept, and on past every code another product
// holds, of any type and by the barcode rule (letter case ignored); or, when a barcode is given, that
// barcode with its EAN check digit renewed. An empty type returns the barcode as given. Runs on the
// given work query (closed and reused); run it inside the transaction that saves the product: it holds
// the embedded engine's write lock or a server lock to the end of that transaction, so two tills do not
// take the same code. When a statement fails, the database's message becomes the last error text and
// KxHata is thrown.
QString kxOtomatikBarkod(KxSorgu &sorgu, const QString &barkod, const QString &barkodTipi, qint64 urunId);
