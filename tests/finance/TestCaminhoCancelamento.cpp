/*
 * Drives the back-office cancellation of recorded sales through the real forms, then checks the
 * rows, stock balances and printed reports that remain. Vende records each sale through
 * RegistraVenda after balancing its payments against the amount due from CalculaTotais. Saldos,
 * Restos and Figuras take snapshots of stock, of the rows stored per receipt number and of a
 * printout's figures, so the test can compare them before and after. The dialog script is shared
 * by each step of a slot: answers are queued before the step that asks, and every notice is
 * appended, so later checks index the notices in the order they came. PrintCapture keeps each
 * printout so a report can be read back by its title.
 */
#include "closing/Cupom.h"
#include "closing/RegistroVenda.h"
#include "closing/Totais.h"
#include "finance/Cancelamento.h"
#include "finance/ItemMesa.h"
#include "finance/FormBan.h"
#include "finance/FormCadBan.h"
#include "finance/FormCancel.h"
#include "finance/FormEntradax.h"
#include "finance/FormImp.h"
#include "finance/FormImpQui.h"
#include "finance/FormMedia.h"
#include "finance/FormDespQui2.h"
#include "finance/FormDebCreFunc.h"
#include "finance/FormValeFic.h"
#include "finance/FormFecMes.h"
#include "finance/FormFecha.h"
#include "finance/FormReCupom.h"
#include "foundation/Cadastro.h"
#include "foundation/EstoqueFicha.h"
#include "platform/Modal.h"
#include "platform/Relogio.h"
#include "platform/PageReport.h"
#include "finance/FormValeFicQui.h"
#include "foundation/Shared.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "service/ComandaFixture.h"
#include "support/Caminho.h"
#include "support/DbFixture.h"
#include "support/Janela.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// A sale as the closing dialog records it: `servico` percent on top, paid in the
// forms given (the last one takes what is left).
std::pair<Venda, ResultadoVenda> Vende(OrigemVenda origem, const QString& mesa, const QList<ItemVenda>& itens,
                                       const char* servico, QList<LinhaPagamento> pagamentos,
                                       const QString& cliente = "1", const char* desconto = "0")
{
    Venda v;
    v.origem = origem;
    v.mesa = mesa;
    v.legenda = mesa;
    v.itens = itens;
    v.vendedor = 7;
    v.terminal = "02";
    v.cliente = cliente;
    v.vendaBalcao = origem == OrigemVenda::Balcao ? "N" : "S";
    // Totals are built from the items alone, with the service percent, no couvert and the
    // discount, the same way for every sale.
    EntradaTotais e;
    for (const ItemVenda& i : itens)
        e.itens << ItemTotal{i.quant, i.valor};
    e.percentualServico = V(servico);
    e.couver = false;
    e.desconto = V(desconto);
    // The amount due less every given payment is the part still unpaid. For table 000005: 40,00 +
    // 5,50 = 45,50, plus 10% service is 50,05; less 20,00 cash and 0 on account leaves 30,05,
    // which the last line, "Fiado", then takes.
    Decimal resto = CalculaTotais(e).aPagar;
    for (LinhaPagamento& p : pagamentos)
        resto = resto - p.valor;
    pagamentos.last().valor = pagamentos.last().valor + resto;
    v.pagamentos = pagamentos;
    // The totals are computed again with the balanced payments, so the recorded sale carries them.
    e.pagamentos = pagamentos;
    v.totais = CalculaTotais(e);
    const ResultadoVenda r = RegistraVenda(v);
    // qFatal aborts the whole run, because every later check depends on the sale being stored.
    if (!r.Ok())
        qFatal("sale not recorded: %s", qPrintable(r.mensagem));
    return {v, r};
}

// The stock balance of every product, as the stock card reads it.
QStringList Saldos()
{
    QStringList r;
    // Only the two product codes the test sales use are read, each formatted with three decimals,
    // so two lists compare equal only if both balances match.
    for (const char* c : {"000012", "000044"})
        r << EstoqueFicha::Saldo(*Logon, c).Format(3);
    return r;
}

