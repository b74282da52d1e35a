/*
 * Qt Test cases for closing comanda 000012: the closing dialog TFormFecCom, the payment dialog
 * TFormRecDin and PagaComanda, which opens one after the other. Each case builds a fresh database
 * with DB_FIXTURE and seeds it through Comanda. It then drives a dialog either by calling its exit
 * and click handlers directly (Paga, Cliente) or by keystrokes through Teclas and Digita.
 * Dialogs::Script collects the notices and questions shown, Modal::Override answers nested modal
 * dialogs, and Registro replaces the recorder so a sale can be inspected without being written.
 * The remaining cases let the real recorder write, then check the recarq, servico, fatura and
 * cabmesa rows with Linhas, Le and Logon->Valor.
 */
#include "closing/ComandaTeste.h"
#include "closing/Cupom.h"
#include "closing/FormFecCom.h"
#include "closing/FormFracao.h"
#include "closing/FormRecDin.h"
#include "closing/Pagamento.h"
#include "closing/Teclado.h"
#include "finance/Fechamento.h"
#include "foundation/Config.h"
#include "foundation/FormAcessos.h"
#include "foundation/Logon.h"
#include "foundation/ProductCode.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/Lancamento.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// Comanda 000012: items of 60,00 (waiter 3) and 20,00 (waiter 4), 2 people,
// service 10 % and couvert 5,00 per person: 98,00 to pay. Forms 1 and 2 are
// settled at the sale, 3 is left open; customer 5 may buy on credit, 6 is blocked.
// The terminal's print set-up answered that receipts are not printed.
void Comanda(DbFixture& fx, const QString& taxa = "S", const QString& couver = "S", const QString& valor = "0")
{
    // The seven entries hold the service caption, the percentage (10), the couvert per person
    // (5,00), three blanks and the print answer in the seventh place. recordsThenPrintFails writes
    // "S" there to get a receipt, and noPrintSetUpIsTold drops the entry to get the warning.
    fx.Write("bares/setup.INI", {"Taxa Servico", "10", "5,00", "", "", "", "N"});
    // The valor parameter is the advance already paid, which opening_data and advanceAboveTheBill
    // vary. taxa and couver are the S/N flags for charging service and couvert. climesa 2 is the
    // head count used for the couvert and the per-person split. Status 1 is the pre-billed state
    // that pagaComanda needs; with 0 it refuses with "Fechar Primeiro a mesa". pagamentoanti names
    // the form the advance was taken under.
    Logon->Executa("insert into cabmesa (mesa, vendedor, cliente, valor, status, delivery, taxa, couver, climesa, "
                   "pagamentoanti, hora) values ('000012', 3, 5, ?, 1, 0, ?, ?, 2, '01-Dinheiro', '20:15:00')",
                   {valor, taxa, couver});
    // Two pizzas at 30 for waiter 3 plus one juice at 20 for waiter 4 give the 80,00 subtotal
    // every total is built from: 80 + 8 service + 2 × 5 couvert = 98.
    Logon->Executa("insert into mesa (mesa, codigo, nomep, quant, valor, vend) values "
                   "('000012', '000001', 'PIZZA', 2, 30, 3)");
    Logon->Executa("insert into mesa (mesa, codigo, nomep, quant, valor, vend) values "
                   "('000012', '000002', 'SUCO', 1, 20, 4)");
    // The items are also registered in the product table, with the same codes and prices as the
    // comanda rows.
    Logon->Executa("insert into produtos (codigo, nome, valor) values ('000001', 'PIZZA', 30)");
    Logon->Executa("insert into produtos (codigo, nome, valor) values ('000002', 'SUCO', 20)");
    // The bx flag splits forms settled at the sale ('S', cash and card) from form 3, left open as
    // customer credit ('N'). Only open forms trigger the consumer and blocked-customer checks.
    Logon->Executa("update formapaga set nome = 'Dinheiro', bx = 'S' where cd = 1");
    Logon->Executa("insert into formapaga (cd, nome, bx) values (2, 'Cartao', 'S')");
    Logon->Executa("insert into formapaga (cd, nome, bx) values (3, 'Conta Cliente', 'N')");
    // Customer 1 is the default consumer the dialog opens with, and it may not use the open form.
    // Customer 5 may buy on credit. Customer 6 has bloqueio 'S', which asks for a supervisor
    // before the sale is booked.
    Logon->Executa("update clientes set nome = 'Consumidor', bloqueio = 'N' where codigo = 1");
    Logon->Executa("insert into clientes (codigo, nome, bloqueio) values (5, 'JOAO DA SILVA SAURO DE SOUZA', 'N')");
    Logon->Executa("insert into clientes (codigo, nome, bloqueio) values (6, 'MARIA', 'S')");
    // These are globals, so they outlive each case and are reset here. CodigoEscolhido picks the
    // comanda a TFormFecCom built afterwards loads. OpcoesSCC4 = 32 locks the S/N fields of
    // TFormRecDin, as recDin shows.
    CodigoEscolhido = "000012";
    OpcoesSCC4 = 0;
    OpcoesSCC5 = 0;
}

// Enters an amount in a form as the cashier does.
void Paga(TFormFecCom& f, const QString& cod, const QString& valor)
{
    // Edit30Exit looks up the typed form code and shows its name in Label41. A code with no form
    // (e.g. 9) leaves the next click with nothing to enter.
    f.Edit30->setText(cod);
    f.Edit30Exit();
    f.Edit31->setText(valor);
    // BitBtn6Click stores the amount in the form's TabRecebe slot, replacing any earlier amount
    // for that form rather than adding to it. It then clears Edit30 and resets Label41 to "Forma
    // de Pagamento ".
    f.BitBtn6Click();
}

void Cliente(TFormFecCom& f, const QString& cod)
{
    // Leaving the customer field runs the lookup. For customer 6 this shows the blocked notice at
    // once and puts the name in Label34.
    f.Edit12->setText(cod);
    f.Edit12Exit();
}

// Records nothing; keeps what would have been recorded.
struct Registro {
    // Each sale the dialog tried to record, in order. The tests expect one entry per successful
    // confirmation and none when a check refuses it.
    QList<Venda> vendas;
    // The lambda captures this, so the Registro must outlive the dialog's last confirmation. The
    // tests declare it before the dialog for that reason. It must be installed before
    // BitBtn3Click, and it answers every call as Gravada with number 7 and receipt 000007.
    void Instala(TFormFecCom& f)
    {
        f.Registra = [this](const Venda& v) {
            vendas.append(v);
            ResultadoVenda r;
            r.estado = ResultadoVenda::Estado::Gravada;
            r.numero = 7;
            r.cupom = "000007";
            return r;
        };
    }
};

// The labels carry padding around their figures, so comparisons go through the trimmed text.
QString T(QLabel* l) { return l->text().trimmed(); }

