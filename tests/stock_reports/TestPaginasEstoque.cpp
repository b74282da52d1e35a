#include "foundation/Shared.h"
#include "platform/PageReport.h"
#include "platform/PdfSimples.h"
#include "platform/ReportBands.h"
#include "stock_reports/Auditoria.h"
#include "stock_reports/FormCompraQui.h"
#include "stock_reports/FormSaiQuiABC.h"
#include "stock_reports/RelatoriosPagina.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

using namespace RelatoriosEstoque;

namespace {

Decimal D(const char* s) { return *Decimal::ParseSql(QString::fromLatin1(s)); }
// EAN-13 codes, the longest the register holds.
QString Cod(int i) { return QStringLiteral("78912345%1").arg(i, 5, 10, QLatin1Char('0')); }
// Names as long as the balance keeps them (25 characters).
QString Nome(int i) { return QStringLiteral("PRODUTO COM NOME MAIOR %1").arg(i, 2, 10, QLatin1Char('0')); }
QString Grupo(int c) { return c == 2 ? QStringLiteral("BEBIDAS") : QString(); }

// The cells of a run whose text does not fit its column as the PDF writer lays it
// out (body 8 points, a quarter of it between columns): "column: text".
QStringList Cortados(const BandReport& r)
{
    constexpr double kPontos = 8, kFolga = kPontos * 0.25;
    const QSizeF pagina = ReportBands::TamanhoMm(r);
    const double area = (pagina.width() - 2 * r.margemMm) / 25.4 * 72;
    double total = 0;
    for (const ReportColumn& c : r.colunas)
        total += c.larguraMm / 25.4 * 72;
    const double escala = total > area ? area / total : 1.0;
    auto sala = [&](int k) { return r.colunas[k].larguraMm / 25.4 * 72 * escala - kFolga; };
    QStringList fora;
    auto confere = [&](PdfSimples::Face face, int k, const QString& texto) {
        if (PdfSimples::Largura(face, kPontos, texto) > sala(k) + 0.01)
            fora << r.colunas[k].titulo + QStringLiteral(": ") + texto;
    };
    for (int k = 0; k < r.colunas.size(); ++k)
        confere(PdfSimples::Negrito, k, r.colunas[k].titulo);
    for (const ReportBands::Linha& l : ReportBands::Executa(r)) {
        if (l.tipo == ReportBands::Linha::CabecalhoGrupo || l.tipo == ReportBands::Linha::ResumoTexto)
            continue;
        for (int k = 0; k < l.celulas.size() && k < r.colunas.size(); ++k) {
            // A totals caption may run over the empty columns on its right.
            if (l.tipo != ReportBands::Linha::Detalhe && !r.colunas[k].soma)
                continue;
            confere(l.tipo == ReportBands::Linha::Detalhe ? PdfSimples::Normal : PdfSimples::Negrito, k, l.celulas[k]);
        }
    }
    return fora;
}

// Rows for a description that reads the database: every field a column shows, numbers
// up to 9.999,99 (their products in the tens of millions), 13-digit codes, dates.
ReportData Preenche(const BandReport& r)
{
    ReportData d;
    QVariantList linha;
    for (const ReportColumn& c : r.colunas) {
        if (c.campo.isEmpty() || d.campos.contains(c.campo))
            continue;
        d.campos << c.campo;
        if (c.formato)
            linha << QVariant::fromValue(D("-9999.99"));
        else if (c.calculo)
            linha << QVariant(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
        else if (c.campo == QStringLiteral("CODIGO") || c.campo == QStringLiteral("DUPLICATA"))
            linha << Cod(1);
        else
            linha << QStringLiteral("99999");
    }
    for (int i = 0; i < 3; ++i)
        d.Adiciona(linha);
    return d;
}

// The first page's text as pdftotext reads it.
QString TextoPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                          QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The report painted as the preview and printers paint it, into a PDF file.
QString Pintado(const PageReport& r, const QString& pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    r.Prepara(printer);
    return r.Imprime(printer) ? TextoPdf(pdf) : QString();
}

}  // namespace

class TestPaginasEstoque : public QObject {
    Q_OBJECT
private slots:
    // Every column is wide enough for its caption and its largest value: 13-digit
    // codes, quantities and values in the millions, their group and grand totals.
    void colunasCabemSeusValores()
    {
        NomeEmpresa = QStringLiteral("KESTROM BAR");
        QList<LinhaBalancete> bal;
        QList<LinhaMinimo> min;
        QList<LinhaMovimento> mov;
        FichaMovimento ficha;
        QList<LinhaPosicao> pos;
        QList<LinhaValidade> val;
        QList<LinhaProduto> prod;
        QList<VendasRel::LinhaRanking> rank;
        QList<VendasRel::LinhaApura> apura;
        const Decimal grande = D("-99999.999"), preco = D("9999.99");
        for (int i = 0; i < 6; ++i) {
            const int classe = 1 + i / 3;
            LinhaBalancete b;
            b.codigo = Cod(i); b.nome = Nome(i); b.fornecedor = 99999; b.classe = classe;
            b.custo = preco; b.anterior = grande; b.entradas = -grande; b.saidas = -grande;
            bal << b;
            LinhaMinimo m;
            m.codigo = Cod(i); m.nome = Nome(i); m.unidade = "UND"; m.fornecedor = 99999; m.classe = classe;
            m.saldo = grande; m.custo = preco; m.minimo = -grande;
            min << m;
            LinhaMovimento v;
            v.codigo = Cod(i / 2); v.nome = Nome(i); v.historico = "VENDA"; v.data = QDate(2024, 12, 31);
            v.quantidade = grande; v.valor = preco; v.nfiscal = 999999;
            mov << v;
            LinhaFicha f;
            f.data = QDate(2024, 12, 31); f.historico = "VENDA"; f.nfiscal = "999999";
            f.entrada = -grande; f.saida = -grande; f.saldo = grande;
            ficha.linhas << f;
            LinhaPosicao p;
            p.codigo = Cod(i); p.nome = Nome(i); p.fornecedor = 99999; p.classe = classe;
            p.estoque = grande; p.custo = preco; p.valor = preco;
            pos << p;
            val << LinhaValidade{Cod(i), Nome(i), QString::number(classe), "FORNECEDOR", "UN", QDate(2024, 12, 31), grande};
            prod << LinhaProduto{Cod(i), Nome(i), "UND", classe, preco};
            rank << VendasRel::LinhaRanking{Cod(i), Nome(i), QDate(2024, 12, 31), -grande, preco * -grande};
            apura << VendasRel::LinhaApura{Cod(i), Nome(i), QString::number(classe), -grande, preco, preco * -grande};
        }
        DadosCompraQui compra;
        compra.itens << Compras::Item{1, Cod(1), Nome(1), -grande, preco, 99, 99};
        const std::vector<std::pair<const char*, std::unique_ptr<PageReport>>> relatorios = [&] {
            std::vector<std::pair<const char*, std::unique_ptr<PageReport>>> l;
            l.emplace_back("balanço", TFormBal(bal, Grupo));
            l.emplace_back("mínimo", TFormMinQui(min));
            l.emplace_back("entradas", TFormEntQui(mov, "01/12/24 a 31/12/24", QString()));
            l.emplace_back("saídas", TFormSaiQui(mov, "01/12/24 a 31/12/24"));
            l.emplace_back("ficha", TFormFicQui(ficha, "SUCO"));
            l.emplace_back("estoque venda", TFormRapQui(pos, true, Grupo));
            l.emplace_back("estoque custo", TFormRapQui(pos, false, Grupo));
            l.emplace_back("validade", TFormDatValidQ(val));
            l.emplace_back("listagem", TFormLGeral(prod));
            l.emplace_back("tabela", TFormVenQui(prod, Grupo));
            l.emplace_back("mais vendidos", TFormSaiQuiABC(rank, "01/12/24 a 31/12/24"));
            l.emplace_back("kits", TFormKitVendQui(rank, "01/12/24 a 31/12/24"));
            l.emplace_back("apura", TFormApuQui(apura, "Caixas de numeros 1 a 9"));
            l.emplace_back("pedido", TFormCompraQui(compra));
            return l;
        }();
        QStringList cortados;
        for (const auto& [nome, r] : relatorios) {
            QVERIFY2(r->Bandas(), nome);
            for (const QString& c : Cortados(*r->Bandas()))
                cortados << QString::fromUtf8(nome) + QStringLiteral(" - ") + c;
        }
        QCOMPARE(cortados.join(QStringLiteral(" | ")), QString());
    }

