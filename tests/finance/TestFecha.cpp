#include "closing/ComandaOps.h"
#include "closing/FormFecComDados.h"
#include "closing/FormPagaantes.h"
#include "closing/ItensComanda.h"
#include "closing/RegistroVenda.h"
#include "closing/Totais.h"
#include "finance/Fechamento.h"
#include "finance/FormDesp.h"
#include "finance/FormFecMes.h"
#include "finance/FormFecha.h"
#include "finance/FormSangria.h"
#include "foundation/Shared.h"
#include "service/ComandaFixture.h"
#include "service/Lancamento.h"
#include "service/VendaBalcao.h"
#include "platform/Dialogs.h"
#include "support/DbFixture.h"
#include "support/CasosCentavo.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

namespace {

// A fixture step that must succeed (kept out of Q_ASSERT: release builds drop it).
void Exige(bool ok)
{
    if (!ok)
        qFatal("fixture step failed");
}

Decimal V(const char* s) { return *Decimal::ParseAny(QString::fromLatin1(s)); }

// A label and a value as the report's summary lines hold them: 25 + 9 columns.
QString L(const QString& rotulo, const QString& valor) { return rotulo.leftJustified(25, u' ', true) + valor.rightJustified(9); }
QString Traco() { return QString(36, u'-'); }
QString Igual() { return QString(36, u'='); }

void Empresa()
{
    CodImpNormal.clear();
    NomeEmpresa = QStringLiteral("BAR DO ZE");
    EnderecoEmpresa = QStringLiteral("RUA A, 1");
    CidadeEmpresa = QStringLiteral("SANTOS");
    EstadoEmpresa = QStringLiteral("SP");
}

qint64 ItemMesa(TLogon& l, const QString& codigo, const QString& nome, const char* quant, const char* valor)
{
    const qint64 id = l.GeraId("MESA");
    l.Executa("insert into MESA (ID, IDMESA, MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
              "values (?, 0, '000005', ?, ?, ?, '0', ?, 7)",
              {id, SqlDecimal(V(quant)), codigo, nome, SqlDecimal(V(valor))});
    return id;
}

// Comanda `mesa` read for its closing on terminal 2 on 05/03/24, by waiter 7, and
// the totals' entry of its items and advance; payments and fees are the caller's.
std::pair<Venda, EntradaTotais> ComandaParaFechar(TLogon& l, const QString& mesa)
{
    const ComandaFechamento cf = LeComandaFechamento(mesa, l);
    Venda v;
    v.mesa = mesa;
    v.idCabMesa = cf.id;
    v.legenda = mesa + " - CONSUMIDOR";
    v.itens = cf.itens;
    v.vendedor = 7;
    v.terminal = "02";
    v.data = QDate(2024, 3, 5);
    v.pagamentoAnti = cf.pagamentoAnti;
    EntradaTotais e;
    for (const ItemVenda& i : v.itens)
        e.itens << ItemTotal{i.quant, i.valor};
    e.adiantamento = cf.adiantamento;
    return {v, e};
}

struct Periodo {
    QString comanda, balcao;  // the receipt numbers
};

// Period 7 on terminal 2, every row written by the recorders that write it in
// service: comanda 000005 (2 PICANHA, 3 REFRIGERANTE of which one deleted, 10,00
// paid in advance by card, 10 % service, couvert 3,00 for 2 people, 60,00 cash),
// a counter sale (2 AGUA and 1 PICANHA less 1,50, 20,00 cash and 5,50 on account),
// a withdrawal of 15,00, a top-up of 50,00, an expense of 12,30; on terminal 3 an
// expense and two titles settled in period 7.
Periodo Semeia(TLogon& l)
{
    SemeiaComanda(l);
    Empresa();
    l.Executa("insert into CONTDATA (ID, CAIXA, DATA, ABERTURA, OPERADOR) values (GEN_ID(CONTCAIXA, 1), 7, "
              "'2024-03-05', 100, 'ANA')");
    l.Executa("delete from FORMAPAGA");  // this test's own forms, 01 included
    for (const char* f : {"1, 'Dinheiro', 'S'", "2, 'Cartao', 'S'", "3, 'Fiado', 'N'", "4, 'Cheque', 'S'"})
        l.Executa(QString("insert into FORMAPAGA (CD, NOME, BX) values (%1)").arg(f));
    l.Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS, 1), 3, 'CARNES')");
    l.Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS, 1), 5, 'BEBIDAS')");
    l.Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLASSE) values ('000020', 'REFRIGERANTE', 5, 5)");
    l.Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLASSE) values ('000030', 'AGUA', 3.5, 9)");
    l.Executa("insert into CLIENTES (CODIGO, NOME) values (5, 'MARIA')");

    ItemMesa(l, "000012", "PICANHA", "2", "20");
    ItemMesa(l, "000020", "REFRIGERANTE", "3", "5");
    QList<GrupoExclusao> grupos = LeGruposExclusao("000005", l);
    for (GrupoExclusao& g : grupos)
        if (g.Codigo() == "000020")
            g.quant = Decimal::FromInt(1);
    Exige(ExcluiItens(grupos, "ERRO", "ANA", l).estado == ExclusaoItens::Gravada);
    Exige(GravaAntecipado("000005", V("10"), "02 Cartao", l).estado == Antecipacao::Gravada);

    auto [v, e] = ComandaParaFechar(l, "000005");
    v.pagamentos = {{1, "Dinheiro", V("60"), "S"}};
    e.percentualServico = V("10");
    e.couvertPorPessoa = V("3");
    e.pessoas = 2;
    e.pagamentos = v.pagamentos;
    v.totais = CalculaTotais(e);
    const ResultadoVenda rc = RegistraVenda(v, l);
    Exige(rc.Ok());

    Balcao::DadosVenda d;
    d.itens = {Balcao::ItemBalcao{"000030", V("2"), V("3.5"), "AV000001", "AGUA", "0"},
               Balcao::ItemBalcao{"000012", V("1"), V("20"), "AV000001", "PICANHA", "0"}};
    d.pagamentos = {{1, "Dinheiro", V("20"), "S"}, {3, "Fiado", V("5.5"), "N"}};
    d.desconto = V("1.5");
    d.cliente = "1";
    d.terminal = "02";
    d.data = QDate(2024, 3, 5);
    d.vendaBalcao = "N";
    const ResultadoVenda rb = RegistraVenda(Balcao::MontaVendaBalcao(d), l);
    Exige(rb.Ok());

    Exige(Sangria::Grava(l, {7, "02", V("15"), 1, "TROCO BANCO"}).isEmpty());
    Exige(Sangria::Grava(l, {7, "02", V("50"), 2, "REFORCO"}).isEmpty());
    Despesas::Despesa gas{std::nullopt, 7, "02", QDate(2024, 3, 5), "GAS", V("12.3"), 1};
    Exige(Despesas::Grava(l, gas).isEmpty());
    Despesas::Despesa outro{std::nullopt, 7, "3", QDate(2024, 3, 5), "GELO", V("4"), 1};
    Exige(Despesas::Grava(l, outro).isEmpty());
    l.Executa("insert into RECARQ (ID, DUPLICATA, CODIGO, EMISSAO, VALOR, VALOR3, JUROS, CAIXABAIXA, TERMINAL) "
              "values (GEN_ID(RECARQ, 1), '03-000001', 5, '2024-02-10', 40, 0, 2, 7, 3)");
    l.Executa("insert into RECARQ (ID, DUPLICATA, CODIGO, EMISSAO, VALOR, VALOR3, JUROS, CAIXABAIXA, TERMINAL) "
              "values (GEN_ID(RECARQ, 1), '03-000002', 5, '2024-02-12', 40, 35, 0, 7, 3)");
    return {QString::number(rc.numero), QString::number(rb.numero)};
}

