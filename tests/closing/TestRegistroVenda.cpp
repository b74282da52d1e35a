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
    e.itens = ItensTotais(v.itens, v.origem);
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

// Changes to the sale's items as a caller might pass them: "-item" leaves it
// out, "+item" adds a copy as another row, "2*item" lists it twice,
// "item:field=value" sets its codigo, quant or valor.
void Muda(Venda& v, const QStringList& mudancas)
{
    for (const QString& m : mudancas) {
        if (m.startsWith('-')) {
            v.itens.removeAt(m.mid(1).toInt());
            continue;
        }
        if (m.startsWith('+') || m.startsWith("2*")) {
            ItemVenda copia = v.itens[m.back().digitValue()];
            if (m.startsWith('+'))
                copia.id += 1000;
            v.itens << copia;
            continue;
        }
        ItemVenda& i = v.itens[m.section(':', 0, 0).toInt()];
        const QString campo = m.section(':', 1).section('=', 0, 0);
        const QString valor = m.section('=', 1);
        if (campo == "codigo")
            i.codigo = valor;
        else
            (campo == "quant" ? i.quant : i.valor) = V(qPrintable(valor));
    }
}

int Conta(const QString& tabela)
{
    return Logon->Valor("select count(*) from " + tabela).toInt();
}

// What a failed closing must leave: no sale row, the comanda and its items untouched.
void NadaGravado(int itens = 3)
{
    for (const char* t : {"RECARQ", "FATURA", "SERVICO", "ESTFIC"})
        QCOMPARE(Conta(t), 0);
    QCOMPARE(Conta("CABMESA where MESA = '000005'"), 1);
    QCOMPARE(Conta("MESA where MESA = '000005'"), itens);
    QCOMPARE(Conta("COZINHA2"), 1);
}

// The balance of the payments against the amount to pay, as the dialog shows it.
void Rebalanceia(Totais& t, const QList<LinhaPagamento>& pagamentos)
{
    t.recebido = Decimal();
    for (const LinhaPagamento& p : pagamentos)
        t.recebido += p.valor;
    const Decimal falta = t.aPagar - t.recebido;
    t.troco = falta < Decimal();
    t.diferenca = t.troco ? -falta : falta;
}

// The totals the dialog would show for these items, paid exactly in cash.
void TotaisDosItens(Venda& v)
{
    v.pagamentos = {};
    v.totais = CalculaTotais(EntradaDe(v));
    v.pagamentos = {{1, "Dinheiro", v.totais.aPagar, "S"}};
    Rebalanceia(v.totais, v.pagamentos);
}