    // The stock reports that print a supplier column show every caption, value and
    // name whole on the painted pages (preview and printers) as in the PDF file,
    // whatever face the machine gives the painter: each face installed here, as the
    // program's font.
    void titulosInteirosEmQualquerFonte_data()
    {
        QTest::addColumn<QString>("familia");
        QTest::addColumn<int>("largura");
        QTest::newRow("default") << QString() << 100;
        // A face half as wide again as any here: the columns no longer fit the page.
        QTest::newRow("default, wide") << QString() << 150;
        for (const QString& f : QFontDatabase::families())
            if (!QFontDatabase::isPrivateFamily(f))
                QTest::newRow(qPrintable(f)) << f << 100;
    }
    void titulosInteirosEmQualquerFonte()
    {
        QFETCH(QString, familia);
        QFETCH(int, largura);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QList<LinhaBalancete> bal;
        QList<LinhaMinimo> min;
        QList<LinhaPosicao> pos;
        for (int i = 0; i < 3; ++i) {
            bal << LinhaBalancete{Cod(i), Nome(i), "UND", 99999, 1, {}, D("99.99"), D("-999.999"), D("999.999"), D("9.5")};
            LinhaMinimo m;
            m.codigo = Cod(i); m.nome = Nome(i); m.unidade = "UND"; m.fornecedor = 99999; m.classe = 1;
            m.saldo = D("-999.9"); m.custo = D("999.99"); m.minimo = D("999.9");
            min << m;
            pos << LinhaPosicao{Cod(i), Nome(i), 99999, 1, D("-999.999"), D("999.99"), D("999.99")};
        }
        const QFont antes = QGuiApplication::font();
        QFont fonte = familia.isEmpty() ? antes : QFont(familia);
        fonte.setStretch(largura);
        QGuiApplication::setFont(fonte);
        QTemporaryDir dir;
        QStringList cortados;
        const std::pair<const char*, std::unique_ptr<PageReport>> relatorios[] = {
            {"balanço", TFormBal(bal, Grupo)}, {"mínimo", TFormMinQui(min)}, {"estoque", TFormRapQui(pos, true, Grupo)}};
        for (const auto& [nome, r] : relatorios) {
            QStringList titulos;
            for (const ReportColumn& c : r->Bandas()->colunas)
                titulos << QRegularExpression::escape(c.titulo);
            const QRegularExpression linha(titulos.join(QStringLiteral(" +")));
            QStringList textos{Pintado(*r, dir.filePath(QStringLiteral("pintado.pdf")))};
            // The PDF file's own writer draws in Helvetica whatever the machine has.
            const QString pdf = dir.filePath(QStringLiteral("escrito.pdf"));
            if (familia.isEmpty() && largura == 100) {
                QVERIFY(r->SalvaPdf(pdf));
                textos << TextoPdf(pdf);
            }
            // Nothing cut either: no caption, value or name ends in "…".
            for (const QString& texto : textos)
                if (!texto.contains(linha) || texto.contains(QChar(0x2026)))
                    cortados << QString::fromUtf8(nome) + QStringLiteral(":\n") + texto.left(1200);
        }
        QGuiApplication::setFont(antes);
        QCOMPARE(cortados.join(QStringLiteral("\n")), QString());
    }

    // The same for the movement and audit lists read straight from the database.
    void colunasDasListasDeAuditoria()
    {
        DB_FIXTURE(fx);
        const QList<std::pair<const char*, BandReport>> relatorios{
            {"fornecedor", TFormBalFor("F", "P")},      {"cliente", TFormBalCliQui("C", "P", "CUSTO")},
            {"centro", TFormBalCenQui("C", "P")},       {"ficha cliente", TFormFicCliQui("C")},
            {"recibos", TFormDebQui("P", "C", "T")},    {"couver", TFormRelCouQui("P")},
            {"aberturas", TFormListAberQui("F")},       {"sangrias", TFormListSangQui("F")},
            {"logs", TFormHistQui()}};
        QStringList cortados;
        for (auto [nome, r] : relatorios) {
            r.dados = Preenche(r);
            for (const QString& c : Cortados(r))
                cortados << QString::fromUtf8(nome) + QStringLiteral(" - ") + c;
        }
        QCOMPARE(cortados.join(QStringLiteral(" | ")), QString());
    }
};

KESTROM_DB_TEST(TestPaginasEstoque)
#include "TestPaginasEstoque.moc"
