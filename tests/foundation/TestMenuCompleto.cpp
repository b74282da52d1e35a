/*
 * Drives the main window, the service screen and two other forms through their menu entries, using
 * a scripted dialog layer and a modal override, and checks which window class each entry opens.
 * Each test clears the shared list abertas_ before it triggers entries, and compares the list
 * afterwards. The list is filled with the class name of every modal dialog the override sees. The
 * supervisor prompt is answered through RespondeSupervisor instead of being recorded, so only real
 * windows reach the list. A separate check walks menu bars recursively for Alt accelerators that
 * two entries share.
 */
#include "LoginSupport.h"
#include "foundation/FormPrincipal.h"
#include "foundation/Janelas.h"
#include "foundation/MenuPrincipal.h"
#include "platform/Dialogs.h"
#include "service/FormBalcao.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include "finance/FormBan.h"
#include "foundation/FormKit.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// Accelerators that two visible entries of one menu (or of the bar) share: Alt
// and the letter then picks the first one only, so the other works by mouse alone.
QStringList AtalhosRepetidos(const QString& onde, const QList<QAction*>& acoes)
{
    QStringList r;
    // Maps each accelerator already seen at this level to the text of the first entry that claimed
    // it. It is local to the call, so a submenu's letters are compared only among themselves.
    QHash<QString, QString> dono;
    for (QAction* a : acoes) {
        // Separators and hidden entries have no reachable accelerator, so they neither claim a
        // letter nor clash.
        if (a->isSeparator() || !a->isVisible())
            continue;
        // QKeySequence::mnemonic reads the letter after the ampersand: "&Q-Caixas" yields Alt+Q,
        // and text without an ampersand gives an empty sequence.
        const QKeySequence m = QKeySequence::mnemonic(a->text());
        if (m.isEmpty())
            continue;
        const QString k = m.toString();
        // The first holder stays the owner, so a third entry with the same letter is reported
        // against the first, not the second.
        if (dono.contains(k))
            r << onde + QStringLiteral(": ") + k + QStringLiteral(" in \"") + dono[k] + QStringLiteral("\" and \"") +
                     a->text() + u'"';
        else
            dono.insert(k, a->text());
        // Recurses into submenus with the entry's text as the location label and appends their
        // clashes to this level's.
        if (a->menu())
            r += AtalhosRepetidos(a->text(), a->menu()->actions());
    }
    return r;
}

}  // namespace

// Every entry of the main menu, the button bar and the service screen's menus opens
// its own window for a user with every right: none is hidden and none opens nothing.
class TestMenuCompleto : public QObject {
    Q_OBJECT
    Senhas::CustoMinimoParaTestes custo_;
    // Class names of the windows opened since the last clear, in opening order. The modal handlers
    // fill it, and each test compares it after triggering entries.
    QStringList abertas_;

    // Records the windows opened (a supervisor dialog is answered, not recorded).
    Modal::Handler Registra()
    {
        // Every recorded dialog is rejected, so the window closes at once and control returns to
        // the loop that triggered it.
        return [this](QDialog& d) {
            // The supervisor prompt is answered with the CHEFE account that Prepara inserts with
            // password C.
            if (auto* a = qobject_cast<TFormAcessos*>(&d))
                return RespondeSupervisor(*a, QStringLiteral("CHEFE"), QStringLiteral("C"));
            // The runtime class name from the meta-object is the string the tests compare against
            // item class names.
            abertas_ << QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        };
    }

    // Needs the logon of a fresh fixture. It inserts the supervisor, puts CONTCAIXA on box 3,
    // opens a CONTDATA day for that box and logs in as ANA.
    static void Prepara(TLogon& l)
    {
        InsereUsuario(l, QStringLiteral("CHEFE"), QStringLiteral("C"), QStringLiteral("S"), 8191);
        l.Executa(QStringLiteral("update CONTCAIXA set CAIXA = 3, NUMEDADOR = 3"));
        // The row's box, 3, matches the counter just set, and its operator matches the login
        // below.
        l.Executa(QStringLiteral("insert into CONTDATA (ID, CAIXA, DATA, ABERTURA, OPERADOR) "
                                 "values (GEN_ID(CONTCAIXA, 1), 3, current_date, 0, 'ANA')"));
        Entra(QStringLiteral("ANA"), 8191, QStringLiteral("S"));
    }

private slots:
    // Runs once before all tests, since menuPrincipal counts a class that Janelas::Existe cannot
    // find as hidden.
    void initTestCase() { Janelas::RegistraTodas(); }

