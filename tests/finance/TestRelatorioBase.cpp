/*
 * Tests TRelatorioBase, the common base of report windows, and the free helpers around it. The
 * helpers cover the period picker's line and rule, the progress arithmetic and the output routes a
 * text report takes from setup.INI. Two local subclasses declare fields through CampoCaixa,
 * CampoData and CampoTexto and override Imprime. ImprimirClick checks the fields, refuses bad
 * input before Imprime runs, keeps the print button disabled while Imprime runs and enables it
 * again afterwards, even when Imprime throws. TestRelatorioBase needs no database;
 * TestRelatorioBaseDb uses DB_FIXTURE, and Modal::Override supplies the answer of each modal
 * picker.
 */
#include "finance/FormVerCaixa.h"
#include "finance/RelatorioBase.h"
#include "foundation/Impressao.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/PageReport.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QTest>

using PrintDevices::PrintJob;

namespace {

// Inserts one period row for caixa on data, opened with 0 by operator ANA; the ID comes from the
// CONTCAIXA generator.
void Periodo(TLogon& l, int caixa, const QDate& data)
{
    l.Executa(QStringLiteral("insert into CONTDATA (ID, CAIXA, DATA, ABERTURA, OPERADOR) values (GEN_ID(CONTCAIXA, 1), ?, ?, 0, 'ANA')"),
              {caixa, data});
}

// Inserts one expense dated 15/03/2021 for the given period and cost centre; the value is a string
// with a dot as decimal separator.
void Despesa(TLogon& l, int caixa, int ccusto, const QString& historico, const QString& valor)
{
    l.Executa(QStringLiteral("insert into DESPLOJA (ID, DATA, HISTORICO, VALOR, CAIXA, CODIGO, TERMINAL, CCUSTO) "
                             "values (GEN_ID(DESPESAS, 1), '2021-03-15', ?, ?, ?, 1, 1, ?)"),
              {historico, valor, caixa, ccusto});
}

// A report window as the reports declare one: two period fields, the output
// choice, and expenses by cost centre with group and grand totals.
class TFormRelTeste : public TRelatorioBase {
public:
    // The fields are declared in the order that Enter walks in selectionWindowFields;
    // AdicionaOpcao adds the output choice, whose button 0 is "Impressora" and whose default id is
    // 1.
    explicit TFormRelTeste(QWidget* parent = nullptr) : TRelatorioBase(QStringLiteral("Relatorio Teste"), parent)
    {
        Edit1 = CampoCaixa(QStringLiteral("do Caixa"));
        Edit2 = CampoCaixa(QStringLiteral("ao Caixa"));
        Edit3 = CampoTexto(QStringLiteral("Historico"));
        AdicionaOpcao();
    }
    QLineEdit *Edit1, *Edit2, *Edit3;
    // Counts calls of Imprime, so a test can tell whether validation stopped the run before it.
    int execucoes = 0;
    // Optional hook run first in Imprime; a test sets it to observe the button mid-run and to
    // throw.
    std::function<void()> falha;

protected:
    void Imprime() override
    {
        ++execucoes;
        if (falha)
            falha();
        // Reads the expenses of the periods between the two fields, ordered by cost centre so each
        // centre's rows arrive together for the group band.
        QSqlQuery& q = Logon->ExecutaSql(
            QStringLiteral("Pesquisa"),
            QStringLiteral("select CCUSTO, HISTORICO, VALOR from DESPLOJA where CAIXA between ? and ? order by CCUSTO, ID"),
            {Caixa(Edit1), Caixa(Edit2)}, QStringLiteral("open"));
        BandReport r;
        r.titulo = QStringLiteral("DESPESAS POR CENTRO DE CUSTO");
        // No date and time line: the expected text in groupedReportPrintsSameTotalsTwice has none.
        r.dataHora = false;
        r.empresa = LinhasEmpresa(*Logon);
        r.cabecalho << QStringLiteral("Caixas de N. ") + Edit1->text() + QStringLiteral(" a ") + Edit2->text();
        r.colunas = {{QStringLiteral("Historico"), QStringLiteral("HISTORICO"), 100},
                     {QStringLiteral("Valor"), QStringLiteral("VALOR"), 40, Qt::AlignRight,
                      Formato(QStringLiteral("#,##0.00")), {}, true}};
        // Each CCUSTO opens a band titled "Centro n" and closes with "Total Centro n", followed at
        // the end by "Total Geral", as the expected text shows.
        r.grupo = QStringLiteral("CCUSTO");
        r.tituloGrupo = [](const ReportRow& row) { return QStringLiteral("Centro ") + row.Texto(QStringLiteral("CCUSTO")); };
        r.dados = LeLinhas(q);
        // With option 0 checked, the report handed to Mostra reaches the capture as a Page job.
        Mostra(std::move(r));
    }
};

// A window with a period range and a date range, that only counts its runs.
class TFormRelIntervalo : public TRelatorioBase {
public:
    // Without an output choice, Imprime only counts runs, so the checks of the period and date
    // ranges are tested on their own.
    TFormRelIntervalo() : TRelatorioBase(QStringLiteral("Intervalos"))
    {
        Edit1 = CampoCaixa(QStringLiteral("do Caixa"));
        Edit2 = CampoCaixa(QStringLiteral("ao Caixa"));
        MaskEdit1 = CampoData(QStringLiteral("Periodo"));
        MaskEdit2 = CampoData(QStringLiteral("a"));
    }
    QLineEdit *Edit1, *Edit2, *MaskEdit1, *MaskEdit2;
    int execucoes = 0;

protected:
    void Imprime() override { ++execucoes; }
};

}  // namespace