// Another terminal launches an item on comanda 000005 as a launch does: the
// header's last-launch time and the item row, committed together.
qint64 LancaEmOutroTerminal(TLogon& outro)
{
    Transacao t(outro);
    outro.Executa("update CABMESA set HORA2 = '14:30:00' where MESA = '000005'");
    const qint64 id = outro.GeraId("MESA");
    outro.Executa("insert into MESA (ID, IDMESA, MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
                  "values (?, 0, '000005', 1, '000012', 'PICANHA', '0', 20, 7)",
                  {id});
    t.Commit();
    return id;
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

    // An item launched on another terminal after the bill was read - before this
    // closing's transaction or inside it, just before the comanda is claimed - is
    // never left behind: the closing is refused, writing nothing, and the comanda
    // stays open with it. So is a bill that leaves out an item the comanda holds.
    void itemLancadoDuranteFechamento_data()
    {
        QTest::addColumn<QString>("quando");
        QTest::newRow("after the read") << "antes";
        QTest::newRow("at the claim") << "reivindicacao";
        QTest::newRow("an item left out of the bill") << "";
    }
    void itemLancadoDuranteFechamento()
    {
        QFETCH(QString, quando);
        DB_FIXTURE(fx);
        Venda v = Fixture(fx.logon());
        auto outro = fx.OutroTerminal();
        if (quando == "antes")
            LancaEmOutroTerminal(*outro);
        if (quando == "reivindicacao")
            fx.logon().rastro = [&](const QString& sql, const QVariantList&) {
                if (sql.startsWith("delete from CABMESA") && !quando.isEmpty()) {
                    quando.clear();
                    LancaEmOutroTerminal(*outro);
                }
            };
        if (quando.isEmpty()) {
            v.itens.removeLast();
            TotaisDosItens(v);
        }
        const ResultadoVenda r = RegistraVenda(v);
        fx.logon().rastro = nullptr;
        QCOMPARE(r.estado, ResultadoVenda::Estado::Alterada);
        QCOMPARE(r.mensagem, QString("  Comanda alterada em outro terminal... Confira a conta e feche novamente.  "));
        QCOMPARE(r.cupom, QString());
        NadaGravado(QTest::currentDataTag() == QByteArray("an item left out of the bill") ? 3 : 4);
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
        QTest::addColumn<qint64>("numero");  // a receipt number drawn beforehand (0: none)
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("mensagem");
        const QString fechado = "|       Caixa Fechado...  Favor Abrir primeiro o Caixa.       |";
        const QString alterada = "  Comanda alterada em outro terminal... Confira a conta e feche novamente.  ";
        const QString cliente = "    Cliente Não Localizado..       |";
        using E = ResultadoVenda::Estado;
        QTest::newRow("closed period") << "update CONTCAIXA set CAIXA = 0" << "5" << 0LL << int(E::CaixaFechado)
                                       << fechado;
        QTest::newRow("closed period, number drawn beforehand")
            << "update CONTCAIXA set CAIXA = 0" << "5" << 987654LL << int(E::CaixaFechado) << fechado;
        QTest::newRow("unknown customer") << "" << "77" << 0LL << int(E::ClienteInvalido) << cliente;
        QTest::newRow("customer no number") << "" << "7a" << 0LL << int(E::ClienteInvalido) << cliente;
        QTest::newRow("advance taken meanwhile") << "update CABMESA set VALOR = 10" << "5" << 0LL << int(E::Alterada)
                                                 << alterada;
        QTest::newRow("billed item gone") << "delete from MESA where CODIGO = '*K1'" << "5" << 0LL << int(E::Alterada)
                                          << alterada;
        // The dialog's header was closed and the comanda opened again under another.
        QTest::newRow("header read gone, the comanda open again")
            << "update CABMESA set ID = ID + 1000" << "5" << 0LL << int(E::JaFechada)
            << "  Comanda ja foi fechada em outro terminal...  ";
    }
    void recusas()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, cliente);
        QFETCH(qint64, numero);
        DB_FIXTURE(fx);
        Venda v = Fixture(fx.logon());
        v.cliente = cliente;
        v.numero = numero;
        // The header as the closing dialog read it.
        v.idCabMesa = fx.logon().Valor("select ID from CABMESA").toLongLong();
        if (!preparo.isEmpty())
            fx.logon().Executa(preparo);
        const ResultadoVenda r = RegistraVenda(v);
        QTEST(int(r.estado), "estado");
        QTEST(r.mensagem, "mensagem");
        for (const char* t : {"RECARQ", "FATURA", "SERVICO", "ESTFIC"})
            QCOMPARE(Conta(t), 0);
        QCOMPARE(Conta("CABMESA where MESA = '000005'"), 1);
    }

    // The texts a sale copies are cleaned of control codes and cut to their
    // columns, whatever the window passed; the advance is booked under its form's
    // code; the comanda's number goes into FATURA while it fits an INTEGER.
    void textosEAdiantamento()
    {
        DB_FIXTURE(fx);
        Venda v = Fixture(fx.logon());
        v.legenda = "000005 - MA\x1bRIA DA SILVA\aSAURO";
        v.nomeCliente = "MA\u009bRIA\x7f";
        v.itens[1].nomep = "KIT\x1b FAMILIA";
        v.itens[2].nomep = "1/2 CALABRESA 1/2 MUSSARELA " + QString(100, 'X');
        fx.logon().Executa("update CABMESA set VALOR = 30");
        v.pagamentoAnti = "03 CARTAO";
        EntradaTotais e = EntradaDe(v);
        e.adiantamento = V("30");
        v.totais = CalculaTotais(e);
        const ResultadoVenda r = RegistraVenda(v);
        QVERIFY2(r.Ok(), qPrintable(r.mensagem));
        QCOMPARE(Linhas("select CLIENTE from FATURA"), QStringList{"000005 - MARIA DA SILVAS"});
        QCOMPARE(Linhas("select DUPLICATA, NOME, VALOR from RECARQ order by ID").value(0),
                 "03-" + r.cupom + "|MARIA|30");
        QCOMPARE(Linhas("select HISTORICO from ESTFIC where CODIGO = 'K1'"), QStringList{"KIT FAMILIA"});
        QCOMPARE(Linhas("select HISTORICO from ESTFIC where NFISCAL is not null and CODIGO starting with '/'"),
                 QStringList{v.itens[2].nomep.left(120)});
    }

    // Items deleted after the advance leave the bill below it: the closing books
    // the advance under its form and gives the excess back as change (cash), so
    // the rows add up to the bill; cash paid beside it goes back too. FATURA keeps
    // the amount to pay as shown, the bill less the advance.
    void adiantamentoAcimaDaConta_data()
    {
        QTest::addColumn<QStringList>("pagamentos");  // "form=amount"
        QTest::addColumn<QStringList>("recarq");
        QTest::newRow("no payment") << QStringList{} << QStringList{"02|130", "01|-9"};
        QTest::newRow("cash beside it") << QStringList{"1=10"}
                                        << QStringList{"02|130", "01|10", "01|-19"};
    }
    void adiantamentoAcimaDaConta()
    {
        QFETCH(QStringList, pagamentos);
        DB_FIXTURE(fx);
        Venda v = Fixture(fx.logon());
        fx.logon().Executa("update CABMESA set VALOR = 130");
        v.pagamentoAnti = "02 CARTAO";
        v.pagamentos.clear();
        for (const QString& p : pagamentos)
            v.pagamentos << LinhaPagamento{p.section('=', 0, 0).toInt(), "Dinheiro", V(qPrintable(p.section('=', 1))), "S"};
        EntradaTotais e = EntradaDe(v);
        e.adiantamento = V("130");
        v.totais = CalculaTotais(e);
        QVERIFY(v.totais.troco);
        const ResultadoVenda r = RegistraVenda(v);
        QVERIFY2(r.Ok(), qPrintable(r.mensagem));
        QTEST(Linhas("select substring(DUPLICATA from 1 for 2), VALOR from RECARQ order by ID"), "recarq");
        QCOMPARE(Linhas("select sum(VALOR) from RECARQ"), QStringList{"121"});
        QCOMPARE(Linhas("select VALOR from FATURA"), QStringList{"-9"});
        QCOMPARE(Conta("CABMESA"), 0);
    }

    void numeroDaComanda_data()
    {
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<int>("comanda");
        QTest::newRow("largest INTEGER") << "2147483647" << 2147483647;
        QTest::newRow("past an INTEGER") << "2147483648" << 0;
        QTest::newRow("no number") << "BAR" << 0;
    }
    void numeroDaComanda()
    {
        QFETCH(QString, mesa);
        DB_FIXTURE(fx);
        Venda v = Fixture(fx.logon());
        for (const char* tabela : {"CABMESA", "MESA", "COZINHA2"})
            fx.logon().Executa(QString("update %1 set MESA = ?").arg(tabela), {mesa});
        v.mesa = mesa;
        const ResultadoVenda r = RegistraVenda(v);
        QVERIFY2(r.Ok(), qPrintable(r.mensagem));
        QTEST(fx.logon().Valor("select COMANDA from FATURA").toInt(), "comanda");
        QCOMPARE(Conta("MESA"), 0);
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
        // What an advance above the bill leaves is change: no card may be paid on it.
        QTest::newRow("card on an advance above the bill") << "0" << "" << "130" << QStringList{"2=5"} << "" << alem;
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
        // Each total changed with the balance shown for it: only its own check is left.
        QTest::newRow("total lowered, balance to match") << "0" << "" << "0" << dinheiro << "aPagar-10" << incoerente;
        QTest::newRow("items total below the items") << "0" << "" << "0" << dinheiro << "totalItens-10" << incoerente;
        QTest::newRow("items total raised without a minimum")
            << "0" << "" << "0" << dinheiro << "totalItens+10" << incoerente;
        // Three cash lines, each past the column, whose sum wraps around 64 bits to the bill.
        QTest::newRow("payments wrapping around to the bill") << "0" << "" << "0" << dinheiro << "pagamentosEnormes" << limite;
        QTest::newRow("change on an exact payment") << "0" << "" << "0" << QStringList{"1=121"} << "sinalTroco" << incoerente;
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
        if (adulterado == "aPagar-10") {
            v.totais.aPagar -= V("10");
            Rebalanceia(v.totais, v.pagamentos);
        }
        if (adulterado.startsWith("totalItens")) {
            const Decimal d = adulterado.endsWith("-10") ? V("-10") : V("10");
            v.totais.totalItens += d;
            v.totais.aPagar += d;
            Rebalanceia(v.totais, v.pagamentos);
        }
        if (adulterado == "pagamentosEnormes") {
            const int64_t x = 6148914691236578539;  // the three add up to 2^64 + 121,000 thousandths
            v.pagamentos = {{1, "Dinheiro", Decimal::FromMilli(x), "S"}, {1, "Dinheiro", Decimal::FromMilli(x), "S"},
                            {1, "Dinheiro", Decimal::FromMilli(x - 63001), "S"}};
            v.totais.recebido = v.totais.aPagar;  // as a sum wrapped around would show it
            v.totais.troco = false;
            v.totais.diferenca = Decimal();
        }
        if (adulterado == "sinalTroco")
            v.totais.troco = !v.totais.troco;
        const ResultadoVenda r = RegistraVenda(v);
        QCOMPARE(r.estado, ResultadoVenda::Estado::Recusada);
        QTEST(r.mensagem, "mensagem");
        QCOMPARE(r.cupom, QString());
        NadaGravado();
    }

    // The items a window may pass, however it got there, each refused before the
    // transaction with nothing written. "item:field=value" changes one of the
    // fixture's items (PICANHA 2 x 20,00, KIT FAMILIA 30,00, the pizza 40,00),
    // "-item" leaves it out, "+item" adds a copy as another row, "2*item" lists it
    // twice; with `recalcula` the totals are the dialog's for the
    // changed items (paid exactly), so only the item checks stand in the way, else
    // they stay those of the comanda as stored (110,00 of items).
    void itensRecusados_data()
    {
        QTest::addColumn<QStringList>("mudancas");
        QTest::addColumn<bool>("recalcula");
        QTest::addColumn<QString>("mensagem");
        const QString limite = "  Valor negativo ou acima do limite na venda: a venda nao foi gravada  ";
        const auto quant = [](const char* q, const char* nome) {
            return QString("  Quantidade %1 invalida no item %2: a venda nao foi gravada  ").arg(q, nome);
        };
        const auto preco = [](const char* p, const char* nome) {
            return QString("  Preco %1 invalido no item %2: a venda nao foi gravada  ").arg(p, nome);
        };
        const auto soma = [](const char* itens, const char* total) {
            return QString("  Os itens somam %1 e o total dos itens e %2: a venda nao foi gravada  ").arg(itens, total);
        };
        QTest::newRow("quantity -1") << QStringList{"0:quant=-1"} << true << quant("-1", "PICANHA");
        QTest::newRow("quantity 0") << QStringList{"0:quant=0"} << true << quant("0", "PICANHA");
        QTest::newRow("quantity past the launch's bound")
            << QStringList{"0:quant=10000"} << true << quant("10000", "PICANHA");
        QTest::newRow("pizza of quantity 0,000") << QStringList{"2:quant=0"} << true
                                                 << quant("0", "1/2 CALABRESA 1/2 MUSSARELA");
        QTest::newRow("price -11,00") << QStringList{"1:valor=-11"} << true << preco("-11,00", "KIT FAMILIA");
        QTest::newRow("price past its column")
            << QStringList{"0:quant=0,001", "0:valor=1000000000000"} << true << preco("1000000000000,00", "PICANHA");
        QTest::newRow("quantity -1, totals as stored") << QStringList{"0:quant=-1"} << false << quant("-1", "PICANHA");
        QTest::newRow("quantity 0, totals as stored") << QStringList{"0:quant=0"} << false << quant("0", "PICANHA");
        QTest::newRow("price 999.999.999.999,00, totals as stored")
            << QStringList{"1:valor=999999999999"} << false << limite;
        QTest::newRow("an item left out, totals as stored") << QStringList{"-2"} << false << soma("70,00", "110,00");
        QTest::newRow("a price a cent up") << QStringList{"1:valor=30,01"} << false << soma("110,01", "110,00");
        QTest::newRow("weighed: a gram more") << QStringList{"0:quant=2,001"} << false << soma("110,02", "110,00");
        // The stock card's CODIGO holds 14 characters.
        QTest::newRow("a code of 15") << QStringList{"0:codigo=123456789012345"} << true
                                      << "  Codigo 123456789012345 invalido no item PICANHA: a venda nao foi gravada  ";
        QTest::newRow("a flavour code of 19") << QStringList{"2:codigo=/ABCDEFGHIJKLMNOPQRS/"} << true
                                              << "  Codigo /ABCDEFGHIJKLMNOPQRS/ invalido no item 1/2 CALABRESA "
                                                 "1/2 MUSSARELA: a venda nao foi gravada  ";
        QTest::newRow("a row listed twice") << QStringList{"2*1"} << true
                                            << "  Item KIT FAMILIA repetido na venda: a venda nao foi gravada  ";
        // Each row within its bounds, the receipt line of both past any column: in
        // 64 bits its value would wrap around to 16,544.
        QTest::newRow("a line past the column, wrapping")
            << QStringList{"0:quant=9999,999", "0:valor=922337295919,208", "+0"} << true << limite;
    }
    void itensRecusados()
    {
        QFETCH(QStringList, mudancas);
        QFETCH(bool, recalcula);
        DB_FIXTURE(fx);
        Venda v = Fixture(fx.logon());
        Muda(v, mudancas);
        if (recalcula)
            TotaisDosItens(v);
        const ResultadoVenda r = RegistraVenda(v);
        QCOMPARE(r.estado, ResultadoVenda::Estado::Recusada);
        QTEST(r.mensagem, "mensagem");
        NadaGravado();
    }

    // The items are what the database holds: the rows they bill, with their code,
    // quantity and price (the totals recomputed to match, so only this check stands
    // in the way), codes that name products, flavours read through the fraction.
    // `sql` changes the stored rows first, `mudancas` the sale's items as above.
    void itensConferidos_data()
    {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QStringList>("mudancas");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("mensagem");  // empty: recorded
        using E = ResultadoVenda::Estado;
        const auto difere = [](const char* item, const char* o) {
            return QString("  Item %1 difere do lancado na comanda (%2): a venda nao foi gravada  ").arg(item, o);
        };
        const auto semProduto = [](const char* codigo, const char* item) {
            return QString("  Codigo %1 nao e um produto cadastrado (item %2): a venda nao foi gravada  ")
                .arg(codigo, item);
        };
        const char* pizza = "1/2 CALABRESA 1/2 MUSSARELA";
        const QString fracaoSemSabor = "update MESA set CODIGO = '/000101' where CODIGO starting with '/'";
        QTest::newRow("price lowered from 20,00 to 1,00") << QStringList{} << QStringList{"0:valor=1"}
                                                          << int(E::Alterada) << difere("PICANHA", "preco 1,00 e nao 20,00");
        QTest::newRow("quantity lowered from 2 to 1") << QStringList{} << QStringList{"0:quant=1"} << int(E::Alterada)
                                                      << difere("PICANHA", "quantidade 1 e nao 2");
        QTest::newRow("a kit's price raised") << QStringList{} << QStringList{"1:valor=31"} << int(E::Alterada)
                                              << difere("KIT FAMILIA", "preco 31,00 e nao 30,00");
        QTest::newRow("another product's code") << QStringList{} << QStringList{"0:codigo=000101"} << int(E::Alterada)
                                                << difere("PICANHA", "codigo 000101 e nao 000012");
        QTest::newRow("the row lowered after the read") << QStringList{"update MESA set QUANT = 1 where CODIGO = '000012'"}
                                                        << QStringList{} << int(E::Alterada)
                                                        << difere("PICANHA", "quantidade 2 e nao 1");
        QTest::newRow("a product no longer registered") << QStringList{"delete from PRODUTOS where CODIGO = '000012'"}
                                                        << QStringList{} << int(E::Recusada)
                                                        << semProduto("000012", "PICANHA");
        QTest::newRow("a kit no longer registered") << QStringList{"delete from PRODUTOS where CODIGO = 'K1'"}
                                                    << QStringList{} << int(E::Recusada)
                                                    << semProduto("*K1", "KIT FAMILIA");
        QTest::newRow("a flavour no longer registered") << QStringList{"delete from PRODUTOS where CODIGO = '000102'"}
                                                        << QStringList{} << int(E::Recusada)
                                                        << semProduto("000102", pizza);
        QTest::newRow("a fraction naming no flavour") << QStringList{fracaoSemSabor} << QStringList{"2:codigo=/000101"}
                                                      << int(E::Recusada) << semProduto("/000101", pizza);
        QTest::newRow("no item") << QStringList{"delete from MESA"} << QStringList{"-0", "-0", "-0"}
                                 << int(E::Recusada) << "  Venda sem itens: a venda nao foi gravada  ";
        QTest::newRow("a kit flavour of the kits register")
            << QStringList{"insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (1, '3', 'KIT PIZZA', 25)",
                           "update MESA set CODIGO = '/000101/*3/' where CODIGO starting with '/'"}
            << QStringList{"2:codigo=/000101/*3/"} << int(E::Gravada) << "";
    }
    void itensConferidos()
    {
        QFETCH(QStringList, sql);
        QFETCH(QStringList, mudancas);
        QFETCH(QString, mensagem);
        DB_FIXTURE(fx);
        Venda v = Fixture(fx.logon());
        for (const QString& s : sql)
            fx.logon().Executa(s);
        const QStringList mesa = Linhas("select ID, CODIGO, QUANT, VALOR from MESA order by ID");
        const int produtos = Conta("PRODUTOS");
        Muda(v, mudancas);
        TotaisDosItens(v);
        const ResultadoVenda r = RegistraVenda(v);
        QTEST(int(r.estado), "estado");
        QCOMPARE(r.mensagem, mensagem);
        if (r.Ok()) {
            QCOMPARE(Linhas("select CODIGO, SAIDA from ESTFIC where CODIGO in ('000101', '*3') order by CODIGO"),
                     (QStringList{"*3|0.5", "000101|0.5"}));
            return;
        }
        for (const char* t : {"RECARQ", "FATURA", "SERVICO", "ESTFIC"})
            QCOMPARE(Conta(t), 0);
        QCOMPARE(Linhas("select ID, CODIGO, QUANT, VALOR from MESA order by ID"), mesa);
        QCOMPARE(Conta("CABMESA where MESA = '000005'"), 1);
        QCOMPARE(Conta("PRODUTOS"), produtos);
    }

    // A counter sale's items are in no table: each code must name a product (or a
    // kit of the kits register), and a sale sells something.
    void balcaoConferido_data()
    {
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("mensagem");  // empty: recorded
        QTest::newRow("empty sale") << QStringList{} << "  Venda sem itens: a venda nao foi gravada  ";
        QTest::newRow("unknown product beside a known one")
            << QStringList{"000012", "999999"}
            << "  Codigo 999999 nao e um produto cadastrado (item X): a venda nao foi gravada  ";
        QTest::newRow("a kit of the kits register") << QStringList{"*3"} << "";
        QTest::newRow("a kit code no register has") << QStringList{"*4"}
                                                    << "  Codigo *4 nao e um produto cadastrado (item X): a venda nao foi gravada  ";
    }
    void balcaoConferido()
    {
        QFETCH(QStringList, codigos);
        QFETCH(QString, mensagem);
        DB_FIXTURE(fx);
        SemeiaComanda(fx.logon());
        fx.logon().Executa("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (1, '3', 'KIT PIZZA', 25)");
        Venda v;
        v.origem = OrigemVenda::Balcao;
        v.legenda = v.nomeCliente = "BALCAO";
        v.data = QDate(2024, 3, 5);
        for (const QString& c : codigos)
            v.itens << ItemVenda{0, c, "X", V("1"), V("20"), 0};
        TotaisDosItens(v);
        const ResultadoVenda r = RegistraVenda(v);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(Conta("FATURA"), r.Ok() ? 1 : 0);
        QCOMPARE(Conta("ESTFIC"), r.Ok() ? int(codigos.size()) : 0);
    }

    // A comanda's item deletions are negative rows beside the launches: what an item
    // (code, name, price, waiter) sells is their sum. PICANHA 2 x 20,00 of waiter 7
    // is on the comanda; the rows below are added to it and billed with it, the
    // totals as the dialog computes them.
    void correcoesDaComanda_data()
    {
        QTest::addColumn<QStringList>("linhas");  // "quant x price [waiter]"
        QTest::addColumn<QString>("mensagem");    // empty: recorded
        const auto quant = [](const char* q) {
            return QString("  Quantidade %1 invalida no item PICANHA: a venda nao foi gravada  ").arg(q);
        };
        QTest::newRow("one deleted") << QStringList{"-1 x 20"} << "";
        QTest::newRow("launch and deletion not yet purged") << QStringList{"1 x 25", "-1 x 25"} << "";
        QTest::newRow("a zero row beside its launch") << QStringList{"0 x 20"} << "";
        QTest::newRow("more deleted than launched") << QStringList{"-3 x 20"} << quant("-1");
        QTest::newRow("deleted at a price never launched") << QStringList{"-1 x 25"} << quant("-1");
        QTest::newRow("deleted from another waiter") << QStringList{"-1 x 20 8"} << quant("-1");
        QTest::newRow("a lone row of 0") << QStringList{"0 x 25"} << quant("0");
        QTest::newRow("a deletion row past the launch's bound")
            << QStringList{"5000 x 20", "5000 x 20", "-10000 x 20"} << quant("-10000");
    }
    void correcoesDaComanda()
    {
        QFETCH(QStringList, linhas);
        QFETCH(QString, mensagem);
        DB_FIXTURE(fx);
        Venda v = Fixture(fx.logon());
        for (const QString& l : linhas) {
            const QStringList c = l.split(' ');
            v.itens << Linha(fx.logon(), "000012", "PICANHA", qPrintable(c[0]), qPrintable(c[2]),
                             c.size() > 3 ? c[3].toInt() : 7);
        }
        TotaisDosItens(v);
        const ResultadoVenda r = RegistraVenda(v);
        QCOMPARE(r.mensagem, mensagem);
        if (!mensagem.isEmpty()) {
            NadaGravado(int(v.itens.size()));
            return;
        }
        QVERIFY(r.Ok());
        // Every row leaves its stock card row; the item's rows add up to what it sold.
        Decimal vendido = V("2");
        for (const QString& l : linhas)
            vendido += V(qPrintable(l.section(' ', 0, 0)));
        QCOMPARE(Decimal::FromVariant(fx.logon().Valor("select sum(SAIDA) from ESTFIC where CODIGO = '000012'")),
                 vendido);
        QCOMPARE(Conta("ESTFIC where CODIGO = '000012'"), 1 + int(linhas.size()));
        QCOMPARE(Conta("MESA"), 0);
    }

    // The items add up as the dialog adds them - a comanda's rows of one receipt line
    // together before rounding, weighed quantities to the cent - and such a sale is
    // recorded; the dialog's totals are written down here, not recomputed.
    void somaComoODialogo_data()
    {
        QTest::addColumn<QStringList>("linhas");  // "quant x price"
        QTest::addColumn<QString>("somaItens");
        QTest::newRow("one receipt line of two rows: 0,250 x 2,50")
            << QStringList{"0,125 x 2,5", "0,125 x 2,5"} << "0,63";
        QTest::newRow("weighed 0,455 x 21,90") << QStringList{"0,455 x 21,9"} << "9,96";
        QTest::newRow("at the launch's bound") << QStringList{"9999,999 x 1"} << "10000,00";
        QTest::newRow("free item") << QStringList{"1 x 0", "1 x 20"} << "20,00";
    }
    void somaComoODialogo()
    {
        QFETCH(QStringList, linhas);
        QFETCH(QString, somaItens);
        DB_FIXTURE(fx);
        Venda v = Fixture(fx.logon());
        fx.logon().Executa("delete from MESA");
        v.itens.clear();
        for (const QString& l : linhas) {
            const QStringList c = l.split(' ');
            v.itens << Linha(fx.logon(), "000012", "PICANHA", qPrintable(c[0]), qPrintable(c[2]), 7);
        }
        TotaisDosItens(v);
        QCOMPARE(v.totais.somaItens.Format(2), somaItens);
        const ResultadoVenda r = RegistraVenda(v);
        QVERIFY2(r.Ok(), qPrintable(r.mensagem));
        QCOMPARE(Decimal::FromVariant(fx.logon().Valor("select VALOR from FATURA")), v.totais.aPagar);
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
