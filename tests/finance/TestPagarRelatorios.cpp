/*
 * Tests the accounts-payable reports at four levels. First the filter rule Pagar::Entra over a
 * data table and the cells of one report row. Then selection from PAGARQ with grouping into daily
 * and grand totals, and the page text FormRelPagarQui::Monta builds from that grouping. Last, the
 * TFormRelPagarX selection window with its date checks and a refused direct print. The database
 * slots start from DB_FIXTURE and seed rows through Titulo, while Dialogs::Script and PrintCapture
 * record dialogs and print jobs so the tests can count them.
 */
#include "finance/FormRelPagarX.h"
#include "finance/FormRelPagarQui.h"
#include "finance/Pagar.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "finance/RelatorioBase.h"
#include "platform/PageReport.h"
#include "platform/PrintDevices.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Pagar::Relatorio;
using Pagar::Situacao;

// Registers both enums with Qt's meta-type system so QTest::addColumn and QFETCH can carry them as
// data columns.
Q_DECLARE_METATYPE(Pagar::Relatorio)
Q_DECLARE_METATYPE(Pagar::Situacao)

namespace {
// Every test date falls in March 2021, so cases name only the day; D(5) to D(15) is the period
// most cases use.
QDate D(int dia) { return QDate(2021, 3, dia); }

// Inserts one payable title into PAGARQ with a generated ID, a fixed supplier name and TIPO 1; an
// invalid QVariant for baixa gives a title the tests treat as open.
void Titulo(const QString& numero, int fornecedor, const QVariant& emissao, const QVariant& vencimento,
            const QVariant& baixa, const QString& valor, const QString& juros)
{
    Logon->Executa("insert into PAGARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, TIPO) "
                   "values (gen_id(PAGARQ, 1), ?, ?, 'FORNECEDOR', ?, ?, ?, ?, ?, 1)",
                   {numero, fornecedor, emissao, vencimento, baixa, valor, juros});
}
}  // namespace

class TestPagarRelatorios : public QObject {
    Q_OBJECT
private slots:
    // Period 05/03 to 15/03, supplier 7's title issued 05/03, due 15/03.
    void filtro_data()
    {
        QTest::addColumn<Relatorio>("relatorio");
        QTest::addColumn<qint64>("fornecedor");
        QTest::addColumn<Situacao>("situacao");
        QTest::addColumn<QDate>("baixa");
        // entra is the expected answer of Pagar::Entra for the fixed title built in filtro, and
        // baixa is that title's settlement date, an invalid QDate meaning not settled.
        QTest::addColumn<bool>("entra");
        // Supplier 0 accepts the title of supplier 7; here and in the next rows the due date D(15)
        // is the period's last day and still counts.
        QTest::newRow("vencimento no ultimo dia, aberto") << Relatorio::PorPeriodo << qint64(0) << Situacao::Abertos << QDate() << true;
        QTest::newRow("so em aberto deixa o baixado") << Relatorio::PorPeriodo << qint64(0) << Situacao::Abertos << D(1) << false;
        QTest::newRow("baixados deixa o aberto") << Relatorio::PorFornecedor << qint64(0) << Situacao::Baixados << QDate() << false;
        QTest::newRow("baixados com baixa") << Relatorio::PorFornecedor << qint64(7) << Situacao::Baixados << D(1) << true;
        QTest::newRow("todos") << Relatorio::PorPeriodo << qint64(0) << Situacao::Todos << D(20) << true;
        // Supplier 8 excludes the title, whose code is 7.
        QTest::newRow("outro fornecedor") << Relatorio::PorFornecedor << qint64(8) << Situacao::Todos << QDate() << false;
        // Emitidos keys on the issue date D(5), the period's first day; a settlement on D(20),
        // outside the period, does not exclude it.
        QTest::newRow("emitido no primeiro dia") << Relatorio::Emitidos << qint64(7) << Situacao::Abertos << D(20) << true;
        QTest::newRow("emitidos de outro fornecedor") << Relatorio::Emitidos << qint64(9) << Situacao::Todos << QDate() << false;
        // For Baixados the settlement date decides: D(16), one day past the end, is out, an open
        // title is out, and D(15) in the next row is in despite supplier 9 and Abertos.
        QTest::newRow("baixa fora do periodo") << Relatorio::Baixados << qint64(0) << Situacao::Todos << D(16) << false;
        QTest::newRow("baixa no periodo, fornecedor nao filtra") << Relatorio::Baixados << qint64(9) << Situacao::Abertos << D(15) << true;
        QTest::newRow("sem baixa") << Relatorio::Baixados << qint64(0) << Situacao::Todos << QDate() << false;
    }
    void filtro()
    {
        QFETCH(Relatorio, relatorio);
        QFETCH(qint64, fornecedor);
        QFETCH(Situacao, situacao);
        QFETCH(QDate, baixa);
        QFETCH(bool, entra);
        Pagar::Titulo t;
        t.codigo = 7;
        t.emissao = D(5);
        t.vencimento = D(15);
        t.baixa = baixa;
        // Field order: report kind, period start, period end, supplier, situation.
        const Pagar::Filtro f{relatorio, D(5), D(15), fornecedor, situacao};
        QCOMPARE(Pagar::Entra(f, t), entra);
    }

