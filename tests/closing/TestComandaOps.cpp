/*
 * Tests the comanda deletion and reopening commands against a test database. Each test seeds
 * comandas, scripts the supervisor window and the forms through Simula or Modal::Override, and
 * answers message boxes through Dialogs::Script. It captures print jobs with PrintCapture, then
 * runs ComandoExcluiComanda, ComandoReabreComanda or ExcluiComanda and compares the rows left, the
 * LOG rows, the notices shown and the printed note. init resets the SCC4/SCC5 option globals and
 * the test company before every test, so option bits set by one test do not carry into the next.
 */
#include "closing/ComandaOps.h"
#include "closing/ComandaTeste.h"
#include "closing/FormExcCom.h"
#include "closing/FormReabrirCom.h"
#include "closing/Mesas.h"
#include "foundation/Cadastro.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Comanda 000012 with two items (one with two add-ons), kitchen rows of both
// kinds, and comanda 000013 that must stay untouched.
void DuasComandas()
{
    AbreComanda("000012");
    // Lanca returns the id of the row it inserts, and Adicional hangs the add-ons on that id, so
    // BACON and OVO belong to the PIZZA row of 000012 and GELO to the COCA of 000013.
    const qint64 a = Lanca("000012", "10", "PIZZA", "1", "42,5");
    Adicional(a, "BACON", "2,5");
    Adicional(a, "OVO", "1");
    Lanca("000012", "20", "COCA", "2", "5");
    Logon->Executa("insert into cozinha2 (mesa, produto, quant) values ('000012', 'PIZZA', 1)");
    Logon->Executa("insert into cozinha (mesa, hora) values ('000012', '20:30')");
    AbreComanda("000013");
    const qint64 b = Lanca("000013", "20", "COCA", "1", "5");
    Adicional(b, "GELO", "0");
    Logon->Executa("insert into cozinha2 (mesa, produto, quant) values ('000013', 'COCA', 1)");
    Logon->Executa("insert into cozinha (mesa, hora) values ('000013', '20:31')");
}

// Row counts of cabmesa, mesa, acompmesa, cozinha2 and cozinha, in that order. After DuasComandas
// they are 2, 3, 3, 2, 2; deleting only 000012 leaves 1 in each.
QStringList Restantes()
{
    return {Le("select count(*) from cabmesa").toString(), Le("select count(*) from mesa").toString(),
            Le("select count(*) from acompmesa").toString(), Le("select count(*) from cozinha2").toString(),
            Le("select count(*) from cozinha").toString()};
}

// Fills and confirms the deletion dialog.
int Exclui(QDialog& d, const QString& motivo, bool itens)
{
    auto* f = qobject_cast<TFormExcCom*>(&d);
    // Any window other than the deletion form is answered with Rejected instead of being filled
    // in.
    if (!f)
        return QDialog::Rejected;
    f->Edit1->setText(motivo);
    // Index 0 asks for the stored items to be listed on the note and index 1 leaves them out; the
    // note check in deleteRemovesEverythingOfTheComanda depends on this choice.
    f->RadioGroup1->SetItemIndex(itens ? 0 : 1);
    // BitBtn2 confirms, and the form's result becomes the callback's answer to Simula.
    f->BitBtn2->click();
    return f->result();
}

// The password of each supervisor of these tests.
QString Senha(const QString& nome)
{
    // Any other name, including the null one used for "Sair", gets k1.
    return nome == "CHEFE" ? "c1" : nome == "GERENTE" ? "g1" : "k1";
}

}  // namespace

class TestComandaOps : public QObject {
    Q_OBJECT
    Senhas::CustoMinimoParaTestes custo_;

private slots:
    void init()
    {
        // Bit 2 of SCC4 skips the supervisor window for deletion and bit 256 skips it for
        // reopening, so both start cleared.
        OpcoesSCC4 = OpcoesSCC5 = 0;
        EmpresaDeTeste();
    }