class TestRelatorioBase : public QObject {
    Q_OBJECT
private slots:
    // The picker line and the opener rule, for what the picker can answer.
    void pickerLineAndOpenerRule_data()
    {
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("campo");
        // A picker closed without choosing answers "Label1", and that answer, "0" and an empty
        // answer all give "0".
        QTest::newRow("closed without choosing") << "Label1" << "0";
        QTest::newRow("nothing highlighted") << "0" << "0";
        QTest::newRow("empty") << "" << "0";
        // A picker line gives its number part as printed, zero-padded to five ("00042"), and
        // six-digit periods stay whole; a letter in the number part gives "0".
        QTest::newRow("five digits") << LinhaCaixa(42, QDate(2021, 3, 15)) << "00042";
        QTest::newRow("largest five-digit period") << LinhaCaixa(99999, QDate(2021, 3, 15)) << "99999";
        QTest::newRow("six digits stay whole") << LinhaCaixa(123456, QDate(2021, 3, 15)) << "123456";
        QTest::newRow("a letter") << "0004A - 15/03/21" << "0";
    }
    void pickerLineAndOpenerRule()
    {
        QFETCH(QString, resultado);
        QFETCH(QString, campo);
        QCOMPARE(RegraCaixa(resultado), campo);
    }

    void pickerLine()
    {
        // The period is zero-padded to at least five digits, followed by " - " and the date as
        // dd/MM/yy.
        QCOMPARE(LinhaCaixa(42, QDate(2021, 3, 15)), QStringLiteral("00042 - 15/03/21"));
        QCOMPARE(LinhaCaixa(123456, QDate(2021, 3, 5)), QStringLiteral("123456 - 05/03/21"));
    }

    void progress_data()
    {
        QTest::addColumn<int>("recNo");
        QTest::addColumn<int>("recordCount");
        QTest::addColumn<int>("posicao");  // -1: left as it was
        // The expected values match recNo*100/(recordCount-1) in integer division, capped at 100:
        // 1 of 101 gives 1, 101 of 101 gives 101 capped to 100, 1 of 100000 gives 0, and one row,
        // a zero divisor, gives no value.
        QTest::newRow("one row: nothing moves, no error") << 1 << 1 << -1;
        QTest::newRow("two rows, first") << 1 << 2 << 100;
        QTest::newRow("two rows, last stops at the end") << 2 << 2 << 100;
        QTest::newRow("first of 101") << 1 << 101 << 1;
        QTest::newRow("half of 101") << 50 << 101 << 50;
        QTest::newRow("last of 101") << 101 << 101 << 100;
        QTest::newRow("many rows") << 1 << 100000 << 0;
    }
    void progress()
    {
        QFETCH(int, recNo);
        QFETCH(int, recordCount);
        QFETCH(int, posicao);
        QCOMPARE(PosicaoProgresso(recNo, recordCount).value_or(-1), posicao);
    }

