#pragma once
#include "platform/Decimal.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <Qt>
#include <functional>
#include <memory>

class QFont;
class QPainter;
class QPrinter;
class QSqlQuery;

// A banded page report described as data: page header (title, company block,
// computed labels, date and page number), column header, detail rows, group
// header and footer on a group field, summary. PageReport renders it (preview,
// printer, PDF); each run recomputes its totals from the rows, so printing again
// from the preview gives the same figures.
//
//   BandReport r;                                   // in FormRelXxxQui.cpp
//   r.titulo = QStringLiteral("RELATORIO DE DESPESAS");
//   r.papel = BandReport::Papel::A4;                // Carta (default), A4, Personalizado + tamanhoMm
//   r.empresa = LinhasEmpresa(*Logon);              // finance/RelatorioBase.h
//   r.cabecalho << QStringLiteral("Caixas de N. ") + de + QStringLiteral(" a ") + ate;
//   r.colunas = {{QStringLiteral("Data"), QStringLiteral("DATA"), 25},
//                {QStringLiteral("Historico"), QStringLiteral("HISTORICO"), 90},
//                {QStringLiteral("Valor"), QStringLiteral("VALOR"), 30, Qt::AlignRight,
//                 Formato(QStringLiteral("#,##0.00")), {}, true}};   // true: totalled
//   r.grupo = QStringLiteral("CCUSTO");             // group header/footer on this field
//   r.dados = ReportData::DaConsulta(q);            // or r.dados.campos = {...}; r.dados.Adiciona({...});
//   PageReport(std::move(r)).Visualiza(this);       // or SaidaRelatorio(...) of RelatorioBase
struct ReportRow {
    const QStringList* campos = nullptr;
    const QVariantList* valores = nullptr;
    QVariant Valor(const QString& campo) const;  // case-insensitive field name; null when absent
    QString Texto(const QString& campo) const;   // trimmed; dates as dd/mm/yyyy
    Decimal Numero(const QString& campo) const;  // 0 when empty or not a number
};

// How a number is shown (e.g. AlinhaDireita with "#,##0.00", trimmed).
using ReportFormat = std::function<QString(const Decimal&)>;

struct ReportColumn {
    QString titulo;                                    // column header caption
    QString campo;                                     // field shown (empty: computed)
    double larguraMm = 30;                             // at least: widened to its caption and widest value
    Qt::Alignment alinhamento = Qt::AlignLeft;
    ReportFormat formato;                              // set: the field is a number shown through it
    std::function<QString(const ReportRow&)> calculo;  // computed text of the cell
    bool soma = false;                                 // totalled in group footer and summary
    std::function<Decimal(const ReportRow&)> valor;    // computed value to total (default: the field)
    bool somaGeral = true;                             // false: totalled in the group footer only
    ReportFormat formatoGeral;                         // set: the summary shows its total through it
};

// The rows of a report (a query's result or an in-memory table such as TabBalancete).
struct ReportData {
    QStringList campos;
    QList<QVariantList> linhas;
    void Adiciona(const QVariantList& linha) { linhas.append(linha); }
    // A row of texts already formatted (the cells of a report's detail line).
    void AdicionaTextos(const QStringList& celulas)
    {
        QVariantList l;
        l.reserve(celulas.size());
        for (const QString& c : celulas)
            l << c;
        linhas.append(std::move(l));
    }
    int Linhas() const { return int(linhas.size()); }
    ReportRow Linha(int i) const { return ReportRow{&campos, &linhas[i]}; }
    // Every row of an open query (field names upper case); `porLinha(recNo, lidas)` after each row.
    static ReportData DaConsulta(QSqlQuery& q, const std::function<void(int)>& porLinha = {});
};

// A paragraph after the summary: a voucher's lines, a signature rule, a caption
// over an empty framed area for writing by hand.
struct ReportParagraph {
    QString texto;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    int pontos = 0;          // 0: the body's size
    bool negrito = false;
    int linhasEmBranco = 0;  // an empty framed area of that many lines under the text
};

// The totals of one run: per totalled column, of the current group and of the report.
struct ReportTotals {
    QList<Decimal> grupo, geral;
    int linhasGrupo = 0, linhas = 0;
};

struct BandReport {
    enum class Papel { Carta, A4, Personalizado };

