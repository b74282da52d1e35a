/*
 * Tests the staff vouchers account against a test database. Each slot seeds VENDEDOR rows and
 * posts vouchers through GravaVale, then checks the stored rows, the balance, the account card
 * built by MontaFicha, and the windows that post and search. Windows are driven by setting their
 * fields and calling their exit handlers directly. Dialogs::Script and Modal::Override answer
 * questions and modal windows so that no slot blocks.
 */
#include "finance/ContaFuncionario.h"
#include "finance/FormBuscaVend.h"
#include "finance/FormDebCreFunc.h"
#include "finance/FormImpRec.h"
#include "finance/FormValeFic.h"
#include "finance/FormValeFicQui.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/ComandaFixture.h"
#include "foundation/Cadastro.h"
#include "platform/PageReport.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// Registers Vale as a metatype so that a QTest data column can hold it.
Q_DECLARE_METATYPE(Vale)

namespace {

// Builds a voucher for staff code 12, the code the slots insert into VENDEDOR; tipo "D" posts a
// debit and "C" a credit.
Vale Mov(const char* data, const char* valor, const char* tipo, const QString& hist = "VALE")
{
    return Vale{"12", data, hist, valor, tipo};
}

// Flattens each card line to pipe-joined text through Detalhe, so a whole card compares as one
// QStringList.
QStringList Ficha(const FichaVale& f)
{
    QStringList r;
    for (const LinhaFicha& l : f.linhas)
        r << TFormValeFicQui::Detalhe(l).join('|');
    return r;
}

}  // namespace

// The staff vouchers account: postings, balance, the account card and the windows.
class TestFuncionario : public QObject {
    Q_OBJECT
private slots:
    // Runs before every slot and resets the company name, which the receipt lines read.
    void init() { NomeEmpresa = "BAR DO ZE"; }

    void fichaDoExemplo()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        l.Executa("insert into VENDEDOR (CODIGO, NOME) values (12, 'CARLOS')");
        QCOMPARE(GravaVale(l, Mov("01/02/24", "100", "D")).estado, ResultadoVale::Estado::Gravado);
        QCOMPARE(GravaVale(l, Mov("20/02/24", "50", "D")).estado, ResultadoVale::Estado::Gravado);
        QCOMPARE(GravaVale(l, Mov("10/02/24", "30", "C")).estado, ResultadoVale::Estado::Gravado);
        // The two debits minus the credit give 100 + 50 - 30 = 120, padded to a width of twelve
        // characters.
        QCOMPARE(TextoSaldoDevedor(SaldoFuncionario(l, 12)), QString("      120,00"));

        // With a start of 5 Feb, the 1 Feb debit of 100 becomes the opening balance. Later lines
        // run in date order, 100 - 30 = 70 and then 70 + 50 = 120, even though the 20th was posted
        // before the 10th.
        const FichaVale f = MontaFicha(LeVales(l, 12), QDate(2024, 2, 5));
        QCOMPARE(f.abertura.Format(2), QString("100,00"));
        QCOMPARE(Ficha(f), (QStringList{"10/02/24|VALE|0,00|30,00|70,00", "20/02/24|VALE|50,00|0,00|120,00"}));
        QCOMPARE(TFormValeFicQui::Total(f), QString("120,00"));

