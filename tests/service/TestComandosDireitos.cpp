/*
 * Tests who may run each command on a comanda, and what the counter screen shows afterwards. The
 * data-driven test fires each command directly on comanda 000012. Each row combines the user's
 * rights word and master flag, the SCC4 option word and an optional supervisor. It then checks
 * whether the supervisor prompt appeared, which dialog the command opened and which refusal notice
 * was shown. The second test clicks the counter screen's buttons through a refusal, a pre-bill, a
 * payment and a deletion. Both tests build a fresh database fixture, and a simulated user answers
 * every prompt and dialog so nothing blocks.
 */
#include "closing/ComandaOps.h"
#include "closing/ComandaTeste.h"
#include "closing/FormExcCom.h"
#include "closing/FormPagaantes.h"
#include "closing/Pagamento.h"
#include "closing/PreConta.h"
#include "foundation/CashPeriod.h"
#include "foundation/Cadastro.h"
#include "foundation/Janelas.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "service/FormBalcao.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

// The commands of the comandas page, each run as its button runs it on comanda 000012.
enum class ComandoMesa { Pagamento, PreConta, ExcluiComanda, ReabreComanda, PagaAntes, PessoasMesa };

// Returns a callable rather than running the command, so a data row can name the command and the
// test can run it once the fixture is ready. The empty function at the end is only reached for a
// value outside the enum; calling it would throw std::bad_function_call.
std::function<void()> Executa(ComandoMesa c)
{
    // Every command works on the comanda the test opens under this number, except PessoasMesa,
    // which opens its window by class name and takes no comanda.
    const QString mesa = QStringLiteral("000012");
    switch (c) {
    case ComandoMesa::Pagamento: return [mesa] { PagaComanda(nullptr, mesa); };
    case ComandoMesa::PreConta: return [mesa] { ComandoPreConta(mesa, QString(), nullptr); };
    case ComandoMesa::ExcluiComanda: return [mesa] { ComandoExcluiComanda(mesa, nullptr); };
    case ComandoMesa::ReabreComanda: return [mesa] { ComandoReabreComanda(mesa, nullptr); };
    case ComandoMesa::PagaAntes: return [mesa] { ComandoPagaAntes(mesa, nullptr); };
    case ComandoMesa::PessoasMesa: return [] { Janelas::Abre(QStringLiteral("TFormCliMesa"), nullptr); };
    }
    return {};
}

// The refusal texts are compared exactly, padding included, with the notices the script captures.
// The two access texts differ in padding and bars, so a deletion refusal can be told from a reopen
// refusal.
const QString kFuncao = "  Função não autorizada...  ";
const QString kAcessoExclui = "       Acesso não autorizado         ";
const QString kAcessoReabre = "|      Acesso não autorizado     |";
// 8191 is 2^13 - 1, every bit from 1 to 4096 set; kTodos - 32 = 8159 clears only the 32 bit, so a
// row can take away exactly one right.
constexpr int kTodos = 8191;
// As the supervisor column this sentinel means no SUPER account is created and the simulated user
// leaves the prompt with an empty name.
constexpr int kSair = -1;  // the supervisor dialog is left with "Sair"

}  // namespace

// Registers the enum with Qt's meta-type system so QTest::addColumn and QFETCH can carry it in the
// data rows.
Q_DECLARE_METATYPE(ComandoMesa)

// Who may run each comanda command: the user's own rights word, the option bit
// that spares the supervisor, the supervisor's word and master flag.
class TestComandosDireitos : public QObject {
    Q_OBJECT
    Senhas::CustoMinimoParaTestes custo_;

private slots:
    // Runs before every data row, so an option word or company name set by one row never reaches
    // the next.
    void init()
    {
        OpcoesSCC4 = OpcoesSCC5 = 0;
        NomeEmpresa = "BAR DO ZE";
    }