// Every row the sale left under its receipt number, table by table.
QStringList Restos(qint64 n)
{
    // Four strings, one per table (receivables, invoice, service, stock card), each holding its
    // rows joined by ';' with columns joined by '|'. An empty string means the table holds no row
    // for that number. Stock rows match on either NFISCAL or PEDIDO.
    return {Linhas("select DUPLICATA, CODIGO, VALOR, BAIXA is null from RECARQ where NFISCAL = ? order by ID", {n})
                .join(';'),
            Linhas("select VALOR from FATURA where NOTA = ?", {n}).join(';'),
            Linhas("select TIPO, VALOR from SERVICO where CONTROLE = ? order by ID", {n}).join(';'),
            Linhas("select CODIGO, SAIDA from ESTFIC where NFISCAL = ? or PEDIDO = ? order by ID", {n, n}).join(';')};
}

// The figures of a receipt's item lines and totals: every number with a comma.
QStringList Figuras(const QStringList& linhas)
{
    // Matches an optional minus, optional thousands dots and a decimal comma, such as "1.234,56"
    // or "-1,00". Integers without a comma are not collected. The pattern is static, so it is
    // compiled once.
    static const QRegularExpression numero(QStringLiteral("-?[0-9.]*[0-9],[0-9]+"));
    QStringList r;
    for (const QString& l : linhas)
        for (auto it = numero.globalMatch(l); it.hasNext();)
            r << it.next().captured();
    return r;
}

}  // namespace

