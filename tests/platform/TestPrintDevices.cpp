/*
 * Qt Test cases for the print layer. They check how port names such as LPT1, COM3 or a spool file
 * map to device paths or are refused, and how dispositivos.ini under the root overrides that map
 * under the same checks. They also check that spool writes stay inside the spool folder, how text
 * and control codes become bytes, and how raw jobs, rich text and paged documents reach a printer.
 * A PrintCapture, while alive, stands in for the printing system and records each job.
 * CUPS_FIXTURE supplies a real queue whose output is read back, and the last test prints to PDF
 * and reads it with pdftotext.
 */
#include "platform/PrintDevices.h"
#include "platform/Paths.h"
#include "platform/RichPrint.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace PrintDevices;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // "<missing>" makes an absent file fail the comparisons with a readable value instead of an
    // empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

class TestPrintDevices : public QObject {
    Q_OBJECT

private slots:
    // Paths are given relative to the root ("@/spool/x") or absolute.
    void mapPort_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("paths");
        // The kinds are stored as int so they can travel in a data column.
        const int dev = PortTarget::Device, spool = PortTarget::SpoolFile, no = PortTarget::Refused;
        // LPTn gives two candidates numbered from zero: /dev/usb/lp(n-1), then /dev/lp(n-1).
        QTest::newRow("LPT1") << "LPT1" << dev << QStringList{"/dev/usb/lp0", "/dev/lp0"};
        // Blanks, case and a trailing colon are ignored.
        QTest::newRow("lower case, colon, blanks") << " lpt2: " << dev << QStringList{"/dev/usb/lp1", "/dev/lp1"};
        QTest::newRow("PRN is LPT1") << "PRN" << dev << QStringList{"/dev/usb/lp0", "/dev/lp0"};
        QTest::newRow("COM3") << "COM3" << dev << QStringList{"/dev/ttyS2", "/dev/ttyUSB2"};
        // COM12 maps to index 11 for both the built-in and the USB serial names.
        QTest::newRow("COM12") << "com12" << dev << QStringList{"/dev/ttyS11", "/dev/ttyUSB11"};
        QTest::newRow("USB001") << "USB001" << dev << QStringList{"/dev/usb/lp0"};
        QTest::newRow("printer device path") << "/dev/usb/lp3" << dev << QStringList{"/dev/usb/lp3"};
        QTest::newRow("serial adapter path") << "/dev/ttyUSB0" << dev << QStringList{"/dev/ttyUSB0"};
        // Any other plain file name goes into the spool folder under the root.
        QTest::newRow("file name") << "ARQUIVO.TXT" << spool << QStringList{"@/spool/ARQUIVO.TXT"};
        QTest::newRow("spool folder") << "spool\\x.txt" << spool << QStringList{"@/spool/x.txt"};
        QTest::newRow("Windows spool path") << "c:\\Kestrom\\spool\\a\\b.txt" << spool << QStringList{"@/spool/a/b.txt"};
        QTest::newRow("empty") << "" << no << QStringList{};
        // Port numbers start at 1; zero, three-digit COM numbers and USB000 are refused.
        QTest::newRow("LPT0") << "LPT0" << no << QStringList{};
        QTest::newRow("COM100") << "COM100" << no << QStringList{};
        QTest::newRow("USB000") << "USB000" << no << QStringList{};
        // Only printer and serial device paths are accepted; other absolute paths are refused.
        QTest::newRow("system file") << "/etc/passwd" << no << QStringList{};
        QTest::newRow("disk device") << "/dev/sda" << no << QStringList{};
        // A ".." inside an allowed prefix is still refused.
        QTest::newRow("device path with dots") << "/dev/usb/../sda" << no << QStringList{};
        QTest::newRow("parent folder") << "..\\x.txt" << no << QStringList{};
        QTest::newRow("out of spool") << "spool\\..\\..\\x.txt" << no << QStringList{};
        QTest::newRow("other Windows folder") << "c:\\windows\\win.ini" << no << QStringList{};
        // The spool folder alone names no file, so it is refused.
        QTest::newRow("spool folder itself") << "spool\\" << no << QStringList{};
        QTest::newRow("keyword by mistake") << "Informa porta" << no << QStringList{};
        QTest::newRow("unknown word") << "IMPRESSORA" << no << QStringList{};
    }
    void mapPort()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QStringList, paths);
        RootFixture root;
        // "@" stands for the fixture's root and can only be filled in once that root exists.
        for (QString& p : paths)
            p.replace(QLatin1String("@"), root.Root());
        const PortTarget t = MapPort(name);
        QCOMPARE(int(t.kind), kind);
        QCOMPARE(t.paths, paths);
        // Every refusal must carry a reason for the user.
        if (kind == PortTarget::Refused)
            QVERIFY(!t.reason.isEmpty());
    }

    void mappingFileOverridesAndIsChecked()
    {
        RootFixture root;
        // The file allows "#" comment lines, blanks around "=", and keys in any case. Its values
        // go through the same refusals as built-in names.
        root.Write("dispositivos.ini", {"# this installation", "LPT1 = cupom.txt", "COM2=/dev/ttyUSB0",
                                        "LPT2=/etc/passwd", "COM1=/dev/sda", "lpt3=..\\fora.txt"});
        // A relative value lands in the spool folder.
        QCOMPARE(MapPort("lpt1").paths, QStringList{root.Root() + "/spool/cupom.txt"});
        QCOMPARE(MapPort("COM2").paths, QStringList{"/dev/ttyUSB0"});
        for (const char* refused : {"LPT2", "COM1", "LPT3"}) {
            const PortTarget t = MapPort(refused);
            QVERIFY2(t.kind == PortTarget::Refused, refused);
            // The reason names the port whose entry was refused.
            QVERIFY(t.reason.contains(refused));
        }
        // Names the file leaves alone keep their built-in entry.
        QCOMPARE(MapPort("COM3").paths.first(), QStringLiteral("/dev/ttyS2"));
    }

    void spoolFileHoldsTheLastJob()
    {
        RootFixture root;
        QString error;
        // The second job is shorter, so any leftover bytes from the first would show; the file
        // must hold only the last job.
        for (const QByteArray& job : {QByteArray("primeiro trabalho longo\r\n"), QByteArray("A\x0f\r\n\x1bv\x8c")}) {
            auto port = Port::Open("spool\\cupom.txt", &error);
            QVERIFY2(port, qPrintable(error));
            QVERIFY(port->Write(RawPrintout().Command(job), &error));
        }
        QCOMPARE(ReadAll(root.Root() + "/spool/cupom.txt"), QByteArray("A\x0f\r\n\x1bv\x8c"));
    }

    void spoolLinksDoNotLeadOut()
    {
        RootFixture root;
        QTemporaryDir outside;
        const QString target = outside.path() + "/alvo.txt";
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("fora do spool\n");
        }
        const QByteArray before = ReadAll(target);
        QDir(root.Root()).mkpath("spool");
        // One link to a file and one to a folder, both pointing outside the spool.
        QVERIFY(QFile::link(target, root.Root() + "/spool/ligado.txt"));
        QVERIFY(QFile::link(outside.path(), root.Root() + "/spool/pasta"));
        QString error;
        // The bare name maps into spool, onto the link, and Open refuses it.
        QVERIFY(!Port::Open("ligado.txt", &error));
        QVERIFY(!error.isEmpty());
        error.clear();
        QVERIFY(!Port::Open("spool\\pasta\\novo.txt", &error));
        QVERIFY(error.contains("não é permitida"));
        // The outside file is untouched, and nothing was created through the linked folder.
        QCOMPARE(ReadAll(target), before);
        QVERIFY(!QFileInfo::exists(outside.path() + "/novo.txt"));
    }

    void missingDeviceIsReportedAndNeverCreated()
    {
        RootFixture root;
        root.Write("dispositivos.ini", {"LPT4=/dev/ttyUSB97"});
        // The device must be absent for the test to mean anything.
        QVERIFY(!QFileInfo::exists("/dev/ttyUSB97"));
        QString error;
        QVERIFY(!Port::Open("LPT4", &error));
        QVERIFY2(error.contains("LPT4") && error.contains("não foi encontrada"), qPrintable(error));
        // A failed Open never creates the device path as a plain file.
        QVERIFY(!QFileInfo::exists("/dev/ttyUSB97"));
    }

    // Text loses every control code at the boundary; only commands carry them.
    void textLosesControlCodesCommandsPass()
    {
        // Each character in the code page becomes a single byte.
        QCOMPARE(AnsiBytes(QStringLiteral("Ação é €")), QByteArray("A\xe7\xe3o \xe9 \x80"));
        // A character outside the code page becomes "?".
        QCOMPARE(AnsiBytes(QStringLiteral("日")), QByteArray("?"));
        // ESC, BEL, NUL, DEL and C1 (CSI U+009B, NEL U+0085) go; tabs and breaks are blanks.
        QCOMPARE(AnsiBytes(Codes({27}) + "@JOAO" + Codes({7, 0, 127, 0x9b, 0x85, 0x1d}) + "\tX\r\nY"),
                 QByteArray("@JOAO X  Y"));
        // The drawer command and pitch codes pass as their bytes, as commands.
        QCOMPARE(CommandBytes(Codes({29, 249, 0, 27, 118, 140, 15})), QByteArray("\x1d\xf9\0\x1bv\x8c\x0f", 7));
        // CommandLine writes the bytes followed by CRLF; Command writes them with no break; Line
        // cleans its text, so the ESC before "@ANA" is dropped.
        QCOMPARE(RawPrintout().CommandLine(Codes({15})).Command(Codes({18})).Line(Codes({27}) + "@ANA").Command(Codes({27, 118, 140})).Bytes(),
                 QByteArray("\x0f\r\n\x12@ANA\r\n\x1bv\x8c"));
        // A page document keeps its own breaks and tabs.
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("A\x1b@B\tC\nD\x07") + QChar(0x9b) + "E");
        // MakePrintable edits the document in place, keeping its tabs and line breaks.
        MakePrintable(doc);
        QCOMPARE(doc.toPlainText(), QStringLiteral("A@B\tC\nDE"));
        // RawLines ends every line with CRLF; SplitRawLines reverses this and returns control
        // bytes as codes.
        QCOMPARE(RawLines({"a", "", "b"}), QByteArray("a\r\n\r\nb\r\n"));
        QCOMPARE(SplitRawLines(QByteArray("a\r\n\r\n\x1bv\x8c\r\n")),
                 (QStringList{"a", "", Codes({27, 118, 140})}));
    }

    void captureStandsInForEverything()
    {
        RootFixture root;
        // The capture intercepts printing only while it is alive.
        PrintCapture cap;
        cap.printers = {"Caixa", "Cozinha"};
        cap.defaultPrinter = "Caixa";
        QCOMPARE(Printers(), (QStringList{"Caixa", "Cozinha"}));
        // Names match without regard to case, and an unknown name falls back to the default
        // printer.
        QCOMPARE(ChoosePrinter("COZINHA"), QStringLiteral("Cozinha"));
        QCOMPARE(ChoosePrinter("Outra"), QStringLiteral("Caixa"));
        QString error;
        {
            // Under the capture, LPT1 is recorded with its first candidate device instead of being
            // opened.
            auto port = Port::Open("LPT1", &error);  // no device needed
            QVERIFY(port);
            QVERIFY(port->Write(RawPrintout().Lines({"L1", "L2"}), &error));
        }
        QVERIFY(SendRaw("Cozinha", RawPrintout().Line("K1"), "Kestrom", &error));
        QTextDocument doc;
        doc.setPlainText("P1\nP2");
        QVERIFY(PrintDocument("Caixa", doc, "Relatorio", &error));
        // Three jobs, in the order they were sent: port, raw queue, document.
        QCOMPARE(cap.jobs.size(), 3);
        QCOMPARE(cap.jobs[0].kind, PrintJob::Port);
        QCOMPARE(cap.jobs[0].device, QStringLiteral("/dev/usb/lp0"));
        QCOMPARE(cap.jobs[1].target, QStringLiteral("Cozinha"));
        QCOMPARE(cap.jobs[2].title, QStringLiteral("Relatorio"));
        // Lines joins the text of all jobs in order.
        QCOMPARE(cap.Lines(), (QStringList{"L1", "L2", "K1", "P1", "P2"}));
        // Refused names stay refused under the capture.
        QVERIFY(!Port::Open("/etc/passwd", &error));
        QCOMPARE(cap.jobs.size(), 3);
        // The refused name left no job and created no spool folder.
        QVERIFY(!QFileInfo::exists(root.Root() + "/spool"));
    }

    void richTextGoesToTheCurrentPrinter()
    {
        PrintCapture cap;
        cap.printers = {"Caixa", "Escritorio"};
        cap.defaultPrinter = "Escritorio";
        QTextDocument doc;
        doc.setHtml("<p>FATURAMENTO POR PERIODO</p><p>Total</p>");
        QVERIFY(ImprimeRichEdit("Faturamento", doc));
        // The current printer chosen here applies to each later ImprimeRichEdit call.
        SetCurrentPrinter("Caixa");
        QVERIFY(ImprimeRichEdit("Faturamento", doc));
        // A printer that is not in the list falls back to the default.
        SetCurrentPrinter("Removida");  // no longer installed: the default
        QVERIFY(ImprimeRichEdit("Faturamento", doc));
        // Reset, so the choice does not reach other tests.
        SetCurrentPrinter(QString());
        QCOMPARE(cap.jobs.size(), 3);
        QCOMPARE(cap.jobs[0].target, QStringLiteral("Escritorio"));
        QCOMPARE(cap.jobs[1].target, QStringLiteral("Caixa"));
        QCOMPARE(cap.jobs[2].target, QStringLiteral("Escritorio"));
        QCOMPARE(cap.jobs[0].title, QStringLiteral("Faturamento"));
        QCOMPARE(cap.jobs[0].Lines(), (QStringList{"FATURAMENTO POR PERIODO", "Total"}));
        // Jobs sent to a printer named here fail, and the error must name that printer.
        cap.failPrinters = {"Escritorio"};
        QString erro;
        QVERIFY(!ImprimeRichEdit("Faturamento", doc, &erro));
        QVERIFY(erro.contains("Escritorio"));
    }

    void rawJobReachesCupsQueue()
    {
        CUPS_FIXTURE(cups);
        QVERIFY(Printers().contains(cups.Queue()));
        QCOMPARE(DefaultPrinter(), cups.Queue());
        QCOMPARE(ChoosePrinter(cups.Queue().toLower()), cups.Queue());
        // The bytes expected at the queue: raw commands, the text in the single-byte code page,
        // and CRLF breaks.
        const QByteArray bytes = QByteArray("\x0f") + "Mesa 12  A\xe7\xe3o\r\n" + "\x1bv\x8c" + "\r\n";
        const RawPrintout printout = RawPrintout().Command(Codes({15})).Line("Mesa 12  Ação").CommandLine(Codes({27, 118, 140}));
        QString error;
        QVERIFY2(SendRaw(cups.Queue(), printout, "Kestrom", &error), qPrintable(error));
        // Output reads back exactly that many bytes of what the queue printed.
        QCOMPARE(cups.Output(bytes.size()), bytes);
    }

    void missingQueueIsReported()
    {
        CUPS_FIXTURE(cups);
        QString error;
        QVERIFY(!SendRaw("NaoExiste", RawPrintout().Line("x"), "Kestrom", &error));
        QVERIFY2(error.contains("NaoExiste"), qPrintable(error));
    }

    // Whatever faces the machine resolves for the generic families, at sizes whose line
    // heights fall on the sheet's edge in every way: a line ending just above it, one
    // crossing it, one starting on it.
    void pagesFillTheSheetOneAfterAnother_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("paragraph");
        // Two families, sizes 10 to 18 points, each as separate lines and as one paragraph: 36
        // rows.
        for (const char* family : {"Monospace", "Sans Serif"})
            for (qreal points = 10; points <= 18; points += 1) {
                QTest::addRow("%s %g, lines", family, points) << family << points << false;
                QTest::addRow("%s %g, one long paragraph", family, points) << family << points << true;
            }
    }
    void pagesFillTheSheetOneAfterAnother()
    {
        QFETCH(QString, family);
        QFETCH(qreal, points);
        QFETCH(bool, paragraph);
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        // pdftotext is needed to read the PDF back; without it the row is skipped.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext not installed (package poppler-utils)");
        QTemporaryDir dir;
        // 150 lines of a report, or 1500 words wrapped into one paragraph over the sheets.
        QStringList words;
        // Numbers are zero-padded to a fixed width, so a regular expression can find each one
        // exactly once.
        for (int i = 1; i <= (paragraph ? 1500 : 150); ++i)
            words << QStringLiteral("%1%2").arg(paragraph ? "p" : "Linha ").arg(i, paragraph ? 4 : 3, 10, QChar('0'));
        QTextDocument doc;
        QFont font(family);
        font.setPointSizeF(points);
        doc.setDefaultFont(font);
        // With the joiner and the final suffix, every line reads "Linha NNN do relatorio".
        doc.setPlainText(paragraph ? words.join(' ') : words.join(" do relatorio\n") + " do relatorio");
        // The family actually resolved is named in failure messages, since it differs between
        // machines.
        const QString resolved = QFontInfo(font).family();
        QRectF area;  // the printable area of a sheet, in points from the page's corner
        const auto text = [&](const QString& pdf, const QStringList& options) {
            QProcess p;
            p.start(pdftotext, options + QStringList{pdf, "-"});
            p.waitForFinished(10000);
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        // The pages as laid out here, and as Qt's own printing with its margins would.
        auto pages = [&](bool ours) {
            const QString pdf = dir.path() + (ours ? "/ours.pdf" : "/qt.pdf");
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            // The area is refreshed on each call; the word-box check reads the value set while the
            // first PDF was rendered.
            area = printer.pageLayout().paintRect(QPageLayout::Point);
            if (ours)
                RenderDocument(printer, doc);
            else
                doc.print(&printer);
            // pdftotext separates pages with form feeds; SkipEmptyParts drops the empty piece
            // after the last one.
            return text(pdf, {"-layout"}).split('\f', Qt::SkipEmptyParts);
        };
        const QStringList ours = pages(true);
        // Every word printed whole: its box within the printable area, none cut at a sheet's edge.
        const QRegularExpression box(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)<)re");
        for (auto it = box.globalMatch(text(dir.path() + "/ours.pdf", {"-bbox"})); it.hasNext();) {
            const auto m = it.next();
            const qreal top = m.captured(1).toDouble(), foot = m.captured(2).toDouble();
            // A tolerance of half a point absorbs rounding in pdftotext's coordinates.
            QVERIFY2(top >= area.top() - 0.5 && foot <= area.bottom() + 0.5,
                     qPrintable(QString("%1: \"%2\" printed from %3 to %4 pt, the sheet's printable area from %5 to %6 pt")
                                    .arg(resolved, m.captured(3)).arg(top).arg(foot).arg(area.top()).arg(area.bottom())));
        }
        // More than one sheet is needed, or no page break was tested.
        QVERIFY2(ours.size() > 1, qPrintable(resolved));
        // Every line and word printed once, in order: none also at the foot or head of
        // the neighbouring sheet.
        QStringList printed;
        const QRegularExpression word(paragraph ? "p\\d{4}" : "Linha \\d{3}");
        for (auto it = word.globalMatch(ours.join('\n')); it.hasNext();)
            printed << it.next().captured();
        // Finds the first position where the printed words differ from the expected ones, and
        // reports it.
        if (printed != words) {
            int i = 0;
            while (i < printed.size() && i < words.size() && printed[i] == words[i])
                ++i;
            QFAIL(qPrintable(QString("%1: %2 printed for %3, from \"%4\" on").arg(resolved).arg(printed.size()).arg(words.size()).arg(printed.value(i))));
        }
        // The comparison with Qt's own layout applies to the line layout only.
        if (paragraph)
            return;
        // The sheets used to their printable edge.
        const QStringList qt = pages(false);
        // The first sheet must hold more lines than Qt's printing with its default margins fits.
        QVERIFY2(ours.first().count("do relatorio") > qt.first().count("do relatorio"),
                 qPrintable(QString("%1 lines on the first sheet").arg(ours.first().count("do relatorio"))));
    }
};

KESTROM_TEST(TestPrintDevices)

#include "TestPrintDevices.moc"