    void linhaDoRelatorio()
    {
        Pagar::Titulo t;
        t.duplicata = "123456789012345";
        t.codigo = 3;
        t.nome = "ACME";
        t.vencimento = D(9);
        t.valor = Decimal::FromMilli(1234567);
        t.juros = Decimal::FromMilli(500);
        t.tipo = 2;
        // The 15-character number is cut to 14, empty issue and settlement dates print as "  /
        // /", and 1234567 thousandths rounds to "1.234,57".
        QCOMPARE(Pagar::Celulas(t), QStringList({"12345678901234", "3", "ACME", "  /  /", "09/03/21", "  /  /",
                                                 "1.234,57", "0,50", "2"}));
    }

    void selecionaEAgrupa()
    {
        DB_FIXTURE(fx);
        Titulo("A", 1, D(1), D(5), QVariant(), "10", "1");
        Titulo("C", 2, D(1), D(5), QVariant(), "20.5", "0");
        Titulo("B", 1, D(2), D(5), D(6), "5", "0");   // settled
        Titulo("D", 1, D(3), D(15), QVariant(), "1", "0.25");
        Titulo("E", 1, D(3), D(16), QVariant(), "100", "0");  // after the period
        Titulo("F", 1, D(3), D(4), QVariant(), "100", "0");   // before it
        Pagar::Filtro f{Relatorio::PorPeriodo, D(5), D(15), 0, Situacao::Abertos};
        // Open titles due 05..15: B is settled, E (16/03) and F (04/03) fall outside, leaving A, C
        // and D.
        const QList<Pagar::Titulo> titulos = Pagar::Seleciona(*Logon, f);
        QStringList numeros;
        for (const auto& t : titulos)
            numeros << t.duplicata;
        QCOMPARE(numeros, QStringList({"A", "C", "D"}));
        const Pagar::Resumo r = Pagar::Agrupa(f.relatorio, titulos);
        // A and C share the due date 05/03 and D is due 15/03, giving two days; the first sums
        // 10+20.5=30,50 and 1+0=1,00, and the grand totals add D's 1 and 0,25.
        QCOMPARE(r.dias.size(), 2);
        QCOMPARE(Pagar::Total(r.dias[0].valor), QString("30,50"));
        QCOMPARE(Pagar::Total(r.dias[0].juros), QString("1,00"));
        QCOMPARE(Pagar::Total(r.valor), QString("31,50"));
        QCOMPARE(Pagar::Total(r.juros), QString("1,25"));
        f.fornecedor = 2;
        // Supplier 2 keeps only C.
        QCOMPARE(Pagar::Seleciona(*Logon, f).size(), 1);
        // Baixados over the single day 06/03 finds B, settled that day, even though the situation
        // says Abertos.
        f = {Relatorio::Baixados, D(6), D(6), 0, Situacao::Abertos};
        QCOMPARE(Pagar::Seleciona(*Logon, f).size(), 1);

        const auto rel = FormRelPagarQui::Monta(Relatorio::PorPeriodo, r, "05/03/21 A 15/03/21");
        const QString texto = rel->TextoPlano();
        QVERIFY(texto.contains("Contas a Pagar - Relatório de Titulos por Periodo"));
        QVERIFY(texto.contains("DATA DO VENCIMENTO 05/03/21"));
        QVERIFY(texto.contains("TOTAL GERAL"));
        // An empty period still prints the headings and a grand total of 0,00.
        const QString vazio = FormRelPagarQui::Monta(Relatorio::Emitidos, {}, "x")->TextoPlano();
        QVERIFY(vazio.contains("TOTAL GERAL"));
        QVERIFY(vazio.contains("0,00"));
    }

