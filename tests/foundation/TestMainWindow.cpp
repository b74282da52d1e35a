/*
 * Tests TFormPrincipal end to end. This covers Inicializa's start-up (first user, login and
 * database preparation), the menu's visibility and permission rules, and commands such as terminal
 * number, central image and F3. No modal dialog is really shown. A Modal::Override handler built
 * by Responde answers the first-user, login and supervisor dialogs, rejects every other dialog and
 * records its class name in abertas_, so a test can tell which window a command opened. Message
 * boxes and prompts go through Dialogs::Script. init clears abertas_ and calls Entra with empty
 * values before each test.
 */
#include "LoginSupport.h"
#include "foundation/FormCalender.h"
#include "foundation/FormManSen.h"
#include "foundation/FormPrimeiroUsuario.h"
#include "foundation/FormPrincipal.h"
#include "foundation/FormProtecao.h"
#include "foundation/Janelas.h"
#include "foundation/Startup.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Installation.h"
#include "platform/TextFile.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QLabel>

// The start-up sequence, the menu's rules and the main window's commands.
class TestMainWindow : public QObject {
    Q_OBJECT
    Senhas::CustoMinimoParaTestes custo_;
    // Filled both by Responde's catch-all branch and by the window registrations added in
    // initTestCase.
    QStringList abertas_;  // the windows the menu opened, by class

    // Answers the windows of the start-up and records the others.
    Modal::Handler Responde(QString nome, QString senha, QString supervisor = {}, QString senhaSupervisor = {})
    {
        // Captures the texts by value so the handler outlives this call, and captures this for
        // abertas_. Each branch returns the dialog's result after the simulated clicks, which is
        // what the modal caller receives.
        return [=, this](QDialog& d) {
            if (auto* p = qobject_cast<TFormPrimeiroUsuario*>(&d)) {
                p->EditNome->setText(nome);
                p->EditSenha->setText(senha);
                p->EditConfirma->setText(senha);
                p->EditEmpresa->setText("BAR DO ZE");
                p->EditEndereco->setText("RUA DAS FLORES, 10");
                p->EditCidade->setText("SANTOS");
                // The lower-case "sp" is read back as "SP" in banco_novo_pede_primeiro_master.
                p->EditEstado->setText("sp");
                p->EditCnpj->setText("11.222.333/0001-44");
                p->BitBtnConfirmar->click();
                return p->result();
            }
            if (auto* l = qobject_cast<TFormProtecao*>(&d)) {
                // A null name, not an empty one, clicks Sair. ninguem_entrou passes QString() to
                // take this path.
                if (nome.isNull()) {
                    l->BitBtnSair->click();
                } else {
                    l->EditNome->setText(nome);
                    l->EditSenha->setText(senha);
                    l->BitBtnConfirmar->click();
                }
                return l->result();
            }
            // The supervisor prompt is answered with the supervisor name and password given to
            // Responde.
            if (auto* a = qobject_cast<TFormAcessos*>(&d))
                return RespondeSupervisor(*a, supervisor, senhaSupervisor);
            // Any other dialog counts as opened and is rejected without being shown.
            abertas_ << QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        };
    }


private slots:
    void initTestCase()
    {
        // TFormBalcao and TFormDesp get a recorder only when nothing registered them, so opening
        // them always appends their name to abertas_.
        Janelas::RegistraTodas();
        // The service screen and the expenses window come with their subsystems.
        for (const char* c : {"TFormBalcao", "TFormDesp"})
            if (!Janelas::Existe(c))
                Janelas::Registra(c, [this, c](QWidget*) { abertas_ << c; });
    }
    void init()
    {
        App::ResetTerminate();
        abertas_.clear();
        Entra(QString(), 0, QString());
    }
    void cleanup() { App::ResetTerminate(); }

