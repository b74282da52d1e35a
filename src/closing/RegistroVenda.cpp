#include "closing/RegistroVenda.h"

#include "foundation/Logon.h"

ResultadoVenda RegistraVenda(const Venda& venda) { return RegistraVenda(venda, *Logon); }

ResultadoVenda RegistraVenda(const Venda&, TLogon&)
{
    ResultadoVenda r;
    r.mensagem = QStringLiteral("não implementado");
    return r;
}

QList<ParteServico> RateiaServico(const QList<ItemVenda>&, const Decimal& servico)
{
    return {ParteServico{0, servico}};
}
