/*
 * Tests the service screen's comanda position report and its open-comandas report against a seeded
 * database. The seeding helpers insert products, receipt rows, open tables and their items, and
 * Semeia combines them into one data set that both report tests read. Each test opens a DB
 * fixture, captures dialogs, print jobs or modal windows, then fires a screen menu action or calls
 * RelatorioPosicao directly. It then compares the captured text, the supervisor prompts and
 * AcessoLiberado. init logs ANA in with no rights before every test, so a test that needs rights
 * logs in again.
 */
#include "closing/FormFecSimples.h"
#include "closing/PreConta.h"
#include "closing/FormListMesa.h"
#include "foundation/CashPeriod.h"
#include "foundation/Janelas.h"
#include "foundation/LoginSupport.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/PrintDevices.h"
#include "service/FormBalcao.h"
#include "service/Posicao.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QTextDocument>

namespace {

void SemeiaProduto(const QString& codigo, const QString& nome)
{
    // The product's own VALOR is always 1, so every price in the expected report comes from the
    // ESTFIC rows instead.
    Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR) values (?, ?, 1)", {codigo, nome});
}

void SemeiaVenda(const QString& codigo, const char* saida, const char* valor, const QVariant& nfiscal, int caixa)
{
    Logon->Executa("insert into ESTFIC (CODIGO, SAIDA, VALOR, NFISCAL, CAIXA, TERMINAL) values (?, ?, ?, ?, ?, 1)",
                   {codigo, saida, valor, nfiscal, caixa});
}

void SemeiaMesa(const QString& mesa, int status = 0)
{
    Logon->Executa("insert into CABMESA (MESA, STATUS, VENDEDOR) values (?, ?, 7)", {mesa, status});
}

void SemeiaItem(const QString& mesa, const QString& codigo, const QString& nome, const char* quant, const char* valor)
{
    Logon->Executa("insert into MESA (MESA, CODIGO, NOMEP, QUANT, VALOR, VEND) values (?, ?, ?, ?, ?, 7)",
                   {mesa, codigo, nome, quant, valor});
}

// Period 1: PICANHA at two prices (one of them sold twice), CHOPP, a product no
// longer registered, and rows that do not count (no receipt, another period).
// Open: CHOPP on two tables, 1,5 PICANHA, and a table without items.
void Semeia()
{
    SemeiaProduto("000012", "PICANHA");
    SemeiaProduto("000020", "CHOPP");
    SemeiaVenda("000012", "1", "20", 100, 1);
    SemeiaVenda("000020", "2", "8", 100, 1);
    SemeiaVenda("000012", "2", "20", 101, 1);
    SemeiaVenda("000012", "1", "18", 101, 1);
    // A null NFISCAL leaves this sale without a receipt, so it is missing from FECHADAS.
    SemeiaVenda("000012", "5", "20", QVariant(), 1);
    // CAIXA 0 puts this sale in another period, so the report for period 1 skips it.
    SemeiaVenda("000012", "4", "20", 90, 0);
    // Product 000099 is never seeded, so its 1x5,00 line is printed with a blank name.
    SemeiaVenda("000099", "1", "5", 102, 1);
    SemeiaMesa("000005");
    SemeiaItem("000005", "000012", "PICANHA", "1.5", "10");
    SemeiaItem("000005", "000020", "CHOPP", "2", "8");
    SemeiaMesa("000003");
    SemeiaItem("000003", "000020", "CHOPP", "1", "8");
    // Status 1 marks this itemless table as pre-billed. The open-comandas report leaves it out.
    SemeiaMesa("000009", 1);
}

// The spaces are part of the message, because Dialogs::Script texts are compared exactly.
const QString kCaixaFechado = "|         Caixa Fechado, Abrir primeiro o caixa      |";
const QString kUsuarioNegado = "     Usuario não autorizado      ";

}  // namespace

// The comanda position report and the open-comandas report of the service screen.
class TestPosicao : public QObject {
    Q_OBJECT
    Senhas::CustoMinimoParaTestes custo_;

private slots:
    void init()
    {
        // Rights word 0 and master flag "N", so the position report must get its right from a
        // supervisor.
        Entra("ANA", 0, "N");
        // The company name is the third header line of the position report.
        NomeEmpresa = "BAR DO ZE";
    }

