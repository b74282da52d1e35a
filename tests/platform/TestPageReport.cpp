/*
 * Checks band reports by reading back the PDF text that pdftotext extracts, page by page, and
 * comparing it with the expected headers, rows, totals and page numbers. Two sample reports are
 * built by helpers: a product list and sales by group. Most tests compare two output roads, the
 * report's own PDF writer and painting through a QPrinter, by their words per page. Dialogs are
 * answered through a Modal override, so preview, printing and saving run without a user. A fixed
 * clock set for the whole test case keeps the header stamps of separate runs identical, so they
 * can be compared.
 */
#include "platform/PageReport.h"
#include "platform/ReportBands.h"
#include "platform/Modal.h"
#include "platform/Dialogs.h"
#include "platform/PreviaRelatorio.h"
#include "platform/Relogio.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QPageLayout>
#include <QAbstractScrollArea>
#include <QFileDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QToolBar>
#include <QSpinBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <optional>

namespace {

// The text of each page of a PDF, as pdftotext reads it.
QStringList Paginas(const QString& pdf)
{
    // Any failure gives an empty list. This covers a run that does not finish within 20 seconds or
    // that exits nonzero, and the callers' page-count checks then fail.
    QProcess p;
    // -layout keeps the columns apart by runs of spaces, which the " +" patterns in the tests rely
    // on; "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so the split yields one piece per page plus a
    // blank piece after the last one.
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // Only a blank last piece is dropped, so a truly empty page inside the document still counts
    // as a page.
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

QString Dinheiro(const Decimal& v)
{
    // Two decimals; the texts the tests expect show them with a comma, as in "7260,00".
    return v.Format(2);
}

// A product list: a header line, three columns, one group, a totalled value, a
// framed paragraph after the summary.
BandReport Exemplo(const QString& titulo, int linhas)
{
    BandReport r;
    r.titulo = titulo;
    // One header line; tests find the stamped header by searching for its "EMPRESA" prefix.
    r.cabecalho = {QStringLiteral("EMPRESA: BAR DO ZÉ")};
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 20},
                 {QStringLiteral("DESCRIÇÃO"), QStringLiteral("NOME"), 60},
                 {QStringLiteral("VALOR"), QStringLiteral("VALOR"), 20, Qt::AlignRight, Dinheiro, {}, true}};
    r.grupo = QStringLiteral("GRUPO");
    // No group footer here, so the only sum printed is the grand total under rotuloGeral.
    r.rodapeGrupo = false;
    r.rotuloGeral = QStringLiteral("TOTAL GERAL");
    r.paragrafos = {{QStringLiteral("Receita"), Qt::AlignLeft, 0, true, 4}};
    r.dados.campos = {QStringLiteral("GRUPO"), QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOR")};
    // Codes are the row number padded to six digits, e.g. row 1 gives "000001"; every row falls in
    // the single group.
    for (int i = 1; i <= linhas; ++i)
        r.dados.Adiciona({QStringLiteral("GRUPO PIZZAS"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                          QStringLiteral("PRODUTO %1").arg(i), i});
    return r;
}

// Sales by group: two groups, a computed column, money totalled per group and in all.
BandReport Vendas(int linhasPorGrupo)
{
    BandReport r;
    r.titulo = QStringLiteral("VENDAS POR GRUPO");
    r.papel = BandReport::Papel::A4;
    // No date stamp in this header, so its pages do not depend on the clock.
    r.dataHora = false;
    r.empresa = {QStringLiteral("BAR DO ZÉ"), QStringLiteral("RUA A, 1"), QStringLiteral("SANTOS - SP"),
                 QStringLiteral("CNPJ: 1")};
    r.cabecalho = {QStringLiteral("Caixa de Numero.: 00042")};
    r.colunas = {{QStringLiteral("Produto"), QStringLiteral("NOME"), 80},
                 {QStringLiteral("Qtd"), QStringLiteral("QTD"), 20, Qt::AlignRight, Dinheiro, {}, true},
                 {QStringLiteral("Valor"), QStringLiteral("VALOR"), 30, Qt::AlignRight, Dinheiro, {}, true},
                 {QStringLiteral("Obs"), {}, 30, Qt::AlignLeft, {},
                  [](const ReportRow& row) { return row.Numero(QStringLiteral("VALOR")) > Decimal::FromInt(5)
                                                        ? QStringLiteral("caro") : QString(); }}};
    r.grupo = QStringLiteral("CLASSE");
    // The summary line counts rows across all groups: two groups of n give "Itens: 2n".
    r.resumo = [](const ReportTotals& t) { return QStringList{QStringLiteral("Itens: %1").arg(t.linhas)}; };
    r.dados.campos = {QStringLiteral("CLASSE"), QStringLiteral("NOME"), QStringLiteral("QTD"), QStringLiteral("VALOR")};
    for (const QString& g : {QStringLiteral("BEBIDAS"), QStringLiteral("PIZZAS")})
        for (int i = 1; i <= linhasPorGrupo; ++i)
            r.dados.Adiciona({g, QStringLiteral("%1 %2").arg(g).arg(i), 1, QStringLiteral("%1.25").arg(i)});
    return r;
}

// The words of each page, whatever the spacing a face gives them.
QList<QStringList> Palavras(const QStringList& paginas)
{
    QList<QStringList> r;
    for (const QString& p : paginas)
        r << p.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return r;
}

// The same report painted through Qt's printer road, as the preview and printers draw it.
QStringList PaginasPintadas(const PageReport& r, const QString& pdf)
{
    // High resolution and PDF output, so the painted road lands in a file that pdftotext can read
    // like the writer's file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Prepara must run before Imprime, because it sets up the printer's page for the report.
    r.Prepara(printer);
    // A failed print gives no pages, which then fails any comparison against the written file.
    if (!r.Imprime(printer))
        return {};
    return Paginas(pdf);
}

}  // namespace

// Each test builds a report, produces its PDF or preview, and checks the extracted text.
class TestPageReport : public QObject {
    Q_OBJECT
    // Every layout stamps the minute it was made: the layouts compared here are all
    // made at one set moment, however slow the machine.
    std::optional<Relogio::Fixo> relogio_;

private slots:
    // One set moment for the whole case; tests that set their own clock do so inside this one.
    void initTestCase() { relogio_.emplace(QDateTime(QDate(2026, 12, 17), QTime(23, 59, 58))); }
    // Dropping the clock after the last test leaves the program's clock as it was before the case.
    void cleanupTestCase() { relogio_.reset(); }