// The keys of Digita; "<clique:Edit30>" clicks that field of the dialog.
void Teclas(TFormFecCom& f, const QStringList& teclas)
{
    // Maps the names used in "<clique:Name>" tokens to the dialog's fields. A token naming a field
    // missing from this list cannot be clicked.
    Digita(teclas, {{"Edit3", f.Edit3},   {"Edit28", f.Edit28}, {"Edit4", f.Edit4},
                    {"Edit5", f.Edit5},   {"Edit9", f.Edit9},   {"Edit12", f.Edit12},
                    {"Edit30", f.Edit30}, {"Edit31", f.Edit31}, {"Edit6", f.Edit6}});
}

}  // namespace

// KESTROM_DB_TEST at the end registers the class. Each private slot is one case, and a slot ending
// in _data feeds rows to the slot of the same name.
class TestFecCom : public QObject {
    Q_OBJECT
private slots:
    void opening_data()
    {
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("couver");
        QTest::addColumn<QString>("adiantamento");
        QTest::addColumn<QString>("servico");
        QTest::addColumn<QString>("aPagar");
        QTest::addColumn<QString>("porPessoa");
        // Service 10 % of 80 = 8,00. Couvert 2 × 5,00 = 10,00. Total 80 + 8 + 10 = 98,00, split
        // over 2 people = 49,00.
        QTest::newRow("service and couvert") << "S" << "S" << "0" << "8,00" << "98,00" << "49,00";
        // With both flags 'N', only the 80,00 of items remains, or 40,00 each.
        QTest::newRow("neither charged") << "N" << "N" << "0" << "0,00" << "80,00" << "40,00";
        // The 20,00 advance comes off the 98,00, leaving 78,00, or 39,00 each. The service stays
        // 8,00 because it is taken on the items, not on what is left.
        QTest::newRow("advance deducted") << "S" << "S" << "20" << "8,00" << "78,00" << "39,00";
    }
    // Checks the state a freshly built dialog shows before any key is pressed.
    void opening()
    {
        QFETCH(QString, taxa);
        QFETCH(QString, couver);
        QFETCH(QString, adiantamento);
        QFETCH(QString, servico);
        QFETCH(QString, aPagar);
        QFETCH(QString, porPessoa);
        DB_FIXTURE(fx);
        Comanda(fx, taxa, couver, adiantamento);
        TFormFecCom f;
        QCOMPARE(f.windowTitle(), QString("Fechar Comanda"));
        // Label5 is the items subtotal. It stays 80,00 in every row because the flags and the
        // advance only affect the later totals.
        QCOMPARE(T(f.Label5), QString("80,00"));
        QCOMPARE(T(f.Label14), servico);
        QCOMPARE(f.Edit28->text(), servico);
        QCOMPARE(T(f.Label15), aPagar);
        QCOMPARE(T(f.Label36), aPagar);
        QCOMPARE(T(f.Label22), porPessoa);
        // The dialog opens on consumer 1 with form "01" preset and the full amount due proposed as
        // the amount received. TabRecebe has one slot per payment form in formapaga.
        QCOMPARE(f.Edit12->text(), QString("1"));
        QCOMPARE(f.Edit30->text(), QString("01"));
        QCOMPARE(f.Edit31->text(), aPagar);
        QCOMPARE(f.Label41->text(), QString("Dinheiro "));
        QCOMPARE(f.TabRecebe.size(), 3);
        // Opening also publishes the customer code and name in the globals ClienteVenda and
        // NomeClienteVenda.
        QCOMPARE(ClienteVenda, QString("1"));
        QCOMPARE(NomeClienteVenda, QString("Consumidor"));
    }

    void minimumConsumption()
    {
        DB_FIXTURE(fx);
        Comanda(fx);
        // A minimum consumption of 100 above the 80,00 of items replaces the subtotal. Service
        // becomes 10 % of 100 = 10,00, and the total is 100 + 10 + 10 couvert = 120,00.
        fx.Write("bares/Consumacao.INI", {"100"});
        TFormFecCom f;
        QCOMPARE(f.Label39->text(), QString("Consumacao Minima R$ 100,00 Comanda R$ 80,00  Vlr a Cobrar"));
        QCOMPARE(T(f.Label5), QString("100,00"));
        QCOMPARE(T(f.Label14), QString("10,00"));
        QCOMPARE(T(f.Label15), QString("120,00"));
    }

    void counterSaleNames_data()
    {
        QTest::addColumn<QString>("comanda");
        // In order: the password part, the table part, the VendaBalcao flag and whether the name
        // was read as a counter sale.
        QTest::addColumn<QStringList>("esperado");  // senha, mesa, VendaBalcao, switch
        // A 14-character name splits as five digits of password ("12345"), an S/N flag ("S") and
        // the remaining table part ("AV000001").
        QTest::newRow("SAV") << "12345SAV000001" << QStringList{"12345", "AV000001", "S", "S"};
        QTest::newRow("NAV") << "00007NAV000002" << QStringList{"00007", "AV000002", "N", "S"};
        // A plain six-digit comanda has no password and is not a counter sale, yet still reports
        // VendaBalcao "S".
        QTest::newRow("ordinary") << "000012" << QStringList{"", "000012", "S", "N"};
    }
    void counterSaleNames()
    {
        QFETCH(QString, comanda);
        QFETCH(QStringList, esperado);
        const NomeVenda n = InterpretaNomeVenda(comanda);
        QCOMPARE((QStringList{n.senha, n.mesa, n.vendaBalcao, n.balcao ? "S" : "N"}), esperado);
    }

    void paymentsWithChange()
    {
        DB_FIXTURE(fx);
        Comanda(fx);
        Registro reg;
        TFormFecCom f;
        reg.Instala(f);
        Dialogs::Script s;
        // 98,00 − 30,00 leaves 68,00, shown under "Falta".
        Paga(f, "01", "30,00");
        QCOMPARE(T(f.Label8), QString("68,00"));
        QCOMPARE(f.Label7->text(), QString("Falta"));
        // Form 1 again, now with 50,00. The total received becomes 50, not 80, so 48,00 is still
        // missing.
        Paga(f, "1", "50,00");  // replaces the 30,00 of the same form
        QCOMPARE(T(f.Label8), QString("48,00"));
        // 50 cash + 60 card = 110 against 98, so Label7 turns to "Troco" with 12,00 of change.
        Paga(f, "2", "60,00");
        QCOMPARE(f.Label7->text(), QString("Troco"));
        QCOMPARE(T(f.Label8), QString("12,00"));
        QCOMPARE(f.Label41->text(), QString("Forma de Pagamento "));
        QCOMPARE(f.Edit30->text(), QString());

        // BitBtn3Click is the confirmation. With Registro installed it hands the Venda to the
        // lambda instead of writing.
        f.BitBtn3Click();
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(reg.vendas.size(), 1);
        const Venda& v = reg.vendas[0];
        QCOMPARE(v.mesa, QString("000012"));
        // One payment per form in formapaga, in form order. The unused open form is kept with a
        // zero amount.
        QCOMPARE(v.pagamentos.size(), 3);
        QCOMPARE(v.pagamentos[0].valor, Decimal::FromInt(50));
        QCOMPARE(v.pagamentos[1].valor, Decimal::FromInt(60));
        QCOMPARE(v.pagamentos[2].valor, Decimal());
        QCOMPARE(v.totais.aPagar, Decimal::FromInt(98));
        QCOMPARE(v.totais.recebido, Decimal::FromInt(110));
        QCOMPARE(v.totais.Troco(), Decimal::FromInt(12));
        QCOMPARE(v.cliente, QString("1"));
        // The sale carries the comanda's waiter from cabmesa (3), not the waiters of the items.
        QCOMPARE(v.vendedor, 3);
        QCOMPARE(v.itens.size(), 2);  // exactly the rows read, by ID
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // After the sale Label36 shows the 110,00 received, where on opening it showed the 98,00
        // due.
        QCOMPARE(T(f.Label36), QString("110,00"));
    }

