/*
 * Tests the print layer. DirecionaImpressao reads each printer's destination from a line of
 * setup.INI under a temporary root and sends an ImpTexto to an installed printer, a raw port, the
 * preview window, the kitchen monitor, or nowhere. PrintCapture stands in for the print devices:
 * it records each job's kind, target, device, bytes and lines, and can be told to fail.
 * Dialogs::Script collects any messages shown. Lower helpers are checked one at a time: the port
 * writers, ModoImpressora, Centraliza, the company header, the closing message and paper feed,
 * font sizes, and the TFormVisao preview. The last slots need a real print queue.
 */
#include "foundation/FormVisao.h"
#include "foundation/Impressao.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QToolButton>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>
#include <QTextEdit>
#include <optional>
#include <QToolButton>

using PrintDevices::PrintJob;

namespace {

// A setup.INI whose line n holds value, the other lines empty.
QStringList SetupCom(std::initializer_list<std::pair<int, QString>> valores)
{
    // Builds 23 empty lines; entry n is setup line n counted from zero, so callers must keep n
    // below 23.
    QStringList l(23);
    for (const auto& [linha, valor] : valores)
        l[linha] = valor;
    return l;
}

ImpTexto Documento(const QStringList& linhas)
{
    ImpTexto t;
    // Only the lines are set; the other ImpTexto fields keep their defaults.
    t.Lines = linhas;
    return t;
}

}  // namespace

// Registration lets the enum be used as a data column and read back by QFETCH.
Q_DECLARE_METATYPE(ResultadoImpressao)

class TestImpressao : public QObject {
    Q_OBJECT

private slots:
    // Where a document goes for each destination text. Installed printers: "Caixa"
    // (the default) and "Cozinha Quente".
    void routing_data()
    {
        QTest::addColumn<bool>("semSetup");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<bool>("cozinha");
        QTest::addColumn<ResultadoImpressao>("resultado");
        QTest::addColumn<int>("tipo");  // -1: nothing recorded
        QTest::addColumn<QString>("alvo");
        // Job kinds are kept as plain ints so a row can use -1 for "no job at all".
        const int porta = PrintJob::Port, impressora = PrintJob::Printer, visao = PrintJob::Preview;
        using R = ResultadoImpressao;
        QTest::newRow("preview") << false << "Visualizar" << false << R::Visualizado << visao << "";
        QTest::newRow("preview with blanks") << false << "  Visualizar  " << false << R::Visualizado << visao << "";
        // Only the exact spelling "Visualizar", blanks aside, means preview; in lower case it is
        // an unknown printer name and goes to the default "Caixa".
        QTest::newRow("keyword in lower case is a printer name")
            << false << "visualizar" << false << R::Impresso << impressora << "Caixa";
        QTest::newRow("no printing") << false << "Nao Imprimir" << false << R::NaoImpresso << -1 << "";
        // Printer names match case-blind and the job carries the installed spelling.
        QTest::newRow("printer in other case") << false << "cozinha QUENTE" << false << R::Impresso << impressora
                                               << "Cozinha Quente";
        QTest::newRow("unknown printer: default") << false << "HP Antiga" << false << R::Impresso << impressora
                                                  << "Caixa";
        QTest::newRow("empty line: default") << false << "" << false << R::Impresso << impressora << "Caixa";
        QTest::newRow("no setup.INI: default") << true << "" << false << R::Impresso << impressora << "Caixa";
        // The monitor applies only when op.cozinha is set; otherwise the text is an unknown
        // printer and falls back to the default.
        QTest::newRow("kitchen monitor") << false << " Monitor Cozinha " << true << R::MonitorCozinha << -1 << "";
        QTest::newRow("monitor on a non-kitchen document")
            << false << "Monitor Cozinha" << false << R::Impresso << impressora << "Caixa";
        // With no portas.INI the port is LPT1.
        QTest::newRow("port, no portas.INI: LPT1") << false << " Informa porta" << false << R::Impresso << porta
                                                   << "LPT1";
    }
    void routing()
    {
        QFETCH(bool, semSetup);
        QFETCH(QString, destino);
        QFETCH(bool, cozinha);
        QFETCH(ResultadoImpressao, resultado);
        QFETCH(int, tipo);
        QFETCH(QString, alvo);
        RootFixture root;
        if (!semSetup)
            root.Write("bares/setup.INI", SetupCom({{12, destino}}));
        PrintCapture cap;
        cap.printers = {"Caixa", "Cozinha Quente"};
        cap.defaultPrinter = "Caixa";
        Dialogs::Script script;
        OpcoesImpressao op;
        op.cozinha = cozinha;
        QCOMPARE(DirecionaImpressao(Documento({"MESA 12", "Total 10,00"}), Impressora::Conferencia, op), resultado);
        // No routing case shows any message.
        QCOMPARE(script.Texts(), QStringList{});
        if (tipo < 0) {
            QCOMPARE(cap.jobs.size(), 0);
            return;
        }
        QCOMPARE(cap.jobs.size(), 1);
        QCOMPARE(int(cap.Last().kind), tipo);
        QCOMPARE(cap.Last().target, alvo);
        // The lines arrive unchanged, since op asks for neither a pitch line nor closing lines.
        QCOMPARE(cap.Lines(), (QStringList{"MESA 12", "Total 10,00"}));
    }

