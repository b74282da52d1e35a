#include "EstoqueTeste.h"
#include "closing/RegistroVenda.h"
#include "closing/Totais.h"
#include "delivery/DeliveryTeste.h"
#include "delivery/FinalizaDelivery.h"
#include "finance/FormSangria.h"
#include "foundation/Acesso.h"
#include "foundation/Janelas.h"
#include "foundation/MenuPrincipal.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/PageReport.h"
#include "service/VendaBalcao.h"
#include "stock_reports/Auditoria.h"
#include "stock_reports/FormBalCen.h"
#include "stock_reports/FormBalCli.h"
#include "stock_reports/FormDeb.h"
#include "stock_reports/FormEstFor.h"
#include "stock_reports/FormFicCli.h"
#include "stock_reports/FormListAber.h"
#include "stock_reports/FormListSang.h"
#include "stock_reports/FormRelCou.h"
#include "foundation/Cadastro.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include "platform/PreviaRelatorio.h"
#include <QRegularExpression>
#include <QTest>

namespace {

Decimal V(const char* s) { return *Decimal::ParseAny(QString::fromLatin1(s)); }

void Exige(bool ok)
{
    if (!ok)
        qFatal("fixture step failed");
}

const QDate kDia(2024, 3, 5);

struct Dia {
    qint64 comanda = 10, balcao = 9, delivery = 0;
};

// One day of period 7 written by the real recorders: table 000005 for MARIA (5)
// with 2 X-BURGUER at 20 and 1 REFRI at 5, 10 % service and a couvert of 3 for 2,
// paid 30 by card and 30 in cash with 4,50 change (receipt 10); a counter sale to
// MARIA of 2 BATATA at 8 and 1 X-BURGUER at 18 on her account (receipt 9); a
// delivery to ANA (9876) of 2 X-BURGUER and a COMBO kit (REFRI + 2 BATATA).
// X-BURGUER (cost 2) and REFRI belong to supplier 3; 10 X-BURGUER came in on 01/03.
Dia Semeia(TLogon& l)
{
    SemeiaDelivery();
    NumTerminal = "02";
    EmpresaDeTeste();
    l.Executa("insert into CONTDATA (ID, CAIXA, DATA, ABERTURA, OPERADOR) values (GEN_ID(CONTCAIXA, 1), 7, "
              "'2024-03-05', 100, 'ANA')");
    l.Executa("insert into CLIENTES (ID, CODIGO, NOME) values (GEN_ID(CLIENTE, 1), 5, 'MARIA')");
    l.Executa("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO, CENDERECO, CIDADE, ESTADO, REF) values "
              "(GEN_ID(CLIENTE, 1), 9876, 'ANA', 'RUA B, 2', 'CENTRO', 'SALVADOR', 'BA', 'PERTO DA PRACA')");
    l.Executa("insert into VENDEDOR (CODIGO, NOME) values (7, 'JOAO')");
    l.Executa("update PRODUTOS set FORNECEDOR = 3 where CODIGO in ('000012', '000301')");
    l.Executa("update PRODUTOS set CUSTO = 2, MEDIO = 1.5 where CODIGO = '000012'");
    EstoqueTeste::Ficha("000012", QDate(2024, 3, 1), "10", "", "COMPRA");

    Dia d;
    l.Executa("insert into CABMESA (MESA, VENDEDOR, STATUS, CLIENTE) values ('000005', 7, 0, 5)");
    Venda v;
    v.mesa = "000005";
    v.legenda = "000005 - MARIA";
    for (const auto& [codigo, nome, quant, valor] :
         {std::tuple{"000012", "X-BURGUER", "2", "20"}, std::tuple{"000301", "REFRI", "1", "5"}}) {
        ItemVenda iv{l.GeraId("MESA"), codigo, nome, V(quant), V(valor), 7};
        l.Executa("insert into MESA (ID, IDMESA, MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
                  "values (?, 0, '000005', ?, ?, ?, '0', ?, 7)",
                  {iv.id, SqlDecimal(iv.quant), iv.codigo, iv.nomep, SqlDecimal(iv.valor)});
        v.itens << iv;
    }
    v.cliente = "5";
    v.nomeCliente = "MARIA";
    v.vendedor = 7;
    v.terminal = "02";
    v.data = kDia;
    v.numero = d.comanda;
    v.pagamentos = {{1, "Dinheiro", V("30"), "S"}, {2, "Cartao", V("30"), "S"}};
    EntradaTotais e;
    for (const ItemVenda& i : v.itens)
        e.itens << ItemTotal{i.quant, i.valor};
    e.percentualServico = V("10");
    e.couvertPorPessoa = V("3");
    e.pessoas = 2;
    e.pagamentos = v.pagamentos;
    v.totais = CalculaTotais(e);
    Exige(RegistraVenda(v, l).Ok());

    Balcao::DadosVenda b;
    b.itens = {Balcao::ItemBalcao{"000302", V("2"), V("8"), "AV000001", "BATATA", "0"},
               Balcao::ItemBalcao{"000012", V("1"), V("18"), "AV000001", "X-BURGUER", "0"}};
    b.pagamentos = {{3, "Fiado", V("34"), "N"}};
    b.cliente = "5";
    b.nomeCliente = "MARIA";
    b.terminal = "02";
    b.data = kDia;
    b.vendaBalcao = "N";
    Venda vb = Balcao::MontaVendaBalcao(b);
    vb.numero = d.balcao;
    Exige(RegistraVenda(vb, l).Ok());

    const qint64 p = CriaPedido(l, QTime(20, 15, 0));
    ItemDelivery x = ItemDe(p, "000012", "X-BURGUER", "2", "20");
    x.pedido.taxa = 5;
    x.pedido.vendedor = 3;
    Exige(LancaItemDelivery(x, l).id > 0);
    Exige(LancaItemDelivery(ItemDe(p, "000300", "COMBO", "1", "25"), l).id > 0);
    l.Executa("update deliped set recebido = 0, fp1 = 1 where id = ?", {p});
    const ResultadoFinalizacao r = FinalizaPedido(p, l, kDia);
    Exige(r.ok);
    d.delivery = r.venda.numero;
    return d;
}

QStringList Texto(BandReport r) { return ReportBands::TextoPlano(r); }

// The printed lines under the column captions, their non-empty cells joined by "|".
QStringList Corpo(const BandReport& r)
{
    QStringList out;
    for (const ReportBands::Linha& l : ReportBands::Executa(r)) {
        QStringList c = l.celulas;
        c.removeAll(QString());
        out << c.join(u'|');
    }
    return out;
}

// The caption of the per-form sums, which carry the charges and discounts the items do not.
const QString kRecebido = QStringLiteral("Recebido por forma de pagamento (produtos com serviço, couvert, entrega e descontos, menos o troco):");

QString Forma(const QString& nome, const QString& valor) { return nome.leftJustified(10) + ' ' + valor.rightJustified(8) + "  "; }

}  // namespace

