#include "closing/RegistroVenda.h"
#include "closing/Totais.h"
#include "foundation/Logon.h"
#include "service/ComandaFixture.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

Decimal V(const char* s) { return *Decimal::ParseAny(QString::fromLatin1(s)); }

ItemVenda Linha(TLogon& l, const QString& codigo, const QString& nomep, const char* quant, const char* valor,
                int vend, const QString& mesa = "000005")
{
    ItemVenda i{l.GeraId("MESA"), codigo, nomep, V(quant), V(valor), vend};
    l.Executa("insert into MESA (ID, IDMESA, MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
              "values (?, 0, ?, ?, ?, ?, '0', ?, ?)",
              {i.id, mesa, SqlDecimal(i.quant), codigo, nomep, SqlDecimal(i.valor), vend});
    return i;
}

// The closing dialog's totals of the sale's items with 10 % service, no couvert,
// and its payments.
EntradaTotais EntradaDe(const Venda& v)
{
    EntradaTotais e;
    for (const ItemVenda& i : v.itens)
        e.itens << ItemTotal{i.quant, i.valor};
    e.percentualServico = V("10");
    e.couver = false;
    e.pagamentos = v.pagamentos;
    return e;
}

// Comanda 000005 with a plain item, a kit and a half-and-half pizza, customer 5,
// 10 % service, paid 100,00 in cash and 50,00 open in form 3: change 29,00.
Venda Fixture(TLogon& l)
{
    SemeiaComanda(l);
    l.Executa("insert into CLIENTES (CODIGO, NOME) values (5, 'MARIA')");
    l.Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, COMPOSICAO) values ('K1', 'KIT FAMILIA', 30, 'S')");
    l.Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CUSTO) values ('C1', 'PAO', 2, 1)");
    l.Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CUSTO) values ('C2', 'REFRI', 5, 2)");
    l.Executa("insert into KITPROD (CODIGO, CODPROD, QUANT) values ('K1', 'C1', 2)");
    l.Executa("insert into KITPROD (CODIGO, CODPROD, QUANT) values ('K1', 'C2', 1)");
    l.Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CUSTO) values ('000101', 'CALABRESA', 40, 3)");
    l.Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CUSTO) values ('000102', 'MUSSARELA', 40, 4)");
    l.Executa("insert into COZINHA2 (ID, MESA, PRODUTO) values (1, '000005', 'PICANHA')");

    Venda v;
    v.mesa = "000005";
    v.legenda = "000005 - MARIA";
    v.itens = {Linha(l, "000012", "PICANHA", "2", "20", 7), Linha(l, "*K1", "KIT FAMILIA", "1", "30", 7),
               Linha(l, "/000101/000102/", "1/2 CALABRESA 1/2 MUSSARELA", "1", "40", 8)};
    v.pagamentos = {{3, "Fiado", V("50"), "N"}, {1, "Dinheiro", V("100"), "S"}};
    v.vencimento = QDate(2024, 3, 5);
    v.cliente = "5";
    v.nomeCliente = "MARIA";
    v.vendedor = 7;
    v.terminal = "02";
    v.data = QDate(2024, 3, 5);
    v.totais = CalculaTotais(EntradaDe(v));
    return v;
}

int Conta(const QString& tabela)
{
    return Logon->Valor("select count(*) from " + tabela).toInt();
}

// What a failed closing must leave: no sale row, the comanda and its items untouched.
void NadaGravado()
{
    for (const char* t : {"RECARQ", "FATURA", "SERVICO", "ESTFIC"})
        QCOMPARE(Conta(t), 0);
    QCOMPARE(Conta("CABMESA where MESA = '000005'"), 1);
    QCOMPARE(Conta("MESA where MESA = '000005'"), 3);
    QCOMPARE(Conta("COZINHA2"), 1);
}

}  // namespace