    void portOfEachPrinterComesFromPortasIni()
    {
        RootFixture root;
        root.Write("bares/setup.INI", SetupCom({{15, "Informa porta"}, {19, "Informa porta"}}));
        root.Write("bares/portas.INI", {"LPT1", "COM3", "LPT1", "LPT1", "LPT1", "arquivo.txt"});
        PrintCapture cap;
        QCOMPARE(DirecionaImpressao(Documento({"recibo"}), Impressora::Pagamento), ResultadoImpressao::Impresso);
        QCOMPARE(cap.Last().target, QStringLiteral("COM3"));
        QCOMPARE(DirecionaImpressao(Documento({"pedido"}), ImpressoraCozinha(4), {}), ResultadoImpressao::Impresso);
        // A plain file name as a port is written under the root's spool folder.
        QCOMPARE(cap.Last().device, root.Root() + "/spool/arquivo.txt");
    }

    // The pitch command goes before the lines on the printer path only; the paper
    // closing lines go to printer and port, never to the preview.
    void pitchAndClosingLines_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QStringList>("linhas");
        // These closing codes are expected after the text on the printer and port paths only.
        const QString gaveta = Codes({27, 118, 140});
        QTest::newRow("printer, compact") << "Caixa" << "1" << QStringList{Codes({15}), "A", "B", gaveta};
        QTest::newRow("printer, expanded") << "Caixa" << "2" << QStringList{Codes({14}), "A", "B", gaveta};
        QTest::newRow("printer, normal") << "Caixa" << "3" << QStringList{Codes({18}), "A", "B", gaveta};
        QTest::newRow("printer, none") << "Caixa" << "0" << QStringList{"A", "B", gaveta};
        QTest::newRow("printer, not a code") << "Caixa" << "x" << QStringList{"A", "B", gaveta};
        // The port path gets no pitch line even though op.comando is set.
        QTest::newRow("port: no pitch") << "Informa porta" << "2" << QStringList{"A", "B", gaveta};
        QTest::newRow("preview: no closing") << "Visualizar" << "2" << QStringList{"A", "B"};
    }
    void pitchAndClosingLines()
    {
        QFETCH(QString, destino);
        QFETCH(QString, comando);
        QFETCH(QStringList, linhas);
        RootFixture root;
        root.Write("bares/setup.INI", SetupCom({{8, comando}, {15, destino}}));
        PrintCapture cap;
        OpcoesImpressao op;
        // comando asks for the pitch line, and fechamento holds the lines that close the paper.
        op.comando = true;
        op.fechamento = {Codes({27, 118, 140})};
        DirecionaImpressao(Documento({"A", "B"}), Impressora::Pagamento, op);
        QCOMPARE(cap.Lines(), linhas);
    }

    void rawBytesAreAnsiWithCrLfAndNotCut()
    {
        RootFixture root;
        root.Write("bares/setup.INI", SetupCom({{12, "Informa porta"}}));
        PrintCapture cap;
        const QString longa(50, u'x');
        DirecionaImpressao(Documento({QStringLiteral("Ação"), longa}), Impressora::Conferencia);
        // Each character becomes one ANSI byte (ç is 0xE7, ã is 0xE3), every line ends in CR LF,
        // and the 50-character line is kept whole, unlike EscrevePorta's cut at 42.
        QCOMPARE(cap.Last().bytes, QByteArray("A\xe7\xe3o\r\n") + QByteArray(50, 'x') + "\r\n");
    }

    // Every failure is told once, in the cashier's words, and never answered as printed.
    void failuresAreToldOnce_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("falha");  // which capture knob fails
        QTest::addColumn<QString>("trecho");
        // A path such as /etc/passwd is refused as a port name before anything is opened.
        QTest::newRow("port name refused") << "Informa porta" << "/etc/passwd" << "" << "não é permitida";
        QTest::newRow("port name empty") << "Informa porta" << "" << "" << "Nenhuma porta";
        QTest::newRow("port does not open") << "Informa porta" << "LPT2" << "open" << "não foi encontrada";
        QTest::newRow("port write fails") << "Informa porta" << "LPT2" << "write" << "não foi concluída";
        QTest::newRow("printer refuses the job") << "Caixa" << "" << "printer" << "não aceitou";
        QTest::newRow("no printer installed") << "Caixa" << "" << "none" << "Nenhuma impressora";
    }
    void failuresAreToldOnce()
    {
        QFETCH(QString, destino);
        QFETCH(QString, porta);
        QFETCH(QString, falha);
        QFETCH(QString, trecho);
        RootFixture root;
        root.Write("bares/setup.INI", SetupCom({{12, destino}}));
        root.Write("bares/portas.INI", {porta});
        PrintCapture cap;
        cap.printers = {"Caixa"};
        cap.defaultPrinter = "Caixa";
        // Each failure knob names the port or printer that PrintCapture makes fail.
        if (falha == "open")
            cap.failOpen = {porta};
        if (falha == "write")
            cap.failWrite = {porta};
        if (falha == "printer")
            cap.failPrinters = {"Caixa"};
        if (falha == "none")
            cap.printers.clear(), cap.defaultPrinter.clear();
        Dialogs::Script script;
        QCOMPARE(DirecionaImpressao(Documento({"A", "B", "C"}), Impressora::Conferencia), ResultadoImpressao::Falhou);
        // One notice per failed document, never one per line.
        QCOMPARE(script.Notices().size(), 1);
        QVERIFY(script.Notices().first().startsWith("    Erro ao tentar imprimir     "));
        QVERIFY2(script.Notices().first().contains(trecho), qPrintable(script.Notices().first()));
    }

    void escrevePortaCutsAt42()
    {
        RootFixture root;
        PrintCapture cap;
        QVERIFY(AbrePorta("LPT1"));
        // 50 characters: only the first 42 are written and the rest is dropped, not wrapped.
        EscrevePorta(QString(42, u'a') + QString(8, u'b'));
        EscrevePorta(QStringLiteral("curta"));
        FechaPorta();
        // Both lines are captured as a single job for the one open and close.
        QCOMPARE(cap.Last().bytes, QByteArray(42, 'a') + "\r\ncurta\r\n");
        // Nothing is written once the port is closed.
        EscrevePorta(QStringLiteral("depois"));
        // After FechaPorta a write is silently dropped and adds no job.
        QCOMPARE(cap.jobs.size(), 1);
    }

    void portFailureIsToldOnceForTheWholeDocument()
    {
        RootFixture root;
        PrintCapture cap;
        // LPT1 fails to open and COM2 opens but fails to write; the Windows path below is refused
        // by name.
        cap.failOpen = {"LPT1"};
        cap.failWrite = {"COM2"};
        Dialogs::Script script;
        QVERIFY(!AbrePorta("LPT1"));
        // Writes after a failed open add no further notices.
        for (int i = 0; i < 5; ++i)
            EscrevePorta("linha");
        FechaPorta();
        QVERIFY(AbrePorta("COM2"));
        for (int i = 0; i < 5; ++i)
            EscrevePorta("linha");
        FechaPorta();
        QVERIFY(!AbrePorta("c:\\windows\\win.ini"));
        EscrevePorta("linha");
        const QStringList n = script.Notices();
        // Three notices, one for each port tried, however many lines were sent to it.
        QCOMPARE(n.size(), 3);
        QVERIFY(n[0].contains("LPT1"));
        QVERIFY(n[1].contains("COM2") && n[1].contains("não foi concluída"));
        QVERIFY(n[2].contains("não é permitida"));
    }

    void modoImpressora_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("modo");
        // Code i maps to modos[i]; codes 0 and 12 both give "VI", and 10 and 11 both give "JT".
        const QStringList modos{"VI", "SM1", "SM2", "S1", "S2", "S3", "S4", "S5",
                                "S6", "S7",  "JT",  "JT", "VI", "SM3", "SM4", "MSP"};
        for (int i = 0; i < 16; ++i)
            QTest::addRow("%d", i) << QString::number(i) << modos[i];
        // A leading blank, an out-of-range 16, or any other text gives "VI": " 3" is not read as
        // 3.
        QTest::newRow("blank around") << " 3" << "VI";
        QTest::newRow("16") << "16" << "VI";
        QTest::newRow("printer name") << "Caixa" << "VI";
        QTest::newRow("keyword") << "Informa porta" << "VI";
        QTest::newRow("empty") << "" << "VI";
    }
    void modoImpressora()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, modo);
        QCOMPARE(ModoImpressora(codigo), modo);
    }

    void centraliza_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("brancos");
        // Centering uses (36 − length) / 2 in integer division: 11 gives 25 / 2 = 12, 34 gives 1,
        // 35 gives 0, an empty string 18, and 40 is clamped to 0.
        QTest::newRow("11 characters") << QString(11, u'N') << 12;
        QTest::newRow("12 characters") << QString(12, u'N') << 12;
        QTest::newRow("34 characters") << QString(34, u'N') << 1;
        QTest::newRow("35 characters") << QString(35, u'N') << 0;
        QTest::newRow("40 characters") << QString(40, u'N') << 0;
        QTest::newRow("empty") << QString() << 18;
        // Blanks around the text are not counted but are kept: the 9 trimmed characters give (36 −
        // 9) / 2 = 13 blanks in front of the untrimmed text.
        QTest::newRow("blanks around count out") << QStringLiteral("   BAR DO ZE   ") << 13;
    }
    void centraliza()
    {
        QFETCH(QString, texto);
        QFETCH(int, brancos);
        QCOMPARE(Centraliza(texto), QString(brancos, u' ') + texto);
    }

    void cabecalhoEmpresa_data()
    {
        QTest::addColumn<int>("opcoes");
        QTest::addColumn<bool>("telefone");
        QTest::addColumn<QStringList>("linhas");
        const QString nome = Centraliza("BAR DO ZE"), end = Centraliza("RUA A, 1"), cid = Centraliza("SANTOS SP"),
                      cnpj = Centraliza("CNPJ: 12.345.678/0001-90"), tel = Centraliza("Telefone : 13 3333-4444"),
                      regra = QString(37, u'-');
        // Bit 512 adds the address and the city with state, bits 128 and 1 together add the CNPJ,
        // and 128 alone adds nothing; the telephone flag adds its line, and a 37-dash rule always
        // ends the header.
        QTest::newRow("name and telephone") << 0 << true << QStringList{nome, tel, regra};
        QTest::newRow("bit 128 alone prints nothing") << 128 << true << QStringList{nome, tel, regra};
        QTest::newRow("address") << 512 << true << QStringList{nome, end, cid, tel, regra};
        QTest::newRow("address and CNPJ") << (512 | 128 | 1) << true << QStringList{nome, end, cid, cnpj, tel, regra};
        QTest::newRow("without telephone") << 0 << false << QStringList{nome, regra};
    }
    void cabecalhoEmpresa()
    {
        QFETCH(int, opcoes);
        QFETCH(bool, telefone);
        QFETCH(QStringList, linhas);
        // CNPJ and telephone carry stray blanks, which the expected lines show trimmed.
        const DadosEmpresa e{"BAR DO ZE", "RUA A, 1", "SANTOS", "SP", " 12.345.678/0001-90 ", "13 3333-4444  "};
        QCOMPARE(CabecalhoEmpresa(e, opcoes, telefone), linhas);
    }

    void closingMessageAndFeed_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("linhas");
        const QString r(37, u'-');
        QTest::newRow("both lines, 3 feeds") << SetupCom({{9, "3"}, {10, "    OBRIGADO"}, {11, " VOLTE "}})
                                             << QStringList{r, "    OBRIGADO", " VOLTE ", r, ".", ".", "."};
        // A line of blanks is left out, and "0" gives no feed.
        QTest::newRow("blank lines left out, no feed")
            << SetupCom({{9, "0"}, {10, "   "}, {11, "VOLTE"}}) << QStringList{r, "VOLTE", r};
        // A feed count that is not a number falls back to 7.
        QTest::newRow("feed count not a number: 7")
            << SetupCom({{9, "sete"}}) << QStringList{r, r, ".", ".", ".", ".", ".", ".", "."};
        // A one-line file behaves as if every missing line were empty: no message and 7 feeds.
        QTest::newRow("short file") << QStringList{"Tx"} << QStringList{r, r, ".", ".", ".", ".", ".", ".", "."};
    }
    void closingMessageAndFeed()
    {
        QFETCH(QStringList, setup);
        QFETCH(QStringList, linhas);
        RootFixture root;
        root.Write("bares/setup.INI", setup);
        ImpTexto t;
        MensagemCupom(t);
        AvancoPapel(t);
        QCOMPARE(t.Lines, linhas);
    }

    void fontSizes_data()
    {
        QTest::addColumn<QStringList>("fonte");
        QTest::addColumn<int>("cupom");
        QTest::addColumn<int>("cozinha");
        QTest::newRow("no file") << QStringList{} << 7 << 14;
        QTest::newRow("sizes") << QStringList{"16", "15"} << 16 << 15;
        QTest::newRow("one line") << QStringList{"9"} << 9 << 14;
        QTest::newRow("not numbers") << QStringList{"grande", "1,5"} << 7 << 14;
        QTest::newRow("zero is unusable") << QStringList{"0", "-2"} << 7 << 14;
    }
    void fontSizes()
    {
        QFETCH(QStringList, fonte);
        QFETCH(int, cupom);
        QFETCH(int, cozinha);
        RootFixture root;
        if (!fonte.isEmpty())
            root.Write("bares/fonte.INI", fonte);
        ImpTexto t;
        t.Add("velho");
        // IniciaTexto discards earlier lines; passing true selects the kitchen size.
        IniciaTexto(t, true);
        QCOMPARE(t.Lines, QStringList{});
        QCOMPARE(t.Fonte, cozinha);
        IniciaTexto(t);
        QCOMPARE(t.Fonte, cupom);
    }

    void previewWindow()
    {
        RootFixture root;
        root.Write("bares/setup.INI", SetupCom({{12, "Visualizar"}}));
        root.Write("bares/fonte.INI", {"11"});
        PrintCapture cap;
        cap.printers = {"Caixa", "Escritorio"};
        cap.defaultPrinter = "Escritorio";
        // showPreview makes the preview path open TFormVisao, which the override answers here.
        cap.showPreview = true;
        QString mostrado;
        Modal::Override ov([&](QDialog& d) {
            auto& f = static_cast<TFormVisao&>(d);
            mostrado = f.imptexto->toPlainText();
            // QCOMPARE and QVERIFY return from the enclosing function on failure, so they sit in a
            // void lambda and the override can still return its int.
            [&] {
                QCOMPARE(f.windowTitle(), QStringLiteral("Visualizador Kestrom"));
                QVERIFY(f.imptexto->isReadOnly());
                QCOMPARE(f.imptexto->font().pointSize(), 11);
                // The list starts on "Caixa", not on the system default "Escritorio".
                QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("Caixa"));
            }();
            f.SpeedButton2->click();  // prints on the printer chosen in the list
            f.ComboBox1->setCurrentText("nenhuma");
            f.SpeedButton2->click();  // not installed: the default printer
            return int(QDialog::Accepted);
        });
        OpcoesImpressao op;
        // The closing line must show up in neither the preview nor the page printed from it.
        op.fechamento = {"GAVETA"};
        QCOMPARE(DirecionaImpressao(Documento({"A", "B"}), Impressora::Conferencia, op),
                 ResultadoImpressao::Visualizado);
        QCOMPARE(ov.calls, 1);
        QCOMPARE(mostrado, QStringLiteral("A\nB"));
        // One preview job plus one page job for each print click.
        QCOMPARE(cap.jobs.size(), 3);
        QCOMPARE(cap.jobs[0].kind, PrintJob::Preview);
        QCOMPARE(cap.jobs[1].kind, PrintJob::Page);
        QCOMPARE(cap.jobs[1].target, QStringLiteral("Caixa"));
        QCOMPARE(cap.jobs[1].text, (QStringList{"A", "B"}));
        QCOMPARE(cap.jobs[2].target, QStringLiteral("Escritorio"));
    }

    // The preview shows what a printer prints: no control code, whatever the lines hold.
    void previewHidesPrinterCodes()
    {
        PrintCapture cap;
        cap.showPreview = true;
        QString mostrado;
        Modal::Override ov([&](QDialog& d) {
            mostrado = static_cast<TFormVisao&>(d).imptexto->toPlainText();
            return int(QDialog::Accepted);
        });
        // Each line mixes in control characters (below 32, ESC, 0x9b); the expected view keeps
        // only the printable text, so "@CAIXA" survives once ESC is removed.
        Visualiza({QString(QChar(18)) + "MOVIMENTO DO CAIXA", QString(QChar(15)) + "Total", "\x1b@CAIXA\x07",
                   QString(QChar(0x9b)) + "  12,50\x1b"});
        QCOMPARE(mostrado, QStringLiteral("MOVIMENTO DO CAIXA\nTotal\n@CAIXA\n  12,50"));
        // The preview job records exactly the lines shown.
        QCOMPARE(cap.Last().text, mostrado.split('\n'));
    }

    void previewSavesRichTextWithDocAppended()
    {
        RootFixture root;
        PrintCapture cap;
        TFormVisao f;
        f.imptexto->setPlainText(QStringLiteral("CONTA {1}\nAção"));
        const QString base = root.Root() + "/conta";
        // The save dialog answers in turn with a name without an extension, a name already ending
        // in ".DOC", and an empty string standing for cancel.
        QStringList nomes{base, base + "2.DOC", QString()};
        f.SaveDialog1 = [&] { return nomes.takeFirst(); };
        f.SpeedButton3->click();
        f.SpeedButton3->click();
        f.SpeedButton3->click();  // cancelled
        // ".doc" is added only when missing, and an existing extension is recognised case-blind.
        QVERIFY(QFileInfo::exists(base + ".doc"));
        QVERIFY(QFileInfo::exists(base + "2.DOC"));  // not "2.DOC.doc"
        QFile rtf(base + ".doc");
        QVERIFY(rtf.open(QIODevice::ReadOnly));
        const QByteArray b = rtf.readAll();
        QVERIFY(b.startsWith("{\\rtf1\\ansi"));
        // Braces are escaped and line ends become \par, while non-ASCII characters are written as
        // \'xx hex codes.
        QVERIFY(b.contains("CONTA \\{1\\}\\par"));
        QVERIFY(b.contains("A\\'e7\\'e3o"));
        // The cancelled save writes no file, so only two exist.
        QCOMPARE(QDir(root.Root()).entryList(QDir::Files).size(), 2);
    }

    // The reviewer's road: a real print queue receives the bytes of a receipt.
    void receiptReachesRealQueue()
    {
        CUPS_FIXTURE(cups);
        RootFixture root;
        root.Write("bares/setup.INI", SetupCom({{8, "1"}, {15, cups.Queue().toLower()}}));
        OpcoesImpressao op;
        op.comando = true;
        op.fechamento = {Codes({27, 118, 140})};
        QCOMPARE(DirecionaImpressao(Documento({"CUPOM", "Total 10,00"}), Impressora::Pagamento, op),
                 ResultadoImpressao::Impresso);
        // The pitch line, two text lines and the closing codes, each ending in CR LF.
        const QByteArray esperado = "\x0f\r\nCUPOM\r\nTotal 10,00\r\n\x1bv\x8c\r\n";
        QCOMPARE(cups.Output(esperado.size()), esperado);
    }

    // By hand, on a machine with print queues: one text through every destination.
    //   KESTROM_TEST_PRINTER=<queue> [KESTROM_TEST_PORT=LPT1] DISPLAY=:0 QT_QPA_PLATFORM=xcb \
    //     tests/test_foundation TestImpressao realDestinations
    // The queue name is given in lower case to show the case-blind match; the
    // preview opens only on a real screen and the test goes on when it is closed.
    void realDestinations()
    {
        const QString fila = qEnvironmentVariable("KESTROM_TEST_PRINTER");
        if (fila.isEmpty())
            QSKIP("set KESTROM_TEST_PRINTER to a print queue to print through every destination");
        // Without KESTROM_TEST_PORT, the port is a file path that lands under the spool folder.
        const QString porta = qEnvironmentVariable("KESTROM_TEST_PORT", "spool\\teste.txt");
        const bool tela = qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen");
        RootFixture root;
        root.Write("bares/portas.INI", {porta});
        std::optional<Dialogs::Script> semTela;  // no screen to answer a message box on
        if (!tela)
            semTela.emplace();
        QStringList falhas;
        // The empty destination exercises the fall-back to the default printer.
        QStringList destinos{fila.toLower(), "", "Informa porta", "Nao Imprimir", "Monitor Cozinha"};
        if (tela)
            destinos << "Visualizar";
        for (const QString& d : destinos) {
            root.Write("bares/setup.INI", SetupCom({{8, "3"}, {12, d}}));
            ImpTexto t;
            IniciaTexto(t);
            t.Add(Centraliza("TESTE DE IMPRESSAO"));
            t.Add(Tracos());
            t.Add(QStringLiteral("Destino: \"%1\"").arg(d));
            t.Add(QStringLiteral("Acentos: ação, café, pão"));
            t.Add(Tracos());
            AvancoPapel(t);
            OpcoesImpressao op;
            op.comando = true;
            const auto r = DirecionaImpressao(t, Impressora::Conferencia, op);
            qInfo("destination \"%s\": result %d", qPrintable(d), int(r));
            if (r == ResultadoImpressao::Falhou)
                falhas << d;
        }
        if (semTela)
            for (const QString& n : semTela->Notices())
                qInfo("notice: %s", qPrintable(n));
        QFile spool(PrintDevices::MapPort(porta).paths.value(0));
        // Only a port that maps to a file under the temporary root is read back and logged.
        if (spool.fileName().startsWith(root.Root()) && spool.open(QIODevice::ReadOnly))
            for (const QString& l : PrintDevices::SplitRawLines(spool.readAll()))
                qInfo("port: %s", qPrintable(l));
        // The port may fail on machines that lack it, and that is the only failure tolerated.
        QVERIFY2(falhas.isEmpty() || falhas == QStringList{"Informa porta"}, qPrintable(falhas.join(", ")));
    }
};