    // The payment typed field by field, as the cashier presses the keys, then F11.
    // A discount is booked only when typed into "Descontos" and shown in the totals.
    void cashierKeys_data()
    {
        QTest::addColumn<QStringList>("teclas");
        // Each entry is "first three characters of duplicata|amount in cents|customer code", in id
        // order.
        QTest::addColumn<QStringList>("recarq");    // code prefix|cents|customer
        QTest::addColumn<QStringList>("descontos"); // SERVICO TIPO 6, in cents
        QTest::addColumn<QStringList>("avisos");
        // The whole 98,00 on open form 3 for customer 5, who may buy on credit.
        const QStringList credito{"03-|9800|5"};
        // The three Enters after the customer move the focus on to the payment code without
        // changing the fields passed over.
        QTest::newRow("Enter from field to field")
            << QStringList{"<clique:Edit12>", "<Ctrl+A>", "5", "<Enter>", "<Enter>", "<Enter>", "03", "<Enter>", "98,00", "<Enter>",
                           "<F11>"}
            << credito << QStringList{} << QStringList{};
        QTest::newRow("Tab from field to field")
            << QStringList{"<clique:Edit12>", "<Ctrl+A>", "5", "<Tab>", "<Tab>", "<Tab>", "03", "<Tab>", "98,00", "<Enter>", "<F11>"}
            << credito << QStringList{} << QStringList{};
        // A click on the code right after the customer: the focus stays where the
        // cashier clicked, and the code's preset is selected, so "03" replaces it.
        QTest::newRow("a click on the code right after the customer")
            << QStringList{"<clique:Edit12>", "<Ctrl+A>", "5", "<clique:Edit30>", "03", "<Enter>", "98,00", "<Enter>",
                           "<F11>"}
            << credito << QStringList{} << QStringList{};
        // The preset "1" put back after the discount, then a click: "03", not "103".
        QTest::newRow("a click on the code after a preset")
            << QStringList{"<clique:Edit9>", "<Ctrl+A>", "0", "<clique:Edit12>", "<Ctrl+A>", "5", "<clique:Edit30>", "03",
                           "<Enter>", "<Ctrl+A>", "98,00", "<Enter>", "<F11>"}
            << credito << QStringList{} << QStringList{};
        // The code is clicked after one Tab, and Ctrl+A selects the preset so "03" replaces it.
        QTest::newRow("a click on the code after the date")
            << QStringList{"<clique:Edit12>", "<Ctrl+A>", "5", "<Tab>", "<clique:Edit30>", "<Ctrl+A>", "03", "<Tab>", "98,00",
                           "<Enter>", "<F11>"}
            << credito << QStringList{} << QStringList{};
        // "8.50" is taken as 8,50 and "1.234,56" as 1234,56. Received is 1234,56 + 8,50 = 1243,06
        // against 98, so the change of 1145,06 is booked in cash as −114506 cents after the two
        // payments.
        QTest::newRow("thousands and a point")
            << QStringList{"<clique:Edit30>", "<Ctrl+A>", "2", "<Enter>", "8.50", "<Enter>", "1", "<Enter>", "1.234,56",
                           "<Enter>", "<F11>"}
            << QStringList{"01-|123456|1", "02-|850|1", "01-|-114506|1"} << QStringList{} << QStringList{};
        // Change comes out of the cash only: a card past the total is refused by the recorder.
        QTest::newRow("card past the total")
            << QStringList{"<clique:Edit30>", "<Ctrl+A>", "1", "<Enter>", "8,50", "<Enter>", "2", "<Enter>", "100,00",
                           "<Enter>", "<F11>"}
            << QStringList{} << QStringList{}
            << QStringList{"  Pagamentos que nao sao em dinheiro passam do total: a venda nao foi gravada  "};
        // F11 while still in Descontos applies the 3,00 and stops with a notice so the cashier can
        // check the new 95,00. The second F11 books 95,00 and stores the discount as 300 cents in
        // servico tipo 6.
        QTest::newRow("discount typed, F11 before leaving it")
            << QStringList{"<clique:Edit9>", "<Ctrl+A>", "3", "<F11>", "<Enter>", "<Enter>", "95,00", "<Enter>", "<F11>"}
            << QStringList{"01-|9500|1"} << QStringList{"300"}
            << QStringList{"  O total a pagar mudou (desconto ou taxas): confira o Total e confirme de novo  "};
        // A discount above the bill (98,00) is refused naming its field, never shown
        // as a negative total with change; corrected, the sale is booked.
        QTest::newRow("discount 99999999999, then 2")
            << QStringList{"<clique:Edit9>", "<Ctrl+A>", "99999999999", "<Enter>", "<Ctrl+A>", "2", "<Enter>",
                           "<Enter>", "96,00", "<Enter>", "<F11>"}
            << QStringList{"01-|9600|1"} << QStringList{"200"}
            << QStringList{"  O campo \"Descontos\" aceita no máximo 98,00  "};
        // The refusal also comes at F11 without leaving the field, and nothing is booked.
        QTest::newRow("discount above the bill, F11 before leaving it")
            << QStringList{"<clique:Edit9>", "<Ctrl+A>", "99", "<F11>"} << QStringList{} << QStringList{}
            << QStringList{"  O campo \"Descontos\" aceita no máximo 98,00  "};
        // A 95 discount is allowed against 98,00. After the service drops to 0 the bill is 80 + 10
        // couvert = 90,00, so the limit named becomes 90,00 and F11 refuses.
        QTest::newRow("service lowered under the discount")
            << QStringList{"<clique:Edit9>", "<Ctrl+A>", "95", "<clique:Edit28>", "<Ctrl+A>", "0", "<F11>"}
            << QStringList{} << QStringList{} << QStringList{"  O campo \"Descontos\" aceita no máximo 90,00  "};
        // "abc" as amount is refused by name. The 8,50 then entered is short of 98,00, so F11
        // reports the missing payment and nothing is booked.
        QTest::newRow("amount no number")
            << QStringList{"<clique:Edit30>", "<Enter>", "abc", "<Enter>", "<Ctrl+A>", "8,50", "<Enter>", "<F11>"}
            << QStringList{} << QStringList{}
            << QStringList{"  O campo \"Valor Recebido\" precisa ser um número: abc  ",
                           "  Faltando pagamento...   "};
    }
    // Runs the real recorder, so the rows written to recarq and servico are what is compared.
    void cashierKeys()
    {
        QFETCH(QStringList, teclas);
        QFETCH(QStringList, recarq);
        QFETCH(QStringList, descontos);
        QFETCH(QStringList, avisos);
        DB_FIXTURE(fx);
        Comanda(fx);
        // The closing books under cash register 4, which the recarq rows carry (see
        // recordsThenPrintFails).
        Logon->Executa("update contcaixa set caixa = 4");
        Dialogs::Script s;
        TFormFecCom f;
        // The window must be shown and active so the simulated keys reach the focused field.
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        Teclas(f, teclas);
        QCOMPARE(s.Notices(), avisos);
        QCOMPARE(Linhas("select substring(duplicata from 1 for 3), cast(valor * 100 as integer), codigo from recarq "
                        "order by id"),
                 recarq);
        QCOMPARE(Linhas("select cast(valor * 100 as integer) from servico where tipo = 6"), descontos);
        // A row expecting recarq entries is a booked sale (Accepted). A row expecting none leaves
        // the dialog Rejected.
        QCOMPARE(f.result(), int(recarq.isEmpty() ? QDialog::Rejected : QDialog::Accepted));
    }