    // The PDF writer and the painted pages stamp the header with the program's
    // clock, to the minute; a clock set inside another gives that one back.
    void headerStampIsTheClock()
    {
        // Every check here reads PDF text, so without pdftotext the test is skipped rather than
        // failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QDateTime momento(QDate(2026, 12, 17), QTime(14, 3, 59));
        // This clock is nested inside the case's clock, and both PDF roads must stamp its time
        // rather than the outer one.
        const Relogio::Fixo fixo(momento);
        PageReport r(Exemplo(QStringLiteral("RELATÓRIO DE KITS"), 1));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
        QVERIFY(r.SalvaPdf(pdf));
        // The same header is expected from both roads: the file the writer saved, and the pages
        // painted through the printer.
        for (const QStringList& paginas : {Paginas(pdf), PaginasPintadas(r, dir.filePath(QStringLiteral("p.pdf")))}) {
            QCOMPARE(paginas.size(), 1);
            // The stamp is cut to the minute, not rounded: 14:03:59 prints as 14:03.
            QCOMPARE(paginas[0].split(u'\n').filter(QStringLiteral("EMPRESA")).value(0).simplified(),
                     QStringLiteral("EMPRESA: BAR DO ZÉ 17/12/2026 14:03 Página 1 de 1"));
        }
        {
            // A third, nested clock; while it lives, the date and time both come from it.
            const Relogio::Fixo outro(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
            QCOMPARE(Relogio::Hoje(), QDate(2025, 1, 2));
            QCOMPARE(Relogio::HoraAgora(), QTime(3, 4, 5));
        }
        // Once the inner clock is destroyed, the one set in this test is current again.
        QCOMPARE(Relogio::Agora(), momento);
    }

    void twoPagePdfRepeatsHeaderAndCaptions()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        BandReport b = Exemplo(QStringLiteral("RELATÓRIO DE KITS"), 120);
        // Letter paper: 120 rows fill exactly two pages with this header.
        b.papel = BandReport::Papel::Carta;
        PageReport r(std::move(b));
        const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
        QString erro;
        QVERIFY2(r.SalvaPdf(pdf, &erro), qPrintable(erro));
        const QStringList paginas = Paginas(pdf);
        // The extracted page count must be exactly two.
        QCOMPARE(paginas.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QString& p = paginas[i];
            QVERIFY(p.contains(QStringLiteral("RELATÓRIO DE KITS")));
            QVERIFY(p.contains(QStringLiteral("EMPRESA: BAR DO ZÉ")));
            // The captions are repeated on every page, in order and separated by spaces.
            QVERIFY(p.contains(QRegularExpression(QStringLiteral("CODIGO +DESCRIÇÃO +VALOR"))));
            QVERIFY(p.contains(QStringLiteral("Página %1 de 2").arg(i + 1)));
        }
        QVERIFY(paginas[0].contains(QStringLiteral("GRUPO PIZZAS")));
        // The first row opens page 1 and the last row ends page 2, each with its code, name and
        // value formatted.
        QVERIFY(paginas[0].contains(QRegularExpression(QStringLiteral("000001 +PRODUTO 1 +1,00"))));
        QVERIFY(paginas[1].contains(QRegularExpression(QStringLiteral("000120 +PRODUTO 120 +120,00"))));
        // The grand total and the framed paragraph after it both come on the last page.
        QVERIFY(paginas[1].contains(QRegularExpression(QStringLiteral("TOTAL GERAL +7260,00"))));
        QVERIFY(paginas[1].contains(QStringLiteral("Receita")));
        // Every row is printed once.
        QCOMPARE(paginas.join(QString()).count(QStringLiteral("PRODUTO 35 ")), 1);
    }

    void unwritablePdfIsReported()
    {
        PageReport r(Exemplo(QStringLiteral("X"), 1));
        QString erro;
        // A path under a folder that does not exist cannot be written; the call fails and the
        // error text names the file.
        QVERIFY(!r.SalvaPdf(QStringLiteral("/nonexistent-folder/x/r.pdf"), &erro));
        QVERIFY(erro.contains(QStringLiteral("r.pdf")));
    }

