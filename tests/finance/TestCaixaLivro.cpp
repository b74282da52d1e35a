/*
 * Tests the cash-book logic and its windows: statements with an opening balance, entries typed as
 * text fields and checked before booking, account and code numbering when two terminals add at
 * once, and per-code totals over a period. The helpers write CONTA, CAIXA and DESPESA rows
 * directly so that each test starts from known data inside its DB_FIXTURE. Window tests answer
 * every modal dialog through Modal::Override, which counts its calls, and read notices and
 * confirmations through Dialogs::Script. Because "o.calls == 0" is checked, a refused action must
 * show no dialog at all.
 */
#include "finance/CaixaLivro.h"
#include "finance/CaixaLivroCampos.h"
#include "finance/FormBan.h"
#include "finance/FormCadBan.h"
#include "finance/FormDespesas.h"
#include "finance/FormEntradax.h"
#include "finance/FormExcluirx.h"
#include "finance/FormImp.h"
#include "finance/FormMedia.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace LivroCaixa;

namespace {
// Every date in these tests falls in March 2021.
QDate D(int dia) { return QDate(2021, 3, dia); }

void InsereConta(TLogon& l, qint64 numero, const QString& nome)
{
    l.Executa("insert into CONTA (ID, CONTA, NOME) values (1, ?, ?)", {numero, nome});
}
// Debit and credit are passed as text. desp is the expense/credit code the totals group by, and 0
// means none.
void Entrada(TLogon& l, qint64 conta, const QDate& data, const QString& debito, const QString& credito, int desp)
{
    l.Executa("insert into CAIXA (ID, CONTA, DATA, HISTORICO, DEBITO, CREDITO, DESP) values (gen_id(CAIXA, 1), ?, ?, 'X', ?, ?, ?)",
              {conta, data, debito, credito, desp});
}
// Every code is seeded with VALOR 7, so a later count of VALOR = 7 shows whether a totals run
// wrote into that shared column.
void InsereCodigo(TLogon& l, int codigo, const QString& nome)
{
    l.Executa("insert into DESPESA (ID, CODIGO, NOME, VALOR) values (gen_id(OUTROS, 1), ?, ?, 7)", {codigo, nome});
}
// Renders the totals as "code=value" pairs joined by spaces, e.g. "3=55,00 4=0,00", so the tests
// can compare them as one string.
QString Valores(const TotaisCodigos& t)
{
    QStringList r;
    for (const TotalCodigo& c : t.codigos)
        r << QStringLiteral("%1=%2").arg(c.codigo).arg(c.valor.Format(2));
    return r.join(' ');
}
}  // namespace

class TestCaixaLivro : public QObject {
    Q_OBJECT
private slots:
    void extratoComSaldoAnterior()
    {
        Lancamento a, b, c, d;
        a.data = D(1), a.credito = Decimal::FromInt(100);
        b.data = D(5), b.debito = Decimal::FromInt(30);
        c.data = D(10), c.credito = Decimal::FromInt(50);
        d.data = D(20), d.debito = Decimal::FromInt(10);
        // Entries are passed in reverse date order; the first line being day 5 shows they are
        // sorted. Only a (+100) lies before day 5, so the opening balance is 100, then b gives 70
        // and c gives 120. d, on day 20, falls outside the period.
        const Extrato e = CalculaExtrato({d, c, b, a}, D(5), D(15));
        QCOMPARE(e.saldoAnterior.Format(2), QString("100,00"));
        QCOMPARE(e.linhas.size(), 2);
        QCOMPARE(e.linhas[0].lancamento.data, D(5));
        QCOMPARE(e.linhas[0].saldo.Format(2), QString("70,00"));
        QCOMPARE(e.linhas[1].saldo.Format(2), QString("120,00"));
        QCOMPARE(e.creditos.Format(2), QString("50,00"));
        QCOMPARE(e.debitos.Format(2), QString("30,00"));
        QCOMPARE(e.saldo.Format(2), QString("120,00"));
        // An empty period: no lines, the opening balance as closing balance.
        const Extrato vazio = CalculaExtrato({a, b}, D(25), D(31));
        QVERIFY(vazio.linhas.isEmpty());
        QCOMPARE(vazio.saldo.Format(2), QString("70,00"));
    }