class TestRegistroVenda : public QObject {
    Q_OBJECT
private slots:
    void registros()
    {
        DB_FIXTURE(fx);
        const Venda v = Fixture(fx.logon());
        QCOMPARE(v.totais.aPagar.Format(2), QString("121,00"));
        const ResultadoVenda r = RegistraVenda(v);
        QVERIFY2(r.Ok(), qPrintable(r.mensagem));
        QCOMPARE(r.caixa, 7);
        const QString n = r.cupom;
        QCOMPARE(n, QString("%1").arg(r.numero, 6, 10, QChar('0')));
        const QString nf = QString::number(r.numero);

        QCOMPARE(Linhas("select DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VENDEDOR, NFISCAL, CAIXA, "
                        "TERMINAL, VALOR from RECARQ order by ID"),
                 (QStringList{"01-" + n + "|5|MARIA|2024-03-05|2024-03-05|2024-03-05|7|" + nf + "|7|2|100",
                              "03-" + n + "|5|MARIA|2024-03-05|2024-04-04||7|" + nf + "|7|2|50",
                              "01-" + n + "|5|000005 - MARIA|2024-03-05|2024-03-05|2024-03-05|7|" + nf +
                                  "|7|2|-29"}));
        QCOMPARE(Linhas("select NOTA, CAIXA, DATA, CLIENTE, VALOR, VENDEDOR, COMANDA, iif(BALCAO is null, 1, 0), TERMINAL from FATURA"),
                 QStringList{nf + "|7|2024-03-05|000005 - MARIA|121|7|5|1|2"});
        QCOMPARE(Linhas("select TIPO, VALOR, CODIGO, CONTROLE, CAIXA, TERMINAL from SERVICO order by ID"),
                 (QStringList{"1|7|7|" + nf + "|7|2", "1|4|8|" + nf + "|7|2"}));
        const QString f = "|" + nf + "|7|5|7|2";  // (NFISCAL 0: none) PEDIDO, VENDEDOR, CLIENTE, CAIXA, TERMINAL
        const QString g = "|" + nf + "|8|5|7|2";
        QCOMPARE(Linhas("select CODIGO, HISTORICO, SAIDA, VALOR, CUSTO, coalesce(NFISCAL, 0), PEDIDO, VENDEDOR, CLIENTE, CAIXA, "
                        "TERMINAL from ESTFIC order by ID"),
                 (QStringList{"000012|Cli: 5   Valor: 20|2|20||" + nf + f,
                              "C1|Cli: 5   Valor: 30|2|30||0" + f,
                              "C2|Cli: 5   Valor: 30|1|30||0" + f,
                              "K1|KIT FAMILIA|1|30||" + nf + f,
                              "/000101/000102|1/2 CALABRESA 1/2 MUSSARELA|1|40||" + nf + g,
                              "000101|Cli: 5   Valor: 40|0.5|40|3|0" + g,
                              "000102|Cli: 5   Valor: 40|0.5|40|4|0" + g}));
        QCOMPARE(Conta("CABMESA"), 0);
        QCOMPARE(Conta("MESA"), 0);
        QCOMPARE(Conta("COZINHA2"), 0);
    }

    // Items launched on another terminal while the bill was open stay, under a fresh header.
    void itemLancadoDuranteFechamento()
    {
        DB_FIXTURE(fx);
        const Venda v = Fixture(fx.logon());
        const ItemVenda novo = Linha(fx.logon(), "000012", "PICANHA", "1", "20", 7);
        const ResultadoVenda r = RegistraVenda(v);
        QVERIFY2(r.Ok(), qPrintable(r.mensagem));
        QCOMPARE(Linhas("select ID from MESA"), QStringList{QString::number(novo.id)});
        QCOMPARE(Linhas("select MESA, VENDEDOR, STATUS, VALOR from CABMESA"), QStringList{"000005|7|0|"});
        QCOMPARE(Conta("ESTFIC where SAIDA = 1 and CODIGO = '000012'"), 0);
    }

    // Two terminals close the same comanda: exactly one sale.
    void doisTerminais()
    {
        DB_FIXTURE(fx);
        const Venda v = Fixture(fx.logon());
        auto outro = fx.OutroTerminal();
        {
            // The other terminal's transaction is already running when the first commits.
            Transacao t(*outro);
            QCOMPARE(outro->Valor("select count(*) from CABMESA").toInt(), 1);
            const ResultadoVenda a = RegistraVenda(v, fx.logon());
            QVERIFY2(a.Ok(), qPrintable(a.mensagem));
            const ResultadoVenda b = RegistraVenda(v, *outro);
            QCOMPARE(b.estado, ResultadoVenda::Estado::JaFechada);
            QCOMPARE(b.mensagem, QString("  Comanda ja foi fechada em outro terminal...  "));
            QCOMPARE(b.cupom, QString());
        }
        // ... and a terminal that starts after the commit finds the comanda gone.
        const ResultadoVenda c = RegistraVenda(v, *outro);
        QCOMPARE(c.estado, ResultadoVenda::Estado::JaFechada);
        QCOMPARE(Conta("FATURA"), 1);
        QCOMPARE(Conta("RECARQ"), 3);
        QCOMPARE(Conta("SERVICO"), 2);
    }

