// libFuzzer target of the clipboard order reader (built only with
// -DKESTROM_FUZZ=ON and clang). The reader never touches the database, so any
// input may be fed to it; what it accepts must keep the promises checked here.
#include "delivery/ImportaPedido.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4 * size_t(kTamanhoMaximoImportacao))
        return 0;
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const LeituraImportacao l = LeTextoImportado(texto);
    if (!l.Ok()) {
        if (!l.pedidos.isEmpty())
            std::abort();
        return 0;
    }
    for (const PedidoImportado& p : l.pedidos) {
        if (p.fone.size() < 6 || p.fone.size() > 10 || p.nome.size() > 39 || p.endereco.size() > 50)
            std::abort();
        for (const ItemImportado& i : p.itens) {
            if (i.codigo.size() < 6 || !(i.quant > Decimal()) || i.valor < Decimal() || i.nome.size() > 24)
                std::abort();
            for (const QString& a : i.adicionais)
                if (a.size() > 38)
                    std::abort();
        }
    }
    return 0;
}