    // The whole comanda goes in one step with its audit row; the note lists the
    // stored rows when asked.
    void deleteRemovesEverythingOfTheComanda_data()
    {
        QTest::addColumn<int>("caixa");
        QTest::addColumn<bool>("itens");
        QTest::newRow("open period, items listed") << 3 << true;
        QTest::newRow("no open period, no items") << 0 << false;
    }
    void deleteRemovesEverythingOfTheComanda()
    {
        QFETCH(int, caixa);
        QFETCH(bool, itens);
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "CHEFE", "C1", "N", 512);
        Entra("MARIA", 0, "N");
        // The cash period number ends up in the LOG row's caixa column. With 0 (no open period)
        // the deletion of a comanda without an advance still goes through.
        Logon->Executa("update contcaixa set caixa = ?", {caixa});
        DuasComandas();
        Dialogs::Script script;
        PrintCapture cap;
        // The audit row keeps the comanda number plus only the start of this reason, while the
        // printed note shows the whole reason.
        Simula usuario("CHEFE", "c1", [&](QDialog& d) { return Exclui(d, "CLIENTE FOI EMBORA SEM PEDIR", itens); });
        QVERIFY(ComandoExcluiComanda("000012", nullptr));
        // With SCC4 at 0 the supervisor window is shown exactly once.
        QCOMPARE(usuario.supervisor, 1);
        QCOMPARE(script.Texts(), QStringList{});
        QCOMPARE(Restantes(), (QStringList{"1", "1", "1", "1", "1"}));
        QCOMPARE(Le("select mesa from cabmesa").toString(), QStringLiteral("000013"));
        const QStringList log = Linhas("select operador, motivo, caixa, acao, char_length(hora) from log");
        // Only the length of hora, 17 characters, is compared, because its value depends on the
        // clock.
        QCOMPARE(log, QStringList{QString("CHEFE|000012 CLIENTE FOI |%1|Cmd Excl :|17").arg(caixa)});