    void lancamentos()
    {
        DB_FIXTURE(fx);
        InsereConta(*Logon, 2, "BANCO");
        // The fields are date, history, type, value and code. Type "D" books 150,50 as a debit
        // with code 3.
        QVERIFY(Insere(*Logon, 2, {"01/03/21", "ALUGUEL", "D", "150,50", "3"}).isEmpty());
        // A value or a code that is no number is refused, never booked as 0; an
        // empty code is none (0), and a type other than "D" is a credit.
        QCOMPARE(Insere(*Logon, 2, {"02/03/21", "VENDA", "X", "abc", "zz"}),
                 QString("  O campo \"Valor\" precisa ser um número: abc  "));
        // The value "0" passes, so this message comes only from the non-numeric code.
        QCOMPARE(Insere(*Logon, 2, {"02/03/21", "VENDA", "X", "0", "zz"}),
                 QString("  O campo \"Cod Desp/Cred\" precisa ser um número: zz  "));
        QVERIFY(Insere(*Logon, 2, {"02/03/21", "VENDA", "X", "0", ""}).isEmpty());
        // Both a date that does not exist and a 31-character history give the same generic fill-in
        // error.
        QCOMPARE(Insere(*Logon, 2, {"31/02/21", "ERRO", "D", "1", "0"}), kErroPreenchimento);
        QCOMPARE(Insere(*Logon, 2, {"01/03/21", QString(31, 'A'), "D", "1", "0"}), kErroPreenchimento);
        QList<Lancamento> l = Lancamentos(*Logon, 2);
        QCOMPARE(l.size(), 2);
        // Three decimals show that the value is stored exactly as 150,500.
        QCOMPARE(l[0].debito.Format(3), QString("150,500"));
        QVERIFY(l[0].credito.IsZero());
        QCOMPARE(l[0].desp, qint64(3));
        QCOMPARE(l[1].desp, qint64(0));
        QVERIFY(l[1].credito.IsZero() && l[1].debito.IsZero());
        Digitado d = Mostra(l[0]);
        // Mostra turns the entry back into the typed fields: type "D" and value "150,50".
        QCOMPARE(d.tipo + d.valor, QString("D150,50"));
        QVERIFY(Altera(*Logon, l[0].id, {"01/03/21", "ALUGUEL", "C", "80", "4"}).isEmpty());
        d = Mostra(*LancamentoPorId(*Logon, l[0].id));
        QCOMPARE(d.tipo + d.valor + d.desp, QString("C80,004"));
        // Deleting is reported once. A second delete, and an edit of the deleted id, find no row.
        QVERIFY(Exclui(*Logon, l[1].id));
        QVERIFY(!Exclui(*Logon, l[1].id));
        QCOMPARE(Altera(*Logon, l[1].id, {"01/03/21", "X", "C", "1", "0"}), kLancamentoExcluido);
    }