    void janelaDeSelecao()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        TFormRelPagarX f(Relatorio::PorPeriodo);
        QCOMPARE(f.windowTitle(), QString("Listagem de Titulos por Periodo"));
        // The supplier field starts at "0", the value that accepts any supplier.
        QCOMPARE(f.Edit1->text(), QString("0"));
        // A date that does not read: the error box, and the button is usable again.
        f.MaskEdit1->setText("32/01/21");
        f.MaskEdit2->setText("15/03/21");
        f.BitBtn1Click();
        QCOMPARE(s.shown.size(), 1);
        QCOMPARE(s.shown[0].kind, Dialogs::Shown::ErrorBox);
        QVERIFY(f.BitBtn1->isEnabled());
        f.MaskEdit1->setText("01/03/21");
        f.Edit1->setText("abc");
        // Filtro reads the fields; the non-numeric supplier is taken as 0 and the field is
        // rewritten to "0".
        const auto filtro = f.Filtro();
        QVERIFY(filtro);
        QCOMPARE(filtro->fornecedor, qint64(0));
        QCOMPARE(f.Edit1->text(), QString("0"));
    }

    // An end before the start is refused before anything is read; a direct print
    // that the printer refuses says so.
    void intervaloEImpressao()
    {
        DB_FIXTURE(fx);
        Titulo("1", 7, D(5), D(15), D(16), "10", "0");
        PrintCapture cap;
        cap.printers = {"Escritorio"};
        cap.defaultPrinter = "Escritorio";
        // The only printer is also the default and is set to refuse jobs, so the first direct
        // print must fail.
        cap.failPrinters = {"Escritorio"};
        Dialogs::Script s;
        TFormRelPagarX f(Relatorio::Baixados);
        f.MaskEdit1->setText("20/03/21");
        f.MaskEdit2->setText("01/03/21");
        // With the end before the start, Filtro gives nothing and posts the kDataFinalAnterior
        // notice.
        QVERIFY(!f.Filtro());
        QCOMPARE(s.Notices(), QStringList{kDataFinalAnterior});
        f.MaskEdit1->setText("01/03/21");
        f.MaskEdit2->setText("31/03/21");
        // A valid range now reaches the refusing printer, adding a second notice that names it.
        f.BitBtn1Click();
        QCOMPARE(s.Notices().size(), 2);
        QVERIFY2(s.Notices()[1].contains("Escritorio"), qPrintable(s.Notices()[1]));
        cap.failPrinters.clear();
        // With the refusal cleared, the next click adds no notice and the capture holds a single
        // job, so the refused attempt left none.
        f.BitBtn1Click();
        QCOMPARE(s.Notices().size(), 2);
        QCOMPARE(cap.jobs.size(), 1);
    }
};
// Registers the class as a database test.
KESTROM_DB_TEST(TestPagarRelatorios)

#include "TestPagarRelatorios.moc"