// A night's sales undone in the back office: each cancellation removes exactly its
// own sale's rows, once, and gives its stock back; the reports of the period then
// count only what is left.
class TestCaminhoCancelamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { App::InstalaEnterNosBotoes(); }
    void init()
    {
        GerenteNoTerminal();
        NomeLiberador = "CARLOS";
    }

    void cancelamento()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        SemeiaComanda(l);
        // Opens cash period 1 for till 7 with a zero float, which gives the closing report a
        // period to read.
        l.Executa("insert into CONTDATA (ID, CAIXA, DATA, ABERTURA, OPERADOR) values (1, 7, current_date, 0, 'GERENTE')");
        l.Executa("insert into CABMESA (MESA, VENDEDOR, STATUS, CLIENTE) values ('000006', 7, 0, 0)");
        l.Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS, CLASSE) values ('000044', 'CERVEJA', 5.5, '1', 3)");
        l.Executa("insert into CLIENTES (CODIGO, NOME) values (5, 'MARIA DAS DORES')");
        // Payment code 3 with BX 'N' is the form the Maria sale uses, so its share stays as an
        // open receivable and is not settled.
        l.Executa("insert into FORMAPAGA (ID, CD, NOME, BX) values (GEN_ID(FORMAPAGA, 1), 3, 'Fiado', 'N')");
        fx.Write("bares/setup.INI", SetupCozinha({{15, "Visualizar"}}));

        // The sale that stays: table 000006, 20,00 and 2,00 of service, in cash.
        const auto [vc, fica] = Vende(OrigemVenda::Comanda, "000006", {Item("000006", "000012", "PICANHA", "1", "20")},
                                      "10", {{1, "Dinheiro", Decimal(), "S"}});
        // The snapshot is taken after the sale that stays, so at the end it must match again once
        // the other two sales are cancelled.
        const QStringList saldos = Saldos();
        const QStringList restosFica = Restos(fica.numero);
        // A counter sale of two beers less 1,00 of discount and table 000005: 45,50 + 4,55 of service,
        // 20,00 in cash and the rest on Maria's account.
        const auto [vb, balcao] = Vende(OrigemVenda::Balcao, "BALCAO", {Item("BALCAO", "000044", "CERVEJA", "2", "5.5")},
                                        "0", {{1, "Dinheiro", Decimal(), "S"}}, "1", "1");
        const auto [va, comanda] =
            Vende(OrigemVenda::Comanda, "000005",
                  {Item("000005", "000012", "PICANHA", "2", "20"), Item("000005", "000044", "CERVEJA", "1", "5.5")}, "10",
                  {{1, "Dinheiro", V("20"), "S"}, {3, "Fiado", Decimal(), "N"}}, "5");
        // The comanda leaves two receivables, prefixed by payment code and receipt number: the
        // 20,00 in cash, already settled (BAIXA is set), and the 30,05 on Maria's account, still
        // open.
        QCOMPARE(Restos(comanda.numero)[0], QString("01-%1|5|20|false;03-%1|5|30.05|true").arg(comanda.cupom));
        QVERIFY(Saldos() != saldos);

        // The reprint of the comanda shows the first receipt's items and total.
        ImpTexto primeiro, segundo;
        // The original receipt is built from the sale in memory. The reprint is rebuilt from the
        // stored invoice found by its FATURA id.
        MontaCupom(primeiro, va, comanda, {});
        const qint64 idNota = l.Valor("select ID from FATURA where NOTA = ?", {comanda.numero}).toLongLong();
        QVERIFY(MontaReCupom(segundo, l, idNota));
        QStringList itensPrimeiro, itensSegundo;
        // Zero figures are dropped from the original receipt, so only its nonzero amounts are
        // matched against the reprint.
        for (const QString& n : Figuras(primeiro.Lines))
            if (n != "0,00")
                itensPrimeiro << n;
        // The sequence is quantity, unit price and line total per item, then subtotal 45,50,
        // service 4,55 (10%) and total 50,05.
        QVERIFY2(Figuras(segundo.Lines).join(' ').contains("2,000 20,00 40,00 1,000 5,50 5,50 45,50 4,55 50,05"),
                 qPrintable(segundo.Lines.join('\n')));
        for (const char* n : {"40,00", "5,50", "45,50", "4,55", "50,05"})
            QVERIFY2(itensPrimeiro.contains(n), qPrintable(primeiro.Lines.join('\n') + "\n--" + n));
        // The counter sale's reprint: its discount and the total its receipt printed.
        ImpTexto reBalcao;
        QVERIFY(MontaReCupom(reBalcao, l, l.Valor("select ID from FATURA where NOTA = ?", {balcao.numero}).toLongLong()));
        // For the counter sale: 2 × 5,50 = 11,00, subtotal 11,00, discount -1,00 and total 10,00,
        // with no service.
        QVERIFY2(Figuras(reBalcao.Lines).join(' ').endsWith("2,000 5,50 11,00 11,00 -1,00 10,00"),
                 qPrintable(reBalcao.Lines.join('\n')));

        PrintCapture cap;
        Dialogs::Script s;
        // Opens the closing form, prints with BitBtn2 and returns the captured "MOVIMENTO DO
        // CAIXA" lines. QVERIFY sits in an inner void lambda because its early return cannot
        // compile inside a lambda that returns a list.
        const auto fechamento = [&] {
            TFormFecha f;
            [&] { QVERIFY(AtivaJanela(f)); }();
            Aperta(f.BitBtn2);
            return Impresso(cap, "MOVIMENTO DO CAIXA");
        };
        // Before: the cash of the three sales, 22,00 + 10,00 + 20,00, and Maria's 30,05.
        const QStringList antes = fechamento();
        // 22,00 + 10,00 + 20,00: the whole of the first two sales plus the cash part of the
        // comanda.
        QCOMPARE(Linha(antes, "Rec vendas dinheiro"), QString("Rec vendas dinheiro          52,00"));
        // Items 20,00 + 11,00 + 45,50 and service 2,00 + 4,55; received less the 1,00 of discount.
        QCOMPARE(Linha(antes, "Total geral"), QString("Total geral                  83,05"));
        QCOMPARE(Linha(antes, "Fiado"), QString("Fiado                        30,05"));
        // The trailing spaces pick the line that starts with "Total" followed by padding rather
        // than "Total geral". That figure is the items alone: 20,00 + 11,00 + 45,50 = 76,50.
        QCOMPARE(Linha(antes, "Total    "), QString("Total                        76,50"));
        // A second "Total" line holds the receipts' totals, 22,00 + 10,00 + 50,05 = 82,05. It is
        // matched as a whole line because Linha returns the first match only.
        QVERIFY2(antes.contains("Total                        82,05"), qPrintable(antes.join('\n')));
        {
            TFormCancel f;
            QVERIFY(AtivaJanela(f));
            // The receipt number is typed and Enter moves focus to BitBtn3, which a second Enter
            // presses to load the items. The yes answer is queued before BitBtn1 raises its
            // confirmation question.
            const auto cancela = [&](qint64 numero) {
                f.Edit1->setFocus();
                f.Edit1->selectAll();
                Digita(QString::number(numero));
                Enter();
                QCOMPARE(Foco(), f.BitBtn3);
                Enter();  // "OK": the items of the receipt typed
                s.Answer(true);
                Aperta(f.BitBtn1);
            };
            // Each receipt listed with the total its receipt printed.
            for (const auto& [numero, total] : {std::pair{comanda.numero, "50,05"}, std::pair{balcao.numero, "10,00"},
                                                std::pair{fica.numero, "22,00"}}) {
                // Each receipt is found by its CUPOM column; column 3 of that row holds the total
                // shown.
                QVERIFY(f.DBGrid1->Posiciona("CUPOM", numero));
                QCOMPARE(f.DBGrid1->item(f.DBGrid1->currentRow(), 3)->text(), QString(total));
            }
            cancela(comanda.numero);
            QCOMPARE(s.Notices().value(0), Cancelamento::kExtornada);
            // All four tables are emptied for the cancelled receipt.
            QCOMPARE(Restos(comanda.numero), (QStringList{"", "", "", ""}));
            // Typed again: refused, nothing more is touched or logged.
            cancela(comanda.numero);
            // The retry yields the grid selection notice and then kInexistente, after the first
            // notice from the earlier cancellation.
            QCOMPARE(s.Notices().mid(1), (QStringList{"  Selecione um cupom na tela superior ", Cancelamento::kInexistente}));
            f.Edit1->setFocus();
            f.Edit1->selectAll();
            // The counter sale is typed by hand rather than through the lambda, so the item memo
            // can be checked before the confirmation.
            Digita(QString::number(balcao.numero));
            Enter();
            Enter();
            // One memo line for the single beer item.
            QCOMPARE(f.Memo1->toPlainText().split('\n').size(), 1);
            QVERIFY2(f.Memo1->toPlainText().contains("000044") && f.Memo1->toPlainText().contains("5,50"),
                     qPrintable(f.Memo1->toPlainText()));
            s.Answer(true);
            Aperta(f.BitBtn1);
            // Index 3 follows the three notices already collected.
            QCOMPARE(s.Notices().value(3), Cancelamento::kExtornada);
            // Only the sale that stays is left in the grid.
            QCOMPARE(f.DBGrid1->Linhas(), 1);
        }
        QCOMPARE(Restos(balcao.numero), (QStringList{"", "", "", ""}));
        // The kept sale's rows are untouched, and the stock is back to its state before the two
        // cancelled sales.
        QCOMPARE(Restos(fica.numero), restosFica);
        QCOMPARE(Saldos(), saldos);
        // One LOG row per successful cancellation; the refused retry adds none.
        QCOMPARE(Linhas("select count(*) from LOG"), QStringList{"2"});
        // A null sum reads as an empty string, so no receivable of Maria's remains.
        QCOMPARE(Linhas("select sum(VALOR) from RECARQ where CODIGO = 5"), QStringList{""});

        // The closing report and the revenue report count the sale left alone only.
        const QStringList fecha = fechamento();
        QCOMPARE(Linha(fecha, "Rec vendas dinheiro"), QString("Rec vendas dinheiro          22,00"));
        // None of the cancelled sales' figures may appear anywhere in the new closing report.
        for (const char* n : {"10,00", "11,00", "50,05", "30,05", "45,50"})
            QVERIFY2(!fecha.join('\n').contains(n), qPrintable(fecha.join('\n')));
        {
            TFormFecMes f;
            QVERIFY(AtivaJanela(f));
            f.Edit1->setFocus();
            f.Edit1->selectAll();
            // The same value, 7, is typed in both fields, and the report is then expected to hold
            // a single row for 7.
            Digita("7");
            Enter();
            f.Edit2->selectAll();
            Digita("7");
            Enter();
            Enter();
        }
        const QStringList fat = Impresso(cap, "FATURAMENTO POR PERIODO");
        // Exactly one row starts with 7 and ends with 22,00 twice: the kept sale's total.
        QVERIFY2(fat.filter(QRegularExpression("^7 .*22,00 +22,00$")).size() == 1, qPrintable(fat.join('\n')));
        QCOMPARE(Linha(fat, "COUVER/TX SERVICO"), QString("COUVER/TX SERVICO                 2,00"));
        // The report TOTAL is 20,00, the kept sale's items without its 2,00 service, padded to 33
        // columns.
        QCOMPARE(Linha(fat, "TOTAL"), QString("TOTAL").leftJustified(33) + "20,00");
        // No notice beyond the four already checked was raised by the reports.
        QVERIFY2(s.Notices().size() == 4, qPrintable(s.Notices().join('|')));
    }
    // A waiter's vouchers: a debit and a credit typed with Enter from field to
    // field, the balance shown, and the card from the first day counting both.
    void valesDoGarcom()
    {
        // The clock stays fixed for the slot, so the typed date, the stored rows and the card's
        // day all agree.
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        SemeiaComanda(fx.logon());
        PrintCapture cap;
        Dialogs::Script s;
        const QString hoje = Relogio::Hoje().toString("ddMMyy");
        QString texto;
        {
            TFormDebCreFunc f;
            QVERIFY(AtivaJanela(f));
            // Code 7 fills the name JOAO and moves focus to the date. The remaining fields follow
            // by Enter, and the no answer is queued before the save asks about a receipt.
            const auto lanca = [&](const QString& hist, const QString& valor, const QString& tipo) {
                f.Edit1->setFocus();
                Digita("7");
                Enter();
                QCOMPARE(f.Edit5->text(), QString("JOAO"));
                QCOMPARE(Foco(), f.MaskEdit1);
                Digita(hoje);
                Enter();
                Digita(hist);
                Enter();
                Digita(valor);
                Enter();
                QCOMPARE(Foco(), f.Edit4);
                f.Edit4->selectAll();
                Digita(tipo);
                Enter();
                QCOMPARE(Foco(), f.BitBtn1);
                s.Answer(false);  // no receipt
                Enter();
            };
            // One value is typed with a comma and the other with a dot, and the types are
            // lowercase; the stored rows below show both are accepted.
            lanca("ADIANTAMENTO", "100,50", "d");
            lanca("DEVOLUCAO", "30.25", "c");
            f.Edit1->setFocus();
            Digita("7");
            Enter();
            // 100,50 debit less 30,25 credit is 70,25, right-aligned in 12 characters.
            QCOMPARE(f.Edit6->text(), QString("       70,25"));
        }
        QCOMPARE(Linhas("select CODIGO, HISTORICO, DEBITO, CREDITO from VALES order by ID"),
                 (QStringList{"7|ADIANTAMENTO|100.5|0", "7|DEVOLUCAO|0|30.25"}));
        {
            TFormValeFic f;
            QVERIFY(AtivaJanela(f));
            f.Edit1->setFocus();
            Digita("7");
            Enter();
            Digita(hoje);
            Enter();
            Enter();
            QCOMPARE(Foco(), f.BitBtn1);
            // The card as its preview shows it.
            Modal::Override previa([&](QDialog&) {
                TFormValeFicQui rel(f.TabFicha);
                texto = rel.Relatorio()->TextoPlano();
                return int(QDialog::Accepted);
            });
            Enter();
            QCOMPARE(previa.calls, 1);
        }
        const QStringList ficha = texto.split('\n');
        QVERIFY2(ficha.filter("ADIANTAMENTO").value(0).contains("100,50"), qPrintable(ficha.join('\n')));
        // The DEVOLUCAO line also carries the running balance, 100,50 - 30,25 = 70,25.
        QVERIFY2(ficha.filter("DEVOLUCAO").value(0).contains("30,25") && ficha.filter("DEVOLUCAO").value(0).contains("70,25"),
                 qPrintable(ficha.join('\n')));
        QVERIFY2(ficha.filter("Total").value(0).contains("70,25"), qPrintable(ficha.join('\n')));
        QVERIFY2(s.Notices().isEmpty(), qPrintable(s.Notices().join('|')));
    }
    // The cash book: an entry typed in the cash box, and a transfer to the bank
    // typed as a debit there and a credit in the bank account; each account's
    // statement of the day is the hand count of what was typed.
    void livroCaixa()
    {
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        l.Executa("insert into CONTA (ID, CONTA, NOME) values (1, 1, 'CAIXA')");
        l.Executa("insert into CONTA (ID, CONTA, NOME) values (1, 2, 'BANCO')");
        // Code 5 never receives an entry; the totals report must leave it out.
        for (const auto& [codigo, nome] : {std::pair{3, "SUCATA"}, std::pair{5, "ALUGUEL"}, std::pair{9, "TRANSFERENCIA"}})
            l.Executa("insert into DESPESA (ID, CODIGO, NOME) values (GEN_ID(OUTROS, 1), ?, ?)", {codigo, nome});
        Dialogs::Script s;
        const QString hoje = Relogio::Hoje().toString("ddMMyy");
        // One entry typed from "Data" to "&1-Confirmar"; the window stays for the next.
        const auto lanca = [&](TFormEntradax& e, const QString& hist, const QString& tipo, const QString& cod,
                               const QString& valor) {
            e.MaskEdit1->setFocus();
            e.MaskEdit1->selectAll();
            Digita(hoje);
            Enter();
            QCOMPARE(Foco(), e.Edit1);
            Digita(hist);
            Enter();
            e.Edit2->selectAll();
            Digita(tipo);
            Enter();
            QCOMPARE(Foco(), e.Edit3);
            e.Edit3->selectAll();
            Digita(cod);
            Enter();
            e.Edit4->selectAll();
            Digita(valor);
            Enter();
            QCOMPARE(Foco(), e.BitBtn1);
            Enter();
        };
        // Tells the dialog override which account is open: account 1 gets the sale of scrap and
        // the outgoing transfer, any other account the incoming transfer.
        int conta = 0;
        // One override serves both the entry window and the account register. Any other dialog is
        // accepted without input.
        Modal::Override o([&](QDialog& d) {
            if (auto* e = qobject_cast<TFormEntradax*>(&d)) {
                if (!AtivaJanela(*e))
                    return int(QDialog::Rejected);
                if (conta == 1) {
                    lanca(*e, "venda de sucata", "c", "3", "250,40");
                    lanca(*e, "TRANSF P/ BANCO", "D", "9", "200");
                } else {
                    lanca(*e, "TRANSF DO CAIXA", "C", "9", "200");
                }
            }
            if (auto* c = qobject_cast<TFormCadBan*>(&d)) {  // the bank account chosen in the register
                if (!AtivaJanela(*c))
                    return int(QDialog::Rejected);
                c->DBGrid1->setFocus();
                // One row down in the register selects the bank, as the label check after BitBtn5
                // confirms.
                Tecla(Qt::Key_Down);
                Enter();
            }
            return int(QDialog::Accepted);
        });
        {
            TFormBan f;
            QVERIFY(AtivaJanela(f));
            QCOMPARE(f.Label1->text(), QString("CONTA : 00001 - CAIXA"));
            // Set before BitBtn1 opens the entry window, because the override reads it at that
            // moment.
            conta = 1;
            Aperta(f.BitBtn1);
            QCOMPARE(f.DBGrid1->rowCount(), 2);
            Aperta(f.BitBtn5);
            QCOMPARE(f.Label1->text(), QString("CONTA : 00002 - BANCO"));
            conta = 2;
            Aperta(f.BitBtn1);
            QCOMPARE(f.DBGrid1->rowCount(), 1);
        }
        // Histories are stored uppercase, values are cast to two decimals, and every row carries
        // today's date.
        QCOMPARE(Linhas("select CONTA, HISTORICO, cast(DEBITO as numeric(15, 2)), cast(CREDITO as numeric(15, 2)), DESP, "
                        "DATA = ? from CAIXA order by ID", {Relogio::Hoje()}),
                 (QStringList{"1|VENDA DE SUCATA|0|250.4|3|true", "1|TRANSF P/ BANCO|200|0|9|true",
                              "2|TRANSF DO CAIXA|0|200|9|true"}));
        QVERIFY2(s.Notices().isEmpty(), qPrintable(s.Notices().join('|')));

        // The statements: the cash box keeps 50,40, the bank holds 200,00.
        const auto extrato = [&](int linha) {
            TFormImp f;
            [&] { QVERIFY(AtivaJanela(f)); }();
            f.ListBox1->setCurrentRow(linha);
            f.MaskEdit1->setFocus();
            Digita(hoje);
            f.MaskEdit2->setFocus();
            Digita(hoje);
            Aperta(f.BitBtn2);
            return TFormImpQui::Monta(f.TabExtrato, QString(), QString())->TextoPlano().split('\n');
        };
        const QStringList caixa = extrato(0);
        QVERIFY2(caixa.filter("VENDA DE SUCATA").value(0).contains("250,40"), qPrintable(caixa.join('\n')));
        // The running balance after the transfer is 250,40 - 200,00 = 50,40.
        QVERIFY2(caixa.filter("TRANSF P/ BANCO").value(0).contains("50,40"), qPrintable(caixa.join('\n')));
        const QStringList banco = extrato(1);
        QVERIFY2(banco.filter("TRANSF DO CAIXA").value(0).contains("200,00"), qPrintable(banco.join('\n')));
        QVERIFY2(!banco.join('\n').contains("SUCATA"), qPrintable(banco.join('\n')));

        // The totals per code of the day, over both accounts, codes with entries only:
        // the plain sum of debits and credits alike.
        QStringList totais;
        {
            TFormMedia f;
            QVERIFY(AtivaJanela(f));
            f.CheckBox1->setChecked(true);
            f.MaskEdit1->setFocus();
            Digita(hoje);
            Enter();
            Digita(hoje);
            Enter();
            QCOMPARE(Foco(), f.BitBtn1);
            Enter();
            totais = TFormDespQui2::Monta(f.Totais, QString())->TextoPlano().split('\n');
        }
        QVERIFY2(totais.filter("SUCATA").value(0).contains("250,40"), qPrintable(totais.join('\n')));
        // The 200,00 debit and 200,00 credit under code 9 are added together, giving 400,00.
        QVERIFY2(totais.filter("TRANSFERENCIA").value(0).contains("400,00"), qPrintable(totais.join('\n')));
        QVERIFY2(totais.filter("ALUGUEL").isEmpty(), qPrintable(totais.join('\n')));
        // 250,40 + 400,00 = 650,40.
        QVERIFY2(totais.filter("TOTAL").value(0).contains("650,40"), qPrintable(totais.join('\n')));
        QVERIFY2(s.Notices().isEmpty(), qPrintable(s.Notices().join('|')));
    }
};

KESTROM_DB_TEST(TestCaminhoCancelamento)
#include "TestCaminhoCancelamento.moc"