    void previewGoesThroughTheModalRunner()
    {
        PageReport r(Exemplo(QStringLiteral("FICHA"), 3));
        QString titulo;
        // Only the preview window is accepted; any other dialog is rejected, and the title is kept
        // to check which window came.
        Modal::Override o([&](QDialog& d) {
            titulo = d.windowTitle();
            return qobject_cast<PreviaRelatorio*>(&d) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        r.Visualiza();
        // The test expects exactly one dialog, the preview, and expects it to carry the report's
        // title.
        QCOMPARE(o.calls, 1);
        QCOMPARE(titulo, QString("FICHA"));
        // The plain text holds every row, the last of the three included.
        QVERIFY(r.TextoPlano().contains(QStringLiteral("PRODUTO 3")));
    }

    // Group header and footer, summary, computed cells; saved again from the same
    // report the totals stay the same.
    void bandsToPdfWithGroupsAndTotals()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        PageReport r(Vendas(10));
        QStringList vezes;
        // Saving twice from one report must give identical text, so a second layout does not add
        // to the first one's totals.
        for (int i = 0; i < 2; ++i) {
            const QString pdf = dir.filePath(QStringLiteral("v%1.pdf").arg(i));
            QString erro;
            QVERIFY2(r.SalvaPdf(pdf, &erro), qPrintable(erro));
            const QStringList paginas = Paginas(pdf);
            QCOMPARE(paginas.size(), 1);
            vezes << paginas.join(QString());
        }
        const QString& t = vezes[0];
        QCOMPARE(vezes[1], t);
        for (const char* esperado : {"VENDAS POR GRUPO", "BAR DO ZÉ", "CNPJ: 1", "Caixa de Numero.: 00042",
                                     "Página 1 de 1", "BEBIDAS", "PIZZAS", "Itens: 20"})
            QVERIFY2(t.contains(QString::fromUtf8(esperado)), esperado);
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("Produto +Qtd +Valor +Obs"))));
        // Row 10 of PIZZAS is worth 10,25, above 5, so its computed cell reads "caro".
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("PIZZAS 10 +1,00 +10,25 +caro"))));
        // Row 4 is worth 4,25, not above 5: the line ends after the value and has no "caro".
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("BEBIDAS 4 +1,00 +4,25\\s*\\n"))));
        // 1.25 + ... + 10.25 = 57.50 per group.
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("Total BEBIDAS +10,00 +57,50"))));
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("Total PIZZAS +10,00 +57,50"))));
        // Grand total: 20 units and 57,50 + 57,50 = 115,00.
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("Total Geral +20,00 +115,00"))));
    }

    // Many rows: column captions on every page, each row once, the summary last.
    void bandsPaginate()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        BandReport b = Vendas(100);
        // Letter paper with 200 rows spreads over at least three pages.
        b.papel = BandReport::Papel::Carta;
        PageReport r(std::move(b));
        const QString pdf = dir.filePath(QStringLiteral("v.pdf"));
        QVERIFY(r.SalvaPdf(pdf));
        const QStringList paginas = Paginas(pdf);
        QVERIFY(paginas.size() >= 3);
        for (int i = 0; i < paginas.size(); ++i) {
            QVERIFY(paginas[i].contains(QRegularExpression(QStringLiteral("Produto +Qtd +Valor"))));
            // Every page repeats the captions and numbers itself against the real page count.
            QVERIFY(paginas[i].contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas.size())));
        }
        const QString tudo = paginas.join(QString());
        // The trailing space keeps longer row numbers from matching, so any row printed twice
        // across pages makes the count 2.
        QCOMPARE(tudo.count(QRegularExpression(QStringLiteral("PIZZAS 77 "))), 1);
        // Summary: 200 rows of quantity 1 give 200,00 on the last page.
        QVERIFY(paginas.last().contains(QRegularExpression(QStringLiteral("Total Geral +200,00"))));
    }

    // An empty report still prints its headings and zero totals.
    void emptyBandsStillPrint()
    {
        BandReport b = Vendas(0);
        PageReport r(std::move(b));
        // After the leading header lines, the body is only captions, a zero grand total and a zero
        // count, with no group lines.
        QCOMPARE(r.TextoPlano().split(u'\n').mid(6),
                 (QStringList{QStringLiteral("Produto  Qtd  Valor  Obs"), QStringLiteral("Total Geral  0,00  0,00"),
                              QStringLiteral("Itens: 0")}));
        QTemporaryDir dir;
        // Saving an empty report must still succeed.
        QVERIFY(r.SalvaPdf(dir.filePath(QStringLiteral("vazio.pdf"))));
    }

    // The PDF file is written by its own writer; it reads back as the pages the
    // preview paints: same page count, same words on every page.
    void pdfFileMatchesPaintedPages_data()
    {
        // 0 has accented titles and names, 1 makes a group footer fall at a page break, and 2 has
        // no rows.
        QTest::addColumn<int>("caso");
        QTest::newRow("accents") << 0;
        QTest::newRow("group footer at a page break") << 1;
        QTest::newRow("empty") << 2;
    }
    void pdfFileMatchesPaintedPages()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(int, caso);
        // A4 with this header holds 75 lines under the captions: the first group's
        // header and 74 rows fill page 1, its footer opens page 2.
        BandReport b = Vendas(caso == 1 ? 74 : caso == 0 ? 3 : 0);
        if (caso == 0) {
            b.titulo = QStringLiteral("RELATÓRIO DE VENDAS – AÇÕES");
            // The first three rows are all BEBIDAS rows, and their names are replaced with texts
            // full of accents, quotes and symbols.
            b.dados.linhas[0][1] = QStringLiteral("AÇAÍ «GRANDE» ÂNGELO");
            b.dados.linhas[1][1] = QStringLiteral("PÃO DE QUEIJO (2) € ½");
            b.dados.linhas[2][1] = QStringLiteral("CAFÉ “ESPECIAL” Ü ñ ç");
        }
        int chamadas = 0, total = 0;
        // Each layout must report its pages in order, starting at 1, and pass the same total every
        // time.
        b.aoPaginar = [&](int pagina, int paginas) {
            ++chamadas;
            // A skipped or repeated page shows up as a mismatch between the page given and the
            // count so far.
            QCOMPARE(pagina, chamadas);
            total = paginas;
        };
        PageReport r(std::move(b));
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("r.pdf"));
        QString erro;
        QVERIFY2(r.SalvaPdf(arquivo, &erro), qPrintable(erro));
        const QStringList escritas = Paginas(arquivo);
        // The writer's road calls back once for each page it writes.
        QCOMPARE(chamadas, int(escritas.size()));
        QCOMPARE(total, int(escritas.size()));
        // The count is reset, so the painted road must make its own full set of calls.
        chamadas = 0;
        const QStringList pintadas = PaginasPintadas(r, dir.filePath(QStringLiteral("p.pdf")));
        QCOMPARE(chamadas, int(escritas.size()));
        QCOMPARE(escritas.size(), pintadas.size());
        // Both roads give the same pages with the same words, whatever spacing their faces give.
        QCOMPARE(Palavras(escritas), Palavras(pintadas));
        const QString tudo = escritas.join(QString());
        switch (caso) {
        case 0:
            for (const char* t : {"RELATÓRIO DE VENDAS – AÇÕES", "AÇAÍ «GRANDE» ÂNGELO", "PÃO DE QUEIJO (2) € ½",
                                  "CAFÉ “ESPECIAL” Ü ñ ç", "BAR DO ZÉ", "Página 1 de 1"})
                QVERIFY2(tudo.contains(QString::fromUtf8(t)), t);
            // Three rows per group: quantities 3 + 3 = 6,00 and values 6,75 + 6,75 = 13,50.
            QVERIFY(tudo.contains(QRegularExpression(QStringLiteral("Total Geral +6,00 +13,50"))));
            break;
        case 1: {
            // 74 rows per group need three pages: BEBIDAS fills page 1, and its footer and PIZZAS
            // follow.
            QCOMPARE(escritas.size(), 3);
            // Page 2 starts, under its captions, with the footer of the group page 1 ends in.
            const QStringList linhas = escritas[1].split(u'\n', Qt::SkipEmptyParts);
            // The index of the captions' line on page 2; the line after it must be the
            // carried-over footer.
            const int captions = int(linhas.indexOf(QRegularExpression(QStringLiteral("\\s*Produto +Qtd.*"))));
            QVERIFY(captions >= 0);
            // BEBIDAS total: 74 units and 74×75/2 + 74×0.25 = 2775 + 18.50 = 2793,50.
            QVERIFY2(linhas.value(captions + 1).contains(QRegularExpression(QStringLiteral("Total BEBIDAS +74,00 +2793,50"))),
                     qPrintable(linhas.value(captions + 1)));
            QVERIFY(escritas[0].contains(QRegularExpression(QStringLiteral("BEBIDAS 74 +1,00 +74,25"))));
            // The footer that moves to page 2 is not also left on page 1.
            QCOMPARE(tudo.count(QStringLiteral("Total BEBIDAS")), 1);
            // Both groups: 148 units and 2 × 2793,50 = 5587,00.
            QVERIFY(escritas.last().contains(QRegularExpression(QStringLiteral("Total Geral +148,00 +5587,00"))));
            break;
        }
        case 2:
            QCOMPARE(escritas.size(), 1);
            // No rows: a single page with zero totals and a zero count.
            QVERIFY(tudo.contains(QRegularExpression(QStringLiteral("Total Geral +0,00 +0,00"))));
            QVERIFY(tudo.contains(QStringLiteral("Itens: 0")));
            break;
        }
    }

    // A text longer than its column is cut there with "…", the next columns intact;
    // breaks in a value show as blanks; what WinAnsi lacks shows as "?".
    void pdfCutsLongTextsAtTheColumn()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        BandReport b = Vendas(3);
        // Longer than the whole page: a column widens to its widest value where the page has room.
        b.dados.linhas[0][1] = QStringLiteral("ÍNICIO ") + QString(200, u'X') + QStringLiteral(" FIM");
        b.dados.linhas[1][1] = QStringLiteral("DUAS\nLINHAS");
        b.dados.linhas[2][1] = QStringLiteral("ÔMEGA Ω");
        PageReport r(std::move(b));
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("r.pdf"));
        QVERIFY(r.SalvaPdf(arquivo));
        const QString t = Paginas(arquivo).join(QString());
        // The cut keeps the text's start, ends it with "…", and leaves the quantity and value
        // columns after it in place.
        QVERIFY2(t.contains(QRegularExpression(QStringLiteral("ÍNICIO X+… +1,00 +1,25"))), qPrintable(t));
        // The end of the cut text is never printed.
        QVERIFY(!t.contains(QStringLiteral("FIM")));
        // The break inside the value prints as a space, so the record stays on one line.
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("DUAS LINHAS +1,00 +2,25"))));
        // Ω is outside WinAnsi and prints as "?", while Ô, which WinAnsi has, prints as itself.
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("ÔMEGA \\? +1,00 +3,25"))));

        QString erro;
        // The writer still reports a path it cannot write after a good save from the same report.
        QVERIFY(!r.SalvaPdf(QStringLiteral("/nonexistent-folder/x/r.pdf"), &erro));
        QVERIFY(erro.contains(QStringLiteral("r.pdf")));
    }

    void paperSizes_data()
    {
        QTest::addColumn<int>("papel");
        QTest::addColumn<QSizeF>("tamanho");
        QTest::addColumn<QSizeF>("esperado");
        // Letter is 215.9 × 279.4 mm and A4 is 210 × 297 mm; a custom paper takes its size from
        // tamanhoMm, which the standard rows leave empty.
        QTest::newRow("Letter") << int(BandReport::Papel::Carta) << QSizeF() << QSizeF(215.9, 279.4);
        QTest::newRow("A4") << int(BandReport::Papel::A4) << QSizeF() << QSizeF(210, 297);
        QTest::newRow("custom") << int(BandReport::Papel::Personalizado) << QSizeF(100, 150) << QSizeF(100, 150);
    }
    void paperSizes()
    {
        QFETCH(int, papel);
        QFETCH(QSizeF, tamanho);
        QFETCH(QSizeF, esperado);
        BandReport b = Vendas(1);
        b.papel = BandReport::Papel(papel);
        b.tamanhoMm = tamanho;
        PageReport r(std::move(b));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Prepara alone sets the page layout, without any painting.
        r.Prepara(printer);
        const QSizeF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
        // Checked to within 1 mm in each direction, against rounding in the unit conversion.
        QVERIFY2(qAbs(mm.width() - esperado.width()) < 1 && qAbs(mm.height() - esperado.height()) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(mm.width()).arg(mm.height())));
    }

    // A long report's preview lays it out once and builds only the pages on screen:
    // it opens maximised with the page at its width, pages by keys and by its tool
    // bar, and closes on Escape.
    void previewBuildsOnlyThePagesOnScreen()
    {
        // 200000 rows make a report of more than 2000 pages.
        PageReport r(Exemplo(QStringLiteral("SAIDAS DO ANO"), 200000));
        QPrinter printer(QPrinter::HighResolution);
        r.Prepara(printer);
        // Full page width in the printer's device pixels; times the preview's zoom, it gives the
        // page's width on screen.
        const double larguraFolha = printer.pageLayout().fullRectPixels(printer.resolution()).width();
        int paginas = 0, construidas = -1, ultimaNaTela = -1, aposPgUp = -1, aposHome = -1, aposProxima = -1, digitada = -1;
        bool maximizada = false, fechou = false, ultimaVista = false, digitadaVista = false;
        double larguraNaTela = 0, larguraJanela = 0, ampliada = 0, ajustada = 0, zoom = 0;
        Modal::Override o([&](QDialog& d) {
            auto* j = qobject_cast<PreviaRelatorio*>(&d);
            if (!j)
                return 0;
            maximizada = j->windowState().testFlag(Qt::WindowMaximized);
            j->show();
            // The test waits up to 30 seconds for the first pages to be built before it reads the
            // preview's state.
            if (!QTest::qWaitFor([&] { return !j->PaginasNaTela().isEmpty(); }, 30000))
                return 0;
            auto* folhas = j->findChild<QAbstractScrollArea*>();
            paginas = j->Paginas();
            zoom = j->Zoom();
            larguraNaTela = j->Zoom() * larguraFolha;
            larguraJanela = folhas->viewport()->width();
            QTest::keyClick(folhas, Qt::Key_End);
            // End scrolls to the last page; the wait lasts until that page, index paginas − 1, is
            // on screen.
            ultimaVista = QTest::qWaitFor([&] { return j->PaginasNaTela().contains(paginas - 1); }, 30000);
            ultimaNaTela = j->PaginaAtual();
            QTest::keyClick(folhas, Qt::Key_PageUp);
            // Page Up moves back exactly one page from the last one.
            aposPgUp = j->PaginaAtual();
            QTest::keyClick(folhas, Qt::Key_Home);
            aposHome = j->PaginaAtual();
            auto* barra = j->findChild<QToolBar*>();
            // The tool bar's "ProximaPagina" action, clicked from the first page, moves to index
            // 1.
            QTest::mouseClick(barra->widgetForAction(j->findChild<QAction*>(QStringLiteral("ProximaPagina"))), Qt::LeftButton);
            aposProxima = j->PaginaAtual();
            // A page number typed in the tool bar.
            auto* numero = j->findChild<QSpinBox*>(QStringLiteral("NumeroPagina"));
            numero->setFocus();
            numero->selectAll();
            // Typed page numbers count from 1 and indexes from 0, so "2000" must land on index
            // 1999.
            QTest::keyClicks(numero, QStringLiteral("2000"));
            QTest::keyClick(numero, Qt::Key_Return);
            digitada = j->PaginaAtual();
            j->findChild<QAction*>(QStringLiteral("Ampliar"))->trigger();
            ampliada = j->Zoom();
            // Fitting to the width after zooming in must give back the first zoom exactly.
            j->findChild<QAction*>(QStringLiteral("AjustarLargura"))->trigger();
            ajustada = j->Zoom();
            digitadaVista = QTest::qWaitFor([&] { return j->PaginasNaTela().contains(digitada); }, 30000);
            // Counted after the jumps: only the pages the view reached were built, not all of the
            // thousands.
            construidas = j->PaginasConstruidas();
            // Escape sent to the page area must close the window.
            QTest::keyClick(folhas, Qt::Key_Escape);
            fechou = !j->isVisible();
            // The result code is not checked; the test checks what was recorded inside.
            return 0;
        });
        r.Visualiza();
        QCOMPARE(o.calls, 1);
        QVERIFY(maximizada);
        QVERIFY2(paginas > 2000, qPrintable(QString::number(paginas)));
        // The page fills the window's width, less its margins and scroll bar.
        QVERIFY2(larguraNaTela > larguraJanela * 0.85 && larguraNaTela <= larguraJanela,
                 qPrintable(QStringLiteral("%1 of %2").arg(larguraNaTela).arg(larguraJanela)));
        QVERIFY(ultimaVista);
        QCOMPARE(ultimaNaTela, paginas - 1);
        QCOMPARE(aposPgUp, paginas - 2);
        QCOMPARE(aposHome, 0);
        QCOMPARE(aposProxima, 1);
        QCOMPARE(digitada, 1999);
        QVERIFY(digitadaVista);
        QVERIFY(ampliada > zoom);
        QCOMPARE(ajustada, zoom);
        // The first pages, the last two and those around page 2000: a handful of thousands.
        QVERIFY2(construidas > 0 && construidas <= 12, qPrintable(QString::number(construidas)));
        QVERIFY(fechou);
    }

    // A page built alone for the preview shows what the whole run prints on it: its
    // group, captions, "Página n de m" and, on the last, the summary.
    void previewPageIsThePrintedPage()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        BandReport b = Vendas(150);
        // With the date and time stamped on every page, the fixed clock keeps the full run and the
        // single pages alike.
        b.dataHora = true;
        PageReport r(std::move(b));
        const QStringList impressas = PaginasPintadas(r, dir.filePath(QStringLiteral("todas.pdf")));
        // 150 rows per group give at least four pages.
        QVERIFY(impressas.size() >= 4);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("soltas.pdf")));
        r.Prepara(printer);
        QPainter p(&printer);
        // One layout of the report's bands, at the printer's resolution and with the painter's
        // font, as the preview makes it.
        ReportBands::Diagramado d(*r.Bandas(), printer, p.font());
        // The layout reports as many pages as the full printed run.
        QCOMPARE(d.Paginas(), int(impressas.size()));
        // Built out of order, as a preview scrolls.
        const QList<int> ordem{d.Paginas() - 1, 1, 0, d.Paginas() - 2};
        for (int i = 0; i < ordem.size(); ++i) {
            // Each page after the first needs its own sheet before it is painted.
            if (i > 0)
                printer.newPage();
            // Pages are painted by index in any order, and each must match the page it stands for
            // in the full run.
            d.Pinta(p, ordem[i]);
        }
        // Ending the painter closes the PDF file, so pdftotext can read it.
        QVERIFY(p.end());
        const QStringList soltas = Paginas(dir.filePath(QStringLiteral("soltas.pdf")));
        QCOMPARE(soltas.size(), ordem.size());
        for (int i = 0; i < ordem.size(); ++i)
            QCOMPARE(Palavras({soltas[i]}), Palavras({impressas[ordem[i]]}));
        // The last page was painted first, so it is the first sheet here.
        const QString ultima = soltas[0];
        QVERIFY(ultima.contains(QStringLiteral("Página %1 de %1").arg(d.Paginas())));
        // It alone carries the summary: 300 rows give 300,00 and "Itens: 300".
        QVERIFY(ultima.contains(QRegularExpression(QStringLiteral("Total Geral +300,00 +"))));
        QVERIFY(ultima.contains(QStringLiteral("Itens: 300")));
    }

    // "Imprimir" asks for the printer, then prints every page of the report on it.
    void previewPrintsOnTheChosenPrinter()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("impressa.pdf"));
        PageReport r(Vendas(150));
        int paginas = 0;
        Modal::Override o([&](QDialog& d) {
            // The print dialog is answered with a PDF file as the printer, so the printed pages
            // can be read back.
            if (auto* p = qobject_cast<QPrintDialog*>(&d)) {
                p->printer()->setOutputFormat(QPrinter::PdfFormat);
                p->printer()->setOutputFileName(arquivo);
                return int(QDialog::Accepted);
            }
            if (auto* j = qobject_cast<PreviaRelatorio*>(&d)) {
                paginas = j->Paginas();
                // Print from the preview; this opens the second dialog, which the same override
                // answers.
                j->findChild<QAction*>(QStringLiteral("Imprimir"))->trigger();
            }
            return 0;
        });
        r.Visualiza();
        // Two dialogs in all: the preview, then the printer choice.
        QCOMPARE(o.calls, 2);
        const QStringList impressas = Paginas(arquivo);
        QVERIFY(paginas >= 4);
        // Every page of the preview is printed, the last one with its number and the summary.
        QCOMPARE(int(impressas.size()), paginas);
        QVERIFY(impressas.last().contains(QStringLiteral("Página %1 de %1").arg(paginas)));
        QVERIFY(impressas.last().contains(QStringLiteral("Itens: 300")));
    }

    // "Salvar PDF" of the preview writes the file the user chose, and tells why when it cannot.
    void previewSavesPdf_data()
    {
        QTest::addColumn<bool>("gravavel");
        QTest::newRow("saved") << true;
        QTest::newRow("unwritable") << false;
    }
    void previewSavesPdf()
    {
        QFETCH(bool, gravavel);
        QTemporaryDir dir;
        // The name is given without a suffix, and the checks below expect ".pdf" to be added to
        // it.
        const QString arquivo = gravavel ? dir.filePath(QStringLiteral("vendas")) : QStringLiteral("/nonexistent-folder/x/vendas");
        PageReport r(Vendas(30));
        // The script collects any notices shown while it lives, so the failure message can be read
        // without a window.
        Dialogs::Script s;
        Modal::Override o([&](QDialog& d) {
            if (auto* f = qobject_cast<QFileDialog*>(&d)) {
                // The chosen file is set on the file dialog, which is then accepted.
                f->selectFile(arquivo);
                return int(QDialog::Accepted);
            }
            if (auto* j = qobject_cast<PreviaRelatorio*>(&d))
                j->findChild<QAction*>(QStringLiteral("SalvarPdf"))->trigger();
            return 0;
        });
        r.Visualiza();
        QCOMPARE(o.calls, 2);
        QCOMPARE(QFileInfo::exists(arquivo + QStringLiteral(".pdf")), gravavel);
        // A good save shows no notice, and a failed one shows exactly one.
        QCOMPARE(s.Notices().size(), gravavel ? 0 : 1);
        if (gravavel && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QVERIFY(Paginas(arquivo + QStringLiteral(".pdf")).join(QString()).contains(QStringLiteral("Total Geral")));
        else if (!gravavel)
            QVERIFY(s.Notices().value(0).contains(QStringLiteral("vendas.pdf")));
    }

    // Every column is as wide as its caption and its widest value, whatever width
    // the description gave it: captions, dates, codes and amounts print whole. Only
    // when the page is too narrow for all does the widest text give way.
    void columnsFitCaptionsAndValues_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("cabe");
        QTest::newRow("room for all") << QStringLiteral("FORNECEDOR DE BEBIDAS") << true;
        // 150 W's are too wide for any page, so the name must be cut.
        QTest::newRow("page too narrow") << QStringLiteral("DISTRIBUIDORA ") + QString(150, u'W') << false;
    }
    void columnsFitCaptionsAndValues()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(QString, nome);
        QFETCH(bool, cabe);
        BandReport b;
        b.titulo = QStringLiteral("TITULOS");
        // The given widths are tiny and in proportion only; the tests expect each column to grow
        // to its caption and its widest value.
        b.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 3},
                     {QStringLiteral("FORNECEDOR"), QStringLiteral("NOME"), 4},
                     {QStringLiteral("VENCIMENTO"), QStringLiteral("VENC"), 2},
                     {QStringLiteral("ANTERIOR"), QStringLiteral("VALOR"), 2, Qt::AlignRight, Dinheiro, {}, true},
                     {QStringLiteral("Crédito"), QStringLiteral("VALOR"), 2, Qt::AlignRight, Dinheiro}};
        b.dados.campos = {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VENC"), QStringLiteral("VALOR")};
        // A 13-digit code, a date and a six-figure amount, each of which must print whole.
        b.dados.Adiciona({QStringLiteral("7891234567895"), nome, QDate(2024, 3, 15), QStringLiteral("123456.78")});
        PageReport r(std::move(b));
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("r.pdf"));
        QVERIFY(r.SalvaPdf(arquivo));
        const QStringList escritas = Paginas(arquivo);
        const QString t = escritas.join(QString());
        QVERIFY2(t.contains(QRegularExpression(QStringLiteral("CODIGO +FORNECEDOR +VENCIMENTO +ANTERIOR +Crédito"))),
                 qPrintable(t));
        // Either the full name or its cut start must follow the code; the caption word alone would
        // not match after the code.
        QVERIFY2(t.contains(QRegularExpression(QStringLiteral("7891234567895 +DISTRIBUIDORA|7891234567895 +FORNECEDOR"))),
                 qPrintable(t));
        // The date and both amounts end the row, so none of them was cut.
        QVERIFY(t.contains(QRegularExpression(QStringLiteral(" 15/03/2024 +123456,78 +123456,78\\s*\n"))));
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("Total Geral +123456,78"))));
        QCOMPARE(t.contains(nome), cabe);
        // The "…" appears only when the name was cut.
        QCOMPARE(t.contains(QStringLiteral("…")), !cabe);
        // The preview and the printers lay the columns out alike (where a text is cut,
        // their faces cut it at their own letter).
        if (cabe)
            QCOMPARE(Palavras(PaginasPintadas(r, dir.filePath(QStringLiteral("p.pdf")))), Palavras(escritas));
    }

    // A record on two lines, each with its captions; a page never parts them.
    void recordOnTwoLines()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        BandReport b;
        b.titulo = QStringLiteral("EXTRATO");
        b.colunas = {{QStringLiteral("Data"), QStringLiteral("DATA"), 20}, {QStringLiteral("Historico"), QStringLiteral("HIST"), 60}};
        // Each record's second line has its own captions, with widths of its own.
        b.maisLinhas = {{{QStringLiteral("Vencimento"), QStringLiteral("VENC"), 20},
                         {QStringLiteral("S Devedor"), QStringLiteral("SALDO"), 25, Qt::AlignRight}}};
        b.dados.campos = {QStringLiteral("DATA"), QStringLiteral("HIST"), QStringLiteral("VENC"), QStringLiteral("SALDO")};
        for (int i = 1; i <= 150; ++i)
            b.dados.AdicionaTextos({QStringLiteral("D%1").arg(i), QStringLiteral("HIST %1").arg(i), QStringLiteral("V%1").arg(i),
                                    QStringLiteral("%1,00").arg(i)});
        PageReport r(std::move(b));
        // Both caption lines come first, then the first record's two lines, each under its
        // captions.
        QCOMPARE(r.TextoPlano().split(u'\n').mid(1, 4),
                 (QStringList{QStringLiteral("Data  Historico"), QStringLiteral("Vencimento  S Devedor"),
                              QStringLiteral("D1  HIST 1"), QStringLiteral("V1  1,00")}));
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("r.pdf"));
        QVERIFY(r.SalvaPdf(arquivo));
        const QStringList paginas = Paginas(arquivo);
        // 150 records of two lines need at least three pages.
        QVERIFY(paginas.size() >= 3);
        for (const QString& p : paginas) {
            QVERIFY(p.contains(QRegularExpression(QStringLiteral("Data +Historico"))));
            // Both caption lines are on every page.
            QVERIFY(p.contains(QRegularExpression(QStringLiteral("Vencimento +S Devedor"))));
            // Every record's first line has its second on the same page.
            const QRegularExpression primeira(QStringLiteral("D(\\d+) +HIST"));
            for (auto m = primeira.globalMatch(p); m.hasNext();) {
                const QString n = m.next().captured(1);
                // For each record whose first line is on this page, its second line with the same
                // number is there too.
                QVERIFY2(p.contains(QRegularExpression(QStringLiteral("V%1 +%1,00").arg(n))), qPrintable(n));
            }
        }
        // Each second line is printed once: 150 in all.
        QCOMPARE(paginas.join(QString()).count(QRegularExpression(QStringLiteral("V\\d+ +\\d+,00"))), 150);
    }

    // Totals of a record's second line: summed from it, printed under its columns.
    void totalsUnderTheSecondLine()
    {
        BandReport b;
        b.titulo = QStringLiteral("SAIDAS");
        b.colunas = {{QStringLiteral("Data"), QStringLiteral("DATA"), 20}, {QStringLiteral("Produto"), QStringLiteral("NOME"), 60}};
        b.maisLinhas = {{{QStringLiteral("Historico"), QStringLiteral("HIST"), 60},
                         {QStringLiteral("Saidas"), QStringLiteral("QTD"), 20, Qt::AlignRight, Dinheiro, {}, true}}};
        // Totals go on the second line (index 1), under the columns that line sums.
        b.linhaTotais = 1;
        b.grupo = QStringLiteral("DATA");
        b.dados.campos = {QStringLiteral("DATA"), QStringLiteral("NOME"), QStringLiteral("HIST"), QStringLiteral("QTD")};
        b.dados.Adiciona({QStringLiteral("D1"), QStringLiteral("ARROZ"), QStringLiteral("VENDA"), 2});
        b.dados.Adiciona({QStringLiteral("D1"), QStringLiteral("FEIJAO"), QStringLiteral("VENDA"), 3});
        b.dados.Adiciona({QStringLiteral("D2"), QStringLiteral("SAL"), QStringLiteral("USO"), 4});
        QStringList totais;
        // Executa gives the laid-out lines without painting, so their kinds and cells can be
        // checked directly.
        for (const ReportBands::Linha& l : ReportBands::Executa(b))
            if (l.tipo == ReportBands::Linha::RodapeGrupo || l.tipo == ReportBands::Linha::Resumo) {
                // Group footers and the summary both belong to the second line's column set.
                QCOMPARE(l.conjunto, 1);
                totais << l.celulas.join(u'|');
            }
        // D1 sums 2 + 3 = 5 and D2 sums 4, and the grand total is 9.
        QCOMPARE(totais, (QStringList{QStringLiteral("Total D1|5,00"), QStringLiteral("Total D2|4,00"),
                                      QStringLiteral("Total Geral|9,00")}));
        // The checks above need no external tool, so the test skips only from here on.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("r.pdf"));
        QVERIFY(ReportBands::SalvaPdf(b, arquivo));
        const QStringList linhas = Paginas(arquivo).join(QString()).split(u'\n');
        // The totals end where the exits they sum end.
        auto fim = [&](const QString& inicio, const QString& valor) {
            for (const QString& l : linhas)
                if (l.trimmed().startsWith(inicio))
                    return int(l.lastIndexOf(valor) + valor.size());
            return -1;
        };
        // The right edge of the first record's quantity on its second line.
        const int saidas = fim(QStringLiteral("VENDA"), QStringLiteral("2,00"));
        QVERIFY(saidas > 0);
        // Right-aligned totals must end at the same column as the quantities they sum, within one
        // character.
        QVERIFY2(qAbs(fim(QStringLiteral("Total D1"), QStringLiteral("5,00")) - saidas) <= 1, qPrintable(linhas.join(u'\n')));
        QVERIFY(qAbs(fim(QStringLiteral("Total Geral"), QStringLiteral("9,00")) - saidas) <= 1);
    }

    // A voucher: no captions, no page number, paragraphs in their sizes and places,
    // an empty framed area; the PDF file and the painted page say the same.
    void voucherParagraphs()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        BandReport b;
        b.titulo = QStringLiteral("R E C I B O");
        // A voucher has no page number and no date stamp.
        b.numeraPaginas = false;
        b.dataHora = false;
        // Empty captions, so no caption line is printed.
        b.colunas = {{QString(), QStringLiteral("ROTULO"), 30}, {QString(), QStringLiteral("VALOR"), 100}};
        b.dados.campos = {QStringLiteral("ROTULO"), QStringLiteral("VALOR")};
        b.dados.AdicionaTextos({QStringLiteral("Valor"), QStringLiteral("12,35")});
        // The first paragraph is right-aligned at size 16; the framed one is left-aligned and
        // empty below its heading; the last one is centred at size 12.
        b.paragrafos = {{QStringLiteral("R$ 12,35"), Qt::AlignRight, 16, true},
                        {QStringLiteral("Receita"), Qt::AlignLeft, 0, true, 5},
                        {QStringLiteral("Gerência"), Qt::AlignHCenter, 12}};
        PageReport r(std::move(b));
        // The plain text is exactly the title, the one record and the three paragraphs, in this
        // order.
        QCOMPARE(r.TextoPlano().split(u'\n'),
                 (QStringList{QStringLiteral("R E C I B O"), QStringLiteral("Valor  12,35"), QStringLiteral("R$ 12,35"),
                              QStringLiteral("Receita"), QStringLiteral("Gerência")}));
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("r.pdf"));
        QVERIFY(r.SalvaPdf(arquivo));
        const QStringList escritas = Paginas(arquivo);
        QCOMPARE(escritas.size(), 1);
        const QString t = escritas[0];
        // With numbering off, the page carries no "Página".
        QVERIFY(!t.contains(QStringLiteral("Página")));
        qsizetype de = 0;
        for (const QString& texto : {QStringLiteral("Valor"), QStringLiteral("12,35"),
                                     QStringLiteral("R$ 12,35"), QStringLiteral("Receita"), QStringLiteral("Gerência")}) {
            // Each search starts after the previous match, so the texts must appear in this order.
            const qsizetype em = t.indexOf(texto, de);
            QVERIFY2(em >= 0, qPrintable(texto + QStringLiteral(" in:\n") + t));
            de = em + texto.size();
        }
        // The painted road must give the same words as the written file.
        QCOMPARE(Palavras(PaginasPintadas(r, dir.filePath(QStringLiteral("p.pdf")))), Palavras(escritas));
    }
};

KESTROM_TEST(TestPageReport)
#include "TestPageReport.moc"
