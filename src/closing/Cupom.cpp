#include "closing/Cupom.h"

void MontaCupom(ImpTexto& imptexto, const Venda&, const ResultadoVenda&, const ExtrasCupom&)
{
    imptexto.Clear();
}

ResultadoCupom ImprimeCupom(const ImpTexto&)
{
    return {};
}