        // A start date later than every movement: no lines, the whole balance as total.
        const FichaVale tarde = MontaFicha(LeVales(l, 12), QDate(2024, 3, 1));
        QVERIFY(tarde.linhas.isEmpty());
        QCOMPARE(TFormValeFicQui::Total(tarde), QString("120,00"));
        // An end date bounds the card.
        QCOMPARE(MontaFicha(LeVales(l, 12), QDate(2024, 2, 5), QDate(2024, 2, 15)).linhas.size(), 1);
    }

    void gravaVale_data()
    {
        QTest::addColumn<Vale>("vale");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("gravado");  // "HISTORICO|DEBITO|CREDITO"
        const int g = int(ResultadoVale::Estado::Gravado), s = int(ResultadoVale::Estado::SemCodigo),
                  r = int(ResultadoVale::Estado::Recusado);
        // The comma value "12,35" is stored as 12.35, and the unused column of the pair is stored
        // as 0.
        QTest::newRow("credit with cents") << Mov("10/02/24", "12,35", "C") << g << "" << "VALE|0|12.35";
        // A 50-character history is stored cut to its first 39 characters.
        QTest::newRow("history of 50 cut to 39") << Mov("10/02/24", "1", "D", QString(50, 'H')) << g << ""
                                                 << QString(39, 'H') + "|1|0";
        // The refusal message pads the text with two spaces on each side.
        QTest::newRow("value no number refused") << Mov("10/02/24", "abc", "D") << r
                                                 << "  O campo \"Valor\" precisa ser um número: abc  " << "";
        QTest::newRow("bad date") << Mov("31/02/24", "1", "D") << r << kErroPreenchimento << "";
        // A blank code yields SemCodigo with an empty message, and nothing is written.
        QTest::newRow("blank code") << Vale{" ", "10/02/24", "X", "1", "D"} << s << "" << "";
        QTest::newRow("unknown staff") << Vale{"99", "10/02/24", "X", "1", "D"} << r << kFuncionarioNaoLocalizado
                                       << "";
    }
    void gravaVale()
    {
        QFETCH(Vale, vale);
        QFETCH(int, estado);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravado);
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        l.Executa("insert into VENDEDOR (CODIGO, NOME) values (12, 'CARLOS')");
        const ResultadoVale r = GravaVale(l, vale);
        QCOMPARE(int(r.estado), estado);
        QCOMPARE(r.mensagem, mensagem);
        // Refused and SemCodigo cases must leave the vales table empty, so an empty gravado
        // expects no rows.
        const QStringList t = Linhas("select historico, debito, credito from vales");
        QCOMPARE(t, gravado.isEmpty() ? QStringList() : QStringList{gravado});
    }

    void janelaDebCre()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        l.Executa("insert into VENDEDOR (CODIGO, NOME) values (12, 'CARLOS')");
        CidadeEmpresa = "SANTOS";
        EstadoEmpresa = "SP";
        TFormDebCreFunc w;
        w.Edit1->setText("12");
        // Leaving the code field fills the name and the balance, which is zero with no vouchers
        // yet.
        w.Edit1Exit();
        QCOMPARE(w.Edit5->text(), QString("CARLOS"));
        QCOMPARE(w.Edit6->text(), QString("        0,00"));
        w.Edit4->clear();
        // The type field drops letters other than the type letters and uppercases the ones it
        // accepts.
        QTest::keyClicks(w.Edit4, "x");
        QVERIFY(w.Edit4->text().isEmpty());
        QTest::keyClicks(w.Edit4, "c");
        QCOMPARE(w.Edit4->text(), QString("C"));
        w.Edit4Exit();
        QCOMPARE(w.Label7->text(), QString("Credito"));
        w.MaskEdit1->setText("10/02/24");
        const QString hist(50, 'H');
        w.Edit2->setText(hist);
        QTest::keyClicks(w.Edit3, "12.35");
        QCOMPARE(w.Edit3->text(), QString("12.35"));  // kept as typed, read as 12,35

        Dialogs::Script s;
        // Answers yes to the print-receipt question, so the preview opens once and the override
        // accepts it.
        s.Answer(true);
        int previews = 0;
        Modal::Override preview([&](QDialog&) { ++previews; return int(QDialog::Accepted); });
        w.BitBtn1->click();
        QCOMPARE(s.Questions(), QStringList{"Deseja Imprimir recibo?"});
        QCOMPARE(previews, 1);
        // A credit alone leaves a negative balance.
        QCOMPARE(SaldoFuncionario(l, 12).Format(2), QString("-12,35"));
        // After posting, the code and name fields are cleared, while the type keeps its last
        // value.
        QVERIFY(w.Edit1->text().isEmpty() && w.Edit5->text().isEmpty());
        QCOMPARE(w.Edit4->text(), QString("C"));

        // The receipt lines carry the full 50-character history, uncut, unlike the 39 characters
        // stored in the table.
        TFormImpRec rec;
        rec.Valor = Decimal::FromInt(5);
        rec.Historico = hist;
        rec.Data = "10/02/24";
        rec.Funcionario = "CARLOS";
        QCOMPARE(rec.Linhas(), (QStringList{"R$ 5,00", "Recebemos da BAR DO ZE", "Referente a " + hist,
                                            "SANTOS-SP 10/02/24", "CARLOS"}));

        w.Edit4->clear();
        // Leaving the type field empty sets it back to D.
        w.Edit4Exit();
        QCOMPARE(w.Edit4->text(), QString("D"));
        QCOMPARE(w.Label7->text(), QString("Debito"));
        // A blank code on leaving the field closes the window.
        w.Edit1->clear();
        w.Edit1Exit();
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    void busca()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        l.Executa("insert into VENDEDOR (CODIGO, NOME) values (3, 'MARIA')");
        l.Executa("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')");
        {
            TFormBuscaVend b;
            QCOMPARE(b.DBGrid1->rowCount(), 2);
            // The filter "oa" still matches JOAO, so the search ignores case.
            b.Edit1->setText("oa");
            QCOMPARE(b.DBGrid1->rowCount(), 1);
            b.accept();
            // Accepting returns the selected code, and rejecting sets it to "0".
            QCOMPARE(CodigoEscolhido, QString("4"));
            b.Edit1->setText("ZZZ");
            b.reject();
            QCOMPARE(CodigoEscolhido, QString("0"));
        }
        // TFormValeFic takes the search's answer as it is; unknown code refused on leaving.
        TFormValeFic w;
        // Cancels the search the window opens, so the window receives "0".
        Modal::Override cancela([](QDialog& d) {
            qobject_cast<TFormBuscaVend*>(&d)->Edit1->setText("ZZZ");
            d.reject();
            return int(QDialog::Rejected);
        });
        w.BitBtn2Click();
        QCOMPARE(w.Edit1->text(), QString("0"));
        Dialogs::Script s;
        // Leaving the field with "0" looks the code up and shows the not-located notice.
        w.Edit1Exit();
        QCOMPARE(s.Notices(), QStringList{kFuncionarioNaoLocalizado});
    }
};

KESTROM_DB_TEST(TestFuncionario)
#include "TestFuncionario.moc"
