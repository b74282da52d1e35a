/*
 * Data-driven Qt tests of the start-up helpers in Startup, plus the calendar window's title and
 * the main menu table. Each *_data slot builds rows, and the matching slot fetches them and
 * compares one Startup call's result. The printer case reads shared globals that AplicaImpressoras
 * writes, so each row overwrites the values of the row before it. The instance and calculator
 * cases use RootFixture to give each case its own installation root, which both the lock file and
 * kestrom.ini follow.
 */
#include "foundation/FormCalender.h"
#include "foundation/MenuPrincipal.h"
#include "foundation/Shared.h"
#include "foundation/Startup.h"
#include "platform/Dialogs.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QLabel>
#include <QCalendarWidget>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTest>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>

// The start-up rules as tables.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void terminal_inicial_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("numero");
        // A first line made only of digits is returned as written, without padding, and later
        // lines are ignored; a line with letters, an empty file, an empty first line or a missing
        // file all give "01".
        QTest::newRow("7 stays 7") << true << QStringList{"7"} << "7";
        QTest::newRow("03 stays 03") << true << QStringList{"03", "x"} << "03";
        QTest::newRow("A1") << true << QStringList{"A1"} << "01";
        QTest::newRow("empty file") << true << QStringList{} << "01";
        QTest::newRow("empty line") << true << QStringList{""} << "01";
        QTest::newRow("no file") << false << QStringList{} << "01";
    }
    void terminal_inicial()
    {
        QFETCH(bool, existe);
        QFETCH(QStringList, linhas);
        QFETCH(QString, numero);
        // Passing std::nullopt rather than an empty list separates a missing file from an empty
        // one, though both rows expect "01".
        QCOMPARE(Startup::NumTerminalInicial(existe ? std::optional(linhas) : std::nullopt), numero);
    }

    void terminal_digitado_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QString>("numero");
        // A typed number is padded to two digits ("7" gives "07"); typed text that is no number
        // keeps the present value "5", and when the present value "A1" has letters too the
        // expected result is "1".
        QTest::newRow("7 gets two digits") << "7" << "01" << "07";
        QTest::newRow("12") << "12" << "01" << "12";
        QTest::newRow("letters keep the present") << "x" << "5" << "5";
        QTest::newRow("letters over letters") << "x" << "A1" << "1";
        QTest::newRow("the default kept") << "03" << "03" << "03";
    }
    void terminal_digitado()
    {
        QFETCH(QString, resposta);
        QFETCH(QString, atual);
        QFETCH(QString, numero);
        QCOMPARE(Startup::NumTerminalDigitado(resposta, atual), numero);
    }

    void formato_data_data()
    {
        QTest::addColumn<QString>("hoje");
        QTest::addColumn<bool>("correto");
        // Only a two-digit day and month and a two-digit year joined by slashes pass; hyphens,
        // dots, a four-digit year or a one-digit day fail.
        QTest::newRow("slashes") << "25/12/21" << true;
        QTest::newRow("hyphens") << "25-12-21" << false;
        QTest::newRow("four-digit year") << "25/12/2021" << false;
        QTest::newRow("one-digit day") << "5/12/21" << false;
        QTest::newRow("dots") << "25.12.21" << false;
    }
    void formato_data()
    {
        QFETCH(QString, hoje);
        QFETCH(bool, correto);
        QCOMPARE(Startup::FormatoDataCorreto(hoje), correto);
    }

    void impressoras_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("condensado");
        // The characters with codes 18 and 15 are the expected normal and condensed codes in the
        // rows that do not use escape sequences.
        const QString c18(QChar(18)), c15(QChar(15));
        // With no file every setting takes its default: port LPT1, type "0", LPT1 for both extra
        // ports and option "N".
        QTest::newRow("no file") << false << QStringList{} << QStringList{"LPT1", "0", "LPT1", "LPT1", "N"} << c18 << c15;
        // With only two lines, the absent extra ports become "M" and the option is empty; this
        // type "1" row expects escape sequences for both codes.
        QTest::newRow("two lines") << true << QStringList{"LPT2", "1"} << QStringList{"LPT2", "1", "M", "M", ""}
                                   << "\x1b(s10h" << "\x1b(s20h";
        // A port line of only spaces also becomes "M", and type "2" expects the same codes as the
        // no-file row.
        QTest::newRow("blank ports") << true << QStringList{"COM1", "2", "  ", "LPT3", "S"}
                                     << QStringList{"COM1", "2", "M", "LPT3", "S"} << c18 << c15;
    }
    void impressoras()
    {
        QFETCH(bool, existe);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, valores);
        QFETCH(QString, normal);
        QFETCH(QString, condensado);
        // LeImpressoras parses the lines and AplicaImpressoras stores the result in the globals
        // read below, so the comparison sees this row's values only after both calls.
        Startup::AplicaImpressoras(Startup::LeImpressoras(existe ? std::optional(linhas) : std::nullopt));
        QCOMPARE((QStringList{PortaImpressora, TipoImpressora, PortaImpressora2, PortaImpressora3, OpcaoImpressora}),
                 valores);
        QCOMPARE(CodImpNormal, normal);
        QCOMPARE(CodImpCondensado, condensado);
    }

    void status_e_venda()
    {
        // The status line puts the two names between bars, padded with three spaces on each side.
        QCOMPARE(Startup::TextoStatus("BAR", "ANA"), QString("|   BAR   |   Operador: ANA   | "));
        // Every true row (256, and 273 = 256 + 16 + 1) has the 256 bit set, and every false row
        // lacks it, including 8191 - 256, which has all thirteen other bits.
        QVERIFY(Startup::SomenteVenda(256));
        QVERIFY(Startup::SomenteVenda(273));
        QVERIFY(!Startup::SomenteVenda(8191 - 256));
        QVERIFY(!Startup::SomenteVenda(0));
    }

    void uma_instancia()
    {
        RootFixture root;
        const QString arquivo = root.Root() + "/instancia.lock";
        // The returned holder is true while it holds the lock; a second call on the same file
        // fails until reset() releases it, and then a new call succeeds again.
        auto primeira = Startup::InstanciaUnica(arquivo);
        QVERIFY(primeira);
        QVERIFY(!Startup::InstanciaUnica(arquivo));
        primeira.reset();
        QVERIFY(Startup::InstanciaUnica(arquivo));
    }

    void uma_instancia_por_instalacao()
    {
        RootFixture root;
        // The lock file sits in the installation root, so a second RootFixture gets its own lock
        // and succeeds while the first one is still held.
        QCOMPARE(QFileInfo(Startup::ArquivoInstancia()).absolutePath(), root.Root());
        auto primeira = Startup::InstanciaUnica();
        QVERIFY(primeira);
        QVERIFY(!Startup::InstanciaUnica());
        {
            RootFixture outra;  // another installation runs beside it
            QVERIFY(Startup::InstanciaUnica());
        }
        // Dialogs::Script records the notice instead of showing it, so its text and count can be
        // checked.
        Dialogs::Script s;
        // The notice must begin with the root path in parentheses; the rest of its text is not
        // checked.
        Startup::AvisaInstanciaAberta();
        QCOMPARE(s.Notices().size(), 1);
        QVERIFY2(s.Notices().first().startsWith("O programa já está aberto nesta instalação (" + root.Root() + ")"),
                 qPrintable(s.Notices().first()));
    }

    void calculadora_configurada()
    {
        RootFixture root;
        {
            // The inner scope destroys QSettings, which writes the ini file before Startup reads
            // it.
            QSettings s(root.Root() + "/kestrom.ini", QSettings::IniFormat);
            s.setValue("programs/calculator", "\"/opt/calc dir/calc\" --mode basic");
        }
        // The quotes keep the path with a space as one argument, and the rest is split on spaces.
        QCOMPARE(Startup::ComandoCalculadora(), (QStringList{"/opt/calc dir/calc", "--mode", "basic"}));
        // A missing program starts nothing.
        QVERIFY(!Startup::IniciaCalculadora());
    }

    void calendario_titulo()
    {
        // The title is the Portuguese month name in lower case, a comma and the four-digit year.
        QCOMPARE(TFormCalender::Titulo(QDate(2021, 12, 25)), QString("dezembro, 2021"));
        TFormCalender f;
        // Changing the calendar page updates Label1; SpeedButton2 moves one month forward and
        // SpeedButton1 one month back, so April back twice is February.
        f.Calendar1->setCurrentPage(2022, 3);
        QCOMPARE(f.Label1->text(), QString("março, 2022"));
        f.SpeedButton2->click();
        QCOMPARE(f.Label1->text(), QString("abril, 2022"));
        f.SpeedButton1->click();
        f.SpeedButton1->click();
        QCOMPARE(f.Label1->text(), QString("fevereiro, 2022"));
    }

    void menu_completo()
    {
        using namespace MenuPrincipal;
        // Items with an empty menu are counted in botoes; every other item must name one of the 11
        // menus.
        QCOMPARE(Menus().size(), 11);
        int botoes = 0;
        QHash<QString, int> porMenu;
        for (const Item& i : Itens()) {
            if (i.menu.isEmpty())
                ++botoes;
            else
                QVERIFY2(Menus().contains(i.menu), qPrintable(i.menu));
            ++porMenu[i.menu];
            // A window entry names its class; a command runs without one (the expenses button checks the period).
            QCOMPARE(i.classe.isEmpty(), i.comando != Comando::Janela && i.comando != Comando::Despesas);
            // An item has no refusal text exactly when its rule is Aberta, with the one exception
            // of the caption "&E-Altera Lancamento".
            QCOMPARE(i.recusa == Recusa::Nenhuma,
                     i.regra == Regra::Aberta || i.legenda == "&E-Altera Lancamento");
        }
        QCOMPARE(botoes, 9);
        QCOMPARE(porMenu.value("&1 -Vendas"), 6);
        QCOMPARE(porMenu.value("&2-Relatorios"), 14);
        QCOMPARE(porMenu.value("&3-Relatórios"), 13);  // with the exits by cost centre
        QCOMPARE(porMenu.value("&5-Cadastros"), 12);
        QCOMPARE(porMenu.value("&9-Setup"), 7);
        // The three refusal texts differ in their wording and in how many spaces pad them.
        QCOMPARE(Texto(Recusa::R1), QString("       Acesso não autorizado         "));
        QCOMPARE(Texto(Recusa::R2), QString("     Usuario não autorizado      "));
        QCOMPARE(Texto(Recusa::R3), QString("         Acesso não autorizado          "));
    }
};

KESTROM_TEST(TestStartup)

#include "TestStartup.moc"