    void progressOverPeriods()
    {
        // 5 steps of the 10 from 1 to 11 give 50; the empty range 7..7 gives no value.
        QCOMPARE(PosicaoPassos(5, 1, 11).value_or(-1), 50);
        QCOMPARE(PosicaoPassos(0, 7, 7).value_or(-1), -1);
    }

    // The routes of a text report, each to the capture.
    void textRoutes_data()
    {
        QTest::addColumn<QString>("linha15");
        QTest::addColumn<int>("rota");  // 0 payment, 1 forced preview, 2 printer mode, 3 preview
        QTest::addColumn<int>("tipo");  // -1: nothing sent
        QTest::addColumn<QString>("alvo");
        const int porta = PrintJob::Port, impressora = PrintJob::Printer, pagina = PrintJob::Page,
                  visao = PrintJob::Preview;
        QTest::newRow("payment: printer") << "Caixa" << 0 << impressora << "Caixa";
        QTest::newRow("payment: port of portas.INI") << "Informa porta" << 0 << porta << "COM3";
        QTest::newRow("payment: preview") << "Visualizar" << 0 << visao << "";
        QTest::newRow("payment: nothing") << "Nao Imprimir" << 0 << -1 << "";
        QTest::newRow("payment forced to the preview") << "Caixa" << 1 << visao << "";
        // In printer mode the number picks the device: 1 is LPT1, 14 is LPT4 and 5 is COM3, while
        // 10 prints pages on the default printer and 15 sends nothing.
        QTest::newRow("mode 1: LPT1") << "1" << 2 << porta << "LPT1";
        QTest::newRow("mode 14: LPT4") << "14" << 2 << porta << "LPT4";
        QTest::newRow("mode 5: COM3") << "5" << 2 << porta << "COM3";
        QTest::newRow("mode 10: pages on the printer") << "10" << 2 << pagina << "Caixa";
        QTest::newRow("mode 15: nothing") << "15" << 2 << -1 << "";
        // A printer name where printer mode expects a number falls back to the preview.
        QTest::newRow("mode of a printer name: preview") << "Caixa" << 2 << visao << "";
        QTest::newRow("always the preview") << "Caixa" << 3 << visao << "";
    }
    void textRoutes()
    {
        QFETCH(QString, linha15);
        QFETCH(int, rota);
        QFETCH(int, tipo);
        QFETCH(QString, alvo);
        RootFixture root;
        QStringList setup(23);
        setup[8] = QStringLiteral("0");
        setup[15] = linha15;
        root.Write(QStringLiteral("bares/setup.INI"), setup);
        root.Write(QStringLiteral("bares/portas.INI"), {QStringLiteral("LPT1"), QStringLiteral("COM3")});
        PrintCapture cap;
        cap.printers = {QStringLiteral("Caixa")};
        cap.defaultPrinter = QStringLiteral("Caixa");
        ImpTexto t;
        IniciaTexto(t);
        t.Add(Centraliza(QStringLiteral("RELATORIO")));
        t.Add(QStringLiteral("linha 2"));
        switch (rota) {
        case 0: SaidaPagamento(t, false); break;
        case 1: SaidaPagamento(t, true); break;
        case 2: SaidaModoImpressora(t); break;
        default: SaidaVisualizar(t); break;
        }
        // Routes that send nothing are checked as an empty capture.
        if (tipo < 0) {
            QVERIFY(cap.jobs.isEmpty());
            return;
        }
        QCOMPARE(cap.jobs.size(), 1);
        QCOMPARE(int(cap.Last().kind), tipo);
        QCOMPARE(cap.Last().target, alvo);
        // Each sent job carries both added lines, the centred title included.
        QVERIFY(cap.Last().Lines().contains(QStringLiteral("linha 2")));
        QVERIFY(cap.Last().Lines().contains(Centraliza(QStringLiteral("RELATORIO"))));
    }