    void menuPrincipal()
    {
        DB_FIXTURE(fx);
        Prepara(fx.logon());
        Dialogs::Script script;
        Modal::Override o(Registra());
        TFormPrincipal f;
        QStringList faltam, erradas;
        for (const MenuPrincipal::Item& i : MenuPrincipal::Itens()) {
            // Only entries that open a window (the Janela and Despesas commands) are checked;
            // every other command is skipped.
            if (i.comando != MenuPrincipal::Comando::Janela && i.comando != MenuPrincipal::Comando::Despesas)
                continue;
            if (!Janelas::Existe(i.classe)) {
                faltam << i.classe;
                continue;
            }
            // Cleared for each entry, so the check below sees only the windows this entry opened.
            abertas_.clear();
            f.Executa(i);
            // Registers open on their search first; the payables listings are one
            // window in four modes; the log-in history is a report in its preview.
            QString esperada = i.classe.startsWith(QLatin1String("TFormRel")) && i.classe.endsWith(u'X')
                                   ? QStringLiteral("TFormRelPagarX")
                                   : i.classe;
            // The log-in history entry is expected to end in the report preview rather than in a
            // window of its own class.
            if (esperada == QLatin1String("TFormHistQui"))
                esperada = QStringLiteral("PreviaRelatorio");
            // Only the last window must match, so a search shown before its register passes. An
            // entry that opens nothing fails with an empty list after the arrow.
            if (abertas_.isEmpty() || abertas_.last() != esperada)
                erradas << i.legenda + QStringLiteral(" -> ") + abertas_.join(u',') + QStringLiteral(" (") + i.classe + u')';
        }
        // Each failure reads as legend, windows opened, and expected class in brackets.
        QVERIFY2(erradas.isEmpty(), qPrintable(erradas.join(u'\n')));
        QVERIFY2(faltam.isEmpty(), qPrintable(QStringLiteral("hidden: ") + faltam.join(u' ')));
    }

