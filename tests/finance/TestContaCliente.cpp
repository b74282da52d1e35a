/*
 * Checks the customer current account. MontaExtrato turns account records into statement lines
 * with a running balance. LancaConta posts a debit or a payment against the open period and, when
 * asked, moves a receipt's waiter service into that period. ReciboPagamento and
 * ImprimeReciboPagamento build and route the payment receipt, ExcluiLancamentoConta deletes
 * hand-made entries and logs the deletion, and Devedores lists balances. Window slots drive
 * TFormCadDup, TFormExcLan and TFormRelEmi with scripted dialogs, and sales come from VendaTeste
 * so the account holds what the sale recorder writes.
 */
#include "finance/ContaCliente.h"
#include "finance/FormCadDup.h"
#include "finance/FormExcLan.h"
#include "finance/FormRelEmi.h"
#include "finance/FormRelREmiQui.h"
#include "finance/FormRelREmiQui40.h"
#include "finance/FormRelRBaiQui.h"
#include "foundation/Config.h"
#include "foundation/FormBusca.h"
#include "platform/Dialogs.h"
#include "platform/PrintDevices.h"
#include "foundation/Cadastro.h"
#include "platform/PageReport.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"
#include "TestContaClienteVenda.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

// Lets RegistroConta serve as a QTest data column.
Q_DECLARE_METATYPE(RegistroConta)

using VendaTeste::V;

namespace {

// Every date in this file falls in 2024.
QDate D(int dia, int mes) { return QDate(2024, mes, dia); }

// Builds an account record. The field after id stays empty, and nome is the text a hand-made entry
// shows as its history.
RegistroConta R(qint64 id, const QDate& emissao, const QDate& vencimento, const QDate& baixa, const char* valor,
                const QString& nome = "MARIA", const QString& nf = QString())
{
    return RegistroConta{id, QString(), nome, emissao, vencimento, baixa, V(valor), nf};
}

// "data|historico|debito|credito|saldo" of each line.
QStringList Texto(const QList<LinhaExtrato>& linhas)
{
    // Credits leave the debit column empty and debits leave the credit column empty, so each line
    // shows only one amount.
    QStringList r;
    for (const LinhaExtrato& l : linhas)
        r << QStringList{l.data.toString("dd/MM"), l.historico, l.ehCredito ? "" : l.debito.Format(2),
                         l.ehCredito ? l.credito.Format(2) : "", l.saldo.Format(2)}
                 .join('|');
    return r;
}

LancamentoConta Entrada(const char* dc, const char* valor, const QString& cupom = QString(), const char* lv = "N")
{
    // A posting for customer 5 dated 10/03/24 with history MARIA. dc is the debit/credit letter
    // and lv the release flag that, set to "s", moves the receipt's service rows.
    return LancamentoConta{"5", "10/03/24", cupom, "MARIA", dc, lv, valor};
}

}  // namespace

// The customer's current account: the statement rule, postings against the open
// period, the service release, the receipt, deletion and the debtors' balances.
class TestContaCliente : public QObject {
    Q_OBJECT
private slots:
    // Receipts and reports print the company name.
    void init() { NomeEmpresa = "BAR DO ZE"; }