    void typedServiceAndDiscount()
    {
        DB_FIXTURE(fx);
        Comanda(fx);
        TFormFecCom f;
        Dialogs::Script s;
        // Typed service 5 replaces the computed 8,00. Discount 3 then gives 80 + 5 + 10 couvert −
        // 3 = 92,00, which also becomes the proposed amount.
        f.Edit28->setText("5");
        f.Edit28Exit();
        f.Edit9->setText("3,00");
        f.Edit9Exit();
        QCOMPARE(T(f.Label15), QString("92,00"));
        QCOMPARE(f.Edit31->text(), QString("92,00"));
        // After the discount the code preset is put back as "1", not the "01" shown on opening.
        QCOMPARE(f.Edit30->text(), QString("1"));

        // A service amount that is no number changes nothing when its step runs.
        f.Edit28->setText("abc");
        // The bad text is ignored here and the service stays at the 5,00 typed before.
        f.Edit28Exit();
        QCOMPARE(f.TotaisAtuais().servico, Decimal::FromInt(5));
        QCOMPARE(T(f.Label15), QString("92,00"));
    }

    // Text that is no number in any typed field of the dialog is refused naming the
    // field, on leaving it and at F11, and nothing is booked; once corrected, the
    // sale is booked with its service.
    void typedTextRefused_data()
    {
        QTest::addColumn<QString>("campo");
        // The caption the refusal quotes, which must match the field's label.
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("correto");
        // Each correct value equals what the field already holds, so correcting it keeps the bill
        // at 98,00 and the payment entered first still covers it.
        QTest::newRow("Tx Serv") << "Edit3" << "Tx Serv" << "10";
        QTest::newRow("Vlr Serviço") << "Edit28" << "Vlr Serviço" << "8,00";
        QTest::newRow("Pessoas a mesa") << "Edit4" << "Pessoas a mesa" << "2";
        QTest::newRow("X   Couver") << "Edit5" << "X   Couver" << "5,00";
        QTest::newRow("Descontos") << "Edit9" << "Descontos" << "0";
        QTest::newRow("Prazo") << "Edit6" << "Prazo para Pagamento a prazo " << "30";
    }
    void typedTextRefused()
    {
        QFETCH(QString, campo);
        QFETCH(QString, legenda);
        QFETCH(QString, correto);
        DB_FIXTURE(fx);
        Comanda(fx);
        Logon->Executa("update contcaixa set caixa = 4");
        Dialogs::Script s;
        TFormFecCom f;
        QVERIFY(Ativa(f));
        const QString clique = "<clique:" + campo + ">";
        // The payment is entered first so that the text is the only thing stopping the sale. F11
        // refuses once, and the Tab that tries to leave the field refuses again.
        Teclas(f, {"<clique:Edit30>", "<Ctrl+A>", "1", "<Enter>", "<Ctrl+A>", "98,00", "<Enter>", clique, "<Ctrl+A>",
                   "abc", "<F11>", "<Tab>"});
        const QString recusa = "  O campo \"" + legenda + "\" precisa ser um número: abc  ";
        QCOMPARE(s.Notices(), (QStringList{recusa, recusa}));
        const QMap<QString, QWidget*> campos{{"Edit3", f.Edit3}, {"Edit28", f.Edit28}, {"Edit4", f.Edit4},
                                             {"Edit5", f.Edit5}, {"Edit9", f.Edit9},   {"Edit6", f.Edit6}};
        // After the refusals the focus is kept in the offending field.
        QCOMPARE(QApplication::focusWidget(), campos.value(campo));
        QCOMPARE(Le("select count(*) from recarq").toInt(), 0);
        QCOMPARE(T(f.Label15), QString("98,00"));

        // The corrected value, a Tab out and F11 add no notice. The sale books 98,00 in cash and
        // the 8,00 service as tipo 1.
        Teclas(f, {"<Ctrl+A>", correto, "<Tab>", "<F11>"});
        QCOMPARE(s.Notices().size(), 2);
        QCOMPARE(Linhas("select substring(duplicata from 1 for 3), cast(valor * 100 as integer) from recarq"),
                 QStringList{"01-|9800"});
        QCOMPARE(Linhas("select cast(sum(valor) * 100 as integer) from servico where tipo = 1"), QStringList{"800"});
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // "12 Enter S Enter S Enter" answers the two S/N questions in their order and
    // opens the closing with the couvert and the service, with the pre-bill rule
    // lifted or after a pre-bill; the closing opens on the payment code with its
    // "01" selected, and the sale books both.
    void questionsTakeTheirKeys_data()
    {
        // The cabmesa status set before paying. With fechasim "N" even status 0 is let through;
        // with "S" the comanda must have been pre-billed (status 1).
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("fechasim");
        QTest::newRow("pre-bill rule lifted") << 0 << "N";
        QTest::newRow("after a pre-bill") << 1 << "S";
    }
    void questionsTakeTheirKeys()
    {
        QFETCH(int, status);
        QFETCH(QString, fechasim);
        DB_FIXTURE(fx);
        // Both flags start 'N'; the two 'S' answers in Recebimentos switch the couvert and the
        // service on.
        Comanda(fx, "N", "N");
        Logon->Executa("update cabmesa set status = ?", {status});
        Logon->Executa("update contcaixa set caixa = 4");
        // Right 32 is needed for PagaComanda to start (see pagaComanda, where 0 is refused).
        AcessoOperador = 32;
        fx.Write("bares/fechasim.INI", {fechasim});
        Dialogs::Script s;
        QStringList abertas;
        QString primeiro, selecionado, totais;
        // Answers each modal PagaComanda opens. A dialog that cannot be activated is rejected, and
        // any other returns the result the keys left on it.
        Modal::Override o([&](QDialog& d) {
            if (!Ativa(d))
                return int(QDialog::Rejected);
            if (qobject_cast<TFormRecDin*>(&d)) {
                abertas << "Recebimentos";
                Digita({"12", "<Enter>", "S", "<Enter>", "S", "<Enter>"});
            } else if (auto* f = qobject_cast<TFormFecCom*>(&d)) {
                abertas << "Fechar Comanda";
                primeiro = QApplication::focusWidget() == f->Edit30 ? "Edit30" : "outro";
                selecionado = f->Edit30->selectedText();
                // Rate|service|couvert|total, expected 10|8,00|10,00|98,00 once both answers are
                // 'S'.
                totais = f->Edit3->text() + "|" + T(f->Label14) + "|" + T(f->Label19) + "|" + T(f->Label15);
                // The first "01" replaces the selected preset, so the code stays "01" and not
                // "0101".
                Teclas(*f, {"01", "<Enter>", "98,00", "<Enter>", "<F11>"});
            }
            return d.result();
        });
        QVERIFY(PagaComanda(nullptr, "000012"));
        QCOMPARE(abertas, (QStringList{"Recebimentos", "Fechar Comanda"}));
        QCOMPARE(totais, QString("10|8,00|10,00|98,00"));
        QCOMPARE(primeiro, QString("Edit30"));
        QCOMPARE(selecionado, QString("01"));
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(Linhas("select substring(duplicata from 1 for 3), cast(valor * 100 as integer) from recarq"),
                 QStringList{"01-|9800"});
        // Service and couvert are booked separately: tipo 1 = 8,00 and tipo 2 = 2 × 5,00.
        QCOMPARE(Linhas("select tipo, cast(sum(valor) * 100 as integer) from servico group by tipo order by tipo"),
                 (QStringList{"1|800", "2|1000"}));
    }

    // Escape in "Recebimentos" cancels the payment: nothing is written and the
    // closing does not open, also after a pre-bill.
    void escapeCancels_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("fechasim");
        QTest::addColumn<QStringList>("teclas");
        QTest::newRow("at once") << 0 << "N" << QStringList{"<Esc>"};
        QTest::newRow("in a question") << 0 << "N" << QStringList{"12", "<Enter>", "S", "<Esc>"};
        QTest::newRow("after a pre-bill") << 1 << "S" << QStringList{"12", "<Enter>", "S", "<Enter>", "S", "<Esc>"};
    }
    void escapeCancels()
    {
        QFETCH(int, status);
        QFETCH(QString, fechasim);
        QFETCH(QStringList, teclas);
        DB_FIXTURE(fx);
        Comanda(fx, "N", "N");
        Logon->Executa("update cabmesa set status = ?", {status});
        AcessoOperador = 32;
        fx.Write("bares/fechasim.INI", {fechasim});
        Dialogs::Script s;
        QStringList abertas;
        Modal::Override o([&](QDialog& d) {
            // Every dialog opened is recorded, to prove the closing never opens.
            abertas << d.windowTitle();
            if (!Ativa(d))
                return int(QDialog::Rejected);
            if (qobject_cast<TFormRecDin*>(&d))
                Digita(teclas);
            return d.result();
        });
        // Cleared first so a value left by another case cannot pass as one added here.
        JuntaMesa.clear();
        QVERIFY(!PagaComanda(nullptr, "000012"));
        QCOMPARE(abertas, QStringList{"Recebimentos"});
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(JuntaMesa, QStringList());
        // The flags stay 'N' and the status is untouched, so answers given before Escape are not
        // saved.
        QCOMPARE(Linhas("select taxa || couver || status from cabmesa"), QStringList{"NN" + QString::number(status)});
    }