    void janelaSemConta()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        // Every dialog is rejected, so the window must handle a register closed without choosing
        // an account.
        Modal::Override o([](QDialog&) { return int(QDialog::Rejected); });
        TFormBan f;
        QCOMPARE(f.Label1->text(), QString("CONTA : NAO CADASTRADO.."));
        QCOMPARE(f.DBGrid1->rowCount(), 0);
        f.BitBtn1Click();
        QCOMPARE(s.Notices(), QStringList{"  Conta não Selecionada ou não aberta..   "});
        // No dialog was opened, which shows the missing account is caught before the entry window.
        QCOMPARE(o.calls, 0);
        // The accounts register closed with no account at all keeps the window as it was.
        f.Contas();
        QCOMPARE(f.Label1->text(), QString("CONTA : NAO CADASTRADO.."));
    }

    void janelaLancaNaContaEscolhida()
    {
        DB_FIXTURE(fx);
        InsereConta(*Logon, 1, "CAIXA");
        InsereConta(*Logon, 2, "BANCO");
        InsereConta(*Logon, 3, "POUPANCA");
        Entrada(*Logon, 1, D(1), "0", "10", 0);
        Dialogs::Script s;
        TFormBan f;
        // The window opens on the lowest account, and the grid shows its single entry.
        QCOMPARE(f.Label1->text(), QString("CONTA : 00001 - CAIXA"));
        QCOMPARE(f.DBGrid1->rowCount(), 1);
        // "&Nova Conta" proposes 4; saved as CAIXA LOJA and chosen on closing.
        Modal::Override o([](QDialog& d) {
            if (auto* c = qobject_cast<TFormCadBan*>(&d)) {
                c->BitBtn1Click();
                // With accounts 1 to 3, the proposed number is 3 + 1 = 4. Any other value rejects
                // the dialog, and the label check then fails.
                if (c->Edit1->text() != "4")
                    return int(QDialog::Rejected);
                c->DBEdit1->setText("CAIXA LOJA");
                c->BitBtn2Click();
            }
            if (auto* e = qobject_cast<TFormEntradax*>(&d)) {
                e->Edit1->setText("DEPOSITO");
                e->Edit2->setText("X");
                // Any type other than "D" is a credit, so 150,50 with code 3 is booked as CREDITO.
                e->Edit2Exit();
                e->Edit3->setText("3");
                e->Edit4->setText("150,50");
                e->BitBtn1Click();
                // The code is not retyped for this entry, and the count below expects DESP 0 for
                // it, so the first entry's code must not carry over.
                e->Edit1->setText("TARIFA");
                e->Edit2->setText("D");
                e->Edit4->setText("2");
                e->BitBtn1Click();
            }
            if (auto* x = qobject_cast<TFormExcluirx*>(&d))
                x->BitBtn1Click();
            return int(QDialog::Accepted);
        });
        f.Contas();
        QCOMPARE(f.Label1->text(), QString("CONTA : 00004 - CAIXA LOJA"));
        // The new account has no entries yet, so the grid starts empty.
        QCOMPARE(f.DBGrid1->rowCount(), 0);
        f.BitBtn1Click();
        QCOMPARE(f.TabCaixa.size(), 2);
        QCOMPARE(Logon->Valor("select count(*) from CAIXA where CONTA = 4 and CREDITO = 150.5 and DESP = 3").toInt(), 1);
        QCOMPARE(Logon->Valor("select count(*) from CAIXA where CONTA = 4 and DEBITO = 2 and DESP = 0").toInt(), 1);
        // A yes answer to the delete confirmation is queued before the button asks for it.
        s.Answer(true);
        f.DBGrid1->setCurrentCell(1, 0);
        f.BitBtn3Click();
        QCOMPARE(f.TabCaixa.size(), 1);
        QVERIFY(s.Notices().isEmpty());
    }

    void contasDeSeisDigitosEUnicas()
    {
        DB_FIXTURE(fx);
        InsereConta(*Logon, 123456, "GRANDE");
        InsereConta(*Logon, 12345, "MENOR");
        Entrada(*Logon, 123456, D(1), "0", "10", 0);
        // Credit 99 would appear if the statement matched the account by its first five digits;
        // the expected 10,00 shows it did not.
        Entrada(*Logon, 12345, D(1), "0", "99", 0);
        QCOMPARE(Rotulo(ContaPorNumero(*Logon, 123456)), QString("CONTA : 123456 - GRANDE"));
        // The statement reaches the six-digit account, not the one of its first five digits.
        Dialogs::Script s;
        LivroCaixa::Extrato visto;
        Modal::Override o([&](QDialog&) { return int(QDialog::Rejected); });
        TFormImp f;
        QCOMPARE(f.ListBox1->count(), 2);
        f.ListBox1->setCurrentRow(1);
        QCOMPARE(f.ListBox1->currentItem()->text(), QString("123456 - GRANDE"));
        f.MaskEdit1->setText("01/03/21");
        f.MaskEdit2->setText("31/03/21");
        f.BitBtn2Click();
        QCOMPARE(f.TabExtrato.creditos.Format(2), QString("10,00"));
        QVERIFY(s.Notices().isEmpty());

        // Two terminals adding an account at once get two numbers.
        auto outro = fx.OutroTerminal();
        // Both terminals propose the same number. The second one is moved to the next free number,
        // and the next proposal is the highest plus one.
        qint64 a = 123457, b = 123457;
        QVERIFY(NovaConta(*Logon, &a, "A").isEmpty());
        QVERIFY(NovaConta(*outro, &b, "B").isEmpty());
        QCOMPARE(a, qint64(123457));
        QCOMPARE(b, qint64(123458));
        QCOMPARE(ProximaConta(Contas(*Logon)), qint64(123459));
    }

    void imprimeExigeContaEDatas()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        Modal::Override o([](QDialog&) { return int(QDialog::Rejected); });
        // The first window has no account at all; the second has an account but no end date. Each
        // is refused with the same fill-in notice, so two notices are expected.
        TFormImp semConta;
        semConta.MaskEdit1->setText("01/03/21");
        semConta.MaskEdit2->setText("31/03/21");
        semConta.BitBtn2Click();
        InsereConta(*Logon, 1, "CAIXA");
        TFormImp f;
        f.MaskEdit1->setText("01/03/21");
        f.BitBtn2Click();
        QCOMPARE(s.Notices(), QStringList(2, "   erro no preenchimento...      "));
        QVERIFY(f.BitBtn2->isEnabled());
        QCOMPARE(o.calls, 0);
    }

    void codigos()
    {
        DB_FIXTURE(fx);
        InsereCodigo(*Logon, 1, "LUZ");
        InsereCodigo(*Logon, 5, "AGUA");
        InsereCodigo(*Logon, 7, "GAS");
        // The next code is the highest plus one (7 + 1 = 8), not the gap at 2.
        QCOMPARE(ProximoCodigo(Codigos(*Logon)), qint64(8));
        // Renaming, creating with its name, and the same new code from a second terminal.
        QVERIFY(GravaCodigo(*Logon, 5, "AGUA E ESGOTO", false).isEmpty());
        QVERIFY(GravaCodigo(*Logon, 8, "TELEFONE", true).isEmpty());
        auto outro = fx.OutroTerminal();
        QCOMPARE(GravaCodigo(*outro, 8, "INTERNET", true), kCodigoExiste);
        QCOMPARE(GravaCodigo(*Logon, 9, QString(21, 'A'), true), kErroCodigo);
        // The list, in code order, shows 8 still holding TELEFONE and no code 9 written.
        QCOMPARE(Logon->Valor("select list(CODIGO || ':' || NOME, ',') from (select CODIGO, NOME from DESPESA order by CODIGO)").toString(),
                 QString("1:LUZ,5:AGUA E ESGOTO,7:GAS,8:TELEFONE"));

        Dialogs::Script s;
        TFormDespesas f;
        // The window opens on the first code by name, AGUA E ESGOTO, which is code 5.
        QCOMPARE(f.Edit1->text(), QString("5"));  // by name: AGUA E ESGOTO first
        f.BitBtn2Click();
        QCOMPARE(f.Edit1->text(), QString("9"));
        f.Edit2->setText("ALUGUEL");
        f.BitBtn4Click();
        QCOMPARE(f.DBGrid1->Linhas(), 5);
        f.Edit1->setFocus();
        // A letter typed into the code field raises the numeric-only notice.
        QTest::keyClick(f.Edit1, Qt::Key_A);
        QCOMPARE(s.Notices(), QStringList{"  Somente codigo numerico...   "});
        f.Edit1->setText("7");
        // Leaving the field with an existing code loads its name.
        f.Edit1Exit();
        QCOMPARE(f.Edit2->text(), QString("GAS"));
        f.show();
        // Closing the window leaves the chosen code in CodigoBanEscolhido.
        f.close();
        QCOMPARE(CodigoBanEscolhido, QString("7"));
    }

    void totaisPorCodigo()
    {
        DB_FIXTURE(fx);
        InsereConta(*Logon, 1, "CAIXA");
        InsereConta(*Logon, 2, "BANCO");
        InsereCodigo(*Logon, 3, "MATERIAL");
        InsereCodigo(*Logon, 4, "SEM MOVIMENTO");
        Entrada(*Logon, 1, D(5), "40", "0", 3);
        Entrada(*Logon, 2, D(10), "0", "15", 3);
        Entrada(*Logon, 1, D(10), "99", "0", 0);
        Entrada(*Logon, 1, D(20), "1000", "0", 3);
        Entrada(*Logon, 1, D(25), "0", "7", 4);
        // For days 5 to 15, code 3 adds debit 40 and credit 15 as 55,00. The entry with code 0 and
        // the later ones are left out. Passing true lists only codes with movement; false also
        // lists code 4 at 0,00.
        const TotaisCodigos t = CalculaTotais(*Logon, D(5), D(15), true);
        QCOMPARE(Valores(t), QString("3=55,00"));
        QCOMPARE(t.total.Format(2), QString("55,00"));
        QCOMPARE(RotuloContas(t.contas), QString("CONTAS : 00001 - CAIXA, 00002 - BANCO"));
        QCOMPARE(Valores(CalculaTotais(*Logon, D(5), D(15), false)), QString("3=55,00 4=0,00"));

        // Two terminals running at once each get their own figures; the shared column is left alone.
        auto outro = fx.OutroTerminal();
        // Over the whole month, code 3 is 40 + 15 + 1000 = 1055,00. From day 16 it is 1000,00. The
        // second run from this terminal, made after the other terminal's run, repeats the first.
        const TotaisCodigos a = CalculaTotais(*Logon, D(1), D(31), true);
        const TotaisCodigos b = CalculaTotais(*outro, D(16), D(31), true);
        const TotaisCodigos a2 = CalculaTotais(*Logon, D(1), D(31), true);
        QCOMPARE(Valores(a), QString("3=1055,00 4=7,00"));
        QCOMPARE(Valores(b), QString("3=1000,00 4=7,00"));
        QCOMPARE(Valores(a2), Valores(a));
        // Both seeded codes still hold VALOR 7, so the totals were not stored in DESPESA.
        QCOMPARE(Logon->Valor("select count(*) from DESPESA where VALOR = 7").toInt(), 2);
        QCOMPARE(RotuloContas({}), QString("CONTAS : NENHUMA"));

        // The window: empty dates do nothing; a run previews and closes.
        Dialogs::Script s;
        Modal::Override o([](QDialog&) { return int(QDialog::Rejected); });
        TFormMedia f;
        QVERIFY(f.CheckBox1->isChecked());
        // With empty dates, no dialog opens and the button stays enabled.
        f.BitBtn1Click();
        QCOMPARE(o.calls, 0);
        QVERIFY(f.BitBtn1->isEnabled());
        f.MaskEdit1->setText("05/03/21");
        f.MaskEdit2->setText("15/03/21");
        f.BitBtn1Click();
        // The window's totals match CalculaTotais with true, since CheckBox1 starts checked.
        QCOMPARE(Valores(f.Totais), QString("3=55,00"));
        QVERIFY(s.shown.isEmpty());
    }
};
KESTROM_DB_TEST(TestCaixaLivro)

#include "TestCaixaLivro.moc"
