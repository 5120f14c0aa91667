#include "core/report/raporortak.h"
#include "core/tdm.h"
#include "core/ui/kxuygulama.h"
#include "sales/satisekrani.h"

int main(int argc, char *argv[])
{
    KxUygulama uygulama(argc, argv);
    uygulama.setApplicationName(QStringLiteral("KNSatis"));
    // The data module first, then the sales screen, the main window; the program ends with it.
    TDM dm;
    // The shipped report templates, written once; a shop's own edits are never overwritten.
    kxVarsayilanRaporlariYaz();
    TSatisEkrani satisEkrani;
    satisEkrani.show();
    return uygulama.exec();
}
