#pragma once
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <memory>

struct BandReport;

class QPaintDevice;
class QPrintPreviewDialog;
class QPrinter;
class QTextDocument;
class QWidget;

// A page report: a title and header lines repeated on every page, a table of rows
// (its caption row repeated on every page, optional group lines between rows),
// then summary lines, free text and pictures. It is laid out as a QTextDocument
// and previewed, printed or saved as PDF; "Página n de m" goes at every page foot.
//
// A banded report (platform/ReportBands.h: page header with the company block,
// column header, detail, group header/footer, summary, totals, Letter/A4/custom
// paper) is built from its description and painted page by page straight onto the
// device; saved as PDF, the same pages go through a small writer of their own
// (platform/PdfSimples.h), which keeps long reports fast:
//
//   PageReport rel(std::move(descricao));    // a BandReport
//   rel.Visualiza(parent);                   // preview: pages, zoom, print, "Salvar PDF"
//   rel.ImprimeNaImpressora(&erro);          // "Impressora": the current printer
//   rel.SalvaPdf(arquivo, &erro);
class PageReport {
public:
    enum class Papel { A4, Carta };

    struct Coluna {
        QString titulo;
        int largura = 10;  // share of the page width, in percent
        Qt::Alignment alinhamento = Qt::AlignLeft;
    };

    explicit PageReport(const QString& titulo, Papel papel = Papel::A4);
    explicit PageReport(BandReport bandas);
    ~PageReport();
    PageReport(const PageReport&) = delete;
    PageReport& operator=(const PageReport&) = delete;

    QString Titulo() const { return titulo_; }
    Papel PapelUsado() const { return papel_; }

    // A line of the page header (company name, address, the report's own data).
    void Cabecalho(const QString& linha);
    void Colunas(const QList<Coluna>& colunas);
    // A group line across the whole table, in bold.
    void Grupo(const QString& texto);
    void Linha(const QStringList& celulas);
    // A summary line after the table: caption on the left, value on the right.
    void Total(const QString& rotulo, const QString& valor);
    // A paragraph after the table; a framed paragraph leaves an empty area of that many lines under it.
    void Texto(const QString& texto, Qt::Alignment alinhamento = Qt::AlignLeft, int pontos = 0,
               bool negrito = false, int linhasEmBranco = 0);
    // A picture after the table, centred, with its width in millimetres.
    void Imagem(const QImage& imagem, double larguraMm);

    // The rows of the table; of a banded report, the lines it prints under its captions.
    int NumeroLinhas() const;
    // A sheet handed to customers goes without "Página n de m".
    void NumeraPaginas(bool sim) { numera_ = sim; }

    // The body laid out for a device (nullptr: the screen). The header is drawn apart.
    std::unique_ptr<QTextDocument> Documento(QPaintDevice* dispositivo = nullptr) const;
    // The whole report as plain text: header lines, then the body.
    QString TextoPlano() const;

    // Paints every page on the printer (already set up); false when it cannot be opened.
    bool Imprime(QPrinter& printer) const;
    // Saves as a PDF file; false with the reason when it cannot be written.
    bool SalvaPdf(const QString& arquivo, QString* erro = nullptr) const;
    // The preview window, shown modally and maximised with the page at the window's
    // width; it pages, zooms, prints and saves a PDF from its own tool bar. Each
    // print runs the report again from its rows.
    void Visualiza(QWidget* parent = nullptr) const;
    // Straight to the current printer (PrintDevices::CurrentPrinter); false with
    // the reason for the user when there is no printer or the job fails.
    bool ImprimeNaImpressora(QString* erro = nullptr) const;
    // The banded description, when the report was built from one.
    const BandReport* Bandas() const { return bandas_.get(); }
    // A printer set to this report's paper and margins.
    void Prepara(QPrinter& printer) const;

private:
    struct Item;
    QString titulo_;
    Papel papel_;
    QStringList cabecalho_;
    QList<Coluna> colunas_;
    QList<QStringList> linhas_;
    QList<bool> grupo_;  // per row: a group line (one cell across the table)
    QList<Item> fim_;
    bool numera_ = true;
    std::shared_ptr<const BandReport> bandas_;
};

// Opens a print preview maximised with the page at the window's width, so a page
// can be read at once (every page preview goes through it).
void PreviaLegivel(QPrintPreviewDialog& janela);