    void recusas_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("closed period") << "update CONTCAIXA set CAIXA = 0" << "5"
                                       << int(ResultadoVenda::Estado::CaixaFechado)
                                       << "|       Caixa Fechado...  Favor Abrir primeiro o Caixa.       |";
        QTest::newRow("unknown customer") << "" << "77" << int(ResultadoVenda::Estado::ClienteInvalido)
                                          << "    Cliente Não Localizado..       |";
        QTest::newRow("customer no number") << "" << "7a" << int(ResultadoVenda::Estado::ClienteInvalido)
                                            << "    Cliente Não Localizado..       |";
        QTest::newRow("advance taken meanwhile") << "update CABMESA set VALOR = 10" << "5"
                                                 << int(ResultadoVenda::Estado::Alterada)
                                                 << "  Comanda alterada em outro terminal... Confira a conta e feche "
                                                    "novamente.  ";
        QTest::newRow("billed item gone") << "delete from MESA where CODIGO = '*K1'" << "5"
                                          << int(ResultadoVenda::Estado::Alterada)
                                          << "  Comanda alterada em outro terminal... Confira a conta e feche "
                                             "novamente.  ";
    }
    void recusas()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, cliente);
        DB_FIXTURE(fx);
        Venda v = Fixture(fx.logon());
        v.cliente = cliente;
        if (!preparo.isEmpty())
            fx.logon().Executa(preparo);
        const ResultadoVenda r = RegistraVenda(v);
        QTEST(int(r.estado), "estado");
        QTEST(r.mensagem, "mensagem");
        for (const char* t : {"RECARQ", "FATURA", "SERVICO", "ESTFIC"})
            QCOMPARE(Conta(t), 0);
        QCOMPARE(Conta("CABMESA where MESA = '000005'"), 1);
    }

    // The money a window may pass, however it got there: each case is refused with
    // its notice and leaves nothing written. The fixture's bill is 110,00 of items
    // and 11,00 of service; the totals are computed as the closing dialog computes
    // them, unless a case tampers with them after.
    void valoresRecusados_data()
    {
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QString>("servico");      // typed over; empty: 10 %
        QTest::addColumn<QString>("adiantamento");
        QTest::addColumn<QStringList>("pagamentos");  // "form=amount"
        QTest::addColumn<QString>("adulterado");   // a total changed after the computation
        QTest::addColumn<QString>("mensagem");
        const QString inferior = "|       Valor informado inferior ao montante da conta      |";
        const QString limite = "  Valor negativo ou acima do limite na venda: a venda nao foi gravada  ";
        const QString alem = "  Pagamentos que nao sao em dinheiro passam do total: a venda nao foi gravada  ";
        const QString incoerente = "  Os valores da venda nao conferem: a venda nao foi gravada  ";
        const QStringList dinheiro{"1=150"};
        QTest::newRow("discount over the bill") << "140" << "" << "0" << dinheiro << ""
                                                << "  O campo \"Descontos\" aceita no máximo 121,00  ";
        QTest::newRow("discount 99999999999") << "99999999999" << "" << "0" << dinheiro << ""
                                              << "  O campo \"Descontos\" aceita no máximo 121,00  ";
        QTest::newRow("discount over what the advance left") << "100" << "" << "30" << dinheiro << ""
                                                             << "  O campo \"Descontos\" aceita no máximo 91,00  ";
        QTest::newRow("negative discount") << "-10" << "" << "0" << dinheiro << ""
                                           << "  O campo \"Descontos\" não aceita valor negativo  ";
        QTest::newRow("advance above the bill")
            << "0" << "" << "130" << QStringList{} << ""
            << "  Total a pagar negativo (-9,00): a venda nao foi gravada  ";
        QTest::newRow("negative cash") << "0" << "" << "0" << QStringList{"3=50", "1=-100"} << ""
                                       << "  Pagamento negativo na forma 01: a venda nao foi gravada  ";
        QTest::newRow("negative card beside cash") << "0" << "" << "0" << QStringList{"2=-50", "1=200"} << ""
                                                   << "  Pagamento negativo na forma 02: a venda nao foi gravada  ";
        QTest::newRow("card over the total") << "0" << "" << "0" << QStringList{"2=150"} << "" << alem;
        QTest::newRow("card and credit over the total, cash beside")
            << "0" << "" << "0" << QStringList{"2=100", "3=50", "1=10"} << "" << alem;
        QTest::newRow("payments short") << "0" << "" << "0" << QStringList{"3=50", "1=70"} << "" << inferior;
        QTest::newRow("no payment") << "0" << "" << "0" << QStringList{} << "" << inferior;
        QTest::newRow("cash past its column") << "0" << "" << "0" << QStringList{"1=1000000000000"} << "" << limite;
        QTest::newRow("negative service") << "0" << "-20" << "0" << dinheiro << "" << limite;
        QTest::newRow("total not adding up") << "0" << "" << "0" << QStringList{"1=1"} << "aPagar" << incoerente;
        QTest::newRow("change not from the payments") << "0" << "" << "0" << dinheiro << "troco" << incoerente;
        QTest::newRow("received not the payments") << "0" << "" << "0" << dinheiro << "recebido" << incoerente;
        QTest::newRow("negative items") << "0" << "" << "0" << dinheiro << "itens" << limite;
        QTest::newRow("fee past its FLOAT column") << "0" << "" << "0" << dinheiro << "delyTaxa" << limite;
    }
    void valoresRecusados()
    {
        QFETCH(QString, desconto);
        QFETCH(QString, servico);
        QFETCH(QString, adiantamento);
        QFETCH(QStringList, pagamentos);
        QFETCH(QString, adulterado);
        DB_FIXTURE(fx);
        Venda v = Fixture(fx.logon());
        v.pagamentos.clear();
        for (const QString& p : pagamentos)
            v.pagamentos << LinhaPagamento{p.section('=', 0, 0).toInt(), "Forma", V(qPrintable(p.section('=', 1))),
                                           p.startsWith("3=") ? "N" : "S"};
        EntradaTotais e = EntradaDe(v);
        if (!servico.isEmpty())
            e.valorServico = V(qPrintable(servico));
        e.desconto = V(qPrintable(desconto));
        e.adiantamento = V(qPrintable(adiantamento));
        v.totais = CalculaTotais(e);
        fx.logon().Executa("update CABMESA set VALOR = ?", {SqlDecimal(v.totais.adiantamento)});
        if (adulterado == "aPagar")
            v.totais.aPagar = V("1");
        if (adulterado == "troco")
            v.totais.diferenca = V("1000");
        if (adulterado == "recebido")
            v.totais.recebido = V("1000");
        if (adulterado == "itens")
            v.totais.somaItens = v.totais.totalItens = V("-10");
        if (adulterado == "delyTaxa")
            v.delyTaxa = V("200000");
        const ResultadoVenda r = RegistraVenda(v);
        QCOMPARE(r.estado, ResultadoVenda::Estado::Recusada);
        QTEST(r.mensagem, "mensagem");
        QCOMPARE(r.cupom, QString());
        NadaGravado();
    }

    // Change is handed out of the cash only: a card up to the total with the rest
    // in cash passes, the change leaving the cash.
    void trocoDoDinheiro()
    {
        DB_FIXTURE(fx);
        Venda v = Fixture(fx.logon());
        v.pagamentos = {{2, "Cartao", V("121"), "S"}, {1, "Dinheiro", V("20"), "S"}};
        v.totais = CalculaTotais(EntradaDe(v));
        const ResultadoVenda r = RegistraVenda(v);
        QVERIFY2(r.Ok(), qPrintable(r.mensagem));
        QCOMPARE(Linhas("select substring(DUPLICATA from 1 for 2), VALOR from RECARQ order by ID"),
                 (QStringList{"01|20", "02|121", "01|-20"}));
    }

    // A statement that fails anywhere in the sale leaves nothing written.
    void falhaEmCadaPasso_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("evento");
        QTest::addColumn<QString>("condicao");
        QTest::newRow("payment") << "RECARQ" << "BEFORE INSERT" << "new.VALOR > 0";
        QTest::newRow("change row") << "RECARQ" << "BEFORE INSERT" << "new.VALOR < 0";
        QTest::newRow("sale note") << "FATURA" << "BEFORE INSERT" << "1 = 1";
        QTest::newRow("second service share") << "SERVICO" << "BEFORE INSERT" << "new.CODIGO = 8";
        QTest::newRow("flavour row") << "ESTFIC" << "BEFORE INSERT" << "new.CODIGO = '000102'";
        QTest::newRow("item removal") << "MESA" << "BEFORE DELETE" << "old.CODIGO = '*K1'";
        QTest::newRow("kitchen monitor") << "COZINHA2" << "BEFORE DELETE" << "1 = 1";
    }
    void falhaEmCadaPasso()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, evento);
        QFETCH(QString, condicao);
        DB_FIXTURE(fx);
        const Venda v = Fixture(fx.logon());
        fx.logon().ExecutaDdl("create exception FALHA_TESTE 'falha de teste'");
        fx.logon().ExecutaDdl(QString("create trigger FALHA_TESTE for %1 active %2 position 99 as begin "
                                      "if (%3) then exception FALHA_TESTE; end")
                                  .arg(tabela, evento, condicao));
        const ResultadoVenda r = RegistraVenda(v);
        QCOMPARE(r.estado, ResultadoVenda::Estado::Erro);
        QVERIFY2(r.mensagem.contains("falha de teste"), qPrintable(r.mensagem));
        NadaGravado();
    }
};

KESTROM_DB_TEST(TestRegistroVenda)
#include "TestRegistroVenda.moc"