        QCOMPARE(cap.jobs.size(), 1);
        // The note goes to a preview job, not straight to the printer.
        QCOMPARE(int(cap.Last().kind), int(PrintDevices::PrintJob::Preview));
        QStringList nota{"****     EXCLUIR COMANDA/MESA    *****",
                         "BAR DO ZE",
                         QString(38, '-'),
                         "Mesa :000012",
                         "Garcom :000012",
                         "Observacao:",
                         " CLIENTE FOI EMBORA SEM PEDIR"};
        if (itens)
            nota << "Produtos"
                 << "1     42,50   PIZZA                   "
                 << "2     5,00    COCA                    ";
        else
            nota << "";
        nota << "" << "" << QString(38, '-') << "Ass. Gerencia" << "" << "" << "" << "";
        QCOMPARE(cap.Last().text, nota);
    }

    void deleteWhatIsNotThereWritesNothing()
    {
        DB_FIXTURE(fx);
        DuasComandas();
        // SCC4 bit 2 skips the supervisor, so the callback only ever receives the deletion form.
        OpcoesSCC4 = 2;
        Dialogs::Script script;
        PrintCapture cap;
        Simula usuario({}, {}, [](QDialog& d) {
            auto* f = qobject_cast<TFormExcCom*>(&d);
            f->BitBtn2->click();  // not found: the dialog stays open
            f->BitBtn1->click();
            return f->result();
        });
        // Short numbers are padded, as "12" finds 000012 in deleteWithAdvance; 000099 does not
        // exist, so nothing is deleted, logged or printed.
        QVERIFY(!ComandoExcluiComanda("99", nullptr));
        QCOMPARE(script.Notices(), QStringList{kComandaNaoLocalizada});
        QCOMPARE(Restantes(), (QStringList{"2", "3", "3", "2", "2"}));
        QCOMPARE(Le("select count(*) from log").toInt(), 0);
        QCOMPARE(cap.jobs.size(), 0);
    }

    // Money paid in advance is named before the deletion, which books it under its
    // form and gives it back in cash in the open period (the cash report counts
    // both), and names it in the audit row; with no period open nothing is deleted.
    void deleteWithAdvance_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::addColumn<int>("caixa");
        QTest::newRow("No keeps the comanda") << false << 4;
        QTest::newRow("Yes deletes, books and returns the advance") << true << 4;
        QTest::newRow("Yes with the cash period closed deletes nothing") << true << 0;
    }
    void deleteWithAdvance()
    {
        QFETCH(bool, sim);
        QFETCH(int, caixa);
        DB_FIXTURE(fx);
        Entra("MARIA", 0, "N");
        OpcoesSCC4 = 2;
        // The terminal and the cash date reappear in recarq as terminal 3 and as the emission and
        // settlement date 2024-03-05.
        NumTerminal = "3";
        DataCaixaAtual = "05/03/24";
        Logon->Executa("update contcaixa set caixa = ?", {caixa});
        DuasComandas();
        // Advance of 25 paid with form "02 CARTAO" for customer 5; the customer code reappears in
        // recarq's codigo column.
        Logon->Executa("update cabmesa set valor = 25, pagamentoanti = '02 CARTAO', cliente = 5 where mesa = '000012'");
        Dialogs::Script script;
        script.Answer(sim);
        PrintCapture cap;
        Simula usuario({}, {}, [](QDialog& d) { return Exclui(d, "ERRO", false); });
        // The deletion happens only on Yes with a cash period open. The question is asked in every
        // row, even when the period is closed.
        const bool excluida = sim && caixa > 0;
        QCOMPARE(ComandoExcluiComanda("12", nullptr), excluida);
        QCOMPARE(script.Questions(), QStringList{"Esta comanda tem pagamento antecipado de 25,00 (02 CARTAO).\n"
                                                 "Ele sera devolvido em dinheiro.\n"
                                                 "Deseja excluir a comanda assim mesmo ?"});
        QCOMPARE(script.shown[0].caption, QStringLiteral("Excluir"));
        const QStringList fechado{"|       Caixa Fechado...  Favor Abrir primeiro o Caixa.       |"};
        QCOMPARE(script.Notices(), sim && !excluida ? fechado : QStringList{});
        QCOMPARE(Le("select count(*) from cabmesa").toInt(), excluida ? 1 : 2);
        QCOMPARE(Linhas("select operador, motivo, acao from log"),
                 excluida ? QStringList{"MARIA|000012 ERRO|Cmd Excl : Antecipado 25,00"} : QStringList{});
        // Both recarq rows share the fiscal number padded to six digits. The advance is booked as
        // +25 under its form 02 and given back as -25 under 01, with waiter 7, cash period 4 and
        // terminal 3.
        const QString n = Le("select max(nfiscal) from recarq").toString().rightJustified(6, '0');
        const QString resto = "|5|000012 - Comanda excluida|2024-03-05|2024-03-05|7|4|3|";
        const QStringList recarq{"02-" + n + resto + "25", "01-" + n + resto + "-25"};
        QCOMPARE(Linhas("select duplicata, codigo, nome, emissao, baixa, vendedor, caixa, terminal, valor from recarq "
                        "order by id"),
                 excluida ? recarq : QStringList{});
    }

    // An advance stored by another terminal after the question was answered is
    // not dropped unseen.
    void advanceChangedMeanwhileDeletesNothing()
    {
        DB_FIXTURE(fx);
        DuasComandas();
        // The fourth argument is the advance the caller saw. Zero matches 000012, so that deletion
        // succeeds.
        const ResultadoExclusao r = ExcluiComanda("000012", "X", "MARIA", Decimal{}, *Logon);
        QVERIFY(r.estado == Exclusao::Excluida);
        Logon->Executa("update cabmesa set valor = 10 where mesa = '000013'");
        // 000013 now holds 10 while zero is still passed, so nothing of it is deleted and the only
        // LOG row stays the one for 000012.
        const ResultadoExclusao s = ExcluiComanda("000013", "X", "MARIA", Decimal{}, *Logon);
        QVERIFY(s.estado == Exclusao::AntecipadoMudou);
        QCOMPARE(Le("select count(*) from cabmesa").toInt(), 1);
        QCOMPARE(Le("select count(*) from log").toInt(), 1);
    }

    void deleteRights_data()
    {
        QTest::addColumn<int>("scc4");
        QTest::addColumn<QString>("supervisor");  // null: "Sair"
        QTest::addColumn<int>("dialogos");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QString>("operador");    // LOG.OPERADOR; empty when refused
        // A null name means the supervisor window is left with "Sair".
        const QString nenhum;
        QTest::newRow("SCC4 bit 2: no supervisor, the user is logged")
            << 2 << nenhum << 0 << "" << "MARIA";
        QTest::newRow("supervisor with bit 512") << 0 << "CHEFE" << 1 << "" << "CHEFE";
        QTest::newRow("supervisor without bit 512")
            << 0 << "CAIXA" << 1 << "       Acesso não autorizado         " << "";
        QTest::newRow("Sair") << 0 << nenhum << 1 << "       Acesso não autorizado         " << "";
    }
    void deleteRights()
    {
        QFETCH(int, scc4);
        QFETCH(QString, supervisor);
        QFETCH(int, dialogos);
        QFETCH(QString, recusa);
        QFETCH(QString, operador);
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "CHEFE", "C1", "N", 512);
        // CAIXA holds every access bit except 512, the one the deletion needs.
        InsereUsuario(fx.logon(), "CAIXA", "K1", "N", 8191 - 512);
        // MARIA's own access of 8191 must be back in AcessoLiberado after the supervisor step,
        // whatever the outcome.
        Entra("MARIA", 8191, "S");
        OpcoesSCC4 = scc4;
        DuasComandas();
        Dialogs::Script script;
        PrintCapture cap;
        Simula usuario(supervisor, Senha(supervisor),
                       [](QDialog& d) { return Exclui(d, "", false); });
        QCOMPARE(ComandoExcluiComanda("000012", nullptr), recusa.isEmpty());
        QCOMPARE(usuario.supervisor, dialogos);
        // janelas counts the deletion forms shown, which only happens after access is granted.
        QCOMPARE(usuario.janelas, recusa.isEmpty() ? 1 : 0);
        QCOMPARE(script.Notices(), recusa.isEmpty() ? QStringList{} : QStringList{recusa});
        QCOMPARE(Linhas("select operador from log"), operador.isEmpty() ? QStringList{} : QStringList{operador});
        QCOMPARE(AcessoLiberado, 8191);
    }

    void reopen_data()
    {
        QTest::addColumn<int>("scc4");
        QTest::addColumn<QString>("supervisor");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QStringList>("mostrados");
        QTest::addColumn<int>("status");
        const QString pergunta = "Deseja reabrir essa mesa ?";
        // Bit 256 skips the supervisor. Without it, only users whose master flag is S or C may
        // reopen.
        QTest::newRow("SCC4 bit 256, Yes") << 256 << QString() << true << QStringList{pergunta} << 0;
        QTest::newRow("SCC4 bit 256, No") << 256 << QString() << false << QStringList{pergunta} << 1;
        QTest::newRow("master supervisor S") << 0 << "CHEFE" << true << QStringList{pergunta} << 0;
        QTest::newRow("master supervisor C") << 0 << "GERENTE" << true << QStringList{pergunta} << 0;
        QTest::newRow("supervisor not master")
            << 0 << "CAIXA" << true << QStringList{"|      Acesso não autorizado     |"} << 1;
    }
    void reopen()
    {
        QFETCH(int, scc4);
        QFETCH(QString, supervisor);
        QFETCH(bool, sim);
        QFETCH(QStringList, mostrados);
        QFETCH(int, status);
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "CHEFE", "C1", "S", 0);
        InsereUsuario(fx.logon(), "GERENTE", "G1", "C", 0);
        InsereUsuario(fx.logon(), "CAIXA", "K1", "N", 8191);
        Entra("MARIA", 0, "S");
        OpcoesSCC4 = scc4;
        // The comanda starts with status 1; a reopen sets it to 0, and a refusal or a No leaves it
        // at 1.
        AbreComanda("000012", 7, 2, 1);
        Dialogs::Script script;
        script.Answer(sim);
        QString dada;
        Simula usuario(supervisor, Senha(supervisor), [&dada](QDialog& d) {
            auto* f = qobject_cast<TFormReabrirCom*>(&d);
            // Records the number the reopen form was handed, so the check below can see it arrives
            // unpadded as "12".
            dada = f->Edit2->text();
            f->BitBtn1->click();
            return f->result();
        });
        QCOMPARE(ComandoReabreComanda("12", nullptr), status == 0);
        QCOMPARE(script.Texts(), mostrados);
        QCOMPARE(dada, usuario.janelas ? QStringLiteral("12") : QString());
        if (!script.shown.isEmpty() && script.shown[0].kind == Dialogs::Shown::Question)
            QCOMPARE(script.shown[0].caption, QStringLiteral("Reabrir"));
        QCOMPARE(Le("select status from cabmesa").toInt(), status);
        // MARIA's master flag S must be restored after any supervisor step.
        QCOMPARE(MasterLiberado, QStringLiteral("S"));
    }

    void reabrirNomeLongoRecusadoSemSql()
    {
        DB_FIXTURE(fx);
        Dialogs::Script script;
        TFormReabrirCom f;
        // BitBtn1Click is called directly on a form that is not running modally. The overlong name
        // is refused with only the notice, and Reaberta stays false.
        f.Edit2->setText("COMANDA-LONGA");
        f.BitBtn1Click();
        QCOMPARE(script.Texts(), QStringList{kNomeMesaLongo});
        QVERIFY(f.result() != QDialog::Accepted);
        QVERIFY(!f.Reaberta);
    }
};

KESTROM_DB_TEST(TestComandaOps)
#include "TestComandaOps.moc"
