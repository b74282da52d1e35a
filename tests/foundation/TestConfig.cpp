/*
 * Tests the settings files kept under the root's bares folder and the settings window that edits
 * them. Bytes and WriteBytes handle raw file contents so that encoding and line breaks can be
 * checked. kSetupPadrao is the setup.INI the window writes when nothing is stored yet. Each case
 * gets its own root from RootFixture. PrintCapture supplies the printer names the window lists,
 * and Dialogs::Script records notices. The cases cover reading a line, reading an integer with a
 * fallback, rewriting a whole file, first-run defaults, round trips of stored values, short files,
 * field rules on typing and leaving, Return order, destination lists and write failures.
 */
#include "foundation/Config.h"
#include "foundation/FormSetCom.h"
#include "platform/Dialogs.h"
#include "platform/PrintDevices.h"
#include <QTimer>
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace {

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as "<missing>", so a comparison fails visibly instead of
    // matching empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteBytes(const QString& path, const QByteArray& b)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// Twenty-three lines, in setup.INI order. The last is Couver/Outros.
const QStringList kSetupPadrao{"Tx Opcional", "10", "5,00", "S", "S", "S", "S", "S", "0", "7",
                               "    OBRIGADO", "  VOLTE SEMPRE.. ", "", "", "", "", "N",
                               "#27 + #118 + #140", "", "", "N", "N", "Couver/Outros"};

}  // namespace