    void regraDoExtrato_data()
    {
        QTest::addColumn<RegistroConta>("registro");
        QTest::addColumn<QString>("linha");  // empty: no line
        const QDate n;
        // Emission, due and settlement all on one day is a sale settled at once and gives no line.
        // A sale left on account gives a debit with the fixed debit history and its own text
        // ignored.
        QTest::newRow("sale settled at once") << R(1, D(5, 3), D(5, 3), D(5, 3), "10") << "";
        QTest::newRow("sale on account") << R(2, D(5, 3), D(4, 4), n, "50", "MARIA", "123")
                                         << "05/03| Debito na CC / Titulo |50,00||50,00";
        // Emission with no due or settlement date is a debit carrying the record's own text.
        QTest::newRow("hand-made debit") << R(3, D(6, 3), n, n, "8", "CERVEJA") << "06/03|CERVEJA|8,00||8,00";
        // A settlement date with no due date is a credit, dated by the settlement, which lowers
        // the balance.
        QTest::newRow("payment entry") << R(4, D(7, 3), n, D(7, 3), "20")
                                       << "07/03| Pagamento do Titulo ||20,00|-20,00";
        QTest::newRow("settlement date only") << R(5, n, n, D(8, 3), "3", "X") << "08/03|X||3,00|-3,00";
        // With no dates, or only a due date, the record produces no line.
        QTest::newRow("no dates") << R(6, n, n, n, "9") << "";
        QTest::newRow("due date only") << R(7, n, D(9, 3), n, "9") << "";
        // The history is cut to 25 characters.
        QTest::newRow("history cut to 25") << R(8, D(6, 3), n, n, "1", QString(30, 'H'))
                                           << "06/03|" + QString(25, 'H') + "|1,00||1,00";
    }
    void regraDoExtrato()
    {
        QFETCH(RegistroConta, registro);
        QFETCH(QString, linha);
        const QStringList t = Texto(MontaExtrato({registro}, " MARIA "));
        QCOMPARE(t, linha.isEmpty() ? QStringList() : QStringList{linha});
    }

    void saldoEmOrdemDeData()
    {
        const QDate n;
        // Entered in this order: debits of 30 and 50, then a payment dated before the second debit.
        const QList<RegistroConta> rs{R(1, D(1, 3), n, n, "30", "A"), R(2, D(20, 3), n, n, "50", "B"),
                                      R(3, D(10, 3), n, D(10, 3), "50", "C"), R(4, D(25, 3), n, D(25, 3), "45", "D")};
        QCOMPARE(Texto(MontaExtrato(rs, "MARIA")),
                 (QStringList{"01/03|A|30,00||30,00", "10/03|C||50,00|-20,00", "20/03|B|50,00||30,00",
                              "25/03|D||45,00|-15,00"}));
        // No records, no lines.
        QVERIFY(MontaExtrato({}, "MARIA").isEmpty());
    }

    // A sale on account closed by the sale recorder, a part payment releasing its
    // service into the new period: the balance, the period stamps, the fee rows.
    void vendaFiadoEPagamentoParcial()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        VendaTeste::Semeia(l);
        const ResultadoVenda venda = VendaTeste::Fecha(l, "000005", {{"2", "20", 7}, {"1", "30", 8}}, "10", "1", true);
        QVERIFY(venda.Ok());
        const ResultadoVenda avista = VendaTeste::Fecha(l, "000006", {{"1", "20", 7}}, "10", "0", false);
        QVERIFY(avista.Ok());

        QList<LinhaExtrato> e = ExtratoCliente(l, 5, "MARIA");
        // Only the sale on account appears, as one debit. The cash sale, settled at once, leaves
        // no line.
        QCOMPARE(Texto(e), QStringList{"05/03| Debito na CC / Titulo |76,00||76,00"});
        // nfiscal is the sale number, and duplicata is "03-" followed by the cupom.
        QCOMPARE(e[0].nfiscal, QString::number(venda.numero));
        QCOMPARE(e[0].duplicata, "03-" + venda.cupom);

        // Moves the open period to 8, so the payment and the released service land apart from the
        // sale's period 7.
        l.Executa("update CONTCAIXA set CAIXA = 8");
        LancamentoConta p = Entrada("C", "50,00", e[0].nfiscal, "s");
        const ResultadoLancamentoConta r = LancaConta(l, p);
        // 76 − 50 leaves a balance of 26.
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QCOMPARE(r.caixa, 8);
        QCOMPARE(r.servicosLiberados, 2);
        QCOMPARE(Texto(ExtratoCliente(l, 5, "MARIA")),
                 (QStringList{"05/03| Debito na CC / Titulo |76,00||76,00", "10/03| Pagamento do Titulo ||50,00|26,00"}));
        // The payment row has emission and settlement on the posting date, value 50, settlement
        // period 8 and no duplicata.
        QCOMPARE(Linhas("select CODIGO, NOME, EMISSAO, BAIXA, VALOR, CAIXABAIXA, VALOR3, coalesce(DUPLICATA, '-') "
                        "from RECARQ where CAIXABAIXA is not null"),
                 QStringList{"5|MARIA|2024-03-10|2024-03-10|50|8|50|-"});
        const QString nf = QString::number(venda.numero);
        // Only the waiters' service rows move; the discount row stays in its period.
        QCOMPARE(Linhas("select TIPO, CODIGO, VALOR, CAIXA from SERVICO where CONTROLE = ? order by TIPO, CODIGO", {nf}),
                 (QStringList{"1|7|4|8", "1|8|3|8", "6|0|1|7"}));
        // The cash sale's service stays where it was.
        QCOMPARE(Linhas("select CAIXA from SERVICO where CONTROLE = ?", {avista.numero}), QStringList{"7"});

