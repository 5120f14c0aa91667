#include "core/ui/kxuygulama.h"
#include "sales/satisekrani.h"

int main(int argc, char *argv[])
{
    KxUygulama uygulama(argc, argv);
    uygulama.setApplicationName(QStringLiteral("KNSatis"));
    TSatisEkrani satisEkrani;
    satisEkrani.show();
    return uygulama.exec();
}