class TestAuditoria : public QObject {
    Q_OBJECT
private slots:
    // The receipt listing: each receipt's items once whatever its titles (two
    // forms and the change), receipts in number order (9 before 10), the per-form
    // sums from the receivable rows, nothing written to FORMAPAGA. A code typed
    // twice in the register names its item by the first row, and only once.
    void recibos()
    {
        DB_FIXTURE(fx);
        const Dia d = Semeia(fx.logon());
        fx.logon().Executa("insert into PRODUTOS (ID, CODIGO, NOME) values (GEN_ID(PRODUTOS, 1), '000302', 'BATATA 2')");
        QCOMPARE(Linhas("select duplicata, cast(valor * 100 as integer) from recarq where nfiscal = 10 order by id"),
                 (QStringList{"01-000010|3000", "02-000010|3000", "01-000010|-450"}));
        TFormDeb f;
        QCOMPARE(f.ComboBox1->itemText(0), QStringLiteral("00 Todos "));
        QCOMPARE(f.ComboBox1->itemText(2), QStringLiteral("02 CARTAO"));
        f.Edit1->setText("5");
        f.Edit1Exit();
        QCOMPARE(f.Label2->text(), QStringLiteral("MARIA"));
        f.MaskEdit1->setText("05/03/24");
        f.MaskEdit2->setText("05/03/24");
        const BandReport r = f.Monta();
        const QStringList esperado{
            "Cupom :9 Emissao:05/03/24 Cliente:MARIA",
            "05/03/24|000302|BATATA|8,00|2,000|16,00",
            "05/03/24|000012|X-BURGUER|18,00|1,000|18,00",
            "TOTAL NOTA|34,00",
            "Cupom :10 Emissao:05/03/24 Cliente:MARIA",
            "05/03/24|000012|X-BURGUER|20,00|2,000|40,00",
            "05/03/24|000301|REFRI|5,00|1,000|5,00",
            "TOTAL NOTA|45,00",
            "TOTAL GERAL|79,00",
            kRecebido,
            Forma("DINHEIRO", "25,50") + Forma("CARTAO", "30,00") + Forma("FIADO", "34,00")};
        QCOMPARE(Corpo(r), esperado);
        QVERIFY(Texto(r).contains("PERIODO 05/03/24 a 05/03/24"));
        QCOMPARE(Linhas("select count(*) from formapaga where valor is not null"), QStringList{"0"});

        // One form: only the receipts with a title of it, and only its sum.
        f.ComboBox1->setCurrentIndex(2);
        const QStringList cartao = Corpo(f.Monta());
        QCOMPARE(cartao.first(), QStringLiteral("Cupom :10 Emissao:05/03/24 Cliente:MARIA"));
        QCOMPARE(cartao.last(), Forma("CARTAO", "30,00"));
        QVERIFY(!cartao.join('\n').contains("Cupom :9"));
        Q_UNUSED(d);
    }