class TestConfig : public QObject {
    Q_OBJECT

private slots:
    // The bytes of a settings file and what line n reads as.
    void leConfig_data()
    {
        QTest::addColumn<QByteArray>("arquivo");  // "-": no file
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("valor");
        // Lines count from 0. A missing file, an empty file, a negative index or an index past the
        // end all read as an empty string.
        QTest::newRow("missing file") << QByteArray("-") << 0 << "";
        QTest::newRow("first line") << QByteArray("S\r\nN\r\n") << 0 << "S";
        QTest::newRow("line 1") << QByteArray("S\r\nN\r\n") << 1 << "N";
        QTest::newRow("beyond the end") << QByteArray("S\r\nN\r\n") << 22 << "";
        QTest::newRow("negative") << QByteArray("S\r\n") << -1 << "";
        QTest::newRow("empty line kept") << QByteArray("a\r\n\r\nc\r\n") << 1 << "";
        QTest::newRow("line after an empty one") << QByteArray("a\r\n\r\nc\r\n") << 2 << "c";
        QTest::newRow("blanks kept") << QByteArray("  VOLTE  \r\n") << 0 << "  VOLTE  ";
        QTest::newRow("no final break") << QByteArray("a\r\nb") << 1 << "b";
        QTest::newRow("LF only") << QByteArray("a\nb\n") << 1 << "b";
        // Single-byte ANSI text is read into Unicode, as the expected Serviço shows.
        QTest::newRow("ANSI") << QByteArray("Servi\xe7o\r\n") << 0 << QStringLiteral("Serviço");
        QTest::newRow("empty file") << QByteArray("") << 0 << "";
    }
    void leConfig()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(int, linha);
        QFETCH(QString, valor);
        RootFixture root;
        if (arquivo != "-")
            WriteBytes(root.Root() + "/bares/setup.INI", arquivo);
        QCOMPARE(LeConfig("setup.INI", linha), valor);
        // The name is matched without regard to case: the file is written as setup.INI and asked
        // for as SETUP.ini.
        QCOMPARE(ExisteConfig("SETUP.ini"), arquivo != "-");
    }

    void leConfigInteiro_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("valor");
        // Whole numbers are read with the blanks around them trimmed. Anything else, including a
        // decimal with a comma, gives the fallback 99.
        QTest::newRow("number") << "12" << 12;
        QTest::newRow("blanks around") << " 3 " << 3;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("decimal") << "7,5" << 99;
        QTest::newRow("word") << "sete" << 99;
        QTest::newRow("empty") << "" << 99;
    }
    void leConfigInteiro()
    {
        QFETCH(QString, texto);
        QFETCH(int, valor);
        RootFixture root;
        root.Write("bares/setup.INI", {"x", texto});
        QCOMPARE(LeConfigInteiro("setup.INI", 1, 99), valor);
    }

    void gravaConfigReplacesTheWholeFile()
    {
        RootFixture root;
        root.Write("bares/junta.INI", {"velha 1", "velha 2", "velha 3"});
        // The old three lines are replaced. Text is written in ANSI with CRLF after every line,
        // the last one included, and empty or blank-padded lines are kept.
        QVERIFY(GravaConfig("junta.INI", {QStringLiteral("Ação"), "", "  fim  "}));
        QCOMPARE(Bytes(root.Root() + "/bares/junta.INI"), QByteArray("A\xe7\xe3o\r\n\r\n  fim  \r\n"));
        QCOMPARE(LeConfigLinhas("junta.INI"), (QStringList{QStringLiteral("Ação"), "", "  fim  "}));
        // A Windows path lands under the root, and the folder is made.
        QVERIFY(GravaConfig("c:\\kestrom\\gaveta.INI", {"S"}));
        // "c:\kestrom\gaveta.INI" is written as gaveta.INI directly under the root.
        QCOMPARE(Bytes(root.Root() + "/gaveta.INI"), QByteArray("S\r\n"));
    }

    void gravaConfigFailureIsReported()
    {
        RootFixture root;
        QDir(root.Root()).mkpath("bares/fonte.INI/pasta");  // a folder where the file should be
        QString erro;
        // A failure returns false and fills the error text. The folder in the way is left as it
        // was.
        QVERIFY(!GravaConfig("fonte.INI", {"20", "20"}, &erro));
        QVERIFY(!erro.isEmpty());
        QVERIFY(QFileInfo(root.Root() + "/bares/fonte.INI/pasta").isDir());
    }

    void firstConfirmWritesTheDefaults()
    {
        RootFixture root;
        PrintCapture cap;
        TFormSetCom f;
        // With no files at all, the first confirm accepts and writes four files: the setup
        // defaults, six LPT1 ports, font sizes 7 and 7, and S for junta.
        f.BitBtn1Click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(LeConfigLinhas("setup.INI"), kSetupPadrao);
        QCOMPARE(LeConfigLinhas("portas.INI"), QStringList(6, "LPT1"));
        QCOMPARE(LeConfigLinhas("fonte.INI"), (QStringList{"7", "7"}));
        QCOMPARE(LeConfigLinhas("junta.INI"), QStringList{"S"});
        // The final CRLF proves that the last line is closed too.
        QVERIFY(Bytes(root.Root() + "/bares/setup.INI").endsWith("Couver/Outros\r\n"));
    }

    void storedValuesComeBackAsTheyStand()
    {
        RootFixture root;
        QStringList setup{"Servico", "12,5", "7,00", "N", "N", "N", "S", "N", "2", "3", " OBRIGADO ", "", " Caixa ",
                          "Monitor Cozinha", "Visualizar", "Informa porta", "S", "#27", "Nao Imprimir", "Bar",
                          "S", "S", "Outros"};
        root.Write("bares/setup.INI", setup);
        root.Write("bares/portas.INI", {"LPT2", "com3", "USB001", "spool\\coz.txt", "LPT1", "LPT1"});
        root.Write("bares/fonte.INI", {"16", "15"});
        root.Write("bares/junta.INI", {"N"});
        PrintCapture cap;
        TFormSetCom f;
        QCOMPARE(f.ComboBox8->currentText(), QStringLiteral("2"));
        QCOMPARE(f.ComboBox7->currentText(), QStringLiteral("16"));
        QCOMPARE(f.ComboBox9->currentText(), QStringLiteral("15"));  // no entry of the list, kept
        // Confirming without changes writes every file back exactly as read, blanks and port case
        // included.
        f.BitBtn1Click();
        QCOMPARE(LeConfigLinhas("setup.INI"), setup);
        QCOMPARE(LeConfigLinhas("portas.INI"), (QStringList{"LPT2", "com3", "USB001", "spool\\coz.txt", "LPT1", "LPT1"}));
        QCOMPARE(LeConfigLinhas("fonte.INI"), (QStringList{"16", "15"}));
        QCOMPARE(LeConfigLinhas("junta.INI"), QStringList{"N"});
    }

    void shortOldFile()
    {
        RootFixture root;
        QStringList setup = kSetupPadrao.mid(0, 20);
        setup[SetupIni::LinhasAvanco] = "";
        setup[SetupIni::ComandoMatricial] = "9";
        root.Write("bares/setup.INI", setup);
        root.Write("bares/portas.INI", {"COM2"});
        root.Write("bares/fonte.INI", {"grande"});
        PrintCapture cap;
        TFormSetCom f;
        QCOMPARE(f.Edit25->text(), QStringLiteral("Couver/Outros"));
        QCOMPARE(f.Edit18->text(), QStringLiteral("N"));
        QCOMPARE(f.Edit24->text(), QStringLiteral("N"));  // the default of a missing answer
        QCOMPARE(f.Edit20->text(), QString());
        QCOMPARE(f.ComboBox7->currentText(), QStringLiteral("7"));
        f.BitBtn1Click();
        const QStringList escrito = LeConfigLinhas("setup.INI");
        QCOMPARE(escrito.size(), 23);
        QCOMPARE(escrito[SetupIni::LinhasAvanco], QStringLiteral("7"));
        QCOMPARE(escrito[SetupIni::ComandoMatricial], QStringLiteral("0"));
        QCOMPARE(escrito.mid(20), (QStringList{"N", "N", "Couver/Outros"}));
        QCOMPARE(LeConfigLinhas("portas.INI"), (QStringList{"COM2", "", "", "", "", ""}));
    }

    // What a field holds after typing into it and after leaving it.
    void fieldChecks_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("aoDigitar");
        QTest::addColumn<QString>("aoSair");
        // A letter stays, for the field rule to refuse it by name.
        QTest::newRow("percent: letter") << "Edit1" << "10" << "x" << "10X" << "10X";
        QTest::newRow("percent: decimal") << "Edit1" << "" << "12,5" << "12,5" << "12,5";
        // A number field left empty becomes 0 on leaving.
        QTest::newRow("percent: left empty") << "Edit1" << "" << "" << "" << "0";
        QTest::newRow("couvert: letter") << "Edit2" << "5,00" << "a" << "5,00A" << "5,00A";
        QTest::newRow("couvert: left empty") << "Edit2" << "" << "" << "" << "0";
        // A thousands separator is kept as typed.
        QTest::newRow("couvert: thousands") << "Edit2" << "" << "1.234,56" << "1.234,56" << "1.234,56";
        // S/N fields upper-case letters as they are typed.
        QTest::newRow("switch: lower s") << "Edit3" << "" << "s" << "S" << "S";
        // Another letter stays, for the S/N rule to refuse it by name (never turned into S or N).
        QTest::newRow("switch: other") << "Edit13" << "" << "x" << "X" << "X";
        QTest::newRow("switch: N kept") << "Edit4" << "" << "n" << "N" << "N";
        QTest::newRow("Bloqueia: other") << "Edit18" << "" << "x" << "X" << "X";
        QTest::newRow("switch: letter over the preset") << "Edit3" << "S" << "n" << "N" << "N";
        QTest::newRow("drawer: as typed") << "Edit16" << "" << "x" << "X" << "X";
        // Captions are upper-cased, while port fields keep their case.
        QTest::newRow("caption: capitals") << "Edit6" << "" << "taxa" << "TAXA" << "TAXA";
        QTest::newRow("port: case kept") << "Edit19" << "" << "lpt2" << "lpt2" << "lpt2";
    }
    void fieldChecks()
    {
        QFETCH(QString, campo);
        QFETCH(QString, inicial);
        QFETCH(QString, digitado);
        QFETCH(QString, aoDigitar);
        QFETCH(QString, aoSair);
        RootFixture root;
        PrintCapture cap;
        TFormSetCom f;
        QLineEdit* edit = f.findChild<QLineEdit*>(campo);
        QVERIFY(edit);
        // Some fields start disabled according to their destination, so each one is enabled before
        // typing.
        edit->setEnabled(true);
        edit->setText(inicial);
        QTest::keyClicks(edit, digitado);
        QCOMPARE(edit->text(), aoDigitar);
        // A FocusOut sent directly runs the leave rule without a real focus change.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(edit, &out);
        QCOMPARE(edit->text(), aoSair);
    }

    void enterMovesOn()
    {
        RootFixture root;
        PrintCapture cap;
        TFormSetCom f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Edit5->setText("x");
        // Each pair is the field with focus and the widget that Return must move focus to.
        const QList<QPair<QWidget*, QWidget*>> passos{{f.Edit6, f.Edit1},  {f.Edit1, f.Edit2},  {f.Edit2, f.Edit3},
                                                      {f.Edit3, f.ComboBox2}, {f.Edit13, f.Edit14}, {f.Edit14, f.Edit4},
                                                      {f.Edit4, f.Edit9},  {f.ComboBox8, f.Edit9}};
        for (const auto& [de, para] : passos) {
            de->setFocus();
            QTest::keyClick(de, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), para);
        }
        QCOMPARE(f.Edit5->text(), QStringLiteral("S"));  // passed through on the way to the feed lines
        f.Edit8->setFocus();
        // Return in the last field does not confirm: the window stays open and no setup.INI is
        // written.
        QTest::keyClick(f.Edit8, Qt::Key_Return);
        QVERIFY(f.isVisible());
        QVERIFY(!ExisteConfig("setup.INI"));
    }

    void confirmNormalisesNumbers()
    {
        RootFixture root;
        PrintCapture cap;
        Dialogs::Script script;
        TFormSetCom f;
        // A fee that is no number is refused naming the field, and nothing is written.
        f.Edit1->setText("dez");
        f.Edit2->setText("");
        // "4,5" is no whole number. After the fee is cleared, the confirm writes 0 for the fee and
        // couvert and 7 for the feed lines.
        f.Edit9->setText("4,5");
        f.BitBtn1Click();
        QCOMPARE(script.Notices(), QStringList{"  O campo \"Taxa de serviço\" precisa ser um número: dez  "});
        QVERIFY(!ExisteConfig("setup.INI") && !ExisteConfig("junta.INI"));
        f.Edit1->clear();
        f.BitBtn1Click();
        const QStringList s = LeConfigLinhas("setup.INI");
        QCOMPARE(s[SetupIni::PercentualServico], QStringLiteral("0"));
        QCOMPARE(s[SetupIni::CouvertPorPessoa], QStringLiteral("0"));
        QCOMPARE(s[SetupIni::LinhasAvanco], QStringLiteral("7"));
    }

    void destinationLists()
    {
        RootFixture root;
        PrintCapture cap;
        // The printer names come first, in the order given, followed by the fixed entries. The
        // kitchen lists, ComboBox2, 3, 5 and 6, add Monitor Cozinha.
        cap.printers = {"Caixa", "Bar"};
        TFormSetCom f;
        const QStringList geral{"Caixa", "Bar", "Informa porta", "Nao Imprimir", "Visualizar"};
        const QStringList cozinha{"Caixa", "Bar", "Informa porta", "Monitor Cozinha", "Nao Imprimir", "Visualizar"};
        auto itens = [](QComboBox* c) {
            QStringList l;
            for (int i = 0; i < c->count(); ++i)
                l << c->itemText(i);
            return l;
        };
        for (QComboBox* c : {f.ComboBox1, f.ComboBox4})
            QCOMPARE(itens(c), geral);
        for (QComboBox* c : {f.ComboBox2, f.ComboBox3, f.ComboBox5, f.ComboBox6})
            QCOMPARE(itens(c), cozinha);
        QCOMPARE(f.ComboBox1->currentText(), QString());
        QCOMPARE(itens(f.ComboBox8), (QStringList{"0", "1", "2", "3"}));
        QVERIFY(!f.ComboBox8->isEditable());
        // Twenty-one font sizes, the largest being 26.
        QCOMPARE(itens(f.ComboBox7).size(), 21);
        QCOMPARE(itens(f.ComboBox7).last(), QStringLiteral("26"));
    }

    void portFieldFollowsItsDestination()
    {
        RootFixture root;
        root.Write("bares/setup.INI", {"", "", "", "", "", "", "", "", "", "", "", "", "Informa porta"});
        PrintCapture cap;
        TFormSetCom f;
        QVERIFY(f.Edit19->isEnabled());
        QVERIFY(!f.Edit20->isEnabled());
        QCOMPARE(f.Timer1->interval(), 1000);
        QVERIFY(f.Timer1->isActive());
        f.ComboBox1->setEditText("Caixa");
        f.ComboBox6->setEditText("  Informa porta ");
        // Timer1 re-checks every second, and calling its slot applies the check now. Caixa
        // disables Edit19, and "Informa porta" with blanks around it still enables Edit27.
        f.Timer1Timer();
        QVERIFY(!f.Edit19->isEnabled());
        QVERIFY(f.Edit27->isEnabled());
    }

    void unwritableFileKeepsTheWindowOpen()
    {
        RootFixture root;
        // setup.INI is a folder here: the three files before it are written.
        QDir(root.Root()).mkpath("bares/setup.INI/x");
        PrintCapture cap;
        Dialogs::Script script;
        TFormSetCom f;
        f.ComboBox7->setCurrentText("12");
        // The save to setup.INI fails, so the window stays open with a single notice naming that
        // file. The files written before it hold the new data: font size 12, and six port lines.
        f.BitBtn1Click();
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(script.Notices().size(), 1);
        QVERIFY(script.Notices().first().contains("setup.INI"));
        QCOMPARE(LeConfigLinhas("fonte.INI"), (QStringList{"12", "7"}));
        QCOMPARE(LeConfigLinhas("portas.INI").size(), 6);
    }

};

KESTROM_TEST(TestConfig)

#include "TestConfig.moc"