        // A debit typed as anything but "C" and the running balance after it.
        QVERIFY(LancaConta(l, Entrada("c", "4")).ok);
        QCOMPARE(ExtratoCliente(l, 5, "MARIA").last().saldo.Format(2), QString("30,00"));
    }

    void lancamentoRecusado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("period closed") << "caixa" << "" << kCaixaPrecisaAberto;
        // 31/02 is no date, and an empty date is refused with the same message.
        QTest::newRow("bad date") << "data" << "31/02/24" << "|    Data inválida...      |";
        QTest::newRow("empty date") << "data" << "" << "|    Data inválida...      |";
        QTest::newRow("value no number") << "valor" << "abc" << "  O campo \"Valor\" precisa ser um número: abc  ";
        QTest::newRow("value 0") << "valor" << "0" << kValorZero;
        QTest::newRow("value negative") << "valor" << "-5" << "  O campo \"Valor\" não aceita valor negativo  ";
        // 1,234 has three decimal places.
        QTest::newRow("value below a cent") << "valor" << "1,234" << "  O campo \"Valor\" aceita no máximo 2 casas decimais  ";
        QTest::newRow("unknown customer") << "codigo" << "99" << kClienteNaoCadastrado;
        // A code that is no number is reported as an unknown customer.
        QTest::newRow("code no number") << "codigo" << "5A" << kClienteNaoCadastrado;
        QTest::newRow("history too long") << "historico" << QString(31, 'X')
                                          << "|    O histórico tem mais de 30 caracteres...      |";
    }
    void lancamentoRecusado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        VendaTeste::Semeia(l);
        // A service row in period 3 on receipt 55, so a refused release can be shown to leave it
        // alone.
        l.Executa("insert into SERVICO (ID, TIPO, CAIXA, VALOR, CODIGO, CONTROLE) values (1, 1, 3, 2, 7, 55)");
        LancamentoConta e = Entrada("C", "10", "55", "S");
        // Starts from a valid payment and spoils a single field, so each message comes from that
        // field alone.
        if (campo == "caixa")
            l.Executa("update CONTCAIXA set CAIXA = 0");
        else if (campo == "data")
            e.data = texto;
        else if (campo == "valor")
            e.valor = texto;
        else if (campo == "codigo")
            e.codigo = texto;
        else
            e.historico = texto;
        const ResultadoLancamentoConta r = LancaConta(l, e);
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, mensagem);
        // A refusal writes no account row and does not move the service row.
        QCOMPARE(l.Valor("select count(*) from RECARQ").toInt(), 0);
        QCOMPARE(l.Valor("select CAIXA from SERVICO").toInt(), 3);
    }

    void reciboDePagamento()
    {
        // The padded name shows the receipt trims it.
        NomeEmpresa = "  BAR DO ZE  ";
        EnderecoEmpresa = "AV BRASIL 1";
        CidadeEmpresa = "SANTOS";
        EstadoEmpresa = "SP";
        CnpjEmpresa = "12.345.678/0001-99";
        // With these bits the receipt adds the address line and a "CNPJ:" line under the name.
        OpcoesSCC5 = 512 + 128;  // address and CNPJ printed
        ResultadoLancamentoConta r;
        r.ok = r.pagamento = true;
        r.caixa = 25;
        r.cupom = "NAO INFORMADO";
        r.valor = V("50");
        const QStringList l = ReciboPagamento({"MARIA", "RUA A 10", "SANTOS", "SP", "3333-4444"},
                                              Entrada("C", "50"), r, QDateTime(D(10, 3), QTime(9, 5, 7)));
        const QString regua(33, '=');
        QCOMPARE(l, (QStringList{"RECIBO DE PAGAMENTO", "BAR DO ZE", "AV BRASIL 1", "SANTOS  -  SP",
                                 "CNPJ: 12.345.678/0001-99", "", "Cliente:MARIA", "Enderec:RUA A 10",
                                 "Cidade :SANTOS - SP", "Fone   :3333-4444", "10/03/24-09:05:07 CX:'25'", regua,
                                 "TITULO....: NAO INFORMADO", "HISTORICO.: MARIA", "PAGAMENTO.: 10/03/24",
                                 "VALOR.....: 50,00", regua, "", "", "DATA/LOCAL ---------------------------", "", "",
                                 "ASS CAIXA ------------------------", ""}));
    }

    void rotaDoRecibo_data()
    {
        QTest::addColumn<QString>("linha12");
        QTest::addColumn<QString>("linha7");
        QTest::addColumn<int>("tipo");  // -1 nothing
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("primeira");
        QTest::newRow("printer name: preview") << "EPSON" << "" << int(PrintDevices::PrintJob::Preview) << "" << "A";
        QTest::newRow("1: LPT1 condensed") << "1" << "15" << int(PrintDevices::PrintJob::Port) << "LPT1"
                                           << QString(QChar(15));
        QTest::newRow("5: COM3") << "5" << "" << int(PrintDevices::PrintJob::Port) << "COM3" << "A";
        QTest::newRow("10: nothing") << "10" << "" << -1 << "" << "";
    }
    void rotaDoRecibo()
    {
        QFETCH(QString, linha12);
        QFETCH(QString, linha7);
        QFETCH(int, tipo);
        QFETCH(QString, porta);
        QFETCH(QString, primeira);
        RootFixture root;
        QStringList setup(20);
        setup[12] = linha12;
        setup[7] = linha7;
        root.Write("bares/setup.INI", setup);
        PrintCapture cap;
        ImprimeReciboPagamento({"A", "B"});
        // -1 marks the route that prints nothing.
        if (tipo < 0) {
            QVERIFY(cap.jobs.isEmpty());
            return;
        }
        QCOMPARE(int(cap.Last().kind), tipo);
        QCOMPARE(cap.Last().target, porta);
        QCOMPARE(cap.Last().Lines().first(), primeira);
        QCOMPARE(cap.Last().Lines().last(), QString("B"));
    }

    void exclusao()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        VendaTeste::Semeia(l);
        l.Executa("insert into CLIENTES (CODIGO, NOME) values (6, 'JOSE')");
        QVERIFY(VendaTeste::Fecha(l, "000005", {{"1", "20", 7}}, "0", "0", true).Ok());
        QVERIFY(LancaConta(l, Entrada("D", "8")).ok);
        LancamentoConta outro = Entrada("D", "9");
        outro.codigo = "6";
        QVERIFY(LancaConta(l, outro).ok);
        const qint64 venda = l.Valor("select ID from RECARQ where DUPLICATA is not null").toLongLong();
        const qint64 meu = l.Valor("select ID from RECARQ where CODIGO = 5 and DUPLICATA is null").toLongLong();
        const qint64 dele = l.Valor("select ID from RECARQ where CODIGO = 6").toLongLong();

        // Another customer's entry is "not located" and a sale's entry is refused. Neither refusal
        // deletes a row or writes LOG.
        QCOMPARE(ExcluiLancamentoConta(l, dele, 5, "CHEFE").mensagem,
                 QString("|    Lançamento não localizado neste cliente...      |"));
        QCOMPARE(ExcluiLancamentoConta(l, venda, 5, "CHEFE").mensagem,
                 QString("|    Lançamento de venda não pode ser excluído...      |"));
        QCOMPARE(l.Valor("select count(*) from RECARQ").toInt(), 3);
        QCOMPARE(l.Valor("select count(*) from LOG").toInt(), 0);

        // Through the small window: a confirmation, then the row and its LOG row.
        TFormExcLan w;
        // Set directly, as the caller would before showing the window.
        w.Cliente = 5;
        w.Operador = "CHEFE";
        w.Edit1->setText(QString::number(meu));
        {
            // Scoped so its "no" answer ends before the next script answers yes.
            Dialogs::Script s;
            s.Answer(false);
            w.BitBtn1->click();
            QCOMPARE(s.Questions(), QStringList{QString("Confirma a exclusão do lançamento %1 ?").arg(meu)});
            QVERIFY(!w.Excluido);
        }
        Dialogs::Script s;
        s.Answer(true);
        w.BitBtn1->click();
        QVERIFY(w.Excluido);
        QCOMPARE(l.Valor("select count(*) from RECARQ where ID = ?", {meu}).toInt(), 0);
        // LOG keeps the operator, an action naming customer, entry and value, and the open period
        // 7.
        QCOMPARE(Linhas("select OPERADOR, ACAO, CAIXA from LOG"),
                 QStringList{QString("CHEFE|CC CLI 5 LANC %1 VALOR 8,00|7").arg(meu)});
    }

    void devedores()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        VendaTeste::Semeia(l);
        for (int c : {6, 7, 8, 9})
            l.Executa("insert into CLIENTES (CODIGO, NOME) values (?, ?)", {c, QString("CLI%1").arg(c)});
        // 5: a sale on account of 20, part paid 5 -> 15.
        QVERIFY(VendaTeste::Fecha(l, "000005", {{"1", "20", 7}}, "0", "0", true).Ok());
        // Posts one entry for any customer code and requires it to be accepted.
        auto lanca = [&](const char* codigo, const char* dc, const char* valor) {
            LancamentoConta e = Entrada(dc, valor);
            e.codigo = codigo;
            QVERIFY(LancaConta(l, e).ok);
        };
        lanca("5", "C", "5");
        lanca("6", "D", "10");  // 6: paid exactly what he owed
        lanca("6", "C", "10");
        lanca("7", "D", "10");  // 7: paid more than he owed
        lanca("7", "C", "12,5");
        lanca("8", "C", "3");   // 8: payments only
        // 9: a cash sale only (settled at once); code 0 rows never count.
        l.Executa("insert into RECARQ (ID, CODIGO, EMISSAO, VENCIMENTO, BAIXA, VALOR) values (900, 9, "
                  "'2024-03-05', '2024-03-05', '2024-03-05', 40)");
        l.Executa("insert into RECARQ (ID, CODIGO, EMISSAO, VALOR) values (901, 0, '2024-03-05', 40)");
        l.Executa("insert into RECARQ (ID, CODIGO, EMISSAO, VALOR) values (902, 44, '2024-03-05', 1)");

        // Customer 6 nets to zero and is left out, and 9 was settled at once. Code 0 never counts,
        // and 44 has no customer row, so its name is empty. Negative balances are listed, giving
        // 15 − 2,50 − 3 + 1 = 10,50.
        TFormRelRBaiQui rel(Devedores(l));
        QStringList t;
        for (const Devedor& d : rel.Devedores)
            t << TFormRelRBaiQui::Detalhe(d).join('|');
        QCOMPARE(t, (QStringList{"5|MARIA|       15,00", "7|CLI7|       -2,50", "8|CLI8|       -3,00",
                                 "44||        1,00"}));
        QCOMPARE(rel.Total().Format(2), QString("10,50"));
        // The statement's last balance is what the listing shows.
        QCOMPARE(ExtratoCliente(l, 5, "MARIA").last().saldo.Format(2), QString("15,00"));
        QVERIFY(ExtratoCliente(l, 9, "CLI9").isEmpty());
        // One page line per debtor.
        QCOMPARE(rel.Relatorio()->NumeroLinhas(), 4);
    }

    // The statement's two layouts: six columns on one line, or each entry on two
    // lines under two caption lines.
    void extratoEmDuasDisposicoes()
    {
        // Lines built by hand, without a database, to compare only the layouts.
        LinhaExtrato debito;
        debito.data = QDate(2024, 3, 5);
        debito.historico = kHistoricoDebito;
        debito.vencimento = QDate(2024, 4, 5);
        debito.debito = debito.saldo = *Decimal::Parse(u"12,5");
        LinhaExtrato pago = debito;
        pago.ehCredito = true;
        pago.historico = kHistoricoCredito;
        pago.credito = debito.debito;
        pago.saldo = Decimal();
        TFormRelREmiQui r80({debito, pago});
        r80.QRLabelCliente = "5 - MARIA";
        // mid(4) skips the header lines. The credit line repeats the due date and leaves the debit
        // column blank.
        QCOMPARE(r80.Relatorio()->TextoPlano().split('\n').mid(4),
                 (QStringList{"Data  Historico  Vencimento  Débito  Crédito  Saldo Devedor",
                              "05/03/24  Debito na CC / Titulo  05/04/24  12,50    12,50",
                              "05/03/24  Pagamento do Titulo  05/04/24    12,50  0,00"}));
        TFormRelREmiQui40 r40({debito, pago});
        r40.QRLabelCliente = "5 - MARIA";
        // The 40-column layout puts the date and history on one line, then the due date and
        // amounts on the next.
        QCOMPARE(r40.Relatorio()->TextoPlano().split('\n').mid(4),
                 (QStringList{"Data  Historico", "Vencimento  Débito  Crédito  S Devedor", "05/03/24  Debito na CC / Titulo",
                              "05/04/24  12,50    12,50", "05/03/24  Pagamento do Titulo", "05/04/24    12,50  0,00"}));
    }

    // The window: a payment typed as a cashier would, the statement and the receipt question.
    void janelaLancaPagamento()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        VendaTeste::Semeia(l);
        QVERIFY(VendaTeste::Fecha(l, "000005", {{"2", "20", 7}}, "0", "0", true).Ok());
        QStringList setup(20);
        setup[12] = "Visualizar";
        fx.Write("bares/setup.INI", setup);
        PrintCapture cap;

        TFormCadDup w;
        // The label shows whether a period is open.
        QCOMPARE(w.Label13->text(), TFormCadDup::kCaixaAberto);
        w.Edit2->setText("5");
        // Loads the customer typed and its statement.
        w.SpeedButton3Click();
        QCOMPARE(w.Label3->text(), QString("MARIA"));
        QCOMPARE(w.DBGrid1->rowCount(), 1);
        w.DBGrid1->setCurrentCell(0, 0);
        // Double-clicking a statement row copies its receipt number into Edit1.
        w.DBGrid1DblClick();
        QCOMPARE(w.Edit1->text(), l.Valor("select NFISCAL from RECARQ").toString());
        w.MaskEdit1->setText("06/03/24");
        w.Edit3->setText("PAGOU PARTE");
        w.ComboBox2->setCurrentText("C");
        w.Edit4->setText("15,50");
        Dialogs::Script s;
        s.Answer(true);
        w.BitBtn3->click();
        QCOMPARE(s.Questions(), QStringList{"Deseja Imprimir Recibo do pagamento?"});
        QCOMPARE(w.DBGrid1->rowCount(), 2);
        QCOMPARE(w.DBGrid1->item(1, 3)->text(), QString("PAGOU PARTE"));
        // The balance column after the payment: 40 − 15,50 = 24,50.
        QCOMPARE(w.DBGrid1->item(1, 7)->text(), QString("24,50"));
        QCOMPARE(cap.Last().kind, PrintDevices::PrintJob::Preview);
        QVERIFY(cap.Last().text.contains("VALOR.....: 15,50"));
        // The amount is cleared but the customer code stays for the next entry.
        QVERIFY(w.Edit4->text().isEmpty());
        QCOMPARE(w.Edit2->text(), QString("5"));

        // The statement reports print the same lines in both layouts.
        TFormRelEmi rel;
        rel.Edit1->setText("5");
        // The override accepts the report preview so the click returns.
        rel.RadioGroup2->SetItemIndex(0);
        Modal::Override preview([](QDialog&) { return int(QDialog::Accepted); });
        rel.BitBtn1->click();
        QCOMPARE(Texto(rel.TabBalancete), Texto(w.TabBalancete));
        // In the 40-column layout an entry's second line holds due date, debit, credit and
        // balance, and this payment has no due date.
        QCOMPARE(TFormRelREmiQui40::Detalhe(rel.TabBalancete[1])[1],
                 (QStringList{"", "", "15,50", "24,50"}));
        QCOMPARE(TFormRelREmiQui::Detalhe(rel.TabBalancete[1]),
                 (QStringList{"06/03/24", "PAGOU PARTE", "", "", "15,50", "24,50"}));
    }

    // A customer chosen with "Busca" shows its statement at once, in place of the
    // customer shown before, without the code field being left first.
    void buscaMostraOExtratoNaHora()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        VendaTeste::Semeia(l);
        QVERIFY(VendaTeste::Fecha(l, "000005", {{"2", "20", 7}}, "0", "0", true).Ok());
        l.Executa("insert into CLIENTES (CODIGO, NOME) values (9, 'ZECA')");
        TFormCadDup w;
        w.Edit2->setText("9");
        w.SpeedButton3Click();
        // Customer 9 has no entries, so the grid starts empty.
        QCOMPARE(w.DBGrid1->rowCount(), 0);
        // Drives the search dialog: typing "MAR" and pressing Return picks MARIA. Any other dialog
        // is rejected.
        Modal::Override busca([](QDialog& d) {
            auto* b = qobject_cast<TFormBusca*>(&d);
            if (!b)
                return int(QDialog::Rejected);
            QTest::keyClicks(b->Edit1, "MAR");
            QTest::keyClick(b->ListView1, Qt::Key_Return);
            return d.result();
        });
        Dialogs::Script s;
        w.SpeedButton2->click();
        QCOMPARE(busca.calls, 1);
        // The choice raises no message at all.
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(w.Edit2->text(), QString("5"));
        QCOMPARE(w.Edit3->text(), QString("MARIA"));
        QCOMPARE(w.DBGrid1->rowCount(), 1);
        // MARIA's statement is shown at once: the sale of 2 × 20 leaves 40,00.
        QCOMPARE(w.DBGrid1->item(0, 7)->text(), QString("40,00"));
    }

    // F7 and F8 do what the buttons captioned with them do, from whatever field
    // has the focus: F7 posts the entry typed, F8 closes the window.
    void teclasDosBotoes()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        VendaTeste::Semeia(l);
        QVERIFY(VendaTeste::Fecha(l, "000005", {{"2", "20", 7}}, "0", "0", true).Ok());
        const int antes = l.Valor("select count(*) from RECARQ").toInt();
        TFormCadDup w;
        // Key presses reach the window's shortcuts only once it is shown and active.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Edit2->setText("5");
        w.SpeedButton3Click();
        w.MaskEdit1->setText("06/03/24");
        w.Edit3->setText("PAGOU");
        w.Edit4->setFocus();
        QTest::keyClicks(w.Edit4, "5,00");
        Dialogs::Script s;
        s.Answer(false);
        // F7 from the amount field posts the entry, and the receipt question is answered no.
        QTest::keyClick(w.Edit4, Qt::Key_F7);
        QCOMPARE(s.Questions(), QStringList{"Deseja Imprimir Recibo do pagamento?"});
        QCOMPARE(l.Valor("select count(*) from RECARQ").toInt(), antes + 1);
        QVERIFY(w.isVisible());
        QTest::keyClick(w.focusWidget(), Qt::Key_F8);
        QVERIFY(!w.isVisible());
        // F8 closes the window as rejected.
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    void janelaCaixaFechado()
    {
        DB_FIXTURE(fx);
        TFormCadDup w;
        QCOMPARE(w.Label13->text(), TFormCadDup::kCaixaFechado);
        // With no open period, posting is disabled and the search is refused with the same notice.
        QVERIFY(!w.BitBtn3->isEnabled());
        Dialogs::Script s;
        w.SpeedButton2Click();
        QCOMPARE(s.Notices(), QStringList{kCaixaPrecisaAberto});
    }
};

KESTROM_DB_TEST(TestContaCliente)
#include "TestContaCliente.moc"