    // The client movement: the summary adds quantity x price row by row and sits
    // where the product's latest sale is; the detailed one lists every row.
    void movimentoCliente_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("Sintético") << 1
                                   << QStringList{"7|05/03/24|REFRI|5,00|1,0|5,00",
                                                  "7|05/03/24|BATATA|8,00|2,0|16,00",
                                                  "7|05/03/24|X-BURGUER|18,00|3,0|58,00", "Total|79,00"};
        QTest::newRow("Analítico") << 0
                                   << QStringList{"7|05/03/24|X-BURGUER|20,00|2,0|40,00",
                                                  "7|05/03/24|REFRI|5,00|1,0|5,00",
                                                  "7|05/03/24|BATATA|8,00|2,0|16,00",
                                                  "7|05/03/24|X-BURGUER|18,00|1,0|18,00", "Total|79,00"};
    }
    void movimentoCliente()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, esperado);
        DB_FIXTURE(fx);
        Semeia(fx.logon());
        TFormFicCli f;
        f.Edit3->setText("5");
        QVERIFY(f.Edit3Exit());
        f.Edit1->setText("7");
        f.Edit2->setText("7");
        f.ComboBox1->setCurrentIndex(tipo);
        const BandReport r = f.Monta();
        QCOMPARE(Corpo(r), esperado);
        QVERIFY(Texto(r).contains("PRODUTO 5 - MARIA"));

        // One product only; an unknown client is told.
        f.Edit4->setText("000302");
        QCOMPARE(Corpo(f.Monta()).value(0), QStringLiteral("7|05/03/24|BATATA|8,00|2,0|16,00"));
        Dialogs::Script s;
        f.Edit3->setText("77");
        QVERIFY(!f.Edit3Exit());
        QCOMPARE(s.Notices(), QStringList{"       Cliente não Localizado        "});
    }

    // Running numbers order the lines as numbers: the tenth after the ninth.
    void dezLinhas()
    {
        DB_FIXTURE(fx);
        for (int i = 1; i <= 11; ++i)
            fx.logon().Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CLIENTE, CAIXA) "
                               "values (GEN_ID(ESTFIC, 1), '', ?, ?, 1, 1, ?, 5, 7)",
                               {QDate(2024, 3, i), QString("ITEM %1").arg(i, 2, 10, QChar('0')), i});
        Auditoria::FiltroCliente f;
        f.cliente = "5";
        f.caixaDe = f.caixaAte = 7;
        f.produto = "0";
        const ReportData d = Auditoria::MovimentoCliente(fx.logon(), f);
        QCOMPARE(d.Linhas(), 11);
        for (int i = 0; i < 11; ++i)
            QCOMPARE(d.Linha(i).Texto("NOME"), QString("ITEM %1").arg(i + 1, 2, 10, QChar('0')));
    }

    // Cover charges, exits per customer and movement by supplier of the same day.
    void estoqueEServicos()
    {
        DB_FIXTURE(fx);
        const Dia d = Semeia(fx.logon());

        TFormRelCou cou;
        cou.Edit1->setText("7");
        cou.Edit2->setText("7");
        const BandReport rc = cou.Monta();
        QCOMPARE(Corpo(rc), (QStringList{"7|05/03/24|10|COUVER / SHOWS|6,00", "Total|6,00"}));
        QVERIFY(Texto(rc).contains("Caixa do periodo de:7 a 7"));
        cou.Edit1->setText("8");
        cou.Edit2->setText("9");
        QCOMPARE(Corpo(cou.Monta()), QStringList{"Total|0,00"});

        TFormBalCli cli;
        const int maria = cli.ComboBox1->findText("000005  -  MARIA");
        QVERIFY(maria >= 0);
        cli.ComboBox1->setCurrentIndex(maria);
        cli.MaskEdit1->setText("05/03/24");
        cli.MaskEdit2->setText("05/03/24");
        cli.RadioGroup1->SetItemIndex(2);  // average cost
        const QStringList bc = Corpo(*cli.Monta());
        QCOMPARE(bc.first(), QStringLiteral("Data : 05/03/24"));
        // Each row on two lines: the product, then its history, exits, price and value.
        const int xb = int(bc.indexOf(QRegularExpression("^05/03/24\\|000012\\|(.*\\|)?X-BURGUER$")));
        QVERIFY(xb > 0);
        QVERIFY2(bc.value(xb + 1).contains(QRegularExpression("\\|2,0\\|1,50\\|3,00$")), qPrintable(bc.value(xb + 1)));
        QCOMPARE(bc.size(), 11);  // the day, its four rows, its total and the grand total
        // X-BURGUER's three at its average 1,50; REFRI and BATATA, with no average, at their cost 1,00.
        QCOMPARE(bc.mid(9), (QStringList{"TOTAL|6,0|7,50", "TOTAL GERAL|7,50"}));
        cli.MaskEdit1->setText("06/03/24");
        cli.MaskEdit2->setText("31/03/24");
        QCOMPARE(Corpo(*cli.Monta()), QStringList{"TOTAL GERAL|0,00"});
        cli.MaskEdit1->setText("  /  /  ");
        QVERIFY(!cli.Monta());
        // The lines print "0.00"; the grand total has thousands.
        BandReport grande = TFormBalCliQui("MARIA", "PERIODO", "PRECO");
        grande.dados.campos = QStringList{"DATA", "CODIGO", "UNIDADE", "NOME", "LOCACAO", "HISTORICO", "SAIDA", "PRECO"};
        grande.dados.Adiciona({QDate(2024, 3, 5), "000012", "UN", "X-BURGUER", "", "", 1000, 2.5});
        QCOMPARE(Corpo(grande).mid(3), (QStringList{"TOTAL|1000,0|2500,00", "TOTAL GERAL|2.500,00"}));

        TFormEstFor forn;
        forn.ComboBox1->addItem("00003 - DISTRIBUIDORA");
        forn.ComboBox1->setCurrentIndex(forn.ComboBox1->count() - 1);
        forn.MaskEdit1->setText("01/03/24");
        forn.MaskEdit2->setText("31/03/24");
        const BandReport rf = *forn.Monta();
        QCOMPARE(Corpo(rf), (QStringList{"FORNECEDOR", "000012|00003|X-BURGUER|5,0|10,0|2,00|20,00",
                                         "000301|00003|REFRI|2,0|0,0|1,00|0,00", "TOTAL|20,00",
                                         "TOTAL GERAL|20,00"}));
        QVERIFY(Texto(rf).contains("PERIODO 01/03/24 A 31/03/24"));
        Dialogs::Script s;
        forn.MaskEdit2->setText("  /  /  ");
        QVERIFY(!forn.Monta());
        QCOMPARE(s.Notices(), QStringList{"  Falta a a data final..   "});
        Q_UNUSED(d);
    }

    // Exits by cost centre: per product within each group; a centre limits the rows.
    void centroCusto()
    {
        DB_FIXTURE(fx);
        using EstoqueTeste::Produto;
        Produto("000001", "ARROZ", 2, "0", "2.5");
        Produto("000002", "FEIJAO", 1, "0", "4");
        fx.logon().Executa("insert into GENERO (ID, CODIGO, GENERO) values (1, 3, 'COZINHA')");
        const auto saida = [&](const char* codigo, int dia, const char* quant, QVariant centro) {
            fx.logon().Executa("insert into ESTFIC (ID, CODIGO, DATA, SAIDA, CCUSTO) values (GEN_ID(ESTFIC, 1), ?, ?, ?, ?)",
                               {codigo, QDate(2024, 3, dia), EstoqueTeste::D(quant), centro});
        };
        saida("000001", 2, "3", 3);
        saida("000001", 3, "1", 3);
        saida("000002", 3, "2", QVariant(QMetaType::fromType<int>()));
        saida("000002", 9, "5", 3);  // after the period
        TFormBalCen f;
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("0003  -  COZINHA"));
        f.MaskEdit1->setText("01/03/24");
        f.MaskEdit2->setText("05/03/24");
        QCOMPARE(Corpo(*f.Monta()), (QStringList{"GRUPO/FAMILIA : 2", "000001|ARROZ|4,0|2,50|10,00",
                                                 "TOTAL GERAL|10,00"}));
        f.ComboBox1->clear();
        QCOMPARE(Corpo(*f.Monta()),
                 (QStringList{"GRUPO/FAMILIA : 1", "000002|FEIJAO|2,0|4,00|8,00", "TOTAL GERAL|8,00",
                              "GRUPO/FAMILIA : 2", "000001|ARROZ|4,0|2,50|10,00", "TOTAL GERAL|10,00"}));
    }

    // Opening floats and withdrawals: each value in its own column and sum; a
    // period without its date row prints an empty date; a reversed range is empty.
    void listasDeCaixa()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        l.Executa("insert into CONTDATA (ID, CAIXA, DATA, ABERTURA) values (1, 7, '2024-03-05', 100)");
        l.Executa("insert into CONTDATA (ID, CAIXA, DATA, ABERTURA) values (2, 8, '2024-03-04', 50.5)");
        l.Executa("update CONTCAIXA set CAIXA = 7");  // withdrawals go to the open period
        Exige(Sangria::Grava(l, {7, "02", V("15"), 1, "TROCO BANCO"}).isEmpty());
        Exige(Sangria::Grava(l, {7, "02", V("50"), 2, "REFORCO"}).isEmpty());
        l.Executa("insert into SANGRIA (ID, CAIXA, VALOR, DC, HISTORICO, TERMINAL) values (99, 9, 7.25, '1', 'SEM DATA', 3)");

        TFormListAber a;
        a.Edit1->setText("7");
        a.Edit2->setText("9");
        QCOMPARE(Corpo(a.Monta()), (QStringList{"04/03/24|8|50,50", "05/03/24|7|100,00", "150,50"}));
        a.Edit1->setText("9");
        a.Edit2->setText("7");
        QCOMPARE(Corpo(a.Monta()), QStringList{"0,00"});

        TFormListSang s;
        s.Edit1->setText("7");
        s.Edit2->setText("9");
        const BandReport r = s.Monta();
        QCOMPARE(Corpo(r), (QStringList{"7|05/03/24|2|TROCO BANCO|15,00", "7|05/03/24|2|REFORCO|50,00",
                                        "9|3|SEM DATA|7,25", "22,25|50,00"}));
        QVERIFY(Texto(r).contains("Caixas de numeros 7 a 9"));
    }

    // The login log: yes lists the latest 50, no lists every event; newest first.
    void historico()
    {
        DB_FIXTURE(fx);
        for (int i = 1; i <= 55; ++i)
            fx.logon().Executa("insert into HISTORICO (ID, HORA, OPERADOR, ACAO) values (?, ?, 'ANA', ?)",
                               {i, QString("05/03/24 10:%1:00").arg(i % 60, 2, 10, QChar('0')), QString("Evento %1").arg(i)});
        for (bool resumido : {true, false}) {
            BandReport r = TFormHistQui();
            r.dados = Auditoria::Historico(fx.logon(), resumido);
            const QStringList c = Corpo(r);
            QCOMPARE(c.size(), resumido ? 50 : 55);
            QCOMPARE(c.first(), QStringLiteral("05/03/24|10:55:00|ANA|Evento 55"));
        }
        // The menu entry asks the question and shows the preview.
        Dialogs::Script s;
        s.Answer(false);
        Modal::Override m([](QDialog& d) { return qobject_cast<PreviaRelatorio*>(&d) ? 1 : 0; });
        Janelas::RegistraTodas();
        QVERIFY(Janelas::Abre("TFormHistQui"));
        QCOMPARE(s.Questions(), QStringList{"Imprimir Relatório de LOGs resumido "});
        QCOMPARE(m.calls, 1);
    }

    // Enter walks the fields in their order and ends on "&Imprimir".
    void enterAvanca()
    {
        DB_FIXTURE(fx);
        auto anda = [](QWidget& janela, const QList<QWidget*>& caminho, QWidget* imprimir) {
            janela.show();
            janela.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&janela));
            caminho.first()->setFocus();
            for (int i = 0; i < caminho.size(); ++i) {
                QTest::keyClick(caminho[i], Qt::Key_Return);
                QWidget* esperado = i + 1 < caminho.size() ? caminho[i + 1] : imprimir;
                QVERIFY2(QApplication::focusWidget() == esperado, qPrintable(janela.windowTitle() + QString::number(i)));
            }
        };
        TFormBalCli cli;
        anda(cli, {cli.MaskEdit1, cli.MaskEdit2, cli.ComboBox1}, cli.BotaoImprimir);
        // The window opens on the customer code, whose exit looks it up.
        Dialogs::Script s;
        TFormDeb deb;
        deb.Edit1->setText(QStringLiteral("1"));
        anda(deb, {deb.Edit1, deb.MaskEdit1, deb.MaskEdit2}, deb.BotaoImprimir);
        QCOMPARE(s.Notices(), QStringList());
        TFormFicCli fic;
        anda(fic, {fic.Edit1, fic.Edit2, fic.ComboBox1}, fic.BotaoImprimir);
        anda(fic, {fic.ComboBox2}, fic.BotaoImprimir);
        anda(fic, {fic.Edit4}, fic.BotaoImprimir);
    }

    // Every entry opens its window; the cash lists test the user's own rights word
    // first, the client movement always asks the supervisor.
    void menu()
    {
        Janelas::RegistraTodas();
        QHash<QString, Regra> regras;
        for (const MenuPrincipal::Item& i : MenuPrincipal::Itens())
            regras.insert(i.classe, i.regra);
        for (const char* c : {"TFormEstFor", "TFormBalCli", "TFormBalCen", "TFormFicCli", "TFormDeb", "TFormRelCou",
                              "TFormListAber", "TFormListSang", "TFormHistQui"}) {
            QVERIFY2(regras.contains(c), c);
            QVERIFY2(Janelas::Existe(c), c);
        }
        for (const char* c : {"TFormListAber", "TFormListSang"})
            QCOMPARE(regras.value(c), Regra::BitProprio);
        QCOMPARE(regras.value("TFormFicCli"), Regra::BitSupervisor);
    }
};
KESTROM_DB_TEST(TestAuditoria)

#include "TestAuditoria.moc"