    // Entries once guarded by the word last left by a supervisor now test the
    // user's own word, then ask: a refusal earlier in the night changes nothing.
    void palavraPropriaOuSupervisor_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<int>("usuario");
        QTest::addColumn<QString>("supervisor");  // null: "Sair"
        QTest::addColumn<int>("dialogos");
        QTest::addColumn<QStringList>("abertas");
        QTest::addColumn<QStringList>("avisos");
        // Notice expected whenever the supervisor step refuses access to the staff register.
        const QString r2 = "     Usuario não autorizado      ";
        // The only row where the user's own value (8) suffices, so no supervisor dialog is
        // expected.
        QTest::newRow("staff, own bit") << "&A-Cadastro de Profissionais" << 8 << QString() << 0
                                        << QStringList{"TFormVendedor"} << QStringList{};
        QTest::newRow("staff, supervisor has it") << "&A-Cadastro de Profissionais" << 0 << "CHEFE" << 1
                                                  << QStringList{"TFormVendedor"} << QStringList{};
        QTest::newRow("staff, supervisor lacks it") << "&A-Cadastro de Profissionais" << 0 << "CAIXA" << 1
                                                    << QStringList{} << QStringList{r2};
        QTest::newRow("staff, Sair") << "&A-Cadastro de Profissionais" << 0 << QString() << 1 << QStringList{}
                                     << QStringList{r2};
        // This entry is refused too, but unlike the staff register it shows no notice.
        QTest::newRow("line change, refused silently") << "&E-Altera Lancamento" << 0 << QString() << 1
                                                        << QStringList{} << QStringList{};
    }
    void palavraPropriaOuSupervisor()
    {
        QFETCH(QString, entrada);
        QFETCH(int, usuario);
        QFETCH(QString, supervisor);
        QFETCH(int, dialogos);
        QFETCH(QStringList, abertas);
        QFETCH(QStringList, avisos);
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "CHEFE", "C", "S", 8191);
        // CHEFE has password C and CAIXA has password K; the handler below picks the password from
        // the row's supervisor name.
        InsereUsuario(fx.logon(), "CAIXA", "K", "N", 16);
        Entra("ANA", usuario, "N");
        // An earlier confirmation by a supervisor with every right is not reused.
        AcessoLiberado = 8191;
        Dialogs::Script script;
        int vezes = 0;
        // Counts supervisor prompts and answers each one with the row's supervisor; a null name is
        // passed through as it is.
        Modal::Override o([&](QDialog& d) {
            if (auto* a = qobject_cast<TFormAcessos*>(&d)) {
                ++vezes;
                return RespondeSupervisor(*a, supervisor, supervisor == "CHEFE" ? "C" : "K");
            }
            abertas_ << QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        abertas_.clear();
        TFormPrincipal f;
        // Only items whose legend matches exactly are run, so the counts below belong to that
        // entry alone.
        for (const MenuPrincipal::Item& i : MenuPrincipal::Itens())
            if (i.legenda == entrada)
                f.Executa(i);
        // The exact count proves the prompt is asked even though AcessoLiberado already holds the
        // full value.
        QCOMPARE(vezes, dialogos);
        QCOMPARE(abertas_, abertas);
        QCOMPARE(script.Notices(), avisos);
    }

    // Every menu of the program gives each of its entries its own accelerator.
    void aceleradoresUnicos()
    {
        DB_FIXTURE(fx);
        Prepara(fx.logon());
        Dialogs::Script script;
        Modal::Override o(Registra());
        // The forms are only constructed, never shown; building them is enough to populate their
        // menus.
        TFormPrincipal principal;
        TFormBalcao balcao;
        TFormKit kit;
        TFormBan ban;
        // The menu bar's actions are the top-level menus; their entries are reached by recursion.
        QStringList r = AtalhosRepetidos(QStringLiteral("main menu"), principal.menuBar()->actions());
        r += AtalhosRepetidos(QStringLiteral("service screen"), balcao.MainMenu1->actions());
        // TFormKit and TFormBan are searched for every QMenuBar child, and clashes are labelled
        // with the form's class name.
        for (QWidget* w : std::initializer_list<QWidget*>{&kit, &ban})
            for (QMenuBar* barra : w->findChildren<QMenuBar*>())
                r += AtalhosRepetidos(QString::fromLatin1(w->metaObject()->className()), barra->actions());
        QVERIFY2(r.isEmpty(), qPrintable(r.join(u'\n')));
        // The README's keys reach their entries.
        QStringList caixas;
        // If the &Q-Caixas menu is missing, the list stays empty and the check below fails.
        for (QAction* a : balcao.MainMenu1->actions())
            if (a->text() == QLatin1String("&Q-Caixas"))
                for (QAction* e : a->menu()->actions())
                    caixas << QKeySequence::mnemonic(e->text()).toString();
        QVERIFY2(caixas.contains(QStringLiteral("Alt+S")), qPrintable(caixas.join(u' ')));
    }

    void menusDaTelaDeServico()
    {
        DB_FIXTURE(fx);
        Prepara(fx.logon());
        Dialogs::Script script;
        Modal::Override o(Registra());
        TFormBalcao b;
        QStringList saida;
        for (QAction* m : b.MainMenu1->actions()) {
            // Only top-level actions with a submenu are walked, and their entries are triggered
            // one level down.
            if (!m->menu())
                continue;
            for (QAction* a : m->menu()->actions()) {
                // Separators and the exit entry, matched by object name prefix in any case, are
                // left out of the walk.
                if (a->isSeparator() || a->objectName().startsWith(QLatin1String("sairdoPrograma"),
                                                                    Qt::CaseInsensitive))
                    continue;
                abertas_.clear();
                // Clearing the dialog log as well keeps one entry's notices from carrying into the
                // next.
                script.shown.clear();
                a->trigger();
                // An entry that opens nothing yields "name -> " with a trailing space, as in the
                // expected list.
                saida << a->objectName() + QStringLiteral(" -> ") + abertas_.join(u',');
            }
        }
        const QStringList esperado{
            "AbrFecMovimentodoCaixa1 -> TFormAbrFec",
            "ComissaoporVenda1 -> TFormComGar",
            "ImprimirCaixa1 -> TFormFecha",
            "ReImprimircomandafinalizada1 -> TFormReCupom",
            "Despesasdocaixa1 -> TFormDesp",
            "SangriaeReforco1 -> TFormSangria",
            "RelatorioCancelamentos1 -> TFormRelCan",
            "CadastrodeClientes1 -> TFormBusca,TFormCliente",  // the register starts on its search
            "PesquisaCliente1 -> TFormBusca",
            "ReservadeMesa1 -> TFormReserva",
            "VisualizarComandasjaFechada1 -> TFormVisComFec",
            "AtivarDesativarPromocao1 -> ",
            "PosicaodeVendas1 -> TFormVisao",
            "RelatorioComandasemAberto1 -> TFormListMesa",
            "SetupConfiguraImpressao1 -> TFormSetCom",
            "ConsumacaoMinima1 -> TFormConsumacao",
            "PreContadeFechamento1 -> TFormFechasim",
            "NumeracaoPedidoCozinha1 -> ",  // questions and notices, no window
            "Excluirtodasasmesas1 -> ",
            "ConfiguraBalanca1 -> ",
        };
        // Compares over the common length first, so a mismatch prints the whole output; the size
        // check after it catches extra or missing entries.
        for (int i = 0; i < qMin(saida.size(), esperado.size()); ++i)
            QVERIFY2(saida[i] == esperado[i], qPrintable(saida.join(u'\n')));
        QCOMPARE(saida.size(), esperado.size());
    }
};

KESTROM_DB_TEST(TestMenuCompleto)

#include "TestMenuCompleto.moc"