QStringList Relatorio(TLogon& l, int caixa, const QString& terminal, const Fechamento::Opcoes& o)
{
    const Fechamento::Cabecalho c{NomeEmpresa, EnderecoEmpresa, CidadeEmpresa, EstadoEmpresa,
                                  QString::number(caixa), terminal};
    return Fechamento::Monta(Fechamento::Le(l, caixa, terminal.toInt()), o, c);
}

// Compares line by line, naming the first line that differs.
void Compara(const QStringList& real, const QStringList& esperado)
{
    for (int i = 0; i < qMin(real.size(), esperado.size()); ++i)
        QVERIFY2(real[i] == esperado[i], qPrintable(QString("line %1: [%2] expected [%3]").arg(i).arg(real[i], esperado[i])));
    QCOMPARE(real.size(), esperado.size());
}

QStringList Cabecalho(const QString& caixa, const QString& data, const QString& operador)
{
    return {"MOVIMENTO DO CAIXA", QString(32, u'='), "BAR DO ZE", "RUA A, 1", "SANTOS Estado.:SP  term:02",
            "Cx.:" + caixa + " Data..:" + data, "Operador:" + operador, Traco(), "Produtos               Qtd   Total",
            Traco()};
}

QString SubTotal(const QString& v) { return QString(15, u' ') + "sub-total  " + v.rightJustified(8); }

}  // namespace

class TestFecha : public QObject {
    Q_OBJECT
private slots:
    void init() { Empresa(); }

