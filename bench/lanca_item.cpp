// Launching an item with two add-ons onto an open comanda.
#include "common/Bench.h"
#include "service/Lancamento.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("launch item + 2 add-ons"), [](Bench::Ambiente&) {
        static QString mesa;
        Bench::Passo p;
        // Each run gets a fresh comanda of three items, so launches never pile onto one comanda.
        p.prepara = [] { mesa = Bench::NovaComanda(3); };
        p.executa = [] {
            ItemComanda i;
            i.mesa = mesa;
            i.garcom = QStringLiteral("7");
            i.codigo = QStringLiteral("000012");
            i.quantidade = QStringLiteral("2");
            i.valor = QStringLiteral("20,00");
            i.cozinha = QStringLiteral("1");
            i.nome = QStringLiteral("PICANHA");
            LinhaAcompanha a, b;
            a.Produto = QStringLiteral("QUEIJO 2,50");
            // FromMilli(2500) is 2.50, matching the "2,50" in the add-on's text. The second add-on
            // carries no value.
            a.Valor = Decimal::FromMilli(2500);
            b.Produto = QStringLiteral("SEM CEBOLA");
            i.acompanha = {a, b};
            const ResultadoLancamento r = ConfirmaItem(i, {Bench::kCaixa, QDateTime::currentDateTime()});
            // A failed launch throws, with the service's messages joined into the error text.
            if (!r.lancado)
                throw SqlError(r.mensagens.join(u' '), mesa);
        };
        return p;
    });
}