    void inicializa()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        // 8191 - 256 is the same access value that banco_novo_pede_primeiro_master expects for a
        // first master.
        InsereUsuario(l, "ANA", "1", "S", 8191 - 256);
        l.Executa("update EMPRESA set EMPRESA = 'BAR DO ZE'");
        // Preparation removes one of the two products, leaving a count of 1. The client without a
        // code stays, but it no longer has a null CODIGO.
        l.Executa("insert into PRODUTOS (NOME) values ('sem codigo')");
        l.Executa("insert into PRODUTOS (CODIGO, NOME) values ('1', 'com codigo')");
        l.Executa("insert into CLIENTES (NOME) values ('sem codigo')");
        fx.Write("bares/terminal.ini", {"7"});
        // The two lines become PortaImpressora and TipoImpressora. The other three printer
        // settings fall back to "M", "M" and an empty text.
        fx.Write("KESSETUP.INI", {"LPT2", "1"});
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        const QString arquivoLogo = fx.Root() + "/logo.png";
        QVERIFY(logo.save(arquivoLogo));
        // templogo.ini names the logo file loaded into Image1, which is checked by its 40x20 size.
        fx.Write("bares/templogo.ini", {arquivoLogo});
        Dialogs::Script script;
        // The leading blank in " ana" is dropped and the name upper-cased, giving NomeOperador
        // "ANA".
        Modal::Override o(Responde(" ana", "1"));
        TFormPrincipal f;
        // Set to something else first, so the check below shows that Inicializa sets the
        // application name.
        QApplication::setApplicationName("test");
        QVERIFY(f.Inicializa(l));
        QCOMPARE(QApplication::applicationName(), QString("Kestrom Bares"));  // the message boxes' title
        // The user already exists, so the login is the only modal dialog. An empty database needs
        // two; see the next test.
        QCOMPARE(o.calls, 1);  // the login only
        QCOMPARE(NumTerminal, QString("7"));
        QCOMPARE((QStringList{PortaImpressora, TipoImpressora, PortaImpressora2, PortaImpressora3, OpcaoImpressora}),
                 (QStringList{"LPT2", "1", "M", "M", ""}));
        QCOMPARE(NomeOperador, QString("ANA"));
        QCOMPARE(OperadorMaster, QString("S"));
        QCOMPARE(f.Image1->Imagem().size(), QSize(40, 20));
        QVERIFY(f.MemoData->isHidden());  // dates are always dd/mm/yy
        QCOMPARE(l.Valor("select count(*) from PRODUTOS").toInt(), 1);
        QCOMPARE(l.Valor("select count(*) from CLIENTES where CODIGO is null").toInt(), 0);
        QCOMPARE(l.Valor("select count(*) from CLIENTES").toInt(), 1);  // the consumer stays
        QCOMPARE(Historico(l), QStringList{"ANA:Entrou Programa"});
        QVERIFY(script.shown.isEmpty());
        f.FormShow();
        // FormShow writes the company and the operator into the status bar.
        QCOMPARE(f.StatusBar1->text(), QString("|   BAR DO ZE   |   Operador: ANA   | "));
        QVERIFY(!App::Terminated());
        // Closing writes the exit row.
        QVERIFY(f.close());
        QCOMPARE(Historico(l), (QStringList{"ANA:Entrou Programa", "ANA:Saiu Programa"}));
    }

    // With no users, Inicializa asks for the first user and then for the login, so the handler
    // runs twice. The first user becomes a master with access 8191 - 256, stored upper-cased, and
    // the company data it gave is loaded at once.
    void banco_novo_pede_primeiro_master()
    {
        DB_FIXTURE(fx);
        Dialogs::Script script;
        Modal::Override o(Responde("gerente", "abc"));
        TFormPrincipal f;
        QVERIFY(f.Inicializa(fx.logon()));
        QCOMPARE(o.calls, 2);
        QCOMPARE(NomeOperador, QString("GERENTE"));
        QCOMPARE(OperadorMaster, QString("S"));
        QCOMPARE(AcessoOperador, 8191 - 256);
        // The company given with the first user is the receipts' header from the start.
        QCOMPARE(NomeEmpresa, QString("BAR DO ZE"));
        QCOMPARE(EnderecoEmpresa, QString("RUA DAS FLORES, 10"));
        QCOMPARE(CidadeEmpresa + "/" + EstadoEmpresa, QString("SANTOS/SP"));
        QCOMPARE(CnpjEmpresa, QString("11.222.333/0001-44"));
    }

    void ninguem_entrou_data()
    {
        QTest::addColumn<bool>("comUsuario");
        QTest::newRow("login left with Sair") << true;
        QTest::newRow("first user not given") << false;
    }
    // In both rows Inicializa returns false and no operator is set. Leaving the login with Sair
    // also terminates the application; declining the first user writes no history row.
    void ninguem_entrou()
    {
        QFETCH(bool, comUsuario);
        DB_FIXTURE(fx);
        if (comUsuario)
            InsereUsuario(fx.logon(), "ANA", "1", "S", 0);
        Dialogs::Script script;
        Modal::Override o([](QDialog& d) {
            d.reject();
            return int(QDialog::Rejected);
        });
        if (comUsuario) {
            Modal::Override sair(Responde(QString(), QString()));
            TFormPrincipal f;
            QVERIFY(!f.Inicializa(fx.logon()));
            QVERIFY(App::Terminated());
        } else {
            TFormPrincipal f;
            QVERIFY(!f.Inicializa(fx.logon()));
            QVERIFY(Historico(fx.logon()).isEmpty());
        }
        QVERIFY(NomeOperador.isEmpty());
    }

    void falha_antes_do_login_encerra()
    {
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "ANA", "1", "S", 0);
        // Without PRODUTOS, preparation fails before any dialog, so the handler never runs and
        // exactly one notice is shown.
        fx.logon().Executa("drop table PRODUTOS");
        Dialogs::Script script;
        Modal::Override o(Responde("ANA", "1"));
        TFormPrincipal f;
        QVERIFY(!f.Inicializa(fx.logon()));
        QCOMPARE(o.calls, 0);  // no login after a failure
        QCOMPARE(script.Notices().size(), 1);
        QVERIFY(script.Notices().first().startsWith("Erro ao preparar o banco de dados:"));
    }

    // A user with access 273 who is not a master goes straight to TFormBalcao on FormShow and the
    // application terminates. Closing then writes no exit row.
    void somente_venda()
    {
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "VENDA", "1", "N", 273);
        Dialogs::Script script;
        Modal::Override o(Responde("venda", "1"));
        TFormPrincipal f;
        QVERIFY(f.Inicializa(fx.logon()));
        f.FormShow();
        QCOMPARE(abertas_, QStringList{"TFormBalcao"});
        QVERIFY(App::Terminated());
        QVERIFY(f.close());
        QCOMPARE(Historico(fx.logon()), QStringList{"VENDA:Entrou Programa"});  // no "Saiu Programa"
    }

    void saida_com_falha_fica_aberta()
    {
        DB_FIXTURE(fx);
        Entra("ANA", 0, "S");
        // With HISTORICO gone the exit row cannot be written, so close() is refused, the window
        // stays visible and one notice is shown.
        fx.logon().Executa("drop table HISTORICO");
        Dialogs::Script script;
        TFormPrincipal f;
        f.setAttribute(Qt::WA_DontShowOnScreen);
        f.show();
        QVERIFY(!f.close());
        QVERIFY(f.isVisible());
        QCOMPARE(script.Notices().size(), 1);
    }

    void menu_mostra_so_o_que_existe()
    {
        TFormPrincipal f;
        // An item with an empty menu is a toolbar button; any other item is a menu action. Either
        // way its visibility must equal MenuPrincipal::Disponivel.
        for (const MenuPrincipal::Item& i : MenuPrincipal::Itens()) {
            const bool visivel = MenuPrincipal::Disponivel(i);
            if (i.menu.isEmpty())
                QCOMPARE(f.BotaoVisivel(i.legenda), visivel);
            else
                QCOMPARE(f.Acao(i.legenda)->isVisible(), visivel);
        }
        for (const char* e : {"&I-Cadastro de Usúarios Acesso ao Sistema", "&J-Configuracao do Programa",
                              "&C-Fechar/abrir novo caixa", "&F-Configura Terminal", "&A-Altera Imagem Central do Sistema",
                              "&C-Copia de Segurança (Backup)", "&D-Copia de Segurança (Restore)",
                              "&G-Configuração da Rede (IP do Servidor)", "&G-Sair do Programa", "&A-Sair do Programa"})
            QVERIFY2(f.Acao(e)->isVisible(), e);
        QVERIFY(f.BotaoVisivel("Abrir Mov. Caixa"));
        QVERIFY(f.BotaoVisivel("Sair do Sistema"));
        // The expenses button is shown exactly when TFormDesp is registered.
        QVERIFY(f.BotaoVisivel("Controlede Despesas") == Janelas::Existe("TFormDesp"));
        // A heading whose entries are all hidden is hidden too.
        for (QAction* m : f.menuBar()->actions()) {
            bool algum = false;
            for (QAction* a : m->menu()->actions())
                algum = algum || (!a->isSeparator() && a->isVisible());
            QCOMPARE(m->isVisible(), algum);
        }
    }

    // White captions on the dark bar: no light panel under them, hovered or pressed.
    void barra_legivel_sob_o_mouse()
    {
        // The style is applied before the window is built, because the colours under test come
        // from it.
        Startup::AplicaEstilo();
        TFormPrincipal f;
        f.setAttribute(Qt::WA_DontShowOnScreen);
        f.show();
        QToolButton* b = f.Botao("Sair do Sistema");
        QVERIFY(b);
        // Grabs the button's area from its parent and samples the pixel 5 px in at mid height. A
        // lightness below 140, on QColor's 0 to 255 scale, counts as dark enough for the white
        // caption.
        auto fundo = [&](bool sobMouse, bool apertado) {
            b->setAttribute(Qt::WA_UnderMouse, sobMouse);
            b->setDown(apertado);
            const QImage img = b->parentWidget()->grab(b->geometry()).toImage();
            return QColor(img.pixel(5, img.height() / 2)).lightness();
        };
        // Checked idle, hovered, and hovered while pressed.
        for (const auto& [sobMouse, apertado] : {std::pair{false, false}, {true, false}, {true, true}})
            QVERIFY2(fundo(sobMouse, apertado) < 140,
                     qPrintable(QString("mouse %1, down %2: %3").arg(sobMouse).arg(apertado).arg(fundo(sobMouse, apertado))));
        // The backup entries name the program that makes the copy.
        QCOMPARE(f.Acao("&C-Copia de Segurança (Backup)")->toolTip(), QString("Backup (gbak)"));
        QCOMPARE(f.Acao("&D-Copia de Segurança (Restore)")->toolTip(), QString("Restore (gbak)"));
    }

    // Each row gives a menu entry, the logged-in user's access value, the supervisor who answers
    // the prompt, the windows expected to open and the notices expected. CHEFE is a master and
    // CAIXA is not; both are inserted in regras_do_menu. The "asks even" rows show entries that
    // ask a supervisor even when the user's own value equals the one that lets the supervisor
    // through.
    void regras_do_menu_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<int>("usuario");
        QTest::addColumn<QString>("supervisor");
        QTest::addColumn<QStringList>("abertas");
        QTest::addColumn<QStringList>("avisos");
        const QString r2 = "     Usuario não autorizado      ";
        QTest::newRow("users, master supervisor") << "&I-Cadastro de Usúarios Acesso ao Sistema" << 8191 << "CHEFE"
                                                  << QStringList{"TFormManSen"} << QStringList{};
        QTest::newRow("users, supervisor not master") << "&I-Cadastro de Usúarios Acesso ao Sistema" << 8191 << "CAIXA"
                                                      << QStringList{} << QStringList{r2};
        QTest::newRow("options, Sair") << "&J-Configuracao do Programa" << 8191 << QString() << QStringList{}
                                       << QStringList{r2};
        QTest::newRow("cash period, supervisor with 16") << "&C-Fechar/abrir novo caixa" << 0 << "CAIXA"
                                                         << QStringList{"TFormAbrFec"} << QStringList{};
        QTest::newRow("cash period asks even a user with 16") << "&C-Fechar/abrir novo caixa" << 16 << QString()
                                                              << QStringList{} << QStringList{r2};
        QTest::newRow("client movement asks even a user with 64") << "&D-Movimento por Cliente/Periodo" << 64 << QString()
                                                                  << QStringList{} << QStringList{r2};
        QTest::newRow("analytic closing, supervisor with 16") << "&B-Fechamento Analitico (dia)" << 16 << "CAIXA"
                                                              << QStringList{"TFormFecAnalitico"} << QStringList{};
        QTest::newRow("expenses with the period closed") << "Controlede Despesas" << 0 << "CHEFE" << QStringList{}
                                                         << QStringList{"|         Caixa Fechado, Abrir primeiro o caixa      |"};
        QTest::newRow("expenses refused") << "Controlede Despesas" << 32 << "CAIXA" << QStringList{}
                                          << QStringList{"       Acesso não autorizado         "};
        QTest::newRow("network set-up, open") << "&G-Configuração da Rede (IP do Servidor)" << 0 << QString()
                                              << QStringList{"TFormSetupRede"} << QStringList{};
        QTest::newRow("backup notice") << "&D-Copia de Segurança (Restore)" << 0 << QString() << QStringList{}
                                       << QStringList{"**     Utilize o Aplicativo instalado          /\n"
                                                      "**     junto com o programa\n"
                                                      "**     para fazer o Backup e restauração\n"
                                                      "**     da base de dados\n\n"
                                                      "O aplicativo é o gbak, do Firebird:\n"
                                                      "Backup (gbak):  gbak -b -user <usuario> \"<banco>\" copia.fbk\n"
                                                      "Restore (gbak): gbak -rep -user <usuario> copia.fbk \"<banco>\"\n"
                                                      "(antes do Restore, feche o programa em todos os terminais)"};
    }
    void regras_do_menu()
    {
        QFETCH(QString, entrada);
        QFETCH(int, usuario);
        QFETCH(QString, supervisor);
        QFETCH(QStringList, abertas);
        QFETCH(QStringList, avisos);
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "CHEFE", "C", "S", 8191 - 256);
        InsereUsuario(fx.logon(), "CAIXA", "K", "N", 16);
        Entra("ANA", usuario, "N");
        Dialogs::Script script;
        // The password matches the one inserted for that supervisor: C for CHEFE, K for any other.
        Modal::Override o(Responde("ANA", "1", supervisor, supervisor == "CHEFE" ? "C" : "K"));
        TFormPrincipal f;
        const MenuPrincipal::Item* item = nullptr;
        // Finds the item by its exact caption; if captions repeat, the last match is used.
        for (const MenuPrincipal::Item& i : MenuPrincipal::Itens())
            if (i.legenda == entrada)
                item = &i;
        QVERIFY(item);
        f.Executa(*item);
        QCOMPARE(abertas_, abertas);
        // The backup notice names the database user and path, so those placeholders are filled
        // from the installation and the fixture before comparing.
        for (QString& a : avisos)
            a.replace("<usuario>", Installation::DatabaseUser()).replace("<banco>", fx.logon().Banco());
        QCOMPARE(script.Notices(), avisos);
        // Compared with the user's own value in every row, including rows where a supervisor's
        // answer opened the window.
        QCOMPARE(AcessoLiberado, usuario);  // the grant covered that one window
    }

    void despesas_com_caixa_aberto()
    {
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "CHEFE", "C", "S", 32);
        // Unlike the "expenses with the period closed" row, CONTCAIXA is updated first, and the
        // same supervisor answer then opens TFormDesp.
        fx.logon().Executa("update CONTCAIXA set CAIXA = 3, NUMEDADOR = 3");
        Entra("ANA", 0, "N");
        Dialogs::Script script;
        Modal::Override o(Responde("ANA", "1", "CHEFE", "C"));
        TFormPrincipal f;
        f.Botao("Controlede Despesas")->click();
        QCOMPARE(abertas_, QStringList{"TFormDesp"});
    }

    void terminal()
    {
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "CHEFE", "C", "S", 0);
        Entra("ANA", 0, "N");
        // The file starts with 3. The typed 7 is stored padded to two digits, "07", both in
        // NumTerminal and as the file's only line.
        fx.Write("bares/terminal.ini", {"3"});
        Dialogs::Script script;
        script.Type(QString("7"));
        Modal::Override o(Responde("ANA", "1", "CHEFE", "C"));
        TFormPrincipal f;
        f.Acao("&F-Configura Terminal")->trigger();
        // The prompt's caption and text are checked as the first entry Script recorded.
        QCOMPARE(script.shown.value(0).caption, QString("Terminal"));
        QCOMPARE(script.shown.value(0).text, QString("Entre com o numero desse terminal"));
        QCOMPARE(NumTerminal, QString("07"));
        QCOMPARE(TextFile::ReadLines(Startup::ArquivoTerminal()), QStringList{"07"});
        // Cancelling keeps the number in the file.
        f.ConfiguraTerminal();
        QCOMPARE(NumTerminal, QString("07"));
    }

    void imagem_central()
    {
        // Only a file root is needed, for the image and for the logo file that DefineImagemCentral
        // writes.
        RootFixture root;
        QImage img(10, 30, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(root.Root() + "/centro.png"));
        TFormPrincipal f;
        // Loads the image into Image1 and stores its path as the only line of
        // Startup::ArquivoLogo.
        f.DefineImagemCentral(root.Root() + "/centro.png");
        QCOMPARE(f.Image1->Imagem().size(), QSize(10, 30));
        QCOMPARE(TextFile::ReadLines(Startup::ArquivoLogo()), QStringList{root.Root() + "/centro.png"});
    }

    // F3 opens the calendar modally and sets CalendarioAberto to "S" while it is open. A second F3
    // from inside the dialog opens nothing more. The mark is cleared once the dialog returns, so a
    // later F3 opens a new calendar.
    void f3_uma_vez()
    {
        TFormPrincipal f;
        int calendarios = 0;
        QStringList marcas;
        Modal::Override o([&](QDialog& d) {
            if (qobject_cast<TFormCalender*>(&d)) {
                ++calendarios;
                marcas << CalendarioAberto;
                f.TeclaPrincipal(Qt::Key_F3);  // a second F3 while it is open
            }
            return int(QDialog::Accepted);
        });
        f.TeclaPrincipal(Qt::Key_F3);
        QCOMPARE(calendarios, 1);
        QCOMPARE(marcas, QStringList{"S"});
        QVERIFY(CalendarioAberto.isEmpty());
        f.TeclaPrincipal(Qt::Key_F3);
        QCOMPARE(calendarios, 2);
    }
};

// Registers TestMainWindow as a test that needs the database fixture.
KESTROM_DB_TEST(TestMainWindow)

#include "TestMainWindow.moc"