    // The night's report agrees to the cent with what the recorders wrote.
    void relatorioDoPeriodo()
    {
        DB_FIXTURE(fx);
        const Periodo p = Semeia(fx.logon());
        Fechamento::Opcoes o;
        o.completo = true;
        o.cancelamentos = true;
        QStringList esperado = Cabecalho("0000007", "05/03/24", "ANA");
        esperado << "CARNES" << "PICANHA                3,0   60,00" << SubTotal("60,00") << " "
                 << "BEBIDAS" << "REFRIGERANTE           2,0   10,00" << SubTotal("10,00") << " "
                 << "Grupo nao informado" << "AGUA                   2,0    7,00" << SubTotal("7,00") << " " << Traco()
                 << L("Total", "77,00") << ""
                 << L("Ttl Taxa Entrega ", "0,00") << L("Ttl Taxa Servico ", "5,00") << L("Ttl Couver/Show  ", "6,00")
                 << QString(24, u' ') + "------------" << L("Total taxas", "11,00") << L("Total geral", "88,00") << ""
                 << "Recebimentos" << Traco() << L("Cartao", "10,00") << L("Fiado", "5,50") << L("Dinheiro ", "71,00")
                 << QString(24, u' ') + "------------" << L("Total", "86,50") << ""
                 << "Fechamento do Caixa" << L("Rec vendas dinheiro", "71,00") << L("Reforço Caixa(+)", "50,00")
                 << L("Despesas(-)", "12,30") << L("Sangria Caixa(-)", "15,00") << L("Fundo de Caixa(+) ", "100,00")
                 << L("Total c/Reserva", "193,70") << "" << ""
                 << QString("Descontos").leftJustified(25) << Igual() << L("notas", "").left(25) + "Valor" << Igual()
                 << L(p.balcao, "1,50") << Igual() << L("Total", "1,50") << ""
                 << QString("Desp Gerais").leftJustified(25) << Igual() << L("Historico", "").left(25) + "Valor" << Igual()
                 << L("GAS", "12,30") << Igual() << L("Ttl das Despesas", "12,30") << ""
                 << "Duplicata      Vencim       Valor" << Igual()
                 << "MARIA        - 10/02/24" + QString("42,00").rightJustified(11)
                 << "MARIA        - 12/02/24" + QString("35,00").rightJustified(11) << Igual()
                 << QString(25, u' ') + QString("77,00").rightJustified(9)
                 << " " << "Cancelamentos " << Igual() << "ANA";
        const QString acao = Linhas("select ACAO from LOG").value(0);
        QVERIFY(!acao.isEmpty());
        esperado << acao.left(36) << Igual();
        Compara(Relatorio(fx.logon(), 7, "02", o), esperado);

        // The summary leaves out the product and group lines, but not the sub-total.
        const QStringList resumido = Relatorio(fx.logon(), 7, "02", {});
        const int total = int(resumido.indexOf(L("Total", "77,00")));
        QVERIFY(total > 0);
        QCOMPARE(resumido.mid(10, total - 10), (QStringList{SubTotal("77,00"), " "}));
        QVERIFY(!resumido.contains("Cancelamentos "));

        // Terminal 3 sees its own expense, none of terminal 2's sales, and the same titles.
        const QStringList t3 = Relatorio(fx.logon(), 7, "03", {});
        QVERIFY(t3.contains(L("GELO", "4,00")));
        QVERIFY(t3.contains(L("Total", "0,00")));
        QVERIFY(t3.contains(QString(25, u' ') + QString("77,00").rightJustified(9)));
    }

    // No advance is lost from the report: one above a bill whose items were deleted
    // after it counts under its form with the excess as cash change, and a comanda
    // deleted with its advance counts it taken and given back in cash.
    void adiantamentos()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        SemeiaComanda(l);
        l.Executa("delete from FORMAPAGA");
        for (const char* f : {"1, 'Dinheiro', 'S'", "2, 'Cartao', 'S'"})
            l.Executa(QString("insert into FORMAPAGA (CD, NOME, BX) values (%1)").arg(f));
        NumTerminal = "02";
        DataCaixaAtual = "05/03/24";
        ItemMesa(l, "000012", "PICANHA", "2", "20");
        Exige(GravaAntecipado("000005", V("30"), "02 Cartao", l).estado == Antecipacao::Gravada);
        QList<GrupoExclusao> grupos = LeGruposExclusao("000005", l);
        grupos[0].quant = Decimal::FromInt(1);
        Exige(ExcluiItens(grupos, "ERRO", "ANA", l).estado == ExclusaoItens::Gravada);
        auto [v, e] = ComandaParaFechar(l, "000005");
        v.totais = CalculaTotais(e);
        Exige(RegistraVenda(v, l).Ok());

        l.Executa("insert into CABMESA (MESA, VENDEDOR, STATUS, CLIENTE) values ('000006', 7, 0, 0)");
        l.Executa("insert into MESA (MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
                  "values ('000006', 1, '000012', 'PICANHA', '0', 20, 7)");
        Exige(GravaAntecipado("000006", V("15"), "02 Cartao", l).estado == Antecipacao::Gravada);
        Exige(ExcluiComanda("000006", "DESISTIU", "ANA", V("15"), l).estado == Exclusao::Excluida);