// The company header with CNPJ and telephone read from EMPRESA at print time.
class TestCabecalhoEmpresa : public QObject {
    Q_OBJECT

private slots:
    void readsEmpresaNow()
    {
        DB_FIXTURE(fx);
        // CNPJ and telephone come from the EMPRESA row at print time, while name, address, city
        // and state come from the globals set below.
        Logon->Executa("update EMPRESA set CNPJ = ?, FAX = ?", {"11.222.333/0001-44", " 13 99999-0000"});
        NomeEmpresa = "BAR DO ZE";
        EnderecoEmpresa = "RUA A";
        CidadeEmpresa = "SANTOS";
        EstadoEmpresa = "SP";
        // With 512 | 128 this variant is expected to print the address, city, CNPJ and telephone
        // lines.
        OpcoesSCC5 = 512 | 128;
        ImpTexto t;
        CabecalhoEmpresa(t);
        QCOMPARE(t.Lines, (QStringList{Centraliza("BAR DO ZE"), Centraliza("RUA A"), Centraliza("SANTOS SP"),
                                       Centraliza("CNPJ: 11.222.333/0001-44"), Centraliza("Telefone : 13 99999-0000"),
                                       QString(37, u'-')}));
        // The option bits are global, so they are reset for whatever runs next.
        OpcoesSCC5 = 0;
    }
};

// TestImpressao is registered without a database; TestCabecalhoEmpresa needs one.
KESTROM_TEST(TestImpressao)
KESTROM_DB_TEST(TestCabecalhoEmpresa)

#include "TestImpressao.moc"