    void formatPositionLine_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("linha");
        QTest::newRow("fraction") << "PICANHA" << "1,5" << "10,00" << "15,00"
                                  << "PICANHA           1,5x10,00=   15,00";
        // Expects the name to be trimmed and the trailing zeros of "2,000" to be dropped, giving
        // "2".
        QTest::newRow("whole quantity") << " CHOPP " << "2,000" << "8,00" << "16,00"
                                        << "CHOPP                2x8,00=   16,00";
        // Expects a name that does not fit to be cut short rather than pushing the quantity and
        // totals to the right.
        QTest::newRow("long name cut") << "PICANHA NA CHAPA COM FRITAS E FAROFA" << "2" << "20,00" << "40,00"
                                       << "PICANHA NA CHAPA C  2x20,00=   40,00";
        // When quantity, price and total alone are wider than the line, the name is dropped
        // entirely.
        QTest::newRow("tail wider than the line drops the name")
            << "CERVEJA" << "1234,125" << "12345678,00" << "15235878382,38"
            << "  1234,125x12345678,00=15235878382,38";
        QTest::newRow("empty") << "" << "0" << "0,00" << "0,00" << "                     0x0,00=    0,00";
    }
    void formatPositionLine()
    {
        QFETCH(QString, nome);
        QFETCH(QString, quant);
        QFETCH(QString, preco);
        QFETCH(QString, total);
        QFETCH(QString, linha);
        QCOMPARE(FormatPositionLine(nome, quant, preco, total), linha);
    }

    // The whole text, from the screen's menu, for a supervisor with bit 16.
    void positionReport()
    {
        DB_FIXTURE(fx);
        CashPeriod::Abre(*Logon, QDate(2024, 3, 5), {}, "ANA", "CHEFE");
        InsereUsuario(*Logon, "CHEFE", "1", "N", 16);
        Semeia();
        SupervisorResponde chefe("CHEFE", "1");
        Dialogs::Script s;
        PrintCapture cap;
        TFormBalcao f;
        // Opening the period yields caixa 1, so the label shows number 0000001 with the period
        // date.
        QCOMPARE(f.Label14->text(), QString("Caixa N. 0000001  05/03/24"));
        f.findChild<QAction*>("PosicaodeVendas1")->trigger();
        QCOMPARE(chefe.Vezes(), 1);
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(cap.jobs.size(), 1);
        QCOMPARE(cap.Last().kind, PrintDevices::PrintJob::Preview);
        // FECHADAS worked example: the two PICANHA sales at 20 merge into 3x20,00=60,00. The sale
        // at 18 stays a separate line. Adding CHOPP 16 and the unnamed 5 gives 99. ABERTAS merges
        // CHOPP from tables 000005 and 000003 into 3x8,00=24,00. It adds 15 for 1,5x10,00 and a
        // zero line, totalling 39. The grand total is 99+39=138.
        const QStringList esperado{
            "RELATORIO VENDA MESAS ABERTAS/FECHADAS",
            "======================================",
            "BAR DO ZE",
            "Caixa N. 0000001  05/03/24",
            "======================================",
            "              FECHADAS",
            "PICANHA             3x20,00=   60,00",
            "CHOPP                2x8,00=   16,00",
            "PICANHA             1x18,00=   18,00",
            "                     1x5,00=    5,00",
            "                        ------------",
            "                               99,00",
            "              ABERTAS",
            "CHOPP                3x8,00=   24,00",
            "PICANHA           1,5x10,00=   15,00",
            "                     0x0,00=    0,00",
            "                        ------------",
            "                               39,00",
            "TOTAL GERAL                   138,00",
            "======================================",
        };
        QCOMPARE(cap.Last().text, esperado);
        QCOMPARE(AcessoLiberado, 0);  // the supervisor's rights end with the report
    }

    void positionRefusals_data()
    {
        QTest::addColumn<int>("caixa");
        QTest::addColumn<int>("sistema");  // the supervisor's rights word; -1: "Sair"
        QTest::addColumn<int>("perguntas");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("closed period: no supervisor") << 0 << 16 << 0 << kCaixaFechado;
        // 8191-16 sets every bit up to 4096 except 16, so the supervisor is valid but lacks the
        // one bit the report checks.
        QTest::newRow("supervisor without bit 16") << 1 << 8191 - 16 << 1 << kUsuarioNegado;
        // An empty user name from SupervisorResponde models the "Sair" answer. The user row still
        // gets rights word 0 through std::max.
        QTest::newRow("Sair") << 1 << -1 << 1 << kUsuarioNegado;
    }
    void positionRefusals()
    {
        QFETCH(int, caixa);
        QFETCH(int, sistema);
        QFETCH(int, perguntas);
        QFETCH(QString, aviso);
        DB_FIXTURE(fx);
        Entra("ANA", 16, "S");  // the user's own bit and master flag do not count
        InsereUsuario(*Logon, "CAIXA", "1", "S", std::max(sistema, 0));
        // Period 0 is refused before any supervisor prompt, which is why that row expects zero
        // questions.
        CaixaAtual = caixa;
        SupervisorResponde sup(sistema < 0 ? QString() : "CAIXA", "1");
        Dialogs::Script s;
        PrintCapture cap;
        RelatorioPosicao("Caixa N. 0000001  05/03/24", nullptr);
        QCOMPARE(sup.Vezes(), perguntas);
        QCOMPARE(s.Texts(), QStringList{aviso});
        QVERIFY(cap.jobs.isEmpty());
        // A refusal leaves ANA's own rights word in place.
        QCOMPARE(AcessoLiberado, 16);
    }

    // The open-comandas report lists the tables not pre-billed, and asks no right.
    void openComandasReport()
    {
        DB_FIXTURE(fx);
        Semeia();
        Janelas::RegistraTodas();
        TFormBalcao f;
        QString texto;
        // Every modal dialog the screen opens is answered here. The listing form's plain text is
        // captured and the dialog is accepted.
        Modal::Override o([&](QDialog& d) {
            if (auto* r = qobject_cast<TFormListMesa*>(&d))
                texto = r->Documento()->toPlainText();
            return int(QDialog::Accepted);
        });
        Dialogs::Script s;
        f.findChild<QAction*>("RelatorioComandasemAberto1")->trigger();
        QCOMPARE(o.calls, 1);
        QVERIFY(texto.contains("Relação de Mesas Abertas"));
        QVERIFY(texto.contains("000003") && texto.contains("000005"));
        // Table 000009 was seeded with status 1, so it is excluded from the start.
        QVERIFY(!texto.contains("000009"));
        QCOMPARE(s.Texts(), QStringList());

        // A table pre-billed through F5 leaves the report.
        Entra("ANA", 32, "N");
        CaixaAtual = 1;
        Modal::Override pre([&](QDialog& d) {
            if (auto* r = qobject_cast<TFormListMesa*>(&d))
                texto = r->Documento()->toPlainText();
            else if (auto* p = qobject_cast<TFormFecSimples*>(&d))
                p->BitBtn1->click();
            // Returning the dialog's own result passes on the outcome set by the BitBtn1 click on
            // the pre-bill form.
            return d.result();
        });
        f.Edit1->setText("000005");
        f.SpeedButton29Click();  // F5
        // No print set-up yet: the cashier is told that nothing was printed.
        QCOMPARE(s.Texts(), QStringList{kPreContaSemConfiguracao});
        // Pre-billing sets the table's status to 1, the same status that keeps 000009 off the
        // report.
        QCOMPARE(Logon->Valor("select STATUS from CABMESA where MESA = '000005'").toInt(), 1);
        f.findChild<QAction*>("RelatorioComandasemAberto1")->trigger();
        QVERIFY(texto.contains("000003"));
        QVERIFY2(!texto.contains("000005"), qPrintable(texto));
    }
};

KESTROM_DB_TEST(TestPosicao)
#include "TestPosicao.moc"