    // The S/N answers of the payment start prefilled with "N" take the "S" typed,
    // selected or not, by Tab or by a click.
    void recDinLetters()
    {
        DB_FIXTURE(fx);
        Comanda(fx, "N", "N");
        JuntaMesa.clear();
        TFormRecDin r;
        r.Edit7->setText("000012");
        r.Edit7Exit();
        QVERIFY(Ativa(r));
        // Tab reaches the first prefilled "N", End places the cursor after it, and "s" must still
        // become "S". The click on Edit13 then has its "S" replace that field's "N".
        Digita({"<Tab>", "<End>", "s", "<clique:Edit13>", "S", "<Enter>"}, {{"Edit13", r.Edit13}});
        QCOMPARE(r.result(), int(QDialog::Accepted));
        QCOMPARE(Linhas("select taxa || couver from cabmesa where mesa = '000012'"), QStringList{"SS"});
    }

    // The checks of the confirmation, each on a fresh dialog; nothing is recorded.
    void confirmationChecks_data()
    {
        QTest::addColumn<QString>("cliente");
        // Pairs read two at a time and passed to Paga; an odd last entry would be ignored.
        QTest::addColumn<QStringList>("pagamentos");  // code, amount, code, amount...
        QTest::addColumn<QString>("clienteAntes");    // customer while the payments are entered
        QTest::addColumn<QStringList>("avisos");
        QTest::newRow("nothing entered")
            << "1" << QStringList{} << "1"
            << QStringList{"|       Valor informado inferior ao montante da conta      |"};
        QTest::newRow("missing amount") << "1" << QStringList{"1", "50"} << "1"
                                        << QStringList{"  Faltando pagamento...   "};
        // Form 3 is entered while customer 5 is set, then the customer goes back to 1, so only the
        // confirmation can catch it.
        QTest::newRow("consumer with open form")
            << "1" << QStringList{"3", "98"} << "5"
            << QStringList{" Forma de pagamento nao permitido para consumidor"};
        // An unknown code and a non-numeric code give the same "not found" notice, expected twice.
        QTest::newRow("unknown customer")
            << "99" << QStringList{"1", "98"} << "1"
            << QStringList{"    Cliente Não Localizado..       |", "    Cliente Não Localizado..       |"};
        QTest::newRow("customer no number")
            << "X" << QStringList{"1", "98"} << "1"
            << QStringList{"    Cliente Não Localizado..       |", "    Cliente Não Localizado..       |"};
    }
    void confirmationChecks()
    {
        QFETCH(QString, cliente);
        QFETCH(QStringList, pagamentos);
        QFETCH(QString, clienteAntes);
        QFETCH(QStringList, avisos);
        DB_FIXTURE(fx);
        Comanda(fx);
        Registro reg;
        TFormFecCom f;
        reg.Instala(f);
        Dialogs::Script s;
        Cliente(f, clienteAntes);
        for (int i = 0; i + 1 < pagamentos.size(); i += 2)
            Paga(f, pagamentos[i], pagamentos[i + 1]);
        Cliente(f, cliente);
        f.BitBtn3Click();
        QCOMPARE(s.Notices(), avisos);
        QCOMPARE(reg.vendas.size(), 0);
        // A refused confirmation leaves the button enabled and the dialog open (Rejected), so the
        // cashier can correct and confirm again.
        QVERIFY(f.BitBtn3->isEnabled());
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }

    void consumerCannotEnterOpenForm()
    {
        DB_FIXTURE(fx);
        Comanda(fx);
        TFormFecCom f;
        Dialogs::Script s;
        // Consumer 1 is refused already on entering an open form, and its slot stays zero.
        Paga(f, "3", "98");
        QCOMPARE(s.Notices(), QStringList{" Forma de pagamento nao permitido para consumidor  "});
        QCOMPARE(f.TabRecebe[2].valor, Decimal());
        // Code 9 has no form, so nothing is entered and nothing is received.
        Paga(f, "9", "98");  // no such form: nothing entered
        QCOMPARE(f.Label41->text(), QString("Forma de Pagamento "));
        QCOMPARE(f.TotaisAtuais().recebido, Decimal());
    }

    // Items deleted after an advance of 100,00 (by card) leave a bill of 80,00: the
    // dialog opens on the excess as change, nothing to pay preset, and F11 books
    // the advance under its form and the change in cash, printed on the receipt;
    // cash typed beside it goes back as well.
    void advanceAboveTheBill_data()
    {
        QTest::addColumn<QStringList>("teclas");
        QTest::addColumn<QStringList>("recarq");
        QTest::addColumn<QString>("troco");
        QTest::newRow("F11 at once") << QStringList{"<F11>"} << QStringList{"02-|10000", "01-|-2000"} << "20,00";
        QTest::newRow("cash beside it")
            << QStringList{"<Enter>", "<Ctrl+A>", "10", "<Enter>", "<F11>"}
            << QStringList{"02-|10000", "01-|1000", "01-|-3000"} << "30,00";
    }
    void advanceAboveTheBill()
    {
        QFETCH(QStringList, teclas);
        QFETCH(QStringList, recarq);
        QFETCH(QString, troco);
        DB_FIXTURE(fx);
        // Bill 80 with both flags 'N' and an advance of 100 under form 02.
        Comanda(fx, "N", "N", "100");
        // Print answer "S" plus a sixteenth setup entry; this case needs both for the receipt it
        // expects.
        fx.Write("bares/setup.INI", QStringList{"Taxa Servico", "10", "5,00", "", "", "", "S"} + QStringList(8)
                                        << "Visualizar");
        Logon->Executa("update cabmesa set pagamentoanti = '02 Cartao'");
        Logon->Executa("update contcaixa set caixa = 4");
        Dialogs::Script s;
        PrintCapture cap;
        TFormFecCom f;
        // Label24 holds the comanda and customer caption that PagaComanda fills (see pagaComanda);
        // a dialog built directly has it set by hand here.
        f.Label24->setText("000012 - JOAO");
        QVERIFY(Ativa(f));
        // 80 − 100 = −20,00 due, shown as 20,00 change, with 0,00 proposed so no payment is
        // needed.
        QCOMPARE(T(f.Label15), QString("-20,00"));
        QCOMPARE(f.Label7->text(), QString("Troco"));
        QCOMPARE(T(f.Label8), QString("20,00"));
        QCOMPARE(f.Edit31->text(), QString("0,00"));
        // In the second row 10 typed in cash adds to the excess: 100 + 10 − 80 = 30,00 of change,
        // booked as −3000 in form 01.
        Teclas(f, teclas);
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(Linhas("select substring(duplicata from 1 for 3), cast(valor * 100 as integer) from recarq order by id"),
                 recarq);
        QCOMPARE(cap.jobs.size(), 1);
        const QStringList cupom = cap.Last().Lines();
        // Exactly one "Troco" line, with the change right-aligned, and one line for the 100,00
        // advance by card.
        QVERIFY2(cupom.filter(QRegularExpression("^Troco +" + troco + "$")).size() == 1, qPrintable(cupom.join('\n')));
        QVERIFY2(cupom.filter(QRegularExpression("^02 Cartao +100,00$")).size() == 1, qPrintable(cupom.join('\n')));
    }

    void advanceCoversAll()
    {
        DB_FIXTURE(fx);
        Comanda(fx, "N", "N", "80");
        Registro reg;
        TFormFecCom f;
        reg.Instala(f);
        Dialogs::Script s;
        // An advance of 80 exactly covers the bill, so 0,00 is due and confirming with no payment
        // books the sale without any message.
        QCOMPARE(T(f.Label15), QString("0,00"));
        f.BitBtn3Click();
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(reg.vendas.size(), 1);
    }

    void blockedCustomer_data()
    {
        // The value AcessoLiberado takes when the supervisor dialog is accepted: 0 grants nothing,
        // 32 grants the sale.
        QTest::addColumn<int>("direitos");  // the supervisor's rights word
        QTest::addColumn<bool>("grava");
        QTest::newRow("no supervisor") << 0 << false;
        QTest::newRow("supervisor") << 32 << true;
    }
    void blockedCustomer()
    {
        QFETCH(int, direitos);
        QFETCH(bool, grava);
        DB_FIXTURE(fx);
        Comanda(fx);
        // The operator's own rights are 32; the test checks that the dialog restores
        // AcessoLiberado to this value after asking the supervisor.
        AcessoOperador = 32;
        Registro reg;
        TFormFecCom f;
        reg.Instala(f);
        Dialogs::Script s;
        Cliente(f, "6");
        QCOMPARE(s.Notices(), QStringList{"  Cliente Bloqueado para Venda Fiado   "});
        QCOMPARE(T(f.Label34), QString("MARIA"));
        // The blocked customer on the open form calls for a supervisor at confirmation.
        Paga(f, "3", "98");
        int supervisor = 0;
        // Only TFormAcessos is accepted; it counts the calls and sets the rights the supervisor is
        // taken to have.
        Modal::Override o([&](QDialog& d) {
            if (!qobject_cast<TFormAcessos*>(&d))
                return int(QDialog::Rejected);
            ++supervisor;
            AcessoLiberado = direitos;
            return int(QDialog::Accepted);
        });
        f.BitBtn3Click();
        QCOMPARE(supervisor, 1);
        QCOMPARE(reg.vendas.size(), grava ? 1 : 0);
        // Without the right the blocked notice is shown a second time at confirmation, after the
        // one shown on entering the customer.
        QCOMPARE(s.Notices().size(), grava ? 1 : 2);
        if (grava) {
            QCOMPARE(reg.vendas[0].cliente, QString("6"));
            QCOMPARE(reg.vendas[0].pagamentos[2].valor, Decimal::FromInt(98));
        } else {
            QCOMPARE(s.Notices().last(), QString("  Cliente Bloqueado para Venda Fiado   "));
        }
        QCOMPARE(AcessoLiberado, AcessoOperador);

        // Settled forms need no supervisor for a blocked customer.
        if (!grava) {
            // Form 3 is emptied and the 98,00 moved to cash, a settled form. The second
            // confirmation books without asking the supervisor again.
            Paga(f, "3", "0");
            Paga(f, "1", "98");
            f.BitBtn3Click();
            QCOMPARE(supervisor, 1);
            QCOMPARE(reg.vendas.size(), 1);
        }
    }