    QString titulo;
    Papel papel = Papel::Carta;
    QSizeF tamanhoMm;           // Personalizado: width x height
    double margemMm = 10;
    QStringList empresa;        // company block of the page header (name, address, city-state, CNPJ)
    QStringList cabecalho;      // computed header labels, one per line
    bool dataHora = true;       // print date and time on the page header
    QList<ReportColumn> colunas;
    QString grupo;              // group field: a new group starts when its text changes
    std::function<QString(const ReportRow&)> tituloGrupo;  // default: the group field's text
    QString rotuloGrupo = QStringLiteral("Total");         // group footer caption (+ group title)
    QString rotuloGeral = QStringLiteral("Total Geral");  // summary caption
    bool rodapeComTitulo = true;  // the group footer caption carries the group's title
    bool rodapeGrupo = true;      // false: a group has its header line only
    bool linhaGeral = true;       // the summary totals line
    // Extra summary lines computed from the run's totals (e.g. an average).
    std::function<QStringList(const ReportTotals&)> resumo;
    // Summary lines laid out under the columns, like a totals line (a caption runs
    // over the empty columns on its right), after the totals line.
    std::function<QList<QStringList>(const ReportTotals&)> resumoColunas;
    // Paragraphs after the summary.
    QList<ReportParagraph> paragrafos;
    // Further lines of every record, each with its own columns and its own caption
    // line under the first; a record's lines stay on one page.
    QList<QList<ReportColumn>> maisLinhas;
    // The line of a record whose totalled columns make the group footer and the
    // summary, laid out under its columns: 0 the first, n the line of maisLinhas[n - 1].
    int linhaTotais = 0;
    bool numeraPaginas = true;  // "Página n de m" on the page header
    // Called at the start of every run: resets any state of computed columns.
    std::function<void()> aoIniciar;
    // Called after each page is painted (page, pages): a window moves its progress bar.
    std::function<void(int, int)> aoPaginar;
    ReportData dados;
};

namespace ReportBands {

// One printed line of a run: what it is and its cells (one per column, or one text).
struct Linha {
    enum Tipo { Detalhe, CabecalhoGrupo, RodapeGrupo, Resumo, ResumoTexto, ResumoColunas, Paragrafo } tipo = Detalhe;
    QStringList celulas;
    // Detalhe: 0 the record's first line, n its line of maisLinhas[n - 1]; totals lines:
    // the line they stand under (linhaTotais); Paragrafo: its index.
    int conjunto = 0;
};

// Runs the bands over the rows: computed cells, group breaks, totals (from zero
// every time). The lines are what every page shows under its headers.
QList<Linha> Executa(const BandReport& r, ReportTotals* totais = nullptr);

// The page size in millimetres.
QSizeF TamanhoMm(const BandReport& r);
// Sets paper, orientation, margins and document name.
void Prepara(const BandReport& r, QPrinter& printer);
// A run laid out once for a printer (its resolution and faces): the lines, their
// geometry and the page starts are kept, and any page is built and painted alone, so
// a preview paints only the pages on screen. The report must outlive it.
class Diagramado {
public:
    // `fonte`: the face a painter on the printer starts with.
    Diagramado(const BandReport& r, QPrinter& printer, const QFont& fonte);
    ~Diagramado();
    Diagramado(const Diagramado&) = delete;
    Diagramado& operator=(const Diagramado&) = delete;

    int Paginas() const;
    // The printable area, in the printer's units.
    QSizeF Area() const;
    // Paints page `pagina` (from 0) with the painter's origin at the printable area's
    // top left, in the printer's units: what Imprime prints on that page.
    void Pinta(QPainter& p, int pagina);
    // Pages built so far (the last few painted are kept).
    int Construidas() const;

private:
    struct Dados;
    std::unique_ptr<Dados> d_;
};

// Paints every page on an open-able printer (PDF or real); false when it cannot be opened.
bool Imprime(const BandReport& r, QPrinter& printer);
// Writes the same pages to a PDF file of its own, in the standard faces (far faster
// than painting them); false when the file cannot be written.
bool SalvaPdf(const BandReport& r, const QString& arquivo);
// The report as text (headers of the first page, column captions, the lines).
QStringList TextoPlano(const BandReport& r);

}  // namespace ReportBands