    void rights_data()
    {
        QTest::addColumn<ComandoMesa>("comando");
        QTest::addColumn<int>("usuario");      // AcessoOperador
        QTest::addColumn<QString>("master");   // OperadorMaster
        QTest::addColumn<int>("scc4");
        QTest::addColumn<int>("supervisor");   // its rights word, or kSair
        QTest::addColumn<QString>("supMaster");
        QTest::addColumn<bool>("perguntou");   // the supervisor dialog was shown
        QTest::addColumn<QString>("janela");   // the command's dialog; empty when refused
        QTest::addColumn<QString>("aviso");    // the refusal shown; empty for none

        using C = ComandoMesa;
        // An empty string is the expected value for "no dialog" and "no notice";
        // QStringList::value(0) returns one on an empty list.
        const QString nada;
        // With its own 32 bit the payment opens its dialog at once, even with SCC4 at 0; no
        // supervisor is asked.
        QTest::newRow("payment: own bit 32") << C::Pagamento << 32 << "N" << 0 << kSair << nada
                                             << false << "TFormRecDin" << nada;
        // The user lacks only bit 32 and has every option bit and master "S", yet is refused.
        // Payment and pre-bill look only at the user's own word.
        QTest::newRow("payment: no bit 32; SCC4 and master do not help")
            << C::Pagamento << kTodos - 32 << "S" << kTodos << kSair << nada << false << nada << kFuncao;
        QTest::newRow("pre-bill: own bit 32") << C::PreConta << 32 << "N" << 0 << kSair << nada
                                              << false << "TFormFecSimples" << nada;
        QTest::newRow("pre-bill: no bit 32") << C::PreConta << kTodos - 32 << "S" << kTodos << kSair << nada
                                             << false << nada << kFuncao;

        // Option bit 2 lets the deletion run with no rights and no supervisor prompt.
        QTest::newRow("delete comanda: SCC4 bit 2") << C::ExcluiComanda << 0 << "N" << 2 << kSair << nada
                                                    << false << "TFormExcCom" << nada;
        // Without the option bit the supervisor is asked, and his 512 bit lets the deletion
        // through.
        QTest::newRow("delete comanda: supervisor bit 512") << C::ExcluiComanda << 0 << "N" << 0 << 512 << "N"
                                                            << true << "TFormExcCom" << nada;
        // SCC4 keeps every option but bit 2, so the prompt still appears. The supervisor has
        // master "S" but lacks 512, and the deletion is refused: the master flag does not replace
        // the bit here.
        QTest::newRow("delete comanda: own bit 512 is not enough")
            << C::ExcluiComanda << kTodos << "S" << kTodos - 2 << kTodos - 512 << "S" << true << nada
            << kAcessoExclui;
        QTest::newRow("delete comanda: Sair") << C::ExcluiComanda << kTodos << "S" << 0 << kSair << nada
                                              << true << nada << kAcessoExclui;

        // Reopening is spared the supervisor by option bit 256 instead.
        QTest::newRow("reopen: SCC4 bit 256") << C::ReabreComanda << 0 << "N" << 256 << kSair << nada
                                              << false << "TFormReabrirCom" << nada;
        // A supervisor with a zero rights word but master "S" (next row: "C") may reopen;
        // reopening follows his master flag, not his bits.
        QTest::newRow("reopen: master supervisor S") << C::ReabreComanda << 0 << "N" << 0 << 0 << "S"
                                                     << true << "TFormReabrirCom" << nada;
        QTest::newRow("reopen: master supervisor C") << C::ReabreComanda << 0 << "N" << 0 << 0 << "C"
                                                     << true << "TFormReabrirCom" << nada;
        // The opposite case: every bit set but master "N" is refused, whatever the user's own
        // flags.
        QTest::newRow("reopen: supervisor N with every bit; the user's master flag does not count")
            << C::ReabreComanda << kTodos << "S" << kTodos - 256 << kTodos << "N" << true << nada << kAcessoReabre;
        QTest::newRow("reopen: Sair") << C::ReabreComanda << kTodos << "S" << 0 << kSair << nada
                                      << true << nada << kAcessoReabre;

        // Paying in advance is spared by option bit 16 and granted by the supervisor's bit 32.
        QTest::newRow("advance: SCC4 bit 16") << C::PagaAntes << 0 << "N" << 16 << kSair << nada
                                              << false << "TFormPagaantes" << nada;
        QTest::newRow("advance: supervisor bit 32") << C::PagaAntes << 0 << "N" << 0 << 32 << "N"
                                                    << true << "TFormPagaantes" << nada;
        // Here a refusal shows no notice at all, unlike deletion and reopening.
        QTest::newRow("advance: master supervisor without bit 32, silent")
            << C::PagaAntes << kTodos << "S" << kTodos - 16 << kTodos - 32 << "S" << true << nada << nada;
        QTest::newRow("advance: Sair, silent") << C::PagaAntes << kTodos << "S" << 0 << kSair << nada
                                               << true << nada << nada;

        // This command checks no right: with everything at zero its window opens without a prompt.
        QTest::newRow("people per table: no right") << C::PessoasMesa << 0 << "N" << 0 << kSair << nada
                                                    << false << "TFormCliMesa" << nada;
    }
    void rights()
    {
        QFETCH(ComandoMesa, comando);
        QFETCH(int, usuario);
        QFETCH(QString, master);
        QFETCH(int, scc4);
        QFETCH(int, supervisor);
        QFETCH(QString, supMaster);
        QFETCH(bool, perguntou);
        QFETCH(QString, janela);
        QFETCH(QString, aviso);
        DB_FIXTURE(fx);
        // The windows are registered so the class names captured below match the expected names.
        Janelas::RegistraTodas();
        fx.Write("bares/setup.INI", QStringList(23, "Nao Imprimir"));
        // The SUPER account exists only in rows that give a supervisor; with kSair the prompt has
        // no one to accept.
        if (supervisor != kSair)
            InsereUsuario(fx.logon(), "SUPER", "s1", supMaster, supervisor);
        Entra("MARIA", usuario, master);
        OpcoesSCC4 = scc4;
        AbreComanda("000012", 7, 2, 1);  // pre-billed: the payment may go on
        Lanca("000012", "10", "PIZZA", "1", "40");

        Dialogs::Script script;
        PrintCapture cap;
        QStringList janelas;
        // The supervisor prompt is answered with SUPER and "s1", or with an empty name for Sair.
        // Every other dialog is recorded by class name and rejected, so the command stops at its
        // first dialog.
        Simula usuarioSimulado(supervisor == kSair ? QString() : QStringLiteral("SUPER"), "s1",
                               [&janelas](QDialog& d) {
                                   janelas << d.metaObject()->className();
                                   return int(QDialog::Rejected);
                               });
        Executa(comando)();
        // Counts how often the supervisor prompt was shown: once when the command needs it, never
        // when the user's word or an option bit decided.
        QCOMPARE(usuarioSimulado.supervisor, perguntou ? 1 : 0);
        QCOMPARE(janelas.value(0), janela);
        QCOMPARE(script.Notices(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
        // The supervisor's word never outlives the command.
        QCOMPARE(AcessoLiberado, usuario);
        QCOMPARE(MasterLiberado, master);
    }

    // What the screen shows after each command: a refusal leaves it as it was; a
    // paid or deleted comanda leaves the field and the totals empty; after the
    // pre-bill the field is free and the list stays on the comanda.
    void screenAfterCommands()
    {
        DB_FIXTURE(fx);
        Janelas::RegistraTodas();
        CashPeriod::Abre(*Logon, QDate(2024, 3, 5), {}, "ANA", "CHEFE");
        Entra("MARIA", 0, "N");
        // Two comandas with one item each: 000012 to pre-bill and later delete, 000013 to pay.
        AbreComanda("000012");
        Lanca("000012", "10", "PIZZA", "1", "40");
        AbreComanda("000013", 7, 0, 1);
        Lanca("000013", "20", "COCA", "2", "5");
        Dialogs::Script script;
        PrintCapture cap;
        TFormBalcao f;
        // Loads a comanda into the screen as a user would, typing its number and waiter 9 and
        // pressing the update action.
        const auto escolhe = [&f](const QString& mesa) {
            f.Edit1->setText(mesa);
            f.Edit2->setText("9");
            f.AtuaMesaClick();
        };
        // Looks for the comanda on either button map by the start of the button text.
        const auto noMapa = [&f](const QString& mesa) {
            for (const QList<QToolButton*>* botoes : {&f.BotoesMesa2, &f.BotoesMesa3})
                for (const QToolButton* b : *botoes)
                    if (b->text().startsWith(mesa))
                        return true;
            return false;
        };

        // Without rights: the pre-bill and the deletion are refused, nothing moves.
        escolhe("000012");
        {
            // Empty names leave every supervisor prompt with Sair; with rights word 0 and SCC4 0
            // both commands are refused.
            Simula sair{QString(), QString()};
            // The pre-bill comes first, so its refusal text leads the expected list, then the
            // deletion's.
            f.SpeedButton29->click();
            f.SpeedButton16->click();
        }
        QCOMPARE(script.Notices(), (QStringList{kFuncao, kAcessoExclui}));
        QCOMPARE(f.Edit1->text(), QString("000012"));
        QCOMPARE(f.Edit2->text(), QString("9"));
        // After refusals the field, the waiter 9 typed by escolhe and the one-line list are all
        // unchanged.
        QCOMPARE(f.DBGrid3->rowCount(), 1);

        // The pre-bill: the field is emptied, the list and the waiter are the comanda's.
        Entra("MARIA", 32, "N");
        {
            // The pre-bill dialog is accepted; exactly one dialog must appear, with no supervisor
            // prompt because the 32 bit is now the user's.
            Simula pre(QString(), QString(), [](QDialog&) { return int(QDialog::Accepted); });
            f.SpeedButton29->click();
            QCOMPARE(pre.janelas, 1);
        }
        QCOMPARE(f.Edit1->text(), QString());
        // The waiter field now shows 7 instead of the 9 typed, the comanda's own waiter.
        QCOMPARE(f.Edit2->text(), QString("7"));
        QCOMPARE(f.DBGrid3->rowCount(), 1);

        // The payment that closes the comanda (the closing stands in here).
        escolhe("000013");
        {
            // The closing dialog is accepted after removing the comanda's rows, so the screen
            // reloads a comanda that no longer exists.
            Simula paga(QString(), QString(), [](QDialog& d) {
                if (QString(d.metaObject()->className()) == "TFormFecCom")
                    for (const char* t : {"mesa", "cabmesa"})
                        Logon->Executa(QString("delete from %1 where mesa = '000013'").arg(t));
                return int(QDialog::Accepted);
            });
            f.SpeedButton2->click();
            // The payment opens two dialogs, the closing dialog among them, and both are accepted.
            QCOMPARE(paga.janelas, 2);
        }
        QCOMPARE(f.Edit1->text(), QString());
        // Both totals fall back to zero, written with a decimal comma; Label5 is trimmed because
        // it carries padding.
        QCOMPARE(f.Label5->text().trimmed(), QString("0,00"));
        QCOMPARE(f.Label37->text(), QString("0,00"));
        QCOMPARE(f.DBGrid3->rowCount(), 0);
        // The paid comanda leaves the button maps while the pre-billed one stays.
        QVERIFY(!noMapa("000013"));
        QVERIFY(noMapa("000012"));

        // The deletion of the comanda, which the option word allows without a supervisor.
        OpcoesSCC4 = 2;
        escolhe("000012");
        {
            // Fills the deletion form, picks the second reason option and presses its button,
            // returning the form's own result, so the deletion goes on only if the form accepted
            // itself.
            Simula exclui(QString(), QString(), [](QDialog& d) {
                auto* e = qobject_cast<TFormExcCom*>(&d);
                e->Edit1->setText("ERRO");
                e->RadioGroup1->SetItemIndex(1);
                e->BitBtn2->click();
                return e->result();
            });
            f.SpeedButton16->click();
        }
        QCOMPARE(f.Edit1->text(), QString());
        QCOMPARE(f.DBGrid3->rowCount(), 0);
        QVERIFY(!noMapa("000012"));
        // Still two notices: the deletion allowed by the option word added no refusal.
        QCOMPARE(script.Notices().size(), 2);
    }
};

KESTROM_DB_TEST(TestComandosDireitos)
#include "TestComandosDireitos.moc"