    void retornarWritesNothing()
    {
        DB_FIXTURE(fx);
        Comanda(fx, "S", "S", "20");
        TFormFecCom f;
        Paga(f, "1", "10");
        // An advance taken meanwhile on another terminal.
        auto outro = fx.OutroTerminal();
        // 15 is added on a second connection while the dialog holds its own view of the advance of
        // 20.
        outro->Executa("update cabmesa set valor = coalesce(valor, 0) + 15 where mesa = '000012'");
        // BitBtn1Click leaves without closing. The advance must read 20 + 15 = 35, showing the
        // dialog does not write back its older figure.
        f.BitBtn1Click();
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(Decimal::FromVariant(Logon->Valor("select valor from cabmesa where mesa = '000012'")),
                 Decimal::FromInt(35));
        QCOMPARE(Logon->Valor("select count(*) from recarq").toInt(), 0);
    }

    void closedElsewhere()
    {
        DB_FIXTURE(fx);
        Comanda(fx);
        TFormFecCom f;
        int registros = 0;
        // A recorder that reports the comanda as already closed. Its message becomes the notice
        // and the dialog stays open as Rejected.
        f.Registra = [&](const Venda&) {
            ++registros;
            ResultadoVenda r;
            r.estado = ResultadoVenda::Estado::JaFechada;
            r.mensagem = "fechada";
            return r;
        };
        Dialogs::Script s;
        Paga(f, "1", "98");
        f.BitBtn3Click();
        QCOMPARE(registros, 1);
        QCOMPARE(s.Notices(), QStringList{"fechada"});
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }

    // The whole road through the real recorder and receipt: the sale is recorded
    // once, and a failed print offers a reprint instead of a second closing.
    void recordsThenPrintFails()
    {
        DB_FIXTURE(fx);
        Comanda(fx);
        fx.Write("bares/setup.INI", {"Taxa Servico", "10", "5,00", "", "", "", "S"});
        Logon->Executa("update contcaixa set caixa = 4");
        PrintCapture cap;
        // The default printer fails, so the receipt cannot come out after the sale is recorded.
        cap.failPrinters = {PrintCapture::kDefaultPrinter};
        TFormFecCom f;
        f.Label24->setText("000012 - JOAO");
        Dialogs::Script s;
        // The first question (reprint) is answered yes and the second no. Exactly two questions
        // end the loop.
        s.Answer(true).Answer(false);
        Paga(f, "1", "100");
        f.BitBtn3Click();
        QCOMPARE(s.Questions().size(), 2);
        QVERIFY(s.Questions()[0].contains("reimprimir"));
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // The comanda row is gone and one fatura exists. Two recarq rows on register 4 hold the
        // 100 received and the −2,00 change.
        QCOMPARE(Logon->Valor("select count(*) from cabmesa where mesa = '000012'").toInt(), 0);
        QCOMPARE(Logon->Valor("select count(*) from fatura").toInt(), 1);
        QCOMPARE(Logon->Valor("select count(*) from recarq where caixa = 4").toInt(), 2);  // payment and change
    }

    // The sale is recorded whatever the printer does, and a terminal whose print set-up
    // never answered whether receipts print says that none came out; "N" is a choice
    // and says nothing.
    void noPrintSetUpIsTold_data()
    {
        // An empty list means the file is deleted, not written.
        QTest::addColumn<QStringList>("setup");  // empty: no setup.INI
        QTest::addColumn<QStringList>("avisos");
        QTest::newRow("no set-up on this terminal") << QStringList() << QStringList{kCupomSemConfiguracao};
        // Only three entries, so the seventh (print answer) is missing.
        QTest::newRow("set-up without the answer") << QStringList{"Taxa Servico", "10", "5,00"}
                                                   << QStringList{kCupomSemConfiguracao};
        QTest::newRow("set-up says N") << QStringList{"Taxa Servico", "10", "5,00", "", "", "", "N"} << QStringList();
    }
    void noPrintSetUpIsTold()
    {
        QFETCH(QStringList, setup);
        QFETCH(QStringList, avisos);
        DB_FIXTURE(fx);
        Comanda(fx);
        // Comanda wrote setup.INI, so it must exist for the removal to succeed.
        if (setup.isEmpty())
            QVERIFY(QFile::remove(fx.Root() + "/bares/setup.INI"));
        else
            fx.Write("bares/setup.INI", setup);
        Registro reg;
        TFormFecCom f;
        reg.Instala(f);
        PrintCapture cap;
        Dialogs::Script s;
        // 200 cash is more than enough; the sale must be recorded whatever the print set-up is.
        Paga(f, "1", "200");
        f.BitBtn3Click();
        QCOMPARE(reg.vendas.size(), 1);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(s.Texts(), avisos);
        // No row prints anything. The rows differ only in whether kCupomSemConfiguracao is shown.
        QCOMPARE(cap.jobs.size(), 0);
    }