        const QStringList r = Relatorio(l, 7, "02", {});
        const qsizetype i = r.indexOf("Recebimentos");
        QVERIFY(i > 0);
        Compara(r.mid(i, 10), {"Recebimentos", Traco(), L("Cartao", "45,00"), L("Dinheiro ", "-25,00"),
                               QString(24, u' ') + "------------", L("Total", "20,00"), "", "Fechamento do Caixa",
                               L("Rec vendas dinheiro", "-25,00"), L("Fundo de Caixa(+) ", "0,00")});
        QVERIFY(r.contains(L("Total geral", "20,00")));
    }

    // Two lines per product: code and name, then quantity x price x value; a "#"
    // after the first character ends the text.
    void duasLinhas()
    {
        Fechamento::Dados d;
        d.estoque = {{"000012", "", V("2"), V("20")}, {"000044", "", V("1"), V("1.5")}};
        d.produtos.insert("000012", {"PICANHA#NOVA", 3});
        d.produtos.insert("000044", {QString("X").repeated(50), 3});
        d.grupos.insert(3, "CARNES");
        Fechamento::Opcoes o;
        o.completo = o.duasLinhas = true;
        const QStringList r = Fechamento::Monta(d, o, {"E", "", "", "", "1", "1"});
        const QStringList esperado{"Codigo/Produtos                   ",
                                   "        Qtd      Valor       Total",
                                   Traco(),
                                   "CARNES",
                                   "000012 PICANHA",
                                   "         2,0 x    20,00 x    40,00",
                                   " ",
                                   "000044 " + QString("X").repeated(29),
                                   QString("X").repeated(21),
                                   "         1,0 x     1,50 x     1,50",
                                   " ",
                                   SubTotal("41,50"),
                                   " ",
                                   Traco()};
        QCOMPARE(r.mid(8, esperado.size()), esperado);
    }

    // A weighed line's value rounds once to the cent, and the sub-total, the
    // products total and "Total geral" add the printed values.
    void valorDaLinha_data() { TabelaCentavo(); }
    void valorDaLinha()
    {
        QFETCH(QString, quant);
        QFETCH(QString, preco);
        QFETCH(QString, valor);
        Fechamento::Dados d;
        d.estoque = {{"000012", "", V(qPrintable(quant)), V(qPrintable(preco))}, {"000044", "", V("1"), V("10")}};
        d.produtos.insert("000012", {"PICANHA", 3});
        d.produtos.insert("000044", {"FAROFA", 3});
        d.grupos.insert(3, "CARNES");
        Fechamento::Opcoes o;
        o.completo = true;
        const QStringList r = Fechamento::Monta(d, o, {"E", "", "", "", "1", "1"});
        const QString soma = (*Decimal::Parse(valor) + V("10")).Format(2);
        const QString linha = r.value(r.indexOf("CARNES") + 1);
        QVERIFY2(linha.startsWith("PICANHA") && linha.endsWith(valor.rightJustified(8)), qPrintable(linha));
        QVERIFY2(r.contains(SubTotal(soma)), qPrintable(r.join('\n')));
        QVERIFY(r.contains(L("Total", soma)));
        QVERIFY(r.contains(L("Total geral", soma)));
    }

    // Which stock rows fall into one line, its name and its group.
    void linhasProduto_data()
    {
        QTest::addColumn<QStringList>("linhas");  // code|history|quantity|price per row
        QTest::addColumn<QStringList>("esperado");  // code|name|quantity|price|group per line
        QTest::newRow("same code and price merge")
            << QStringList{"000012||2|20", "000012||1|20"} << QStringList{"000012|PICANHA|3|20|3"};
        QTest::newRow("another price, another line")
            << QStringList{"000012||2|20", "000012||1|18"}
            << QStringList{"000012|PICANHA|2|20|3", "000012|PICANHA|1|18|3"};
        QTest::newRow("same cents merge") << QStringList{"000012||1|20.004", "000012||1|19.996"}
                                          << QStringList{"000012|PICANHA|2|20.004|3"};
        QTest::newRow("deleted item nets out")
            << QStringList{"000012||3|20", "000012||-1|20"} << QStringList{"000012|PICANHA|2|20|3"};
        QTest::newRow("blank code: history is code and name, group 0")
            << QStringList{"|CONSUMACAO|0|15", "|CONSUMACAO|0|15", "|OUTRA|1|15"}
            << QStringList{"CONSUMACAO|CONSUMACAO|0|15|0", "OUTRA|OUTRA|1|15|0"};
        QTest::newRow("unknown product: history names it")
            << QStringList{"999999|Cli: 1   Valor: 4|1|4"} << QStringList{"999999|Cli: 1   Valor: 4|1|4|0"};
        QTest::newRow("fraction: group of the first flavour")
            << QStringList{"/101/000044/|1/2 A 1/2 B|1|40"} << QStringList{"/101/000044/|1/2 A 1/2 B|1|40|7"};
        QTest::newRow("fraction of a word flavour")
            << QStringList{"/ PIZ /000044/|1/2 A 1/2 B|1|40"} << QStringList{"/ PIZ /000044/|1/2 A 1/2 B|1|40|9"};
        QTest::newRow("product without a name") << QStringList{"000055|SEM NOME|1|2"}
                                                << QStringList{"000055|SEM NOME|1|2|3"};
        // The size is what the sale row stored, whatever the price says.
        QTest::newRow("two sizes at one price stay apart")
            << QStringList{"000012|GRANDE  PICANHA|1|20", "000012|MEDIA  PICANHA|2|20", "000012|GRANDE  PICANHA|1|20"}
            << QStringList{"000012|GRANDE  PICANHA|2|20|3", "000012|MEDIA  PICANHA|2|20|3"};
        QTest::newRow("counter's name, the register's name")
            << QStringList{"000012|GRANDE-CHURRASCO|1|20"} << QStringList{"000012|GRANDE  PICANHA|1|20|3"};
        QTest::newRow("half-and-halves of two sizes")
            << QStringList{"/101/000044/|GRANDE  1/2 A 1/2 B|1|52.4", "/101/000044/|MEDIA  1/2 A 1/2 B|1|47.4"}
            << QStringList{"/101/000044/|GRANDE  1/2 A 1/2 B|1|52.4|7", "/101/000044/|MEDIA  1/2 A 1/2 B|1|47.4|7"};
        // The key is the text of the code and the cents: one whose code and price
        // spell another's joins it; a negative price is a line of its own.
        QTest::newRow("keys compared as texts")
            << QStringList{"00001|A|1|2", "0000120|B|1|0", "000012|X|1|-20", "000012|X|2|20"}
            << QStringList{"00001|A|2|2|0", "000012|PICANHA|1|-20|3", "000012|PICANHA|2|20|3"};
        QTest::newRow("no size stored, none named")
            << QStringList{"000012|Cli: 5   Valor: 20|1|20", "000012|GIGANTE  PICANHA|1|20"}
            << QStringList{"000012|PICANHA|2|20|3"};
    }
    void linhasProduto()
    {
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, esperado);
        Fechamento::Dados d;
        d.produtos.insert("000012", {"PICANHA", 3});
        d.produtos.insert("000101", {"CALABRESA", 7});
        d.produtos.insert("PIZ", {"PIZZA", 9});
        d.produtos.insert("000055", {"  ", 3});
        d.tamanhos = QStringList{"2 MEDIA", "3 GRANDE"};
        for (const QString& s : linhas) {
            const QStringList c = s.split(u'|');
            // Quantities and prices as the database hands them, with the SQL point.
            d.estoque << Fechamento::LinhaEstoque{c[0], c[1], Decimal::ParseSql(c[2]).value(),
                                                  Decimal::ParseSql(c[3]).value()};
        }
        QStringList r;
        for (const Fechamento::LinhaProduto& p : Fechamento::LinhasProduto(d))
            r << QStringList{p.codigo, p.nome, p.quant.FormatTrim(), p.preco.ToSql().remove(QRegularExpression("\\.?0+$")),
                             QString::number(p.grupo)}
                     .join(u'|');
        QCOMPARE(r, esperado);
    }

    // A year's kinds are merged in runs: a line met again runs later still adds to
    // its first place, the lines keep the order first met within their groups,
    // and the printed values add up to the total.
    void muitasLinhas()
    {
        Fechamento::Dados d;
        const int kinds = 20011, codigos = 9001;
        for (int c = 0; c < codigos; ++c)
            d.produtos.insert(QStringLiteral("%1").arg(c, 6, 10, QLatin1Char('0')), {QStringLiteral("P%1").arg(c), c % 3});
        for (int i = 0; i < kinds; ++i)
            d.estoque << Fechamento::LinhaEstoque{QStringLiteral("%1").arg(i % codigos, 6, 10, QLatin1Char('0')), "H",
                                                  V("1"), V("0.5")};
        const QList<Fechamento::LinhaProduto> linhas = Fechamento::LinhasProduto(d);
        QCOMPARE(linhas.size(), codigos);
        for (int c = 0; c < codigos; ++c) {
            QCOMPARE(linhas[c].nome, QStringLiteral("P%1").arg(c));
            QCOMPARE(linhas[c].quant, V(c < kinds - 2 * codigos ? "3" : "2"));
        }
        Fechamento::Opcoes o;
        o.completo = true;
        const QStringList r = Fechamento::Monta(d, o, {"E", "", "", "", "1", "1"});
        // Group 0 prints no heading: the first one is group 1's.
        const qsizetype grupo1 = r.indexOf("Grupo nao informado");
        QVERIFY(grupo1 > 0);
        QCOMPARE(r.count("Grupo nao informado"), 2);
        QCOMPARE(r.mid(grupo1 + 1, 2), QStringList({"P1                     3,0    1,50", "P4                     3,0    1,50"}));
        Decimal soma;
        for (const QString& l : r)
            if (l.size() > 1 && l[0] == u'P' && l[1].isDigit())
                soma += Decimal::ParseSql(l.mid(26).trimmed().replace(u',', u'.')).value();
        QCOMPARE(soma, V("10005.50"));
        QVERIFY(r.contains(L("Total", "10.005,50")));
    }

    // Pizzas launched by size, whole and half-and-half, closed by the recorder:
    // the report names each line with the size stored at the launch, also after
    // the size prices changed (a price no longer tells the size).
    void tamanhosComoLancados()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        SemeiaComanda(l);
        fx.Write("bares/setup.INI", SetupCozinha());
        for (const char* p : {"'000040', 'CALABRESA', 47.5, 60, 52.5, 28", "'000041', 'MUSSARELA', 47.3, 60, 52.3, 28"})
            l.Executa(QString("insert into PRODUTOS (CODIGO, NOME, VALOR, VFAMILIA, VGRANDE, VPEQUENA, CLAS, CLASSE) "
                              "values (%1, '0', 4)").arg(p));
        int segundo = 0;
        const auto lanca = [&](const QString& codigo, const QString& tamanho, const QString& valor) {
            ItemComanda i;
            i.mesa = "000005";
            i.garcom = "7";
            i.codigo = codigo;
            i.quantidade = "1";
            i.valor = valor;
            i.cozinha = "0";
            i.tamanho = tamanho;
            i.nome = codigo.startsWith('/') ? DescricaoFracaoDigitada(codigo) : QString("CALABRESA");
            if (!codigo.startsWith('/'))
                i.produto = LeProduto(codigo);
            const ResultadoLancamento r = ConfirmaItem(i, {7, QDateTime(QDate(2024, 3, 5), QTime(20, 0, ++segundo))});
            Exige(r.lancado);
        };
        lanca("/40/41/", "3 GRANDE", "52,40");
        lanca("/40/41/", "2 MEDIA", "47,40");
        lanca("/40/41/", "4 PEQUENA", "28,00");
        lanca("000040", "3 GRANDE", "52,50");
        lanca("000040", "4 PEQUENA", "28,00");
        lanca("000040", "4 PEQUENA", "28,00");

        auto [v, e] = ComandaParaFechar(l, "000005");
        v.pagamentos = {{1, "Dinheiro", CalculaTotais(e).aPagar, "S"}};
        e.pagamentos = v.pagamentos;
        v.totais = CalculaTotais(e);
        Exige(RegistraVenda(v, l).Ok());
        // Today every size costs the same.
        l.Executa("update PRODUTOS set VALOR = 30, VFAMILIA = 30, VGRANDE = 30, VPEQUENA = 30");

        Fechamento::Opcoes o;
        o.completo = o.duasLinhas = true;
        const QStringList r = Relatorio(l, 7, "02", o);
        // A name over 38 characters goes on in a second line.
        const QStringList nomes{"/40/41/ GRANDE  1/2-CALABRESA 1/2-MU", "/40/41/ MEDIA  1/2-CALABRESA 1/2-MUS",
                                "/40/41/ PEQUENA  1/2-CALABRESA 1/2-M", "000040 GRANDE  CALABRESA",
                                "000040 PEQUENA  CALABRESA"};
        const QStringList valores{"         1,0 x    52,40 x    52,40", "         1,0 x    47,40 x    47,40",
                                  "         1,0 x    28,00 x    28,00", "         1,0 x    52,50 x    52,50",
                                  "         2,0 x    28,00 x    56,00"};
        for (int i = 0; i < nomes.size(); ++i) {
            const qsizetype n = r.indexOf(nomes[i]);
            QVERIFY2(n >= 0, qPrintable(nomes[i] + "\n" + r.join('\n')));
            QCOMPARE(r.value(n + (nomes[i].size() >= 36 ? 2 : 1)), valores[i]);
        }
    }

    // A closed cash (period 0) prints headings and zero totals; a period without
    // its CONTDATA row takes the date of its first stock row and no operator.
    void periodoSemMovimento()
    {
        DB_FIXTURE(fx);
        const QStringList r = Relatorio(fx.logon(), 0, "02", {});
        Compara(r.mid(0, 14), Cabecalho("0000000", "", "") << L("Total", "0,00") << "" << L("Ttl Taxa Entrega ", "0,00")
                                                              << L("Ttl Taxa Servico ", "0,00"));
        QVERIFY(r.contains(L("Fundo de Caixa(+) ", "0,00")));
        QVERIFY(r.contains(L("Total c/Reserva", "0,00")));
        for (const char* ausente : {"Reforço Caixa(+)", "Despesas(-)", "Sangria Caixa(-)"})
            QVERIFY(!r.join('\n').contains(ausente));

        fx.logon().Executa("insert into ESTFIC (ID, CODIGO, DATA, ENTRADA, CAIXA, TERMINAL) "
                           "values (GEN_ID(ESTFIC, 1), '000012', '2024-04-02', 5, 9, 2)");
        const QStringList s = Relatorio(fx.logon(), 9, "02", {});
        QCOMPARE(s[5], QString("Cx.:0000009 Data..:02/04/24"));
        QCOMPARE(s[6], QString("Operador:"));
    }

    // Fees and takings of many rows: each kind summed (an empty value adds
    // nothing), each discount its own line in the order written, a title's number
    // read from its first two characters after leading blanks, and numbers that
    // name no form of payment counted nowhere.
    void somasDoPeriodo()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        l.Executa("delete from FORMAPAGA");
        for (const char* f : {"1, 'Dinheiro', 'S'", "2, 'Cartao', 'S'"})
            l.Executa(QString("insert into FORMAPAGA (CD, NOME, BX) values (%1)").arg(f));
        for (const char* s : {"1, 2.5, null", "6, 1, 12", "1, 3.25, null", "2, null, null", "9, 1, null", "3, 40, null",
                              "6, 0.5, 7", "6, 0.25, 12"})
            l.Executa(QString("insert into SERVICO (ID, TIPO, VALOR, CONTROLE, CAIXA, TERMINAL) "
                              "values (GEN_ID(OUTROS, 1), %1, 9, 1)").arg(s));
        for (const char* r : {"' 02-5', 10, null", "'02-6', 5, 0.5", "'2-7', 100, 0", "'99-1', 100, 0", "'01-1', 4, 0",
                              "null, 100, 0", "'01-2', -1.25, 0"})
            l.Executa(QString("insert into RECARQ (ID, DUPLICATA, VALOR, JUROS, CAIXA, TERMINAL) "
                              "values (GEN_ID(RECARQ, 1), %1, 9, 1)").arg(r));
        const QStringList r = Relatorio(l, 9, "01", {});
        const qsizetype taxas = r.indexOf(L("Ttl Taxa Entrega ", "1,00"));
        QVERIFY2(taxas > 0, qPrintable(r.join('\n')));
        Compara(r.mid(taxas, 14), {L("Ttl Taxa Entrega ", "1,00"), L("Ttl Taxa Servico ", "5,75"),
                                   L("Ttl Couver/Show  ", "0,00"), QString(24, u' ') + "------------",
                                   L("Total taxas", "6,75"), L("Total geral", "6,75"), "", "Recebimentos", Traco(),
                                   L("Cartao", "15,50"), L("Dinheiro ", "2,75"), QString(24, u' ') + "------------",
                                   L("Total", "18,25"), ""});
        const qsizetype descontos = r.indexOf(QString("Descontos").leftJustified(25));
        QVERIFY(descontos > 0);
        Compara(r.mid(descontos + 4, 5),
                {L("12", "1,00"), L("7", "0,50"), L("12", "0,25"), Igual(), L("Total", "1,75")});
    }

    // Every section reads one snapshot, begun before the first: a sale another
    // terminal commits while the report reads shows in none of them.
    void umaFotoDoPeriodo()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        auto outro = fx.OutroTerminal();
        bool vendeu = false;
        l.rastro = [&](const QString& sql, const QVariantList&) {
            if (vendeu || !sql.contains(QLatin1String("from ESTFIC")))
                return;
            vendeu = true;
            Transacao t(*outro);
            outro->Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CAIXA, TERMINAL) "
                           "values (GEN_ID(ESTFIC, 1), '000001', current_date, 'VENDA', 1, 10, 901, 9, 1)");
            outro->Executa("insert into SERVICO (ID, TIPO, VALOR, CONTROLE, CAIXA, TERMINAL) "
                           "values (GEN_ID(OUTROS, 1), 1, 1, 901, 9, 1)");
            outro->Executa("insert into RECARQ (ID, DUPLICATA, VALOR, JUROS, NFISCAL, CAIXA, TERMINAL) "
                           "values (GEN_ID(RECARQ, 1), '01-901', 11, 0, 901, 9, 1)");
            t.Commit();
        };
        const Fechamento::Dados d = Fechamento::Le(l, 9, 1);
        l.rastro = nullptr;
        QVERIFY(vendeu);
        QCOMPARE(d.estoque.size(), 0);
        QCOMPARE(d.servicos.size(), 0);
        QCOMPARE(d.recebimentos.size(), 0);
        // The sale is there for the next report.
        const Fechamento::Dados depois = Fechamento::Le(l, 9, 1);
        QCOMPARE(depois.estoque.size(), 1);
        QCOMPARE(depois.servicos.size(), 1);
        QCOMPARE(depois.recebimentos.size(), 1);
    }

    // The window: the period lock, the terminal and period fields repaired, the
    // payment printer's route, and "Imprimir" enabled again afterwards.
    void janela()
    {
        DB_FIXTURE(fx);
        Semeia(fx.logon());
        NumTerminal = "02";
        fx.Write("bares/setup.INI", SetupCozinha({{15, "Nao Imprimir"}}));
        {
            TFormFecha f;
            QCOMPARE(f.Edit1->text(), QString("7"));
            QCOMPARE(f.Edit6->text(), QString("S"));
            f.Edit6->setText("C");
            f.FormShow();
            QVERIFY(!f.Edit1->isEnabled());
            QVERIFY(!f.SpeedButton1->isEnabled());
            f.Edit17->setText("X");
            f.BitBtn2Click();
            QCOMPARE(f.Edit17->text(), QString("02"));
            QVERIFY(f.BitBtn2->isEnabled());
            QVERIFY(f.imptexto.Lines.contains(L("Total c/Reserva", "193,70")));
        }
        fx.Write("bares/Bares.INI", {"", "", " N "});
        TFormFecha f;
        QCOMPARE(f.Edit6->text(), QString("N"));
        f.FormShow();
        QVERIFY(f.Edit1->isEnabled());
        f.Edit1->setText("");
        f.BitBtn2Click();
        QCOMPARE(f.Edit1->text(), QString("0"));
        QVERIFY(f.imptexto.Lines.contains("Cx.:0000000 Data..:"));
    }

    // The revenue of a range of periods adds up to the closing report's receipts and
    // fees; a period with fees only keeps its own date; an empty one shows no line.
    void faturamentoPorPeriodo()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Semeia(l);
        l.Executa("insert into CONTDATA (ID, CAIXA, DATA) values (GEN_ID(CONTCAIXA, 1), 8, '2024-03-06')");
        l.Executa("insert into CONTDATA (ID, CAIXA, DATA) values (GEN_ID(CONTCAIXA, 1), 9, '2024-03-07')");
        l.Executa("insert into SERVICO (ID, DATA, TIPO, CAIXA, VALOR, TERMINAL) "
                  "values (GEN_ID(OUTROS, 1), '2024-03-07', 2, 9, 4.5, 2)");
        const QList<FaturamentoCaixa> linhas = LeFaturamento(l, 7, 10, "01 Dinheiro");
        ImpTexto t;
        TextoFaturamento(t, linhas, "7", "10", "01 Dinheiro", true);
        const QString regra(38, u'-');
        QStringList esperado{"FATURAMENTO POR PERIODO", "BAR DO ZE", "RUA A, 1", "SANTOS  -  SP", "Caixas de :7 a 10", regra,
                             "Caixa  Data  Dinheiro     Total ", regra,
                             "7     05/03/24       71,00       86,50",
                             "9     07/03/24        0,00        0,00", regra,
                             "                     71,00       86,50",
                             "COUVER/TX SERVICO                15,50",
                             "                        --------------",
                             "TOTAL                            71,00", "", "",
                             "COUVER / TX SERVICO PERIODO", "Caixas de :7 a 10", regra,
                             "Caixa  Data  Couver      Tx Servico ", regra,
                             "7     05/03/24        6,00        5,00",
                             "9     07/03/24        4,50        0,00", regra,
                             "                     10,50        5,00", "", ""};
        for (int i = 0; i < 6; ++i)
            esperado << "";
        Compara(t.Lines, esperado);

        // The window: a last period below the first is refused; unticked preview and
        // printer mode 15 send nothing; ticked, the preview gets the text.
        fx.Write("bares/setup.INI", SetupCozinha({{15, "15"}}));
        PrintCapture cap;
        TFormFecMes f;
        QCOMPARE(f.ComboBox1->currentText(), QString("01 Dinheiro"));
        f.show();
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.Edit2);
        QTest::keyClick(f.Edit2, Qt::Key_Return);  // the last period goes to "Imprimir"
        QCOMPARE(f.focusWidget(), f.BotaoImprimir);
        f.Edit1->setText("9");
        f.Edit2->setText("7");
        {
            Dialogs::Script s;
            f.ImprimirClick();
            QCOMPARE(s.Notices(), QStringList{"O último caixa deve ser maior ou igual ao primeiro."});
        }
        QVERIFY(f.imptexto.Lines.isEmpty());
        f.Edit1->setText("7");
        f.Edit2->setText("7");
        f.CheckBox2->setChecked(false);
        f.ImprimirClick();
        QVERIFY(f.imptexto.Lines.contains("7     05/03/24       71,00       86,50"));
        QVERIFY(cap.jobs.isEmpty());
        f.CheckBox2->setChecked(true);
        f.ImprimirClick();
        QCOMPARE(cap.jobs.size(), 1);
        QCOMPARE(int(cap.Last().kind), int(PrintDevices::PrintJob::Preview));
    }
};

KESTROM_DB_TEST(TestFecha)
#include "TestFecha.moc"