    void selectionWindowFields()
    {
        TFormRelTeste f;
        QCOMPARE(f.BotaoImprimir->toolTip(),
                 QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                "talves seja necessario configurar a impressora\n"
                                "no menu \"Configuração da impressora\""));
        QCOMPARE(f.Edit1->text(), QStringLiteral("0"));
        QCOMPARE(f.Opcao->checkedId(), 1);
        QCOMPARE(f.Opcao->button(0)->text(), QStringLiteral("Impressora"));
        QCOMPARE(f.ProgressBar1->maximum(), 100);
        // The window must be shown and active for key clicks to reach the focused field and for
        // focusWidget to be meaningful.
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Edit1->setFocus();
        // Cleared so the typed text starts from empty.
        f.Edit1->setText(QString());
        // Digits only: letters and blanks are dropped; BackSpace, Delete, the arrows,
        // selecting and pasting digits edit the field as in any other.
        QTest::keyClicks(f.Edit1, QStringLiteral("1a2 3"));
        QCOMPARE(f.Edit1->text(), QStringLiteral("123"));
        QTest::keyClick(f.Edit1, Qt::Key_Backspace);
        QCOMPARE(f.Edit1->text(), QStringLiteral("12"));
        QTest::keyClick(f.Edit1, Qt::Key_Home);
        QTest::keyClick(f.Edit1, Qt::Key_Delete);
        QCOMPARE(f.Edit1->text(), QStringLiteral("2"));
        QTest::keyClick(f.Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.Edit1, QStringLiteral("7"));
        QCOMPARE(f.Edit1->text(), QStringLiteral("7"));
        QApplication::clipboard()->setText(QStringLiteral("45"));
        QTest::keyClick(f.Edit1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.Edit1->text(), QStringLiteral("745"));
        QApplication::clipboard()->setText(QStringLiteral("4x"));
        QTest::keyClick(f.Edit1, Qt::Key_V, Qt::ControlModifier);
        // A paste holding any non-digit is refused whole, leaving "745".
        QCOMPARE(f.Edit1->text(), QStringLiteral("745"));
        // Other fields take any text.
        QTest::keyClicks(f.Edit3, QStringLiteral("ab 1"));
        QCOMPARE(f.Edit3->text(), QStringLiteral("ab 1"));
        // Enter moves on, and from the last field to the print button.
        f.Edit1->setFocus();
        // Enter moves the focus Edit1, Edit2, Edit3, then to the print button.
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Edit3);
        QTest::keyClick(f.Edit3, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.BotaoImprimir);
    }

    // A period that is no whole number is refused before anything runs.
    void nonNumericPeriodRefusedBeforeSql()
    {
        TFormRelTeste f;
        // "12x" in the last period field must be refused, with MensagemCaixaInvalido naming the
        // text, before Imprime runs.
        f.Edit2->setText(QStringLiteral("12x"));
        Dialogs::Script s;
        f.ImprimirClick();
        QCOMPARE(f.execucoes, 0);
        QCOMPARE(s.Notices(), QStringList{MensagemCaixaInvalido(QStringLiteral("12x"))});
        QVERIFY(f.BotaoImprimir->isEnabled());
    }

    // A period that is no number, and a range that ends before it starts, are
    // refused before anything runs, the focus on the field at fault.
    void rangesRefusedBeforeSql_data()
    {
        QTest::addColumn<QStringList>("campos");  // first, last, from, to
        QTest::addColumn<QString>("aviso");       // empty: the report runs
        QTest::addColumn<int>("foco");            // field index holding the focus after a refusal
        QTest::newRow("letter as first period") << QStringList{"x", "5", "", ""} << MensagemCaixaInvalido("x") << 0;
        // An empty period is invalid too, and the focus goes to the second field.
        QTest::newRow("empty last period") << QStringList{"5", "", "", ""} << MensagemCaixaInvalido("") << 1;
        // A last period of 5 below a first of 7 gives kCaixaFinalAnterior, with the focus on the
        // last period.
        QTest::newRow("last period before first") << QStringList{"7", "5", "", ""} << kCaixaFinalAnterior << 1;
        // Equal periods and equal dates pass and the report runs once.
        QTest::newRow("one period") << QStringList{"5", "5", "", ""} << QString() << -1;
        QTest::newRow("end date before start") << QStringList{"5", "6", "15/03/21", "14/03/21"} << kDataFinalAnterior << 3;
        // Compared as text, "31/12/21" sorts after "01/01/22", so this refusal shows the dates are
        // compared as dates.
        QTest::newRow("end before start across years") << QStringList{"5", "6", "01/01/22", "31/12/21"}
                                                       << kDataFinalAnterior << 3;
        QTest::newRow("one day") << QStringList{"5", "6", "15/03/21", "15/03/21"} << QString() << -1;
    }
    void rangesRefusedBeforeSql()
    {
        QFETCH(QStringList, campos);
        QFETCH(QString, aviso);
        QFETCH(int, foco);
        TFormRelIntervalo f;
        // Same order as the columns of campos, so foco indexes this array.
        QLineEdit* const c[] = {f.Edit1, f.Edit2, f.MaskEdit1, f.MaskEdit2};
        for (int i = 0; i < 4; ++i)
            c[i]->setText(campos[i]);
        Dialogs::Script s;
        f.ImprimirClick();
        // A refusal posts one notice, and a run posts none.
        QCOMPARE(s.Notices(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
        QCOMPARE(f.execucoes, aviso.isEmpty() ? 1 : 0);
        if (foco >= 0)
            QCOMPARE(f.focusWidget(), c[foco]);
        QVERIFY(f.BotaoImprimir->isEnabled());
    }

    // An error of the report is shown once and the print button works again.
    void errorReenablesPrintButton()
    {
        TFormRelTeste f;
        bool desligado = false;
        // Records whether the button was disabled while Imprime ran, then throws; the base shows
        // the error's message once and enables the button again.
        f.falha = [&f, &desligado] {
            desligado = !f.BotaoImprimir->isEnabled();
            throw SqlError(QStringLiteral("falhou"), QStringLiteral("select"));
        };
        Dialogs::Script s;
        f.ImprimirClick();
        QCOMPARE(f.execucoes, 1);
        QVERIFY(desligado);
        QCOMPARE(s.Notices(), QStringList{QStringLiteral("falhou")});
        QVERIFY(f.BotaoImprimir->isEnabled());
    }
};

class TestRelatorioBaseDb : public QObject {
    Q_OBJECT
private slots:
    // Newest first, never period 0, a row without a date left out; any character
    // key takes the highlighted line.
    void pickerListsAndChoosesByAnyKey_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("a letter") << int(Qt::Key_X);
    }
    void pickerListsAndChoosesByAnyKey()
    {
        QFETCH(int, tecla);
        DB_FIXTURE(fx);
        // Emptied so only the periods seeded here are listed.
        fx.logon().Executa(QStringLiteral("delete from CONTDATA"));
        // Period 0 and period 43, stored without a date, are seeded to show that both are left out
        // of the list.
        Periodo(fx.logon(), 0, QDate(2021, 3, 20));
        Periodo(fx.logon(), 41, QDate(2021, 3, 14));
        Periodo(fx.logon(), 42, QDate(2021, 3, 15));
        Periodo(fx.logon(), 123456, QDate(2021, 3, 16));
        fx.logon().Executa(QStringLiteral("insert into CONTDATA (ID, CAIXA) values (GEN_ID(CONTCAIXA, 1), 43)"));
        QStringList linhas;
        QString titulo;
        Modal::Override o([&](QDialog& d) {
            auto& f = dynamic_cast<TFormVerCaixa&>(d);
            titulo = f.windowTitle();
            for (int i = 0; i < f.ListBox1->count(); ++i)
                linhas << f.ListBox1->item(i)->text();
            // Row 1 is 00042, since the list is newest first.
            f.ListBox1->setCurrentRow(1);
            // Enter and a letter alike take the highlighted line.
            QTest::keyClick(f.ListBox1, Qt::Key(tecla));
            return f.result();
        });
        QLineEdit campo(QStringLiteral("7"));
        // EscolheCaixa opens the picker and writes the answer, as RegraCaixa maps it, into the
        // field.
        EscolheCaixa(&campo);
        QCOMPARE(titulo, QStringLiteral(".: Ver Caixas :. "));
        QCOMPARE(linhas, (QStringList{QStringLiteral("123456 - 16/03/21"), QStringLiteral("00042 - 15/03/21"),
                                      QStringLiteral("00041 - 14/03/21")}));
        QCOMPARE(campo.text(), QStringLiteral("00042"));
    }

    void emptyPickerOrClosedGivesZero()
    {
        DB_FIXTURE(fx);
        fx.logon().Executa(QStringLiteral("delete from CONTDATA"));
        QLineEdit campo(QStringLiteral("7"));
        {
            Modal::Override o([](QDialog& d) {
                auto& f = dynamic_cast<TFormVerCaixa&>(d);
                QTest::keyClick(f.ListBox1, Qt::Key_Return);
                return 1;
            });
            // An empty list answers "0", and the field's 7 is overwritten with "0".
            QCOMPARE(AbreVerCaixa(), QStringLiteral("0"));
            EscolheCaixa(&campo);
            QCOMPARE(campo.text(), QStringLiteral("0"));
        }
        Periodo(fx.logon(), 42, QDate(2021, 3, 15));
        {
            // The list opens with no line chosen, even once it has the focus.
            Modal::Override o([](QDialog& d) {
                auto& f = dynamic_cast<TFormVerCaixa&>(d);
                // Receiving the focus must not select a line, so Enter still chooses nothing.
                QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
                QApplication::sendEvent(f.ListBox1, &foco);
                QTest::keyClick(f.ListBox1, Qt::Key_Return);
                return 1;
            });
            campo.setText(QStringLiteral("7"));
            EscolheCaixa(&campo);
            QCOMPARE(campo.text(), QStringLiteral("0"));
        }
        campo.setText(QStringLiteral("7"));
        // Returning 0 closes the picker unanswered; AbreVerCaixa gives "Label1", which becomes "0"
        // in the field.
        Modal::Override fechado([](QDialog&) { return 0; });
        QCOMPARE(AbreVerCaixa(), QStringLiteral("Label1"));
        EscolheCaixa(&campo);
        QCOMPARE(campo.text(), QStringLiteral("0"));
    }

    // A grouped page report through the "Impressora" route, twice: the same totals.
    void groupedReportPrintsSameTotalsTwice()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        // The company table is replaced so the report heading shows this company's lines.
        l.Executa(QStringLiteral("delete from EMPRESA"));
        l.Executa(QStringLiteral("insert into EMPRESA (EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ) "
                                 "values ('BAR DO ZE', 'RUA A, 1', 'SANTOS', 'SP', '12.345.678/0001-90')"));
        Despesa(l, 5, 1, QStringLiteral("GAS"), QStringLiteral("1200.50"));
        Despesa(l, 5, 1, QStringLiteral("LUZ"), QStringLiteral("99.50"));
        Despesa(l, 6, 2, QStringLiteral("AGUA"), QStringLiteral("10.00"));
        // Period 9 lies outside 5..6, so FORA is left out; centre 1 sums 1200,50+99,50=1.300,00,
        // and with centre 2's 10,00 the grand total is 1.310,00.
        Despesa(l, 9, 2, QStringLiteral("FORA"), QStringLiteral("1000.00"));
        TFormRelTeste f;
        f.Edit1->setText(QStringLiteral("5"));
        f.Edit2->setText(QStringLiteral("6"));
        f.Opcao->button(0)->setChecked(true);
        PrintCapture cap;
        Dialogs::Script s;
        f.ImprimirClick();
        // Run twice: the second job must show the same totals, not ones added to the first run's.
        f.ImprimirClick();
        // Neither run may show a dialog.
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(cap.jobs.size(), 2);
        QCOMPARE(int(cap.jobs[0].kind), int(PrintJob::Page));
        const QStringList esperado{QStringLiteral("DESPESAS POR CENTRO DE CUSTO"),
                                   QStringLiteral("BAR DO ZE"),
                                   QStringLiteral("RUA A, 1"),
                                   QStringLiteral("SANTOS - SP"),
                                   QStringLiteral("CNPJ: 12.345.678/0001-90"),
                                   QStringLiteral("Caixas de N. 5 a 6"),
                                   QStringLiteral("Historico  Valor"),
                                   QStringLiteral("Centro 1"),
                                   QStringLiteral("GAS  1.200,50"),
                                   QStringLiteral("LUZ  99,50"),
                                   QStringLiteral("Total Centro 1  1.300,00"),
                                   QStringLiteral("Centro 2"),
                                   QStringLiteral("AGUA  10,00"),
                                   QStringLiteral("Total Centro 2  10,00"),
                                   QStringLiteral("Total Geral  1.310,00")};
        QCOMPARE(cap.jobs[0].text, esperado);
        QCOMPARE(cap.jobs[1].text, esperado);
        QCOMPARE(f.ProgressBar1->value(), 100);
    }
};

// The first class is registered without a database, the second as a database test.
KESTROM_TEST(TestRelatorioBase)
KESTROM_DB_TEST(TestRelatorioBaseDb)

#include "TestRelatorioBase.moc"