    // A fraction typed as "/2/4/" gets the name the fractions dialog gives the same
    // flavours, and the receipt prints it; a sized item prints its size.
    void typedFractionOnTheReceipt()
    {
        DB_FIXTURE(fx);
        // No service and no couvert, so the bill is the items alone, and the receipt is printed.
        fx.Write("bares/setup.INI", {"Taxa Servico", "0", "0", "", "", "", "S"});
        Logon->Executa("update contcaixa set caixa = 4");
        // This case opens its own comanda with AbreComanda instead of calling Comanda, so the
        // register and the options are set here.
        CaixaAtual = 4;
        OpcoesSCC4 = OpcoesSCC5 = 0;
        Logon->Executa("update formapaga set nome = 'Dinheiro', bx = 'S' where cd = 1");
        Logon->Executa("insert into produtos (codigo, nome, valor, clas, classe, juntar) values "
                       "('000002', 'CALABRESA', 30, '0', 1, 'N')");
        Logon->Executa("insert into produtos (codigo, nome, valor, clas, classe, juntar) values "
                       "('000004', 'MUSSARELA', 40, '0', 1, 'N')");
        // vpequena 25 is the price of the small size, used for the sized pizza below.
        Logon->Executa("insert into produtos (codigo, nome, valor, vpequena, clas, classe, juntar) values "
                       "('000200', 'PIZZA CALABRESA', 40, 25, '0', 1, 'N')");
        Logon->Executa("insert into vendedor (codigo, nome) values (3, 'JOSE')");
        AbreComanda("000012", 3);

        // The dialog's name for flavours 2 and 4.
        QString doDialogo;
        {
            // The fractions dialog is given flavours 2 and 4 by keys. Its chosen description, with
            // the trailing CR LF, becomes the expected name.
            TFormFracao d;
            QVERIFY(Ativa(d));
            Digita({"2", "<Tab>", "4", "<Tab>"});
            d.BitBtn1Click();
            doDialogo = DescricaoEscolhida;
        }
        QCOMPARE(doDialogo, QString("1/2-CALABRESA 1/2-MUSSARELA\r\n"));

        ContextoCodigo c;
        c.tela = Tela::Comanda;
        // Typing "/2/4/" on the comanda screen must resolve to the same name as the dialog.
        const ItemCodigo fracao = ResolveCodigo("/2/4/", c);
        QCOMPARE(fracao.nome, doDialogo);
        const ItemCodigo pizza = ResolveCodigo("200", c);
        for (const auto& [item, tamanho] : {std::pair{fracao, QString()}, std::pair{pizza, QString("4 PEQUENA")}}) {
            ItemComanda i;
            i.mesa = "000012";
            i.garcom = "3";
            i.codigo = item.codigo;
            i.quantidade = "1";
            // The fraction keeps its resolved price. The sized pizza is posted at its small price
            // 25,00 with size "4 PEQUENA".
            i.valor = tamanho.isEmpty() ? item.preco.Texto() : "25,00";
            i.cozinha = "0";
            i.nome = item.nome;
            i.tamanho = tamanho;
            i.produto = item.produto;
            // Each item is posted on register 4 with the current time and must come back as
            // posted.
            QVERIFY(ConfirmaItem(i, {4, QDateTime::currentDateTime()}).lancado);
        }
        // Status 1 marks the comanda as pre-billed before the closing dialog is built on it.
        Logon->Executa("update cabmesa set status = 1 where mesa = '000012'");

        PrintCapture cap;
        Dialogs::Script s;
        CodigoEscolhido = "000012";
        TFormFecCom f;
        f.Label24->setText("000012 - CONSUMIDOR");
        // 60 pays the fraction's 35,00 plus the pizza's 25,00.
        Paga(f, "1", "60");
        f.BitBtn3Click();
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(cap.jobs.size(), 1);
        const QStringList cupom = cap.Last().Lines();
        // The item lines start two lines below the column header and end at the "=====" line.
        const int de = int(cupom.indexOf("DESCRICAO          QTD  VALOR  TOTAL")) + 2;
        QStringList itens;
        for (int i = de; i < cupom.size() && !cupom[i].startsWith("====="); ++i)
            itens << cupom[i].trimmed();
        // The name's own line break is text to the printer: it prints as a blank.
        QCOMPARE(itens, (QStringList{"1/2-CALABRESA 1/2-MUSSARELA", "1  35,00   35,00",
                                     "PEQUENA  PIZZA CAL  1  25,00   25,00"}));

        // The cash closing report names both: the fraction by its name, the pizza
        // by its size, told by the size's price.
        const int terminal = Le("select max(terminal) from fatura").toInt();
        QStringList nomes;
        // Reads the cash closing of register 4 for the terminal that wrote the fatura and lists
        // its product lines.
        for (const Fechamento::LinhaProduto& l : Fechamento::LinhasProduto(Fechamento::Le(*Logon, 4, terminal)))
            nomes << l.nome.trimmed();
        QCOMPARE(nomes, (QStringList{"1/2-CALABRESA 1/2-MUSSARELA", "PEQUENA  PIZZA CALABRESA"}));
    }

    void recDin()
    {
        DB_FIXTURE(fx);
        // Service on, couvert off, so TFormRecDin opens with Edit12 "N" and Edit13 "S".
        Comanda(fx, "S", "N");
        JuntaMesa.clear();
        {
            TFormRecDin r;
            QCOMPARE(r.windowTitle(), QString("Recebimentos"));
            QCOMPARE(r.Edit7->text(), QString("0"));
            r.Edit7->setText("12");
            r.Edit7Exit();
            // Edit7 pads the typed number to six digits.
            QCOMPARE(r.Edit7->text(), QString("000012"));
            QCOMPARE(r.Edit12->text(), QString("N"));
            QCOMPARE(r.Edit13->text(), QString("S"));
            r.Edit12->setText("S");
            r.Edit13->setText("N");
            // BitBtn14Click saves the swapped answers, so cabmesa reads taxa 'N' and couver 'S',
            // and puts the comanda in JuntaMesa.
            r.BitBtn14Click();
            QCOMPARE(r.result(), int(QDialog::Accepted));
        }
        QCOMPARE(JuntaMesa, QStringList{"000012"});
        QCOMPARE(Logon->Valor("select taxa || couver from cabmesa where mesa = '000012'").toString(), QString("NS"));

        // Couvert and service fixed at payment: the fields cannot change.
        OpcoesSCC4 = 32;
        TFormRecDin r;
        r.Edit7->setText("12");
        r.Edit7Exit();
        QVERIFY(!r.Edit12->isEnabled());
        QVERIFY(!r.Edit13->isEnabled());
        // Reset by hand because the option is a global read by later cases.
        OpcoesSCC4 = 0;
    }

    void pagaComanda()
    {
        DB_FIXTURE(fx);
        Comanda(fx);
        AcessoOperador = 32;
        // fechasim "S" makes the pre-bill status a requirement (see below with status 0).
        fx.Write("bares/fechasim.INI", {"S"});
        QStringList abertas;
        // TFormRecDin is filled with "12" and confirmed. TFormFecCom is only recorded with its
        // caption and comanda field, then rejected.
        Modal::Override o([&](QDialog& d) {
            if (auto* r = qobject_cast<TFormRecDin*>(&d)) {
                abertas << "RecDin:" + r->Edit7->text();
                r->Edit7->setText("12");
                r->Edit7Exit();
                r->BitBtn14Click();
                return int(QDialog::Accepted);
            }
            if (auto* f = qobject_cast<TFormFecCom*>(&d)) {
                abertas << "FecCom:" + f->Label24->text() + ":" + f->Edit27->text();
                return int(QDialog::Rejected);
            }
            return int(QDialog::Rejected);
        });
        Dialogs::Script s;
        // A stale entry shows that JuntaMesa is replaced, not appended to.
        JuntaMesa = {"OUTRA"};
        QString paga;
        // The third argument receives the padded comanda code.
        QVERIFY(PagaComanda(nullptr, "12", &paga));
        QCOMPARE(paga, QString("000012"));
        // Recebimentos sees the code as typed ("12"). The closing gets "000012" and the customer
        // name cut to "JOAO DA SILVA S".
        QCOMPARE(abertas, (QStringList{"RecDin:12", "FecCom:000012 - JOAO DA SILVA S:000012"}));
        QCOMPARE(JuntaMesa, QStringList{"000012"});
        QCOMPARE(s.Texts(), QStringList());

        // Not pre-billed, or not open at all.
        Logon->Executa("update cabmesa set status = 0");
        abertas.clear();
        PagaComanda(nullptr, "12");
        QCOMPARE(s.Notices().last(), QString("   Fechar Primeiro a mesa....    "));
        QCOMPARE(abertas.size(), 1);
        // With no cabmesa row the comanda is reported as not found.
        Logon->Executa("delete from cabmesa");
        PagaComanda(nullptr, "12");
        QCOMPARE(s.Notices().last(), QString("|     Comanda não Localizada      |"));

        // Without the right the payment does not start.
        AcessoOperador = 0;
        abertas.clear();
        QVERIFY(!PagaComanda(nullptr, "12"));
        QCOMPARE(s.Notices().last(), QString("  Função não autorizada...  "));
        QCOMPARE(abertas.size(), 0);
    }
};

KESTROM_DB_TEST(TestFecCom)
#include "TestFecCom.moc"
